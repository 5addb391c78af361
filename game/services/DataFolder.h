#pragma once

#include <string>

namespace game {

// The player's data folder, bound by the application for a player's own data only: services that keep
// files of their own (analytics, reminders) write there, and without it they keep nothing.
struct DataFolder {
    std::string path;
};

}  // namespace game
