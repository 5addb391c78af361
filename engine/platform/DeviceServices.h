#pragma once

#include <string>
#include <vector>

#include "engine/platform/DesktopNotifier.h"

namespace engine {

class SdlInput;

// What the game asks of the device besides drawing and sound: a short vibration and opening a web
// address (the store page). Phones add their own back end here.
class DeviceServices {
public:
    virtual ~DeviceServices() = default;
    virtual void Vibrate(int milliseconds = DEFAULT_VIBRATION_MS) = 0;
    // False when the address could not be handed to the system.
    virtual bool OpenUrl(const std::string& url) = 0;
    // True while the player has the game in front of them (a window of it has the keyboard).
    virtual bool HasFocus() const { return true; }
    // A notification on the desktop; false when the device has no notification service.
    virtual bool ShowNotification(const std::string&, const std::string&) { return false; }

    static constexpr int DEFAULT_VIBRATION_MS = 300;
};

// The desktop: vibration rumbles the connected game controllers (a log line when there is none),
// web addresses open in the system's browser.
class DesktopDeviceServices : public DeviceServices {
public:
    explicit DesktopDeviceServices(SdlInput* controllers) : controllers_(controllers) {}
    void Vibrate(int milliseconds = DEFAULT_VIBRATION_MS) override;
    bool OpenUrl(const std::string& url) override;
    bool HasFocus() const override;
    bool ShowNotification(const std::string& title, const std::string& text) override;

private:
    SdlInput* controllers_;
    DesktopNotifier notifier_;
};

// Headless runs and tests: nothing happens on the machine; each request is logged and remembered.
class HeadlessDeviceServices : public DeviceServices {
public:
    void Vibrate(int milliseconds = DEFAULT_VIBRATION_MS) override;
    bool OpenUrl(const std::string& url) override;
    bool HasFocus() const override { return focused; }
    bool ShowNotification(const std::string& title, const std::string& text) override;

    int vibrations() const { return vibrations_; }
    const std::vector<std::string>& openedUrls() const { return urls_; }
    const std::vector<std::string>& notifications() const { return notifications_; }
    // Tests take the window away from the player.
    bool focused = true;

private:
    int vibrations_ = 0;
    std::vector<std::string> urls_;
    std::vector<std::string> notifications_;
};

}  // namespace engine
