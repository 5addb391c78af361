#pragma once

#include <string_view>

#include "game/core/PrefProperty.h"

namespace game {

// The one arithmetic every balance change goes through. Sums are worked out wide and saturate at the
// int range, so a large gain can never wrap a balance round to a negative one.
struct CurrencyBalance {
    // `balance` + `value`, limited to the int range.
    static int Sum(int balance, long long value);
    // A spend (negative `value`) that would take the balance below 0 is refused: false, no change.
    // Anything else is added and stored at once.
    static bool Add(PrefProperty<int>& balance, int value);
    // A gain inside a level (a bonus shown and then credited): only a positive amount is added; 0 or
    // less is ignored and gives false, so nothing in a level can take a balance down.
    static bool Credit(PrefProperty<int>& balance, int value);
    // The balance stored under `key`, read past the property's cache; `start` stands in for a balance
    // never stored and for one that cannot be read, including a negative one, which no rule makes.
    static int ReadStored(std::string_view key, int start);
};

}  // namespace game
