#include "platform/core/input_state.h"

namespace engine {

void InputState::FeedPointerMove(Vec2 p) {
    pendingMoved_ = pendingMoved_ || p.x != pointer_.x || p.y != pointer_.y;
    pointer_ = p;
}
void InputState::FeedPointerDown(Vec2 p) {
    pointer_ = p;
    pendingDown_ = true;
}
void InputState::FeedPointerUp(Vec2 p) {
    pointer_ = p;
    pendingUp_ = true;
}
void InputState::FeedKeyDown(const std::string& n) {
    pendingKeyDown_.insert(n);
}
void InputState::FeedKeyUp(const std::string& n) {
    pendingKeyUp_.insert(n);
}
void InputState::FeedText(const std::string& t) {
    pendingText_ += t;
}

void InputState::BeginFrame() {
    down_ = pendingDown_ && !held_;
    up_ = pendingUp_ && (held_ || down_);
    if (down_) held_ = true;
    if (up_) held_ = false;
    pendingDown_ = pendingUp_ = false;
    moved_ = pendingMoved_;
    pendingMoved_ = false;

    keysDown_.clear();
    keysUp_.clear();
    for (auto& k : pendingKeyDown_)
        if (!keys_.count(k)) {
            keysDown_.insert(k);
            keys_.insert(k);
        }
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
    held_ = false;
}

void InputState::ConsumeKeys() {
    keysDown_.clear();
    keysUp_.clear();
}

}  // namespace engine
