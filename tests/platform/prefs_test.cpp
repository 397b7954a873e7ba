/*
 * Checks that saved preferences survive reopening, damaged files, failed writes and killed
 * processes, and that a store writes just when it has something to save. File tests go through a
 * fixture that gives each test its own folder and a cleared log; they change values through one
 * store, flush it, then inspect the raw file or open a second store on the same path. Store tests
 * swap the file for in-memory or failing back ends, so that write attempts can be counted. The
 * log, the installed player preferences and the environment belong to the whole process, so tests
 * that change them clear or restore them.
 */
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/prefs/file_preference_backend.h"
#include "platform/prefs/memory_preference_backend.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/preference_path.h"
#include "platform/prefs/preference_store.h"
#include "platform/random/pcg32.h"

namespace fs = std::filesystem;
using engine::FilePreferenceBackend;
using engine::MemoryPreferenceBackend;
using engine::PreferenceStore;

namespace {

// Binary mode keeps the bytes exact for comparisons with what was written. A file that cannot be
// opened gives an empty string, just like an empty file, so check existence separately where the
// difference matters.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces the whole content, and the stream closes on return, so a store opened next sees the
// full text. Parent folders are not created and a failed write is not reported.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// Counts matching lines, not occurrences, and looks no further back than the log's ring. The log
// is shared by the process, so an exact count needs a Clear() beforehand.
std::size_t LogLinesContaining(const std::string& part) {
    std::size_t n = 0;
    for (const auto& line : engine::Log::Recent(engine::Log::kRingSize))
        if (line.find(part) != std::string::npos) ++n;
    return n;
}

// Directory iteration has no fixed order, so the names are sorted to compare with a literal list.
// Subfolders are listed by name but not entered.
std::vector<std::string> FolderEntries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each call builds a new back end and a new store, so a value read through a second store must
// have come from the file.
std::unique_ptr<PreferenceStore> OpenFileStore(const fs::path& file) {
    return std::make_unique<PreferenceStore>(std::make_unique<FilePreferenceBackend>(file));
}

// A fresh folder per test under the system temp folder, removed afterwards.
class PrefsFileTest : public ::testing::Test {
protected:
    // The process id and test name keep test runs in parallel processes apart. The folder is
    // removed before it is created because a crashed run with the same id may have left one
    // behind.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("hexapop-prefs-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.json";
        engine::Log::SetEchoToStderr(false);
        engine::Log::Clear();
    }
    // Echoing is a process-wide switch, so it is turned back on for tests outside this fixture.
    void TearDown() override {
        fs::remove_all(dir_);
        engine::Log::SetEchoToStderr(true);
    }
    fs::path dir_;
    fs::path file_;
};

TEST_F(PrefsFileTest, ValuesSurviveAReopenAndTheFileIsOneJsonObject) {
    const int kMin = std::numeric_limits<int>::min();
    const int kMax = std::numeric_limits<int>::max();
    {
        auto store = OpenFileStore(file_);
        store->SetInt("Score", 1234);
        store->SetInt("Low", kMin);
        store->SetInt("High", kMax);
        store->SetString("LevelInfor", "3,2,0,-1");
        store->SetString("Empty", "");
        store->SetString("Odd", "quote \" back \\ new\nline, ünï");
        // Set and deleted before any flush, so the key must not reach the disk at all.
        store->SetInt("Gone", 5);
        store->DeleteKey("Gone");
        EXPECT_TRUE(store->Flush());
    }
    // Parsing the file directly checks the format itself; reading through a store would also pass
    // if reader and writer shared the same mistake.
    nlohmann::json onDisk = nlohmann::json::parse(ReadFile(file_));
    ASSERT_TRUE(onDisk.is_object());
    EXPECT_TRUE(onDisk["Score"].is_number_integer());
    EXPECT_TRUE(onDisk["LevelInfor"].is_string());
    EXPECT_FALSE(onDisk.contains("Gone"));

    auto store = OpenFileStore(file_);
    EXPECT_EQ(store->GetInt("Score"), 1234);
    EXPECT_EQ(store->GetInt("Low"), kMin);
    EXPECT_EQ(store->GetInt("High"), kMax);
    EXPECT_EQ(store->GetString("LevelInfor"), "3,2,0,-1");
    EXPECT_TRUE(store->HasKey("Empty"));
    // The default "x" tells a stored empty text apart from a missing key.
    EXPECT_EQ(store->GetString("Empty", "x"), "");
    EXPECT_EQ(store->GetString("Odd"), "quote \" back \\ new\nline, ünï");
    EXPECT_FALSE(store->HasKey("Gone"));
    EXPECT_EQ(store->GetInt("Gone", 7), 7);
    // Loading must not count as a change, or each start would rewrite the file.
    EXPECT_FALSE(store->dirty());
    // Leftover temporary files would pile up in the player's data folder.
    EXPECT_EQ(FolderEntries(dir_), std::vector<std::string>{"prefs.json"});
}

