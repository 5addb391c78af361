#pragma once

#include <memory>

namespace engine {
class Runtime;
class SpriteLibrary;
}  // namespace engine

namespace rollick {

class UiDemo {
public:
    virtual ~UiDemo() = default;
};

// `rollick --demo ui`: a menu screen made of widgets (texts, images, buttons, a scroll view of level
// cards, a radial fill, an input field) with an animated figure, painted by the render back end.
std::unique_ptr<UiDemo> BuildUiDemo(engine::Runtime& runtime, engine::SpriteLibrary& sprites);

}  // namespace rollick
