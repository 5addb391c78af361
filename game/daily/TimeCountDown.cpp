/*
 * Drives a countdown text from a wall clock deadline rather than by adding up frame times.
 * SetTimeCountDown fixes the deadline, Update redraws when the whole seconds left change, and the
 * callback runs once at the end.
 */
#include "game/daily/TimeCountDown.h"

#include <cmath>
#include <cstdio>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Text.h"

namespace game {

void TimeCountDown::Register(engine::ComponentRegistry& registry) {
    registry.Register<TimeCountDown>("TimeCountDown")
        .Ref<engine::Text*>("txtTimeRemain", &TimeCountDown::txtTimeRemain);
}

void TimeCountDown::Awake() {
    if (txtTimeRemain != nullptr) txtTimeRemain->text.clear();
}

std::string TimeCountDown::Format(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    // Exactly 86400 seconds still shows as 24:00:00; 90000 gives 90000 / 86400 + 1 = "2 days".
    if (seconds > 24 * 3600) return std::to_string(seconds / (24 * 3600) + 1) + " days";
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

void TimeCountDown::ShowTime() {
    if (txtTimeRemain != nullptr) txtTimeRemain->text = Format(endTime);
}

void TimeCountDown::SetTimeCountDown(double duration, std::function<void()> onComplete) {
    // At least one step, so even a count of nothing ends on a later frame.
    double whole = std::isfinite(duration) ? std::ceil(duration) : 1.0;
    if (whole < 1) whole = 1;
    if (whole > 1e9) whole = 1e9;
    endTime = static_cast<std::int64_t>(whole);
    OnComplete = std::move(onComplete);
    deadline_ = engine::WallClock::Current().NowUtcSeconds() + endTime;
    setOnFrame_ = runtime().time().frameCount;
    counting_ = true;
    ShowTime();
}

void TimeCountDown::Update() {
    if (!counting_) return;
    std::int64_t left = deadline_ - engine::WallClock::Current().NowUtcSeconds();
    if (left < 0) left = 0;
    if (left != endTime) {
        endTime = left;
        ShowTime();
    }
    // The frame test holds completion back even if the clock passes the deadline within the frame
    // that set it.
    if (left > 0 || runtime().time().frameCount <= setOnFrame_) return;
    counting_ = false;
    // Taken out first: the callback may start a new count with a new callback.
    std::function<void()> complete = std::move(OnComplete);
    OnComplete = nullptr;
    if (complete) complete();
}

void TimeCountDown::OnDisable() {
    // Disabling drops the count without calling OnComplete, and enabling again does not resume it;
    // a new SetTimeCountDown is needed.
    counting_ = false;
}

}  // namespace game
