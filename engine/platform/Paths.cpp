/*
 * Turns command-line choices and environment variables into folders that exist. The data and
 * preferences lookups differ only in the names they hand to one shared resolver, while temporary
 * folders come from mkdtemp. The output path is written only on success and the error only on
 * failure.
 */
#include "engine/platform/Paths.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {

namespace {

// An explicit folder, else the environment's override, else the XDG folder, else the one under home.
bool ResolveFolder(const std::string& explicitDir, const char* what, const char* overrideVariable,
                   const char* xdgVariable, const char* homeFallback, const char* flag, std::string& dir,
                   std::string& error) {
    namespace fs = std::filesystem;
    fs::path path;
    if (!explicitDir.empty()) {
        // A variable that is set but empty counts as unset. The explicit folder and this override
        // are used exactly as given, with no "rollick" appended.
        path = explicitDir;
    } else if (const char* env = std::getenv(overrideVariable); env && *env) {
        path = env;
    } else if (const char* xdg = std::getenv(xdgVariable); xdg && *xdg) {
        // With XDG_DATA_HOME=/x the data folder becomes /x/rollick.
        path = fs::path(xdg) / "rollick";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        path = fs::path(home) / homeFallback / "rollick";
    } else {
        error = std::string("no ") + what + " folder: set " + overrideVariable + " or pass " + flag;
        return false;
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    // The return value of create_directories is false for a folder that already exists, so success
    // is judged by the error code and by what is now at the path.
    if (ec || !fs::is_directory(path)) {
        error =
            std::string("cannot use ") + what + " folder " + path.string() + (ec ? ": " + ec.message() : "");
        return false;
    }
    dir = path.string();
    return true;
}

}  // namespace

bool ResolveDataDir(const std::string& explicitDir, std::string& dir, std::string& error) {
    return ResolveFolder(explicitDir, "data", "ROLLICK_DATA_DIR", "XDG_DATA_HOME", ".local/share",
                         "--data-dir", dir, error);
}

bool ResolveConfigDir(const std::string& explicitDir, std::string& dir, std::string& error) {
    return ResolveFolder(explicitDir, "preferences", "ROLLICK_CONFIG_DIR", "XDG_CONFIG_HOME", ".config",
                         "--config-dir", dir, error);
}

bool MakeTemporaryDir(const std::string& prefix, std::string& dir, std::string& error) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
    // mkdtemp overwrites the six X characters in place, so it needs a writable, null-terminated
    // copy; the pattern itself stays intact for the error message.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        error = "cannot make a temporary folder " + pattern + ": " + std::strerror(errno);
        return false;
    }
    dir = name.data();
    return true;
}

}  // namespace engine
