#include "engine/anim/AnimatorController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"

namespace engine {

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

const AnimatorParameter* AnimatorController::FindParameter(int id) const {
    for (auto& p : parameters)
        if (p.id == id) return &p;
    return nullptr;
}

namespace {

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

bool ReadTransitions(const nlohmann::json& list, const AnimatorController& c,
                     std::vector<AnimatorTransition>& out, const std::string& where, std::string& error) {
    for (auto& t : list) {
        AnimatorTransition tr;
        std::string to = t.at("to").get<std::string>();
        tr.to = c.FindState(to);
        if (tr.to < 0) {
            error = where + ": transition to unknown state '" + to + "'";
            return false;
        }
        tr.hasExitTime = t.value("hasExitTime", t.contains("exitTime"));
        tr.exitTime = t.value("exitTime", 1.0f);
        tr.canTransitionToSelf = t.value("canTransitionToSelf", false);
        for (auto& k : t.value("conditions", nlohmann::json::array())) {
            AnimatorCondition cond;
            std::string param = k.at("parameter").get<std::string>();
            cond.parameter = Animator::StringToHash(param);
            if (!c.FindParameter(cond.parameter)) {
                error = where + ": condition on unknown parameter '" + param + "'";
                return false;
            }
            std::string mode = k.value("mode", std::string("if"));
            if (!ReadMode(mode, cond.mode)) {
                error = where + ": unknown condition mode '" + mode + "'";
                return false;
            }
            cond.threshold = k.value("threshold", 0.0f);
            tr.conditions.push_back(cond);
        }
        out.push_back(std::move(tr));
    }
    return true;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& json,
                                                                       std::string& error) {
    auto c = std::make_shared<AnimatorController>();
    try {
        c->name = json.value("name", std::string{});
        for (auto& p : json.value("parameters", nlohmann::json::array())) {
            AnimatorParameter param;
            param.name = p.at("name").get<std::string>();
            param.id = Animator::StringToHash(param.name);
            std::string type = p.value("type", std::string("bool"));
            if (!ReadType(type, param.type)) {
                error = "parameter '" + param.name + "': unknown type '" + type + "'";
                return nullptr;
            }
            if (p.contains("default"))
                param.defaultValue = p["default"].is_boolean() ? (p["default"].get<bool>() ? 1.0f : 0.0f)
                                                               : p["default"].get<float>();
            c->parameters.push_back(std::move(param));
        }
        auto& states = json.at("states");
        for (auto& s : states) {
            AnimatorStateDef def;
            def.name = s.at("name").get<std::string>();
            def.id = Animator::StringToHash(def.name);
            def.speed = s.value("speed", 1.0f);
            if (s.contains("clip") && !s["clip"].is_null()) {
                auto clip = std::make_shared<AnimationClip>();
                if (!AnimationClip::FromJson(s["clip"], *clip, error)) {
                    error = "state '" + def.name + "': " + error;
                    return nullptr;
                }
                if (clip->name.empty()) clip->name = def.name;
                def.clip = std::move(clip);
            }
            for (auto& b : s.value("behaviours", nlohmann::json::array()))
                def.behaviours.push_back({b.at("type").get<std::string>(), b});
            c->states.push_back(std::move(def));
        }
        for (std::size_t i = 0; i < states.size(); ++i)
            if (!ReadTransitions(states[i].value("transitions", nlohmann::json::array()), *c,
                                 c->states[i].transitions, "state '" + c->states[i].name + "'", error))
                return nullptr;
        if (!ReadTransitions(json.value("anyState", nlohmann::json::array()), *c, c->anyStateTransitions,
                             "any state", error))
            return nullptr;
        if (json.contains("defaultState")) {
            std::string def = json["defaultState"].get<std::string>();
            c->defaultState = c->FindState(def);
            if (c->defaultState < 0) {
                error = "unknown default state '" + def + "'";
                return nullptr;
            }
        }
        if (c->states.empty()) c->defaultState = -1;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return nullptr;
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(Resources& resources,
                                                                   std::string_view path,
                                                                   std::string& error) {
    auto json = resources.LoadJson(path);
    if (!json) {
        error = json.Error();
        return nullptr;
    }
    if (auto cached = resources.FindDerived(json.resolved, "AnimatorController"))
        return std::static_pointer_cast<const AnimatorController>(cached);
    auto controller = FromJson(*json, error);
    if (!controller) {
        error = json.file + ": " + error;
        return nullptr;
    }
    resources.StoreDerived(json.resolved, "AnimatorController", controller);
    return controller;
}

}  // namespace engine
