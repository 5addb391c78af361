/*
 * Builds the settings screen in code and keeps its cells in step with the preferences and the
 * input mapping. Awake creates the capture helper and the layout once; each OnEnable then clears
 * the status line, redraws and shows the screen. A press runs the item's action, which changes a
 * preference or starts a wait for a new input, and the action ends in Refresh, the one place where
 * cells are recoloured and relabelled. Items are found again by row and column, so the layout, the
 * redraw and the button lookups must agree on that grid.
 */
#include "game/ui/settings/SettingsPopup.h"

#include <algorithm>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/input/InputSystem.h"
#include "engine/input/RemapCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/preferences/PreferencesService.h"
#include "game/ui/popup/PopupController.h"
#include "game/ui/popup/PopupFields.h"

namespace game {

using engine::Color;
using engine::Control;
using engine::ControlDevice;
using engine::GameObject;
using engine::InputBinding;
using engine::Vector2;

namespace {

// The level screen's colours: a dark navy panel, white outlined text, gold for what is chosen.
constexpr Color PANEL{0.1f, 0.13f, 0.25f, 1};
constexpr Color HEADER{0.16f, 0.52f, 0.5f, 1};
constexpr Color CELL{0.22f, 0.3f, 0.5f, 1};
constexpr Color CHOSEN{0.95f, 0.7f, 0.18f, 1};
constexpr Color WAITING{0.9f, 0.4f, 0.3f, 1};
constexpr Color INK{0.05f, 0.07f, 0.15f, 1};

// The order here is the order of the table rows: Build, Refresh and CellButton each turn a
// position in this array into a row by adding ROW_CONTROLS, so Jump, at position 2, is row 4.
constexpr Control LISTED[] = {Control::Left, Control::Right, Control::Jump, Control::Pause, Control::Back};
constexpr float CELL_X[] = {-250, 20, 290, 560};  // three key columns, then the pad's
constexpr float LABEL_X = -590;
// Control row r sits at TABLE_TOP - r * ROW_STEP, which gives 70, -10, -90, -170 and -250. A sixth
// control would land on -330, where the status line is.
constexpr float ROW_SHAKE = 320, ROW_WINDOW = 220, TABLE_TOP = 70, ROW_STEP = 80;

// The shake row is 0, the window row 1, the controls 2..6 and the buttons at the foot 7.
constexpr int ROW_CONTROLS = 2;
constexpr int ROW_FOOT = ROW_CONTROLS + static_cast<int>(std::size(LISTED));

// Gives the modifiers and the phone's back key short names that fit a cell; other keys keep the
// engine's name.
std::string KeyLabel(engine::Key key) {
    switch (key) {
        case engine::Key::AcBack:
            return "Phone back";
        case engine::Key::LeftShift:
            return "L Shift";
        case engine::Key::RightShift:
            return "R Shift";
        case engine::Key::LeftCtrl:
            return "L Ctrl";
        case engine::Key::RightCtrl:
            return "R Ctrl";
        case engine::Key::LeftAlt:
            return "L Alt";
        case engine::Key::RightAlt:
            return "R Alt";
        default:
            break;
    }
    std::string name(engine::KeyName(key));
    // Only a four-character name loses its prefix, so "Num7" becomes "7" while a longer name that
    // starts with "Num" stays whole.
    if (name.size() == 4 && name.rfind("Num", 0) == 0) return name.substr(3);
    return name;
}

// The code of a binding means a key, a pad button or a pad axis depending on its kind, so the kind
// must be checked before the cast. An axis also needs its sign, since each direction is a binding
// of its own.
std::string BindingLabel(const InputBinding& b) {
    switch (b.kind) {
        case InputBinding::Kind::Key:
            return KeyLabel(static_cast<engine::Key>(b.code));
        case InputBinding::Kind::PadButton: {
            std::string name(engine::PadButtonName(static_cast<engine::PadButton>(b.code)));
            if (name.rfind("Dpad", 0) == 0) return "D-pad " + name.substr(4);
            return "Pad " + name;
        }
        case InputBinding::Kind::PadAxis: {
            const auto axis = static_cast<engine::PadAxis>(b.code);
            // On the vertical axes a negative sign means up, so LeftY with sign -1 reads "Stick
            // up". The triggers ignore the sign.
            const bool negative = b.sign < 0;
            switch (axis) {
                case engine::PadAxis::LeftX:
                    return negative ? "Stick left" : "Stick right";
                case engine::PadAxis::LeftY:
                    return negative ? "Stick up" : "Stick down";
                case engine::PadAxis::RightX:
                    return negative ? "R stick left" : "R stick right";
                case engine::PadAxis::RightY:
                    return negative ? "R stick up" : "R stick down";
                case engine::PadAxis::TriggerLeft:
                    return "L trigger";
                case engine::PadAxis::TriggerRight:
                    return "R trigger";
                case engine::PadAxis::Count:
                    break;
            }
            return "Stick";
        }
    }
    return "?";
}

// Keeps the mapping's order, so an index into the result counts inputs of one device only: with a
// key, a pad button and a second key bound, the second key has index 1 here.
std::vector<InputBinding> OfDevice(const engine::ControlMapping& mapping, Control control,
                                   ControlDevice device) {
    std::vector<InputBinding> out;
    // Both sides are booleans: keys match the Keys device, and everything that is not a key,
    // buttons and axes alike, matches the pad.
    for (const InputBinding& b : mapping.Bindings(control))
        if ((b.kind == InputBinding::Kind::Key) == (device == ControlDevice::Keys)) out.push_back(b);
    return out;
}

// The anchors are the parent's centre, so `at` is an offset from there; a label inside a cell uses
// {0, 0}.
engine::Text& AddText(engine::Runtime& runtime, GameObject& parent, const std::string& name, Vector2 at,
                      Vector2 size, const std::string& text, float fontSize,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    GameObject& o = runtime.CreateObject(name, &parent.transform(), &parent.scene());
    o.AddComponent<engine::RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    auto& label = o.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.color = {1, 1, 1, 1};
    label.outlineColor = INK;
    label.outlineWidth = 4;
    return label;
}

engine::Image& AddBox(engine::Runtime& runtime, GameObject& parent, const std::string& name,
                      Vector2 anchorMin, Vector2 anchorMax, Vector2 at, Vector2 size, Color color) {
    GameObject& o = runtime.CreateObject(name, &parent.transform(), &parent.scene());
    o.AddComponent<engine::RectTransform>().Set(anchorMin, anchorMax, {0.5f, 0.5f}, at, size);
    auto& image = o.AddComponent<engine::Image>();
    image.color = color;
    return image;
}

}  // namespace

void SettingsPopup::Register(engine::ComponentRegistry& registry) {
    Fields<SettingsPopup>(registry, "SettingsPopup");
}

SettingsPopup* SettingsPopup::Open(PopupController& popups) {
    return popups.ShowPopup<SettingsPopup>(PopupController::POPUP_NAME::Settings);
}

void SettingsPopup::Inject(engine::DiContainer& container) {
    Popup::Inject(container);
    preferences = container.TryResolve<PreferencesService>();
}

// The layout is built even without an input system. There is no capture_ then: the control cells
// show "-" and pressing them does nothing.
void SettingsPopup::Awake() {
    if (auto* system = runtime().FindSystem<engine::InputSystem>()) input = &system->keys();
    if (input) capture_ = std::make_unique<engine::RemapCapture>(*input);
    Build();
}

// The status is cleared first, so a message from the last visit does not show when the screen is
// opened again.
void SettingsPopup::OnEnable() {
    status_.clear();
    Refresh();
    Show();
}

// A wait must not outlast the screen, or an input meant for the game could still be taken as a new
// binding.
void SettingsPopup::OnClosedPopup() {
    CancelCapture();
}

// Entry i of listeners_ belongs to entry i of items_, because AddItem adds to both together. The
// capture goes too, as its callback holds a pointer to this object.
void SettingsPopup::OnDestroy() {
    for (std::size_t i = 0; i < items_.size() && i < listeners_.size(); ++i)
        if (items_[i].button) items_[i].button->onClick.RemoveListener(listeners_[i]);
    capture_.reset();
    Popup::OnDestroy();
}

bool SettingsPopup::capturing() const {
    return capture_ && capture_->waiting();
}

// Runs once, since a second pass would double the cells and their listeners. References returned
// by AddItem point into items_, which may move as it grows, so each one has to be finished before
// the next AddItem call.
void SettingsPopup::Build() {
    if (built_) return;
    built_ = true;
    engine::Runtime& rt = runtime();
    GameObject& root = gameObject();
    if (!root.GetComponent<engine::RectTransform>())
        root.AddComponent<engine::RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    background = &AddBox(rt, root, "Background", {0, 0}, {1, 1}, {0, 0}, {0, 0}, endColor);
    engine::Image& panelImage =
        AddBox(rt, root, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1560, 1000}, PANEL);
    GameObject& panel = panelImage.gameObject();
    popup = &panel.transform();
    AddBox(rt, panel, "Header", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 430}, {1560, 140}, HEADER).raycastTarget =
        false;
    AddText(rt, panel, "Title", {0, 430}, {1200, 120}, "Settings", 72);

    AddText(rt, panel, "ShakeLabel", {LABEL_X, ROW_SHAKE}, {360, 80}, "Shake and flashes", 34);
    // The column number is cast to ShakeStep and compared with its value, so these names must
    // stand in the order of the enum.
    const char* steps[] = {"Full", "Reduced", "Off"};
    for (int i = 0; i < 3; ++i) {
        Item& item =
            AddItem(panel, {CELL_X[i], ROW_SHAKE}, {250, 84}, 0, i, steps[i], [this, i] { ChooseShake(i); });
        // Asked anew at each Refresh, so the highlight follows the stored preference and not the
        // last press. Without preferences no step is highlighted.
        item.selected = [this, i] {
            return preferences && static_cast<int>(preferences->preferences().shake) == i;
        };
    }
    AddText(rt, panel, "WindowLabel", {LABEL_X, ROW_WINDOW}, {360, 80}, "Window", 34);
    const char* modes[] = {"Window", "Fullscreen"};
    for (int i = 0; i < 2; ++i) {
        // Column 1 means fullscreen, both for the action and for the highlight below.
        Item& item = AddItem(panel, {CELL_X[i], ROW_WINDOW}, {250, 84}, 1, i, modes[i],
                             [this, i] { ChooseWindow(i == 1); });
        item.selected = [this, i] {
            return preferences && (preferences->preferences().window == WindowMode::Fullscreen) == (i == 1);
        };
    }

    AddText(rt, panel, "KeysHeading", {CELL_X[1], TABLE_TOP + 70}, {800, 60}, "Keyboard", 36);
    AddText(rt, panel, "PadHeading", {CELL_X[3], TABLE_TOP + 70}, {260, 60}, "Gamepad", 36);
    for (std::size_t r = 0; r < std::size(LISTED); ++r) {
        const Control control = LISTED[r];
        // For Jump r is 2, so its cells are at y = 70 - 160 = -90 in row 4: keys in columns 0 to
        // 2, the pad in column 3.
        const float y = TABLE_TOP - static_cast<float>(r) * ROW_STEP;
        const int row = ROW_CONTROLS + static_cast<int>(r);
        AddText(rt, panel, std::string(engine::ControlName(control)) + "Label", {LABEL_X, y}, {360, 70},
                std::string(engine::ControlName(control)), 36);
        for (int k = 0; k < KEY_CELLS; ++k)
            AddItem(panel, {CELL_X[k], y}, {250, 68}, row, k, "",
                    [this, control, k] { BeginCapture(control, ControlDevice::Keys, k); });
        // Pad cells continue the column count after the keys, but the index handed to BeginCapture
        // starts again at 0, as it counts within the pad's own inputs.
        for (int p = 0; p < PAD_CELLS; ++p)
            AddItem(panel, {CELL_X[KEY_CELLS + p], y}, {250, 68}, row, KEY_CELLS + p, "",
                    [this, control, p] { BeginCapture(control, ControlDevice::Pad, p); });
    }
    statusText_ = &AddText(rt, panel, "Status", {0, -330}, {1440, 60}, "", 34);
    AddText(rt, panel, "MenuKeys", {0, -385}, {1440, 50},
            "Menus: arrow keys or d-pad to move, Enter, Space or pad A to choose, Escape or pad B to go back",
            28);
    AddItem(panel, {-260, -445}, {440, 80}, ROW_FOOT, 0, "Reset to defaults", [this] { ResetControls(); });
    Item& done = AddItem(panel, {260, -445}, {440, 80}, ROW_FOOT, 1, "Done", [] {});
    // Must be set before the base class attaches its close listener, which is why the layout is
    // built in Awake.
    btnClose = done.button;
    done.action = nullptr;  // the base's close listener hides the screen
}

