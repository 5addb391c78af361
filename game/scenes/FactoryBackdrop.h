#pragma once

namespace engine {
class Runtime;
class Scene;
class Transform;
}  // namespace engine

namespace game {

// The factory world's backdrop, drawn by code: a grey wall hung on the camera, steel-blue girders and
// pipes sliding back as the camera moves (nearer layers faster), and a strip of slowly turning gears
// that scrolls with the parallax of a far layer. `holder` is a child of the main camera.
void BuildFactoryBackdrop(engine::Runtime& runtime, engine::Scene& scene, engine::Transform& holder);

}  // namespace game
