#pragma once

#include <utility>

namespace game {

// What the backgrounds read of the follow camera (CMvCamController): its sizes, its view
// width and the screen's aspect against 16:9. CMvCamController implements it.
class IFollowCamera {
  public:
    virtual ~IFollowCamera() = default;
    // The current orthographic size, and the one configured on the virtual camera.
    virtual float currentSize() const = 0;
    virtual float defautSize() const = 0;
    // The view width at the current size.
    virtual float GetWidth() const = 0;
    // (screen width ÷ screen height, 1920 ÷ 1080).
    virtual std::pair<float, float> ScaleSizeWithDeFault() const = 0;
};

}  // namespace game
