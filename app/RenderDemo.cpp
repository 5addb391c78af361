#include "app/RenderDemo.h"

namespace rollick {

std::unique_ptr<RenderDemo> BuildRenderDemo(engine::Runtime&, engine::RenderSystem&) {
    return std::make_unique<RenderDemo>();
}

}  // namespace rollick
