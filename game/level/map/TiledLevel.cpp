/*
 * Turns a parsed Tiled map into a level template and builds that template into a scene. Loading
 * runs from JSON text through ParseTiledMap to Converter, which writes a JSON tree of terrain,
 * elements, markers, camera bounds, a dead zone and pit shades, then hands it to the template
 * loader. Faults are gathered as TiledErrors naming the map object, so one run can report several,
 * and a tree with faults is never parsed. BuildTiledLevel adds the playability check, and
 * BuildConvertedLevel creates the objects and destroys them again if a reference between elements
 * fails. RegisterLevelMapComponents supplies the component types the tree names, and
 * InstallTiledLevels hooks the chain into MapFactory.
 */
#include "game/level/map/TiledLevel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/camera/CameraBoundController.h"
#include "game/elements/DameController.h"
#include "game/level/MapFactory.h"
#include "game/level/map/PitShade.h"
#include "game/level/map/TerrainArt.h"

namespace game {

using engine::TiledError;
using engine::TiledMap;
using engine::TiledObject;
using engine::TiledShape;
using nlohmann::json;

// Puts a line break between errors but none after the last, so callers add their own; with no
// errors the text is empty.
std::string TiledLevel::ErrorText() const {
    std::string text;
    for (const auto& e : errors) text += (text.empty() ? "" : "\n") + e.ToString();
    return text;
}

namespace {

constexpr float DEG_TO_RAD = 3.14159265358979f / 180.0f;

// Kinds name template files, so a map may only use plain names: nothing in a map can point the
// loader at another folder.
bool IsPlainName(std::string_view name) {
    // Neither '.' nor '/' passes the character test below, so a kind such as "../Other" is refused
    // before it becomes part of a path.
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

// A shape with some other kind is an element, even when drawn as a polygon. A point of kind
// "Terrain" is not terrain either: it goes on to Element, which looks for a template of that name.
bool IsTerrain(const TiledObject& o) {
    return (o.kind.empty() || o.kind == "Terrain") &&
           (o.shape == TiledShape::Polygon || o.shape == TiledShape::Polyline ||
            o.shape == TiledShape::Rectangle);
}

// A point without the marker property is treated as an element. Run asks this before IsTerrain and
// Element, so a marker never reaches them.
bool IsMarker(const TiledObject& o) {
    return o.shape == TiledShape::Point && o.properties.Has(MARKER_PROPERTY);
}

// The editor's property value in the form template fields read; colours come as "#AARRGGBB".
json FieldValue(const engine::TiledProperty& p) {
    if (p.type == "color" && p.value.is_string()) {
        std::string text = p.value.get<std::string>();
        // Moves the alpha pair from the front to the back: "#80FF0000" becomes "#FF0000" plus
        // "80", so "#FF000080". A seven-character colour has no alpha pair and passes through
        // unchanged.
        if (text.size() == 9 && text[0] == '#') return "#" + text.substr(3) + text.substr(1, 2);
    }
    return p.value;
}

// Whether a segment pair crosses or touches, exactly for the doubles given.
int Orientation(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c) {
    // The operands are widened before subtracting, so the small differences between nearby float
    // points are not rounded away and the sign of the turn can be relied on. The result is 1, 0 or
    // -1, with 0 meaning the three points lie on one line.
    const double v = (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                     (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
    return (v > 0) - (v < 0);
}

bool OnSegment(engine::Vector2 a, engine::Vector2 b, engine::Vector2 p) {
    // This tests only the bounding box of a and b, so it answers the question only for a p already
    // known to lie on their line. Callers check for Orientation 0 first.
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool SegmentsMeet(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, engine::Vector2 d) {
    const int o1 = Orientation(a, b, c), o2 = Orientation(a, b, d), o3 = Orientation(c, d, a),
              o4 = Orientation(c, d, b);
    // An Orientation of 0 differs from 1 and -1, so an end that just touches the other segment is
    // mostly caught here. Segments on one line give four zeros and need the overlap test below.
    if (o1 != o2 && o3 != o4) return true;
    return (o1 == 0 && OnSegment(a, b, c)) || (o2 == 0 && OnSegment(a, b, d)) || (o3 == 0 && OnSegment(c, d, a)) ||
           (o4 == 0 && OnSegment(c, d, b));
}

// The first pair of edges of a closed outline that cross or touch other than where neighbours join,
// as the indices of their first points. Edges are swept in order of their left end, so a hill drawn
// with thousands of short edges is checked in about n log n.
std::optional<std::pair<std::size_t, std::size_t>> FirstCrossing(const std::vector<engine::Vector2>& outline) {
    // A point drawn twice in a row is no edge; indices in the answer still count the drawn points.
    std::vector<engine::Vector2> points;
    // Maps a position in the thinned list back to the index in the outline as drawn, which is what
    // the error message quotes.
    std::vector<std::size_t> drawn;
    for (std::size_t i = 0; i < outline.size(); ++i)
        if (points.empty() || !(outline[i] == points.back())) {
            points.push_back(outline[i]);
            drawn.push_back(i);
        }
    // An outline whose last point repeats its first would otherwise give the closing edge no
    // length. The size test keeps at least one point, even if all of them are equal.
    while (points.size() > 1 && points.back() == points.front()) {
        points.pop_back();
        drawn.pop_back();
    }
    const std::size_t n = points.size();
    // Fewer than three distinct points cannot cross; Terrain has refused such flat outlines by
    // their area before it calls this.
    if (n < 3) return std::nullopt;
    auto found = [&](std::size_t i, std::size_t j) {
        return std::pair{drawn[std::min(i, j)], drawn[std::max(i, j)]};
    };
    // Edge i runs from point i to the next one, and the modulo makes the last edge return to point
    // 0.
    auto end = [&](std::size_t i) { return points[(i + 1) % n]; };
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    auto left = [&](std::size_t i) { return std::min(points[i].x, end(i).x); };
    auto right = [&](std::size_t i) { return std::max(points[i].x, end(i).x); };
    // With the edges sorted by left end, an edge dropped from the active list cannot meet any
    // later edge, since those start at least as far right.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return left(a) < left(b); });
    std::vector<std::size_t> active;
    for (std::size_t i : order) {
        const float x = left(i);
        // The comparison is strict: an edge ending exactly at x stays active, because touching
        // there counts as meeting.
        std::erase_if(active, [&](std::size_t j) { return right(j) < x; });
        const float low = std::min(points[i].y, end(i).y), high = std::max(points[i].y, end(i).y);
        for (std::size_t j : active) {
            // Edges whose height ranges are apart cannot meet, which spares most pairs the
            // orientation tests. Equal heights are let through, again so that touching counts.
            if (std::max(points[j].y, end(j).y) < low || std::min(points[j].y, end(j).y) > high) continue;
            const bool next = (i + 1) % n == j, previous = (j + 1) % n == i;
            if (next || previous) {
                // Neighbours share a point; they only fold back on each other along one line.
                const std::size_t first = next ? i : j, second = next ? j : i;
                engine::Vector2 a = points[first], shared = end(first), c = end(second);
                // For points (0,0), (4,0), (2,0) the turn is 0 and the third point lies on the
                // first edge, so the outline folds back and is reported. For (0,0), (2,0), (4,0)
                // the line merely runs on, neither OnSegment test holds, and the pair is accepted.
                if (Orientation(a, shared, c) == 0 && (OnSegment(a, shared, c) || OnSegment(shared, c, a)))
                    return found(i, j);
                continue;
            }
            if (SegmentsMeet(points[i], end(i), points[j], end(j))) return found(i, j);
        }
        // Added only after the comparisons, so an edge is not tested against itself and a pair is
        // tested at most once.
        active.push_back(i);
    }
    return std::nullopt;
}

// A property setting a speed ("speedMove", "AutoMoveToTarget.speedMove", "moveSpeed").
bool IsSpeed(std::string_view field) {
    // The match ignores case and position, so any field whose name contains these letters falls
    // under the rule against negative speeds in Override.
    std::string lower;
    for (char c : field) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("speed") != std::string::npos;
}

// Searches the node and its whole subtree for an exact type name, so a component on a nested child
// also marks the element as a start, a finish or a water.
bool HasComponent(const engine::TemplateNode& node, std::string_view type) {
    for (const auto& c : node.components)
        if (c.type->name() == type) return true;
    for (const auto& child : node.children)
        if (HasComponent(child, type)) return true;
    return false;
}

// Both limits are allowed values. Run checks the map's pixelsPerUnit against them before any
// coordinate is divided by it.
constexpr float MIN_PIXELS_PER_UNIT = 1;
constexpr float MAX_PIXELS_PER_UNIT = 1024;

// "Component.field[2]" -> component, field, index (-1 without an index).
struct PropertyName {
    std::string component, field;
    int index = -1;
};

// Splits at the first dot, then takes an index off the end: "Mover.targets[2]" gives component
// "Mover", field "targets" and index 2, while "targets" alone leaves the component empty and the
// index at -1. Malformed names yield nullopt and the caller reports them.
std::optional<PropertyName> ParsePropertyName(const std::string& name) {
    PropertyName out;
    std::string rest = name;
    if (auto dot = rest.find('.'); dot != std::string::npos) {
        out.component = rest.substr(0, dot);
        rest = rest.substr(dot + 1);
    }
    if (auto open = rest.find('['); open != std::string::npos) {
        if (rest.back() != ']') return std::nullopt;
        const std::string digits = rest.substr(open + 1, rest.size() - open - 2);
        // At most two digits keeps the index within 0 to 99, so stoi cannot overflow and the list
        // that ResolveReferences sizes from the index has at most 100 entries.
        if (digits.empty() || digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            }))
            return std::nullopt;
        out.index = std::stoi(digits);
        rest = rest.substr(0, open);
    }
    // Catches names with nothing left for the field, such as "Mover." or "[1]".
    if (rest.empty()) return std::nullopt;
    out.field = rest;
    return out;
}

// The component a property sets: on the element's root first, else on its descendants in order.
struct FieldTarget {
    // Points into the template that was searched, so it is valid only while that template is
    // alive; ResolveReferences relies on templates_ for that.
    const engine::TemplateComponent* component = nullptr;
    std::string path;  // of the object holding it, below the element's root ("" for the root)
    int depth = 0;     // how far below the root
};

// Walks depth first and stops at the first match, so a component on a parent wins over one on its
// children. For a match on "Arm" under a child "Body" the path is "Body/Arm" and the depth 2. When
// nothing matches, out is left untouched.
bool FindFieldTarget(const engine::TemplateNode& node, const std::string& path, int depth,
                     const PropertyName& name, FieldTarget& out) {
    for (const auto& c : node.components) {
        // With a component name given, only the type is compared; whether it has the field is
        // found out later by CompileField. Without one, the first component that has the field is
        // taken.
        bool named = name.component.empty() ? c.type->HasField(name.field) : c.type->name() == name.component;
        if (named) {
            out = {&c, path, depth};
            return true;
        }
    }
    for (const auto& child : node.children)
        if (FindFieldTarget(child, path.empty() ? child.name : path + "/" + child.name, depth + 1, name, out))
            return true;
    return false;
}

// Holds the state of one conversion and is meant to run once, since Run moves its results out. It
// borrows the map and the loader, and pending_ keeps pointers into the map's properties, so the
// map must outlive it.
class Converter {
  public:
    Converter(const TiledMap& map, engine::TemplateLoader& elements) : map_(map), elements_(elements) {}

    // Works in two passes over the objects, because a marker becomes a child of its owner and may
    // be listed before it. Faults are recorded and the work goes on, so the map's author sees them
    // together; the tree is parsed only when there are none.
    TiledLevel Run() {
        TiledLevel out;
        out.file = map_.file;
        std::string error;
        // Outside this range a map's world is either microscopic or astronomically large, and the
        // physics engine cannot cast rays or keep contacts in it.
        if (!map_.properties.Get("pixelsPerUnit", ppu_, error) || !(ppu_ >= MIN_PIXELS_PER_UNIT) ||
            !(ppu_ <= MAX_PIXELS_PER_UNIT)) {
            // The range test is written with negated comparisons so that NaN, which fails every
            // comparison, is refused as well.
            Error(0, "pixelsPerUnit",
                  error.empty() ? "must be from " + std::to_string(static_cast<int>(MIN_PIXELS_PER_UNIT)) + " to " +
                                      std::to_string(static_cast<int>(MAX_PIXELS_PER_UNIT))
                                : error);
            // The level is already lost through the recorded error, but a usable scale lets the
            // remaining objects be checked without dividing by zero or NaN.
            ppu_ = DEFAULT_MAP_PIXELS_PER_UNIT;
        }
        json root = {{"name", "Map"}, {"children", json::array()}};
        // The component sits on the root because TerrainArt looks for a MapFactory with a world by
        // climbing its parents. Without the property no component is added and that search goes on
        // to its fallback.
        if (auto world = WorldProperty()) {
            root["components"] = json::array(
                {{{"type", "MapFactory"}, {"fields", {{"world", *world}}}}});
        }
        // Maps an object id to its position in the root's children. Positions are kept rather than
        // references because push_back may move the nodes, and they stay right as children are
        // only ever appended.
        std::map<int, std::size_t> elementIndex;
        std::set<int> refused;
        for (const TiledObject* o : map_.Objects()) {
            // The editor never writes a negative size; one comes from a damaged or generated file.
            if (o->width < 0) Error(o->id, "width", "must not be negative");
            if (o->height < 0) Error(o->id, "height", "must not be negative");
            // Both sizes are tested before skipping, so an object with two bad sizes gets both
            // errors.
            if (o->width < 0 || o->height < 0) continue;
            if (IsMarker(*o)) continue;
            if (IsTerrain(*o)) {
                // When Terrain returns nothing it has already recorded why, so there is no else
                // branch here.
                if (auto node = Terrain(*o)) root["children"].push_back(std::move(*node));
            } else if (auto node = Element(*o)) {
                elementIndex[o->id] = root["children"].size();
                root["children"].push_back(std::move(*node));
            } else {
                refused.insert(o->id);
            }
        }
        for (const TiledObject* o : map_.Objects()) {
            if (!IsMarker(*o)) continue;
            std::string why;
            const TiledObject* owner = map_.FollowReference(*o, MARKER_PROPERTY, why);
            if (!owner) {
                Error(o->id, std::string(MARKER_PROPERTY), why);
                continue;
            }
            // The element's own fault is reported already; its markers would only repeat it.
            if (refused.count(owner->id)) continue;
            // The owner can be found in the map and still be terrain or another marker, neither of
            // which can carry markers.
            auto found = elementIndex.find(owner->id);
            if (found == elementIndex.end()) {
                Error(o->id, std::string(MARKER_PROPERTY),
                      "refers to object " + std::to_string(owner->id) + ", which is not an element");
                continue;
            }
            // Marker names its node by type or, failing that, by name; with neither, the node
            // would have no name to be found by.
            if (o->kind.empty() && o->name.empty()) {
                Error(o->id, "type", "a marker needs a type (or a name) saying what it marks");
                continue;
            }
            json& element = root["children"][found->second];
            // This list exists because Element creates it empty in every node it returns.
            element["children"].push_back(Marker(*o, *owner));
        }
        root["children"].push_back(CameraBounds());
        root["children"].push_back(DeadZone());
        // Needs the ground pieces that Terrain collected in the first pass, so it cannot run
        // earlier.
        AddPitShades(root["children"]);
        // Comes last because it counts the names of all the root's children to tell which are
        // shared, including the camera bounds, dead zone and shades added just above.
        ResolveReferences(root, elementIndex);
        // On this path only the file and the errors are filled in; the level, references, start
        // markers and finish gates stay empty.
        if (!errors_.empty()) {
            out.errors = std::move(errors_);
            return out;
        }
        out.references = std::move(references_);
        // Faults found at this stage are known only by object path, so they are passed on with
        // object id 0 and the path put in front of the message.
        engine::TemplateResult parsed = elements_.Parse(root, map_.file);
        for (const auto& e : parsed.errors)
            out.errors.push_back({map_.file, 0, e.field, e.objectPath + ": " + e.message});
        if (parsed && out.errors.empty()) out.level = parsed.value;
        out.startMarkers = std::move(starts_);
        out.finishGates = std::move(finishes_);
        return out;
    }

  private:
    // The map property `world` ("grass" or "factory") as MapFactory reads it.
    std::optional<std::string> WorldProperty() {
        std::string world, error;
        if (!map_.properties.Get("world", world, error)) {
            Error(0, "world", error);
            return std::nullopt;
        }
        // A map without the property simply makes no choice. One that has it but leaves it empty
        // goes on to the error at the end.
        if (!map_.properties.Has("world")) return std::nullopt;
        if (world == "grass") return "Grass";
        if (world == "factory") return "Factory";
        Error(0, "world", "a world is grass or factory, not '" + world + "'");
        return std::nullopt;
    }

    // Changes map pixels with y down to world units with y up and the origin at the map's bottom
    // left. At 32 pixels per unit in a map 640 pixels high, pixel (64, 608) becomes (2, 1).
    engine::Vector2 World(float x, float y) const { return {x / ppu_, (map_.PixelHeight() - y) / ppu_}; }
    // For points relative to their object: only the direction of y changes, as the map's height is
    // already part of the object's own position. At 32 pixels per unit, (64, 32) becomes (2, -1).
    engine::Vector2 Local(engine::Vector2 p) const { return {p.x / ppu_, -p.y / ppu_}; }

    // The map's rectangle is the level's camera bounds: the view never shows what lies outside it.
    // The collider only carries the outline, so it stays switched off.
    json CameraBounds() const {
        const float w = static_cast<float>(map_.width) * static_cast<float>(map_.tileWidth) / ppu_;
        const float h = map_.PixelHeight() / ppu_;
        // The node has no transform of its own, so these corners are world coordinates counted
        // from the map's bottom left.
        json points = json::array({{0, 0}, {w, 0}, {w, h}, {0, h}});
        return {{"name", "CameraBound"},
                {"tag", "NotElement"},
                {"components",
                 {{{"type", "PolygonCollider2D"},
                   {"enabled", false},
                   {"fields", {{"points", points}, {"isTrigger", true}}}},
                  {{"type", "CameraBoundController"}, {"fields", json::object()}}}}};
    }

    // Below the map's bottom edge lies a strip that costs a whole heart: a ball that falls out of the
    // level dies and revives instead of falling for ever.
    json DeadZone() const {
        // The box is centred under the map and 40 units wider, 20 on each side, so a ball that
        // leaves sideways before falling still meets it. For a map 100 units wide it spans -20 to
        // 120.
        const float w = static_cast<float>(map_.width) * static_cast<float>(map_.tileWidth) / ppu_;
        return {{"name", "DeadZone"},
                {"tag", "NotElement"},
                {"layer", ELEMENT_LAYER},
                {"transform", {{"position", {w / 2, -DEAD_ZONE_DEPTH}}}},
                {"components",
                 {{{"type", "BoxCollider2D"}, {"fields", {{"size", {w + 40, 2}}, {"isTrigger", true}}}},
                  {{"type", "DameController"}, {"fields", {{"dame", DEAD_ZONE_DAME}}}}}}};
    }

    // A shadow in every gap between pieces of ground, up to the lower of its two rims and tucked a
    // little behind each, so a pit reads as a drop rather than a view of the hills.
    void AddPitShades(json& children) const {
        // Sorted on a copy, leaving pieces_ in map order and the method const. Sorting by left end
        // lets one pass from left to right find the gaps.
        std::vector<Piece> pieces = pieces_;
        std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.x0 < b.x0; });
        const float mapWidth = static_cast<float>(map_.width * map_.tileWidth) / ppu_;
        // reach is how far right the ground goes so far, starting at the map's left edge, and rim
        // is the ground's height there. Before the first piece there is no left rim, so that
        // piece's own height stands in; a map without ground gets one shade of full width and the
        // greatest height.
        float reach = 0, rim = pieces.empty() ? PitShade::MAX_HEIGHT : pieces.front().top0;
        int index = 0;
        auto shade = [&](float x0, float x1, float height) {
            // Skips slivers, and also the negative width that the last call gets when the ground
            // runs past the map's right edge.
            if (x1 - x0 < 0.05f) return;
            // A gap from 10 to 14 gives a shade at 9.7 that is 4.6 wide, hiding its side edges
            // behind the terrain.
            const float tuck = 0.3f;
            children.push_back(
                {{"name", "PitShade" + std::to_string(++index)},
                 {"tag", "NotElement"},
                 {"transform", {{"position", {x0 - tuck, 0}}}},
                 {"components",
                  {{{"type", "PitShade"},
                    {"fields",
                     {{"width", x1 - x0 + 2 * tuck},
                      {"height", std::clamp(height, PitShade::MIN_HEIGHT, PitShade::MAX_HEIGHT)}}}}}}});
        };
        for (const Piece& p : pieces) {
            // With ground from 0 to 10 at height 3 and the next piece from 14 at height 5, the gap
            // from 10 to 14 is shaded up to 3. A higher shade would show above the lower rim.
            if (p.x0 > reach) shade(reach, p.x0, std::min(rim, p.top0));
            // A piece that ends inside ground already covered must not pull reach back, or a gap
            // would be found where there is ground.
            if (p.x1 >= reach) {
                reach = p.x1;
                rim = p.top1;
            }
        }
        // The gap between the last ground and the map's right edge has no piece after it to
        // trigger the loop, so it is handled here.
        shade(reach, mapWidth, rim);
    }

    json Transform(const TiledObject& o) const {
        engine::Vector2 at = World(o.x, o.y);
        // The editor turns clockwise with y down; the world turns counter-clockwise with y up.
        return {{"position", {at.x, at.y}}, {"rotation", -o.rotation}};
    }

    // A water drawn as a rectangle fills it, and its top is the surface the ball meets: the water
    // lays its physics half a unit below its own centre. Shallower than the water's least depth, it
    // is deepened about its centre, so its surface rises above the drawn top; the map says so.
    json WaterTransform(const TiledObject& o) const {
        // A water placed without a size, as a point for instance, has no rectangle to fill and
        // keeps its drawn position and its template's scale.
        if (!(o.width > 0 && o.height > 0)) return Transform(o);
        const engine::Vector2 topLeft = World(o.x, o.y), bottomRight = World(o.x + o.width, o.y + o.height);
        const float w = bottomRight.x - topLeft.x, h = topLeft.y - bottomRight.y;
        constexpr float LEAST_DEPTH = 5, PHYSICS_DROP = 0.5f;
        // Levels are converted again at every revive: the map says it once.
        static std::set<std::string> told;
        // The depth is tested first, so only shallow waters enter the set. A water 3 units deep is
        // reported to stand (5 - 3) / 2 = 1 unit above its drawn top.
        if (h < LEAST_DEPTH && told.insert(map_.file + "#" + std::to_string(o.id)).second)
            engine::Log::Warning(map_.file + ": object " + std::to_string(o.id) + ": water " + std::to_string(h) +
                                 " units deep is deepened to 5; its surface stands " + std::to_string((LEAST_DEPTH - h) / 2) +
                                 " units above the drawn top");
        // For a rectangle 8 units deep with its top at y = 6, the centre is set to 6 - 4 + 0.5 =
        // 2.5. The physics lies half a unit lower, at 2, and its top is at 2 + 4 = 6, as drawn.
        return {{"position", {topLeft.x + w / 2, topLeft.y - h / 2 + PHYSICS_DROP}}, {"scale", {w, h}}};
    }

    // Returns the node for a collider and its art, or nullopt once it has recorded why the shape
    // cannot be used. The checks run in order: enough points, then an area, then no crossing.
    std::optional<json> Terrain(const TiledObject& o) {
        std::vector<engine::Vector2> points = o.points;
        // A rectangle carries no point list, so its corners are written out as pixel offsets from
        // the object's position, like the points of a polygon.
        if (o.shape == TiledShape::Rectangle)
            points = {{0, 0}, {o.width, 0}, {o.width, o.height}, {0, o.height}};
        bool closed = o.shape != TiledShape::Polyline;
        if (points.size() < (closed ? 3u : 2u)) {
            Error(
                o.id, "",
                closed ? "a terrain polygon needs at least three points" : "a terrain line needs two points");
            return std::nullopt;
        }
        if (closed) {
            // The sum comes to twice the enclosed area in square pixels. Its sign depends on which
            // way round the outline was drawn, hence the absolute value in the test.
            float area = 0;
            for (std::size_t i = 0; i < points.size(); ++i) {
                engine::Vector2 a = points[i], b = points[(i + 1) % points.size()];
                area += a.x * b.y - b.x * a.y;
            }
            // A flat outline gives the physics nothing to collide with.
            if (std::fabs(area) < 1e-3f) {
                Error(o.id, "", "a terrain polygon or rectangle must enclose an area");
                return std::nullopt;
            }
            // An outline that crosses itself has no inside the physics can agree on: the ball falls
            // through or sticks where the edges cross.
            if (auto crossing = FirstCrossing(points)) {
                // FirstCrossing answers with indices of the points as drawn, so they can be used
                // directly on this list and in the message.
                const engine::Vector2 at = points[crossing->first];
                Error(o.id, "polygon",
                      "the outline crosses itself: the edges from point " + std::to_string(crossing->first) +
                          " and from point " + std::to_string(crossing->second) + " meet (the first starts at " +
                          std::to_string(static_cast<int>(o.x + at.x)) + ", " +
                          std::to_string(static_cast<int>(o.y + at.y)) + " px)");
                return std::nullopt;
            }
        }
        // AddPitShades sees only what is recorded here. Lines are left out, so a shade can run on
        // beneath a ledge, and turned shapes are left out because the ends below are worked out
        // from unturned points.
        if (closed && std::fabs(o.rotation) < 1e-3f) {
            // Its ends and how high the ground stands at each: the rims of the gaps beside it.
            Piece piece{1e9f, -1e9f, -1e9f, -1e9f};
            // Both ends must be known before the third loop, which picks the highest point at each
            // of them. The starting values lie far outside a map, so the first point replaces
            // them.
            for (auto p : points) piece.x0 = std::min(piece.x0, World(o.x + p.x, o.y + p.y).x);
            for (auto p : points) piece.x1 = std::max(piece.x1, World(o.x + p.x, o.y + p.y).x);
            for (auto p : points) {
                engine::Vector2 at = World(o.x + p.x, o.y + p.y);
                if (std::fabs(at.x - piece.x0) < 1e-3f) piece.top0 = std::max(piece.top0, at.y);
                if (std::fabs(at.x - piece.x1) < 1e-3f) piece.top1 = std::max(piece.top1, at.y);
            }
            pieces_.push_back(piece);
        }
        // The collider and the art receive the same list, so the ball meets the ground where it is
        // drawn.
        json local = json::array();
        for (auto p : points) {
            engine::Vector2 q = Local(p);
            local.push_back({q.x, q.y});
        }
        json node = {
            {"name", o.name.empty() ? "Terrain" : o.name},
            {"tag", "Terrain"},
            {"layer", TERRAIN_LAYER},
            {"transform", Transform(o)},
            {"components",
             {{{"type", closed ? "PolygonCollider2D" : "EdgeCollider2D"}, {"fields", {{"points", local}}}},
              {{"type", "TerrainArt"},
               {"fields", {{"points", local}, {"closed", closed}, {"sortingLayer", "Terrain"}}}}}}};
        // The node is still returned, but the recorded error makes Run give up the level before
        // parsing.
        for (const auto& p : o.properties.all()) Error(o.id, p.name, "terrain takes no properties");
        return node;
    }

    // Builds a node that refers to a template and lists the fields the map changes. Plain
    // properties become overrides at once; object references wait in pending_ until all elements
    // are known. On nullopt the fault has been recorded and Run marks the object as refused.
    std::optional<json> Element(const TiledObject& o) {
        if (o.kind.empty()) {
            Error(o.id, "type", "an element needs a type (or class) naming its template");
            return std::nullopt;
        }
        if (!IsPlainName(o.kind)) {
            Error(o.id, "type",
                  "'" + o.kind + "' is not a plain template name (letters, digits, '_' and '-')");
            return std::nullopt;
        }
        // The kind has passed IsPlainName by now, so the name stays directly inside the Elements
        // folder.
        engine::TemplateResult element = elements_.Load("Elements/" + o.kind);
        if (!element) {
            Error(o.id, "type", "no element template 'Elements/" + o.kind + "': " + element.ErrorText());
            return std::nullopt;
        }
        // Ids are collected in map order, which is why CheckPlayable can call the earliest one the
        // first.
        if (HasComponent(element.value->root(), "StartLevel")) starts_.push_back(o.id);
        if (HasComponent(element.value->root(), "FinishLevel")) finishes_.push_back(o.id);
        json overrides = json::array();
        bool ok = true;
        // Kept only for an element that is built: a refused one has no template to resolve them against.
        std::vector<Pending> references;
        for (const auto& p : o.properties.all()) {
            if (p.type == "object") {
                auto name = ParsePropertyName(p.name);
                if (!name) {
                    Error(o.id, p.name, "a reference is named 'field' or 'field[N]', N a list position");
                    ok = false;
                    continue;
                }
                // A reference may point at an object not yet visited, so no path can be made here.
                // Only a pointer to the property is stored, along with the parsed name.
                references.push_back({o.id, *name, &p});
                continue;
            }
            // Override stands on the left of && so that it still runs after an earlier property
            // has failed, and each bad property is reported.
            ok = Override(o, *element.value, p, overrides) && ok;
        }
        if (!ok) return std::nullopt;
        pending_.insert(pending_.end(), references.begin(), references.end());
        kinds_[o.id] = o.kind;
        json node = {
            {"template", "Elements/" + o.kind}, {"transform", Transform(o)}, {"overrides", overrides}};
        // Replaces the plain transform, because a water is sized by its rectangle while other
        // elements keep the size their template gives them.
        if (HasComponent(element.value->root(), "Water2DSetting")) node["transform"] = WaterTransform(o);
        if (!o.name.empty()) node["name"] = o.name;
        // Run pushes the element's markers into this list in its second pass.
        node["children"] = json::array();
        // Records the name the built object will go by: the map's own, or the template root's when
        // the map gives none. ResolveReferences builds its paths from these.
        names_[o.id] = o.name.empty() ? element.value->root().name : o.name;
        // Keeps the template alive for ResolveReferences, which searches it and holds pointers to
        // its components.
        templates_[o.id] = element.value;
        return node;
    }

    // Element-to-element references: each object property becomes a path from the holding object to
    // the element it names. Elements that take part get a name of their own when theirs is shared, so
    // the path finds the right one.
    void ResolveReferences(json& root, const std::map<int, std::size_t>& elementIndex) {
        if (pending_.empty()) return;
        std::map<std::string, int> uses;
        for (const auto& child : root["children"])
            if (child.contains("name")) ++uses[child["name"].get<std::string>()];
        // Nodes without a name key take their template's name when built, so they are counted
        // under it. Otherwise two unnamed elements of one kind would go unnoticed as a clash.
        for (const auto& [id, name] : names_)
            if (!root["children"][elementIndex.at(id)].contains("name")) ++uses[name];
        // Gives an element a name its siblings do not share and writes it to both names_ and the
        // node. Two unnamed "Door" objects with ids 5 and 9 become "Door #5" and "Door #9" if they
        // take part in references. Calling it again changes nothing, because the new name is not
        // counted in uses and the node already has it.
        auto unique = [&](int id) {
            std::string& name = names_[id];
            json& node = root["children"][elementIndex.at(id)];
            if (uses[name] > 1 || !node.contains("name")) {
                if (uses[name] > 1) name += " #" + std::to_string(id);
                node["name"] = name;
            }
        };
        // Collects the properties that fill one field, so that "targets[0]" and "targets[1]" end
        // up in a single override holding the whole list instead of replacing one another.
        struct Group {
            int owner;
            PropertyName name;
            std::vector<std::pair<int, const engine::TiledProperty*>> items;  // index, property
        };
        std::vector<Group> groups;
        for (const Pending& p : pending_) {
            auto found = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
                return g.owner == p.owner && g.name.component == p.name.component &&
                       g.name.field == p.name.field;
            });
            if (found == groups.end()) {
                groups.push_back({p.owner, p.name, {}});
                // push_back may move the vector's storage, so the iterator has to be taken again.
                found = groups.end() - 1;
            }
            found->items.push_back({p.name.index, p.property});
        }
        for (Group& g : groups) {
            // The first property decides whether the field is a list; any later one of the other
            // form is an error.
            const bool list = g.items.front().first >= 0;
            std::vector<std::pair<int, int>> targets;  // index, object id
            bool ok = true;
            for (const auto& [index, property] : g.items) {
                if ((index >= 0) != list) {
                    Error(g.owner, property->name,
                          "mixes a single reference and a numbered list for one field");
                    ok = false;
                    continue;
                }
                const int id = property->value.is_number_integer() ? property->value.get<int>() : 0;
                if (id == 0) continue;  // no object picked: the field stays empty
                // Covers terrain, markers and elements that were refused, none of which has an
                // entry in elementIndex.
                if (!elementIndex.contains(id)) {
                    Error(g.owner, property->name,
                          "refers to object " + std::to_string(id) + ", which is not an element");
                    ok = false;
                    continue;
                }
                targets.push_back({index, id});
            }
            if (!ok) continue;
            FieldTarget target;
            // The lookup cannot miss: references are moved to pending_ only for elements that were
            // built, and those are the ones kept in templates_.
            if (!FindFieldTarget(templates_.at(g.owner)->root(), "", 0, g.name, target)) {
                Error(g.owner, g.items.front().second->name,
                      "no component of '" + kinds_.at(g.owner) + "' has a reference field '" + g.name.field +
                          "'");
                continue;
            }
            // A reference field takes an empty reference (null), and a list of them a null entry; a
            // plain field of another kind refuses both.
            engine::FieldApplier<engine::Component> applier;
            std::vector<engine::FieldError> fieldErrors;
            if (!target.component->type->CompileField(
                    g.name.field, list ? json::array({nullptr}) : json(nullptr), applier, fieldErrors)) {
                Error(g.owner, g.items.front().second->name,
                      std::string("'") + target.component->type->name() + "." + g.name.field + "' is not " +
                          (list ? "a list of references" : "a reference") + " to another element");
                continue;
            }
            // Names must be settled before the paths below are put together. They are touched only
            // once the group has passed its checks.
            unique(g.owner);
            for (const auto& [index, id] : targets) unique(id);
            std::string up;
            // One step more than the depth: a component on the element's root needs "../" to reach
            // the map, and one two levels down needs "../../../". The sibling's name then follows,
            // as in "../Door".
            for (int i = 0; i <= target.depth; ++i) up += "../";
            json value = list ? json::array() : json(nullptr);
            if (list) {
                // The highest index used sets the length. References at [0] and [2] make three
                // entries, with null left in the middle one.
                int size = 0;
                for (const auto& [index, id] : targets) size = std::max(size, index + 1);
                value = json::array();
                for (int i = 0; i < size; ++i) value.push_back(nullptr);
            }
            // The path as seen from the level's root, which is still called "Map" while the
            // template is built. ReferenceErrors compares it with the path in a build error.
            const std::string holder =
                "Map/" + names_.at(g.owner) + (target.path.empty() ? "" : "/" + target.path);
            for (const auto& [index, id] : targets) {
                const std::string path = up + names_.at(id);
                if (list) {
                    value[static_cast<std::size_t>(index)] = path;
                    // Stored under the bare indexed field name, which is matched against build
                    // errors, and under the name as the map writes it, component included, which
                    // is shown to the map's author.
                    references_.push_back(
                        {holder, g.name.field + "[" + std::to_string(index) + "]", g.owner,
                         g.name.component.empty()
                             ? g.name.field + "[" + std::to_string(index) + "]"
                             : g.name.component + "." + g.name.field + "[" + std::to_string(index) + "]"});
                } else {
                    value = path;
                    references_.push_back({holder, g.name.field, g.owner, g.items.front().second->name});
                }
            }
            // Added after the plain overrides from Element. The path is written only when the
            // component sits on a descendant.
            json over = {{"component", target.component->type->name()}, {"fields", {{g.name.field, value}}}};
            if (!target.path.empty()) over["path"] = target.path;
            root["children"][elementIndex.at(g.owner)]["overrides"].push_back(std::move(over));
        }
    }

