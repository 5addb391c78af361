#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
class Text;
}  // namespace engine

namespace game {

// A text counting down to a moment of the wall clock. The count rounds up (half a second left shows
// 00:00:01) and completes on a later frame than the one it was set on, never inside SetTimeCountDown
// or its own callback, so a callback that starts the count again cannot recurse.
class TimeCountDown : public engine::Component {
  public:
    engine::Text* txtTimeRemain = nullptr;
    // The step of the shown time, in seconds.
    std::int64_t deltaTime = 1;
    // Whole seconds still to count, as shown.
    std::int64_t endTime = 0;
    std::function<void()> OnComplete;

    static void Register(engine::ComponentRegistry& registry);

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void SetTimeCountDown(double duration, std::function<void()> onComplete);
    bool IsCounting() const { return counting_; }

    // "hh:mm:ss", or "{0} days" (whole days + 1) beyond one day.
    static std::string Format(std::int64_t seconds);

  private:
    void ShowTime();

    std::int64_t deadline_ = 0;
    long long setOnFrame_ = 0;
    bool counting_ = false;
};

}  // namespace game
