/*
 * Turns the JSON of a Tiled map into a TiledMap and answers look-ups on the result. ParseTiledMap
 * checks the header, then ReadLayers descends through layer groups, with ReadObject and
 * ReadProperties filling each level. They share one Reader, which appends problems to the caller's
 * list instead of throwing, so a single run can report many of them. Ids and object references are
 * checked last, once the layers are in place, and a single error means no map is returned. The
 * getters and FollowReference lean on the type checks made while reading.
 */
#include "engine/tiled/TiledMap.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <unordered_map>

namespace engine {

namespace {

// Must keep `errors` declared before `start`: members initialise in declaration order, and `start`
// takes the list's size at construction. Ok() therefore ignores errors the caller had already
// gathered from other files.
struct Reader {
    const std::string& file;
    std::vector<TiledError>& errors;
    std::size_t start = errors.size();

    void Fail(int objectId, std::string property, std::string message) {
        errors.push_back({file, objectId, std::move(property), std::move(message)});
    }
    bool Ok() const { return errors.size() == start; }
};

// Wording for error messages; signed, unsigned and floating numbers all reach the default case.
std::string Describe(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::object: return "an object";
        default: return "a number";
    }
}

// Expects an integer value. Unsigned values are compared as unsigned first, because
// 18446744073709551615 read as a signed 64-bit number would become -1 and pass as an int.
template <class T>
bool FitsIn(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    const auto n = v.get<std::int64_t>();
    return n >= std::numeric_limits<T>::min() && n <= std::numeric_limits<T>::max();
}

// A float member must also stay within what the level builder can place without overflow.
constexpr double MAX_COORDINATE = 1e7;

// A text member read without throwing: `fallback` when absent, an error when of another type.
std::string Text(Reader& r, const nlohmann::json& object, const char* key, const std::string& fallback, int id) {
    std::string out = fallback;
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return out;
    if (!it->is_string()) {
        r.Fail(id, key, "expected a string, got " + Describe(*it));
        return out;
    }
    return it->get<std::string>();
}

// How deeply arrays and objects nest inside a value, counted without recursion.
std::size_t NestingDepth(const nlohmann::json& root, std::size_t limit) {
    // An explicit stack replaces recursion, so hostile depth costs heap rather than call stack. A
    // scalar counts 0 and {"a":{"b":1}} counts 2: the root gives 1, the inner object 2, and the
    // number is skipped.
    std::vector<std::pair<const nlohmann::json*, std::size_t>> pending{{&root, 0}};
    std::size_t deepest = 0;
    while (!pending.empty()) {
        // Copied, not bound by reference, since pop_back destroys the element.
        auto [v, depth] = pending.back();
        pending.pop_back();
        if (!v->is_structured()) continue;
        deepest = std::max(deepest, depth + 1);
        // Stops one level past the limit, so with a limit of 32 the answer is never above 33,
        // however deep the value goes.
        if (deepest > limit) return deepest;
        for (const auto& child : *v) pending.push_back({&child, depth + 1});
    }
    return deepest;
}

// Reads an optional member; a member of the wrong type is an error against `id`.
template <class T>
void Member(Reader& r, const nlohmann::json& object, const char* key, T& out, int id) {
    // Null counts as absent. In both cases, and after an error, `out` keeps the value it came
    // with, so the caller's initial value acts as the default.
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    bool ok;
    if constexpr (std::is_same_v<T, bool>) {
        ok = it->is_boolean();
    } else if constexpr (std::is_same_v<T, std::string>) {
        ok = it->is_string();
    } else if constexpr (std::is_integral_v<T>) {
        // JSON written as 3.0 is held as floating point and refused here, although its value is
        // whole.
        ok = it->is_number_integer() && FitsIn<T>(*it);
    } else {
        // Tested as a double before narrowing to T, so an oversized number is reported instead of
        // turning into an infinite float.
        ok = it->is_number() && std::isfinite(it->get<double>()) && std::abs(it->get<double>()) <= MAX_COORDINATE;
    }
    if (!ok) {
        const bool number = it->is_number() && std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;
        r.Fail(id, key,
               number ? "a number out of range: " + it->dump()
                      : std::string("expected ") +
                            (std::is_same_v<T, bool> ? "a boolean" : std::is_same_v<T, std::string> ? "a string" : "a number") +
                            ", got " + Describe(*it));
        return;
    }
    out = it->get<T>();
}

// Accepts the empty text as an unset colour, otherwise '#' with 6 or 8 hex digits (7 or 9
// characters). The Color getter relies on this: its std::stoi would throw on text without hex
// digits.
bool ValidColor(const std::string& text) {
    if (text.empty()) return true;
    if (text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    // isxdigit is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast to unsigned char.
    for (std::size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// Class properties hold members, which may hold members; nothing a designer writes goes this deep.
constexpr std::size_t MAX_NESTING = 32;

void ReadProperties(Reader& r, const nlohmann::json& owner, TiledProperties& out, int id) {
    auto it = owner.find("properties");
    if (it == owner.end()) return;
    if (!it->is_array()) {
        r.Fail(id, "properties", "expected an array, got " + Describe(*it));
        return;
    }
    // A bad property is reported and left out while the loop goes on, so the properties after it
    // are still checked.
    for (const auto& p : *it) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
            r.Fail(id, "properties", "a property without a name");
            continue;
        }
        TiledProperty property;
        property.name = p["name"].get<std::string>();
        // Text returns the fallback "string" after reporting a wrongly typed "type". Comparing the
        // error count stops the value from being judged against that fallback and reported a
        // second time.
        const std::size_t before = r.errors.size();
        property.type = Text(r, p, "type", "string", id);
        if (r.errors.size() != before) continue;
        // Stands in for an absent value. It is null, which fails the check of each known type, so
        // the absence is reported as a property holding null. Static, so that `v` can refer to it.
        static const nlohmann::json NONE;
        auto found = p.find("value");
        const nlohmann::json& v = found != p.end() ? *found : NONE;
        bool ok = true;
        if (property.type == "string" || property.type == "file") {
            ok = v.is_string();
        } else if (property.type == "int" || property.type == "object") {
            // Object references are stored as whole-number ids. The later get<int>() calls in
            // FollowReference and ParseTiledMap depend on this check.
            ok = v.is_number_integer() && FitsIn<int>(v);
        } else if (property.type == "float") {
            ok = v.is_number() && std::isfinite(v.get<double>());
        } else if (property.type == "bool") {
            ok = v.is_boolean();
        } else if (property.type == "color") {
            ok = v.is_string() && ValidColor(v.get<std::string>());
        } else if (property.type == "class") {
            ok = v.is_object();
            // Only class values need measuring; the other accepted types hold scalars, which
            // cannot nest.
            if (ok && NestingDepth(v, MAX_NESTING) > MAX_NESTING) {
                r.Fail(id, property.name, "nested more than " + std::to_string(MAX_NESTING) + " levels deep");
                continue;
            }
        } else {
            r.Fail(id, property.name, "unknown property type '" + property.type + "'");
            continue;
        }
        if (!ok) {
            r.Fail(id, property.name, "a " + property.type + " property holding " + Describe(v));
            continue;
        }
        // Copied only once checked: a value nested without bound would exhaust the stack.
        property.value = v;
        out.Add(std::move(property));
    }
}

// A hill drawn in fine detail has a few thousand points; beyond this the shape is refused.
constexpr std::size_t MAX_POINTS = 20000;

// Gives all the points or none: one bad point, or one too many, empties the result so that a
// partly read shape is not used.
std::vector<Vector2> ReadPoints(Reader& r, const nlohmann::json& list, const char* key, int id) {
    std::vector<Vector2> points;
    if (!list.is_array()) {
        r.Fail(id, key, "expected an array of points, got " + Describe(list));
        return points;
    }
    for (const auto& p : list) {
        if (!p.is_object() || !p.contains("x") || !p.contains("y") || !p["x"].is_number() || !p["y"].is_number()) {
            r.Fail(id, key, "a point needs numeric x and y");
            return {};
        }
        const double x = p["x"].get<double>(), y = p["y"].get<double>();
        if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > MAX_COORDINATE || std::abs(y) > MAX_COORDINATE) {
            r.Fail(id, key, "a point out of range");
            return {};
        }
        // Checked before adding, so exactly 20000 points pass and the 20001st refuses the list.
        if (points.size() >= MAX_POINTS) {
            r.Fail(id, key, "more than " + std::to_string(MAX_POINTS) + " points");
            return {};
        }
        points.push_back({p["x"].get<float>(), p["y"].get<float>()});
    }
    return points;
}

void ReadObject(Reader& r, const nlohmann::json& json, const std::string& layer, TiledObject& o) {
    // Read first because the errors below are filed under o.id; trouble with the id itself is
    // filed under 0, which means no object.
    Member(r, json, "id", o.id, 0);
    Member(r, json, "name", o.name, o.id);
    // Newer editors write "class", older ones "type"; either names the object's kind.
    Member(r, json, "type", o.kind, o.id);
    if (o.kind.empty()) Member(r, json, "class", o.kind, o.id);
    Member(r, json, "x", o.x, o.id);
    Member(r, json, "y", o.y, o.id);
    Member(r, json, "width", o.width, o.id);
    Member(r, json, "height", o.height, o.id);
    Member(r, json, "rotation", o.rotation, o.id);
    Member(r, json, "visible", o.visible, o.id);
    o.layer = layer;
    bool point = false, ellipse = false;
    Member(r, json, "point", point, o.id);
    Member(r, json, "ellipse", ellipse, o.id);
    // Later tests override earlier ones: with both flags set the ellipse wins, and a polygon or
    // polyline replaces either. With none of them the shape stays as TiledObject initialises it.
    if (point) o.shape = TiledShape::Point;
    if (ellipse) o.shape = TiledShape::Ellipse;
    // A polygon takes precedence: "polyline" is looked up only when there is no "polygon" key.
    if (auto p = json.find("polygon"); p != json.end()) {
        o.shape = TiledShape::Polygon;
        o.points = ReadPoints(r, *p, "polygon", o.id);
        // A list that ReadPoints refused comes back empty, so it draws this error as well as the
        // specific one.
        if (o.points.size() < 3) r.Fail(o.id, "polygon", "a polygon needs at least 3 points");
    } else if (auto l = json.find("polyline"); l != json.end()) {
        o.shape = TiledShape::Polyline;
        o.points = ReadPoints(r, *l, "polyline", o.id);
        if (o.points.size() < 2) r.Fail(o.id, "polyline", "a polyline needs at least 2 points");
    }
    ReadProperties(r, json, o.properties, o.id);
}

// Calls itself for groups, with `depth` counting the groups above this list. The top list is 0 and
// depth 16 is still read, so 17 levels are allowed before the limit, which bounds the recursion,
// reports an error.
void ReadLayers(Reader& r, const nlohmann::json& list, std::vector<TiledLayer>& out, int depth) {
    if (!list.is_array()) {
        r.Fail(0, "layers", "expected an array, got " + Describe(list));
        return;
    }
    if (depth > 16) {
        r.Fail(0, "layers", "layer groups nested too deeply");
        return;
    }
    for (const auto& json : list) {
        if (!json.is_object()) {
            r.Fail(0, "layers", "a layer must be an object");
            continue;
        }
        TiledLayer layer;
        // Layer errors carry id 0, since objectId names objects only; ToString then leaves the
        // object part out.
        Member(r, json, "id", layer.id, 0);
        Member(r, json, "name", layer.name, 0);
        Member(r, json, "type", layer.kind, 0);
        Member(r, json, "visible", layer.visible, 0);
        Member(r, json, "opacity", layer.opacity, 0);
        Member(r, json, "offsetx", layer.offset.x, 0);
        Member(r, json, "offsety", layer.offset.y, 0);
        ReadProperties(r, json, layer.properties, 0);
        // Other kinds of layer keep just the common members read above; their contents are not
        // read.
        if (layer.kind == "objectgroup") {
            if (auto objects = json.find("objects"); objects != json.end()) {
                if (!objects->is_array()) {
                    r.Fail(0, "objects", "layer '" + layer.name + "': expected an array");
                } else {
                    for (const auto& o : *objects) {
                        if (!o.is_object()) {
                            r.Fail(0, "objects", "layer '" + layer.name + "': an object must be an object");
                            continue;
                        }
                        TiledObject object;
                        ReadObject(r, o, layer.name, object);
                        // Kept even if some members failed: the recorded error already makes
                        // ParseTiledMap refuse the map, and keeping the object lets its id be
                        // checked too.
                        layer.objects.push_back(std::move(object));
                    }
                }
            }
        } else if (layer.kind == "group") {
            if (auto inner = json.find("layers"); inner != json.end()) ReadLayers(r, *inner, layer.layers, depth + 1);
        }
        out.push_back(std::move(layer));
    }
}

// Depth first: a layer's own objects come before those of its nested layers. The pointers refer
// into the layers' vectors, so they hold only while those vectors are left unchanged.
void Collect(const std::vector<TiledLayer>& layers, std::vector<const TiledObject*>& out) {
    for (const auto& layer : layers) {
        for (const auto& o : layer.objects) out.push_back(&o);
        Collect(layer.layers, out);
    }
}

}  // namespace

