/*
 * Maps the reply's JSON keys to struct fields and builds the request address in two steps: base
 * plus path first, then the encoded code for each request.
 */
#include "shell/giftcode/gift_code_json.h"

#include <cctype>

#include "platform/web/url_encode.h"

namespace hexapop {

const engine::FieldMap<DataJson>& DataJson::Fields() {
    static const engine::FieldMap<DataJson> fields{{"code", &DataJson::code},
                                                   {"value", &DataJson::value}};
    return fields;
}

const engine::FieldMap<GiftCodeJson>& GiftCodeJson::Fields() {
    static const engine::FieldMap<GiftCodeJson> fields{{"status", &GiftCodeJson::status},
                                                       {"message", &GiftCodeJson::message},
                                                       {"data", &GiftCodeJson::data}};
    return fields;
}

std::string GiftCodeUrlText(const std::string& baseAddress) {
    // The path brings its own leading slash, so a base ending in "//" still gets just one. An
    // empty base yields the bare path, which IsHttpsUrl refuses.
    std::string base = baseAddress;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + kGiftCodePath;
}

std::string GiftCodeRequestUrl(const std::string& urlText, const std::string& code) {
    return urlText + engine::UrlEncode(code);
}

bool IsHttpsUrl(const std::string& url) {
    static constexpr char kScheme[] = "https://";
    // sizeof counts the terminating null, so the scheme is 8 characters long and a url of 8 or
    // fewer, the bare scheme included, is refused.
    if (url.size() <= sizeof kScheme - 1) return false;
    for (std::size_t i = 0; i + 1 < sizeof kScheme; ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
    return true;
}

}  // namespace hexapop
