/*
 * Binds template field names to the camera components, so that JSON values can set them. Plain
 * members are bound directly, while values that need a range check, a setter or a name lookup go
 * through custom readers. Those readers return false on bad input, and the ones that check or
 * convert a value do so before they touch the component.
 */
#include "engine/camera/CameraComponents.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraConfiner2D.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void RegisterCameraComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearBackground", &Camera::clearBackground)
        .Field("depth", &Camera::depth)
        .Custom("cullingMask", [](Camera& c, const nlohmann::json& v, std::string& error) {
            // The type test comes first because get would throw on a string, for instance. The
            // comparison is done in long long, as 4294967295 does not fit a signed 32-bit int; -1
            // and 4294967296 are both refused.
            if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 0xFFFFFFFFll) {
                error = "expected a layer mask (a whole number from 0 to 4294967295)";
                return false;
            }
            c.cullingMask = static_cast<std::uint32_t>(v.get<long long>());
            return true;
        });

    registry.Register<VirtualCamera>("VirtualCamera")
        .Field("orthographicSize", &VirtualCamera::orthographicSize)
        .Ref("follow", &VirtualCamera::follow)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("damping", &VirtualCamera::damping)
        .Field("deadZone", &VirtualCamera::deadZone)
        .Field("noiseAmplitude", &VirtualCamera::noiseAmplitude)
        .Field("noiseFrequency", &VirtualCamera::noiseFrequency)
        .Field("noiseScale", &VirtualCamera::noiseScale)
        .Custom("priority", [](VirtualCamera& c, const nlohmann::json& v, std::string& error) {
            // Read into a local so that a failed read leaves the priority alone, then passed
            // through the setter because priority is not a bound member.
            int priority = 0;
            if (!ReadValue(v, priority, error)) return false;
            c.SetPriority(priority);
            return true;
        });

    registry.Register<CameraConfiner2D>("CameraConfiner2D")
        .Custom("points", [](CameraConfiner2D& c, const nlohmann::json& v, std::string& error) {
            std::vector<Vector2> points;
            if (!ReadValue(v, points, error)) return false;
            // Two points enclose no area; the shape already set stays in place when the list is
            // refused.
            if (points.size() < 3) {
                error = "a bounding shape needs at least three points";
                return false;
            }
            c.SetBoundingShape(std::move(points));
            return true;
        });

    // A blendTime of zero or less makes the brain cut instead of blend.
    registry.Register<CameraBrain>("CameraBrain")
        .Custom("blendTime", [](CameraBrain& b, const nlohmann::json& v,
                                std::string& error) { return ReadValue(v, b.defaultBlend.time, error); })
        .Custom("blendEase", [](CameraBrain& b, const nlohmann::json& v, std::string& error) {
            // Names must match exactly, including case: "OutQuad" is found, "outquad" ends in the
            // error below and keeps the current ease.
            static const std::pair<const char*, Ease> NAMES[] = {
                {"Linear", Ease::Linear},       {"InOutQuad", Ease::InOutQuad},
                {"OutQuad", Ease::OutQuad},     {"OutCubic", Ease::OutCubic},
                {"OutQuart", Ease::OutQuart},   {"InOutCubic", Ease::InOutCubic},
                {"InOutSine", Ease::InOutSine}, {"InBack", Ease::InBack},
                {"OutBack", Ease::OutBack}};
            std::string name;
            if (!ReadValue(v, name, error)) return false;
            for (auto& [n, e] : NAMES)
                if (name == n) {
                    b.defaultBlend.ease = e;
                    return true;
                }
            error = "unknown ease '" + name + "'";
            return false;
        });
}

}  // namespace engine
