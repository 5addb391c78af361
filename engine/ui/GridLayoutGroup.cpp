/*
 * Arranges the active children that have a rectangle into equal cells and reports the size such a
 * grid would like. Measuring and placing count the same children and share one calculation of
 * columns and rows. Placing overwrites each child's anchors, size and position.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Keeps the order of the children, which is the order cells are filled in; inactive ones leave no
// gap.
std::vector<RectTransform*> LayoutChildren(const GameObject& object) {
    std::vector<RectTransform*> out;
    for (const auto& child : object.children())
        if (child->activeSelf())
            if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
    return out;
}

int CeilDiv(int a, int b) {
    // Rounds up: 7 cells in rows of 3 give (7 + 3 - 1) / 3 = 3 rows.
    return b > 0 ? (a + b - 1) / b : 0;
}

// Fractions of the free space to put before the block, from an anchor.
Vector2 AlignmentFactor(TextAnchor a) {
    // Reads the anchor as row * 3 + column: a value of 5 is column 2 of row 1, giving (1, 0.5).
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace

void GridLayoutGroup::GridShape(int count, float width, int& columns, int& rows) const {
    int n = std::max(1, constraintCount);
    if (count <= 0) {
        columns = rows = 0;
        return;
    }
    switch (constraint) {
        case Constraint::FixedColumnCount:
            // Fewer children than the limit shrink the grid, so 2 children under 5 fixed columns
            // are aligned as a block of 2.
            columns = std::min(n, count);
            rows = CeilDiv(count, n);
            break;
        case Constraint::FixedRowCount:
            rows = std::min(n, count);
            columns = CeilDiv(count, n);
            break;
        case Constraint::Flexible: {
            // One spacing is added back because n cells have n - 1 gaps: width 320 with cells of
            // 100 and gaps of 10 gives 330 / 110 = 3 columns.
            float inner = width - padding.left - padding.right + spacing.x;
            float step = cellSize.x + spacing.x;
            // The 0.001 keeps an exact fit from losing a column to rounding. A step of zero or
            // less puts all cells in one row.
            int fit = step > 0 ? static_cast<int>(std::floor(inner / step + 0.001f)) : count;
            columns = std::clamp(fit, 1, count);
            rows = CeilDiv(count, columns);
            break;
        }
    }
}

Vector2 GridLayoutGroup::PreferredSize() const {
    int count = static_cast<int>(LayoutChildren(gameObject()).size());
    int columns = 0, rows = 0;
    GridShape(count, 0, columns, rows);
    if (constraint == Constraint::Flexible) {
        // As wide as one row would be, and as tall as the rows it takes at its current width.
        auto* self = gameObject().GetComponent<RectTransform>();
        int atWidthColumns = 0;
        GridShape(count, self ? self->rect().width : 0, atWidthColumns, rows);
        columns = count;
    }
    auto extent = [](int cells, float cell, float gap) {
        return cells > 0 ? static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap : 0.0f;
    };
    return {padding.left + padding.right + extent(columns, cellSize.x, spacing.x),
            padding.top + padding.bottom + extent(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::SetLayout() {
    auto* self = gameObject().GetComponent<RectTransform>();
    if (!self) return;
    auto children = LayoutChildren(gameObject());
    int count = static_cast<int>(children.size());
    UiRect r = self->rect();
    int columns = 0, rows = 0;
    GridShape(count, r.width, columns, rows);
    if (count == 0) return;

    Vector2 block{static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x,
                  static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
    Vector2 f = AlignmentFactor(childAlignment);
    // Free space goes negative when the block is too large; a centred block then overhangs the
    // padded area equally on both sides.
    float freeX = r.width - padding.left - padding.right - block.x;
    float freeY = r.height - padding.top - padding.bottom - block.y;
    float startX = padding.left + freeX * f.x;
    float startY = padding.top + freeY * f.y;  // measured down from the top edge

    for (int i = 0; i < count; ++i) {
        // Both divisors are at least 1, since an empty grid has returned by now. Going down first
        // with 2 rows, child 3 lands in column 1, row 1.
        int column = startAxis == Axis::Horizontal ? i % columns : i / rows;
        int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
        RectTransform* child = children[static_cast<std::size_t>(i)];
        // With both anchors on the parent's top left corner, sizeDelta is the child's full size
        // and its position counts from that corner.
        child->anchorMin = child->anchorMax = {0, 1};
        child->sizeDelta = cellSize;
        float left = startX + static_cast<float>(column) * (cellSize.x + spacing.x);
        float top = startY + static_cast<float>(row) * (cellSize.y + spacing.y);
        // The position is that of the pivot, with y up: a 100 high cell at top 0 with pivot y 0.5
        // goes to -50.
        child->SetAnchoredPosition(
            {left + child->pivot.x * cellSize.x, -(top + (1 - child->pivot.y) * cellSize.y)});
    }
}

}  // namespace engine