TEST_F(PrefsFileTest, MissingFileIsEmptyAndIsNotCreatedUntilSomethingChanges) {
    fs::path nested = dir_ / "a" / "b" / "prefs.json";
    auto store = OpenFileStore(nested);
    EXPECT_TRUE(store->values().empty());
    // With nothing to write, a flush counts as success.
    EXPECT_TRUE(store->Flush());
    // Checks the outermost missing folder, so even creating the parents too early would be caught.
    EXPECT_FALSE(fs::exists(dir_ / "a"));
    store->SetInt("Level", 2);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(OpenFileStore(nested)->GetInt("Level"), 2);
    // A missing file is the normal first start and must not be logged as a problem.
    EXPECT_EQ(LogLinesContaining("Preferences"), 0u);
}

TEST_F(PrefsFileTest, ValuesOfOtherTypesReadAsDefaultAndAreWrittenBackUnchanged) {
    WriteFile(file_, R"({"f": 1.5, "list": [1, "two"], "obj": {"k": null}, "n": 5,
                        "s": "text", "huge": 10000000000, "neg": -3, "t": true})");
    auto store = OpenFileStore(file_);
    struct Case {
        const char* key;
        int asInt;
        const char* asText;
    };
    // The defaults -1 and "d" occur nowhere in the file, so getting one back proves the value was
    // refused, not converted: 1.5 is not cut to 1, true is not read as 1, and 10000000000 does not
    // fit an int, whose largest value is 2147483647.
    for (const Case& c :
         {Case{"f", -1, "d"}, Case{"list", -1, "d"}, Case{"obj", -1, "d"}, Case{"n", 5, "d"},
          Case{"s", -1, "text"}, Case{"huge", -1, "d"}, Case{"neg", -3, "d"}, Case{"t", -1, "d"}}) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(store->HasKey(c.key));
        EXPECT_EQ(store->GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store->GetString(c.key, "d"), c.asText);
    }
    // Rewriting a number that came from the file with the same value is not a change.
    store->SetInt("n", 5);
    EXPECT_FALSE(store->dirty());

    // One real change forces the whole file to be rewritten, which is what puts the untouched
    // values at risk.
    store->SetInt("added", 1);
    ASSERT_TRUE(store->Flush());
    nlohmann::json onDisk = nlohmann::json::parse(ReadFile(file_));
    EXPECT_EQ(onDisk["f"], 1.5);
    EXPECT_EQ(onDisk["list"], nlohmann::json::parse(R"([1, "two"])"));
    EXPECT_EQ(onDisk["obj"], nlohmann::json::parse(R"({"k": null})"));
    EXPECT_EQ(onDisk["huge"], 10000000000LL);
    EXPECT_EQ(onDisk["t"], true);
    EXPECT_EQ(onDisk["added"], 1);
}