    // Checks one plain property and adds it to the overrides. It returns false only after
    // recording an error, and leaves the list untouched in that case.
    bool Override(const TiledObject& o, const engine::Template& element, const engine::TiledProperty& p,
                  json& overrides) {
        if (p.type == "class") {
            Error(o.id, p.name, "an element property must be a plain value or an object, not a class");
            return false;
        }
        std::string component, field = p.name;
        // Splits at the first dot, as ParsePropertyName does, but brackets are not read here: a
        // numbered list is understood only for object references.
        if (auto dot = p.name.find('.'); dot != std::string::npos) {
            component = p.name.substr(0, dot);
            field = p.name.substr(dot + 1);
        }
        FieldTarget found;
        const engine::TemplateComponent* target =
            FindFieldTarget(element.root(), "", 0, {component, field, -1}, found) ? found.component : nullptr;
        if (!target) {
            Error(o.id, p.name,
                  component.empty() ? "no component of '" + o.kind + "' has a field '" + field + "'"
                                    : "'" + o.kind + "' has no component '" + component + "'");
            return false;
        }
        // A negative speed runs a mover backwards past its end points, or never lets it arrive.
        if (IsSpeed(field) && p.value.is_number() && p.value.get<double>() < 0) {
            Error(o.id, p.name, "a speed must not be negative");
            return false;
        }
        json value = FieldValue(p);
        engine::FieldApplier<engine::Component> applier;
        std::vector<engine::FieldError> fieldErrors;
        // A trial run whose applier is thrown away. Doing it here, while the object and property
        // are known, gives a message that names both; a fault first found when the whole tree is
        // parsed carries no object id.
        if (!target->type->CompileField(field, value, applier, fieldErrors)) {
            std::string message = fieldErrors.empty() ? "unusable value" : fieldErrors[0].message;
            Error(o.id, p.name,
                  message + " (the " + p.type + " property does not fit " + target->type->name() + "." +
                      field + ")");
            return false;
        }
        json over = {{"component", target->type->name()}, {"fields", {{field, value}}}};
        if (!found.path.empty()) over["path"] = found.path;
        overrides.push_back(std::move(over));
        return true;
    }