// Adds one cell and its click listener and returns the stored item, so the caller can set what the
// parameters don't cover. The reference is good only until the next call.
SettingsPopup::Item& SettingsPopup::AddItem(GameObject& parent, Vector2 at, Vector2 size, int row, int column,
                                            const std::string& text, std::function<void()> action) {
    engine::Runtime& rt = runtime();
    engine::Image& image = AddBox(rt, parent, "Cell" + std::to_string(row) + "_" + std::to_string(column),
                                  {0.5f, 0.5f}, {0.5f, 0.5f}, at, size, CELL);
    auto& button = image.gameObject().AddComponent<engine::Button>();
    Item item;
    item.button = &button;
    item.image = &image;
    // The taller cells, 80 and 84 high, get size 38; the table's cells, 68 high, get 34.
    item.label = &AddText(rt, image.gameObject(), "Label", {0, 0}, size, text, size.y > 75 ? 38 : 34);
    item.row = row;
    item.column = column;
    item.action = std::move(action);
    items_.push_back(std::move(item));
    const std::size_t index = items_.size() - 1;
    // The listener keeps an index and not a pointer to the item, because items_ may move its
    // elements when it grows. The action is looked up at the press, so clearing it later, as for
    // Done, takes effect. Presses while canClose is false are dropped.
    listeners_.push_back(button.onClick.AddListener([this, index] {
        if (!canClose || index >= items_.size() || !items_[index].action) return;
        PlayClickButton();
        items_[index].action();
    }));
    return items_.back();
}

