/*
 * Loads one settings document and walks its objects and arrays, collecting problems instead of
 * stopping at the first. Lookups build a dotted path so that a message names the exact place. Load
 * and Use start a fresh error list; after that errors only accumulate, so one pass over the
 * document can report several bad fields together.
 */
#include "game/core/SettingsFile.h"

#include "engine/core/Resources.h"

namespace game {

bool SettingsFile::Load(const std::string& name) {
    engine::ResourceResult<nlohmann::json> loaded = engine::Resources::Default().LoadJson("settings/" + name);
    // Falls back to the expected path so that errors still name a file when the loader gives none.
    file_ = loaded.file.empty() ? "assets/settings/" + name + ".json" : loaded.file;
    errors_.clear();
    if (!loaded) {
        errors_.push_back(loaded.Error());
        return false;
    }
    root_ = *loaded;
    // Field lookups need an object, so an array or a bare number at the top is rejected here. Use
    // makes no such check.
    if (!root_.is_object()) {
        errors_.push_back(file_ + ": expected an object at the top");
        return false;
    }
    return true;
}

void SettingsFile::Use(std::string file, nlohmann::json document) {
    file_ = std::move(file);
    root_ = std::move(document);
    errors_.clear();
}

std::string SettingsFile::ErrorText() const {
    std::string text;
    for (const std::string& error : errors_) {
        if (!text.empty()) text += '\n';
        text += error;
    }
    return text;
}

const nlohmann::json* SettingsFile::Object(const nlohmann::json& parent, const std::string& parentPath,
                                           const char* field) {
    const std::string path = parentPath.empty() ? field : parentPath + "." + field;
    auto found = parent.find(field);
    if (found == parent.end()) {
        errors_.push_back(file_ + ": field '" + path + "' is missing");
        return nullptr;
    }
    if (!found->is_object()) {
        errors_.push_back(file_ + ": field '" + path + "': expected an object, got " +
                          engine::DescribeJson(*found));
        return nullptr;
    }
    // Points into the parent document, so it is valid only while that document is neither changed
    // nor replaced, for example by another Load.
    return &*found;
}

void SettingsFile::ReadObjects(const nlohmann::json& object, const std::string& path, const char* field,
                               const std::function<void(const nlohmann::json&, const std::string&)>& item) {
    auto found = object.find(field);
    const std::string listPath = path + "." + field;
    if (found == object.end()) {
        AddError(listPath, "is missing");
        return;
    }
    if (!found->is_array()) {
        AddError(listPath, "expected an array, got " + engine::DescribeJson(*found));
        return;
    }
    for (std::size_t i = 0; i < found->size(); ++i) {
        // Gives paths such as "a.b[2]" for the third entry, as indexes start at 0.
        const std::string itemPath = listPath + "[" + std::to_string(i) + "]";
        if (!(*found)[i].is_object()) {
            AddError(itemPath, "expected an object, got " + engine::DescribeJson((*found)[i]));
            continue;
        }
        item((*found)[i], itemPath);
    }
}

}  // namespace game