    // Turns the marker's world position into one relative to its owner by undoing the owner's
    // rotation. The editor's angle is clockwise, so turning the offset by the same angle
    // counter-clockwise cancels it. For an owner turned 90 degrees and a marker 2 units to its
    // right, (2, 0) becomes (0, 2).
    json Marker(const TiledObject& marker, const TiledObject& owner) const {
        engine::Vector2 at = World(marker.x, marker.y), base = World(owner.x, owner.y);
        engine::Vector2 d{at.x - base.x, at.y - base.y};
        // The element may be turned; the marker stays where it was drawn in the world.
        float a = owner.rotation * DEG_TO_RAD;
        engine::Vector2 local{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
        // The type is preferred as the name. A marker that has only a name gets no tag, so it can
        // be found by name but not by tag.
        json node = {{"name", marker.kind.empty() ? marker.name : marker.kind},
                     {"transform", {{"position", {local.x, local.y}}}}};
        // Elements find their markers by tag.
        if (!marker.kind.empty()) node["tag"] = marker.kind;
        return node;
    }

    // Only records the fault; callers decide whether to go on. Id 0 stands for the map as a whole
    // rather than one object.
    void Error(int id, std::string property, std::string message) {
        errors_.push_back({map_.file, id, std::move(property), std::move(message)});
    }

    struct Pending {
        int owner;
        PropertyName name;
        // Borrowed from the map, which outlives the conversion.
        const engine::TiledProperty* property;
    };

    const TiledMap& map_;
    engine::TemplateLoader& elements_;
    struct Piece {
        // In world units: x0 and x1 are the left and right ends of a piece of ground, top0 and
        // top1 the height of its highest point at each end.
        float x0 = 0, x1 = 0, top0 = 0, top1 = 0;
    };
    std::vector<Piece> pieces_;
    float ppu_ = DEFAULT_MAP_PIXELS_PER_UNIT;
    std::vector<TiledError> errors_;
    std::vector<int> starts_, finishes_;
    std::vector<Pending> pending_;
    std::map<int, std::string> names_;  // each element's name in the level
    std::map<int, std::string> kinds_;
    std::map<int, std::shared_ptr<const engine::Template>> templates_;
    std::vector<TiledLevel::Reference> references_;
};

}  // namespace

