#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/di/Lifecycle.h"

namespace engine {
class Component;
class DiContainer;
class Runtime;
class SignalBus;
}  // namespace engine

namespace game {

class LoadingScene;
class Popup;
struct DataMessage;
struct SignalTransferScene;

// The popups of one scene: each kind is built on first request from "Popup/" + its name and kept for
// reuse; the back key hides the topmost open one; every DataMessage shows as a notice. A template
// that cannot be read is logged and gives no popup. It also moves the game between scenes: from the
// splash and the main menu behind a loading screen, from the others at once. A scene accepts one
// transfer: once one has started, later requests are dropped (unless the scene could not be loaded).
class PopupController : public engine::IInitializable, public engine::ITickable, public engine::ILateDisposable {
  public:
    enum class POPUP_NAME {
        DailyReward,
        Loading,
        Loading2,
        LuckySpin,
        Message,
        Pause,
        PopupReward,
        Skin,
        RateUs,
        GetFreeSkin,
        Information,
        Settings,
    };
    static const char* Name(POPUP_NAME name);

    // Popups draw above the level screen and below loading screens and the sponsor break.
    static constexpr int SORTING_ORDER = 100;
    const std::string path = "Popup/";

    explicit PopupController(engine::DiContainer& container);

    void Initialize() override;
    void Tick() override;
    void LateDispose() override;

    template <class T>
    T* ShowPopup(POPUP_NAME name) {
        return static_cast<T*>(ShowPopup(name, typeid(T)));
    }
    Popup* ShowPopup(POPUP_NAME name, std::type_index type);
    // A new loading screen from the template: its popup is a LoadingScene of any kind.
    LoadingScene* ShowLoading(POPUP_NAME name);

    // The back key: hides the last created popup that is open. False when none was open (then
    // `onBackUnanswered` runs, if set). A loading screen takes the key and ignores it.
    bool Back();
    std::function<void()> onBackUnanswered;

    // The loading screen this scene started, while it lives.
    engine::Component* loadingObj() const { return loadingObj_.Get(); }
    bool transferStarted() const { return transferStarted_; }

  private:
    struct Entry {
        engine::Handle<engine::Component> popup;
        std::type_index type;
    };
    Popup* Create(POPUP_NAME name, const std::function<bool(Popup&)>& fits, std::type_index type);
    void OnMessage(const DataMessage& message);
    void OnTransfer(const SignalTransferScene& transfer);

    engine::DiContainer& container_;
    engine::Runtime& runtime_;
    engine::SignalBus& signalBus_;
    std::vector<Entry> popups_;
    engine::Handle<engine::Component> loadingObj_;
    bool transferStarted_ = false;
};

}  // namespace game
