#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace game {

class SettingsFile;

// The balances a new player starts with, a settings record.
struct CurrencySetting {
    int startCoin = 500;
    int startHeart = 5;

    // Reads {"startCoin": 500, "startHeart": 5} found at `path`; a start below 0 is an error of the file
    // and keeps the default.
    static void Read(SettingsFile& file, const nlohmann::json& object, const std::string& path,
                     CurrencySetting& out);
};

}  // namespace game
