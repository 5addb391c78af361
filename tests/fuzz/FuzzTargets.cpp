/*
 * Runs one input through one of the program's readers and returns an empty string if all is well,
 * or a sentence naming the rule that was broken. Readers of JSON are checked for giving a reason
 * when they refuse and for messages that keep the JSON library's wording out; stored values, store
 * files and replays are checked by writing back what was read and reading it again. Input that is
 * not JSON ends a JSON target at once, without complaint. The world is shared by all inputs of a
 * run, so whatever a target puts there it must remove again. Targets lists the functions under
 * names, and SeedFolders tells where their starting inputs lie.
 */
#include "fuzz/FuzzTargets.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/di/ProgrammingError.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/replay/ReplayFile.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tiled/TiledMap.h"
#include "game/ball/look/BallSpineInstaller.h"
#include "game/camera/CMvCamController.h"
#include "game/camera/EffectPool.h"
#include "game/core/Crypto.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/core/ProfileSetting.h"
#include "game/core/SettingsFile.h"
#include "game/level/map/TiledLevel.h"
#include "game/live/AchievementBallData.h"
#include "game/live/AchievementSetting.h"
#include "game/progression/LevelConfig.h"
#include "game/scenes/GameComponents.h"
#include "game/scenes/SettingsInstallers.h"
#include "game/skin/SkinSetting.h"
#include "game/sound/SoundManager.h"

namespace fuzz {

namespace {

// While a target runs, log lines are dropped (what they say is checked where it is returned), and
// putting a component outside the scene that provides its services, a wiring mistake the development
// build reports by throwing, is let pass: it says nothing about reading files. Both are restored after.
struct Quiet {
    // Setting a sink returns the one it replaces, so a single initialiser both silences the log
    // and keeps what the destructor needs. The same holds for the handler below. Being an object,
    // it also restores them on the early returns.
    engine::Log::Sink sink = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::ProgrammingErrorHandler handler = engine::SetProgrammingErrorHandler([](const std::string&) {});
    ~Quiet() {
        engine::Log::SetSink(sink);
        engine::SetProgrammingErrorHandler(handler);
    }
};

// What the whole run shares: the game's components over the shipped assets, and a headless world to
// build levels and templates in. Never torn down, so no other static goes before it.
struct World {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Default();
    // Declared before physics, which is built from it.
    engine::Runtime runtime;
    engine::PhysicsWorld physics{runtime};

    World() { game::RegisterGameComponents(registry, engine::Resources::Default()); }

