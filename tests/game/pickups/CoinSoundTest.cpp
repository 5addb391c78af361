#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipSynth.h"
#include "game/sound/SoundManager.h"

namespace game::testing {
namespace {

// The pick-up sound is bright and short, and a run of coins taken one frame after another (the
// magnet bringing in twenty) rings without clipping. Coins taken in the same frame ring once.
TEST(CoinSound, BrightShortAndTwentyInARowStayClear) {
    auto clip = SoundManager::LoadClip("CollectCoin");
    ASSERT_TRUE(clip && clip->clip);
    EXPECT_LT(clip->clip->length(), 0.25f) << "short";
    auto samples = clip->clip->Samples();
    float peak = 0;
    for (float v : *samples) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.15f) << "clearly heard on its own";

    engine::AudioMixer mixer;
    const int rate = engine::ClipSynth::SAMPLE_RATE, frame = rate / 60;
    std::vector<float> out(static_cast<std::size_t>(frame));
    float mixedPeak = 0;
    for (int i = 0; i < 20 + 15; ++i) {
        if (i < 20) mixer.Play(samples, 1.0f, false);
        mixer.Mix(out.data(), frame, 1);
        for (float v : out) mixedPeak = std::max(mixedPeak, std::fabs(v));
    }
    EXPECT_LT(mixedPeak, 0.99f) << "twenty one frame apart never reach the clipping level";
}

}  // namespace
}  // namespace game::testing
