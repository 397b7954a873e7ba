#pragma once

#include "platform/core/math.h"

namespace engine {

class GameObject;

// What the UI event system tells a handler about the pointer. Positions are screen pixels
// (origin top-left); `delta` is the movement since the previous event of this press.
struct PointerEventData {
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;
    int button = 0;
    bool dragging = false;
    GameObject* pointerPress = nullptr;  // object that received the down, if any
    GameObject* pointerDrag = nullptr;   // object receiving drag events, if any
};

// Components implement these to receive pointer events from the UI event system. An event goes
// to the nearest object, from the topmost UI element under the pointer up through its parents,
// that has a component implementing the interface, and then to every such component on it.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

// Release of a press that this object received the down of (wherever the release happens).
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// Press and release over the same object, with no drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// The pointer moved past the drag threshold while held.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

// Every frame the held pointer moves during a drag.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

// The pointer was released after a drag.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace engine
