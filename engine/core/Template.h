#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReaders.h"
#include "engine/math/Math.h"

namespace engine {

class DiContainer;
class GameObject;
class Resources;
class Runtime;
class Scene;
class SceneManager;
class Transform;

// One problem with a template: which file, which object of the tree ("Level/Ground/Saw") and which
// field ("SpriteBox.size"; empty when the object itself is wrong).
struct TemplateError {
    std::string file;
    std::string objectPath;
    std::string field;
    std::string message;

    std::string ToString() const;
};

struct TemplateComponent {
    std::shared_ptr<const ComponentType> type;
    bool enabled = true;
    std::vector<FieldApplier<Component>> fields;
};

// One object of a parsed tree; the fields are already checked, so building it cannot fail on them.
struct TemplateNode {
    std::string name;
    std::string tag;
    int layer = 0;
    bool active = true;
    Vector3 position;
    float rotation = 0;
    Vector2 scale{1, 1};
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
    std::string file;  // where this object was written (nested templates keep their own file)
    std::string path;  // object path inside the template it came from, for messages
};

// A parsed object tree, immutable and cheap to build many times.
class Template {
public:
    Template(TemplateNode root, std::string file) : root_(std::move(root)), file_(std::move(file)) {}

    const TemplateNode& root() const { return root_; }
    const std::string& file() const { return file_; }

    // Builds the tree under `parent` (or at the scene's top), injects every component from
    // `container` (the scene's when null), then runs created and enabled hooks. A reference that
    // finds no object is reported and left empty; the rest of the tree is still built.
    GameObject& Instantiate(Runtime& runtime, Scene& scene, Transform* parent, DiContainer* container,
                            std::vector<TemplateError>& errors) const;
    // Builds the tree under `parent` and leaves it under construction, for a caller that finishes
    // it later together with objects of its own.
    GameObject& Build(Runtime& runtime, Scene& scene, Transform* parent, std::vector<TemplateError>& errors) const;

private:
    TemplateNode root_;
    std::string file_;
};

struct TemplateResult {
    std::shared_ptr<const Template> value;
    std::vector<TemplateError> errors;

    bool ok() const { return value != nullptr; }
    explicit operator bool() const { return ok(); }
    std::string ErrorText() const;
};

// Reads templates from the assets folder. Parsed templates are cached with their file.
//
// Format: {"name", "tag", "layer", "active", "transform": {"position": [x, y(, z)], "rotation": deg,
// "scale": [x, y]}, "components": [{"type": "Name", "enabled": bool, "fields": {...}}],
// "children": [...]}. A child {"template": "Path", ...} nests another template; its own name, tag,
// layer, active, transform, components and children keys replace or extend the nested root, and
// "overrides": [{"path": "Child/Sub", "component": "Name", "index": n, "fields": {...}}] changes fields
// of components inside it. Ref fields hold a path relative to the holding object ("../Target").
class TemplateLoader {
public:
    TemplateLoader(Resources& resources, const ComponentRegistry& registry);

    TemplateResult Load(std::string_view path);
    // Parses a tree given in memory; `file` is only used in messages.
    TemplateResult Parse(const nlohmann::json& tree, const std::string& file);

private:
    bool ParseNode(const nlohmann::json& json, const std::string& file, const std::string& path, TemplateNode& out,
                   std::vector<TemplateError>& errors, int depth);
    bool ParseComponents(const nlohmann::json& list, const std::string& file, const std::string& path,
                         std::vector<TemplateComponent>& out, std::vector<TemplateError>& errors);
    bool ApplyOverrides(const nlohmann::json& list, const std::string& file, const std::string& path,
                        TemplateNode& nested, std::vector<TemplateError>& errors);
    TemplateResult LoadNested(std::string_view path, int depth);

    Resources& resources_;
    const ComponentRegistry& registry_;
    std::vector<std::string> loading_;  // files being read, to catch a template that nests itself
};

// Loads and builds a template in one call; null with `errors` filled when it cannot be read.
GameObject* InstantiateTemplate(Runtime& runtime, std::string_view path, Transform* parent,
                                std::vector<TemplateError>& errors, Resources* resources = nullptr,
                                const ComponentRegistry* registry = nullptr);

// Lets the scene manager build scenes from templates.
void InstallTemplateBuilder(SceneManager& scenes, Resources& resources,
                            const ComponentRegistry& registry = ComponentRegistry::Default());

}  // namespace engine
