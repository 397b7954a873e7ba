#include "platform/core/input.h"

namespace engine {
namespace {
struct InputState {
    Vec2 pointer;
    bool held = false, down = false, up = false;
    // Events since the last frame; a press and release within one frame count as both.
    bool pendingDown = false, pendingUp = false;
    std::set<std::string> keys, keysDown, keysUp, pendingKeyDown, pendingKeyUp;
    std::string text, pendingText;
};
InputState g_in;
}  // namespace

Vec2 Input::mousePosition() {
    return g_in.pointer;
}
bool Input::GetMouseButton(int b) {
    return b == 0 && g_in.held;
}
bool Input::GetMouseButtonDown(int b) {
    return b == 0 && g_in.down;
}
bool Input::GetMouseButtonUp(int b) {
    return b == 0 && g_in.up;
}
bool Input::GetKey(const std::string& n) {
    return g_in.keys.count(n) > 0;
}
bool Input::GetKeyDown(const std::string& n) {
    return g_in.keysDown.count(n) > 0;
}
bool Input::GetKeyUp(const std::string& n) {
    return g_in.keysUp.count(n) > 0;
}
const std::string& Input::inputString() {
    return g_in.text;
}

void Input::FeedPointerMove(Vec2 p) {
    g_in.pointer = p;
}
void Input::FeedPointerDown(Vec2 p) {
    g_in.pointer = p;
    g_in.pendingDown = true;
}
void Input::FeedPointerUp(Vec2 p) {
    g_in.pointer = p;
    g_in.pendingUp = true;
}
void Input::FeedKeyDown(const std::string& n) {
    g_in.pendingKeyDown.insert(n);
}
void Input::FeedKeyUp(const std::string& n) {
    g_in.pendingKeyUp.insert(n);
}
void Input::FeedText(const std::string& t) {
    g_in.pendingText += t;
}

void Input::BeginFrame() {
    g_in.down = g_in.pendingDown && !g_in.held;
    g_in.up = g_in.pendingUp && (g_in.held || g_in.down);
    if (g_in.down) g_in.held = true;
    if (g_in.up) g_in.held = false;
    g_in.pendingDown = g_in.pendingUp = false;

    g_in.keysDown.clear();
    g_in.keysUp.clear();
    for (auto& k : g_in.pendingKeyDown)
        if (!g_in.keys.count(k)) {
            g_in.keysDown.insert(k);
            g_in.keys.insert(k);
        }
    for (auto& k : g_in.pendingKeyUp)
        if (g_in.keys.count(k) || g_in.keysDown.count(k)) {
            g_in.keysUp.insert(k);
            g_in.keys.erase(k);
        }
    g_in.pendingKeyDown.clear();
    g_in.pendingKeyUp.clear();
    g_in.text = std::move(g_in.pendingText);
    g_in.pendingText.clear();
}

void Input::ConsumePointer() {
    g_in.down = g_in.up = false;
    g_in.held = false;
}

void Input::Reset() {
    g_in = InputState{};
}

}  // namespace engine
