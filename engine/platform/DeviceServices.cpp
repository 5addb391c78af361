/*
 * Carries out device requests in two ways: the desktop class passes them to SDL, the controllers
 * and the notifier, while the headless one records them and reports success.
 */
#include "engine/platform/DeviceServices.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/SdlInput.h"

namespace engine {

void DesktopDeviceServices::Vibrate(int milliseconds) {
    // A null controller pointer and a Rumble that no controller accepts both fall through to the
    // log line.
    if (controllers_ && controllers_->Rumble(0.75f, milliseconds)) return;
    Log::Info("vibrate " + std::to_string(milliseconds) + " ms (no game controller to rumble)");
}

bool DesktopDeviceServices::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("cannot open " + url + " (" + SDL_GetError() + ")");
    return false;
}

void HeadlessDeviceServices::Vibrate(int milliseconds) {
    ++vibrations_;
    Log::Info("vibrate " + std::to_string(milliseconds) + " ms (headless)");
}

bool HeadlessDeviceServices::OpenUrl(const std::string& url) {
    urls_.push_back(url);
    Log::Info("open " + url + " (headless)");
    return true;
}

bool HeadlessDeviceServices::ShowNotification(const std::string& title, const std::string& text) {
    notifications_.push_back(title + ": " + text);
    Log::Info("notification " + title + " (headless)");
    return true;
}

bool DesktopDeviceServices::HasFocus() const {
    // SDL gives the window of this program that has the keyboard, or null when none does.
    return SDL_GetKeyboardFocus() != nullptr;
}

bool DesktopDeviceServices::ShowNotification(const std::string& title, const std::string& text) {
    // True means the text was queued, not that it has appeared.
    return notifier_.Show(title, text);
}

}  // namespace engine
