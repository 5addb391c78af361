#pragma once

#include <string>

namespace engine {

// The player's data folder: an explicit choice, else ROLLICK_DATA_DIR, else
// $XDG_DATA_HOME/rollick, else ~/.local/share/rollick. Created if missing.
// Returns false with a reason when it cannot be made.
bool ResolveDataDir(const std::string& explicitDir, std::string& dir, std::string& error);

}  // namespace engine
