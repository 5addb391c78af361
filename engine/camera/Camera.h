#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/math/Bounds2D.h"

namespace engine {

class CameraSystem;

// An orthographic camera looking down -z at the plane. Size is half the view height in world
// units; the view's width follows the screen aspect (W = size × 2 ÷ height × width).
// The camera on an object tagged "MainCamera" is the main camera (visibility, screen points).
class Camera : public Component {
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    float orthographicSize = 5.4f;
    Color backgroundColor{0.53f, 0.81f, 0.92f, 1};
    bool clearBackground = true;              // off for cameras that draw over a lower one
    int depth = 0;                            // lower depths draw first
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // object layers (bits 0..31) this camera draws

    float aspect() const;
    Vector2 viewSize() const { return {orthographicSize * 2 * aspect(), orthographicSize * 2}; }
    Vector2 position() const;
    Bounds2D viewRect() const { return Bounds2D::FromCenter(position(), viewSize()); }
    bool Draws(int objectLayer) const { return (cullingMask >> (objectLayer & 31)) & 1u; }
    bool isMain() const;

    // Virtual screen pixels: origin top-left, y down, 1920x1080.
    Vector2 WorldToScreenPoint(Vector2 world) const;
    Vector2 ScreenToWorldPoint(Vector2 screen) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    friend class CameraSystem;
    CameraSystem* system_ = nullptr;
};

}  // namespace engine
