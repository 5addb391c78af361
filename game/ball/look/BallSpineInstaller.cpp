/*
 * Turns the ball's figure file into one data set per skin index and binds the list in the
 * container. Load fetches the JSON, FromJson checks it and builds the sets, and InstallBindings
 * publishes the result even after an error. Faults are collected in one reader while the work goes
 * on, so the list keeps one entry per index whatever the file holds, and the first fault is the
 * one reported. IsLooping later reads back the loop list that FromJson stored in each set's style.
 */
#include "game/ball/look/BallSpineInstaller.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/di/DiContainer.h"
#include "game/ball/look/BallLook.h"
#include "game/ball/look/BallSkinIndex.h"

namespace game {

namespace {

// Wraps the parts in the JSON layout that SkeletonData reads. A null result means the set was
// refused, with the reason in `error`.
std::shared_ptr<const engine::SkeletonData> MakeSet(const std::string& skin, const nlohmann::json& animations,
                                                    const nlohmann::json& style, std::string& error) {
    nlohmann::json set{{"name", "ball_" + skin}, {"kind", "ball"}, {"skins", {skin}}};
    set["animations"] = animations;
    set["style"] = style;
    return engine::SkeletonData::FromJson(set, error);
}

}  // namespace

BallSpineInstaller::BallSpineData BallSpineInstaller::FromJson(const nlohmann::json& json,
                                                               std::string& error) {
    BallSpineData data;
    engine::JsonReader r;
    nlohmann::json animations = nlohmann::json::array(), loops = nlohmann::json::array();
    std::set<std::string> names;
    // Null when the object is missing or of the wrong type; the steps below then run with an empty
    // animation list instead of stopping.
    const nlohmann::json* anims = r.Object(json, "", "animations", true);
    if (anims && anims->empty()) r.Fail("", "animations", "names no animation");
    if (anims) {
        for (auto& [name, value] : anims->items()) {
            const std::string where = "animations." + name;
            float duration = 1;
            bool loop = false;
            std::string why;
            // A bare number is the duration.
            if (value.is_number()) {
                // `"Laugh": 1.5` and `"Laugh": {"duration": 1.5}` give the same entry; only the
                // object form can ask for looping.
                if (!engine::ReadValue(value, duration, why)) r.Fail("animations", name, why);
            } else {
                r.Required(value, where, "duration", duration);
                r.Optional(value, where, "loop", loop);
            }
            if (duration < 0) r.Fail(where, "duration", "must not be negative");
            // A negative duration has been reported above, but reading goes on, so it is clamped:
            // -2 is stored as 0.
            animations.push_back(nlohmann::json{{"name", name}, {"duration", std::max(duration, 0.0f)}});
            names.insert(name);
            if (loop) loops.push_back(name);
        }
    }
    // The special animations are the ones a skin may lack; every other animation every ball has.
    std::vector<std::string> specials;
    if (r.Optional(json, "", "specials", specials))
        for (const std::string& special : specials)
            if (!names.count(special)) r.Fail("", "specials", "'" + special + "' is not an animation");
    std::map<std::string, nlohmann::json> skins;
    if (const nlohmann::json* list = r.Array(json, "", "skins", true)) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const nlohmann::json& s = (*list)[i];
            const std::string where = engine::JsonReader::Index("skins", i);
            std::string name, pattern;
            // A skin without a readable name cannot be matched to an index, so the rest of its
            // entry is not checked.
            if (!r.IsObject(s, where) || !r.Required(s, where, "name", name)) continue;
            // Colours are only checked here, and absent ones are accepted. The text itself reaches
            // the data set through the skin's style.
            for (const char* key : {"body", "shade", "outline", "accent", "accent2"}) {
                auto colour = s.find(key);
                engine::Color ignored;
                std::string why;
                if (colour != s.end() && (!colour->is_string() || !engine::ReadValue(*colour, ignored, why)))
                    r.Fail(where, key, "expected a colour \"#rrggbb\", got " + colour->dump());
            }
            // The `contains` test keeps a skin that names no pattern from being held against the
            // pattern list.
            if (r.Optional(s, where, "pattern", pattern) && s.contains("pattern") &&
                std::find(std::begin(BallLook::PATTERNS), std::end(BallLook::PATTERNS), pattern) ==
                    std::end(BallLook::PATTERNS))
                r.Fail(where, "pattern", "'" + pattern + "' is not a pattern");
            std::vector<std::string> lacks;
            if (r.Optional(s, where, "lacks", lacks))
                for (const std::string& lacked : lacks)
                    if (std::find(specials.begin(), specials.end(), lacked) == specials.end())
                        r.Fail(where, "lacks", "'" + lacked + "' is not one of the special animations");
            // Stored even when a check above failed, since the fault is already noted. Of two
            // entries with one name the later wins.
            skins[name] = s;
        }
    }
    for (int i = 0; i < BallSkinIndex::SKIN_COUNT; ++i) {
        std::string name = BallSkinIndex::NameOf(i);
        nlohmann::json style = nlohmann::json::object();
        // Each skin starts from a copy of the full list and loses what it lacks: with Laugh and
        // Wow in the file, a skin lacking Wow keeps only Laugh.
        nlohmann::json own = animations;
        if (auto it = skins.find(name); it != skins.end()) {
            style = it->second;
            // The type is tested again because a malformed `lacks` was only reported earlier and
            // is still in the copied style.
            if (style.contains("lacks") && style["lacks"].is_array()) {
                nlohmann::json kept = nlohmann::json::array();
                for (auto& a : own) {
                    bool lacked = false;
                    for (auto& l : style["lacks"]) lacked = lacked || l == a["name"];
                    if (!lacked) kept.push_back(a);
                }
                own = kept;
            }
        } else if (anims) {
            // Reported only when the animations could be read. The empty object that Load passes
            // as a fallback therefore adds no complaint per skin.
            r.Fail("skins", "", "skin \"" + name + "\" is missing");
        }
        // Replaces any `loop` in the skin's own entry, so that looping is the same for all skins.
        style["loop"] = loops;
        std::string setError;
        auto set = MakeSet(name, own, style, setError);
        // The second try drops the skin's look and its `lacks`, keeping just the animations and
        // the loop list. The slot has to be filled either way: leaving one out would shift each
        // later skin to the wrong index.
        if (!set) {
            r.Fail("skins", name, setError);
            set = MakeSet(name, animations, nlohmann::json{{"loop", loops}}, setError);
        }
        data.ballSpines.push_back(std::move(set));
    }
    error = r.FirstError();
    return data;
}

