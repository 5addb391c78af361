/*
 * Keeps the list of registered renderers and, in Render, settles visibility before drawing a world
 * pass per camera, a screen pass and the overlays. Register and Unregister keep each renderer's
 * index_ equal to its place in the list, which makes removal cheap but does not preserve order.
 * Visibility goes first because its callbacks may change that list, which the drawing loops then
 * walk. Callbacks are sent through handles, so a component that an earlier callback destroyed is
 * skipped.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderSystem::RenderSystem(Runtime& runtime, RenderBackend* backend) : runtime_(runtime), backend_(backend) {
    runtime_.AddSystem(*this);
}

RenderSystem::~RenderSystem() {
    // Renderers may outlive the system; with a null system_ their destructors and OnDisable do not
    // call back into it.
    for (auto* r : renderers_) r->system_ = nullptr;
    runtime_.RemoveSystem(*this);
}

void RenderSystem::Register(Renderer& r) {
    if (r.system_ == this) return;
    r.system_ = this;
    r.index_ = renderers_.size();
    // A fresh serial on each registration breaks sorting ties, so a renderer that is disabled and
    // enabled again draws above its equals.
    r.serial_ = nextSerial_++;
    r.visible_ = false;
    renderers_.push_back(&r);
    // Needs system_ set above, as the lookup goes through it. The exchange empties the request, so
    // a later registration does not override a layer set since.
    if (!r.requestedLayer_.empty()) r.SetSortingLayerName(std::exchange(r.requestedLayer_, {}));
}

void RenderSystem::Unregister(Renderer& r) {
    if (r.system_ != this) return;
    std::size_t i = r.index_;
    // The last renderer fills the gap: removing index 1 from A, B, C, D leaves A, D, C, with D's
    // index_ now 1. Removing the last one works too, as it just replaces itself.
    renderers_[i] = renderers_.back();
    renderers_[i]->index_ = i;
    renderers_.pop_back();
    r.system_ = nullptr;
    if (r.visible_) {
        r.visible_ = false;
        // Told at the next visibility pass, not in the middle of a deactivation.
        if (!r.gameObject().IsDestroying()) leftWhileVisible_.push_back(r.SelfHandle());
    }
}

void RenderSystem::Deliver(const std::vector<Handle<Component>>& list, bool visible) {
    for (auto& handle : list) {
        Component* c = handle.Get();
        if (!c) continue;
        GameObject& object = c->gameObject();
        if (object.IsDestroying()) continue;
        // A snapshot of handles, because a callback may add or remove components while the targets
        // are being visited.
        std::vector<Handle<Component>> targets;
        for (auto& comp : object.components()) targets.push_back(comp->SelfHandle());
        for (auto& t : targets) {
            Component* target = t.Get();
            if (!target || !target->enabled()) continue;
            if (visible)
                target->OnBecameVisible();
            else
                target->OnBecameInvisible();
        }
    }
}

void RenderSystem::UpdateVisibility() {
    // Taking the list over lets renderers that leave during the callbacks below collect for the
    // next pass.
    std::vector<Handle<Component>> appeared, vanished = std::move(leftWhileVisible_);
    leftWhileVisible_.clear();
    auto* cameras = runtime_.FindSystem<CameraSystem>();
    Camera* main = cameras ? cameras->mainCamera() : nullptr;
    Bounds2D view = main ? main->viewRect() : Bounds2D{};
    Bounds2D screen{{0, 0}, VIRTUAL_SCREEN};
    for (auto* r : renderers_) {
        bool now = r->space() == RenderSpace::Screen ? r->bounds().Intersects(screen)
                                                     : main != nullptr && r->bounds().Intersects(view);
        if (now == r->visible_) continue;
        r->visible_ = now;
        (now ? appeared : vanished).push_back(r->SelfHandle());
    }
    // Sent after the loop, since callbacks may register or unregister renderers. Vanished goes
    // first, so one that was disabled and enabled again between passes hears invisible, then
    // visible.
    Deliver(vanished, false);
    Deliver(appeared, true);
}

void RenderSystem::DrawSorted(std::vector<Renderer*>& list, DrawContext& context, const Bounds2D* view) {
    struct Key {
        int rank, order;
        float z;
        std::uint64_t serial;
        Renderer* r;
    };
    std::vector<Key> keys;
    keys.reserve(list.size());
    for (auto* r : list)
        keys.push_back({layers_.RankOf(r->sortingLayerID()), r->sortingOrder(), r->transform().position().z,
                        r->serial_, r});
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.order != b.order) return a.order < b.order;
        // Larger z is farther away and is drawn first: at equal rank and order, z 5 comes before z
        // 2.
        if (a.z != b.z) return a.z > b.z;
        return a.serial < b.serial;
    });
    // The last renderer that hides what lies under it but an opening: what comes before it is drawn
    // only where it meets the opening. (Clipping to the opening would save more, but SDL places a
    // clipped picture up to a pixel away from where it draws it whole.)
    std::size_t covered = 0;
    Bounds2D opening;
    if (view)
        for (std::size_t i = keys.size(); i-- > 0;)
            if (keys[i].r->HidesAllBut(*view, opening)) {
                // Searching from the front finds the topmost cover, which hides the most. Index 0
                // has nothing beneath it, so it can also mean that no cover was found.
                covered = i;
                break;
            }
    bool shut = false;  // an opening with no pixel of the target in it
    if (covered > 0) {
        float rect[4];
        context.TargetRect(opening, rect);
        shut = rect[2] <= 0 || rect[3] <= 0;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Renderer* r = keys[i].r;
        // The cover itself and all after it are drawn regardless of the opening.
        if (i < covered && (shut || !r->bounds().Intersects(opening))) continue;
        context.SetTag({&r->gameObject().name(), r->sortingLayerID(), r->sortingOrder()});
        r->Draw(context);
        ++lastRendered_;
    }
}

void RenderSystem::Render(Runtime&) {
    UpdateVisibility();
    lastRendered_ = 0;
    if (!backend_) return;
    backend_->BeginFrame();
    backend_->Clear(clearColor);
    auto* cameraSystem = runtime_.FindSystem<CameraSystem>();
    std::vector<Camera*> cameras;
    if (cameraSystem) cameras = cameraSystem->cameras();
    // Stable, so cameras of equal depth keep the system's order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    std::vector<Renderer*> list;
    for (auto* camera : cameras) {
        if (camera->clearBackground) backend_->Clear(camera->backgroundColor);
        Bounds2D view = camera->viewRect();
        list.clear();
        for (auto* r : renderers_)
            if (r->space() == RenderSpace::World && camera->Draws(r->gameObject().layer()) &&
                r->bounds().Intersects(view))
                list.push_back(r);
        DrawContext context = DrawContext::World(*backend_, view);
        DrawSorted(list, context, &view);
    }
    list.clear();
    for (auto* r : renderers_)
        if (r->space() == RenderSpace::Screen) list.push_back(r);
    DrawContext screen = DrawContext::Screen(*backend_, VIRTUAL_SCREEN);
    DrawSorted(list, screen);
    for (auto* overlay : overlays_) overlay->DrawOverlay(screen);
    // Lifts any clip an overlay left set, so it cannot carry over into the next frame.
    backend_->SetClip(nullptr);
    backend_->EndFrame();
}

}  // namespace engine