// The waiting cell shows a prompt in place of its binding. Otherwise the index picks from the
// control's inputs on that device, and one past the end gives "-": with two keys bound, the third
// key cell is empty.
std::string SettingsPopup::CellText(Control control, ControlDevice device, int index) const {
    if (capture_ && capture_->waiting() && capture_->control() == control && capture_->device() == device &&
        static_cast<int>(capture_->index()) == index)
        return device == ControlDevice::Keys ? "Press a key" : "Press a button";
    if (!input) return "-";
    const auto list = OfDevice(input->mapping(), control, device);
    return index < static_cast<int>(list.size()) ? BindingLabel(list[static_cast<std::size_t>(index)]) : "-";
}

// Redraws every item from current state, so callers need not know which cells a change touched; a
// swap, for example, alters two controls at once.
void SettingsPopup::Refresh() {
    for (Item& item : items_) {
        Color color = item.selected && item.selected() ? CHOSEN : CELL;
        bool waiting = false;
        if (item.row >= ROW_CONTROLS && item.row < ROW_FOOT) {
            // Turns the grid position back into a control and an input: row 4, column 3 is
            // LISTED[2], Jump, with the pad's index 3 - 3 = 0.
            const Control control = LISTED[item.row - ROW_CONTROLS];
            const bool pad = item.column >= KEY_CELLS;
            const int index = pad ? item.column - KEY_CELLS : item.column;
            const ControlDevice device = pad ? ControlDevice::Pad : ControlDevice::Keys;
            item.label->text = CellText(control, device, index);
            waiting = capture_ && capture_->waiting() && capture_->control() == control &&
                      capture_->device() == device && static_cast<int>(capture_->index()) == index;
        }
        // Comes last so that the waiting colour wins over the others.
        if (waiting) color = WAITING;
        item.image->color = color;
    }
    if (statusText_) statusText_->text = status_;
}

