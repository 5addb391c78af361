/*
 * Does balance arithmetic in long long, then refuses or saturates the result. Credit lets positive
 * amounts through to Add, which stores what Sum returns.
 */
#include "game/economy/CurrencyBalance.h"

#include <algorithm>
#include <limits>

#include "game/core/PlayerPrefsHelper.h"

namespace game {

int CurrencyBalance::Sum(int balance, long long value) {
    constexpr long long LOW = std::numeric_limits<int>::min(), HIGH = std::numeric_limits<int>::max();
    // A long long holds the sum of an int and any value clamped to the int range.
    const long long sum = static_cast<long long>(balance) + std::clamp(value, LOW, HIGH);
    return static_cast<int>(std::clamp(sum, LOW, HIGH));
}

bool CurrencyBalance::Add(PrefProperty<int>& balance, int value) {
    const int now = balance.Get();
    // The negation is done in long long because -INT_MIN does not fit an int. With 30 held, -31 is
    // refused (30 < 31), while -30 passes and leaves 0.
    if (static_cast<long long>(now) < -static_cast<long long>(value)) return false;
    balance.Set(Sum(now, value));
    return true;
}

bool CurrencyBalance::Credit(PrefProperty<int>& balance, int value) {
    if (value <= 0) return false;
    return Add(balance, value);
}

int CurrencyBalance::ReadStored(std::string_view key, int start) {
    const int stored = PlayerPrefsHelper::GetInt(key, start);
    return stored < 0 ? start : stored;
}

}  // namespace game
