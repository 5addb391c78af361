#pragma once

#include <string>

namespace engine {

// The player's data folder: an explicit choice, else ROLLICK_DATA_DIR, else
// $XDG_DATA_HOME/rollick, else ~/.local/share/rollick. Created if missing.
// Returns false with a reason when it cannot be made.
bool ResolveDataDir(const std::string& explicitDir, std::string& dir, std::string& error);

// The player's preferences folder: an explicit choice, else ROLLICK_CONFIG_DIR, else
// $XDG_CONFIG_HOME/rollick, else ~/.config/rollick. Created if missing; false with a reason otherwise.
bool ResolveConfigDir(const std::string& explicitDir, std::string& dir, std::string& error);

// A new empty folder of its own under the system's temporary folder ($TMPDIR, else /tmp), for a run
// that must not touch the player's data. Removing it is the caller's job.
bool MakeTemporaryDir(const std::string& prefix, std::string& dir, std::string& error);

}  // namespace engine
