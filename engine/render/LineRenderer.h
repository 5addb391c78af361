#pragma once

#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// A line through its positions (two for a beam), with widths and colours blended from start to
// end. The default texture is a soft-edged band, so a beam has a bright core and clean edges.
class LineRenderer : public Renderer {
public:
    LineRenderer();

    bool useWorldSpace = true;  // otherwise positions are in the object's local space
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count) { positions_.resize(count > 0 ? count : 0); }
    Vector3 GetPosition(int index) const { return positions_.at(index); }
    void SetPosition(int index, Vector3 position);
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

    Bounds2D bounds() const override;
    void Draw(DrawContext& context) override;

private:
    Vector2 WorldPoint(int index) const;

    std::vector<Vector3> positions_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
