// The gift-code panel against the development server on loopback, through the whole program:
// hexapop --headless with --giftcode-url and --ca-file, driven by a script, its dump read back.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Runs `argv` with stdout to `outFd` (or inherited when -1); returns the child's id.
pid_t Spawn(const std::vector<std::string>& argv, int outFd) {
    pid_t pid = fork();
    if (pid == 0) {
        if (outFd >= 0) dup2(outFd, STDOUT_FILENO);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

int WaitExit(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The development server on a free loopback port with its own throwaway certificate.
class DevServer {
public:
    explicit DevServer(const std::string& codesFile) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = Spawn({HEXAPOP_GIFTCODE_SERVER, "--port", "0", "--codes", codesFile}, fds[1]);
        close(fds[1]);
        out_ = fdopen(fds[0], "r");
        char line[1024];
        while (port_ == 0 && out_ && std::fgets(line, sizeof line, out_)) {
            std::string l(line);
            if (!l.empty() && l.back() == '\n') l.pop_back();
            const std::string certTag = "certificate (use as the client's CA file): ";
            const std::string listenTag = "listening on https://127.0.0.1:";
            if (l.rfind(certTag, 0) == 0) cert_ = l.substr(certTag.size());
            if (l.rfind(listenTag, 0) == 0) port_ = std::stoi(l.substr(listenTag.size()));
        }
    }
    ~DevServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            WaitExit(pid_);
        }
        if (out_) std::fclose(out_);
    }
    int port() const { return port_; }
    const std::string& cert() const { return cert_; }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_); }

private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    int port_ = 0;
    std::string cert_;
};

// A loopback port with nothing listening on it.
int ClosedPort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
}

// What the player sees after a submit.
struct Outcome {
    int exitCode = -1;
    std::string reply;  // txtReply's text, if the reply panel is shown
    bool replyShown = false, panelShown = false, submitShown = false, inputShown = false,
         loadingShown = false, codeInLog = false;
    int requests = -1;
};

class GiftCodeServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = new DevServer(HEXAPOP_SHELL_TEST_DIR "/giftcode_codes.json");
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        ASSERT_NE(server_->port(), 0) << "the development server did not start";
        ASSERT_FALSE(server_->cert().empty());
        dir_ = fs::temp_directory_path() /
               ("hexapop-giftcode-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Types `code` into the home screen's gift-code panel, submits it and waits for the answer.
    // `size` is the screen; `after` are script lines run once the reply is in, before the dump;
    // with `earlier`, that code is submitted and its answer closed first.
    Outcome Submit(const std::string& code, const std::string& url, bool trustServer = true,
                   const std::string& size = "1080x1920", const std::string& after = "",
                   const std::string& earlier = "") {
        fs::path script = dir_ / "submit.script", dump = dir_ / "dump.json";
        auto submit = [](const std::string& c) {
            return "click textGiftCode\ntype " + c + "\nframes 1\nclick Submit\nwebwait\n";
        };
        std::ofstream(script) << "seconds 1\n"
                                 "click BtnGiftCodeOnClick\n"
                              << (earlier.empty() ? "" : submit(earlier) + "click BtnExitClick\n")
                              << submit(code) << "frames 2\n"
                              << after << "dump " << dump.string() << "\n";
        std::vector<std::string> argv = {
            HEXAPOP_EXE,      "--headless", "--prefs",  (dir_ / "prefs.json").string(),
            "--giftcode-url", url,          "--script", script.string(),
            "--size",         size};
        if (trustServer) {
            argv.push_back("--ca-file");
            argv.push_back(server_->cert());
        }
        Outcome o;
        o.exitCode = WaitExit(Spawn(argv, -1));
        std::ifstream in(dump);
        nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
        if (d.is_discarded()) return o;
        for (const auto& obj : d["objects"]) {
            const std::string name = obj["name"];
            if (name == "txtReply") o.reply = obj.value("text", "");
            o.replyShown |= name == "replyPanel";
            o.panelShown |= name == "panelGiftCode";
            o.submitShown |= name == "Submit";
            o.inputShown |= name == "textGiftCode";
            o.loadingShown |= name == "loading";
        }
        if (d.contains("giftcode")) o.requests = d["giftcode"].value("requests", -1);
        for (const auto& line : d["log"])
            o.codeInLog |= !code.empty() && line.get<std::string>().find(code) != std::string::npos;
        return o;
    }

    static DevServer* server_;
    fs::path dir_;
};

