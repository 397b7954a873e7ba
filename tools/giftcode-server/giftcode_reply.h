#pragma once

#include <string>
#include <string_view>

#include "tools/giftcode-server/codes_file.h"

namespace hexapop {

// One HTTP answer of the gift-code server.
struct GiftCodeAnswer {
    int httpStatus = 200;
    std::string contentType;
    std::string body;
    int replyStatus = 0;  // the reply's "status", for the request log
};

// Text of the refusal sent for a code the server does not know.
inline constexpr std::string_view kUnknownCodeMessage = "This gift code is not valid.";

// Answers a submitted code: {"status", "message", "data": {"code", "value"}} from its entry, a
// refusal for an unknown code, or the entry's HTTP status or raw text when it asks for one.
GiftCodeAnswer AnswerCode(const CodeTable& codes, std::string_view code);

}  // namespace hexapop