BallSpineInstaller::BallSpineData BallSpineInstaller::Load(engine::Resources& resources, std::string& error) {
    auto json = resources.LoadJson(FILE);
    if (!json) {
        error = json.Error();
        std::string ignored;
        // An empty object still yields an entry for each skin. Its complaints go to `ignored` so
        // that they don't replace the reason the file failed to load.
        return FromJson(nlohmann::json::object(), ignored);
    }
    auto data = FromJson(*json, error);
    if (!error.empty()) error = json.file + ": " + error;
    return data;
}

bool BallSpineInstaller::InstallBindings(engine::DiContainer& container) {
    std::string error;
    auto data = std::make_shared<BallSpineData>(Load(engine::Resources::Default(), error));
    if (!error.empty()) engine::Log::Error(error);
    // Bound after an error too, so that users of the data find a list; the return value alone
    // tells the caller that something was wrong.
    container.BindInstance<BallSpineData>(data);
    return error.empty();
}

bool BallSpineInstaller::IsLooping(const engine::SkeletonData& data, std::string_view animation) {
    // `contains` has to come first: `style` is const here, and indexing a const JSON object by an
    // absent key is undefined. A set without a loop list loops nothing.
    if (!data.style.contains("loop") || !data.style["loop"].is_array()) return false;
    for (auto& name : data.style["loop"])
        if (name.is_string() && name.get<std::string>() == animation) return true;
    return false;
}

}  // namespace game
