/*
 * Builds popups from templates on demand, keeps handles to them for reuse, and reacts to the back
 * key and to two signals from the bus. Requests go through ShowPopup, which reactivates a live
 * entry or calls Create; Create loads the template, finds a fitting Popup in it and appends an
 * entry. The list stays in creation order, which Back walks from the end. Messages end in a
 * NoticeMessage and transfers in a scene load, with loadingObj_ and transferStarted_ keeping two
 * transfers from overlapping. Signals are heard only between Initialize and LateDispose.
 */
#include "game/ui/popup/PopupController.h"

#include <functional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/input/InputSystem.h"
#include "game/core/GameStatic.h"
#include "game/core/ProjectSignals.h"
#include "game/services/SponsorBreakAds.h"
#include "game/ui/popup/LoadingScene.h"
#include "game/ui/popup/NoticeMessage.h"
#include "game/ui/popup/Popup.h"

namespace game {

// The text is both the template's file name under `path` and the label in error logs, so Pause
// loads "Popup/Pause". A new enum value needs its own case here.
const char* PopupController::Name(POPUP_NAME name) {
    switch (name) {
        case POPUP_NAME::DailyReward: return "DailyReward";
        case POPUP_NAME::Loading: return "Loading";
        case POPUP_NAME::Loading2: return "Loading2";
        case POPUP_NAME::LuckySpin: return "LuckySpin";
        case POPUP_NAME::Message: return "Message";
        case POPUP_NAME::Pause: return "Pause";
        case POPUP_NAME::PopupReward: return "PopupReward";
        case POPUP_NAME::Skin: return "Skin";
        case POPUP_NAME::RateUs: return "RateUs";
        case POPUP_NAME::GetFreeSkin: return "GetFreeSkin";
        case POPUP_NAME::Information: return "Information";
        case POPUP_NAME::Settings: return "Settings";
    }
    return "";
}

PopupController::PopupController(engine::DiContainer& container)
    : container_(container),
      runtime_(container.Resolve<engine::Runtime>()),
      signalBus_(container.Resolve<engine::SignalBus>()) {}

void PopupController::Initialize() {
    signalBus_.Subscribe<DataMessage>(
        this, std::function<void(const DataMessage&)>([this](const DataMessage& m) { OnMessage(m); }));
    signalBus_.Subscribe<SignalTransferScene>(
        this, std::function<void(const SignalTransferScene&)>([this](const SignalTransferScene& t) { OnTransfer(t); }));
}

// The subscribed lambdas capture this, so they have to go before the controller does.
void PopupController::LateDispose() {
    signalBus_.UnsubscribeAll(this);
}

void PopupController::Tick() {
    auto* input = runtime_.FindSystem<engine::InputSystem>();
    // A sponsor break above everything takes the key itself.
    auto* ads = container_.TryResolve<SponsorBreakAds>();
    if (ads != nullptr && ads->IsClipShowing()) return;
    if (input != nullptr && input->keys().BackPressed()) Back();
}

bool PopupController::Back() {
    if (LoadingScene::LiveCount() > 0) return true;
    // A destroyed popup leaves an empty handle and a closed one is inactive, so both are passed
    // over.
    for (auto it = popups_.rbegin(); it != popups_.rend(); ++it) {
        engine::Component* popup = it->popup.Get();
        if (popup == nullptr || !popup->gameObject().activeInHierarchy()) continue;
        // Hide may be ignored while the popup cannot close. The key still counts as answered, so
        // an older popup underneath does not close in its place.
        static_cast<Popup*>(popup)->Hide();
        return true;
    }
    if (onBackUnanswered) onBackUnanswered();
    return false;
}

Popup* PopupController::ShowPopup(POPUP_NAME name, std::type_index type) {
    for (const Entry& entry : popups_) {
        engine::Component* popup = entry.popup.Get();
        // An entry whose popup was destroyed is skipped, and a fresh one is built below. Reuse
        // matches on type alone; the name matters only when Create has to load a template.
        if (popup == nullptr || entry.type != type) continue;
        popup->gameObject().SetActive(true);
        return static_cast<Popup*>(popup);
    }
    // Asks for the exact dynamic type, which keeps the static_cast in ShowPopup<T> valid and
    // agrees with the type stored in the entry.
    return Create(name, [type](Popup& popup) { return std::type_index(typeid(popup)) == type; }, type);
}

LoadingScene* PopupController::ShowLoading(POPUP_NAME name) {
    // A loading screen is used once: it removes itself when its transfer is over.
    return static_cast<LoadingScene*>(Create(
        name, [](Popup& popup) { return dynamic_cast<LoadingScene*>(&popup) != nullptr; },
        std::type_index(typeid(LoadingScene))));
}

Popup* PopupController::Create(POPUP_NAME name, const std::function<bool(Popup&)>& fits, std::type_index type) {
    const std::string file = path + Name(name);
    engine::TemplateLoader loader(engine::Resources::Default(), engine::ComponentRegistry::Default());
    engine::TemplateResult result = loader.Load(file);
    if (!result) {
        engine::Log::Error("popup " + std::string(Name(name)) + ": " + result.ErrorText());
        return nullptr;
    }
    std::vector<engine::TemplateError> errors;
    engine::GameObject& root =
        result.value->Instantiate(runtime_, runtime_.activeScene(), nullptr, &container_, errors);
    // These errors are only logged: the popup is still used if a fitting component is found below.
    for (const engine::TemplateError& error : errors)
        engine::Log::Error("popup " + std::string(Name(name)) + ": " + error.ToString());
    Popup* found = nullptr;
    for (Popup* popup : root.GetComponentsInChildren<Popup>(true))
        if (found == nullptr && fits(*popup)) found = popup;
    if (found == nullptr) {
        engine::Log::Error("popup " + std::string(Name(name)) + ": its template has no popup of the asked kind");
        // Without this the rejected template's objects would stay in the scene with no entry
        // pointing to them.
        runtime_.Destroy(root);
        return nullptr;
    }
    popups_.push_back({found->SelfHandle(), type});
    found->gameObject().SetActive(true);
    return found;
}

void PopupController::OnMessage(const DataMessage& message) {
    NoticeMessage* notice = ShowPopup<NoticeMessage>(POPUP_NAME::Message);
    if (notice == nullptr) return;
    // A notice on its way out would take the new text with it: it starts over instead.
    if (notice->state() == Popup::State::Hiding) {
        notice->gameObject().SetActive(false);
        notice->gameObject().SetActive(true);
    }
    notice->SetMessage(message.mess);
}

}  // namespace game