// Id 0 and an empty property are left out. File "a.json", object 7, property "x" and message "bad"
// give "a.json: object 7: property 'x': bad".
std::string TiledError::ToString() const {
    std::string text = file;
    if (objectId != 0) text += ": object " + std::to_string(objectId);
    if (!property.empty()) text += ": property '" + property + "'";
    return text + ": " + message;
}

// Linear search; when names repeat, the first in items_ wins.
const TiledProperty* TiledProperties::Find(std::string_view name) const {
    for (const auto& p : items_)
        if (p.name == name) return &p;
    return nullptr;
}

// As in the other overloads, an absent property is a success that leaves `out` alone, so callers
// preset their default. False, with `error` set, means the property exists but has the wrong type.
// Int properties are accepted too, but object references are refused because their number is an
// id.
bool TiledProperties::Get(std::string_view name, float& out, std::string& error) const {
    const TiledProperty* p = Find(name);
    if (!p) return true;
    if (!p->value.is_number() || p->type == "object") {
        error = "expected a number";
        return false;
    }
    out = p->value.get<float>();
    return true;
}

// A value such as 2.5 is refused rather than truncated.
bool TiledProperties::Get(std::string_view name, int& out, std::string& error) const {
    const TiledProperty* p = Find(name);
    if (!p) return true;
    if (!p->value.is_number_integer() || p->type == "object") {
        error = "expected a whole number";
        return false;
    }
    out = p->value.get<int>();
    return true;
}

