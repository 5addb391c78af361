#pragma once

namespace game {

struct CurrencySetting;

// A balance of the profile that the menus add to and spend from.
class Currency {
  public:
    virtual ~Currency() = default;
    // Reads the stored balance, with the configured start value for a new player, and stores it back.
    virtual void Init(const CurrencySetting& setting) = 0;
    // Adds `value` (negative to spend); a spend the balance cannot cover is refused with false.
    virtual bool Add(int value) = 0;
};

}  // namespace game
