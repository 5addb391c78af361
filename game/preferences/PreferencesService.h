#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/camera/MotionComfort.h"
#include "game/preferences/PlayerPreferences.h"

namespace engine {
class InputState;
}

namespace game {

// The player's preferences while the game runs: it reads them once, puts each in force (the input's
// control mapping, the camera's shake step, the window mode through a hook the application sets) and
// writes the file again after every change. Without a file (a test, a machine player's run) the
// changes apply and nothing is written.
class PreferencesService {
  public:
    // Reads `folder`/settings.json when a folder is given; a missing file is the defaults, silently.
    explicit PreferencesService(std::filesystem::path folder = {});

    const PlayerPreferences& preferences() const { return preferences_; }
    // Bound in the project container so the camera and the effects read it; it lives here.
    const std::shared_ptr<MotionComfort>& comfort() const { return comfort_; }
    const std::filesystem::path& file() const { return file_; }
    // The last write's failure, empty after a good one.
    const std::string& saveFailure() const { return saveFailure_; }

    // The input state whose mapping follows the preferences (and is read back after a remap).
    void AttachInput(engine::InputState* input);
    using WindowHook = std::function<void(WindowMode)>;
    void SetWindowHook(WindowHook hook);

    void SetShake(ShakeStep step);
    void SetWindowMode(WindowMode mode);
    void SetControls(const engine::ControlMapping& mapping);
    // The input's mapping after a capture changed it there.
    void ControlsChangedInInput();
    void ResetControls();

  private:
    void Save();

    std::filesystem::path file_;
    PlayerPreferences preferences_;
    std::shared_ptr<MotionComfort> comfort_ = std::make_shared<MotionComfort>();
    engine::InputState* input_ = nullptr;
    WindowHook windowHook_;
    std::string saveFailure_;
};

}  // namespace game
