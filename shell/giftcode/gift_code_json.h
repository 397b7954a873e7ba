#pragma once

#include <string>

#include "platform/json/json_record.h"

namespace hexapop {

// The accepted code's details in a gift-code reply.
struct DataJson {
    std::string code;  // shown when the code was accepted
    int value = 0;     // carried, not used by the game
    static const engine::FieldMap<DataJson>& Fields();
};

// A gift-code reply: {"status", "message", "data": {"code", "value"}}.
struct GiftCodeJson {
    int status = 0;  // 1: accepted
    std::string message;
    DataJson data;
    static const engine::FieldMap<GiftCodeJson>& Fields();
};

// The request path and query key after the server's base address.
inline constexpr const char* kGiftCodePath = "/api/giftcode/submit?code=";

// `urlText` for a server base address: base + "/api/giftcode/submit" + "?code=".
std::string GiftCodeUrlText(const std::string& baseAddress);
// The request URL: `urlText` + the code percent-encoded as a query value.
std::string GiftCodeRequestUrl(const std::string& urlText, const std::string& code);
// Only HTTPS addresses are contacted.
bool IsHttpsUrl(const std::string& url);

}  // namespace hexapop
