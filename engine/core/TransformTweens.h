/*
 * Builds tweens from a getter, a setter, an end value and a duration, and hands them to the
 * TweenManager. The transform shortcuts capture a plain pointer to the transform and rely on the
 * owner set on the tween to end it in time. Their setters read the transform again on each call
 * and replace only the animated part, so tweens on different axes can run side by side. The colour
 * shortcuts work on the caller's callbacks instead and set no owner.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Shortcuts that tween a transform. Each tween is owned by the transform's object, so it stops by
// itself when the object is destroyed and KillByOwner(&object) ends it.
namespace tween_detail {
// The address is that of the GameObject, not of the Transform, so KillByOwner has to be given the
// object.
inline TweenOwner OwnerOf(Transform& t) {
    GameObject& o = t.gameObject();
    return TweenOwner{&o, o.Life()};
}
}  // namespace tween_detail

inline TweenHandle DoMove(TweenManager& tm, Transform& t, Vector2 end, float duration) {
    Transform* p = &t;
    // The end is a world position and z is left alone: from (0, 0, 5) with end (4, 2) the object
    // arrives at (4, 2, 5).
    return tm.To<Vector2>([p] { Vector3 v = p->position(); return Vector2{v.x, v.y}; },
                          [p](Vector2 v) { p->SetPosition({v.x, v.y, p->position().z}); }, end, duration)
        .SetOwner(tween_detail::OwnerOf(t));
}

inline TweenHandle DoMoveX(TweenManager& tm, Transform& t, float x, float duration) {
    Transform* p = &t;
    // Moving along world x can change both local axes: under a parent turned by 90 degrees, one
    // unit of world x is -1 on local y.
    return tm.To<float>([p] { return p->position().x; },
                        [p](float v) { Vector3 w = p->position(); p->SetPosition({v, w.y, w.z}); }, x, duration)
        .SetOwner(tween_detail::OwnerOf(t));
}

inline TweenHandle DoMoveY(TweenManager& tm, Transform& t, float y, float duration) {
    Transform* p = &t;
    // Takes x and z from the current position on each call, so a DoMoveX running at the same time
    // keeps its progress.
    return tm.To<float>([p] { return p->position().y; },
                        [p](float v) { Vector3 w = p->position(); p->SetPosition({w.x, v, w.z}); }, y, duration)
        .SetOwner(tween_detail::OwnerOf(t));
}

inline TweenHandle DoLocalMove(TweenManager& tm, Transform& t, Vector2 end, float duration) {
    Transform* p = &t;
    // Works on the stored local position, so the object still follows a parent that moves during
    // the tween, unlike with DoMove, whose path is in world space.
    return tm.To<Vector2>([p] { Vector3 v = p->localPosition(); return Vector2{v.x, v.y}; },
                          [p](Vector2 v) { p->SetLocalPosition({v.x, v.y, p->localPosition().z}); }, end, duration)
        .SetOwner(tween_detail::OwnerOf(t));
}

inline TweenHandle DoLocalMoveX(TweenManager& tm, Transform& t, float x, float duration) {
    Transform* p = &t;
    // Writes the local x directly; no parent matrix is involved, so this also works under a parent
    // whose scale is zero.
    return tm.To<float>([p] { return p->localPosition().x; },
                        [p](float v) { Vector3 l = p->localPosition(); p->SetLocalPosition({v, l.y, l.z}); }, x,
                        duration)
        .SetOwner(tween_detail::OwnerOf(t));
}

inline TweenHandle DoLocalMoveY(TweenManager& tm, Transform& t, float y, float duration) {
    Transform* p = &t;
    // The local counterpart of DoMoveY: y runs along the parent's axis, not the world's.
    return tm.To<float>([p] { return p->localPosition().y; },
                        [p](float v) { Vector3 l = p->localPosition(); p->SetLocalPosition({l.x, v, l.z}); }, y,
                        duration)
        .SetOwner(tween_detail::OwnerOf(t));
}

// World rotation in degrees about z.
inline TweenHandle DoRotate(TweenManager& tm, Transform& t, float degrees, float duration,
                            RotateMode mode = RotateMode::Fast) {
    Transform* p = &t;
    // rotation() is a sum along the chain and is not wrapped: local 350 under a parent at 20 reads
    // as 370. SetRotation converts against the parent's rotation at the time of each call.
    return tm.ToAngle([p] { return p->rotation(); }, [p](float v) { p->SetRotation(v); }, degrees, duration, mode)
        .SetOwner(tween_detail::OwnerOf(t));
}

inline TweenHandle DoLocalRotate(TweenManager& tm, Transform& t, float degrees, float duration,
                                 RotateMode mode = RotateMode::Fast) {
    Transform* p = &t;
    // Animates the stored local angle, so under a mirrored parent a growing value turns the object
    // the other way on screen.
    return tm.ToAngle([p] { return p->localRotation(); }, [p](float v) { p->SetLocalRotation(v); }, degrees,
                      duration, mode)
        .SetOwner(tween_detail::OwnerOf(t));
}

inline TweenHandle DoScale(TweenManager& tm, Transform& t, Vector2 end, float duration) {
    Transform* p = &t;
    // Scale is tweened in local terms only, since lossyScale() has no setter; a scaled parent
    // still multiplies the result.
    return tm.To<Vector2>([p] { return p->localScale(); }, [p](Vector2 v) { p->SetLocalScale(v); }, end, duration)
        .SetOwner(tween_detail::OwnerOf(t));
}

inline TweenHandle DoScale(TweenManager& tm, Transform& t, float end, float duration) {
    return DoScale(tm, t, Vector2{end, end}, duration);
}

inline TweenHandle DoShakePosition(TweenManager& tm, Transform& t, float duration, Vector2 strength,
                                   int vibrato = 10, float randomness = 90.0f) {
    Transform* p = &t;
    // Shakes the local x and y, so the strength is in the parent's units: 1 under a parent scaled
    // by 2 moves the object up to twice as far in the world as under an unscaled one.
    return tm.Shake<Vector2>([p] { Vector3 v = p->localPosition(); return Vector2{v.x, v.y}; },
                             [p](Vector2 v) { p->SetLocalPosition({v.x, v.y, p->localPosition().z}); }, duration,
                             strength, vibrato, randomness)
        .SetOwner(tween_detail::OwnerOf(t));
}

// Colour and alpha of anything that exposes them through a getter and a setter (sprites, texts, images).
inline TweenHandle DoColor(TweenManager& tm, std::function<Color()> get, std::function<void(Color)> set, Color end,
                           float duration) {
    // No owner is set, so whatever the callbacks capture must outlive the tween, or the caller has
    // to end it first.
    return tm.To<Color>(std::move(get), std::move(set), end, duration);
}

inline TweenHandle DoFade(TweenManager& tm, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                          float duration) {
    // Copied before the call because get is moved into the setter below, and the order in which
    // arguments are evaluated is not fixed.
    auto getter = get;
    return tm.To<float>([getter] { return getter().a; },
                        [get = std::move(get), set = std::move(set)](float a) {
                            // Reads the whole colour again on each call, so changes made to red,
                            // green or blue during the fade are kept.
                            Color c = get();
                            c.a = a;
                            set(c);
                        },
                        alpha, duration);
}

}  // namespace engine