void SettingsPopup::ChooseShake(int step) {
    if (preferences) preferences->SetShake(static_cast<ShakeStep>(step));
    Refresh();
}

void SettingsPopup::ChooseWindow(bool fullscreen) {
    if (preferences) preferences->SetWindowMode(fullscreen ? WindowMode::Fullscreen : WindowMode::Window);
    Refresh();
}

// Returns at once; the lambda runs when the capture ends, with a binding or a cancel. The index
// counts inputs of the given device, as CellText does, and may name an empty cell.
void SettingsPopup::BeginCapture(Control control, ControlDevice device, int index) {
    if (!capture_) return;
    status_ = std::string(device == ControlDevice::Keys ? "Press a key for " : "Press a pad button for ") +
              std::string(engine::ControlName(control)) +
              (device == ControlDevice::Keys ? " - Escape cancels" : " - B cancels");
    capture_->Begin(
        control, device, static_cast<std::size_t>(index), [this](const engine::RemapCapture::Result& r) {
            if (r.outcome == engine::RemapCapture::Outcome::Cancelled) {
                status_ = "Nothing changed";
            } else {
                // The result supplies the control and binding for the message. If another control
                // held the input, it is named as well: it either "took" the input replaced here,
                // or "lost it" when there was none to give in exchange. Pressing Jump's key for
                // Pause could read "Pause is now Space; Jump took P".
                status_ = std::string(engine::ControlName(r.control)) + " is now " + BindingLabel(r.binding);
                if (r.rebound.swappedWith)
                    status_ +=
                        "; " + std::string(engine::ControlName(*r.rebound.swappedWith)) +
                        (r.rebound.replaced ? " took " + BindingLabel(*r.rebound.replaced) : " lost it");
                // Called only after a real change, since a cancelled capture leaves the mapping as
                // it was.
                if (preferences) preferences->ControlsChangedInInput();
            }
            Refresh();
        });
    // The prompt and the waiting colour depend on capture_, so this redraw has to follow Begin.
    Refresh();
}

