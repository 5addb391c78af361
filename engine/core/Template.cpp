/*
 * Turns JSON object trees into checked, immutable templates and builds live objects from them.
 * LoadNested hands a file to ParseNode, which recurses into children and goes back to LoadNested
 * for a nested template; field values are compiled into appliers on the way. Problems are gathered
 * in a list so one load can report several, and a tree with a parse error yields no template.
 * Building creates the whole tree first, then resolves references between its objects, and
 * FinishConstruction comes last. Parsed templates are shared through the resource cache, while the
 * list of files being read belongs to one loader.
 */
#include "engine/core/Template.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Nesting deeper than this is taken for a cycle the file check missed (or a runaway generator).
constexpr int MAX_NESTING = 32;

std::string ChildPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

void AddError(std::vector<TemplateError>& errors, const std::string& file, const std::string& path,
              std::string field, std::string message) {
    errors.push_back({file, path, std::move(field), std::move(message)});
}

// A missing key counts as success and leaves `out` as it was. That is how defaults survive, and
// how a nested template keeps its own name, tag or layer when the outer object does not mention
// them. The prefix only shapes the message: "overrides[0]." with key "index" reports
// "overrides[0].index".
template <class V>
bool ReadKey(const nlohmann::json& object, const char* key, V& out, const std::string& file, const std::string& path,
             std::vector<TemplateError>& errors, const std::string& fieldPrefix = {}) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    std::string error;
    if (ReadValue(*it, out, error)) return true;
    AddError(errors, file, path, fieldPrefix + key, error);
    return false;
}

// Goes through the keys present, so a nested template's position, rotation or scale stays unless
// named here. A bad key is reported and the rest are still read. Messages use node.file and
// node.path, which the caller must have set beforehand.
bool ReadTransform(const nlohmann::json& json, TemplateNode& node, std::vector<TemplateError>& errors) {
    if (!json.is_object()) {
        AddError(errors, node.file, node.path, "transform", "expected an object, got " + DescribeJson(json));
        return false;
    }
    bool ok = true;
    for (auto it = json.begin(); it != json.end(); ++it) {
        std::string error;
        const std::string field = "transform." + it.key();
        bool read = true;
        if (it.key() == "position") {
            // Two numbers keep the z the object already has.
            if (it->is_array() && it->size() == 2) {
                Vector2 p;
                read = ReadValue(*it, p, error);
                // Over a nested position of (1, 2, 5), the array [3, 4] gives (3, 4, 5).
                if (read) node.position = {p.x, p.y, node.position.z};
            } else {
                read = ReadValue(*it, node.position, error);
            }
        } else if (it.key() == "rotation") {
            read = ReadValue(*it, node.rotation, error);
        } else if (it.key() == "scale") {
            read = ReadValue(*it, node.scale, error);
        } else {
            error = "unknown key";
            read = false;
        }
        if (!read) {
            AddError(errors, node.file, node.path, field, error);
            ok = false;
        }
    }
    return ok;
}

// Rewrites the messages' object paths of a nested tree so they read from the outer template's root.
void Reroot(TemplateNode& node, const std::string& prefix) {
    node.path = node.path.empty() ? prefix : prefix + "/" + node.path;
    for (auto& child : node.children) Reroot(child, prefix);
}

// Walks the path one name at a time from the root's children; an empty path or "." means the root
// itself. Among siblings of the same name the first one wins, and null is returned at the first
// name that has no match. There is no step upwards: ".." is looked up as an ordinary child name.
TemplateNode* FindNode(TemplateNode& root, std::string_view path) {
    if (path.empty() || path == ".") return &root;
    TemplateNode* node = &root;
    while (!path.empty()) {
        auto slash = path.find('/');
        // Without a slash, find gives npos and substr takes the whole remainder as the last name.
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        auto it = std::find_if(node->children.begin(), node->children.end(),
                               [&](const TemplateNode& c) { return c.name == part; });
        if (it == node->children.end()) return nullptr;
        node = &*it;
    }
    return node;
}

}  // namespace

// Reads like "Level.json: object 'Level/Saw': field 'layer': must be between 0 and 31"; the field
// part is dropped when empty.
std::string TemplateError::ToString() const {
    std::string text = file;
    text += ": object '" + objectPath + "'";
    if (!field.empty()) text += ": field '" + field + "'";
    return text + ": " + message;
}

std::string TemplateResult::ErrorText() const {
    std::string text;
    for (const auto& e : errors) {
        if (!text.empty()) text += '\n';
        text += e.ToString();
    }
    return text;
}