TEST_F(PrefsFileTest, UnreadableFileIsSetAsideUnderAFreshNameAndPlayStartsEmpty) {
    // In order: a cut-off object, an array, an empty file, a bare number, a text with bytes that
    // are not UTF-8, and an object followed by extra text.
    const std::vector<std::string> badContents = {"{\"Score\": 12",        "[1, 2]",     "", "42",
                                                  "{\"a\": \"\xff\xfe\"}", "{} trailing"};
    for (std::size_t i = 0; i < badContents.size(); ++i) {
        SCOPED_TRACE(i);
        // Cleared in each round so that the single log line counted below belongs to this file.
        engine::Log::Clear();
        WriteFile(file_, badContents[i]);
        auto store = OpenFileStore(file_);
        EXPECT_TRUE(store->values().empty());
        EXPECT_FALSE(fs::exists(file_));
        EXPECT_EQ(LogLinesContaining("Preferences file"), 1u);
        // Every earlier set-aside copy is still there, byte for byte.
        for (std::size_t j = 0; j <= i; ++j) {
            // Copies are numbered from 1, so round i = 2 must find corrupt-1, corrupt-2 and
            // corrupt-3, each with the content of its own round.
            fs::path aside = dir_ / ("prefs.json.corrupt-" + std::to_string(j + 1));
            ASSERT_TRUE(fs::exists(aside));
            EXPECT_EQ(ReadFile(aside), badContents[j]);
        }
    }
    // A number already taken by hand is skipped, not overwritten.
    WriteFile(dir_ / "prefs.json.corrupt-7", "mine");
    WriteFile(file_, "nope");
    // Opening is enough to set the file aside; the store itself is dropped at once. The loop used
    // numbers 1 to 6 and 7 is taken by hand, so this one lands on 8.
    OpenFileStore(file_);
    EXPECT_EQ(ReadFile(dir_ / "prefs.json.corrupt-7"), "mine");
    EXPECT_EQ(ReadFile(dir_ / "prefs.json.corrupt-8"), "nope");

    // After setting aside, saving writes a good file in the usual place.
    auto store = OpenFileStore(file_);
    store->SetInt("Score", 3);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(OpenFileStore(file_)->GetInt("Score"), 3);
}

