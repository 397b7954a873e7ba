/*
 * Collects input events as they arrive and turns them into a picture that BeginFrame renews once
 * per frame. Feeds report each event through Tell, then add it to pending data; BeginFrame moves
 * that into the frame's state, and the Consume methods blank parts of it. The pointer position is
 * the exception: it changes as soon as it is fed.
 */
#include "platform/core/input_state.h"

namespace engine {

void InputState::FeedPointerMove(Vec2 p) {
    Tell(InputEvent::Kind::Move, p);
    // Compared before pointer_ is overwritten, and kept true even if the pointer returns to where
    // it began.
    pendingMoved_ = pendingMoved_ || p.x != pointer_.x || p.y != pointer_.y;
    pointer_ = p;
}
namespace {
// More presses than this between two frames are not a person's: further ones are ignored.
constexpr std::size_t kMaxPendingButton = 64;
}  // namespace

void InputState::FeedPointerDown(Vec2 p) {
    Tell(InputEvent::Kind::Down, p);
    pointer_ = p;
    if (pendingButton_.size() < kMaxPendingButton) pendingButton_.push_back(true);
}
void InputState::FeedPointerUp(Vec2 p) {
    Tell(InputEvent::Kind::Up, p);
    pointer_ = p;
    if (pendingButton_.size() < kMaxPendingButton) pendingButton_.push_back(false);
}
void InputState::FeedKeyDown(const std::string& n) {
    Tell(InputEvent::Kind::KeyDown, pointer_, n);
    pendingKeyDown_.insert(n);
}
void InputState::FeedKeyUp(const std::string& n) {
    Tell(InputEvent::Kind::KeyUp, pointer_, n);
    pendingKeyUp_.insert(n);
}
void InputState::FeedText(const std::string& t) {
    Tell(InputEvent::Kind::Text, pointer_, t);
    pendingText_ += t;
}

void InputState::BeginFrame() {
    down_ = up_ = false;
    std::size_t used = 0;
    for (; used < pendingButton_.size(); ++used) {
        const bool press = pendingButton_[used];
        if (press == held_) continue;  // a press while held, a release while up: no change
        // With the button up, a queued press, release, press spreads over three frames, so a quick
        // tap is still seen.
        if (down_ || up_) break;       // one change a frame: the rest wait for the next
        (press ? down_ : up_) = true;
        held_ = press;
    }
    pendingButton_.erase(pendingButton_.begin(),
                         pendingButton_.begin() + static_cast<std::ptrdiff_t>(used));
    moved_ = pendingMoved_;
    pendingMoved_ = false;

    keysDown_.clear();
    keysUp_.clear();
    for (auto& k : pendingKeyDown_)
        if (!keys_.count(k)) {
            keysDown_.insert(k);
            keys_.insert(k);
        }
    // Runs after the presses, so a key tapped between two frames reports both down and up in this
    // one and ends up not held.
    for (auto& k : pendingKeyUp_)
        if (keys_.count(k) || keysDown_.count(k)) {
            keysUp_.insert(k);
            keys_.erase(k);
        }
    pendingKeyDown_.clear();
    pendingKeyUp_.clear();
    text_ = std::move(pendingText_);
    pendingText_.clear();
}

void InputState::ConsumePointer() {
    down_ = up_ = moved_ = false;
    // The release that follows a consumed press then counts as no change, so no up is reported for
    // it.
    held_ = false;
}

void InputState::ConsumeKeys() {
    keysDown_.clear();
    keysUp_.clear();
}

}  // namespace engine