bool TiledProperties::Get(std::string_view name, bool& out, std::string& error) const {
    const TiledProperty* p = Find(name);
    if (!p) return true;
    if (!p->value.is_boolean()) {
        error = "expected true or false";
        return false;
    }
    out = p->value.get<bool>();
    return true;
}

// Goes by the stored value, so file and color properties can be read as text too.
bool TiledProperties::Get(std::string_view name, std::string& out, std::string& error) const {
    const TiledProperty* p = Find(name);
    if (!p) return true;
    if (!p->value.is_string()) {
        error = "expected text";
        return false;
    }
    out = p->value.get<std::string>();
    return true;
}

// Needs the declared type "color": a string property holding "#ff0000" is refused.
bool TiledProperties::Get(std::string_view name, Color& out, std::string& error) const {
    const TiledProperty* p = Find(name);
    if (!p) return true;
    if (p->type != "color" || !p->value.is_string()) {
        error = "expected a colour";
        return false;
    }
    const std::string text = p->value.get<std::string>();
    if (text.empty()) return true;  // the editor's "unset" colour
    auto byte = [&](std::size_t at) { return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f; };
    // The editor writes #AARRGGBB, or #RRGGBB when alpha is full.
    if (text.size() == 9) {
        // Alpha comes first in the text but last in Color. "#80FF0000" gives red 1, green 0, blue
        // 0 and alpha 128/255, about 0.5.
        out = {byte(3), byte(5), byte(7), byte(1)};
    } else {
        out = {byte(1), byte(3), byte(5), 1.0f};
    }
    return true;
}

