/*
 * Teaches the component registry to fill animators and skeletal figures from template JSON. Plain
 * figure settings are bound straight to member fields, while resource paths and the animator's
 * settings go through custom readers that convert the value and call a setter. Some readers hold
 * `resources` by reference, so it must live as long as they can be called.
 */
#include "engine/anim/AnimationComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {

// Shared by both figure types, which works because each has these field names and a
// SetSkeletonData method. A new figure type needs the same members to be registered here.
template <class T>
void RegisterFigure(ComponentRegistry& registry, const char* name, Resources& resources) {
    registry.Register<T>(name)
        .Custom("data",
                [&resources](T& figure, const nlohmann::json& value, std::string& error) {
                    if (!value.is_string()) {
                        error = "expected the path of a figure data set";
                        return false;
                    }
                    auto data = SkeletonData::Load(resources, value.get<std::string>(), error);
                    // A failed load returns before the setter, so the figure keeps the data it
                    // had.
                    if (!data) return false;
                    figure.SetSkeletonData(std::move(data), false);
                    return true;
                })
        .template Field<std::string>("skin", &T::initialSkin)
        .template Field<std::string>("animation", &T::startingAnimation)
        .template Field<bool>("loop", &T::startingLoop)
        .template Field<float>("timeScale", &T::timeScale)
        .template Field<bool>("unscaledTime", &T::unscaledTime);
}

}  // namespace

void RegisterAnimationComponents(ComponentRegistry& registry, Resources& resources) {
    registry.Register<Animator>("Animator")
        .Custom("controller",
                [&resources](Animator& animator, const nlohmann::json& value, std::string& error) {
                    if (!value.is_string()) {
                        error = "expected the path of an animator controller";
                        return false;
                    }
                    auto controller = AnimatorController::Load(resources, value.get<std::string>(), error);
                    if (!controller) return false;
                    animator.SetController(std::move(controller));
                    return true;
                })
        .Custom("speed",
                [](Animator& animator, const nlohmann::json& value, std::string& error) {
                    float speed = 1;
                    // Read into a local first, so a value that cannot be read leaves the
                    // animator's speed unchanged.
                    if (!ReadValue(value, speed, error)) return false;
                    animator.SetSpeed(speed);
                    return true;
                })
        .Custom("updateMode", [](Animator& animator, const nlohmann::json& value, std::string& error) {
            // A value that is not a string equals neither name, so it needs no type check of its
            // own and ends in the error branch.
            if (value == "normal")
                animator.SetUpdateMode(AnimatorUpdateMode::Normal);
            else if (value == "unscaledTime")
                animator.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
            else {
                error = "expected \"normal\" or \"unscaledTime\"";
                return false;
            }
            return true;
        });
    RegisterFigure<SkeletonAnimation>(registry, "SkeletonAnimation", resources);
    RegisterFigure<SkeletonGraphic>(registry, "SkeletonGraphic", resources);
}

}  // namespace engine
