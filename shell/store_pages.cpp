/*
 * Builds the store's page addresses from a base address and opens them, reading the base from the
 * installed settings at each call.
 */
#include "shell/store_pages.h"

#include "platform/app/application.h"
#include "platform/web/url_encode.h"
#include "shell/shell_settings.h"

namespace hexapop {
namespace {

// The settings may end the address with a slash; the paths bring their own.
std::string Base(const std::string& storeUrl) {
    // Strips every trailing slash, not just one; an empty address stays empty.
    std::string base = storeUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

}  // namespace

// Only the identifier is encoded; the store address goes in as configured.
std::string RatePageUrl(const std::string& storeUrl, const std::string& applicationId) {
    return Base(storeUrl) + "/store/apps/detail" + "?id=" + engine::UrlEncode(applicationId);
}

std::string StoreFrontUrl(const std::string& storeUrl) {
    return Base(storeUrl) + "/store";
}

void OpenRatePage() {
    engine::Application::OpenURL(
        RatePageUrl(ShellSettings::Current().storeUrl, engine::Application::identifier()));
}

void OpenStoreFront() {
    engine::Application::OpenURL(StoreFrontUrl(ShellSettings::Current().storeUrl));
}

}  // namespace hexapop
