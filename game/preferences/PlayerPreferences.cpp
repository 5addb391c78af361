/*
 * Converts the preferences between JSON text and typed fields, tolerating damage value by value.
 * Read starts from the defaults, takes over what it can, and removes each damaged entry from the
 * parsed tree while counting it. The remaining tree is kept, and Write lays the current fields
 * over a copy of it, which is how unknown keys survive.
 */
#include "game/preferences/PlayerPreferences.h"

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"

namespace game {

namespace {

void Damaged(std::string_view source, const std::string& what) {
    engine::Log::Warning(std::string(source) + ": " + what + "; using the default");
}

}  // namespace

std::string_view WindowModeName(WindowMode mode) {
    return mode == WindowMode::Fullscreen ? "fullscreen" : "window";
}

int PlayerPreferences::Read(std::string_view text, std::string_view source) {
    *this = PlayerPreferences();
    // Exceptions are switched off, so bad text comes back as a discarded value. The early return
    // below leaves every field at its default and kept_ empty.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Damaged(source, root.is_discarded() ? "not JSON" : "not a JSON object");
        return 1;
    }
    int damaged = 0;
    if (auto it = root.find("shake"); it != root.end()) {
        auto step = it->is_string() ? ShakeStepFromName(it->get<std::string>()) : std::nullopt;
        if (step) {
            shake = *step;
        } else {
            Damaged(source, "'shake' is " + it->dump() + " (full, reduced or off)");
            root.erase(it);
            ++damaged;
        }
    }
    if (auto it = root.find("window"); it != root.end()) {
        // A value that is not a string matches neither name and takes the damaged branch.
        const std::string mode = it->is_string() ? it->get<std::string>() : std::string();
        if (mode == "window" || mode == "fullscreen") {
            window = mode == "fullscreen" ? WindowMode::Fullscreen : WindowMode::Window;
        } else {
            Damaged(source, "'window' is " + it->dump() + " (window or fullscreen)");
            root.erase(it);
            ++damaged;
        }
    }
    if (auto it = root.find("controls"); it != root.end()) {
        if (!it->is_object()) {
            Damaged(source, "'controls' is " + engine::DescribeJson(*it) + ", not an object");
            root.erase(it);
            ++damaged;
        } else {
            // Each control stands on its own: one bad list leaves the others as the player set them.
            for (auto entry = it->begin(); entry != it->end();) {
                std::string error;
                // ApplyJson expects an object of controls, so each entry is wrapped in one of its
                // own and can fail alone.
                nlohmann::json one = nlohmann::json::object();
                one[entry.key()] = entry.value();
                if (controls.ApplyJson(one, error)) {
                    ++entry;
                    continue;
                }
                Damaged(source, "controls: " + error);
                // Erasing yields the next entry, so the loop advances by itself only after a
                // success.
                entry = it->erase(entry);
                ++damaged;
            }
        }
    }
    kept_ = std::move(root);
    return damaged;
}

std::string PlayerPreferences::Write() const {
    // With {"shake": "off", "volume": 3} read before, "volume" stays and the three known keys are
    // replaced.
    nlohmann::json out = kept_;
    out["shake"] = std::string(ShakeStepName(shake));
    out["window"] = std::string(WindowModeName(window));
    out["controls"] = controls.ToJson();
    return out.dump(2) + "\n";
}

}  // namespace game
