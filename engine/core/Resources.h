#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// Outcome of a resource load. On failure `value` is null and `reason` says why.
template <class T>
struct ResourceResult {
    std::shared_ptr<const T> value;
    std::string file;      // as shown in messages ("assets/Map/level_1.json"); the asked path if none was found
    std::string resolved;  // absolute file that was read; empty when none was found
    std::string reason;

    bool ok() const { return value != nullptr; }
    explicit operator bool() const { return ok(); }
    const T& operator*() const { return *value; }
    const T* operator->() const { return value.get(); }
    // The failure as one line that names the file.
    std::string Error() const { return reason.empty() ? std::string{} : file + ": " + reason; }
};

// Files of the assets folder, addressed by resource paths like "Map/level_1" and cached after the
// first read. Paths that would leave the folder are refused, so nothing outside it is ever read.
class Resources {
public:
    // Rooted at DefaultRoot().
    Resources();
    explicit Resources(std::filesystem::path root);
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // The process-wide instance, rooted at DefaultRoot() until SetRoot is called.
    static Resources& Default();
    // The ROLLICK_ASSETS_DIR environment variable if set, else the folder the build points at.
    static std::filesystem::path DefaultRoot();

    const std::filesystem::path& root() const { return root_; }
    // False, with one line naming the folder (and ROLLICK_ASSETS_DIR when that chose it), when the root
    // is not a folder: nothing could be loaded from it.
    bool CheckRoot(std::string& error) const;
    // Changing the root drops every cached file.
    void SetRoot(std::filesystem::path root);

    // Finds the file of a resource path: as given, then with ".json", then with each extra extension
    // in order (".tmj"). The value is the absolute file.
    ResourceResult<std::string> Resolve(std::string_view path,
                                        std::initializer_list<std::string_view> extraExtensions = {});
    ResourceResult<std::string> LoadText(std::string_view path,
                                         std::initializer_list<std::string_view> extraExtensions = {});
    // Bad JSON is reported with the file, line and column.
    ResourceResult<nlohmann::json> LoadJson(std::string_view path,
                                            std::initializer_list<std::string_view> extraExtensions = {});

    // Keeps something made from a loaded file (a parsed template) with the file's cache entry. `kind`
    // tells apart the makers and their configurations so they never see each other's objects.
    std::shared_ptr<const void> FindDerived(const std::string& resolved, const std::string& kind) const;
    void StoreDerived(const std::string& resolved, const std::string& kind, std::shared_ptr<const void> asset);

    void ClearCache();
    // How many files were read from disk since construction; lets callers see the cache at work.
    std::size_t DiskReads() const { return diskReads_; }

    // Whether a resource path stays inside the root: relative, no "..", ".", empty or backslash segments.
    static bool IsSafePath(std::string_view path);

private:
    std::string DisplayName(const std::filesystem::path& file) const;
    template <class T>
    ResourceResult<T> Fail(std::string file, std::string reason) const;

    std::filesystem::path root_;
    std::filesystem::path canonicalRoot_;
    std::unordered_map<std::string, std::pair<std::string, std::string>> resolvedPaths_;  // key -> (file, display)
    std::unordered_map<std::string, std::shared_ptr<const std::string>> texts_;
    std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> jsons_;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const void>> derived_;
    std::size_t diskReads_ = 0;
};

}  // namespace engine
