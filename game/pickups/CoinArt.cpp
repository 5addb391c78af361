#include "game/pickups/CoinArt.h"

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/DrawContext.h"
#include "game/economy/EconomyArt.h"

namespace game {

namespace {

std::size_t painted = 0;

// The glint crosses the face over the first frames; the twinkle swells and fades a little later.
float ShineAt(int frame) {
    constexpr int SWEEP = 10;
    return frame < SWEEP ? static_cast<float>(frame) / (SWEEP - 1) : -1.0f;
}
float SparkleAt(int frame) {
    constexpr int FROM = 12, LENGTH = 8;
    if (frame < FROM || frame >= FROM + LENGTH) return 0;
    return std::sin(std::numbers::pi_v<float> * static_cast<float>(frame - FROM + 1) / (LENGTH + 1));
}

using Frames = std::vector<std::shared_ptr<engine::Sprite>>;

std::shared_ptr<const Frames> FramesFor(float radius, float pixelsPerUnit) {
    // Sets no coin shows any more go (a close-up's finer one once the view has zoomed out); the last
    // one asked for stays, so a level built again finds its frames painted.
    static std::map<std::pair<int, int>, std::weak_ptr<const Frames>> cache;
    static std::shared_ptr<const Frames> last;
    const std::pair<int, int> key{static_cast<int>(std::lround(radius * 1000)),
                                  static_cast<int>(std::lround(pixelsPerUnit * 10))};
    auto& slot = cache[key];
    if (auto frames = slot.lock()) return last = frames;
    auto made = std::make_shared<Frames>();
    const float r = radius * pixelsPerUnit;
    // Room round the coin for its halo and the twinkle, which reaches past the rim.
    const int side = static_cast<int>(std::ceil(r * 3.3f));
    // Each frame is painted when first drawn: a level whose coins are not seen yet pays for none.
    for (int f = 0; f < CoinArt::FRAMES; ++f) {
        made->push_back(engine::Sprite::CreatePainted(
            side, side,
            [side, r, f] {
                engine::ArtCanvas canvas(side, side);
                EconomyArt::PaintCoin(canvas, {side / 2.0f, side / 2.0f}, r, ShineAt(f), SparkleAt(f));
                ++painted;
                return canvas.TakeImage();
            },
            "coin " + std::to_string(f), pixelsPerUnit));
        // Only a back end reads the frames, and one that keeps its own copy may let them go.
        made->back()->texture()->SetReleasable(true);
    }
    slot = made;
    return last = made;
}

}  // namespace

std::size_t CoinArt::PaintedCount() {
    return painted;
}

void CoinArt::Register(engine::ComponentRegistry& registry) {
    registry.Register<CoinArt>("CoinArt")
        .Custom("radius",
                [](CoinArt& art, const nlohmann::json& value, std::string& error) {
                    float r = 0;
                    if (!engine::ReadValue(value, r, error)) return false;
                    if (!(r >= 0.05f && r <= 2.0f)) {
                        error = "expected a radius from 0.05 to 2 units";
                        return false;
                    }
                    art.radius = r;
                    return true;
                })
        .Setter("sortingOrder", &CoinArt::SetSortingOrder);
}

float CoinArt::FramePixelsPerUnit(float shown) {
    for (float share : {1.0f / 3, 0.5f, 2.0f / 3})
        if (shown <= PIXELS_PER_UNIT * share) return PIXELS_PER_UNIT * share;
    return PIXELS_PER_UNIT;
}

void CoinArt::Awake() {
    framesPixelsPerUnit_ = PIXELS_PER_UNIT;
    frames_ = FramesFor(radius, framesPixelsPerUnit_);
    // Neighbouring coins glint at different moments: the phase comes from where the coin lies.
    const engine::Vector3 at = transform().position();
    const float spread = std::fmod(std::fabs(at.x * 0.37f + at.y * 0.71f), 1.0f);
    phase_ = spread * PERIOD;
    Show(0);
}

void CoinArt::LateUpdate() {
    const double t = std::fmod(runtime().time().time + phase_, static_cast<double>(PERIOD));
    Show(static_cast<int>(t / PERIOD * FRAMES) % FRAMES);
}

void CoinArt::Draw(engine::DrawContext& context) {
    // Frames are painted no finer than they are shown: the close-up at the level's start needs the
    // finest, the playing view in a small window a third of it.
    if (space() == engine::RenderSpace::World) {
        const float shown = std::fabs(context.pixelsPerUnit()) *
                            std::sqrt(std::fabs(transform().LocalToWorld().Determinant()));
        const float wanted = FramePixelsPerUnit(shown);
        if (wanted != framesPixelsPerUnit_) {
            framesPixelsPerUnit_ = wanted;
            frames_ = FramesFor(radius, wanted);
            const int frame = shown_;
            shown_ = -1;
            Show(frame);
        }
    }
    SpriteRenderer::Draw(context);
}

void CoinArt::Show(int frame) {
    if (!frames_ || frame == shown_) return;
    shown_ = frame;
    const auto& sprite = (*frames_)[static_cast<std::size_t>(frame)];
    SetSprite(sprite);
    SetSize(sprite->size());
}

}  // namespace game
