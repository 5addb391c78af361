#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/input/ControlMapping.h"
#include "game/camera/MotionComfort.h"

namespace game {

enum class WindowMode { Window, Fullscreen };

std::string_view WindowModeName(WindowMode mode);

// The player's own preferences, kept apart from game progress in plain JSON:
//   {"shake": "full" | "reduced" | "off", "window": "window" | "fullscreen",
//    "controls": {"Left": ["Key:Left", "Key:A", ...], ...}}
// A damaged or unknown value reads as its default with one log line; everything else in the file,
// also keys this build does not know, is written back as it was.
class PlayerPreferences {
  public:
    static constexpr const char* FILE_NAME = "settings.json";
    static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;

    ShakeStep shake = ShakeStep::Full;
    WindowMode window = WindowMode::Window;
    engine::ControlMapping controls = engine::ControlMapping::Defaults();

    // Reads the file's text; `source` names it in log lines. Returns the number of values that read as
    // their defaults because they were damaged (a text that is no JSON object counts as one).
    int Read(std::string_view text, std::string_view source);
    std::string Write() const;

  private:
    nlohmann::json kept_ = nlohmann::json::object();
};

}  // namespace game