// Uses a fresh Converter for each call, so no names, errors or references carry over from one map
// to the next.
TiledLevel ConvertTiledMap(const TiledMap& map, engine::TemplateLoader& elements) {
    return Converter(map, elements).Run();
}

// Kept apart from conversion, so a map that converts may still be unplayable; BuildTiledLevel is
// what asks. An empty result means exactly one start and at least one finish.
std::vector<TiledError> CheckPlayable(const TiledLevel& level, const std::string& file) {
    std::vector<TiledError> errors;
    if (level.startMarkers.empty()) {
        errors.push_back({file, 0, "", "no start marker: the ball has nowhere to start (place a StartPoint)"});
    } else if (level.startMarkers.size() > 1) {
        // Starts at the second marker: each extra one gets its own error, with the first named for
        // comparison.
        for (std::size_t i = 1; i < level.startMarkers.size(); ++i)
            errors.push_back({file, level.startMarkers[i], "",
                              "a second start marker (the first is object " + std::to_string(level.startMarkers[0]) +
                                  "): a level starts in one place"});
    }
    if (level.finishGates.empty())
        errors.push_back({file, 0, "", "no finish gate: the level cannot be won (place a FinishGate)"});
    return errors;
}

// Returns at the first stage that fails, with that stage's errors in the result. It does not check
// whether the level can be played.
TiledLevel LoadTiledLevel(std::string_view templatePath, engine::Resources& resources,
                          const engine::ComponentRegistry& registry) {
    TiledLevel out;
    auto text = resources.LoadJson(templatePath, {".tmj"});
    if (!text) {
        out.errors.push_back({text.file, 0, "", text.reason});
        return out;
    }
    std::optional<TiledMap> map = engine::ParseTiledMap(*text, text.file, out.errors);
    if (!map) return out;
    engine::TemplateLoader loader(resources, registry);
    return ConvertTiledMap(*map, loader);
}

