/*
 * Flattens the canvases' object trees into one list of graphics, back to front, and reads it in
 * both directions: Render draws it forwards, RaycastTop searches it backwards, so the pointer
 * meets what was drawn last. OnInput records the world, handles the pointer, then gives typing to
 * whichever field has the focus after that. A press is remembered from button down to release,
 * together with its drag target. HandlerOf picks the receiving object by climbing the parents, and
 * Execute calls its components. Targets are kept as Refs and fetched again between events, since a
 * handler may destroy them.
 */
#include "platform/ui/ui_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_layout.h"

namespace engine {
namespace {

// One graphic as the UI will draw it this frame.
struct DrawItem {
    Graphic* graphic;
    ScreenRect rect;
    float alpha;
    bool clipped;
    // Read only when `clipped` is set.
    ScreenRect clip;
    bool blocks;  // catches the pointer
};

// With a spanning x 0 to 100 and b starting at 80 with width 50, the overlap is x 80, width 20. If
// b started at 150, the width would come to -50, which is clamped to 0, so disjoint rectangles
// give an empty one.
ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width),
          y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Looks at the object's own flag only. Hidden parents need no test here, because Collect does not
// descend into an object that is not shown.
bool Shown(const GameObject& o) {
    return !o.isDestroyed() && o.activeSelf();
}

// Appends the graphics of `o` (shown, with these parts) and of its shown children, back to front.
void Collect(UiPartsCache& cache, GameObject& o, const UiParts& parts, const UiLayout& lay,
             float alpha, bool blocks, bool clipped, ScreenRect clip, std::vector<DrawItem>& out) {
    if (CanvasGroup* g = parts.group; g && g->enabled()) {
        // Group settings accumulate on the way down: two nested groups at 0.5 give 0.25. A group
        // can turn pointer blocking off for its subtree, but an inner one cannot turn it back on.
        alpha *= g->alpha;
        blocks = blocks && g->blocksRaycasts;
    }
    for (Graphic* gr : parts.graphics)
        if (gr->enabled())
            out.push_back({gr, lay.rect, alpha, clipped, clip, blocks && gr->raycastTarget});
    // Applied after the object's own graphics were added, so a mask clips its descendants and not
    // itself. Nested masks narrow the clip to their overlap.
    if (RectMask2D* m = parts.mask; m && m->enabled()) {
        clip = clipped ? Intersect(clip, lay.rect) : lay.rect;
        clipped = true;
    }
    for (GameObject* child : o.transform().children()) {
        if (!Shown(*child)) continue;
        const UiParts& cp = cache.Of(*child);
        Collect(cache, *child, cp, ChildLayout(lay, *child, cp.rect), alpha, blocks, clipped, clip,
                out);
    }
}

void CollectAll(UiPartsCache& cache, const std::vector<Canvas*>& canvases,
                std::vector<DrawItem>& items) {
    // Clearing keeps the vector's capacity, which lets RaycastTop reuse its list without
    // allocating again.
    items.clear();
    for (Canvas* c : canvases)
        if (GameObject& o = c->gameObject(); Shown(o))
            Collect(cache, o, cache.Of(o), CanvasLayout(*c), 1.0f, true, false, {}, items);
}

// The nearest object, from `from` up through its parents, with an enabled component of type I.
template <class I>
GameObject* HandlerOf(GameObject* from) {
    for (GameObject* o = from; o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        for (auto& c : o->components())
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return o;
    return nullptr;
}

// Calls `fn` on every enabled component of `o` implementing I; safe if a handler destroys or
// deactivates things.
template <class I, class F>
void Execute(GameObject* o, F fn) {
    if (!o || o->isDestroyed()) return;
    // The matching components are gathered before the first call, as a handler that changes the
    // component list would invalidate the iteration. Each Ref is then checked again, so one
    // destroyed or disabled by an earlier handler is passed over.
    std::vector<Ref<Component>> comps;
    for (auto& c : o->components())
        if (dynamic_cast<I*>(c.get())) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<I*>(c));
}

// An object counts as inside itself, and a null `o` is inside nothing.
bool IsInside(GameObject* o, GameObject* ancestor) {
    for (; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        if (o == ancestor) return true;
    return false;
}

}  // namespace

UISystem& UISystem::Ensure(World& world) {
    if (auto* s = world.GetSystem<UISystem>()) return *s;
    auto s = std::make_unique<UISystem>();
    // Taken before the move, after which the world owns the system and `s` is empty.
    UISystem* raw = s.get();
    raw->world_ = &world;
    world.AddSystem(std::move(s));
    return *raw;
}

void UISystem::AddCanvas(Canvas& canvas) {
    canvases_.emplace_back(&canvas);
}

std::vector<Canvas*> UISystem::SortedCanvases(World&) const {
    std::vector<Canvas*> out;
    // Dead canvases must go first: the loop below dereferences each Ref without a null test.
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.get();
        const GameObject& o = c->gameObject();
        if (o.isDestroyed() || !o.activeInHierarchy() || !c->enabled()) continue;
        // An object's first canvas is the one that counts, as everywhere in the UI.
        if (o.GetComponent<Canvas>() == c && IsRootCanvas(o)) out.push_back(c);
    }
    // In sorting order, then in the order the objects were made.
    std::sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // The id settles ties because std::sort does not keep equal elements in order; without it,
        // canvases with the same sortingOrder could swap places.
        return a->gameObject().id() < b->gameObject().id();
    });
    return out;
}

