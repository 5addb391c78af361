#pragma once

#include <string>

namespace game {

// The short form of a balance every coin and heart counter shows: 999, 1.50 K, 2.00 M, 1.20 B.
class ConvertCurrency {
  public:
    static std::string Convert(int value);
};

}  // namespace game
