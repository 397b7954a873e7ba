// The pointer button as frames see it: one change a frame, so that no press is lost however
// quickly it is released.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/input_state.h"

namespace engine {
namespace {

// What each frame saw of the button: "D" went down, "U" went up, "h" held, "-" up and idle.
std::string Frames(InputState& in, int frames) {
    std::string seen;
    for (int i = 0; i < frames; ++i) {
        in.BeginFrame();
        seen += in.GetMouseButtonDown(0) ? "D" : in.GetMouseButtonUp(0) ? "U" : "";
        seen += in.GetMouseButton(0) ? "h" : "-";
        seen += ' ';
    }
    return seen;
}

TEST(InputState, EveryPressAndReleaseIsSeenOnAFrameOfItsOwn) {
    struct Case {
        const char* what;
        std::string fed;  // before the first frame: d press, u release
        bool heldBefore;
        std::string seen;
    };
    const Case cases[] = {
        {"a click between two frames", "du", false, "Dh U- - "},
        {"a double click between two frames", "dudu", false, "Dh U- Dh U- "},
        {"release and press again while held", "ud", true, "U- Dh h "},
        {"a press while held changes nothing", "d", true, "h h h "},
        {"a release with no press changes nothing", "u", false, "- - - "},
    };
    for (const Case& k : cases) {
        InputState in;
        if (k.heldBefore) {
            in.FeedPointerDown({1, 1});
            in.BeginFrame();
        }
        for (char c : k.fed) c == 'd' ? in.FeedPointerDown({5, 7}) : in.FeedPointerUp({5, 7});
        const int frames = static_cast<int>(std::count(k.seen.begin(), k.seen.end(), ' '));
        EXPECT_EQ(Frames(in, frames), k.seen) << k.what;
        EXPECT_EQ(in.mousePosition().x, 5) << k.what;
    }
}

}  // namespace
}  // namespace engine