TemplateLoader::TemplateLoader(Resources& resources, const ComponentRegistry& registry)
    : resources_(resources), registry_(registry) {}

// An error still without a file, such as a template that was not found, has no outer template to
// blame here, so it gets the requested path.
TemplateResult TemplateLoader::Load(std::string_view path) {
    TemplateResult result = LoadNested(path, 0);
    for (auto& e : result.errors)
        if (e.file.empty()) e.file = std::string(path);
    return result;
}

TemplateResult TemplateLoader::LoadNested(std::string_view path, int depth) {
    TemplateResult result;
    auto json = resources_.LoadJson(path);
    if (!json) {
        // A template that is not there is the fault of whoever names it: the file is left for the
        // caller to fill in. One that is there but unreadable names itself.
        if (json.resolved.empty())
            AddError(result.errors, "", "", "", "no template '" + std::string(path) + "': " + json.reason);
        else
            AddError(result.errors, json.file, "", "", json.reason);
        return result;
    }
    // The parsed tree holds component types and appliers taken from this registry, so the
    // registry's key is part of the cache kind. Otherwise a loader with another registry could be
    // handed a tree made for this one.
    const std::string kind = "template:" + registry_.CacheKey();
    if (auto cached = resources_.FindDerived(json.resolved, kind)) {
        result.value = std::static_pointer_cast<const Template>(cached);
        return result;
    }
    // A file is stored in the cache only after it has been parsed completely, so one that nests
    // itself cannot be answered from the cache above and reaches this check. The resolved name is
    // compared, so two spellings that resolve to the same file are recognised as one.
    if (std::find(loading_.begin(), loading_.end(), json.resolved) != loading_.end() || depth > MAX_NESTING) {
        AddError(result.errors, json.file, "", "template", "nests itself");
        return result;
    }
    loading_.push_back(json.resolved);
    TemplateNode root;
    bool ok = ParseNode(*json, json.file, "", root, result.errors, depth);
    // Must be popped on failure as well as success: a leftover entry would make the next load of
    // the same file by this loader look like a cycle.
    loading_.pop_back();
    if (!ok) return result;
    auto parsed = std::make_shared<const Template>(std::move(root), json.file);
    // Failed parses are not stored, so a later load reads and reports them again.
    resources_.StoreDerived(json.resolved, kind, parsed);
    result.value = std::move(parsed);
    return result;
}

// The result is not cached and the tree is not entered in the list of files being read, though
// templates nested in it are loaded and cached as usual.
TemplateResult TemplateLoader::Parse(const nlohmann::json& tree, const std::string& file) {
    TemplateResult result;
    TemplateNode root;
    if (ParseNode(tree, file, "", root, result.errors, 0))
        result.value = std::make_shared<const Template>(std::move(root), file);
    return result;
}

