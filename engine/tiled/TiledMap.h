#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// A problem in a map file, named the way a level designer finds it in the editor: the file, the
// object id (0 when the map or a layer itself is wrong) and the property (empty when none).
struct TiledError {
    std::string file;
    int objectId = 0;
    std::string property;
    std::string message;

    std::string ToString() const;
};

// One custom property. `type` is the editor's: "string", "int", "float", "bool", "color", "file",
// "object" (value is an object id; 0 means none) or "class" (value is an object of members).
struct TiledProperty {
    std::string name;
    std::string type = "string";
    nlohmann::json value;
};

// Properties in the order the file lists them, with typed look-ups that say why a value is unusable.
class TiledProperties {
public:
    const std::vector<TiledProperty>& all() const { return items_; }
    const TiledProperty* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }

    // Each getter leaves `out` alone when the property is absent and returns false with `error`
    // filled when it is there but of the wrong type.
    bool Get(std::string_view name, float& out, std::string& error) const;
    bool Get(std::string_view name, int& out, std::string& error) const;
    bool Get(std::string_view name, bool& out, std::string& error) const;
    bool Get(std::string_view name, std::string& out, std::string& error) const;
    bool Get(std::string_view name, Color& out, std::string& error) const;

    void Add(TiledProperty property) { items_.push_back(std::move(property)); }

private:
    std::vector<TiledProperty> items_;
};

enum class TiledShape { Rectangle, Point, Ellipse, Polygon, Polyline };

// An object as the editor stores it: pixel coordinates with y pointing down, rotation clockwise in
// degrees about the object's origin, polygon points relative to that origin.
struct TiledObject {
    int id = 0;
    std::string name;
    std::string kind;  // "type" in older editors, "class" in newer ones
    float x = 0, y = 0, width = 0, height = 0, rotation = 0;
    bool visible = true;
    TiledShape shape = TiledShape::Rectangle;
    std::vector<Vector2> points;
    TiledProperties properties;
    std::string layer;  // name of the object layer holding it
};

struct TiledLayer {
    int id = 0;
    std::string name;
    std::string kind;  // "objectgroup", "tilelayer", "imagelayer" or "group"
    bool visible = true;
    float opacity = 1;
    Vector2 offset;
    TiledProperties properties;
    std::vector<TiledObject> objects;
    std::vector<TiledLayer> layers;  // of a group
};

class TiledMap {
public:
    std::string file;
    int width = 0, height = 0;
    int tileWidth = 0, tileHeight = 0;
    TiledProperties properties;
    std::vector<TiledLayer> layers;

    // Every object of every layer, groups included, in file order.
    std::vector<const TiledObject*> Objects() const;
    const TiledObject* FindObject(int id) const;
    // Follows an "object" property; null with `error` when it is missing, zero or points nowhere.
    const TiledObject* FollowReference(const TiledObject& from, std::string_view property, std::string& error) const;
    // Map height in pixels, for turning the editor's downward y into the world's upward y.
    float PixelHeight() const { return static_cast<float>(height) * static_cast<float>(tileHeight); }

private:
    mutable std::unordered_map<int, const TiledObject*> index_;
    mutable const TiledMap* indexOwner_ = nullptr;
};

// Reads a map from the editor's JSON form. Returns nothing when the map cannot be used; `errors`
// then says why. Object references that point nowhere and duplicate ids are errors too.
std::optional<TiledMap> ParseTiledMap(const nlohmann::json& json, const std::string& file,
                                      std::vector<TiledError>& errors);

}  // namespace engine
