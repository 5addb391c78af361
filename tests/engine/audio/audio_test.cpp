/*
 * Checks sound from description to device. Clips are built from JSON and tested for length, errors
 * and rendered samples; sources are then played in a Runtime whose frames move the AudioSystem's
 * clock. AudioMixer is tested alone on hand-made samples, and the last test joins source, system,
 * mixer and SDL's callback thread. The play state seen by game code must be the same with and
 * without a device, because it follows frame time and not the samples mixed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/platform/SdlAudioDevice.h"

using namespace engine;

namespace {

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value. On
// a bad description the failure is recorded and null is returned.
std::shared_ptr<const AudioClip> Clip(const char* json) {
    std::string error;
    auto clip = AudioClip::FromJson("test", nlohmann::json::parse(json), error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

TEST(AudioClip, LengthsComeFromTheDescriptionWithoutRendering) {
    struct Row {
        const char* description;
        float length;
    };
    // A mix lasts until its latest part ends: the noise starts at 0.4 and runs 0.3, which gives
    // 0.7 s, though the tone is over at 0.2.
    const Row rows[] = {
        {R"({"type": "tone", "frequency": 440, "duration": 0.25})", 0.25f},
        {R"({"type": "noise", "duration": 0.5})", 0.5f},
        {R"({"type": "mix", "parts": [{"type": "tone", "duration": 0.2},
                                      {"type": "noise", "duration": 0.3, "offset": 0.4}]})",
         0.7f},
        // 120 beats a minute: 8 beats are 4 seconds; the longest track decides.
        {R"({"type": "sequence", "tempo": 120, "tracks": [{"notes": "C4:1 E4:1 G4:2 R:4"}, {"notes": "C3:4"}]})",
         4.0f},
    };
    for (auto& row : rows) {
        auto clip = Clip(row.description);
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->length(), row.length, 1e-5) << row.description;
        // Has to come before the call to Samples below. It proves that asking for the length did
        // not render the clip.
        EXPECT_FALSE(clip->rendered());
        EXPECT_EQ(clip->Samples()->size(),
                  static_cast<std::size_t>(std::lround(row.length * ClipSynth::SAMPLE_RATE)));
    }
}

TEST(AudioClip, BadDescriptionsSayWhy) {
    std::string error;
    EXPECT_FALSE(
        AudioClip::FromJson("x", nlohmann::json::parse(R"({"type": "tone", "wave": "kazoo"})"), error));
    EXPECT_NE(error.find("kazoo"), std::string::npos);
    EXPECT_FALSE(AudioClip::FromJson(
        "x", nlohmann::json::parse(R"({"type": "sequence", "tracks": [{"notes": "H9:1"}]})"), error));
    EXPECT_NE(error.find("H9"), std::string::npos);
}

TEST(AudioClip, RenderingIsDeterministicAndEndsInSilence) {
    const char* d =
        R"({"type": "mix", "parts": [{"type": "tone", "wave": "square", "frequency": 330, "duration": 0.2,
        "envelope": {"attack": 0.01, "release": 0.05}}, {"type": "noise", "duration": 0.2, "cutoff": 2000}]})";
    // Two separate clips are built so that equal samples mean two equal renderings and not one
    // shared buffer. The noise part must therefore repeat exactly when no seed is given.
    auto a = Clip(d)->Samples(), b = Clip(d)->Samples();
    EXPECT_EQ(*a, *b);
    float peak = 0;
    for (float s : *a) peak = std::max(peak, std::fabs(s));
    // Rules out silence, which would pass the comparison and the other two limits as well.
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 1.0f);
    EXPECT_NEAR(a->back(), 0.0f, 1e-3);
}

TEST(AudioClip, EveryGameSoundLoads) {
    Resources resources;
    const char* names[] = {
        "BallJump",       "BoombExplosion", "Bullet",         "CanGat",          "CheckPoint",
        "Click",          "CongTacAn",      "DoorOpen",       "EnemyShoot",      "CollectCoin",
        "FlyInDoor",      "BossJump",       "KillEnemy",      "RainCoin",        "SawMove",
        "Victory",        "XeLenXuong",     "Water",          "backGroundGrass", "Music/Boss/0",
        "Music/DongCo/0", "Music/DongCo/1", "Music/DongCo/2", "Music/DongCo/3",  "Music/DongCo/4",
        "Music/DongCo/5", "Music/DongCo/6", "Music/DongCo/7", "Music/NhaMay/0",  "Music/NhaMay/1"};
    for (const char* name : names) {
        std::string error;
        auto clip = AudioClip::Load(resources, std::string("audio/") + name, error);
        ASSERT_TRUE(clip) << name << ": " << error;
        EXPECT_GT(clip->length(), 0.03f) << name;
        // find returning 0 means the name starts with the word. Names starting with Music or
        // backGround count as music and must last over 15 s; the rest must stay between 0.03 s and
        // 3 s.
        if (std::string(name).find("Music") == 0 || std::string(name).find("backGround") == 0)
            EXPECT_GT(clip->length(), 15.0f) << name << " is music";
        else
            EXPECT_LT(clip->length(), 3.0f) << name << " is an effect";
    }
    std::string error;
    auto again = AudioClip::Load(resources, "audio/Click", error);
    // Compares pointers, so loading the same name again has to return the same clip object.
    EXPECT_EQ(again, AudioClip::Load(resources, "audio/Click", error)) << "clips are cached";
    EXPECT_FALSE(AudioClip::Load(resources, "audio/Nothing", error));
    EXPECT_FALSE(error.empty());
}

struct Headless {
    // Declared before the runtime so that it is destroyed after it.
    AudioSystem audio;  // no device: the silent back end
    Runtime runtime;
    Headless() { runtime.AddSystem(audio); }
};

TEST(AudioSource, OneShotPlaysForTheClipLengthInRealTime) {
    Headless h;
    auto& source = h.runtime.CreateObject("Player").AddComponent<AudioSource>();
    source.SetClip(Clip(R"({"type": "tone", "duration": 0.5})"));
    EXPECT_FLOAT_EQ(source.clipLength(), 0.5f);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // This frame does not move the sound's clock; it counts from the next one.
    h.runtime.Frame(0.125f);         // the frame that started it
    h.runtime.time().timeScale = 0;  // a paused game does not hold sound
    std::vector<bool> playing;
    for (int i = 0; i < 6; ++i) {
        h.runtime.Frame(0.125f);
        playing.push_back(source.isPlaying());
    }
    // The clip needs 0.5 / 0.125 = 4 frames after the starting one. It still plays after three
    // (0.375 s), and reaching the end exactly on the fourth already counts as finished.
    EXPECT_EQ(playing, (std::vector<bool>{true, true, true, false, false, false}));
    EXPECT_FLOAT_EQ(source.time(), 0);
}

TEST(AudioSource, LoopPlaysUntilStoppedAndWrapsItsTime) {
    Headless h;
    auto& source = h.runtime.CreateObject("Saw").AddComponent<AudioSource>();
    source.SetClip(Clip(R"({"type": "tone", "duration": 1.0})"));
    source.SetLoop(true);
    source.SetVolume(0.5f);
    source.Play();
    for (int i = 0; i < 11; ++i) h.runtime.Frame(0.25f);  // start frame + 2.5 s
    EXPECT_TRUE(source.isPlaying());
    // Ten of the eleven frames count, giving 2.5 s. Two full passes of the 1 s clip are taken off,
    // leaving 0.5.
    EXPECT_NEAR(source.time(), 0.5f, 1e-5);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    // Played again first, so that it is the deactivation that stops the sound and not the earlier
    // Stop.
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying()) << "a disabled source stops";
    EXPECT_EQ(h.audio.PlayingCount(), 0);
}

TEST(AudioSource, PlayRestartsAndOneShotsLeaveThePlayStateAlone) {
    Headless h;
    auto& source = h.runtime.CreateObject("Music").AddComponent<AudioSource>();
    source.SetClip(Clip(R"({"type": "tone", "duration": 1.0})"));
    source.Play();
    h.runtime.Frame(0.25f);
    h.runtime.Frame(0.25f);
    // Two frames have run but only the second counts, so the time is 0.25 and not 0.5.
    EXPECT_NEAR(source.time(), 0.25f, 1e-5);
    source.Play();
    EXPECT_FLOAT_EQ(source.time(), 0);
    source.Stop();
    source.PlayOneShot(Clip(R"({"type": "tone", "duration": 0.1})"));
    // A one-shot is heard beside the source's own clip and does not make the source report itself
    // as playing.
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioMixer, MixesVoicesWithVolumeAndLoops) {
    AudioMixer mixer;
    auto ones = std::make_shared<const std::vector<float>>(std::vector<float>{0.5f, 0.5f, 0.5f});
    auto ramp = std::make_shared<const std::vector<float>>(std::vector<float>{0.1f, 0.2f});
    auto once = mixer.Play(ones, 1.0f, false);
    auto loop = mixer.Play(ramp, 0.5f, true);
    std::vector<float> out(10);
    // Asks for 5 frames of 2 channels, which fills all 10 floats. Each mono sample is written to
    // both channels.
    mixer.Mix(out.data(), 5, 2);
    // Frame 0 is 0.5 + 0.1 * 0.5 = 0.55 and frame 1 is 0.5 + 0.2 * 0.5 = 0.6. After three frames
    // the first voice is used up, and only the loop remains, at 0.1 and then 0.05.
    std::vector<float> expected = {0.55f, 0.55f, 0.6f, 0.6f, 0.55f, 0.55f, 0.1f, 0.1f, 0.05f, 0.05f};
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6) << i;
    EXPECT_FALSE(mixer.IsPlaying(once)) << "a finished voice is dropped";
    EXPECT_TRUE(mixer.IsPlaying(loop));
    mixer.Stop(loop);
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

// SDL's dummy driver runs the real device path (callback thread, mixer) without sound hardware.
TEST(SdlAudioDevice, PlaysThroughSdlWithTheSamePlayStateAsHeadless) {
    // Must be set before the device opens, as SDL picks its driver from the environment at that
    // point.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioDevice device;
    std::string error;
    if (!device.Open(error)) GTEST_SKIP() << "SDL's dummy audio driver did not open: " << error;
    // The system keeps using the device's mixer, so the device is declared first and outlives it.
    AudioSystem audio(&device.mixer());
    Runtime runtime;
    runtime.AddSystem(audio);
    auto clip = Clip(R"({"type": "tone", "duration": 5.0})");
    auto& source = runtime.CreateObject("Player").AddComponent<AudioSource>();
    source.SetClip(clip);
    source.Play();
    ASSERT_EQ(device.mixer().VoiceCount(), 1);
    auto start = std::chrono::steady_clock::now();
    // Mixing happens on SDL's own thread in real time, so the test polls for the first frames and
    // gives up after 5 s instead of hanging.
    while (device.FramesMixed() == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(device.FramesMixed(), 0);
    for (int i = 0; i < 4; ++i) runtime.Frame(0.5f);
    EXPECT_TRUE(source.isPlaying());
    // Four frames of 0.5 s less the starting one make 1.5 s, however long the wait above took. The
    // clip lasts 5 s, so it cannot run out during the test.
    EXPECT_NEAR(source.time(), 1.5f, 1e-5);
    source.Stop();
    EXPECT_EQ(device.mixer().VoiceCount(), 0);
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
