/*
 * Lays out a track once, in Awake: it finds the two limits, puts them in order along the track's
 * axis, stretches the rope between them and stands the end posts on them. The layout of the rope
 * works in local coordinates. The position getters report the limits in world space and fall back
 * to the track's own position for a limit that was not found.
 */
#include "game/mechanisms/platform/TrackController.h"

#include <cmath>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/elements/FindChildByTagHelper.h"
#include "game/mechanisms/MechanismArt.h"
#include "game/mechanisms/MechanismParts.h"

namespace game {

void TrackController::Register(engine::ComponentRegistry& registry) {
    registry.Register<TrackController>("TrackController").Field("isVertical", &TrackController::isVertical);
}

void TrackController::Awake() {
    // The map hangs the limit markers on the cart's element, the track's parent.
    engine::GameObject* parent = transform().parent() ? &transform().parent()->gameObject() : nullptr;
    auto marker = [&](const char* kind) {
        engine::Transform* found = FindTargetMarker(gameObject(), kind);
        // The track's own marker wins; the parent is asked only when the track has none.
        return found || !parent ? found : FindTargetMarker(*parent, kind);
    };
    leftLimit = marker("LimitLeft");
    rightLimit = marker("LimitRight");
    rope = FindChildByTagHelper::FindComponentInChildWithTag<engine::Transform>(&gameObject(), "Vines", true);
    // One limit alone gives no length, so rope and posts then stay as they were placed.
    if (!HasLimits()) return;
    const bool swapped = isVertical ? leftLimit->localPosition().y > rightLimit->localPosition().y
                                    : leftLimit->localPosition().x > rightLimit->localPosition().x;
    // From here leftLimit holds the smaller coordinate. Markers at x 5 and -3 trade places, which
    // gives left -3, right 5, distance 8 and a rope centred at 1.
    if (swapped) std::swap(leftLimit, rightLimit);
    const float left = isVertical ? leftLimit->localPosition().y : leftLimit->localPosition().x;
    const float right = isVertical ? rightLimit->localPosition().y : rightLimit->localPosition().x;
    distance = std::fabs(right - left);
    if (rope) {
        engine::Vector3 at = rope->localPosition();
        if (isVertical)
            at.y = left + distance / 2;
        else
            at.x = left + distance / 2;
        rope->SetLocalPosition(at);
        // The rope picture is stretched over the track rather than scaled, so it keeps its thickness.
        if (auto* art = rope->gameObject().GetComponent<MechanismArt>())
            art->Place(isVertical ? engine::Vector2{0.12f, distance} : engine::Vector2{distance, 0.12f},
                       {0.5f, 0.5f});
        else
            rope->SetLocalScale({0.5f, distance / ROPE_TILE});
    }
    // The posts that stop the cart stand where the limits are.
    const char* posts[2] = {"PostLeft", "PostRight"};
    engine::Transform* limits[2] = {leftLimit, rightLimit};
    for (int i = 0; i < 2; ++i)
        if (engine::GameObject* post = gameObject().FindChild(posts[i])) {
            // Taken in world space because the marker may hang under another parent than the post.
            engine::Vector3 at = limits[i]->position();
            post->transform().SetPosition({at.x, at.y, post->transform().position().z});
        }
}

float TrackController::LeftPositionX() const {
    return leftLimit ? leftLimit->position().x : transform().position().x;
}

float TrackController::RightPositionX() const {
    return rightLimit ? rightLimit->position().x : transform().position().x;
}

// On a vertical track the ordering in Awake makes this the lower end; on a horizontal one the
// limits are ordered by x.
float TrackController::BotPositionY() const {
    return leftLimit ? leftLimit->position().y : transform().position().y;
}

float TrackController::TopPositionY() const {
    return rightLimit ? rightLimit->position().y : transform().position().y;
}

}  // namespace game
