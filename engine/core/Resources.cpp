/*
 * Turns resource paths into files under one root folder and loads them as text or JSON. LoadJson
 * calls LoadText, which calls Resolve, and a failure at one stage is handed up with its file and
 * reason. Resolved paths are cached by request, while texts, parsed JSON and derived objects are
 * cached by absolute file, so different requests for one file share its data. SetRoot empties
 * these caches because their entries belong to the old root.
 */
#include "engine/core/Resources.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/JsonRead.h"

namespace engine {

Resources::Resources() : Resources(DefaultRoot()) {}

Resources::Resources(std::filesystem::path root) { SetRoot(std::move(root)); }

Resources& Resources::Default() {
    static Resources resources;
    return resources;
}

std::filesystem::path Resources::DefaultRoot() {
    // A variable that is set but empty counts as unset and falls through to the build's folder.
    if (const char* fromEnv = std::getenv("ROLLICK_ASSETS_DIR"); fromEnv && *fromEnv) return fromEnv;
#ifdef ROLLICK_ASSETS_DIR
    return ROLLICK_ASSETS_DIR;
#else
    return "assets";
#endif
}

bool Resources::CheckRoot(std::string& error) const {
    std::error_code ec;
    if (std::filesystem::is_directory(root_, ec)) return true;
    const char* fromEnv = std::getenv("ROLLICK_ASSETS_DIR");
    const bool chosen = fromEnv && *fromEnv;
    error = (chosen ? "ROLLICK_ASSETS_DIR " : "the assets folder ") + root_.string() +
            (std::filesystem::exists(root_, ec) ? " is not a folder" : " does not exist") +
            "; the game's assets cannot be found";
    return false;
}

void Resources::SetRoot(std::filesystem::path root) {
    root_ = root.lexically_normal();
    // A trailing slash leaves an empty filename, which DisplayName would show as a missing folder
    // name: "data/assets/" is cut to "data/assets". A bare filesystem root such as "/" has nothing
    // to cut and is kept.
    if (!root_.has_filename() && root_.has_parent_path() && root_ != root_.root_path()) root_ = root_.parent_path();
    std::error_code ec;
    // Resolve compares real file locations with this path, so links in the root itself must be
    // followed too. The weak form accepts a root that does not exist yet.
    canonicalRoot_ = std::filesystem::weakly_canonical(std::filesystem::absolute(root_, ec), ec);
    if (ec) canonicalRoot_ = std::filesystem::absolute(root_, ec).lexically_normal();
    ClearCache();
}

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    // The explicit length 3 keeps the NUL in the set; built from the literal alone, the view would
    // stop before it. The colon rules out Windows drive prefixes such as "C:".
    if (path.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) return false;
    std::size_t start = 0;
    // The bound includes size() so that a trailing slash is caught: for "Map/" the second pass
    // starts at 4, finds an empty segment and refuses the path.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string_view segment = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

// Puts the root's own folder name in front of the relative path: with root "/x/assets",
// "/x/assets/Map/a.json" becomes "assets/Map/a.json".
std::string Resources::DisplayName(const std::filesystem::path& file) const {
    std::filesystem::path relative = file.lexically_relative(root_);
    return (root_.filename() / relative).generic_string();
}

template <class T>
ResourceResult<T> Resources::Fail(std::string file, std::string reason) const {
    ResourceResult<T> result;
    result.file = std::move(file);
    result.reason = std::move(reason);
    return result;
}

ResourceResult<std::string> Resources::Resolve(std::string_view path,
                                               std::initializer_list<std::string_view> extraExtensions) {
    std::string key(path);
    // The extensions decide which files are tried, so they belong to the key: "Map/a" with ".tmj"
    // is stored as "Map/a", a newline, then ".tmj".
    for (auto extension : extraExtensions) key.append("\n").append(extension);
    // A hit skips the disk checks, so a path keeps resolving to the same file until ClearCache.
    // Failures are not stored, and a file added later is found on the next call.
    if (auto it = resolvedPaths_.find(key); it != resolvedPaths_.end()) {
        ResourceResult<std::string> hit;
        hit.value = std::make_shared<const std::string>(it->second.first);
        hit.resolved = it->second.first;
        hit.file = it->second.second;
        return hit;
    }
    if (!IsSafePath(path))
        return Fail<std::string>(std::string(path), "resource paths must be relative and stay inside the assets "
                                                    "folder (no leading '/', no '..' or '.' segments)");

    std::vector<std::string> candidates{std::string(path), std::string(path) + ".json"};
    for (auto extension : extraExtensions) candidates.push_back(std::string(path) + std::string(extension));
    std::string tried;
    for (const auto& candidate : candidates) {
        tried += (tried.empty() ? "" : ", ") + candidate;
        // Checked again because an appended extension can itself bring in a slash or a ".."
        // segment.
        if (!IsSafePath(candidate)) continue;
        std::filesystem::path file = root_ / candidate;
        std::error_code ec;
        // Directories are passed over, so a folder "Map/a" does not hide the file "Map/a.json".
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        // A link inside the folder may still point out of it.
        std::filesystem::path real = std::filesystem::weakly_canonical(std::filesystem::absolute(file, ec), ec);
        // With canonical root "/data/assets", a link to "/data/other/x" gives "../other/x", whose
        // first part shows that it leaves the root. The result is empty when no relative path
        // exists. Either case ends the search instead of trying the next candidate.
        std::filesystem::path inside = real.lexically_relative(canonicalRoot_);
        if (ec || inside.empty() || *inside.begin() == "..")
            return Fail<std::string>(DisplayName(file), "refused: the file lies outside the assets folder");
        std::string absolute = std::filesystem::absolute(file, ec).lexically_normal().string();
        std::string display = DisplayName(file);
        resolvedPaths_[key] = {absolute, display};
        ResourceResult<std::string> found;
        found.value = std::make_shared<const std::string>(absolute);
        found.resolved = absolute;
        found.file = display;
        return found;
    }
    return Fail<std::string>(std::string(path), "no such resource in " + root_.generic_string() + " (tried " + tried + ")");
}

ResourceResult<std::string> Resources::LoadText(std::string_view path,
                                                std::initializer_list<std::string_view> extraExtensions) {
    ResourceResult<std::string> where = Resolve(path, extraExtensions);
    if (!where) return where;
    ResourceResult<std::string> result;
    result.file = where.file;
    result.resolved = where.resolved;
    // Keyed by the absolute file, so "Map/a" and "Map/a.json" share one text when both resolve to
    // the same file.
    if (auto it = texts_.find(where.resolved); it != texts_.end()) {
        result.value = it->second;
        return result;
    }
    std::ifstream in(where.resolved, std::ios::binary);
    if (!in) return Fail<std::string>(where.file, std::string("cannot open: ") + std::strerror(errno));
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return Fail<std::string>(where.file, "read failed");
    // Reached only after a completed read; cache hits and failed reads leave the count alone.
    ++diskReads_;
    auto text = std::make_shared<const std::string>(std::move(buffer).str());
    texts_[where.resolved] = text;
    result.value = std::move(text);
    return result;
}

ResourceResult<nlohmann::json> Resources::LoadJson(std::string_view path,
                                                   std::initializer_list<std::string_view> extraExtensions) {
    ResourceResult<std::string> text = LoadText(path, extraExtensions);
    ResourceResult<nlohmann::json> result;
    result.file = text.file;
    result.resolved = text.resolved;
    if (!text) {
        result.reason = text.reason;
        return result;
    }
    if (auto it = jsons_.find(text.resolved); it != jsons_.end()) {
        result.value = it->second;
        return result;
    }
    auto parsed = std::make_shared<nlohmann::json>();
    // The parser writes its message straight into the result's reason, and the null value marks
    // the failure. Nothing enters the JSON cache, but the text stays cached, so a retry parses the
    // same text until ClearCache.
    if (!ParseJsonText(*text.value, *parsed, result.reason)) return result;
    jsons_[text.resolved] = parsed;
    result.value = std::move(parsed);
    return result;
}

// Returns null when nothing is stored for this pair. The type is erased, so the caller must cast
// back to the type that was stored under this kind.
std::shared_ptr<const void> Resources::FindDerived(const std::string& resolved, const std::string& kind) const {
    auto it = derived_.find({resolved, kind});
    return it == derived_.end() ? nullptr : it->second;
}

void Resources::StoreDerived(const std::string& resolved, const std::string& kind, std::shared_ptr<const void> asset) {
    derived_[{resolved, kind}] = std::move(asset);
}

// Only the cache's own references are dropped; results still held by callers stay valid. The disk
// read count carries on.
void Resources::ClearCache() {
    resolvedPaths_.clear();
    texts_.clear();
    jsons_.clear();
    derived_.clear();
}

}  // namespace engine
