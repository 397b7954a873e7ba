/*
 * Turns a submitted code and the loaded table into a complete HTTP answer, without touching the
 * network or the log. The order of the checks decides which answer wins: a missing entry is
 * refused first, then an HTTP status other than 200 applies, then raw text. The JSON reply is
 * built only when none of these returned.
 */
#include "tools/giftcode-server/giftcode_reply.h"

#include <nlohmann/json.hpp>

namespace hexapop {

GiftCodeAnswer AnswerCode(const CodeTable& codes, std::string_view code) {
    GiftCodeAnswer answer;
    const auto found = codes.find(code);
    if (found == codes.end()) {
        const nlohmann::json reply = {{"status", 0},
                                      {"message", kUnknownCodeMessage},
                                      {"data", {{"code", ""}, {"value", 0}}}};
        answer.contentType = "application/json";
        answer.body = reply.dump();
        return answer;
    }
    const CodeEntry& entry = found->second;
    // Set before the early returns, so the log has the entry's status even when the body is raw
    // text or empty.
    answer.replyStatus = entry.status;
    // An entry with both http 500 and raw "x" answers 500 with the body "x"; without raw the body
    // stays empty.
    if (entry.http != 200) {
        answer.httpStatus = entry.http;
        answer.contentType = "text/plain";
        if (entry.raw) answer.body = *entry.raw;
        return answer;
    }
    if (entry.raw) {
        answer.contentType = "text/plain";
        answer.body = *entry.raw;
        return answer;
    }
    const nlohmann::json reply = {
        {"status", entry.status},
        {"message", entry.message},
        {"data",
         {{"code", entry.code.value_or(entry.status == 1 ? std::string(code) : std::string())},
          {"value", entry.value}}}};
    answer.contentType = "application/json";
    // Replace bad UTF-8 in a submitted code instead of failing the whole reply.
    answer.body = reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return answer;
}

}  // namespace hexapop
