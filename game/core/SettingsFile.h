#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/FieldReaders.h"

namespace game {

// Reads the settings records of one settings installer from its JSON file under assets/. Every field
// is required: a missing or mistyped field is an error naming the file and the dotted field path.
class SettingsFile {
  public:
    // Loads "settings/<name>" through the engine's resources; false (with Errors()) when it cannot.
    bool Load(const std::string& name);
    // Uses an already parsed document, for tests; `file` is what errors name.
    void Use(std::string file, nlohmann::json document);

    const std::string& file() const { return file_; }
    const nlohmann::json& root() const { return root_; }
    const std::vector<std::string>& Errors() const { return errors_; }
    bool ok() const { return errors_.empty(); }
    std::string ErrorText() const;

    // The object at `path` ("soundSetting.soundClip"), or null after recording an error.
    const nlohmann::json* Object(const nlohmann::json& parent, const std::string& parentPath,
                                 const char* field);

    template <class V>
    void Read(const nlohmann::json& object, const std::string& objectPath, const char* field, V& out) {
        const std::string path = objectPath.empty() ? field : objectPath + "." + field;
        auto found = object.find(field);
        if (found == object.end()) {
            errors_.push_back(file_ + ": field '" + path + "' is missing");
            return;
        }
        std::string error;
        V value{};
        if (!engine::ReadValue(*found, value, error)) {
            errors_.push_back(file_ + ": field '" + path + "': " + error);
            return;
        }
        out = std::move(value);
    }
    // Reads an array of objects at `object.field`, handing each with its path to `item`; a missing
    // field, a non-array or an entry that is not an object is an error, and the other entries are read.
    void ReadObjects(const nlohmann::json& object, const std::string& path, const char* field,
                     const std::function<void(const nlohmann::json&, const std::string&)>& item);
    void AddError(const std::string& path, const std::string& message) {
        errors_.push_back(file_ + ": field '" + path + "': " + message);
    }

  private:
    std::string file_;
    nlohmann::json root_;
    std::vector<std::string> errors_;
};

}  // namespace game
