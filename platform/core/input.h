#pragma once

#include <set>
#include <string>

#include "platform/core/math.h"

namespace engine {

// Pointer and key state for the current frame: held, went down this frame, went up this frame.
// Pointer positions are screen pixels with the origin at the top-left corner.
class Input {
public:
    static Vec2 mousePosition();
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static bool GetKey(const std::string& name);
    static bool GetKeyDown(const std::string& name);
    static bool GetKeyUp(const std::string& name);
    // Text typed this frame (for focused input fields).
    static const std::string& inputString();

    // Backends feed events between frames; BeginFrame turns them into this frame's state.
    static void FeedPointerMove(Vec2 screen);
    static void FeedPointerDown(Vec2 screen);
    static void FeedPointerUp(Vec2 screen);
    static void FeedKeyDown(const std::string& name);
    static void FeedKeyUp(const std::string& name);
    static void FeedText(const std::string& text);
    static void BeginFrame();
    // Hides this frame's pointer state from everything that reads it later in the frame (a
    // full-screen overlay that owns the pointer).
    static void ConsumePointer();
    static void Reset();
};

}  // namespace engine
