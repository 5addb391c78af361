#pragma once

#include <string>
#include <vector>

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

    static constexpr int DEFAULT_VIBRATION_MS = 300;
};

// The desktop: vibration rumbles the connected game controllers (a log line when there is none),
// web addresses open in the system's browser.
class DesktopDeviceServices : public DeviceServices {
public:
    explicit DesktopDeviceServices(SdlInput* controllers) : controllers_(controllers) {}
    void Vibrate(int milliseconds = DEFAULT_VIBRATION_MS) override;
    bool OpenUrl(const std::string& url) override;

private:
    SdlInput* controllers_;
};

// Headless runs and tests: nothing happens on the machine; each request is logged and remembered.
class HeadlessDeviceServices : public DeviceServices {
public:
    void Vibrate(int milliseconds = DEFAULT_VIBRATION_MS) override;
    bool OpenUrl(const std::string& url) override;

    int vibrations() const { return vibrations_; }
    const std::vector<std::string>& openedUrls() const { return urls_; }

private:
    int vibrations_ = 0;
    std::vector<std::string> urls_;
};

}  // namespace engine