// Fills `out` from one JSON object and its children. The order matters: a nested template is
// copied in first, then this object's own keys replace its values or add to its lists. `path` is
// empty only for the root of a tree, which then goes by its name. `depth` counts nested templates,
// not levels of children.
bool TemplateLoader::ParseNode(const nlohmann::json& json, const std::string& file, const std::string& path,
                               TemplateNode& out, std::vector<TemplateError>& errors, int depth) {
    if (!json.is_object()) {
        AddError(errors, file, path, "", "expected an object, got " + DescribeJson(json));
        return false;
    }
    // The error list is shared with the callers and may already hold problems of earlier siblings,
    // so success is judged by whether it grew during this call.
    std::size_t before = errors.size();

    if (auto nested = json.find("template"); nested != json.end()) {
        if (!nested->is_string()) {
            AddError(errors, file, path, "template", "expected a path string, got " + DescribeJson(*nested));
            return false;
        }
        TemplateResult inner = LoadNested(nested->get<std::string>(), depth + 1);
        if (!inner) {
            for (auto& e : inner.errors) {
                // Say where the nesting happened as well as what is wrong inside.
                if (e.objectPath.empty()) e.objectPath = path;
                if (e.file.empty()) {
                    e.file = file;
                    e.field = "template";
                }
                errors.push_back(std::move(e));
            }
            if (inner.errors.empty()) AddError(errors, file, path, "template", "could not be read");
            return false;
        }
        // Copies the whole tree, because the loaded template is shared through the cache; the
        // changes below must not show up in other users of it.
        out = inner.value->root();
    } else {
        out = TemplateNode{};
        out.file = file;
        out.path = path;
    }

    static const char* const KNOWN[] = {"name",       "tag",      "layer",    "active",   "transform",
                                        "components", "children", "template", "overrides"};
    // Unknown keys are reported without stopping, so the remaining keys are still checked in the
    // same pass.
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (std::none_of(std::begin(KNOWN), std::end(KNOWN), [&](const char* k) { return it.key() == k; }))
            AddError(errors, file, path, it.key(), "unknown key");
    }

    ReadKey(json, "name", out.name, file, path, errors);
    // A child already has its path from its parent, with "#2" standing in for the name of an
    // unnamed third child. Only the root takes its name as the path.
    std::string here = path.empty() ? out.name : path;
    if (json.contains("template")) {
        // The nested tree's own paths become paths below this object.
        for (auto& child : out.children) Reroot(child, here);
        out.path = here;
    } else {
        out.path = here;
    }
    ReadKey(json, "tag", out.tag, file, here, errors);
    if (ReadKey(json, "layer", out.layer, file, here, errors) && (out.layer < 0 || out.layer > 31))
        AddError(errors, file, here, "layer", "must be between 0 and 31");
    ReadKey(json, "active", out.active, file, here, errors);
    if (auto t = json.find("transform"); t != json.end()) {
        // ReadTransform reports under the node's file. For a nested template that is the inner
        // file, while this transform is written in the outer one, so the file is swapped for the
        // call and then put back for messages at build time.
        std::string savedFile = out.file;
        out.file = file;
        ReadTransform(*t, out, errors);
        out.file = savedFile;
    }
    // Appended after the components that came with a nested root, so the existing ones keep their
    // index.
    if (auto c = json.find("components"); c != json.end()) ParseComponents(*c, file, here, out.components, errors);
    // Runs after this object's components and before its children. An override can therefore reach
    // a component added to the nested root here, but not a child added by the list below.
    if (auto o = json.find("overrides"); o != json.end()) {
        if (!json.contains("template"))
            AddError(errors, file, here, "overrides", "only a nested template can have overrides");
        else
            ApplyOverrides(*o, file, here, out, errors);
    }
    if (auto ch = json.find("children"); ch != json.end()) {
        if (!ch->is_array()) {
            AddError(errors, file, here, "children", "expected an array, got " + DescribeJson(*ch));
        } else {
            for (std::size_t i = 0; i < ch->size(); ++i) {
                const auto& childJson = (*ch)[i];
                std::string childName = "#" + std::to_string(i);
                if (childJson.is_object() && childJson.contains("name") && childJson["name"].is_string())
                    childName = childJson["name"].get<std::string>();
                TemplateNode child;
                // A child that fails is left out, but its errors make this object fail too, so no
                // template comes out with a piece missing.
                if (ParseNode(childJson, file, ChildPath(here, childName), child, errors, depth))
                    out.children.push_back(std::move(child));
            }
        }
    }
    return errors.size() == before;
}

// Looks up each type in the registry and compiles its fields into appliers, which BuildNode later
// runs on every new component. A bad entry is skipped with a message and the loop goes on, so one
// pass reports the faults of the whole list.
bool TemplateLoader::ParseComponents(const nlohmann::json& list, const std::string& file, const std::string& path,
                                     std::vector<TemplateComponent>& out, std::vector<TemplateError>& errors) {
    if (!list.is_array()) {
        AddError(errors, file, path, "components", "expected an array, got " + DescribeJson(list));
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& c = list[i];
        std::string where = "components[" + std::to_string(i) + "]";
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            AddError(errors, file, path, where, "expected an object with a \"type\" string");
            ok = false;
            continue;
        }
        const std::string typeName = c["type"].get<std::string>();
        auto type = registry_.Find(typeName);
        if (!type) {
            AddError(errors, file, path, where, "unknown component type '" + typeName + "'");
            ok = false;
            continue;
        }
        TemplateComponent component;
        component.type = type;
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (it.key() == "type") continue;
            if (it.key() == "enabled") {
                std::string error;
                if (!ReadValue(*it, component.enabled, error)) {
                    AddError(errors, file, path, typeName + ".enabled", error);
                    ok = false;
                }
            } else if (it.key() == "fields") {
                if (!it->is_object()) {
                    AddError(errors, file, path, typeName + ".fields", "expected an object, got " + DescribeJson(*it));
                    ok = false;
                    // Leaves only this key; the component's other keys are still read.
                    continue;
                }
                for (auto f = it->begin(); f != it->end(); ++f) {
                    FieldApplier<Component> applier;
                    std::vector<FieldError> fieldErrors;
                    if (type->CompileField(f.key(), f.value(), applier, fieldErrors)) {
                        component.fields.push_back(std::move(applier));
                    } else {
                        for (auto& fe : fieldErrors) AddError(errors, file, path, typeName + "." + fe.field, fe.message);
                        ok = false;
                    }
                }
            } else {
                AddError(errors, file, path, where + "." + it.key(), "unknown key");
                ok = false;
            }
        }
        out.push_back(std::move(component));
    }
    return ok;
}