Graphic* UISystem::RaycastTop(Vec2 p) const {
    if (!world_) return nullptr;
    // Asked every frame: the list's memory is kept from one frame to the next.
    static thread_local std::vector<DrawItem> items;
    CollectAll(parts_, SortedCanvases(*world_), items);
    // From the back of the list, so the first graphic to pass the tests is the topmost. Ones that
    // do not block are skipped and let the pointer through to those beneath.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->blocks || !it->rect.Contains(p)) continue;
        if (it->clipped && !it->clip.Contains(p)) continue;
        if (it->rect.width <= 0 || it->rect.height <= 0) continue;
        return it->graphic;
    }
    return nullptr;
}

void UISystem::SetFocused(InputField* field) {
    InputField* old = focused_.get();
    // Focusing the same field again raises no onEndEdit. Passing null just ends the current edit.
    if (old == field) return;
    focused_ = field;
    if (old) {
        old->focused_ = false;
        old->onEndEdit.Invoke(old->text);
    }
    if (field) field->focused_ = true;
}

void UISystem::OnInput(World& world) {
    world_ = &world;
    HandlePointer(world);
    // Read after HandlePointer, since a press may have moved or cleared the focus. A field that
    // has become inactive loses it here, which also raises its onEndEdit.
    if (InputField* f = focused_.get()) {
        if (f->isActiveAndEnabled())
            f->ProcessTyping();
        else
            SetFocused(nullptr);
    }
}

