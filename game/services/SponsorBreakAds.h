#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "engine/di/Lifecycle.h"
#include "game/services/RewardedVideoAds.h"

namespace engine {
class Runtime;
struct Time;
}  // namespace engine

namespace game {

// Rewarded videos without a network: a "sponsor break" is a short clip the game plays itself above
// everything, on real time, with the game held still. A load takes `loadSeconds`; a show counts
// `clipSeconds` down, then reports the reward and offers Skip; Back before that closes it without the
// reward. The mode decides what the pretend network does, so every path of a video offer can be seen.
class SponsorBreakAds : public RewardedVideoAds, public engine::IInitializable, public engine::ITickable {
  public:
    enum class Mode { Always, Never, FailLoads, FailShow, PaidOnly, Flaky };

    struct Setting {
        // "always", "never", "fail-loads:N", "fail-show", "paid-only" or "flaky:SEED". The break is
        // the game's own stand-in for an ad network and is drawn over everything, so by default every
        // load succeeds and each offer can be watched; the other modes are for trying the other paths.
        std::string mode = "always";
        float loadSeconds = 1.0f;
        float clipSeconds = 5.0f;
    };

    struct ParsedMode {
        Mode mode = Mode::Always;
        // Loads to fail first (FailLoads), or the seed (Flaky).
        std::uint32_t number = 0;
    };
    static std::optional<ParsedMode> ParseMode(const std::string& text);

    // Set from the command line (--ads MODE); wins over the setting.
    inline static std::optional<std::string> modeOverride;

    explicit SponsorBreakAds(engine::DiContainer& container);

    void Initialize() override { LoadRewardedVideoAds(); }
    void Tick() override;

    // Advances the load and the clip by `realSeconds`; Tick does this each frame.
    void Advance(float realSeconds);

    // The player's Back key: before the countdown ends the clip closes without the reward; after it,
    // it closes as Skip does. Answers whether a clip was up to take the key.
    bool Back();
    // The Skip button, shown once the countdown has ended.
    bool Skip();

    bool IsClipShowing() const { return clip_.has_value(); }
    bool CanSkip() const { return clip_ && clip_->elapsed >= setting_.clipSeconds; }
    // Seconds of the countdown left (0 once it ends).
    float CountdownLeft() const;
    float ClipElapsed() const { return clip_ ? clip_->elapsed : 0.0f; }
    const Setting& setting() const { return setting_; }
    Mode mode() const { return mode_.mode; }

  protected:
    void RequestVideo() override;
    void PlayVideo() override;

  private:
    struct Clip {
        float elapsed = 0;
        float heldTimeScale = 1;
        bool rewarded = false;
    };
    void Close();
    bool LoadSucceeds();
    bool ShowFails();

    Setting setting_;
    ParsedMode mode_;
    engine::Time* time_;
    engine::Runtime* runtime_ = nullptr;
    std::optional<float> loadLeft_;
    std::optional<Clip> clip_;
    bool failPending_ = false;
    int loadsAsked_ = 0;
    std::mt19937 random_;
};

}  // namespace game