    // Builds a parsed tree, runs a few frames of it and removes it again.
    void Play(const engine::Template& tree) {
        // Errors from building are dropped: Play is there to run the tree, and the targets check
        // the messages of the parsers.
        std::vector<engine::TemplateError> errors;
        tree.Instantiate(runtime, runtime.activeScene(), nullptr, nullptr, errors);
        // Building alone would miss faults in the code that runs per frame, so a few short steps
        // follow.
        for (int i = 0; i < 3; ++i) runtime.Frame(0.02f);
        // Without this the objects of one input would still be in the scene when the next one
        // runs.
        runtime.DestroySceneObjects(runtime.activeScene());
    }
};

// Built on the first call. The pointer is never deleted, so no destructor runs at exit.
World& Shared() {
    static World* world = new World;
    return *world;
}

// The JSON library's own words, which must never reach a person reading a message. Messages quote
// what the file says, so words the input itself holds do not count.
thread_local std::string_view currentInput;

// A word counts only if it is in the message and not in the input. A file with an object named
// "type_error" may have that name quoted back to it, while the same word in answer to any other
// file is a failure.
bool LibraryText(const std::string& message) {
    for (const char* word : {"[json.exception", "type_error", "parse_error", "out_of_range", "invalid_iterator"})
        if (message.find(word) != std::string::npos && currentInput.find(word) == std::string_view::npos) return true;
    return false;
}

std::string CheckMessages(const std::vector<std::string>& messages, const std::string& file) {
    for (const std::string& m : messages) {
        if (LibraryText(m)) return "library text in a message: " + m;
        // rfind with position 0 can match only at the very start, so this asks whether the message
        // begins with the file name.
        if (m.rfind(file, 0) != 0) return "a message that does not name " + file + ": " + m;
    }
    return {};
}

std::optional<nlohmann::json> Parse(std::string_view input) {
    // Just a view, so the input has to outlive the checks on the messages. It is set before
    // parsing so that LibraryText compares against this input and not the previous one.
    currentInput = input;
    nlohmann::json json;
    std::string error;
    // Text that is not JSON is no finding; the callers return an empty string for it.
    if (!engine::ParseJsonText(input, json, error)) return std::nullopt;
    return json;
}

std::string MapFile(std::string_view input) {
    World& world = Shared();
    // Taken after Shared, so that registering the components on the first call still logs as
    // usual.
    Quiet quiet;
    auto json = Parse(input);
    if (!json) return {};
    const std::string file = "Map/fuzz.tmj";
    std::vector<engine::TiledError> errors;
    std::optional<engine::TiledMap> map = engine::ParseTiledMap(*json, file, errors);
    std::vector<std::string> messages;
    if (map) {
        engine::TemplateLoader loader(engine::Resources::Default(), world.registry);
        game::TiledLevel level = game::ConvertTiledMap(*map, loader);
        // A level that converts is checked for being playable, and otherwise the reasons for the
        // failed conversion are taken. Both go through the same message check below.
        errors = level.ok() ? game::CheckPlayable(level, file) : level.errors;
        // Played even if CheckPlayable found something: an unplayable level may be reported, but
        // it must still run.
        if (level.ok()) world.Play(*level.level);
    }
    for (const auto& e : errors) messages.push_back(e.ToString());
    if (!map && errors.empty()) return "a map refused without a reason";
    return CheckMessages(messages, file);
}

std::string TemplateFile(std::string_view input) {
    World& world = Shared();
    Quiet quiet;
    auto json = Parse(input);
    if (!json) return {};
    engine::TemplateLoader loader(engine::Resources::Default(), world.registry);
    engine::TemplateResult result = loader.Parse(*json, "fuzz.json");
    std::vector<std::string> messages;
    for (const auto& e : result.errors) messages.push_back(e.ToString());
    if (!result && messages.empty()) return "a template refused without a reason";
    // Unlike a map, a template has no playability check, so one that parses is run as it is.
    if (result) world.Play(*result.value);
    return CheckMessages(messages, "fuzz.json");
}

std::string SettingsText(std::string_view input) {
    Shared();
    Quiet quiet;
    auto json = Parse(input);
    // The settings readers look fields up by name, so any other kind of root is passed over.
    if (!json || !json->is_object()) return {};
    game::SettingsFile file;
    // The one document is given to all the readers below in turn, and they collect their errors in
    // this file object. The JSON is moved away here and not used again.
    file.Use("fuzz.json", std::move(*json));
    game::ProfileSetting profile;
    game::LevelConfig levels;
    game::SoundSetting sound;
    game::SkinSetting skins;
    game::AchievementSetting kinds;
    game::AchievementBallData missions;
    game::SystemSettingInstaller::Read(file, profile, levels, sound);
    game::SystemSettingInstaller::ReadCatalogues(file, skins, kinds, missions);
    game::GameSettingInstaller::Read(file);
    game::BallMovement::Settings movement;
    game::GameSettingInstaller::ReadBall(file, movement);
    game::CMvCamController::Setting camera;
    game::CMvCamController::ReadSetting(file, camera);
    game::EffectPool::Settings effects;
    game::GameSettingInstaller::ReadEffects(file, effects);
    // If no reader complained, the level catalogue has to pass its own check as well.
    if (file.ok() && !levels.Check().empty()) return "an unusable level catalogue read without an error";
    // The colon and space are part of the prefix, so the file name must stand as a heading of its
    // own.
    return CheckMessages(file.Errors(), "fuzz.json: ");
}

std::string SoundDescription(std::string_view input) {
    Quiet quiet;
    auto json = Parse(input);
    if (!json) return {};
    std::string error;
    auto clip = engine::AudioClip::FromJson("fuzz", *json, error);
    if (!clip) {
        if (error.empty()) return "a description refused without a reason";
        return LibraryText(error) ? "library text in a message: " + error : std::string{};
    }
    // Written as a negated range so that NaN is caught too: both comparisons are false for it, and
    // the negation turns that into a failure.
    if (!(clip->length() >= 0 && clip->length() <= 600)) return "a clip length out of range";
    // Long clips are rendered by the game only when played; rendering every one would slow the search.
    if (clip->length() > 2) return {};
    auto samples = clip->Samples();
    // The count is rounded to the nearest sample, so a clip of half a second has to hold half of
    // SAMPLE_RATE.
    if (samples->size() != static_cast<std::size_t>(std::lround(clip->length() * engine::ClipSynth::SAMPLE_RATE)))
        return "rendered samples differ from the clip's length";
    // The same negated form as for the length, so a NaN sample fails as well.
    for (float s : *samples)
        if (!(s >= -1 && s <= 1)) return "a sample outside [-1, 1]";
    return {};
}

std::string AnimationFile(std::string_view input) {
    Shared();
    Quiet quiet;
    auto json = Parse(input);
    if (!json) return {};
    std::vector<std::string> errors;
    std::string error;
    // The same document goes to four readers with different formats, so most inputs are refused by
    // several of them. The error is stored even when empty, because the loop at the end looks for
    // exactly that.
    if (!engine::AnimatorController::FromJson(*json, error)) errors.push_back(error);
    // Otherwise a reader that refuses without a reason would appear to give the one left by the
    // reader before it.
    error.clear();
    if (!engine::SkeletonData::FromJson(*json, error)) errors.push_back(error);
    error.clear();
    engine::AnimationClip clip;
    if (!engine::AnimationClip::FromJson(*json, clip, error)) errors.push_back(error);
    error.clear();
    auto figures = game::BallSpineInstaller::FromJson(*json, error);
    // Holds for any input: whatever the file lacks or gets wrong, the result has all 33 entries.
    if (figures.ballSpines.size() != 33) return "the ball figures lack a skin";
    // This reader always returns a result, so a non-empty error is the only sign of trouble.
    if (!error.empty()) errors.push_back(error);
    for (const std::string& e : errors) {
        if (e.empty()) return "a file refused without a reason";
        if (LibraryText(e)) return "library text in a message: " + e;
    }
    return {};
}

// A stored value as the profile finds it in the store.
std::string ProfileText(std::string_view input) {
    Shared();
    Quiet quiet;
    engine::KeyValueStore store;
    game::PlayerPrefsHelper::SetStore(&store);
    // Called here and again at the end, so that nothing remembered about the key "k" passes from
    // one input to the next.
    game::PlayerPrefsHelper::ForgetReportedDamage();
    store.Set("k", std::string(input));
    // The results are not looked at. The getters just have to come back, whatever text is stored.
    game::PlayerPrefsHelper::GetInt("k", 7);
    game::PlayerPrefsHelper::GetFloat("k", 0.5f);
    game::PlayerPrefsHelper::GetBool("k", true);
    game::PlayerPrefsHelper::GetString("k", "");
    game::PlayerPrefsHelper::GetListInt("k");
    // The store is a local variable, so the helper must let go of it before this function returns.
    game::PlayerPrefsHelper::SetStore(nullptr);
    game::PlayerPrefsHelper::ForgetReportedDamage();
    // The stored form is canonical: what decodes encodes back to the very same text.
    if (auto bytes = game::Crypto::Base64Decode(input); bytes && game::Crypto::Base64Encode(*bytes) != input)
        return "Base64 that is not canonical was accepted";
    // This can hold only while Encrypt gives the same text for the same value each time. Adding a
    // random part to it would make this check fail.
    if (auto plain = game::Crypto::TryDecrypt(input); plain && game::Crypto::Encrypt(*plain) != input)
        return "a stored value that does not encipher back to itself was accepted";
    const std::string text(input);
    // The other direction: here the input is the plain value, and any bytes at all must survive
    // the trip.
    if (game::Crypto::TryDecrypt(game::Crypto::Encrypt(text)) != text) return "a value that does not read back";
    // Compares numbers, not text, so a different spelling of the same number may be accepted.
    if (auto n = game::PlayerPrefsHelper::ParseInt(text); n && game::PlayerPrefsHelper::ParseInt(std::to_string(*n)) != n)
        return "an int that does not read back";
    // NaN is unequal to itself, so a ParseFloat that accepted it would be reported here.
    if (auto f = game::PlayerPrefsHelper::ParseFloat(text);
        f && game::PlayerPrefsHelper::ParseFloat(game::PlayerPrefsHelper::FormatFloat(*f)) != f)
        return "a float that does not read back";
    return {};
}

// A profile file as the store reads it: whatever it decodes to encodes back to a file that decodes the
// same, and a file refused says why.
std::string StoreFile(std::string_view input) {
    engine::KeyValueStore::EntryMap entries;
    std::string error;
    if (!engine::KeyValueStore::Decode(input, entries, error)) {
        if (error.empty()) return "a store file refused without a reason";
        // A caller must not end up with half a file, so a refusal has to leave the map as empty as
        // it was passed in.
        if (!entries.empty()) return "a refused store file left entries behind";
        return {};
    }
    engine::KeyValueStore::EntryMap again;
    if (!engine::KeyValueStore::Decode(engine::KeyValueStore::Encode(entries), again, error))
        return "a decoded store file does not encode back: " + error;
    // Compares entries and not text, so a file may be laid out differently from what Encode
    // writes.
    if (again != entries) return "a store file reads back different";
    return {};
}

// A replay file: read whole or refused with line numbers, and what it reads as writes back to text that
// reads the same.
std::string ReplayText(std::string_view input) {
    std::vector<engine::ReplayError> errors;
    std::optional<engine::ReplayFile> file = engine::ReplayFile::Parse(input, errors);
    if (!file) {
        if (errors.empty()) return "a replay refused without a reason";
        // Line numbers count from 1, so zero or less means that no line was given.
        for (const engine::ReplayError& e : errors)
            if (e.line <= 0 || e.message.empty()) return "a replay error without a line or a reason";
        return {};
    }
    const std::string text = file->ToText();
    std::optional<engine::ReplayFile> again = engine::ReplayFile::Parse(text, errors);
    // Guards errors[0], since the second parse might refuse without adding an error.
    if (!again) return "a replay does not read back: " + (errors.empty() ? std::string() : errors[0].ToString());
    // The input itself may be laid out differently, so the comparison is between the first written
    // text and the text written after reading that one back.
    if (again->ToText() != text) return "a replay reads back different";
    return {};
}

}  // namespace

const std::vector<Target>& Targets() {
    // Built once and never changed, so the pointers that FindTarget returns stay valid. An empty
    // folder list means that the target has no shipped assets to start from, just its corpus
    // folder.
    static const std::vector<Target> targets = {
        {"map", &MapFile, {"Map"}},
        {"template", &TemplateFile, {"Elements", "Effect", "Scene"}},
        {"settings", &SettingsText, {"settings"}},
        {"sound", &SoundDescription, {"audio"}},
        {"animation", &AnimationFile, {"Anim", "Figures/Effects", "Figures/Ball"}},
        {"profile", &ProfileText, {}},
        {"storefile", &StoreFile, {}},
        {"replay", &ReplayText, {}},
    };
    return targets;
}

// Returns null for an unknown name, and the comparison is exact, including case.
const Target* FindTarget(std::string_view name) {
    for (const Target& t : Targets())
        if (name == t.name) return &t;
    return nullptr;
}

std::vector<std::filesystem::path> SeedFolders(const Target& target) {
    const std::filesystem::path assets = engine::Resources::DefaultRoot();
    // The corpus lies beside the assets folder. With a root of "game/assets" the map target gets
    // "game/tests/fuzz/corpus/map" first and then "game/assets/Map". Whether the folders exist is
    // not checked here.
    std::vector<std::filesystem::path> folders{assets.parent_path() / "tests" / "fuzz" / "corpus" / target.name};
    for (const char* folder : target.assetSeeds) folders.push_back(assets / folder);
    return folders;
}

}  // namespace fuzz
