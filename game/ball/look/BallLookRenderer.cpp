/*
 * Draws a ball as three stacked pictures and registers the ball components for templates. Each
 * draw first works out how large the ball appears, picks a picture resolution from that, and
 * fetches the matching art from a cache shared by all renderers. It then asks each layer for the
 * sprite of the current pose and lays them down from back to front.
 */
#include "game/ball/look/BallLookRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/DrawContext.h"
#include "game/ball/look/BallLook.h"
#include "game/ball/look/BallSkeletonGraphicAnimation.h"
#include "game/ball/look/BallSkeletonSkin.h"

namespace game {

namespace {

std::shared_ptr<engine::FigureArt> SharedArt(float radius, float pixelsPerUnit, BallLook::Layer layer) {
    // Weak pointers let a set of pictures go once the last renderer holding it does; the emptied
    // slot stays and is refilled at the next request. Keys match on exact float values.
    static std::map<std::tuple<float, float, BallLook::Layer>, std::weak_ptr<engine::FigureArt>> arts;
    auto& slot = arts[{radius, pixelsPerUnit, layer}];
    if (auto art = slot.lock()) return art;
    auto art = BallLook::MakeArt(radius, pixelsPerUnit, 30, layer);
    slot = art;
    return art;
}

}  // namespace

// Rounds up to the next step, so pictures are not stretched until `shown` exceeds pixelsPerUnit.
// With pixelsPerUnit 100, 40 gives 50, 60 gives about 66.7, and 70 or 250 gives 100.
float BallLookRenderer::ArtPixelsPerUnit(float shown) const {
    for (float share : {1.0f / 3, 0.5f, 2.0f / 3})
        if (shown <= pixelsPerUnit * share) return pixelsPerUnit * share;
    return pixelsPerUnit;
}

void BallLookRenderer::EnsureArt(float artPixelsPerUnit) {
    // Checked on every draw, so a changed radius takes effect at the next one. The three layers
    // are always replaced together, which lets art() stand for all of them here.
    if (art() && artRadius_ == radius && artPixels_ == artPixelsPerUnit) return;
    artRadius_ = radius;
    artPixels_ = artPixelsPerUnit;
    SetArt(SharedArt(radius, artPixelsPerUnit, BallLook::Layer::Top));
    base_ = SharedArt(radius, artPixelsPerUnit, BallLook::Layer::Base);
    light_ = SharedArt(radius, artPixelsPerUnit, BallLook::Layer::Light);
}

void BallLookRenderer::Awake() {
    EnsureArt(pixelsPerUnit);
    if (!sortingLayer.empty()) SetSortingLayerName(sortingLayer);
}

void BallLookRenderer::Draw(engine::DrawContext& context) {
    // In the world the set changes only when the shown size crosses a step, as a zoom or another
    // window size does; on screen the art's resolution is what sizes the ball, so it stays.
    const float shown =
        std::fabs(context.pixelsPerUnit()) * std::sqrt(std::fabs(transform().LocalToWorld().Determinant()));
    // The root of the determinant averages both scales: at 80 pixels per unit and a scale of 0.5
    // by 0.5, `shown` is 40.
    EnsureArt(space() == engine::RenderSpace::World ? ArtPixelsPerUnit(shown) : pixelsPerUnit);
    if (color_.a <= 0) return;
    engine::FigurePose now = pose();
    auto top = art()->SpriteFor(now);
    if (!top) return;
    engine::Matrix2D m = transform().LocalToWorld();
    auto base = base_->SpriteFor(now);
    auto light = light_->SpriteFor(now);
    // The light keeps the ball's place and size but not its turn (nor a mirroring).
    engine::Matrix2D upright = engine::Matrix2D::Trs(
        {m.tx, m.ty}, 0, {std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d)});
    // The order matters: light falls over the body, while rim and face stay unshaded on top.
    context.SpriteQuad(*base, m, size(), color_, flipX, flipY);
    context.SpriteQuad(*light, uprightLight ? upright : m, size(), color_, false, false);
    context.SpriteQuad(*top, m, size(), color_, flipX, flipY);
}

void RegisterBallLookComponents(engine::ComponentRegistry& registry) {
    registry.Register<BallLookRenderer>("BallLookRenderer")
        .Field<float>("radius", &BallLookRenderer::radius)
        .Field<float>("pixelsPerUnit", &BallLookRenderer::pixelsPerUnit)
        .Field<std::string>("sortingLayer", &BallLookRenderer::sortingLayer)
        .Custom("sortingOrder", [](BallLookRenderer& r, const nlohmann::json& value, std::string& error) {
            // Goes through the setter rather than a plain field; a value that cannot be read
            // leaves the order as it was.
            int order = 0;
            if (!engine::ReadValue(value, order, error)) return false;
            r.SetSortingOrder(order);
            return true;
        });
    registry.Register<BallSkeletonSkin>("BallSkeletonSkin");
    registry.Register<BallSkeletonGraphicAnimation>("BallSkeletonGraphicAnimation")
        .Field<bool>("isUsingHand", &BallSkeletonGraphicAnimation::isUsingHand);
}

}  // namespace game