// The names registered here are those Converter writes into its nodes, so this has to be done
// before a map is converted with the registry.
void RegisterLevelMapComponents(engine::ComponentRegistry& registry) {
    // Takes Rigidbody2D as the sign that the physics components are already there, so they are not
    // registered a second time.
    if (!registry.IsRegistered("Rigidbody2D")) engine::RegisterPhysicsComponents(registry);
    // Every map carries its camera bounds.
    registry.RegisterOnce<CameraBoundController>("CameraBoundController");
    registry.RegisterOnce<DameController>("DameController");
    registry.RegisterOnce<MapFactory>("MapFactory");
    registry.Register<PitShade>("PitShade")
        .Field("width", &PitShade::width)
        .Field("height", &PitShade::height);
    // TerrainArt::Awake reads the points and the closed flag once, so both must be applied before
    // it runs; setting them later does not repaint the art.
    registry.Register<TerrainArt>("TerrainArt")
        .Setter("points", &TerrainArt::SetPoints)
        .Setter("closed", &TerrainArt::SetClosed)
        .Custom("sortingLayer", [](TerrainArt& art, const json& value, std::string& error) {
            // The layer is a request made on the renderer rather than a stored field, hence the
            // custom reader. A value that is not a string is refused through the error text.
            std::string name;
            if (!engine::ReadValue(value, name, error)) return false;
            art.RequestSortingLayer(name);
            return true;
        });
}