// Files a reader cannot afford: each is set aside as corrupt like a file that does not parse,
// play starts from defaults and the next save writes a good file.
TEST_F(PrefsFileTest, DeepOrHugeFileIsSetAsideAndTheNextSaveWritesAGoodFile) {
    const std::size_t kMax = FilePreferenceBackend::kMaxBytes;
    struct Case {
        const char* name;
        std::string text;
        bool setAside;
    };
    // Small enough in bytes to pass the size limit, so the nesting alone has to get it set aside.
    std::string deep =
        "{\"Score\": 1, \"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    std::string atLimit = "{\"Score\": 1, \"s\": \"\"}";
    // The frame is 21 characters long, so kMax - 21 letters bring the text to exactly kMax bytes.
    // Position size - 2 is just before the closing quote, which keeps the JSON valid.
    atLimit.insert(atLimit.size() - 2, kMax - atLimit.size(), 'a');
    std::string overLimit = atLimit;
    overLimit.insert(overLimit.size() - 2, "a");
    // The outer object is one level and the 63 arrays make 64. The 104 opening brackets inside the
    // text must not count as nesting.
    std::string deepButFine = "{\"Score\": 1, \"x\": " + std::string(63, '[') +
                              std::string(63, ']') + ", \"s\": \"[[[[" + std::string(100, '{') +
                              "\"}";
    for (const Case& c :
         {Case{"100000 levels", deep, true}, Case{"1 MiB + 1 byte", overLimit, true},
          Case{"exactly 1 MiB", atLimit, false},
          Case{"64 levels, brackets in a text", deepButFine, false}}) {
        SCOPED_TRACE(c.name);
        // An empty folder for each case means a file set aside always gets number 1.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        WriteFile(file_, c.text);
        auto store = OpenFileStore(file_);
        // A file set aside leaves no values, so Score reads as the default 0 instead of the stored
        // 1.
        EXPECT_EQ(store->GetInt("Score"), c.setAside ? 0 : 1);
        EXPECT_EQ(fs::exists(dir_ / "prefs.json.corrupt-1"), c.setAside);
        if (!c.setAside) continue;
        EXPECT_EQ(ReadFile(dir_ / "prefs.json.corrupt-1"), c.text);
        store->SetInt("Level", 4);
        ASSERT_TRUE(store->Flush());
        EXPECT_EQ(OpenFileStore(file_)->GetInt("Level"), 4);
    }
    // A save that would write a file the reader sets aside fails and keeps the old file.
    WriteFile(file_, atLimit);
    auto store = OpenFileStore(file_);
    // The new entry pushes the text over the limit even if the save drops optional spaces:
    // "Level":4 with its comma adds 10 characters, while the original has 3 spaces to lose.
    store->SetInt("Level", 4);
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(ReadFile(file_), atLimit);
}

// A path that is not a regular file is never read, renamed or replaced, and never blocks.
TEST_F(PrefsFileTest, FolderPipeOrDeviceIsLeftAloneAndNothingIsStored) {
    fs::path folder = dir_ / "folder";
    // The inner folder makes it visible if the path were emptied or replaced.
    fs::create_directories(folder / "inside");
    fs::path pipe = dir_ / "pipe";
    // Opening a pipe for reading waits for a writer, and none exists here, so a store that tried
    // to read it would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        fs::path path;
        const char* kind;
    };
    // /dev/zero never reaches an end when read, and /dev/null accepts writes and discards them, so
    // a save there could look successful while storing nothing.
    for (const Case& c : {Case{folder, "is a folder"}, Case{pipe, "is a pipe"},
                          Case{"/dev/zero", "is a device"}, Case{"/dev/null", "is a device"}}) {
        SCOPED_TRACE(c.path.string());
        engine::Log::Clear();
        // The check returns the reason a path is unusable; an empty result means it can be used.
        EXPECT_EQ(FilePreferenceBackend::CheckPath(c.path), c.kind);
        auto store = OpenFileStore(c.path);
        EXPECT_TRUE(store->values().empty());
        EXPECT_EQ(LogLinesContaining(std::string(c.kind) + "; it is left alone"), 1u);
        store->SetInt("Score", 5);
        EXPECT_FALSE(store->Flush());
    }
    EXPECT_TRUE(fs::is_directory(folder / "inside"));
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // An exact listing also rules out temporaries and set-aside copies left next to the folder and
    // the pipe.
    EXPECT_EQ(FolderEntries(dir_), (std::vector<std::string>{"folder", "pipe"}));
    EXPECT_EQ(FilePreferenceBackend::CheckPath(file_), "");  // absent: fine
    WriteFile(file_, "{}");
    EXPECT_EQ(FilePreferenceBackend::CheckPath(file_), "");
}

// A killed save leaves "<file>.tmp-XXXXXX" behind; the next start removes every one of them.
TEST_F(PrefsFileTest, TemporariesLeftByAKilledSaveAreRemovedAtStart) {
    WriteFile(file_, R"({"Score": 9})");
    // The first three names start with "prefs.json.tmp-" and must go, even with nothing after the
    // dash. The others differ in the file name, the dash or the suffix and must stay.
    for (const char* name : {"prefs.json.tmp-a1B2c3", "prefs.json.tmp-", "prefs.json.tmp-old",
                             "other.json.tmp-x1", "prefs.json.tmpx", "prefs.json.corrupt-1"})
        WriteFile(dir_ / name, "");
    // Its name matches the pattern, but it is a folder, so the clean-up must leave it in place.
    fs::create_directories(dir_ / "prefs.json.tmp-folder");
    auto store = OpenFileStore(file_);
    EXPECT_EQ(store->GetInt("Score"), 9);
    EXPECT_EQ(FolderEntries(dir_),
              (std::vector<std::string>{"other.json.tmp-x1", "prefs.json", "prefs.json.corrupt-1",
                                        "prefs.json.tmp-folder", "prefs.json.tmpx"}));
}

