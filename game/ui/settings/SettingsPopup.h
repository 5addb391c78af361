#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/ControlMapping.h"
#include "game/camera/MotionComfort.h"
#include "game/ui/popup/Popup.h"

namespace engine {
class InputState;
class RemapCapture;
class Text;
}  // namespace engine

namespace game {

class PopupController;
class PreferencesService;

// The player's settings: the shake step, window or fullscreen, and the controls with their keys and
// pad inputs. Choosing a key or pad cell waits for the new input (Escape or the pad's B cancels); an
// input already used elsewhere is swapped, and the line under the table says so. "Reset to defaults"
// puts the shipped mapping back. Everything applies and is kept at once.
//
// Mouse and touch press the cells; the keyboard and the pad walk them with the popups' focus (arrows
// or the d-pad, Enter, Space or A to choose) and Back closes the screen.
class SettingsPopup : public Popup {
  public:
    // The controls listed, in order, with the number of key and pad cells each shows.
    static constexpr int KEY_CELLS = 3;
    static constexpr int PAD_CELLS = 1;

    static void Register(engine::ComponentRegistry& registry);
    // Opens the screen through the scene's popups (built on first use); null when it cannot be built.
    static SettingsPopup* Open(PopupController& popups);

    PreferencesService* preferences = nullptr;
    engine::InputState* input = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnClosedPopup() override;

    // What the cells show now, for tests and the picture: "Space", "Pad A", "Press a key...", "-".
    std::string CellText(engine::Control control, engine::ControlDevice device, int index) const;
    const std::string& status() const { return status_; }
    bool capturing() const;
    // The cell of a control's `index`-th key or pad input, and the button of a shake step.
    engine::Button* CellButton(engine::Control control, engine::ControlDevice device, int index) const;
    engine::Button* ShakeButton(ShakeStep step) const;

    // The actions behind the items, as a press of each runs them.
    void ChooseShake(int step);
    void ChooseWindow(bool fullscreen);
    void BeginCapture(engine::Control control, engine::ControlDevice device, int index);
    void ResetControls();

  private:
    struct Item {
        engine::Button* button = nullptr;
        engine::Image* image = nullptr;
        engine::Text* label = nullptr;
        int row = 0, column = 0;
        std::function<void()> action;
        std::function<bool()> selected;  // drawn in the accent when true
    };
    void Build();
    Item& AddItem(engine::GameObject& parent, engine::Vector2 at, engine::Vector2 size, int row, int column,
                  const std::string& text, std::function<void()> action);
    void Refresh();
    void CancelCapture();

    std::vector<Item> items_;
    std::vector<int> listeners_;
    std::unique_ptr<engine::RemapCapture> capture_;
    engine::Text* statusText_ = nullptr;
    std::string status_;
    bool built_ = false;
};

}  // namespace game
