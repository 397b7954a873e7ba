#pragma once

#include <optional>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/world.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_parts.h"

namespace engine {

class Canvas;
class Graphic;
class InputField;

// The UI event system and renderer, plugged into a world. Each frame, before the engine's own
// collider pointer events, it finds the topmost raycast-target graphic under the pointer
// (canvases by sorting order, then hierarchy order; masks and CanvasGroup.blocksRaycasts
// respected) and routes down / up / click / begin-drag / drag / end-drag to the handlers above it
// (see event_handlers.h); it feeds typing to the focused input field; it draws every active
// canvas after the world; and it tells the `click NAME` command where a UI element is.
// It does not stop collider events: game code asks EventSystem::IsPointerOverGameObject().
class UISystem : public WorldSystem {
public:
    // Pixels the held pointer must move before a drag begins.
    static constexpr float kDragThreshold = 10.0f;

    // The world's UI system, added if missing.
    static UISystem& Ensure(World& world);
    // A canvas of this world (from its Awake): the pointer and the drawing look only at these.
    void AddCanvas(Canvas& canvas);

    // True when the pointer is over a raycast-target UI element (as of this frame's input).
    bool pointerOverUI() const { return pointerOverUI_; }
    // The topmost raycast-target graphic at a screen point, or nullptr.
    Graphic* RaycastTop(Vec2 screen) const;
    // The topmost raycast-target UI object under the pointer (as of this frame's input).
    GameObject* hoverObject() const { return hover_.get(); }
    InputField* focusedField() const { return focused_.get(); }
    void SetFocused(InputField* field);

    // One graphic as the UI draws it this frame: its rectangle, the alpha of its canvas groups,
    // and the clip of the masks above it (when `clipped`). Back to front.
    struct ShownGraphic {
        Graphic* graphic;
        ScreenRect rect;
        float alpha;
        bool clipped;
        ScreenRect clip;
    };
    std::vector<ShownGraphic> ShownGraphics() const;

    void OnInput(World& world) override;
    void Render(Renderer& renderer) override;
    std::optional<Vec2> ScreenPointOf(GameObject& object) override;
    void Dump(nlohmann::json& dump) const override;
    void OnObjectDestroyed(GameObject& object) override;

private:
    void HandlePointer(World& world);
    std::vector<Canvas*> SortedCanvases(World& world) const;

    World* world_ = nullptr;
    // Every canvas made, dead ones dropped as they are met: far fewer than the world's objects,
    // which the pointer would otherwise search every frame.
    mutable std::vector<Ref<Canvas>> canvases_;
    mutable UiPartsCache parts_;
    bool pointerOverUI_ = false;
    Ref<GameObject> hover_;
    Ref<GameObject> pressObject_;   // handler of down/up/click
    Ref<GameObject> pressRaycast_;  // object hit on the down
    Ref<GameObject> dragObject_;    // handler of drag events
    Ref<InputField> focused_;
    PointerEventData data_;
    bool pressing_ = false;
};

// Static questions about the UI pointer state of the current world.
class EventSystem {
public:
    // Is the pointer over a UI element that catches it (a button, an image, a text)?
    static bool IsPointerOverGameObject();
};

}  // namespace engine
