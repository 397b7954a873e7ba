/*
 * Runs web requests against a real HTTPS server inside the test process, and checks the libcurl
 * loader and the URL encoder on their own. The suite starts one server before its first test; a
 * typical test then builds a request from a URL and settings, waits in Finish until it is done,
 * and reads its error and text. Requests work in the background, so some tests check that a
 * dropped or replaced request lets its worker end. Teardown deletes the server first, which frees
 * handlers still holding a reply, and then waits for the remaining workers.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/web/curl_library.h"
#include "platform/web/url_encode.h"
#include "platform/web/web_request.h"
#include "tools/giftcode-server/self_signed_cert.h"

namespace {

using namespace std::chrono_literals;

// Has to match the body limit of WebRequest: a body of exactly this size is accepted, one byte
// more is refused, and the error text names 65536.
constexpr std::size_t kCap = 64 * 1024;

// A local HTTPS server on 127.0.0.1 with a throwaway certificate, shared by the tests below.
class LocalHttps {
public:
    // A setup problem is recorded as a non-fatal failure, since gtest's fatal assertions cannot be
    // used in a constructor. server_ then stays null and no thread starts, which the destructor
    // allows for.
    LocalHttps() {
        std::string error;
        if (!hexapop::MakeTempFolder("hexapop-web-test-", folder_, error) ||
            !hexapop::WriteSelfSignedCert(folder_, cert_, error)) {
            ADD_FAILURE() << error;
            return;
        }
        server_ = std::make_unique<httplib::SSLServer>(cert_.certificate.c_str(),
                                                       cert_.privateKey.c_str());
        auto& s = *server_;
        s.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        s.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            // The body is there so that a test can show it is withheld when the status is an
            // error.
            res.set_content("{\"status\":1}", "application/json");
        });
        s.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            // Following this would end in "hello" with status 200. The test expects the 302 itself
            // to be reported as an error.
            res.set_header("Location", "/ok");
            res.set_content("{\"status\":1}", "application/json");
        });
        s.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // The server has decoded the value by now, so the reply shows what the encoded query
            // really meant.
            res.set_content(req.get_param_value("code"), "text/plain");
        });
        s.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kCap, 'x'), "text/plain");
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // set_content announces the length, so here the size is known before the body arrives.
            res.set_content(std::string(kCap + 1, 'x'), "text/plain");
        });
        // Over the cap with no Content-Length, so only the running count can catch it.
        s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain",
                                             [](std::size_t sent, httplib::DataSink& sink) {
                                                 // Sends 4096-byte parts until more than 131072 bytes
                                                 // are out, which is 33 parts if the client reads
                                                 // that far.
                                                 if (sent > 2 * kCap) {
                                                     sink.done();
                                                 } else {
                                                     const std::string part(4096, 'y');
                                                     sink.write(part.data(), part.size());
                                                 }
                                                 return true;
                                             });
        });
        // Answers only once released (or after 20 s), to keep a request in flight.
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(mutex_);
            // The predicate covers both a spurious wake-up and a release that came before the wait
            // began.
            released_.wait_for(lock, 20s, [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        // Binding before the thread starts means the port the system picked is known by the time
        // Url is first called.
        port_ = s.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([&s] { s.listen_after_bind(); });
    }

    // The order matters: raise the flag and wake the slow handlers, then stop the server, then
    // join. Without the release, shutdown could wait up to 20 seconds for a held reply. The folder
    // goes last, and the error_code overload keeps a failed removal from throwing out of a
    // destructor.
    ~LocalHttps() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        if (server_) server_->stop();
        if (thread_.joinable()) thread_.join();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    std::string Url(const std::string& path, const std::string& host = "127.0.0.1") const {
        return "https://" + host + ":" + std::to_string(port_) + path;
    }
    // The certificate is self-signed, so it also serves as the authority a client has to trust.
    std::string CaFile() const { return cert_.certificate.string(); }

private:
    std::filesystem::path folder_;
    hexapop::CertFiles cert_;
    std::unique_ptr<httplib::SSLServer> server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    // Guarded by mutex_: written by the destructor and read by handlers on server threads.
    bool release_ = false;
};

class WebRequestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Many tests provoke failures on purpose, and failed requests are logged.
        engine::Log::SetEchoToStderr(false);
        server_ = new LocalHttps();
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
        EXPECT_TRUE(engine::WebRequest::WaitForAll(10s));
    }

    // Needs the running server for its certificate path, so it can be called only between suite
    // setup and teardown. Everything but the CA file keeps its default.
    static engine::WebSettings Trusting() {
        engine::WebSettings settings;
        settings.caFile = server_->CaFile();
        return settings;
    }

    // Polls like the game's routine does, with a bound so a hang fails instead of blocking.
    static void Finish(const engine::WebRequest& request) {
        // 6000 waits of 5 ms give a limit of about 30 seconds. The fatal assertion below leaves
        // just this helper, so the calling test goes on after a timeout.
        for (int i = 0; i < 6000 && !request.isDone(); ++i) std::this_thread::sleep_for(5ms);
        ASSERT_TRUE(request.isDone());
    }

    static LocalHttps* server_;
};

LocalHttps* WebRequestTest::server_ = nullptr;

TEST_F(WebRequestTest, TrustedCertificateGivesTheBody) {
    // The certificate has to be valid for the address as well as for the host name.
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        engine::WebRequest request(server_->Url("/ok", host), Trusting());
        Finish(request);
        EXPECT_EQ(request.error(), "") << host;
        EXPECT_EQ(request.text(), "hello") << host;
    }
}

TEST_F(WebRequestTest, BodyOfExactlyTheCapIsAccepted) {
    engine::WebRequest request(server_->Url("/exact"), Trusting());
    Finish(request);
    EXPECT_EQ(request.error(), "");
    EXPECT_EQ(request.text().size(), kCap);
}

TEST_F(WebRequestTest, FailuresGiveAnErrorAndNoBody) {
    engine::WebSettings untrusting;  // the system store does not know the test certificate
    const struct {
        const char* name;
        std::string url;
        engine::WebSettings settings;
        // Searched for inside the error, so the wording around it may change. 60 is libcurl's code
        // for a peer certificate that cannot be verified.
        const char* errorPart;
    } cases[] = {
        {"unverified certificate", server_->Url("/ok"), untrusting, "curl error 60"},
        {"HTTP 500", server_->Url("/fail"), Trusting(), "HTTP status 500"},
        {"unknown path", server_->Url("/nowhere"), Trusting(), "HTTP status 404"},
        {"redirect with a body", server_->Url("/moved"), Trusting(), "HTTP status 302"},
        {"body over the cap", server_->Url("/big"), Trusting(), "larger than 65536"},
        {"chunked body over the cap", server_->Url("/big-chunked"), Trusting(),
         "larger than 65536"},
        {"not a web address", "file:///etc/hostname", Trusting(), "curl error"},
    };
    for (const auto& c : cases) {
        engine::WebRequest request(c.url, c.settings);
        Finish(request);
        EXPECT_NE(request.error().find(c.errorPart), std::string::npos)
            << c.name << ": " << request.error();
        // Several of these routes do send a body, and none of it may show up in text().
        EXPECT_EQ(request.text(), "") << c.name;
    }
}

TEST_F(WebRequestTest, FailureIsLoggedOnceWithoutTheQuery) {
    // Empties the log so that the count of one below comes from this request alone.
    engine::Log::Clear();
    engine::WebRequest request(server_->Url("/fail?code=SECRET-CODE"), Trusting());
    Finish(request);
    EXPECT_TRUE(request.isDone());
    // Checked right after the request is done, so the line must be logged before isDone turns
    // true.
    EXPECT_EQ(engine::Log::Count("web request failed: HTTP status 500"), 1u);
    for (const std::string& line : engine::Log::Recent()) {
        EXPECT_EQ(line.find("SECRET-CODE"), std::string::npos) << line;
    }
}

TEST_F(WebRequestTest, RefusedConnectionIsAnError) {
    // A port that was free a moment ago and has no listener.
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    // The port is left at zero, which lets the system choose a free one; getsockname then reads it
    // back. The socket is bound but does not listen, and closing it leaves nothing to answer
    // there.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length), 0);
    close(sock);

    engine::WebRequest request("https://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/",
                               Trusting());
    Finish(request);
    // 7 is libcurl's code for a failed connection.
    EXPECT_NE(request.error().find("curl error 7"), std::string::npos) << request.error();
}

TEST_F(WebRequestTest, TotalTimeoutEndsASlowRequest) {
    engine::WebSettings settings = Trusting();
    // Far shorter than the 20 seconds the server may hold the reply, so the timeout has to end the
    // request. 28 is libcurl's code for that.
    settings.totalTimeout = 300ms;
    engine::WebRequest request(server_->Url("/slow"), settings);
    Finish(request);
    EXPECT_NE(request.error().find("curl error 28"), std::string::npos) << request.error();
}

TEST_F(WebRequestTest, AbandonedRequestStopsItsWorker) {
    {
        engine::WebRequest request(server_->Url("/slow"), Trusting());
        // Gives the worker time to get going, so that leaving the block drops a request in flight.
        std::this_thread::sleep_for(100ms);
        EXPECT_FALSE(request.isDone());
    }
    // The server holds the reply for 20 s: only the abort lets the worker end this soon.
    EXPECT_TRUE(engine::WebRequest::WaitForAll(8s));
}

TEST_F(WebRequestTest, MoveAssignmentAbandonsTheOldRequest) {
    engine::WebRequest request(server_->Url("/slow"), Trusting());
    // The assignment has to drop the slow request without harming the new one, whose worker must
    // outlast the moved-from temporary.
    request = engine::WebRequest(server_->Url("/ok"), Trusting());
    Finish(request);
    EXPECT_EQ(request.text(), "hello");
    EXPECT_TRUE(engine::WebRequest::WaitForAll(8s));
}

TEST_F(WebRequestTest, ProcessSettingsApplyToLaterRequests) {
    const engine::WebSettings before = engine::WebRequest::Settings();
    engine::WebRequest::SetSettings(Trusting());
    engine::WebRequest request(server_->Url("/ok"));
    Finish(request);
    // These settings apply to the whole process, so they are put back before the check and later
    // tests see the old ones.
    engine::WebRequest::SetSettings(before);
    EXPECT_EQ(request.text(), "hello") << request.error();
}

TEST_F(WebRequestTest, EncodedQueryValueArrivesAsTyped) {
    // Sent raw, "&" would start a second parameter, "#" would cut the query short and "+" would
    // arrive as a space.
    for (const std::string code : {"A B", "a&code=b", "x#y", "1+1", "", "100%", "ü/?="}) {
        engine::WebRequest request(server_->Url("/echo?code=" + engine::UrlEncode(code)),
                                   Trusting());
        Finish(request);
        EXPECT_EQ(request.text(), code) << request.error();
    }
}

// libcurl is loaded on first use; a missing file or a library without its functions is an error
// that names what is missing, and leaves nothing half-loaded.
TEST(CurlLibraryTest, LoadingFailsClearlyWhenTheLibraryIsMissingOrWrong) {
    const struct {
        const char* file;
        const char* error;
    } cases[] = {
        {"libhexapop-no-such-library.so.9", "cannot load libhexapop-no-such-library.so.9"},
        {"libm.so.6", "libm.so.6 has no curl_global_init"},
    };
    for (const auto& c : cases) {
        engine::CurlLibrary api;
        std::string error;
        EXPECT_FALSE(engine::CurlLibrary::Load(c.file, api, error)) << c.file;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // A failed load must leave the table empty, so a caller can tell from a null pointer that
        // nothing is usable.
        EXPECT_EQ(api.easyInit, nullptr) << c.file;
    }
    std::string error;
    engine::CurlLibrary api;
    // Fatal, because the last check calls through a pointer that a failed load would leave null.
    ASSERT_TRUE(engine::CurlLibrary::Load("libcurl.so.4", api, error)) << error;
    EXPECT_NE(api.easyStrerror, nullptr);
    EXPECT_STREQ(api.easyStrerror(CURLE_OK), "No error");
}

TEST(UrlEncodeTest, KeepsUnreservedAndEncodesTheRest) {
    // Encoding works byte by byte, so one two-byte letter becomes two escapes, and a space becomes
    // %20 and not a plus sign. The last row passes its length explicitly, as the string would
    // otherwise end at the zero byte.
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b&c#d+e", "a%20b%26c%23d%2Be"},
        {"/?=%", "%2F%3F%3D%25"},
        {"\xC3\xBC", "%C3%BC"},
        {std::string("\0\x7F", 2), "%00%7F"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::UrlEncode(c.in), c.out) << c.in;
}

}  // namespace
