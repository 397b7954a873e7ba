// A gift-code reply body on any text, and the request URL for any code: the reply reads as a
// record or as nothing, and the encoded code is only unreserved characters and %XX escapes
// that decode back to the code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/json/json_record.h"
#include "platform/web/url_encode.h"
#include "shell/giftcode/gift_code_json.h"

namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    (void)engine::FromJson<hexapop::GiftCodeJson>(text);

    std::string encoded = engine::UrlEncode(text);
    std::string decoded;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        char c = encoded[i];
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            decoded += c;
            continue;
        }
        if (c != '%' || i + 2 >= encoded.size() || Hex(encoded[i + 1]) < 0 ||
            Hex(encoded[i + 2]) < 0)
            std::abort();
        decoded += char(Hex(encoded[i + 1]) * 16 + Hex(encoded[i + 2]));
        i += 2;
    }
    if (decoded != text) std::abort();
    std::string url = hexapop::GiftCodeRequestUrl(
        hexapop::GiftCodeUrlText("https://giftcode.hexapop.example"), text);
    if (url.find_first_of(" #&+", url.find('?') + 6) != std::string::npos) std::abort();
    return 0;
}