void SettingsPopup::CancelCapture() {
    if (capture_) capture_->Cancel();
}

// The wait is ended first, or the next input would alter the mapping just restored. The status is
// written after that, so the reset's own message is the one shown.
void SettingsPopup::ResetControls() {
    CancelCapture();
    // With preferences the reset goes through them; the input's mapping is set directly only when
    // there are none.
    if (preferences)
        preferences->ResetControls();
    else if (input)
        input->SetMapping(engine::ControlMapping::Defaults());
    status_ = "The shipped controls are back";
    Refresh();
}

// Gives null for a control that is not listed or a column without a cell. For keys the index must
// stay below KEY_CELLS, as 3 is already the pad's column.
engine::Button* SettingsPopup::CellButton(Control control, ControlDevice device, int index) const {
    for (std::size_t r = 0; r < std::size(LISTED); ++r) {
        if (LISTED[r] != control) continue;
        const int column = device == ControlDevice::Keys ? index : KEY_CELLS + index;
        for (const Item& item : items_)
            if (item.row == ROW_CONTROLS + static_cast<int>(r) && item.column == column) return item.button;
    }
    return nullptr;
}

// Relies on the column of a shake button being the value of its step.
engine::Button* SettingsPopup::ShakeButton(ShakeStep step) const {
    for (const Item& item : items_)
        if (item.row == 0 && item.column == static_cast<int>(step)) return item.button;
    return nullptr;
}

}  // namespace game
