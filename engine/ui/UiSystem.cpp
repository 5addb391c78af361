/*
 * Flattens the canvases' object trees into one back-to-front list of graphics and clip changes,
 * and uses that list both to paint and to find what is under a point. RootCanvases orders the
 * canvases, Walk goes down each tree carrying placement, fading and clipping, and CollectElements
 * joins the results. Painting reads the list forwards and Raycast reads it backwards, so what is
 * drawn last is hit first. Layout has to be updated before the list is collected, as both of them
 * do.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiNavigation.h"

namespace engine {

namespace {

// Handed down by value, so what one object changes reaches its descendants but not its siblings.
struct WalkState {
    GroupState group;
    bool clipped = false;
    UiRect clip;
    bool placed = false;  // a rectangle above has been placed
    Matrix2D toCanvas;    // of the nearest rectangle above
    UiRect rect;
    Matrix2D canvasToScreen;
};

// A rotated mask therefore clips to the upright box around it, not to its turned outline.
UiRect ScreenBoundsOf(const Matrix2D& m, const UiRect& r) {
    Vector2 c[4] = {m.Apply(r.min()), m.Apply(r.max()), m.Apply({r.xMin(), r.yMax()}),
                    m.Apply({r.xMax(), r.yMin()})};
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return UiRect::MinMax(lo, hi);
}

// Goes down the tree once, placing each rectangle from its parent's placement.
void Walk(const GameObject& object, WalkState state, const Canvas* root,
          std::vector<UiSystem::Element>& out) {
    // Drops the whole subtree, since the children are not visited either.
    if (!object.activeSelf()) return;
    for (auto* group : object.GetComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        // Discards what was inherited before this group's own values are applied, so the order of
        // these lines matters.
        if (group->ignoreParentGroups) state.group = {};
        // Alphas multiply on the way down: 0.5 inside 0.5 gives 0.25. The two flags can be
        // switched off by a group here but not back on.
        state.group.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        state.group.interactable = state.group.interactable && group->interactable;
        state.group.blocksRaycasts = state.group.blocksRaycasts && group->blocksRaycasts;
    }
    auto* rt = object.GetComponent<RectTransform>();
    // An object without a rectangle keeps the state as it is, so its children are placed against
    // the nearest rectangle above.
    if (rt) {
        if (&object == &root->gameObject())
            rt->PlaceAsRoot(root->size(), state.toCanvas, state.rect);
        else
            rt->PlaceIn(state.placed ? state.toCanvas : Matrix2D{}, state.placed ? state.rect : UiRect{},
                        state.toCanvas, state.rect);
        state.placed = true;
        UiPaintContext where{state.group.alpha, state.canvasToScreen * state.toCanvas, state.rect};
        for (auto* graphic : object.GetComponents<Graphic>()) {
            if (!graphic->enabled()) continue;
            out.push_back({UiSystem::Element::Kind::Graphic, graphic, where, state.group.blocksRaycasts,
                           state.clipped, state.clip});
        }
    }
    bool masked = false;
    auto* mask = object.GetComponent<RectMask2D>();
    // Pushed after the object's own graphics, so a mask clips its children and not itself.
    if (mask && mask->enabled() && rt) {
        UiRect bounds = ScreenBoundsOf(state.canvasToScreen * state.toCanvas, state.rect);
        // The clip stored is already cut by the masks above, so a hit test needs to look at just
        // one rectangle.
        state.clip = state.clipped ? state.clip.Intersect(bounds) : bounds;
        state.clipped = true;
        masked = true;
        out.push_back({UiSystem::Element::Kind::PushClip, nullptr, {}, false, true, state.clip});
    }
    // Children follow their parent and later siblings follow earlier ones, which is what puts them
    // on top.
    for (const auto& child : object.children()) Walk(*child, state, root, out);
    // Closes the clip once the subtree is done, so pushes and pops stay paired and nested.
    if (masked) out.push_back({UiSystem::Element::Kind::PopClip, nullptr, {}, false, false, {}});
}

}  // namespace

UiSystem::UiSystem()
    : events_(std::make_unique<UiEventSystem>(*this)), navigation_(std::make_unique<UiNavigation>(*this)) {}

UiSystem::~UiSystem() {
    // Canvases may outlive the system, so their pointer back to it is cleared.
    for (auto& e : canvases_)
        if (auto* c = e.canvas.Get()) c->system_ = nullptr;
}

void UiSystem::AddCanvas(Canvas& canvas) {
    // Removing first prevents a double entry. A canvas added again takes a new serial and so moves
    // above others with the same sortingOrder.
    RemoveCanvas(canvas);
    canvas.system_ = this;
    canvas.enableSerial_ = ++nextSerial_;
    canvases_.push_back({Handle<Canvas>(&canvas, canvas.gameObject().Life()), canvas.enableSerial_});
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    // Also sweeps out entries whose canvas has been destroyed.
    std::erase_if(canvases_,
                  [&](const Entry& e) { return !e.canvas.IsAlive() || e.canvas.Get() == &canvas; });
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<const Entry*> live;
    for (const auto& e : canvases_) {
        Canvas* c = e.canvas.Get();
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) live.push_back(&e);
    }
    // Sorted by sortingOrder, then by when the canvas was added: orders 0, 10, 0 with serials 1,
    // 2, 3 come out as serials 1, 3, 2.
    std::stable_sort(live.begin(), live.end(), [](const Entry* a, const Entry* b) {
        int oa = a->canvas.Get()->sortingOrder, ob = b->canvas.Get()->sortingOrder;
        return oa != ob ? oa < ob : a->serial < b->serial;
    });
    std::vector<Canvas*> out;
    for (auto* e : live) out.push_back(e->canvas.Get());
    return out;
}

void UiSystem::UpdateLayout() {
    for (Canvas* c : RootCanvases()) LayoutRebuilder::Rebuild(c->gameObject());
}

std::vector<UiSystem::Element> UiSystem::CollectElements() const {
    std::vector<Element> out;
    for (Canvas* c : RootCanvases()) {
        // Starts afresh for each canvas, so no clip or placement carries over from the one before.
        WalkState state;
        state.group = ResolveGroups(c->gameObject());
        state.canvasToScreen = c->CanvasToScreen();
        Walk(c->gameObject(), state, c, out);
    }
    return out;
}

void UiSystem::BuildDrawList(UiDrawList& list) {
    UpdateLayout();
    list.Clear();
    for (const Element& e : CollectElements()) {
        switch (e.kind) {
            case Element::Kind::Graphic:
                // Faded out or scaled to nothing (a popup before it grows): nothing to paint.
                if (e.where.alpha > 0 && std::fabs(e.where.toScreen.Determinant()) > 1e-9f)
                    e.graphic->Paint(list, e.where);
                break;
            case Element::Kind::PushClip: {
                UiDrawCommand cmd;
                cmd.kind = UiDrawKind::PushClip;
                cmd.bounds = e.clip;
                list.commands.push_back(std::move(cmd));
                break;
            }
            case Element::Kind::PopClip: {
                UiDrawCommand cmd;
                cmd.kind = UiDrawKind::PopClip;
                list.commands.push_back(std::move(cmd));
                break;
            }
        }
    }
}

// Walks from front to back and returns the first graphic that accepts the point. It updates layout
// and collects the whole list on each call, so the answer matches the current tree, at the cost of
// a full walk.
Graphic* UiSystem::Raycast(Vector2 screen) {
    UpdateLayout();
    auto elements = CollectElements();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (it->kind != Element::Kind::Graphic || !it->graphic->raycastTarget || !it->blocksRaycasts)
            continue;
        // A part scrolled out of its mask must not catch the pointer.
        if (it->clipped && !it->clip.Contains(screen)) continue;
        if (it->graphic->Raycast(screen, it->where)) return it->graphic;
    }
    return nullptr;
}

void UiSystem::BeginFrame(Runtime& runtime) {
    // Hover is brought up to date before the keys are read, so the moves and presses act on
    // whatever its handlers changed.
    events_->Refresh();
    if (auto* input = runtime.FindSystem<InputSystem>()) navigation_->Update(input->keys());
}

void UiSystem::Render(Runtime&) {
    BuildDrawList(drawList_);
    // Must follow BuildDrawList, which clears the list; being appended last also puts the frame on
    // top.
    navigation_->AppendFocusFrame(drawList_);
    // Without a painter the list is still built.
    if (painter_) painter_->Paint(drawList_);
}

}  // namespace engine
