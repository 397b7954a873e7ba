#pragma once

#include <string>

#include "platform/core/input_state.h"

namespace engine {

// Pointer and key state of the current world for this frame (see InputState). Backends and
// scripts feed events between frames; without a world, reads are empty and feeds are dropped.
class Input {
public:
    static Vec2 mousePosition();
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static bool GetKey(const std::string& name);
    static bool GetKeyDown(const std::string& name);
    static bool GetKeyUp(const std::string& name);
    // True when the pointer moved this frame (a mouse hovering, or a drag).
    static bool PointerMoved();
    // Text typed this frame (for focused input fields).
    static const std::string& inputString();

    static void FeedPointerMove(Vec2 screen);
    static void FeedPointerDown(Vec2 screen);
    static void FeedPointerUp(Vec2 screen);
    static void FeedKeyDown(const std::string& name);
    static void FeedKeyUp(const std::string& name);
    static void FeedText(const std::string& text);
    // Hides this frame's pointer state from everything that reads it later in the frame (a
    // full-screen overlay that owns the pointer).
    static void ConsumePointer();
    // Hides this frame's key presses and releases the same way (keys held stay held).
    static void ConsumeKeys();
};

}  // namespace engine
