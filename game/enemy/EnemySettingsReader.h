#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/core/SettingsFile.h"

namespace game {

// Reads one field of an enemy settings record and checks its range: a value out of range is an
// error naming the field, and the field keeps the value it had (its default).
struct EnemySettingsReader {
    SettingsFile& file;
    const nlohmann::json& object;
    const std::string& path;

    template <class V>
    void Any(const char* field, V& out) {
        file.Read(object, path, field, out);
    }
    // Distances, radii and speeds: above zero.
    template <class V>
    void Positive(const char* field, V& out) {
        Checked(
            field, out, [](V v) { return v > 0; }, "must be above 0");
    }
    // Times, rewards and damages: zero or more.
    template <class V>
    void NotNegative(const char* field, V& out) {
        Checked(
            field, out, [](V v) { return v >= 0; }, "must not be negative");
    }

  private:
    template <class V, class Test>
    void Checked(const char* field, V& out, Test ok, const char* message) {
        V read = out;
        const std::size_t errors = file.Errors().size();
        file.Read(object, path, field, read);
        if (file.Errors().size() != errors) return;  // missing or mistyped, already reported
        if (!ok(read)) {
            file.AddError(path + "." + field, message);
            return;
        }
        out = read;
    }
};

}  // namespace game
