#pragma once

namespace engine {

class ComponentRegistry;

// Registers Camera, VirtualCamera, CameraConfiner2D and CameraBrain with their template fields.
void RegisterCameraComponents(ComponentRegistry& registry);

}  // namespace engine
