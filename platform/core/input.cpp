/*
 * Forwards static input calls to the InputState of whichever world is current at the moment of the
 * call. Reads go through State, while feeds and consumes go through Feed; the two differ in how
 * they treat a missing world. No world is remembered between calls, so a switch of current world
 * takes effect at once.
 */
#include "platform/core/input.h"

#include "platform/core/world.h"

namespace engine {
namespace {

// Returns a reference, so the fallback must outlive the call; being static, it does.
const InputState& State() {
    static const InputState idle;  // no world: nothing held, nothing typed
    World* w = World::Current();
    return w ? w->input() : idle;
}

// Null rather than the idle state when there is no world, so an event can't be written into the
// fallback that all worldless reads share.
InputState* Feed() {
    World* w = World::Current();
    return w ? &w->input() : nullptr;
}

}  // namespace

Vec2 Input::mousePosition() {
    return State().mousePosition();
}
bool Input::GetMouseButton(int b) {
    return State().GetMouseButton(b);
}
bool Input::GetMouseButtonDown(int b) {
    return State().GetMouseButtonDown(b);
}
bool Input::GetMouseButtonUp(int b) {
    return State().GetMouseButtonUp(b);
}
bool Input::GetKey(const std::string& n) {
    return State().GetKey(n);
}
bool Input::GetKeyDown(const std::string& n) {
    return State().GetKeyDown(n);
}
bool Input::GetKeyUp(const std::string& n) {
    return State().GetKeyUp(n);
}
bool Input::PointerMoved() {
    return State().PointerMoved();
}
const std::string& Input::inputString() {
    return State().inputString();
}

void Input::FeedPointerMove(Vec2 p) {
    if (InputState* s = Feed()) s->FeedPointerMove(p);
}
void Input::FeedPointerDown(Vec2 p) {
    if (InputState* s = Feed()) s->FeedPointerDown(p);
}
void Input::FeedPointerUp(Vec2 p) {
    if (InputState* s = Feed()) s->FeedPointerUp(p);
}
void Input::FeedKeyDown(const std::string& n) {
    if (InputState* s = Feed()) s->FeedKeyDown(n);
}
void Input::FeedKeyUp(const std::string& n) {
    if (InputState* s = Feed()) s->FeedKeyUp(n);
}
void Input::FeedText(const std::string& t) {
    if (InputState* s = Feed()) s->FeedText(t);
}
void Input::ConsumePointer() {
    if (InputState* s = Feed()) s->ConsumePointer();
}
void Input::ConsumeKeys() {
    if (InputState* s = Feed()) s->ConsumeKeys();
}

}  // namespace engine