// Builds a new list on each call; the pointers belong to this map and must not be used after it is
// gone or its layers change.
std::vector<const TiledObject*> TiledMap::Objects() const {
    std::vector<const TiledObject*> out;
    Collect(layers, out);
    return out;
}

const TiledObject* TiledMap::FindObject(int id) const {
    // Built on first use (and again in a copy, whose objects live elsewhere), so look-ups over
    // thousands of references stay linear.
    if (indexOwner_ != this) {
        // The index holds pointers into the layers, so these must stay as they are after the first
        // look-up. This const method writes to members here, so threads sharing a map need their
        // own locking.
        index_.clear();
        for (const TiledObject* o : Objects()) index_.emplace(o->id, o);
        indexOwner_ = this;
    }
    auto found = index_.find(id);
    return found != index_.end() ? found->second : nullptr;
}

const TiledObject* TiledMap::FollowReference(const TiledObject& from, std::string_view property,
                                             std::string& error) const {
    const TiledProperty* p = from.properties.Find(property);
    if (!p) {
        error = "missing";
        return nullptr;
    }
    if (p->type != "object") {
        error = "expected an object reference";
        return nullptr;
    }
    // Id 0 is an unset reference and gets its own message, apart from an id that matches no
    // object. A null result always comes with `error` set.
    int id = p->value.get<int>();
    const TiledObject* target = id != 0 ? FindObject(id) : nullptr;
    if (!target) error = id == 0 ? "refers to no object" : "refers to object " + std::to_string(id) + ", which does not exist";
    return target;
}