engine::GameObject* BuildTiledLevel(engine::Runtime& runtime, engine::Scene& scene,
                                    const std::string& templatePath, engine::Resources& resources,
                                    const engine::ComponentRegistry& registry) {
    TiledLevel level = LoadTiledLevel(templatePath, resources, registry);
    if (level.ok()) {
        // Asked only of a level that converted; a failed one has no markers listed and would gain
        // misleading errors about a missing start and finish.
        std::vector<TiledError> unplayable = CheckPlayable(level, resources.Resolve(templatePath, {".tmj"}).file);
        if (!unplayable.empty()) {
            // Dropping the level and handing over the errors sends an unplayable map down the same
            // path as one that failed to convert, so BuildConvertedLevel does the logging for
            // both.
            level.level = nullptr;
            level.errors = std::move(unplayable);
        }
    }
    return BuildConvertedLevel(runtime, scene, level, templatePath);
}

// Returns the level's root, or null after logging why it was rejected. Bad references reject the
// level, while other build errors are logged and the level is kept.
engine::GameObject* BuildConvertedLevel(engine::Runtime& runtime, engine::Scene& scene,
                                        const TiledLevel& level, const std::string& name) {
    if (!level.ok()) {
        engine::Log::Error("level '" + name + "' rejected:\n" + level.ErrorText());
        return nullptr;
    }
    std::vector<engine::TemplateError> errors;
    engine::GameObject& root = level.level->Build(runtime, scene, nullptr, errors);
    // Takes the reference errors out of the list, so the loop below logs only the others and none
    // is reported twice.
    std::vector<engine::TiledError> refused = ReferenceErrors(level, errors);
    for (const auto& e : errors) engine::Log::Error(e.ToString());
    if (!refused.empty()) {
        std::string text;
        for (const auto& e : refused) text += "\n" + e.ToString();
        engine::Log::Error("level '" + name + "' rejected:" + text);
        // References are resolved only during the build, so by now the objects exist and have to
        // be removed again.
        runtime.Destroy(root);
        return nullptr;
    }
    // Renamed only after the errors are matched, since the paths recorded for references begin
    // with "Map/".
    root.SetName(name);
    return &root;
}

// Translates build errors about references back into the map's terms. An error at the recorded
// object path and field is moved to the result under the map object's id and property name; errors
// that match nothing stay in the list passed in.
std::vector<engine::TiledError> ReferenceErrors(const TiledLevel& level,
                                                std::vector<engine::TemplateError>& errors) {
    std::vector<engine::TiledError> out;
    // The predicate also fills the result: returning true removes the error just after it has been
    // copied over.
    std::erase_if(errors, [&](const engine::TemplateError& e) {
        for (const auto& r : level.references) {
            if (r.objectPath != e.objectPath || e.field != r.field) continue;
            out.push_back({level.file, r.objectId, r.property, e.message});
            return true;
        }
        return false;
    });
    return out;
}

// The builder keeps references to both arguments, so they must live as long as MapFactory may call
// it.
void InstallTiledLevels(engine::Resources& resources, const engine::ComponentRegistry& registry) {
    MapFactory::SetTemplateBuilder([&resources, &registry](engine::Runtime& runtime, engine::Scene& scene,
                                                           const std::string& templatePath) {
        return BuildTiledLevel(runtime, scene, templatePath, resources, registry);
    });
}

}  // namespace game
