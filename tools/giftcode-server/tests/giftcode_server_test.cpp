/*
 * Tests the server at three levels: parsing and replies as plain function calls, the command line,
 * and the built binary run as a child process over HTTPS. The paths of the binary and the sample
 * codes file come in as macros. The process test consumes the server's output in order, so its
 * calls must follow what is printed: the certificate line, the listening line, then one line for
 * each request.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/giftcode-server/codes_file.h"
#include "tools/giftcode-server/giftcode_reply.h"
#include "tools/giftcode-server/server_options.h"

// Passed to posix_spawn so that the child gets this process's environment.
extern char** environ;

namespace {

// A parse error is recorded as a test failure, but the test goes on with an empty table because
// EXPECT_TRUE does not stop it.
hexapop::CodeTable Codes(const std::string& text) {
    std::string error;
    auto table = hexapop::ParseCodes(text, error);
    EXPECT_TRUE(table.has_value()) << error;
    return table.value_or(hexapop::CodeTable{});
}

TEST(GiftCodeReplyTest, AnswersKnownUnknownAndTestEntries) {
    const hexapop::CodeTable codes = Codes(R"({
        "GOOD": {"status": 1, "code": "Enjoy 100 coins", "value": 100},
        "PLAIN": {"status": 1, "value": 5},
        "USED": {"status": 2, "message": "Already used"},
        "BOOM": {"http": 500},
        "RAW": {"raw": "not json"}
    })");
    // The expected bodies have their keys in alphabetical order because nlohmann::json sorts
    // object keys, although AnswerCode lists "status" first. The "good" case shows that lookup is
    // case-sensitive, and the empty code is refused like any unknown one.
    const struct {
        std::string code;
        int http;
        std::string body;
    } cases[] = {
        {"GOOD", 200, R"({"data":{"code":"Enjoy 100 coins","value":100},"message":"","status":1})"},
        {"PLAIN", 200, R"({"data":{"code":"PLAIN","value":5},"message":"","status":1})"},
        {"USED", 200, R"({"data":{"code":"","value":0},"message":"Already used","status":2})"},
        {"good", 200,
         R"({"data":{"code":"","value":0},"message":"This gift code is not valid.","status":0})"},
        {"", 200,
         R"({"data":{"code":"","value":0},"message":"This gift code is not valid.","status":0})"},
        {"BOOM", 500, ""},
        {"RAW", 200, "not json"},
    };
    for (const auto& c : cases) {
        const hexapop::GiftCodeAnswer answer = hexapop::AnswerCode(codes, c.code);
        EXPECT_EQ(answer.httpStatus, c.http) << c.code;
        EXPECT_EQ(answer.body, c.body) << c.code;
    }
}

TEST(GiftCodeReplyTest, BadCodesFilesAreRejectedWithoutNamingTheCode) {
    // In turn: a top level that is not an object, text that is not JSON, an entry that is not an
    // object, a status given as text, a message given as a number, and an http value of the right
    // type that is still refused.
    for (const char* text : {"[]", "not json", R"({"SECRET": 1})", R"({"SECRET": {"status": "1"}})",
                             R"({"SECRET": {"message": 3}})", R"({"SECRET": {"http": 42}})"}) {
        std::string error;
        EXPECT_FALSE(hexapop::ParseCodes(text, error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(error.find("SECRET"), std::string::npos) << error;
    }
}

TEST(GiftCodeReplyTest, SampleCodesFileLoads) {
    std::string error;
    const auto codes = hexapop::LoadCodes(HEXAPOP_GIFTCODE_SAMPLE, error);
    ASSERT_TRUE(codes.has_value()) << error;
    // The sample file must keep these two entries: an unknown code would answer 200 with the JSON
    // refusal and fail both checks.
    EXPECT_EQ(hexapop::AnswerCode(*codes, "SERVER-ERROR").httpStatus, 500);
    EXPECT_EQ(hexapop::AnswerCode(*codes, "NOT-JSON").body, "not json");
}

TEST(ServerOptionsTest, ParsesAndRejects) {
    std::string error;
    const auto options = hexapop::ParseServerOptions(
        {"--host", "0.0.0.0", "--port", "0", "--codes", "c.json", "--cert", "c", "--key", "k"},
        error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->host, "0.0.0.0");
    EXPECT_EQ(options->port, 0);
    EXPECT_EQ(options->codesFile, "c.json");
    // An empty argument list is valid and leaves the defaults in place.
    EXPECT_EQ(hexapop::ParseServerOptions({}, error)->host, "127.0.0.1");

    // In turn: a missing value, a port one above the highest, text after the number, a certificate
    // without its key, and an unknown option.
    const std::vector<std::vector<std::string>> bad = {
        {"--port"}, {"--port", "65536"}, {"--port", "12x"}, {"--cert", "c"}, {"--bogus"}};
    for (const auto& args : bad) {
        EXPECT_FALSE(hexapop::ParseServerOptions(args, error).has_value()) << args[0];
    }
}

// Runs the real server binary and reads its output line by line.
class ServerProcess {
public:
    // Starts the binary with its standard output going into a pipe; its error output stays that of
    // the test. A failure here is not reported directly: Line then returns empty strings, and the
    // caller's assertions fail.
    explicit ServerProcess(std::vector<std::string> args) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        args.insert(args.begin(), HEXAPOP_GIFTCODE_SERVER);
        // The pointers refer to the strings inside `args`, so the program path is inserted first
        // and the vector must not change afterwards. The list ends with a null pointer, as
        // posix_spawn requires.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent must give up its write end, or read would not report the end of output after
        // the child exits.
        close(out[1]);
        fd_ = out[0];
    }
    // SIGTERM lets the server leave through its normal path and remove its temporary certificate.
    // Waiting afterwards reaps the child, so no zombie process remains.
    ~ServerProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        if (fd_ >= 0) close(fd_);
    }

    // The next output line, or empty after 10 s without one.
    std::string Line() {
        // Looks for a buffered line before reading, since one read may bring several. With
        // "a\nb\n" in the buffer, this call returns "a" and the next returns "b" without polling.
        while (true) {
            const auto end = buffer_.find('\n');
            if (end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                all_ += line + "\n";
                return line;
            }
            pollfd p{fd_, POLLIN, 0};
            // The 10 seconds start again after each chunk that arrives. On a timeout or end of
            // output, an unfinished line stays in `buffer_`.
            if (poll(&p, 1, 10'000) <= 0) return "";
            char chunk[512];
            const ssize_t n = read(fd_, chunk, sizeof chunk);
            if (n <= 0) return "";
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }
    const std::string& All() const { return all_; }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string buffer_;
    // Holds only the lines that Line has returned, not text still waiting in the pipe or in
    // `buffer_`.
    std::string all_;
};

// Gives an empty string when the marker is missing, which the caller can detect with one check.
std::string After(const std::string& line, const std::string& marker) {
    const auto at = line.find(marker);
    return at == std::string::npos ? "" : line.substr(at + marker.size());
}

TEST(GiftCodeServerProcessTest, ServesOverHttpsWithItsOwnCertificateAndKeepsCodesOutOfTheLog) {
    // Port 0 avoids a clash with a port already in use; the real number is read from the listening
    // line.
    ServerProcess server({"--port", "0", "--codes", HEXAPOP_GIFTCODE_SAMPLE});
    const std::string caFile = After(server.Line(), "CA file): ");
    const std::string port = After(server.Line(), "https://127.0.0.1:");
    ASSERT_FALSE(caFile.empty());
    ASSERT_FALSE(port.empty());

    // Connects by name so that the certificate's DNS:localhost entry is what gets matched. The
    // server's own certificate serves as the CA file, so the requests succeed only if it passes
    // verification.
    httplib::SSLClient client("localhost", std::stoi(port));
    client.set_ca_cert_path(caFile.c_str());
    client.enable_server_certificate_verification(true);
    // "SPRING 2024+" percent-encoded, as the game sends it.
    const auto reply = client.Get("/api/giftcode/submit?code=SPRING%202024%2B");
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->status, 200);
    const auto body = nlohmann::json::parse(reply->body);
    EXPECT_EQ(body["status"], 1);
    // Matching the plain text shows that the query was decoded. The plus had to be sent as %2B,
    // because a bare plus in a query decodes to a space.
    EXPECT_EQ(body["data"]["code"], "SPRING 2024+");
    EXPECT_EQ(body["data"]["value"], 250);
    // The handler prints this line before it returns, so it does not depend on the connection
    // being closed.
    EXPECT_EQ(server.Line(), "GET /api/giftcode/submit -> HTTP 200, known code, status 1");

    const auto refused = client.Get("/api/giftcode/submit?code=NOPE-SECRET");
    ASSERT_TRUE(refused);
    EXPECT_EQ(nlohmann::json::parse(refused->body)["message"], "This gift code is not valid.");
    EXPECT_EQ(server.Line(), "GET /api/giftcode/submit -> HTTP 200, unknown code, status 0");
    // Checked after the Line calls, because only lines already read are searched. "SPRING" alone
    // is enough to find the code in both its decoded and percent-encoded forms.
    EXPECT_EQ(server.All().find("SPRING"), std::string::npos);
    EXPECT_EQ(server.All().find("NOPE-SECRET"), std::string::npos);
}

}  // namespace
