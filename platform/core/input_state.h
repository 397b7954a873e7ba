#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

// One input event as fed, for whoever records a run.
struct InputEvent {
    enum class Kind { Move, Down, Up, KeyDown, KeyUp, Text };
    Kind kind = Kind::Move;
    Vec2 position;     // pointer events
    std::string text;  // the key's name, or the typed text
};

// One world's pointer and key state: events fed between frames become the frame's state (held,
// went down, went up) at BeginFrame; no press is lost, however quickly it is released. Pointer
// positions are screen pixels, origin top-left.
class InputState {
public:
    Vec2 mousePosition() const { return pointer_; }
    bool GetMouseButton(int button) const { return button == 0 && held_; }
    bool GetMouseButtonDown(int button) const { return button == 0 && down_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && up_; }
    bool GetKey(const std::string& name) const { return keys_.count(name) > 0; }
    bool GetKeyDown(const std::string& name) const { return keysDown_.count(name) > 0; }
    bool GetKeyUp(const std::string& name) const { return keysUp_.count(name) > 0; }
    // True when the pointer moved this frame (a mouse hovering, or a drag).
    bool PointerMoved() const { return moved_; }
    const std::string& inputString() const { return text_; }

    void FeedPointerMove(Vec2 screen);
    void FeedPointerDown(Vec2 screen);
    void FeedPointerUp(Vec2 screen);
    void FeedKeyDown(const std::string& name);
    void FeedKeyUp(const std::string& name);
    void FeedText(const std::string& text);
    void BeginFrame();
    // Hides this frame's pointer state from everything that reads it later in the frame.
    void ConsumePointer();
    // Hides this frame's key presses and releases the same way (keys held stay held).
    void ConsumeKeys();
    // Told of every event as it is fed (a run recorder); empty to stop.
    void SetObserver(std::function<void(const InputEvent&)> observer) {
        observer_ = std::move(observer);
    }

private:
    void Tell(InputEvent::Kind kind, Vec2 position, const std::string& text = {}) {
        if (observer_) observer_(InputEvent{kind, position, text});
    }
    std::function<void(const InputEvent&)> observer_;
    Vec2 pointer_;
    bool held_ = false, down_ = false, up_ = false;
    // Presses (true) and releases (false) since the last frame, in order. A frame takes at most
    // one change of the button, so a press and release fed between two frames (a quick click)
    // are seen as a press on one frame and the release on the next.
    std::vector<bool> pendingButton_;
    bool moved_ = false, pendingMoved_ = false;
    std::set<std::string> keys_, keysDown_, keysUp_, pendingKeyDown_, pendingKeyUp_;
    std::string text_, pendingText_;
};

}  // namespace engine
