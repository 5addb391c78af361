#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"
#include "engine/math/Math.h"
#include "engine/ui/Text.h"

namespace game {

// A balance counter: shows a value at once or counts up (or down) to it over STEP frames, the text
// swelling a little while it counts. Whatever was asked for last is where it ends.
class CurrencyTextUI : public engine::Component {
  public:
    static constexpr int STEP = 100;
    static constexpr float COUNT_SCALE = 1.15f;

    // The value now shown; -1 until something is shown.
    float curValue = -1;
    engine::Handle<engine::Text> txtCurrency;
    bool isShowDelay = false;
    float deltaDelay = 0;
    int tartgetValue = 0;
    int countStep = 0;
    bool isDebug = false;

    void Awake() override;
    void Update() override;

    void ShowText(int value, bool isDelay, bool debug = false);
    void ShowTextUnlimited();

    // The value the counter ends on: the target of a running count, else the value shown.
    int ShownValue() const;

  private:
    // Writes `value`; the exact int is kept, as a float cannot hold every balance.
    void Show(int value);
    void SetCountScale(bool counting);

    engine::Vector2 baseScale_{1, 1};
    int shown_ = -1;
    bool unlimited_ = false;
};

}  // namespace game
