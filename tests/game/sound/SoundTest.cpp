/*
 * Checks sound from the clips up to the settings switches. Sounds are played by SoundController
 * objects borrowed from a pool, so many tests read the pool's free count: it drops by one when a
 * sound starts and recovers when the sound ends or is stopped. SoundTest adds an audio system to
 * the game runtime and advances it in steps of 0.02 seconds; ToggleTest builds on that with a
 * running level and setting buttons made from templates. GameStatic's SOUND and MUSIC flags decide
 * whether a request takes a player at all. Two tests need no runtime and check the clip samples
 * and the error texts of the settings reader.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/DeviceServices.h"
#include "support/GameFixture.h"
#include "game/core/SettingsFile.h"
#include "game/sound/SoundManager.h"
#include "game/elements/Pool.h"
#include "game/sound/ButtonSettingToggle.h"
#include "game/sound/SoundComponents.h"
#include "game/sound/SoundController.h"

namespace game {
namespace {

// The whole game wiring, with the silent audio back end so that players really play.
class SoundTest : public testing::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        runtime().AddSystem(audio_);
    }
    // Undoes SetUp in reverse: the audio system leaves the runtime while the base fixture still
    // keeps that runtime up.
    void TearDown() override {
        runtime().RemoveSystem(audio_);
        GameTest::TearDown();
    }

    SoundManager& sound() { return runtime().projectContainer().Resolve<SoundManager>(); }
    Pool& pool() { return *sound().pool(); }
    std::size_t freePlayers() { return pool().availableCount(); }
    // Frames of real time; the time scale does not matter to sound.
    void RunReal(float seconds) {
        // Adding 0.5 rounds to the nearest frame: one second gives 50.5, cut to 50. Without it, a
        // quotient a hair below 50 would be cut to 49 and the run would fall a frame short.
        const int frames = static_cast<int>(seconds / 0.02f + 0.5f);
        for (int i = 0; i < frames; ++i) runtime().Frame(0.02f);
    }

    engine::AudioSystem audio_;
};

TEST_F(SoundTest, EveryCatalogueClipIsConfiguredAndSynthesised) {
    const SoundClip& clips = sound().soundClips();
    for (const SoundClip::Field& field : SoundClip::Fields()) {
        // The field table pairs a name with a member pointer, so a clip added to the table is
        // covered here without changing the test.
        const std::shared_ptr<AudioClip>& clip = clips.*field.member;
        // There are two layers to check: the game's named AudioClip, and inside it the engine clip
        // that holds the sound.
        ASSERT_TRUE(clip) << field.name;
        ASSERT_TRUE(clip->clip) << field.name;
        EXPECT_GT(clip->clip->length(), 0.03f) << field.name;
    }
    // Compares the pointers, so the separately published catalogue must share the very same clip
    // object, not an equal one.
    EXPECT_EQ(runtime().projectContainer().Resolve<SoundClip>().Click, clips.Click)
        << "the catalogue is also published on its own";
    // No sound has been requested yet, so the whole batch of 100 is free.
    EXPECT_EQ(freePlayers(), 100u) << "one batch of the configured player template";
    EXPECT_EQ(&pool().gameObject().scene(), &runtime().survivors());
}

TEST(SoundAssets, EffectsAreAudibleUnclippedAndOneShotsFadeOut) {
    // Loops repeat, so only the one-shots must end in silence.
    const std::vector<std::string> loops = {"SawMove", "XeLenXuong"};
    for (const SoundClip::Field& field : SoundClip::Fields()) {
        const std::string name = field.name;
        // A match at position 0 means the name starts with this prefix. Those entries are music,
        // to which the short length demanded of effects does not apply.
        if (name.rfind("backGround", 0) == 0) continue;
        SCOPED_TRACE(name);
        auto clip = SoundManager::LoadClip(name);
        ASSERT_TRUE(clip && clip->clip);
        EXPECT_LT(clip->clip->length(), 3.0f) << "effects are short";
        auto samples = clip->clip->Samples();
        ASSERT_FALSE(samples->empty());
        // The peak is the largest distance from zero in either direction, so a swing to -0.8
        // counts the same as one to 0.8. It has to lie above 0.05 and may not pass 1.0.
        float peak = 0;
        for (float v : *samples) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.05f) << "audible";
        EXPECT_LE(peak, 1.0f) << "not clipped";
        if (std::find(loops.begin(), loops.end(), name) == loops.end()) {
            // A one-shot's last sample must be within 0.01 of zero: 0.005 passes and 0.02 does
            // not. Stopping on a larger value would be a sudden jump in the waveform, which is
            // heard as a click.
            EXPECT_NEAR(samples->back(), 0.0f, 1e-2f) << "no click at the end";
        }
    }
}

TEST_F(SoundTest, LevelTracksLoadByTheNamesTheGameUses) {
    for (const char* name : {"Music/DongCo/0", "Music/DongCo/3", "Music/DongCo/7", "Music/NhaMay/0",
                             "Music/NhaMay/1", "Music/Boss/0"}) {
        auto clip = SoundManager::LoadClip(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name, name);
        ASSERT_TRUE(clip->clip) << name;
        EXPECT_GT(clip->clip->length(), 15.0f) << name << " is long enough to loop as music";
        // Pointer equality again: a second load of the same name must return the clip already
        // loaded.
        EXPECT_EQ(SoundManager::LoadClip(name), clip) << "one clip per name";
    }
    // Warnings gathered so far are dropped, so the single one counted below belongs to the unknown
    // track.
    warnings_.clear();
    // An unknown name yields a null clip and one warning that names it, so a caller has to be
    // ready for null.
    EXPECT_FALSE(SoundManager::LoadClip("Music/DongCo/8"));
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("Music/DongCo/8"), std::string::npos);
}

TEST_F(SoundTest, EffectsHonourTheSoundSettingAtEachRequest) {
    struct Row {
        bool soundOn;
        bool control;
    };
    // Runs both ways of requesting an effect with sound on and off. The flag is changed on the
    // live game, so it must be read at the request, not when the manager is created.
    for (const Row& row : std::vector<Row>{{true, false}, {true, true}, {false, false}, {false, true}}) {
        SCOPED_TRACE(std::string(row.soundOn ? "on" : "off") + (row.control ? ", controlled" : ""));
        GameStatic::SOUND = row.soundOn;
        const std::size_t before = freePlayers();
        SoundController* player = nullptr;
        if (row.control)
            player = sound().PlayEffectControl(sound().soundClips().CollectCoin, 1, false);
        else
            sound().PlayEffect(sound().soundClips().CollectCoin, 1, false);
        EXPECT_EQ(freePlayers(), row.soundOn ? before - 1 : before);
        if (row.control) {
            // With sound off the controlled variant returns null, so whoever keeps the player has
            // to test it before use.
            EXPECT_EQ(player != nullptr, row.soundOn);
            if (player) {
                EXPECT_TRUE(player->gameObject().activeSelf());
                EXPECT_TRUE(player->isPlaying());
                EXPECT_EQ(player->audioSource->clip(), sound().soundClips().CollectCoin->clip);
            }
        }
        // One second outlasts this effect, so the borrowed player must be back. With sound off
        // none was taken and the count simply stays the same.
        RunReal(1.0f);
        EXPECT_EQ(freePlayers(), before) << "a one-shot gives its player back";
    }
}

TEST_F(SoundTest, AOneShotStartedDuringAPauseEndsAfterItsLengthOfRealTime) {
    // Stops scaled time altogether. A timer that counted scaled time would never finish, and the
    // player would stay out of the pool for as long as the pause lasts.
    runtime().time().timeScale = 0;
    const auto& clip = sound().soundClips().Victory;
    const float length = clip->clip->length();
    int ends = 0;
    SoundController* player = sound().PlayEffectControl(clip, 1, false);
    ASSERT_NE(player, nullptr);
    player->callBackEnd = [&ends] { ++ends; };
    // Counted after the player was taken, so its return shows as one more than this.
    const std::size_t free = freePlayers();

    // Looks 0.1 seconds before the end and then 0.1 seconds after it. RunReal rounds to whole
    // frames and so is off by at most about 0.01 seconds per call, well inside that margin.
    RunReal(length - 0.1f);
    EXPECT_TRUE(player->gameObject().activeSelf());
    EXPECT_EQ(ends, 0);
    RunReal(0.2f);
    EXPECT_FALSE(player->gameObject().activeSelf());
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->callBackEnd) << "the callback is cleared once run";
    EXPECT_EQ(freePlayers(), free + 1);
    // Runs a further full length to show that the callback came once and is not repeated.
    RunReal(length);
    EXPECT_EQ(ends, 1);
}

TEST_F(SoundTest, StoppingReturnsThePlayerWithoutItsCallbackAndLoopsRunUntilStopped) {
    int ends = 0;
    SoundController* loop = sound().PlayEffectControl(sound().soundClips().SawMove, 1, true);
    ASSERT_NE(loop, nullptr);
    loop->callBackEnd = [&ends] { ++ends; };
    // Three clip lengths are far beyond the point where a one-shot would have gone back to the
    // pool.
    RunReal(loop->audioSource->clipLength() * 3);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_TRUE(loop->gameObject().activeSelf());

    const std::size_t free = freePlayers();
    loop->StopSound();
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_FALSE(loop->gameObject().activeSelf());
    EXPECT_EQ(freePlayers(), free + 1);
    // StopSound skips the callback. The extra second shows that no timer brings it about later
    // either.
    RunReal(1.0f);
    EXPECT_EQ(ends, 0);
}

TEST_F(SoundTest, AnEarlierOneShotTimerDoesNotEndTheNextSoundOfThePlayer) {
    SoundController* player = sound().PlayEffectControl(sound().soundClips().Click, 1, false);
    ASSERT_NE(player, nullptr);
    const float shortLength = sound().soundClips().Click->clip->length();
    // Reuses the player while the click's end timer is still pending. If that timer survived the
    // new request, it would switch the player off in the middle of the loop, which is why the run
    // goes 0.2 seconds past the click's length.
    player->PlaySound(sound().soundClips().SawMove, 1, true);
    RunReal(shortLength + 0.2f);
    EXPECT_TRUE(player->gameObject().activeSelf());
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(player->audioSource->loop());
}

TEST_F(SoundTest, TheSameMusicDoesNotRestartButAfterStopItStartsFromTheBeginning) {
    auto track = SoundManager::LoadClip("Music/DongCo/2");
    sound().PlayMusic(track, 1, true);
    SoundController* player = sound().musicSound();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->audioSource->loop());
    RunReal(1.0f);
    const float position = player->audioSource->time();
    // Makes sure the track has moved well away from its start, so that an unchanged position below
    // cannot be confused with a restart at zero.
    EXPECT_GT(position, 0.5f);

    // No frame runs between reading the position and checking it again, so the two have to match
    // exactly.
    sound().PlayMusic(track, 1, true);
    EXPECT_EQ(sound().musicSound(), player);
    EXPECT_FLOAT_EQ(player->audioSource->time(), position) << "not restarted";

    auto other = SoundManager::LoadClip("Music/NhaMay/0");
    sound().PlayMusic(other, 1, true);
    EXPECT_EQ(sound().musicSound(), player) << "the music player stays across changes";
    EXPECT_EQ(player->audioSource->clip(), other->clip);

    const std::size_t free = freePlayers();
    sound().StopMusic();
    EXPECT_EQ(sound().musicSound(), nullptr);
    EXPECT_FALSE(sound().musicClip());
    EXPECT_EQ(freePlayers(), free + 1) << "the player went back";
    // Stopping when nothing plays must be harmless, as there is no player left to give back.
    sound().StopMusic();

    // The same clip as before the stop. StopMusic has to forget it, or this request would be taken
    // for music that is already playing and nothing would start.
    sound().PlayMusic(other, 1, true);
    ASSERT_NE(sound().musicSound(), nullptr);
    EXPECT_TRUE(sound().musicSound()->isPlaying());
    EXPECT_FLOAT_EQ(sound().musicSound()->audioSource->time(), 0.0f);
}

TEST_F(SoundTest, WithMusicOffPlayMusicTakesNoPlayerAndLeavesTheCurrentOne) {
    auto track = SoundManager::LoadClip("Music/DongCo/4");
    for (bool playing : {false, true}) {
        SCOPED_TRACE(playing ? "music already playing" : "no music");
        // The pass before leaves MUSIC off, so it is turned on again and any track stopped to give
        // both passes the same start.
        GameStatic::MUSIC = true;
        sound().StopMusic();
        if (playing) sound().PlayMusic(track, 1, true);
        SoundController* before = sound().musicSound();
        const std::size_t free = freePlayers();
        // Turning the setting off does not stop music by itself: the running track and its player
        // stay, and only the new request is ignored. Stopping is the toggle's job.
        GameStatic::MUSIC = false;
        sound().PlayMusic(SoundManager::LoadClip("Music/NhaMay/1"), 1, true);
        EXPECT_EQ(sound().musicSound(), before);
        EXPECT_EQ(freePlayers(), free);
        EXPECT_EQ(sound().musicClip(), playing ? track : nullptr);
    }
}

// A setting switch with its "off" overlay, built in the gameplay scene.
struct Toggle {
    // The pointers refer to objects in the gameplay scene and are not owned here, so they are good
    // only until that scene is unloaded.
    engine::GameObject* object;
    engine::GameObject* overlay;
    ButtonSettingToggle* button;
};

// Built from a template, as a settings popup is, with the toggle hidden until shown.
Toggle MakeToggle(engine::Runtime& runtime, engine::DiContainer& container, const char* type) {
    engine::ComponentRegistry registry;
    // Must come before parsing, so that the loader knows the component type named in the template.
    RegisterSoundComponents(registry);
    engine::TemplateLoader loader(engine::Resources::Default(), registry);
    // Because the object is created inactive, a test can store a setting first and then show the
    // toggle. The overlay is a child named "Off", and the component's objOffSetting field refers
    // to it by that name.
    nlohmann::json tree = {{"name", "Toggle"},
                           {"active", false},
                           {"components", {{{"type", type}, {"fields", {{"objOffSetting", "Off"}}}}}},
                           {"children", {{{"name", "Off"}}}}};
    auto result = loader.Parse(tree, "toggle.json");
    EXPECT_TRUE(result) << result.ErrorText();
    std::vector<engine::TemplateError> errors;
    engine::GameObject& object =
        result.value->Instantiate(runtime, runtime.activeScene(), nullptr, &container, errors);
    EXPECT_TRUE(errors.empty());
    // The lookup uses the common base type, so one helper serves the sound, music and vibration
    // buttons.
    return {&object, object.FindChild("Off"), object.GetComponent<ButtonSettingToggle>()};
}

enum class Kind { Sound, Music, Vibration };

// Adds a running level, a container with a countable device and a log of announced setting changes
// to the sound fixture. Toggles are injected from local_, which looks to the scene's container for
// what it does not bind itself.
class ToggleTest : public SoundTest {
  protected:
    void SetUp() override {
        SoundTest::SetUp();
        PlayLevel(3, 3);
        local_ = std::make_unique<engine::DiContainer>(&scene());
        // The device is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing; the default one would try to delete an object that was never allocated on its
        // own.
        local_->BindInstance(
            std::shared_ptr<engine::DeviceServices>(&device_, [](engine::DeviceServices*) {}));
        bus().Subscribe<SignalChangeSetting>(
            this, std::function<void(const SignalChangeSetting&)>([this](const SignalChangeSetting& s) {
                // Writes the signal as its type's number and the new state, for example "0:off".
                // The number comes from the signal's own enum, not from Kind.
                announced.push_back(std::to_string(static_cast<int>(s.type)) + (s.isOn ? ":on" : ":off"));
            }));
    }
    void TearDown() override {
        bus().UnsubscribeAll(this);
        // The scene goes before local_, so that the toggles in it do not outlive the container
        // they were injected from.
        runtime().scenes().UnloadActive();
        local_.reset();
        SoundTest::TearDown();
    }

    Toggle Make(Kind kind) {
        switch (kind) {
            case Kind::Sound:
                return MakeToggle(runtime(), *local_, "ButtonSettingSound");
            case Kind::Music:
                return MakeToggle(runtime(), *local_, "ButtonSettingMusic");
            case Kind::Vibration:
                return MakeToggle(runtime(), *local_, "ButtonSettingVibration");
        }
        return {};
    }
    // Returns a reference, so that an assignment reaches the stored setting itself.
    static PrefProperty<bool>& Setting(Kind kind) {
        return kind == Kind::Sound   ? GameStatic::SOUND
               : kind == Kind::Music ? GameStatic::MUSIC
                                     : GameStatic::VIBRATION;
    }

    engine::HeadlessDeviceServices device_;
    std::unique_ptr<engine::DiContainer> local_;
    std::vector<std::string> announced;
};

TEST_F(ToggleTest, TheOverlayFollowsTheStoredSettingEachTimeTheToggleIsShown) {
    for (Kind kind : {Kind::Sound, Kind::Music, Kind::Vibration}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Toggle toggle = Make(kind);
        ASSERT_NE(toggle.button, nullptr);
        Setting(kind) = false;
        toggle.object->SetActive(true);
        EXPECT_FALSE(toggle.button->isEnable);
        EXPECT_TRUE(toggle.overlay->activeSelf());
        toggle.object->SetActive(false);
        // Changed behind the toggle's back while it is hidden, so only a fresh read on showing can
        // give the right state.
        Setting(kind) = true;
        toggle.object->SetActive(true);
        EXPECT_TRUE(toggle.button->isEnable) << "read again, not the last state";
        EXPECT_FALSE(toggle.overlay->activeSelf());
    }
}

TEST_F(ToggleTest, AClickFlipsStoresAndAnnouncesTheSetting) {
    struct Row {
        Kind kind;
        bool from;
        std::vector<std::string> announced;
        int vibrations;
    };
    // Sound and music changes are announced on the bus, vibration is not. Turning vibration on
    // gives one buzz as a sample, while turning it off gives none.
    for (const Row& row : std::vector<Row>{{Kind::Sound, true, {"0:off"}, 0},
                                           {Kind::Sound, false, {"0:on"}, 0},
                                           {Kind::Music, true, {"1:off"}, 0},
                                           {Kind::Music, false, {"1:on"}, 0},
                                           {Kind::Vibration, true, {}, 0},
                                           {Kind::Vibration, false, {}, 1}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(row.kind)) + (row.from ? " from on" : " from off"));
        announced.clear();
        // The device's counter runs on through the rows, so only the difference made by this click
        // is compared.
        const int vibrations = device_.vibrations();
        Setting(row.kind) = row.from;
        Toggle toggle = Make(row.kind);
        ASSERT_NE(toggle.button, nullptr);
        toggle.object->SetActive(true);
        toggle.button->OnPointerClick();
        EXPECT_EQ(Setting(row.kind).Get(), !row.from);
        EXPECT_EQ(toggle.button->isEnable, !row.from);
        EXPECT_EQ(toggle.overlay->activeSelf(), row.from) << "the overlay shows exactly when off";
        EXPECT_EQ(announced, row.announced);
        EXPECT_EQ(device_.vibrations() - vibrations, row.vibrations);
    }
}

TEST_F(ToggleTest, TheSoundToggleClicksOnlyWhenTurningSoundOff) {
    for (bool from : {true, false}) {
        SCOPED_TRACE(from ? "turning off" : "turning on");
        // Lets the click sound of the pass before finish and return its player, so that the count
        // taken below is steady.
        RunReal(1.0f);
        GameStatic::SOUND = from;
        Toggle toggle = Make(Kind::Sound);
        ASSERT_NE(toggle.button, nullptr);
        toggle.object->SetActive(true);
        const std::size_t free = freePlayers();
        toggle.button->OnPointerClick();
        // The click is asked for while the setting is still as it was.
        EXPECT_EQ(freePlayers(), from ? free - 1 : free);
    }
}

TEST_F(ToggleTest, TheMusicToggleStopsAndRestartsTheLevelsMusic) {
    // Starts the level's music through the same signal the game uses, so there is a track for the
    // toggle to stop.
    bus().Fire(SignalStartGame(SignalStartGame::STATE::StartZoomOut, 0));
    ASSERT_NE(sound().musicSound(), nullptr);
    // Keeps a copy, because stopping the music clears the manager's own record of the clip.
    const auto clip = sound().musicClip();
    Toggle toggle = Make(Kind::Music);
    ASSERT_NE(toggle.button, nullptr);
    toggle.object->SetActive(true);

    toggle.button->OnPointerClick();
    EXPECT_EQ(sound().musicSound(), nullptr);
    toggle.button->OnPointerClick();
    ASSERT_NE(sound().musicSound(), nullptr);
    EXPECT_EQ(sound().musicClip(), clip);
    EXPECT_TRUE(sound().musicSound()->isPlaying());
}

TEST(SoundSettings, BadSoundSettingsNameTheField) {
    nlohmann::json good = nlohmann::json::object();
    // A complete valid setting: each field simply uses its own name as the sound to load, except
    // the boss track set next, which needs its path.
    for (const SoundClip::Field& field : SoundClip::Fields()) good["soundClip"][field.name] = field.name;
    good["soundClip"]["backGroundBoss"] = "Music/Boss/0";
    good["soundControllerPrefab"] = {{"prefab", "audio/SoundController"}};

    // Works on a copy of the valid setting, so each case differs from it in one place and the
    // cases cannot affect each other.
    auto without = [good](const char* field) {
        nlohmann::json j = good;
        j["soundClip"].erase(field);
        return j;
    };
    auto with = [good](const char* group, const char* field, nlohmann::json value) {
        nlohmann::json j = good;
        j[group][field] = std::move(value);
        return j;
    };
    struct Case {
        nlohmann::json json;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {without("Water"), "field 'soundSetting.soundClip.Water' is missing"},
        {with("soundClip", "Click", "NoSuchSound"), "field 'soundSetting.soundClip.Click'"},
        {with("soundClip", "Click", 3), "field 'soundSetting.soundClip.Click': expected"},
        {with("soundControllerPrefab", "prefab", "audio/Nothing"),
         "field 'soundSetting.soundControllerPrefab.prefab'"},
        {with("soundControllerPrefab", "prefab", "audio/Click"),
         "field 'soundSetting.soundControllerPrefab.prefab'"},
    };
    {
        // The untouched setting must read without errors first; only then can a failure below be
        // put down to the one change made.
        SettingsFile file;
        // Registers the name that error texts begin with. Its content can be empty because the
        // JSON to check is passed to Read directly.
        file.Use("sound.json", nlohmann::json::object());
        SoundSetting setting;
        SoundSetting::Read(file, good, "soundSetting", setting);
        EXPECT_TRUE(file.ok()) << file.ErrorText();
        EXPECT_TRUE(setting.soundControllerPrefab.prefab);
        EXPECT_EQ(Pool::BatchSizeOf(*setting.soundControllerPrefab.prefab), 100);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        SettingsFile file;
        file.Use("sound.json", nlohmann::json::object());
        SoundSetting setting;
        SoundSetting::Read(file, c.json, "soundSetting", setting);
        ASSERT_FALSE(file.ok());
        // Searches for part of the text, so an expected entry may stop after the field's name
        // where the rest of the message does not matter.
        EXPECT_NE(file.ErrorText().find("sound.json: " + c.expected), std::string::npos) << file.ErrorText();
    }
}

}  // namespace
}  // namespace game
