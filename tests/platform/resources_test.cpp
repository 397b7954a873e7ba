/*
 * Checks how Resources finds a file from a path with or without its extension, and that it refuses
 * to leave its root. Each test runs on a fresh temporary tree that the fixture builds, sets as the
 * root and removes afterwards. The log tells the failures apart: a missing asset adds nothing, a
 * refused path adds one line.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace fs = std::filesystem;
using engine::Resources;

namespace {

void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// An assets folder with a secret file next to it that no resource path may reach.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at once out of each other's folders.
        base_ = fs::temp_directory_path() / ("hexapop-res-" + std::to_string(::getpid()));
        fs::remove_all(base_);
        root_ = base_ / "assets";
        WriteFile(root_ / "Map" / "map3.json", "{\"map\":3}");
        WriteFile(root_ / "Ads" / "AdsConfig.txt", "config");
        WriteFile(root_ / "Both" / "x.json", "json");
        WriteFile(root_ / "Both" / "x.txt", "txt");
        WriteFile(root_ / "Exact" / "name.cfg", "exact");
        WriteFile(root_ / "Empty.json", "");
        fs::create_directories(root_ / "Folder.json");
        WriteFile(base_ / "secret.json", "secret");
        // The root is static and outlives the fixture, so it is saved before SetRoot for TearDown
        // to put back.
        previousRoot_ = Resources::Root();
        Resources::SetRoot(root_);
        engine::Log::SetEchoToStderr(false);
        engine::Log::Clear();
    }
    void TearDown() override {
        Resources::SetRoot(previousRoot_);
        engine::Log::SetEchoToStderr(true);
        fs::remove_all(base_);
    }
    fs::path base_;
    fs::path root_;
    fs::path previousRoot_;
};

TEST_F(ResourcesTest, FindsFilesWithOrWithoutTheirExtension) {
    struct Case {
        const char* path;
        std::optional<std::string> expected;
    };
    // Both/x matches two files and .json wins over .txt. Exact/name finds nothing because .cfg is
    // not tried, nor does Folder, whose Folder.json is a directory. Empty gives an empty string,
    // not nullopt.
    for (const Case& c :
         {Case{"Map/map3", "{\"map\":3}"}, Case{"Map/map3.json", "{\"map\":3}"},
          Case{"Ads/AdsConfig", "config"}, Case{"Both/x", "json"}, Case{"Both/x.txt", "txt"},
          Case{"Exact/name.cfg", "exact"}, Case{"./Map/map3", "{\"map\":3}"}, Case{"Empty", ""},
          Case{"Map/map4", std::nullopt}, Case{"Exact/name", std::nullopt},
          Case{"Folder", std::nullopt}, Case{"Map", std::nullopt}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Resources::LoadText(c.path), c.expected);
    }
    // A missing asset is the caller's to report.
    EXPECT_TRUE(engine::Log::Recent().empty());
}

TEST_F(ResourcesTest, PathsLeavingTheRootAreRefusedWithALogLine) {
    const std::string secret = (base_ / "secret").string();
    // The count of 13 keeps the embedded null and the ../x after it; without it the string would
    // end at Map/map3, which loads.
    for (const std::string& path :
         {std::string("../secret"), std::string("Map/../../secret"), secret, std::string("/"),
          std::string("Map/.."), std::string(""), std::string("Map/map3\0../x", 13)}) {
        SCOPED_TRACE(path);
        engine::Log::Clear();
        EXPECT_EQ(Resources::LoadText(path), std::nullopt);
        EXPECT_EQ(engine::Log::Recent().size(), 1u);
    }
}

}  // namespace
