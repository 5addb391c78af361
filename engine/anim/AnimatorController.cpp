/*
 * Builds the shared controller graph from JSON, turning names into state indices and hashed
 * parameter ids so that animators need not resolve them while running. FromJson reads parameters,
 * then states, then transitions, because a transition refers to both of the others. Problems are
 * gathered in one JsonReader while reading goes on, and a single failure means no controller is
 * returned. Load puts a cache around this, keyed by the resolved file.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/Animator.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Resources.h"

namespace engine {

// A linear search in which the first of several states with the same name wins. The index stays
// meaningful only while the order of states does, since transitions store it.
int AnimatorController::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindStateById(int id) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].id == id) return static_cast<int>(i);
    return -1;
}

// The pointer goes into the parameters vector, so adding a parameter can invalidate it.
const AnimatorParameter* AnimatorController::FindParameter(int id) const {
    for (auto& p : parameters)
        if (p.id == id) return &p;
    return nullptr;
}

namespace {

// Names must match exactly, including case. On false, out is left as it was and the caller reports
// the error.
bool ReadType(const std::string& name, AnimatorParameterType& out) {
    if (name == "trigger")
        out = AnimatorParameterType::Trigger;
    else if (name == "bool")
        out = AnimatorParameterType::Bool;
    else if (name == "float")
        out = AnimatorParameterType::Float;
    else if (name == "int")
        out = AnimatorParameterType::Int;
    else
        return false;
    return true;
}

bool ReadMode(const std::string& name, ConditionMode& out) {
    if (name == "if")
        out = ConditionMode::If;
    else if (name == "ifNot")
        out = ConditionMode::IfNot;
    else if (name == "greater")
        out = ConditionMode::Greater;
    else if (name == "less")
        out = ConditionMode::Less;
    else if (name == "equals")
        out = ConditionMode::Equals;
    else if (name == "notEqual")
        out = ConditionMode::NotEqual;
    else
        return false;
    return true;
}

// Bools and triggers may give their default as true or false.
bool ReadFlagOrNumber(JsonReader& r, const nlohmann::json& object, const std::string& path, const char* key,
                      float& out) {
    auto found = object.find(key);
    if (found == object.end()) return true;
    // The flag becomes 1 or 0, the form in which the animator stores bools and triggers. This is
    // done for any parameter type, so a float with a default of true starts at 1.
    if (found->is_boolean()) {
        out = found->get<bool>() ? 1.0f : 0.0f;
        return true;
    }
    return r.Optional(object, path, key, out);
}

// Appends the transitions listed under key to out, in file order, which the animator uses as
// priority. The controller must already hold all its parameters and states, as names are checked
// against it here. The same code serves a state's own list and the any-state list.
void ReadTransitions(JsonReader& r, const nlohmann::json& owner, const std::string& ownerPath, const char* key,
                     const AnimatorController& c, std::vector<AnimatorTransition>& out) {
    const nlohmann::json* list = r.Array(owner, ownerPath, key);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& t = (*list)[i];
        const std::string where = JsonReader::Index(JsonReader::Join(ownerPath, key), i);
        if (!r.IsObject(t, where)) continue;
        AnimatorTransition tr;
        std::string to;
        if (r.Required(t, where, "to", to)) {
            tr.to = c.FindState(to);
            if (tr.to < 0) r.Fail(where, "to", "unknown state '" + to + "'");
        }
        // Giving an exit time is enough to turn it on; an explicit hasExitTime then overrides
        // that. So exitTime 0.8 alone waits for 0.8, adding hasExitTime false ignores it, and
        // hasExitTime true alone waits for the default of 1.
        tr.hasExitTime = t.contains("exitTime");
        r.Optional(t, where, "hasExitTime", tr.hasExitTime);
        r.Optional(t, where, "exitTime", tr.exitTime);
        r.Optional(t, where, "canTransitionToSelf", tr.canTransitionToSelf);
        if (const nlohmann::json* conditions = r.Array(t, where, "conditions")) {
            for (std::size_t k = 0; k < conditions->size(); ++k) {
                const nlohmann::json& condition = (*conditions)[k];
                const std::string at = JsonReader::Index(JsonReader::Join(where, "conditions"), k);
                if (!r.IsObject(condition, at)) continue;
                AnimatorCondition cond;
                // The text matches the default in AnimatorCondition, so a condition without a mode
                // tests that the parameter is non-zero.
                std::string param, mode = "if";
                if (r.Required(condition, at, "parameter", param)) {
                    cond.parameter = Animator::StringToHash(param);
                    if (!c.FindParameter(cond.parameter)) r.Fail(at, "parameter", "unknown parameter '" + param + "'");
                }
                if (r.Optional(condition, at, "mode", mode) && !ReadMode(mode, cond.mode))
                    r.Fail(at, "mode", "unknown condition mode '" + mode + "'");
                r.Optional(condition, at, "threshold", cond.threshold);
                tr.conditions.push_back(cond);
            }
        }
        out.push_back(std::move(tr));
    }
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& json,
                                                                       std::string& error) {
    JsonReader r;
    if (!r.IsObject(json, "")) {
        error = r.FirstError();
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    r.Optional(json, "", "name", c->name);
    if (const nlohmann::json* parameters = r.Array(json, "", "parameters")) {
        for (std::size_t i = 0; i < parameters->size(); ++i) {
            const nlohmann::json& p = (*parameters)[i];
            const std::string where = JsonReader::Index("parameters", i);
            if (!r.IsObject(p, where)) continue;
            AnimatorParameter param;
            // Agrees with the default type in AnimatorParameter, so a parameter that names no type
            // is a bool.
            std::string type = "bool";
            r.Required(p, where, "name", param.name);
            param.id = Animator::StringToHash(param.name);
            if (r.Optional(p, where, "type", type) && !ReadType(type, param.type))
                r.Fail(where, "type", "unknown type '" + type + "'");
            ReadFlagOrNumber(r, p, where, "default", param.defaultValue);
            c->parameters.push_back(std::move(param));
        }
    }
    // Every state is known before any transition names one.
    const nlohmann::json* states = r.Array(json, "", "states", true);
    // Pairs each accepted state with its place in the file. The two differ once an entry is
    // skipped: if the second of three is not an object, the third becomes states[1] but keeps file
    // index 2 for error messages. The pointers refer to the caller's JSON, which must stay
    // unchanged until the transitions are read.
    std::vector<std::pair<std::size_t, const nlohmann::json*>> stateJson;
    if (states) {
        for (std::size_t i = 0; i < states->size(); ++i) {
            const nlohmann::json& s = (*states)[i];
            const std::string where = JsonReader::Index("states", i);
            if (!r.IsObject(s, where)) continue;
            AnimatorStateDef def;
            r.Required(s, where, "name", def.name);
            def.id = Animator::StringToHash(def.name);
            r.Optional(s, where, "speed", def.speed);
            // A missing or null clip is allowed and gives an empty state. A clip without a name
            // takes the state's, which then identifies it in event warnings.
            if (auto clipJson = s.find("clip"); clipJson != s.end() && !clipJson->is_null()) {
                auto clip = std::make_shared<AnimationClip>();
                if (AnimationClip::FromJson(*clipJson, *clip, r, where + ".clip")) {
                    if (clip->name.empty()) clip->name = def.name;
                    def.clip = std::move(clip);
                }
            }
            if (const nlohmann::json* behaviours = r.Array(s, where, "behaviours")) {
                for (std::size_t k = 0; k < behaviours->size(); ++k) {
                    const nlohmann::json& b = (*behaviours)[k];
                    const std::string at = JsonReader::Index(where + ".behaviours", k);
                    std::string type;
                    // The whole object is kept as params, type included, and handed to the
                    // registry when an animator builds its behaviours. Whether the type is
                    // registered is not checked here; an unknown one does not fail the load.
                    if (r.IsObject(b, at) && r.Required(b, at, "type", type)) def.behaviours.push_back({type, b});
                }
            }
            c->states.push_back(std::move(def));
            stateJson.push_back({i, &s});
        }
    }
    // The states vector no longer grows here, so the reference to each state's transitions stays
    // valid while names are looked up in the same controller.
    for (std::size_t i = 0; i < stateJson.size(); ++i)
        ReadTransitions(r, *stateJson[i].second, JsonReader::Index("states", stateJson[i].first), "transitions", *c,
                        c->states[i].transitions);
    ReadTransitions(r, json, "", "anyState", *c, c->anyStateTransitions);
    std::string defaultState;
    // Without this key the default stays at index 0, the first state in the list. A name that
    // matches no state fails the load.
    if (json.contains("defaultState") && r.Optional(json, "", "defaultState", defaultState)) {
        c->defaultState = c->FindState(defaultState);
        if (c->defaultState < 0) r.Fail("", "defaultState", "unknown state '" + defaultState + "'");
    }
    if (c->states.empty()) c->defaultState = -1;
    // Checked once at the end, after all sections are read, so a controller with unresolved
    // references, such as a target index of -1, never reaches an animator.
    if (!r.ok()) {
        error = r.FirstError();
        return nullptr;
    }
    return c;
}

// Returns the same controller for repeated loads of a file, which is possible because it is
// read-only and each animator keeps its own state. On failure it returns null with the reason in
// error.
std::shared_ptr<const AnimatorController> AnimatorController::Load(Resources& resources,
                                                                   std::string_view path,
                                                                   std::string& error) {
    auto json = resources.LoadJson(path);
    if (!json) {
        error = json.Error();
        return nullptr;
    }
    // The JSON is loaded first because its resolved path is the cache key. The cast does no type
    // check, so nothing but an AnimatorController may be stored under this tag.
    if (auto cached = resources.FindDerived(json.resolved, "AnimatorController"))
        return std::static_pointer_cast<const AnimatorController>(cached);
    auto controller = FromJson(*json, error);
    if (!controller) {
        // The parser knows only the place inside the document, so the file is put in front. A
        // failed result is not stored, and a later call parses again.
        error = json.file + ": " + error;
        return nullptr;
    }
    resources.StoreDerived(json.resolved, "AnimatorController", controller);
    return controller;
}

}  // namespace engine
