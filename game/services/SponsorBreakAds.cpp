/*
 * Plays the part of an ad network with a timed load and a timed clip, while a mode decides which
 * loads and shows fail. The base class calls RequestVideo and PlayVideo, which just set up state;
 * Advance then moves that state on with real time and reports back through the base handlers.
 * While a clip is open the game's time scale is held at 0, and Close puts the old one back.
 */
#include "game/services/SponsorBreakAds.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/input/InputSystem.h"

namespace game {

namespace {

std::optional<std::uint32_t> ParseNumber(const std::string& text) {
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // The whole text must be a number that fits 32 bits: 12 passes, while 12x, -1 and an empty
    // text are refused.
    if (error != std::errc() || at != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<SponsorBreakAds::ParsedMode> SponsorBreakAds::ParseMode(const std::string& text) {
    if (text == "always") return ParsedMode{Mode::Always, 0};
    if (text == "never") return ParsedMode{Mode::Never, 0};
    if (text == "fail-show") return ParsedMode{Mode::FailShow, 0};
    if (text == "paid-only") return ParsedMode{Mode::PaidOnly, 0};
    const auto withNumber = [&](const std::string& prefix, Mode mode) -> std::optional<ParsedMode> {
        // Searching from position 0 matches at the start alone, so fail-loads:2 yields the mode
        // FailLoads with the number 2.
        if (text.rfind(prefix, 0) != 0) return std::nullopt;
        const std::optional<std::uint32_t> number = ParseNumber(text.substr(prefix.size()));
        if (!number) return std::nullopt;
        return ParsedMode{mode, *number};
    };
    if (auto parsed = withNumber("fail-loads:", Mode::FailLoads)) return parsed;
    if (auto parsed = withNumber("flaky:", Mode::Flaky)) return parsed;
    return std::nullopt;
}

SponsorBreakAds::SponsorBreakAds(engine::DiContainer& container) : RewardedVideoAds(container) {
    const Setting* setting = container.TryResolve<Setting>();
    if (setting != nullptr) setting_ = *setting;
    // The override replaces the bound setting's mode and must come before parsing.
    if (modeOverride) setting_.mode = *modeOverride;
    // Negative times count as zero, which ends the wait at the next Advance.
    setting_.loadSeconds = std::max(0.0f, setting_.loadSeconds);
    setting_.clipSeconds = std::max(0.0f, setting_.clipSeconds);
    if (std::optional<ParsedMode> parsed = ParseMode(setting_.mode))
        mode_ = *parsed;
    else
        engine::Log::Error("sponsor break: unknown mode '" + setting_.mode + "', using always");
    // The same flaky number repeats the same draws. Loads and shows share the generator, so the
    // order of calls matters too.
    random_.seed(mode_.mode == Mode::Flaky ? mode_.number : 0u);
    engine::Runtime* runtime = container.TryResolve<engine::Runtime>();
    time_ = runtime != nullptr ? &runtime->time() : nullptr;
    runtime_ = runtime;
}

void SponsorBreakAds::Tick() {
    // Unscaled time is needed, because the clip sets the time scale to 0 and would otherwise stop
    // its own countdown.
    if (time_ != nullptr) Advance(time_->unscaledDeltaTime);
    // The clip takes the back key: before the countdown ends it closes without the reward.
    auto* input = runtime_ != nullptr ? runtime_->FindSystem<engine::InputSystem>() : nullptr;
    if (clip_ && input != nullptr && input->keys().BackPressed()) Back();
}

void SponsorBreakAds::Advance(float realSeconds) {
    if (failPending_) {
        // Cleared before the report, because the caller's callback may start another show that
        // sets it again.
        failPending_ = false;
        OnShowFailed();
    }
    if (clip_) {
        // The game stays still under the clip whatever sets the time scale meanwhile.
        if (time_ != nullptr) time_->timeScale = 0;
        clip_->elapsed += realSeconds;
        // The flag lets the countdown report its reward once. The clip stays open afterwards until
        // Back or Skip closes it.
        if (!clip_->rewarded && clip_->elapsed >= setting_.clipSeconds) {
            clip_->rewarded = true;
            if (mode_.mode != Mode::PaidOnly) OnGetReward();
        }
    }
    if (loadLeft_) {
        *loadLeft_ -= realSeconds;
        if (*loadLeft_ <= 0) {
            // Emptied before reporting, so one load gives one answer.
            loadLeft_.reset();
            if (LoadSucceeds())
                OnLoadSuccessed();
            else
                OnLoadFailed();
        }
    }
}

bool SponsorBreakAds::LoadSucceeds() {
    // Counts from 0, so with fail-loads:2 the requests numbered 0 and 1 fail and number 2
    // succeeds.
    const int asked = loadsAsked_++;
    switch (mode_.mode) {
        case Mode::Never:
            return false;
        case Mode::FailLoads:
            return asked >= static_cast<int>(mode_.number);
        case Mode::Flaky:
            // Draws 0, 1 or 2 and fails on 0, so about two loads in three succeed.
            return std::uniform_int_distribution<int>(0, 2)(random_) != 0;
        default:
            return true;
    }
}

bool SponsorBreakAds::ShowFails() {
    if (mode_.mode == Mode::FailShow) return true;
    // Draws 0 to 3 and fails on 0, about one show in four.
    if (mode_.mode == Mode::Flaky) return std::uniform_int_distribution<int>(0, 3)(random_) == 0;
    return false;
}

void SponsorBreakAds::RequestVideo() {
    loadLeft_ = setting_.loadSeconds;
}

void SponsorBreakAds::PlayVideo() {
    // A failure is reported on the next frame, as a network would, not inside the caller's show.
    if (ShowFails()) {
        failPending_ = true;
        return;
    }
    Clip clip;
    if (time_ != nullptr) {
        // The old scale is saved before it is zeroed, so a game already slowed or paused returns
        // to that state.
        clip.heldTimeScale = time_->timeScale;
        time_->timeScale = 0;
    }
    clip_ = clip;
    // The base class stored the show and reset its reward mark before calling here, so this report
    // counts at once.
    if (mode_.mode == Mode::PaidOnly) OnPaidImpression();
}

float SponsorBreakAds::CountdownLeft() const {
    if (!clip_) return 0;
    return std::max(0.0f, setting_.clipSeconds - clip_->elapsed);
}

void SponsorBreakAds::Close() {
    // Needs an open clip. Scale and clip are restored before the report, so the callback finds the
    // game at its own speed and a show started there keeps its new clip.
    if (time_ != nullptr) time_->timeScale = clip_->heldTimeScale;
    clip_.reset();
    OnShowSuccessed();
}

bool SponsorBreakAds::Back() {
    if (!clip_) return false;
    Close();
    return true;
}

bool SponsorBreakAds::Skip() {
    // Skipping ends the clip by the same path as Back, and the base class answers from what was
    // earned by then.
    if (!CanSkip()) return false;
    Close();
    return true;
}

}  // namespace game