void UISystem::HandlePointer(World&) {
    Vec2 p = Input::mousePosition();
    Graphic* top = RaycastTop(p);
    GameObject* hit = top ? &top->gameObject() : nullptr;
    // Stored before any handler runs, so handlers asking whether the pointer is over the UI get
    // this frame's answer.
    hover_ = hit;
    pointerOverUI_ = hit != nullptr;

    if (Input::GetMouseButtonDown(0)) {
        data_ = PointerEventData{};
        // Both start at the pointer, which makes the delta computed further down zero on the frame
        // of the press.
        data_.position = data_.pressPosition = p;
        pressing_ = true;
        // Pressing the field or one of its children keeps the focus; pressing elsewhere, including
        // empty space where `hit` is null, ends it.
        if (InputField* f = focused_.get(); f && !IsInside(hit, &f->gameObject()))
            SetFocused(nullptr);
        GameObject* press = HandlerOf<IPointerDownHandler>(hit);
        // An object that handles clicks but not downs still has to be remembered as pressed, or
        // the release could not match it.
        if (!press) press = HandlerOf<IPointerClickHandler>(hit);
        pressRaycast_ = hit;
        pressObject_ = press;
        dragObject_ = HandlerOf<IDragHandler>(hit);
        data_.pointerPress = press;
        data_.pointerDrag = dragObject_.get();
        Execute<IPointerDownHandler>(press,
                                     [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    }

    if (pressing_) {
        data_.delta = p - data_.position;
        data_.position = p;
        GameObject* drag = dragObject_.get();
        // The distance is measured from where the press began, not per frame: a press at (100,
        // 100) held to (106, 108) has moved 10 and starts the drag. An object that handles both
        // press and drag keeps its press.
        if (drag && !data_.dragging && Vec2::Distance(p, data_.pressPosition) >= kDragThreshold) {
            data_.dragging = true;
            Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
            // A drag takes the press away from a button under it: no click at the release.
            if (GameObject* press = pressObject_.get(); press && press != drag) {
                Execute<IPointerUpHandler>(press,
                                           [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
                pressObject_.reset();
                data_.pointerPress = nullptr;
            }
        }
        // The target is tested afresh because OnBeginDrag may have destroyed it. A frame that
        // begins a drag also sends OnDrag if the pointer moved in it.
        if (data_.dragging && (data_.delta.x != 0 || data_.delta.y != 0) && dragObject_)
            Execute<IDragHandler>(dragObject_.get(), [&](IDragHandler& h) { h.OnDrag(data_); });
    }

    if (Input::GetMouseButtonUp(0) && pressing_) {
        pressing_ = false;
        // The up event goes to the pressed object wherever the pointer now is. If a drag took the
        // press away this is null and Execute does nothing.
        GameObject* press = pressObject_.get();
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        GameObject* clickHere = HandlerOf<IPointerClickHandler>(hit);
        // A click needs the release to find the same object that took the press, with no drag
        // begun in between.
        if (press && clickHere == press && !data_.dragging)
            Execute<IPointerClickHandler>(
                press, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
        if (data_.dragging && dragObject_)
            Execute<IEndDragHandler>(dragObject_.get(),
                                     [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
        pressObject_.reset();
        pressRaycast_.reset();
        dragObject_.reset();
        data_.dragging = false;
    }
}

void UISystem::Render(Renderer& renderer) {
    if (!world_) return;
    std::vector<DrawItem> items;
    CollectAll(parts_, SortedCanvases(*world_), items);
    // Tracks whether the renderer holds a clip, so it is reset only when an unclipped graphic
    // follows a clipped one, and once more at the end.
    bool clipOn = false;
    for (auto& it : items) {
        if (it.clipped) {
            SDL_Rect r{int(std::floor(it.clip.x)), int(std::floor(it.clip.y)),
                       int(std::ceil(it.clip.width)), int(std::ceil(it.clip.height))};
            // An empty clip hides the graphic entirely, so it is skipped before the renderer's
            // clip is touched.
            if (r.w <= 0 || r.h <= 0) continue;
            renderer.SetClip(&r);
            clipOn = true;
        } else if (clipOn) {
            renderer.SetClip(nullptr);
            clipOn = false;
        }
        it.graphic->Draw(renderer, it.rect, it.alpha);
    }
    if (clipOn) renderer.SetClip(nullptr);
}

std::vector<UISystem::ShownGraphic> UISystem::ShownGraphics() const {
    std::vector<ShownGraphic> out;
    if (!world_) return out;
    std::vector<DrawItem> items;
    CollectAll(parts_, SortedCanvases(*world_), items);
    for (const DrawItem& it : items)
        out.push_back({it.graphic, it.rect, it.alpha, it.clipped, it.clip});
    return out;
}

// Gives the centre of the element: x 100 with width 50 yields 125. Objects without a rect
// transform or outside a canvas have no point.
std::optional<Vec2> UISystem::ScreenPointOf(GameObject& object) {
    if (!object.GetComponent<RectTransform>()) return std::nullopt;
    UiLayout lay = LayoutOf(object);
    if (!lay.canvas) return std::nullopt;
    return Vec2{lay.rect.x + lay.rect.width / 2, lay.rect.y + lay.rect.height / 2};
}

void UISystem::Dump(nlohmann::json& dump) const {
    nlohmann::json ui = nlohmann::json::object();
    ui["pointerOverUI"] = pointerOverUI_;
    InputField* f = focused_.get();
    ui["focusedInput"] = f ? nlohmann::json(f->gameObject().name) : nlohmann::json(nullptr);
    dump["ui"] = std::move(ui);
}

void UISystem::OnObjectDestroyed(GameObject& object) {
    parts_.Forget(object);
    // Losing either target ends the whole press, so the later button release sends no up, click or
    // end-drag.
    if (pressObject_ == &object || dragObject_ == &object) {
        pressObject_.reset();
        dragObject_.reset();
        pressing_ = false;
        data_.dragging = false;
    }
}

bool EventSystem::IsPointerOverGameObject() {
    World* w = World::Current();
    if (!w) return false;
    auto* ui = w->GetSystem<UISystem>();
    return ui && ui->pointerOverUI();
}

}  // namespace engine