// Bounds that keep width x tile size (and the level built from it) well inside an int.
constexpr int MAX_TILE = 4096;
// At both limits 65536 x 4096 is 268435456, about an eighth of the largest 32-bit int.
constexpr int MAX_TILES = 65536;

std::optional<TiledMap> ParseTiledMap(const nlohmann::json& json, const std::string& file,
                                      std::vector<TiledError>& errors) {
    Reader r{file, errors};
    if (!json.is_object()) {
        r.Fail(0, "", "not a map: expected a JSON object");
        return std::nullopt;
    }
    const std::size_t before = errors.size();
    // A missing type yields "", which is not "map". If Text has already reported a wrongly typed
    // one, the second message is held back; either way nothing further is read.
    if (Text(r, json, "type", "", 0) != "map") {
        if (errors.size() == before) r.Fail(0, "type", "not a map: \"type\" must be \"map\"");
        return std::nullopt;
    }
    const std::string orientation = Text(r, json, "orientation", "orthogonal", 0);
    if (orientation != "orthogonal" && errors.size() == before)
        r.Fail(0, "orientation", "only orthogonal maps are supported");
    TiledMap map;
    map.file = file;
    Member(r, json, "width", map.width, 0);
    Member(r, json, "height", map.height, 0);
    Member(r, json, "tilewidth", map.tileWidth, 0);
    Member(r, json, "tileheight", map.tileHeight, 0);
    if (map.tileWidth <= 0 || map.tileHeight <= 0 || map.tileWidth > MAX_TILE || map.tileHeight > MAX_TILE)
        r.Fail(0, "tilewidth", "tile size must be from 1 to " + std::to_string(MAX_TILE) + " pixels");
    if (map.width < 0 || map.width > MAX_TILES) r.Fail(0, "width", "width must be from 0 to " + std::to_string(MAX_TILES) + " tiles");
    if (map.height <= 0 || map.height > MAX_TILES)
        r.Fail(0, "height", "height must be from 1 to " + std::to_string(MAX_TILES) + " tiles");
    ReadProperties(r, json, map.properties, 0);
    if (auto layers = json.find("layers"); layers != json.end()) {
        ReadLayers(r, *layers, map.layers, 0);
    } else {
        r.Fail(0, "layers", "missing");
    }
    // All ids are gathered before any reference is checked, so an object may refer to one that
    // comes later in the file.
    std::set<int> ids;
    for (const TiledObject* o : map.Objects()) {
        if (o->id <= 0) {
            r.Fail(o->id, "id", "every object needs a positive id");
        } else if (!ids.insert(o->id).second) {
            r.Fail(o->id, "id", "two objects share this id");
        }
    }
    for (const TiledObject* o : map.Objects()) {
        for (const auto& p : o->properties.all()) {
            if (p.type != "object") continue;
            int target = p.value.get<int>();
            // 0 is a reference left unset and is allowed here; FollowReference reports it if the
            // caller needs a target.
            if (target != 0 && !ids.count(target))
                r.Fail(o->id, p.name, "refers to object " + std::to_string(target) + ", which does not exist");
        }
    }
    // Decided only after the whole walk, so the caller receives the errors found throughout the
    // map, not just the first.
    if (!r.Ok()) return std::nullopt;
    return map;
}

}  // namespace engine