// Changes components inside the copied nested tree. Each entry finds an object by path, then a
// component by type name and a zero-based index among those of that type: with two "SpriteBox"
// components, index 1 is the second. Without "index" the first is taken, and without "path" the
// nested root.
bool TemplateLoader::ApplyOverrides(const nlohmann::json& list, const std::string& file, const std::string& path,
                                    TemplateNode& nested, std::vector<TemplateError>& errors) {
    if (!list.is_array()) {
        AddError(errors, file, path, "overrides", "expected an array, got " + DescribeJson(list));
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& o = list[i];
        std::string where = "overrides[" + std::to_string(i) + "]";
        if (!o.is_object()) {
            AddError(errors, file, path, where, "expected an object, got " + DescribeJson(o));
            ok = false;
            continue;
        }
        std::string target, typeName;
        int index = 0;
        const std::size_t before = errors.size();
        ReadKey(o, "path", target, file, path, errors, where + ".");
        ReadKey(o, "component", typeName, file, path, errors, where + ".");
        ReadKey(o, "index", index, file, path, errors, where + ".");
        // A misread path, component or index could point at the wrong component, so the entry is
        // dropped before anything is looked up.
        if (errors.size() != before) {
            ok = false;
            continue;
        }
        TemplateNode* node = FindNode(nested, target);
        if (!node) {
            AddError(errors, file, path, where + ".path", "no object '" + target + "' in the nested template");
            ok = false;
            continue;
        }
        // The pointers stay valid because the loop body only grows a component's field list, never
        // the component list itself.
        std::vector<TemplateComponent*> matches;
        for (auto& c : node->components)
            if (c.type->name() == typeName) matches.push_back(&c);
        if (index < 0 || static_cast<std::size_t>(index) >= matches.size()) {
            AddError(errors, file, path, where + ".component",
                     "object '" + node->path + "' has no component '" + typeName + "' number " + std::to_string(index));
            ok = false;
            continue;
        }
        TemplateComponent& component = *matches[static_cast<std::size_t>(index)];
        if (auto e = o.find("enabled"); e != o.end()) {
            std::string error;
            if (!ReadValue(*e, component.enabled, error)) {
                AddError(errors, file, path, where + ".enabled", error);
                ok = false;
            }
        }
        if (auto fields = o.find("fields"); fields != o.end()) {
            if (!fields->is_object()) {
                AddError(errors, file, path, where + ".fields", "expected an object, got " + DescribeJson(*fields));
                ok = false;
                continue;
            }
            for (auto f = fields->begin(); f != fields->end(); ++f) {
                FieldApplier<Component> applier;
                std::vector<FieldError> fieldErrors;
                // Appended after the nested template's own values, so the override wins.
                if (component.type->CompileField(f.key(), f.value(), applier, fieldErrors)) {
                    component.fields.push_back(std::move(applier));
                } else {
                    for (auto& fe : fieldErrors) AddError(errors, file, path, typeName + "." + fe.field, fe.message);
                    ok = false;
                }
            }
        }
    }
    return ok;
}

