/*
 * Moves a camera towards its target in stages: raw_ is the damped position, corrected_ is raw_
 * after the confiner, and noise_ is the shake kept apart from both. Damping always continues from
 * raw_, so neither confinement nor shake feeds back into the following. Enabling clears
 * initialised_, which makes the next UpdateState jump to the target instead of gliding there.
 */
#include "engine/camera/VirtualCamera.h"

#include <cmath>

#include "engine/camera/CameraConfiner2D.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

float DampFactor(float damping, float dt) {
    if (damping <= 0) return 1;
    if (dt <= 0) return 0;
    // Exponential decay makes the result independent of the step size: with damping 0.5, one step
    // of 0.5 s covers 99%, and two of 0.25 s cover 90% each, again leaving 1%.
    return 1 - std::exp(-VirtualCamera::DAMPING_RESIDUAL_LOG * dt / damping);
}

// Three incommensurate sines per axis: smooth, never repeating in practice, and the same every run.
float Wave(double t, float phase) {
    // The weights add up to 1, so the result stays within -1 and 1.
    return static_cast<float>(0.55 * std::sin(2 * 3.14159265358979 * (7.3 * t) + phase) +
                              0.30 * std::sin(2 * 3.14159265358979 * (13.1 * t) + phase * 1.7) +
                              0.15 * std::sin(2 * 3.14159265358979 * (23.7 * t) + phase * 2.3));
}

}  // namespace

void VirtualCamera::SetPriority(int priority) {
    priority_ = priority;
    if (system_) stamp_ = system_->NextActivationStamp();
}

void VirtualCamera::Follow(GameObject* target) {
    follow = target ? target->Handle() : ObjectHandle{};
}

void VirtualCamera::ForceCameraPosition(Vector2 position) {
    raw_ = corrected_ = position;
    // Makes the next update damp from here rather than jump to the target.
    initialised_ = true;
    Vector3 p = transform().position();
    transform().SetPosition({position.x, position.y, p.z});
}

void VirtualCamera::OnTargetObjectWarped(Vector2 delta) {
    // Shifting by the target's own jump keeps its distance to raw_ unchanged, so damping notices
    // nothing.
    raw_ += delta;
    corrected_ += delta;
}

void VirtualCamera::UpdateState(float dt, float aspect) {
    Vector3 here = transform().position();
    Vector2 half{orthographicSize * aspect, orthographicSize};
    if (GameObject* target = follow.Get()) {
        Vector2 wanted = target->transform().position().XY() + followOffset;
        if (!initialised_) {
            raw_ = wanted;
        } else {
            Vector2 d = wanted - raw_;
            Vector2 zone{deadZone.x * half.x, deadZone.y * half.y};
            auto need = [](float delta, float zoneHalf) {
                // Only the part beyond the dead zone counts: with a zone of 0.96, a delta of 2
                // asks for 1.04.
                if (delta > zoneHalf) return delta - zoneHalf;
                if (delta < -zoneHalf) return delta + zoneHalf;
                return 0.0f;
            };
            raw_.x += need(d.x, zone.x) * DampFactor(damping.x, dt);
            raw_.y += need(d.y, zone.y) * DampFactor(damping.y, dt);
        }
    } else {
        raw_ = here.XY();
    }
    initialised_ = true;
    corrected_ = raw_;
    if (auto* confiner = gameObject().GetComponent<CameraConfiner2D>(); confiner && confiner->enabled())
        corrected_ = confiner->Confine(raw_, half);
    // Without a target the transform is the input, so writing the confined place back would alter
    // the next raw_.
    if (follow.Get()) transform().SetPosition({corrected_.x, corrected_.y, here.z});

    // Adding up scaled time, even without amplitude, lets the frequency change without a jump in
    // the shake.
    noiseTime_ += static_cast<double>(dt) * noiseFrequency;
    if (noiseAmplitude != 0) {
        float a = noiseAmplitude * noiseScale;
        noise_ = {a * Wave(noiseTime_, 0.7f), a * Wave(noiseTime_ + 31.4, 2.1f)};
    } else {
        noise_ = {};
    }
}

void VirtualCamera::OnEnable() {
    initialised_ = false;
    if (auto* s = runtime().FindSystem<CameraSystem>()) s->Register(*this);
}

void VirtualCamera::OnDisable() {
    if (system_) system_->Unregister(*this);
}

VirtualCamera::~VirtualCamera() {
    if (system_) system_->Unregister(*this);
}

}  // namespace engine
