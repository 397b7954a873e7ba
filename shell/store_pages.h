#pragma once

#include <string>

namespace hexapop {

// The game's page in the app store: the store's address + "/store/apps/detail?id=" + the
// application identifier (percent-encoded as a query value).
std::string RatePageUrl(const std::string& storeUrl, const std::string& applicationId);
// The store's front page: the store's address + "/store".
std::string StoreFrontUrl(const std::string& storeUrl);

// Opens the rating page / the front page of the store in the release settings.
void OpenRatePage();
void OpenStoreFront();

}  // namespace hexapop
