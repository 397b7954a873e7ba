// The environment the desktop program sets up for a quick start: where the X input method may
// keep its parsed compose table, and a session bus marked absent when there is none.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/runtime/compose_cache.h"
#include "platform/runtime/session_bus.h"

namespace fs = std::filesystem;

namespace {

// Sets or clears an environment variable for one test, and puts it back after.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvVar() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

}  // namespace

TEST(ComposeCacheTest, UsesTheGamesFolderOnlyWhenThePersonHasNoCacheOfTheirOwn) {
    const fs::path home = fs::temp_directory_path() / "hexapop-compose-test";
    fs::remove_all(home);
    fs::create_directories(home);
    const fs::path folder = home / "cache" / "hexapop" / "compose";
    {
        EnvVar h("HOME", home.c_str());
        EnvVar x("XCOMPOSECACHE", nullptr);
        EXPECT_FALSE(engine::CacheComposeTableIn("relative/compose"));
        EXPECT_EQ(std::getenv("XCOMPOSECACHE"), nullptr);

        ASSERT_TRUE(engine::CacheComposeTableIn(folder));
        EXPECT_EQ(std::string(std::getenv("XCOMPOSECACHE")), folder.string());
        // The input method refuses a folder others can write to.
        EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
    }
    {
        EnvVar h("HOME", home.c_str());
        EnvVar x("XCOMPOSECACHE", "/somewhere/chosen");
        EXPECT_FALSE(engine::CacheComposeTableIn(folder));
        EXPECT_EQ(std::string(std::getenv("XCOMPOSECACHE")), "/somewhere/chosen");
    }
    {
        fs::create_directories(home / ".compose-cache");
        EnvVar h("HOME", home.c_str());
        EnvVar x("XCOMPOSECACHE", nullptr);
        EXPECT_FALSE(engine::CacheComposeTableIn(folder));
        EXPECT_EQ(std::getenv("XCOMPOSECACHE"), nullptr);
    }
    {
        // A file where the folder should be.
        EnvVar h("HOME", "/nonexistent");
        EnvVar x("XCOMPOSECACHE", nullptr);
        const fs::path blocked = home / "blocked";
        {
            std::FILE* f = std::fopen(blocked.c_str(), "w");
            ASSERT_NE(f, nullptr);
            std::fclose(f);
        }
        EXPECT_FALSE(engine::CacheComposeTableIn(blocked / "compose"));
        EXPECT_EQ(std::getenv("XCOMPOSECACHE"), nullptr);
    }
    fs::remove_all(home);
}

TEST(SessionBusTest, MarksTheBusAbsentOnlyWhenThereIsNoneToReach) {
    const fs::path runtime = fs::temp_directory_path() / "hexapop-bus-test";
    fs::remove_all(runtime);
    fs::create_directories(runtime);
    auto address = [] {
        const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        return a ? std::string(a) : std::string("(unset)");
    };
    EnvVar r("XDG_RUNTIME_DIR", runtime.c_str());
    {
        EnvVar a("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus");
        EXPECT_FALSE(engine::SkipSessionBusLaunch());
        EXPECT_EQ(address(), "unix:path=/run/user/1000/bus");
    }
    {
        EnvVar a("DBUS_SESSION_BUS_ADDRESS", nullptr);
        EXPECT_TRUE(engine::SkipSessionBusLaunch());
        EXPECT_EQ(address(), "disabled:");
    }
    {
        // The user's bus socket, which the bus library finds by itself.
        EnvVar a("DBUS_SESSION_BUS_ADDRESS", nullptr);
        std::FILE* f = std::fopen((runtime / "bus").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
        EXPECT_FALSE(engine::SkipSessionBusLaunch());
        EXPECT_EQ(address(), "(unset)");
    }
    fs::remove_all(runtime);
}