namespace game {

void PopupController::OnTransfer(const SignalTransferScene& transfer) {
    using Scene = GameStatic::SCENE_NAME;
    const std::string current = GameStatic::SceneName(transfer.curScene);
    const std::string next = GameStatic::SceneName(transfer.nextScene);
    // One transfer per scene, and none while a loading screen (this scene's or the last one's) is up.
    if (transferStarted_ || loadingObj_.Get() != nullptr || LoadingScene::LiveCount() > 0) {
        engine::Log::Info("transfer " + current + " > " + next + " dropped: another one is under way");
        return;
    }
    LoadingScene* loading = nullptr;
    // The scene being left picks the screen: MainMenu gets Loading2 and SpashScreen gets Loading,
    // while a restart from SampleScene to SampleScene takes the last branch and loads without one.
    if (transfer.curScene == Scene::MainMenu) {
        loading = ShowLoading(POPUP_NAME::Loading2);
    } else if (transfer.curScene == Scene::SpashScreen) {
        loading = ShowLoading(POPUP_NAME::Loading);
    } else {
        // Keeps the result of the load: false leaves the controller open to another request, true
        // makes it drop later ones.
        transferStarted_ = runtime_.scenes().LoadScene(next);
        return;
    }
    if (loading == nullptr) {
        // No loading screen to show: the transfer still happens, at once.
        transferStarted_ = runtime_.scenes().LoadScene(next);
        return;
    }
    loadingObj_ = loading->SelfHandle();
    transferStarted_ = loading->LoadScene(current, next);
}

}  // namespace game
