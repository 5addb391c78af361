#pragma once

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

class Popup;
struct DataMessage;

// The popups of one scene: each kind is built on first request from "Popup/" + its name and kept for
// reuse; the back key hides the topmost open one; every DataMessage shows as a notice. A template
// that cannot be read is logged and gives no popup.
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

    // The back key: hides the last created popup that is open. False when none was open.
    bool Back();

  private:
    struct Entry {
        engine::Handle<engine::Component> popup;
        std::type_index type;
    };
    void OnMessage(const DataMessage& message);

    engine::DiContainer& container_;
    engine::Runtime& runtime_;
    engine::SignalBus& signalBus_;
    std::vector<Entry> popups_;
};

}  // namespace game