TEST_F(PrefsFileTest, FailedWriteKeepsValuesLogsOnceAndIsRetriedAtTheNextFlush) {
    // A regular file where the folder should be makes every write fail, even for root.
    fs::path blocker = dir_ / "blocked";
    WriteFile(blocker, "x");
    fs::path file = blocker / "prefs.json";
    auto store = OpenFileStore(file);
    store->SetInt("Score", 10);
    EXPECT_FALSE(store->Flush());
    // Changing another value between failures checks that later edits join the unsaved ones
    // instead of replacing them.
    store->SetString("LevelInfor", "0");
    EXPECT_FALSE(store->Flush());
    EXPECT_FALSE(store->Flush());
    // Three flushes failed, yet the log holds one line, so a lasting failure does not flood it.
    EXPECT_EQ(LogLinesContaining("Preferences not saved"), 1u);
    EXPECT_TRUE(store->dirty());
    EXPECT_EQ(store->GetInt("Score"), 10);

    // Turning the blocker into a folder lets the same store succeed without a restart and without
    // a further change.
    fs::remove(blocker);
    fs::create_directories(blocker);
    EXPECT_TRUE(store->Flush());
    EXPECT_FALSE(store->dirty());
    auto reopened = OpenFileStore(file);
    EXPECT_EQ(reopened->GetInt("Score"), 10);
    EXPECT_EQ(reopened->GetString("LevelInfor"), "0");
}

// A back end whose writes fail while `failing` is set, counting every write tried.
class FailingBackend final : public engine::PreferenceBackend {
public:
    // The store takes ownership of the back end, so the switch and the counter live in the test
    // and are held by reference; both must outlive the store.
    explicit FailingBackend(bool& failing, int& tries) : failing_(failing), tries_(tries) {}
    engine::PreferenceValues LoadAll() override { return {}; }
    bool SaveAll(const engine::PreferenceValues&, std::string& error) override {
        // Counted before the result is decided, so failed writes are included.
        ++tries_;
        error = "disk full";
        return !failing_;
    }

private:
    bool& failing_;
    int& tries_;
};

TEST(PreferenceStore, FlushAfterEveryFrameBacksOffWhileWritesFail) {
    bool failing = true;
    int tries = 0;
    PreferenceStore store(std::make_unique<FailingBackend>(failing, tries));
    store.SetInt("Score", 1);
    // Waits of 1, 2, 4 ... 128 calls between tries: tries at calls 1, 3, 6, 11, 20, 37, 70, 135
    // and 264, so 9 writes in 300 frames rather than 300.
    for (int i = 0; i < 300; ++i) EXPECT_FALSE(store.FlushWhenDue());
    EXPECT_EQ(tries, 9);
    // An explicit flush (a save the game asks for, the one at exit) always tries.
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(tries, 10);

    // Once writes work again the values are saved within the longest wait.
    failing = false;
    int frames = 0;
    // The cap of 200 ends the loop even if the store never saves. The longest wait is 128 skipped
    // calls and the next one writes, hence the bound of 129.
    while (store.dirty() && frames < 200) {
        store.FlushWhenDue();
        ++frames;
    }
    EXPECT_FALSE(store.dirty());
    EXPECT_LE(frames, 129);

    // A good write ends the waiting: after the next failure the waits start again at one call.
    failing = true;
    tries = 0;
    store.SetInt("Score", 2);
    // The first call tries and fails, the second is skipped, the third tries again: two tries.
    for (int i = 0; i < 3; ++i) store.FlushWhenDue();
    EXPECT_EQ(tries, 2);
}

TEST_F(PrefsFileTest, TextThatIsNotUtf8IsSavedRatherThanLost) {
    auto store = OpenFileStore(file_);
    // The byte 0xFF cannot occur in UTF-8. It comes back as EF BF BD, the replacement character
    // U+FFFD, and the neighbouring Score survives because the file stays valid JSON.
    store->SetString("Name", "ok\xff");
    store->SetInt("Score", 9);
    ASSERT_TRUE(store->Flush());
    auto reopened = OpenFileStore(file_);
    EXPECT_EQ(reopened->GetInt("Score"), 9);
    EXPECT_EQ(reopened->GetString("Name"), "ok\xEF\xBF\xBD");
}

