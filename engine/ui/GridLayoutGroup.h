#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children in a grid of equal cells, starting at the upper left corner, filling
// rows first (Horizontal start axis) or columns first (Vertical). The block of cells sits in the
// rectangle by `childAlignment`. Children get top-left anchors and the cell size.
class GridLayoutGroup : public Component, public ILayoutElement {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    RectOffset padding;
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Axis startAxis = Axis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns and rows for `count` cells given the available width (used by Flexible).
    void GridShape(int count, float width, int& columns, int& rows) const;
    // A flexible grid would like a single row, and as many rows as its width leaves it.
    Vector2 PreferredSize() const override;
    void SetLayout();
};

}  // namespace engine
