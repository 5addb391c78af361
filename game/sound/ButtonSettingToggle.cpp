/*
 * Implements the sound, music and vibration switches on one shared base. Showing a switch copies
 * its GameStatic flag into isEnable and sets the overlay to match. A click plays the base button's
 * sound and reaches ChangeState, which flips the flag, tells whoever needs to know and redraws the
 * overlay.
 */
#include "game/sound/ButtonSettingToggle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/DeviceServices.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"

namespace game {

namespace {

// The setting signal exists only in the gameplay scene; elsewhere (the main menu) nobody listens
// for it, and firing an undeclared signal would be a programming error.
void Announce(engine::SignalBus* bus, SettingType type, bool isOn) {
    if (bus && bus->IsDeclared<SignalChangeSetting>()) bus->Fire(SignalChangeSetting(type, isOn));
}

template <class T>
void RegisterToggle(engine::ComponentRegistry& registry, const char* name) {
    // The field belongs to the base class, so its member pointer has the base's type and must be
    // cast to match the registered T.
    registry.Register<T>(name).Ref(
        "objOffSetting", static_cast<engine::ObjectHandle T::*>(&ButtonSettingToggle::objOffSetting));
}

}  // namespace

void ButtonSettingToggle::Inject(engine::DiContainer& container) {
    // The base call fetches the sound manager; without it the switch would click silently.
    SoundClickButton::Inject(container);
    signalBus = container.TryResolve<engine::SignalBus>();
}

void ButtonSettingToggle::OnEnable() {
    ReadSetting();
    UpdateOverlay();
}

void ButtonSettingToggle::OnButtonClick() {
    ChangeState();
}

void ButtonSettingToggle::UpdateOverlay() {
    // The overlay marks "off", hence the negation. A handle that yields no object is skipped.
    if (engine::GameObject* overlay = objOffSetting.Get()) overlay->SetActive(!isEnable);
}

void ButtonSettingSound::Register(engine::ComponentRegistry& registry) {
    RegisterToggle<ButtonSettingSound>(registry, "ButtonSettingSound");
}

void ButtonSettingSound::ReadSetting() {
    isEnable = GameStatic::SOUND;
}

void ButtonSettingSound::ChangeState() {
    isEnable = !isEnable;
    // Stored before the announcement, so a listener that reads GameStatic sees the new value.
    GameStatic::SOUND = isEnable;
    Announce(signalBus, SettingType::SOUND, isEnable);
    UpdateOverlay();
}

void ButtonSettingMusic::Register(engine::ComponentRegistry& registry) {
    RegisterToggle<ButtonSettingMusic>(registry, "ButtonSettingMusic");
}

void ButtonSettingMusic::ReadSetting() {
    isEnable = GameStatic::MUSIC;
}

void ButtonSettingMusic::ChangeState() {
    isEnable = !isEnable;
    GameStatic::MUSIC = isEnable;
    Announce(signalBus, SettingType::MUSIC, isEnable);
    UpdateOverlay();
}

void ButtonSettingVibration::Register(engine::ComponentRegistry& registry) {
    RegisterToggle<ButtonSettingVibration>(registry, "ButtonSettingVibration");
}

void ButtonSettingVibration::Inject(engine::DiContainer& container) {
    ButtonSettingToggle::Inject(container);
    // May stay null, in which case the switch still works but gives no buzz.
    device_ = container.TryResolve<engine::DeviceServices>();
}

void ButtonSettingVibration::ReadSetting() {
    isEnable = GameStatic::VIBRATION;
}

void ButtonSettingVibration::ChangeState() {
    isEnable = !isEnable;
    GameStatic::VIBRATION = isEnable;
    // Buzzes only when switched on, letting the player feel the setting at once. No signal is sent
    // for vibration.
    if (isEnable && device_) device_->Vibrate();
    UpdateOverlay();
}

}  // namespace game
