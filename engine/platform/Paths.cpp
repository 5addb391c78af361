#include "engine/platform/Paths.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {

bool ResolveDataDir(const std::string& explicitDir, std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    fs::path path;
    if (!explicitDir.empty()) {
        path = explicitDir;
    } else if (const char* env = std::getenv("ROLLICK_DATA_DIR"); env && *env) {
        path = env;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        path = fs::path(xdg) / "rollick";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        path = fs::path(home) / ".local" / "share" / "rollick";
    } else {
        error = "no data folder: set ROLLICK_DATA_DIR or pass --data-dir";
        return false;
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path)) {
        error = "cannot use data folder " + path.string() + (ec ? ": " + ec.message() : "");
        return false;
    }
    dir = path.string();
    return true;
}

bool MakeTemporaryDir(const std::string& prefix, std::string& dir, std::string& error) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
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