// The child rewrites the file as fast as it can: generation g stores "gen" = g and a payload
// whose length and letter depend on g, so a torn or mixed file is recognisable.
std::string PayloadFor(int gen) {
    // Generation 27 gives 64 + 27 * 250 = 6814 letters 'b'. Generation 400 falls back to 64
    // letters, so the file shrinks as well as grows, and leftovers of a longer text would show.
    return std::string(64 + std::size_t(gen % 400) * 250, char('a' + gen % 26));
}

// Runs in the forked child and does not return, so the child never goes on into the parent's
// checks or the fixture's clean-up.
[[noreturn]] void RewriteForever(const fs::path& file) {
    ::alarm(10);  // never outlive a parent that failed to kill us
    auto store = OpenFileStore(file);
    // Carries on from the generation on disk, so the numbers keep rising from one child to the
    // next. Both values are set before the flush, so one file holds a matching pair.
    for (int gen = store->GetInt("gen") + 1;; ++gen) {
        store->SetInt("gen", gen);
        store->SetString("payload", PayloadFor(gen));
        store->Flush();
    }
}

TEST_F(PrefsFileTest, FileSurvivesAKillAtAnyMomentOfAWrite) {
    {
        auto store = OpenFileStore(file_);
        store->SetInt("gen", 0);
        store->SetString("payload", PayloadFor(0));
        ASSERT_TRUE(store->Flush());
    }
    // The fixed seed repeats the same delays in each run, though where in a write the kill lands
    // still depends on scheduling.
    engine::Pcg32 delays(2024);
    int lastGen = 0;
    int roundsWithProgress = 0;
    for (int round = 0; round < 200; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) RewriteForever(file_);
        ::usleep(useconds_t(delays.Bounded(3000)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child to end makes sure nothing is still writing when the file is read.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Any other ending, such as the child's own alarm or a crash, would mean the round did not
        // test a kill.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;

        std::string text = ReadFile(file_);
        // With exceptions off, broken text gives a value that is not an object, so the next check
        // can report the round and the start of the text.
        nlohmann::json onDisk = nlohmann::json::parse(text, nullptr, false);
        ASSERT_TRUE(onDisk.is_object()) << "round " << round << ": " << text.substr(0, 80);
        ASSERT_TRUE(onDisk["gen"].is_number_integer()) << "round " << round;
        int gen = onDisk["gen"].get<int>();
        // An equal generation is fine, since a child may die before finishing its first save. A
        // lower one would mean a completed save was lost.
        ASSERT_GE(gen, lastGen) << "round " << round;
        ASSERT_EQ(onDisk["payload"], PayloadFor(gen)) << "round " << round;
        if (gen > lastGen) ++roundsWithProgress;
        lastGen = gen;
    }
    // The children really were writing when they died, and never found a broken file.
    EXPECT_GT(roundsWithProgress, 0);
    // Checks just for set-aside copies, because the last killed child may rightly leave a
    // temporary that no later start has removed.
    for (const auto& name : FolderEntries(dir_))
        EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
}

TEST(PreferenceStore, FlushWritesOnlyWhenSomethingChanged) {
    auto backendOwner = std::make_unique<MemoryPreferenceBackend>(
        engine::PreferenceValues{{"Sound", 1}, {"LevelInfor", "0,-1"}});
    // The store takes over the back end, so this pointer is borrowed and valid only while the
    // store lives.
    MemoryPreferenceBackend* backend = backendOwner.get();
    PreferenceStore store(std::move(backendOwner));

    store.Flush();
    EXPECT_EQ(backend->saveCount(), 0);
    // Rewriting stored values and deleting absent keys changes nothing.
    store.SetInt("Sound", 1);
    store.SetString("LevelInfor", "0,-1");
    store.DeleteKey("Missing");
    store.Flush();
    EXPECT_EQ(backend->saveCount(), 0);

    store.SetInt("Sound", 0);
    store.SetInt("Sound", 1);  // back where it started, but a change since the last write
    store.Flush();
    store.Flush();
    EXPECT_EQ(backend->saveCount(), 1);
    // A text and an int with the same key are different values.
    store.SetString("Sound", "1");
    store.Flush();
    EXPECT_EQ(backend->saveCount(), 2);
    // The text "1" is not converted to a number, so the default comes back.
    EXPECT_EQ(store.GetInt("Sound", -1), -1);

    store.DeleteAll();
    store.Flush();
    EXPECT_EQ(backend->saveCount(), 3);
    EXPECT_TRUE(backend->saved().empty());
    // Clearing an already empty store is no change, so the count stays at 3.
    store.DeleteAll();
    store.Flush();
    EXPECT_EQ(backend->saveCount(), 3);
}

TEST(PreferenceStore, AsJsonListsEveryValueInKeyOrder) {
    PreferenceStore store(std::make_unique<MemoryPreferenceBackend>());
    store.SetInt("b", 2);
    store.SetString("a", "x");
    store.SetInt("NO_ADS", 1);
    // Order follows character codes, so the capital N sorts before the small letters, whatever
    // order the keys were set in.
    EXPECT_EQ(store.AsJson().dump(), R"({"NO_ADS":1,"a":"x","b":2})");
}

TEST(PlayerPrefs, ForwardsToTheInstalledStoreAndFallsBackToMemory) {
    PreferenceStore first(std::make_unique<MemoryPreferenceBackend>());
    PreferenceStore second(std::make_unique<MemoryPreferenceBackend>());
    // Install receives a plain pointer to a local store, so another store or null must be
    // installed before this one goes out of scope.
    engine::PlayerPrefs::Install(&first);
    engine::PlayerPrefs::SetInt("Level", 4);
    engine::PlayerPrefs::SetString("LevelInfor", "1,0");
    engine::PlayerPrefs::Save();
    EXPECT_FALSE(first.dirty());
    EXPECT_EQ(first.GetInt("Level"), 4);

    engine::PlayerPrefs::Install(&second);
    // Switching stores carries no values over; the first store keeps its own, as the switch back
    // below shows.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Level"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Level"), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetString("LevelInfor"), "");
    engine::PlayerPrefs::SetInt("NO_ADS", 1);
    EXPECT_TRUE(second.HasKey("NO_ADS"));

    engine::PlayerPrefs::Install(&first);
    EXPECT_EQ(engine::PlayerPrefs::GetString("LevelInfor", "d"), "1,0");
    engine::PlayerPrefs::DeleteKey("Level");
    EXPECT_FALSE(first.HasKey("Level"));
    engine::PlayerPrefs::DeleteAll();
    EXPECT_TRUE(first.values().empty());

    // Also detaches the local store before the test ends. Without an installed store, values go to
    // a fallback that must stay separate from it.
    engine::PlayerPrefs::Install(nullptr);
    engine::PlayerPrefs::SetInt("Score", 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Score"), 3);
    EXPECT_FALSE(first.HasKey("Score"));
    // Empties the fallback so that Score does not leak into later tests in the same process.
    engine::PlayerPrefs::DeleteAll();
}

// Sets or clears environment variables for one scope.
class ScopedEnv {
public:
    // The old value is copied because changing the environment may invalidate the pointer getenv
    // returned. A null value means the variable is to be unset.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Just the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    // Empty when the variable did not exist before, which is different from a variable set to an
    // empty text.
    std::optional<std::string> old_;
};

TEST(DefaultPreferencePath, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // Only an absolute XDG_DATA_HOME is used; unset, empty and relative values all lead to the
    // folder under HOME.
    for (const Case& c : {Case{"/data", "/home/p", "/data/hexapop/prefs.json"},
                          Case{nullptr, "/home/p", "/home/p/.local/share/hexapop/prefs.json"},
                          Case{"", "/home/p", "/home/p/.local/share/hexapop/prefs.json"},
                          Case{"relative", "/home/p", "/home/p/.local/share/hexapop/prefs.json"}}) {
        SCOPED_TRACE(c.expected);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(engine::DefaultPreferencePath(), fs::path(c.expected));
    }
}

}  // namespace
