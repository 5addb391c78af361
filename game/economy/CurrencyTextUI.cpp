#include "game/economy/CurrencyTextUI.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/economy/ConvertCurrency.h"

namespace game {

namespace {

// Halves go to the even neighbour, as the counter's rounding does everywhere. A float near the top of
// the int range rounds past it (INT_MAX is 2^31 as a float), so the result is held inside.
int RoundHalfEven(float value) {
    const double rounded = std::nearbyint(static_cast<double>(value));
    if (!(rounded > static_cast<double>(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    if (!(rounded < static_cast<double>(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

}  // namespace

void CurrencyTextUI::Awake() {
    if (!txtCurrency)
        if (auto* text = gameObject().GetComponentInChildren<engine::Text>(true))
            txtCurrency = {text, text->gameObject().Life()};
    if (engine::Text* text = txtCurrency.Get()) baseScale_ = text->transform().localScale();
}

int CurrencyTextUI::ShownValue() const {
    return isShowDelay ? tartgetValue : shown_;
}

void CurrencyTextUI::ShowText(int value, bool isDelay, bool debug) {
    isDebug = debug;
    if (isDebug)
        engine::Log::Info("update text " + std::to_string(value) + " | " + (isDelay ? "True" : "False"));
    // While counting, what the counter is heading for is what it shows in the end: a repeat of the
    // target is nothing new, but a repeat of the passing value is (it must stop the count there).
    if (!unlimited_ && ShownValue() == value && (isDelay || !isShowDelay)) return;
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
    Show(value);
}

void CurrencyTextUI::ShowTextUnlimited() {
    isShowDelay = false;
    countStep = 0;
    SetCountScale(false);
    // Whatever value is asked for next replaces the word, even the one shown before it.
    unlimited_ = true;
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
        Show(tartgetValue);
        return;
    }
    Show(RoundHalfEven(curValue));
}

void CurrencyTextUI::Show(int value) {
    shown_ = value;
    unlimited_ = false;
    if (engine::Text* text = txtCurrency.Get()) text->SetText(ConvertCurrency::Convert(value));
}

void CurrencyTextUI::SetCountScale(bool counting) {
    engine::Text* text = txtCurrency.Get();
    if (!text) return;
    text->transform().SetLocalScale(counting ? baseScale_ * COUNT_SCALE : baseScale_);
}

}  // namespace game
