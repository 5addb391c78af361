#pragma once

#include "engine/core/ObjectHandle.h"
#include "game/sound/SoundClickButton.h"

namespace engine {
class DeviceServices;
class SignalBus;
}  // namespace engine

namespace game {

// A setting switch: shows its "off" overlay exactly when the stored setting is off, read afresh
// each time the switch is shown, and flips the setting on a click.
class ButtonSettingToggle : public SoundClickButton {
  public:
    engine::ObjectHandle objOffSetting;
    bool isEnable = false;
    engine::SignalBus* signalBus = nullptr;

    void Inject(engine::DiContainer& container) override;
    void OnEnable() override;
    void OnButtonClick() override;

  protected:
    // Reads the switch's setting into isEnable.
    virtual void ReadSetting() = 0;
    virtual void ChangeState() = 0;
    void UpdateOverlay();
};

class ButtonSettingSound : public ButtonSettingToggle {
  public:
    static void Register(engine::ComponentRegistry& registry);

  protected:
    void ReadSetting() override;
    void ChangeState() override;
};

class ButtonSettingMusic : public ButtonSettingToggle {
  public:
    static void Register(engine::ComponentRegistry& registry);

  protected:
    void ReadSetting() override;
    void ChangeState() override;
};

class ButtonSettingVibration : public ButtonSettingToggle {
  public:
    static void Register(engine::ComponentRegistry& registry);
    void Inject(engine::DiContainer& container) override;

  protected:
    void ReadSetting() override;
    void ChangeState() override;

  private:
    engine::DeviceServices* device_ = nullptr;
};

}  // namespace game