DevServer* GiftCodeServerTest::server_ = nullptr;

TEST_F(GiftCodeServerTest, AcceptedCodeShowsDataCodeAndHidesThePanel) {
    Outcome o = Submit("WELCOME100", server_->url());
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_TRUE(o.replyShown);
    EXPECT_EQ(o.reply, "You received 100 coins!");
    EXPECT_FALSE(o.panelShown);
    EXPECT_FALSE(o.codeInLog);
}

TEST_F(GiftCodeServerTest, RefusedCodeShowsTheServersMessageWithThePanelOpen) {
    Outcome o = Submit("USEDCODE", server_->url());
    EXPECT_EQ(o.reply, "This gift code has already been used.");
    EXPECT_TRUE(o.replyShown);
    EXPECT_TRUE(o.panelShown);
    EXPECT_TRUE(o.submitShown);
    EXPECT_TRUE(o.inputShown);
    EXPECT_FALSE(o.loadingShown);
}

TEST_F(GiftCodeServerTest, ASecondCodeIsTypedAfreshNotAppendedToTheFirst) {
    Outcome o = Submit("WELCOME100", server_->url(), true, "1080x1920", "", "USEDCODE");
    // Only the exact code is accepted: "USEDCODEWELCOME100" would be refused.
    EXPECT_EQ(o.reply, "You received 100 coins!");
}

TEST_F(GiftCodeServerTest, ReservedCharactersReachTheServerExactlyAsTyped) {
    // The server echoes an accepted code that has no text of its own: only the exact code
    // (space, "&", "#" and "+" intact) is accepted.
    Outcome o = Submit("a b&c#d+e", server_->url());
    EXPECT_EQ(o.reply, "a b&c#d+e");
    EXPECT_FALSE(o.panelShown);
    EXPECT_FALSE(o.codeInLog);
}

TEST_F(GiftCodeServerTest, EveryFailureShowsTheConnectErrorWithTheControlsBack) {
    struct Case {
        const char* what;
        std::string code, url;
        bool trust;
    };
    const std::string down = "https://127.0.0.1:" + std::to_string(ClosedPort());
    for (const Case& c :
         {Case{"server down", "WELCOME100", down, true},
          Case{"untrusted certificate", "WELCOME100", server_->url(), false},
          Case{"HTTP 500", "SERVER-ERROR", server_->url(), true},
          Case{"body not JSON", "NOT-JSON", server_->url(), true},
          Case{"empty body", "EMPTY-BODY", server_->url(), true},
          Case{"302 carrying an accepted reply", "REDIRECT", server_->url(), true}}) {
        SCOPED_TRACE(c.what);
        Outcome o = Submit(c.code, c.url, c.trust);
        EXPECT_EQ(o.exitCode, 0);
        EXPECT_EQ(o.reply, "Have connect error!");
        EXPECT_TRUE(o.replyShown);
        EXPECT_TRUE(o.panelShown);
        EXPECT_TRUE(o.submitShown);
        EXPECT_TRUE(o.inputShown);
        EXPECT_FALSE(o.loadingShown);
        EXPECT_EQ(o.requests, 1);
        EXPECT_FALSE(o.codeInLog);
    }
}

TEST_F(GiftCodeServerTest, PlainHttpAddressSendsNothing) {
    Outcome o = Submit("WELCOME100", "http://127.0.0.1:" + std::to_string(server_->port()));
    EXPECT_EQ(o.reply, "Have connect error!");
    EXPECT_TRUE(o.submitShown);
    EXPECT_TRUE(o.inputShown);
    EXPECT_EQ(o.requests, 0);
}

// A message of any length stays inside the reply panel: wrapped and made smaller, and cut with
// an ellipsis when even the smallest size cannot hold it; the OK button stays clear of it.
TEST_F(GiftCodeServerTest, LongRepliesStayInsideThePanelAtEverySize) {
    for (const char* size : {"1080x1350", "1080x1920", "1440x3200"}) {
        for (const char* code : {"LONG-MESSAGE", "HUGE-MESSAGE"}) {
            SCOPED_TRACE(std::string(size) + " " + code);
            Outcome o = Submit(code, server_->url(), true, size, "seconds 1\nexpectlayout\n");
            EXPECT_EQ(o.exitCode, 0) << "the reply spills out of its box or off the screen";
            EXPECT_TRUE(o.replyShown);
            EXPECT_GE(o.reply.size(), 185u);
        }
    }
}

}  // namespace
