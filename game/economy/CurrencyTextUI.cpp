#include "game/economy/CurrencyTextUI.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/economy/ConvertCurrency.h"

namespace game {

namespace {

// Halves go to the even neighbour, as the counter's rounding does everywhere.
int RoundHalfEven(float value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

void CurrencyTextUI::Awake() {
    if (!txtCurrency)
        if (auto* text = gameObject().GetComponentInChildren<engine::Text>(true))
            txtCurrency = {text, text->gameObject().Life()};
    if (engine::Text* text = txtCurrency.Get()) baseScale_ = text->transform().localScale();
}

int CurrencyTextUI::ShownValue() const {
    return isShowDelay ? tartgetValue : RoundHalfEven(curValue);
}

void CurrencyTextUI::ShowText(int value, bool isDelay, bool debug) {
    isDebug = debug;
    if (isDebug)
        engine::Log::Info("update text " + std::to_string(value) + " | " + (isDelay ? "True" : "False"));
    // While counting, what the counter is heading for is what it shows in the end: a repeat of the
    // target is nothing new, but a repeat of the passing value is (it must stop the count there).
    if (ShownValue() == value && (isDelay || !isShowDelay)) return;
    if (isDelay) {
        // From a counter that never showed anything the count starts at 0.
        if (curValue < 0) curValue = 0;
        deltaDelay = (static_cast<float>(value) - curValue) / static_cast<float>(STEP);
        tartgetValue = value;
        countStep = STEP;
        isShowDelay = true;
        SetCountScale(true);
        return;
    }
    isShowDelay = false;
    countStep = 0;
    SetCountScale(false);
    curValue = static_cast<float>(value);
    Write();
}

void CurrencyTextUI::ShowTextUnlimited() {
    isShowDelay = false;
    countStep = 0;
    SetCountScale(false);
    if (engine::Text* text = txtCurrency.Get()) text->SetText("Unlimited");
}

void CurrencyTextUI::Update() {
    if (!isShowDelay) return;
    curValue += deltaDelay;
    countStep -= 1;
    if (countStep <= 0) {
        curValue = static_cast<float>(tartgetValue);
        isShowDelay = false;
        SetCountScale(false);
    }
    Write();
}

void CurrencyTextUI::Write() {
    if (engine::Text* text = txtCurrency.Get())
        text->SetText(ConvertCurrency::Convert(RoundHalfEven(curValue)));
}

void CurrencyTextUI::SetCountScale(bool counting) {
    engine::Text* text = txtCurrency.Get();
    if (!text) return;
    text->transform().SetLocalScale(counting ? baseScale_ * COUNT_SCALE : baseScale_);
}

}  // namespace game
