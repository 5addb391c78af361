/*
 * Turns a press on one of five stars into an analytics event and, for the fifth star, also a call
 * to onRated and an opened page. OnEnable finds the buttons, greys them and shows the popup; Start
 * then ties each button found to SelectStar with its number, and OnDestroy unties them. btnStars
 * and listeners_ run in parallel: entry i of both belongs to star i + 1.
 */
#include "game/ui/popup/PopupRateUs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/DeviceServices.h"
#include "game/services/IAnalytic.h"
#include "game/ui/popup/PopupFields.h"

namespace game {

void PopupRateUs::Register(engine::ComponentRegistry& registry) {
    Fields<PopupRateUs>(registry, "PopupRateUs");
}

void PopupRateUs::Inject(engine::DiContainer& container) {
    Popup::Inject(container);
    device = container.TryResolve<engine::DeviceServices>();
}

// A star that is not found stays in the list as null, so an index still gives the right star
// number. A filled list is not searched again.
void PopupRateUs::FindStars() {
    if (!btnStars.empty()) return;
    engine::GameObject& root = popup != nullptr ? popup->gameObject() : gameObject();
    for (int i = 1; i <= STAR_COUNT; ++i) {
        engine::GameObject* star = root.FindChild("Star" + std::to_string(i));
        btnStars.push_back(star != nullptr ? star->GetComponent<engine::Button>() : nullptr);
    }
}

// fromStar is a zero-based index: after a press on star 3, indices 0 to 2 are lit and 3 and 4
// grey. Zero greys them all.
void PopupRateUs::GreyStars(int fromStar) {
    for (int i = 0; i < static_cast<int>(btnStars.size()); ++i) {
        if (btnStars[i] == nullptr) continue;
        if (auto* image = btnStars[i]->gameObject().GetComponent<engine::Image>()) image->grey = i >= fromStar;
    }
}

void PopupRateUs::OnEnable() {
    FindStars();
    if (analytic != nullptr) analytic->LogEvent("RATE_Open");
    GreyStars(0);
    Show();
}

void PopupRateUs::Start() {
    FindStars();
    for (int i = 0; i < static_cast<int>(btnStars.size()); ++i)
        listeners_.push_back(btnStars[i] != nullptr ? btnStars[i]->onClick.AddListener([this, i] { SelectStar(i + 1); })
                                                    : -1);
}

void PopupRateUs::OnDestroy() {
    for (std::size_t i = 0; i < listeners_.size() && i < btnStars.size(); ++i)
        if (btnStars[i] != nullptr) btnStars[i]->onClick.RemoveListener(listeners_[i]);
    Popup::OnDestroy();
}

void PopupRateUs::SelectStar(int n) {
    if (!canClose) return;
    GreyStars(n);
    if (n > 4) {
        if (onRated) onRated();
        if (device != nullptr) device->OpenUrl(storeUrl);
    }
    if (analytic != nullptr) analytic->LogEvent("RATE_Success_" + std::to_string(n));
    Hide();
}

void PopupRateUs::OnCloseButton() {
    if (analytic != nullptr) analytic->LogEvent("RATE_Cancel");
}

}  // namespace game