namespace {

// Shared by the whole recursion of one build. `refs` collects references to resolve once all
// objects exist, and `origin` leads from an object back to its node, so that a failed reference
// can be reported with the right file and path. The nodes belong to the template, which must
// outlive the build.
struct BuildState {
    Runtime& runtime;
    Scene& scene;
    std::vector<PendingRef> refs;
    std::map<const GameObject*, const TemplateNode*> origin;
    std::vector<TemplateError>& errors;
};

// Creates the object, then its components in listed order, then its children, all still under
// construction. Errors from appliers are added to the list and do not stop the build.
GameObject& BuildNode(BuildState& state, const TemplateNode& node, Transform* parent) {
    GameObject& object = state.runtime.CreateUnderConstruction(node.name, parent, &state.scene);
    state.origin[&object] = &node;
    object.SetTag(node.tag);
    object.SetLayer(node.layer);
    object.transform().SetLocalPosition(node.position);
    object.transform().SetLocalRotation(node.rotation);
    object.transform().SetLocalScale(node.scale);
    if (!node.active) object.SetActive(false);
    for (const auto& c : node.components) {
        std::unique_ptr<Component> component = c.type->Create();
        // Gives appliers the holding object and the list for references, since a reference may
        // name an object that has not been created yet.
        FieldContext context{&object, &state.refs};
        // Appliers run in the order they were stored, so a value from an override, stored last,
        // replaces the template's own.
        for (const auto& apply : c.fields) {
            FieldError error;
            if (!apply(*component, context, error))
                AddError(state.errors, node.file, node.path, c.type->name() + "." + error.field, error.message);
        }
        // Values and the enabled flag are set before the object receives the component, so it
        // never holds one that is only half configured.
        component->SetEnabled(c.enabled);
        object.AddComponent(std::move(component), c.type->name());
    }
    for (const auto& child : node.children) BuildNode(state, child, &object.transform());
    return object;
}

}  // namespace

// References are assigned inside Build, before FinishConstruction, so the created and enabled
// hooks already find them in place.
GameObject& Template::Instantiate(Runtime& runtime, Scene& scene, Transform* parent, DiContainer* container,
                                  std::vector<TemplateError>& errors) const {
    GameObject& root = Build(runtime, scene, parent, errors);
    runtime.FinishConstruction(root, container);
    return root;
}

GameObject& Template::Build(Runtime& runtime, Scene& scene, Transform* parent,
                            std::vector<TemplateError>& errors) const {
    BuildState state{runtime, scene, {}, {}, errors};
    GameObject& root = BuildNode(state, root_, parent);
    // Only now does the whole tree exist, so a reference may point forwards, to a sibling or to a
    // parent. The path is followed from the holder, and an empty one or "." means the holder
    // itself.
    for (auto& ref : state.refs) {
        const TemplateNode* node = state.origin[ref.holder];
        GameObject* target = nullptr;
        if (ref.path.empty() || ref.path == ".") {
            target = ref.holder;
        } else if (Transform* t = ref.holder->transform().Find(ref.path)) {
            target = &t->gameObject();
        }
        std::string error;
        if (!target) {
            AddError(errors, node->file, node->path, ref.field, "dangling reference '" + ref.path + "'");
        } else if (!ref.assign(*target, error)) {
            AddError(errors, node->file, node->path, ref.field, error);
        }
    }
    return root;
}

// A returned object does not mean `errors` is empty: appliers and references can fail during the
// build while the tree is still returned. Null means that loading failed and nothing was built.
GameObject* InstantiateTemplate(Runtime& runtime, std::string_view path, Transform* parent,
                                std::vector<TemplateError>& errors, Resources* resources,
                                const ComponentRegistry* registry) {
    TemplateLoader loader(resources ? *resources : Resources::Default(),
                          registry ? *registry : ComponentRegistry::Default());
    TemplateResult result = loader.Load(path);
    if (!result) {
        errors.insert(errors.end(), result.errors.begin(), result.errors.end());
        return nullptr;
    }
    // With a parent the object joins the parent's scene, which need not be the active one.
    Scene& scene = parent ? parent->gameObject().scene() : runtime.activeScene();
    return &result.value->Instantiate(runtime, scene, parent, nullptr, errors);
}

// The builder keeps references to `resources` and `registry`, so both must live as long as the
// scene manager may call it. It makes a new loader for each scene; parsed templates are still
// reused, because the cache sits in the resources.
void InstallTemplateBuilder(SceneManager& scenes, Resources& resources, const ComponentRegistry& registry) {
    scenes.SetTemplateBuilder([&resources, &registry](Runtime& runtime, Scene& scene, const std::string& path) {
        TemplateLoader loader(resources, registry);
        TemplateResult result = loader.Load(path);
        if (!result) {
            Log::Error(result.ErrorText());
            return false;
        }
        std::vector<TemplateError> errors;
        result.value->Instantiate(runtime, scene, nullptr, scene.container(), errors);
        for (const auto& e : errors) Log::Error(e.ToString());
        // Reports failure on a build error too, although the objects have by then been created in
        // the scene and are not removed here.
        return errors.empty();
    });
}

}  // namespace engine
