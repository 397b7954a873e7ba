// `repeat N ... end` in the automation scripts: blocks nest, run N times (0 skips them), and a
// block that does not close, or an end with no block, is a parse error at its line.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/runtime/script.h"

using namespace engine;

namespace {

// Counts frames; `dump` shows the count so that `expect` can read it.
struct FrameCounter : ScriptContext {
    int frames = 0;
    void StepFrame() override { ++frames; }
    nlohmann::json Dump() override { return {{"frames", frames}}; }
    bool Screenshot(const std::string&, int) override { return false; }
    std::optional<std::pair<float, float>> LocateClickable(const std::string&) override {
        return std::nullopt;
    }
};

}  // namespace

TEST(ScriptBlocks, RepeatRunsItsLinesNTimesAndNests) {
    struct Case {
        const char* script;
        int frames;
        int exitCode;
    };
    const Case cases[] = {
        {"repeat 3\nframes 2\nend\n", 6, 0},
        {"repeat 2\n  frames 1\n  repeat 3\n    frames 1\n  end\nend\nframes 1\n", 9, 0},
        {"repeat 0\nframes 5\nend\nframes 1\n", 1, 0},
        {"repeat 4\nframes 1\nend\nexpect /frames 4\n", 4, 0},
        // A failure inside a block stops the run there.
        {"repeat 5\nframes 1\nexpect /frames 2\nend\n", 1, 1},
    };
    for (const Case& c : cases) {
        ScriptCommands commands;
        auto parsed = commands.Parse(c.script);
        ASSERT_TRUE(std::holds_alternative<std::vector<ScriptLine>>(parsed)) << c.script;
        FrameCounter ctx;
        EXPECT_EQ(commands.Run(std::get<std::vector<ScriptLine>>(parsed), ctx), c.exitCode)
            << c.script;
        EXPECT_EQ(ctx.frames, c.frames) << c.script;
    }
}

TEST(ScriptBlocks, UnbalancedOrBadBlocksAreParseErrorsAtTheirLine) {
    struct Case {
        const char* script;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"frames 1\nend\n", 2, "'end' without a 'repeat'"},
        {"repeat 2\nframes 1\nrepeat 3\nend\n", 1, "'repeat' without an 'end'"},
        {"repeat -1\nend\n", 1, "'repeat' takes a whole number from 0 to 100000"},
        {"repeat 100001\nend\n", 1, "'repeat' takes a whole number from 0 to 100000"},
        {"repeat 2.5\nend\n", 1, "'repeat' takes a whole number from 0 to 100000"},
        {"repeat\nend\n", 1, "'repeat' takes 1 argument"},
        {"repeat 1\nend now\n", 2, "'end' takes 0 arguments"},
    };
    for (const Case& c : cases) {
        auto parsed = ScriptCommands().Parse(c.script);
        auto* error = std::get_if<ScriptCommands::ParseError>(&parsed);
        ASSERT_NE(error, nullptr) << c.script;
        EXPECT_EQ(error->line, c.line) << c.script;
        EXPECT_EQ(error->message, c.message) << c.script;
    }
}
