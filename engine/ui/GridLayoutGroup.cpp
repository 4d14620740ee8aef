/*
 * Collects the children's rectangles, settles columns and rows, then writes each cell's anchors,
 * size and position. Inactive children and those without a `RectTransform` take no slot, so the
 * others close up. Pivots are read but left alone.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void GridLayoutGroup::Arrange(const Rect& rect) {
    std::vector<RectTransform*> cells;
    for (Transform* child : transform().Children())
        if (child->gameObject().ActiveSelf())
            if (auto* cell = child->gameObject().GetComponent<RectTransform>()) cells.push_back(cell);
    if (cells.empty()) return;

    const int count = int(cells.size());
    const int fixed = std::max(1, m_constraintCount);
    const Vector2 pitch = m_cellSize + m_spacing;
    const Vector2 inner{rect.width - m_padding.left - m_padding.right,
                        rect.height - m_padding.top - m_padding.bottom};
    // When flexible, the last column needs no spacing after it, so one is added to the width: 320
    // with cells of 100 and spacing 10 gives 330 / 110 = 3.
    int columns = 1;
    if (m_constraint == Constraint::FixedColumnCount) columns = fixed;
    else if (m_constraint == Constraint::FixedRowCount) columns = (count + fixed - 1) / fixed;
    else if (pitch.x > 0) columns = int(std::floor((inner.x + m_spacing.x + 0.001f) / pitch.x));
    // At least 1, as the row count divides by it; at most the child count, so alignment measures
    // no empty columns.
    columns = std::clamp(columns, 1, count);
    const int rows = (count + columns - 1) / columns;

    const Vector2 block{float(columns) * m_cellSize.x + float(columns - 1) * m_spacing.x,
                        float(rows) * m_cellSize.y + float(rows - 1) * m_spacing.y};
    const Vector2 align = AlignmentFractions(m_childAlignment);
    const Vector2 start{m_padding.left + (inner.x - block.x) * align.x,
                        m_padding.top + (inner.y - block.y) * align.y};  // from the top-left

    for (int i = 0; i < count; ++i) {
        RectTransform& cell = *cells[size_t(i)];
        const Vector2 topLeft = start + Vector2(float(i % columns), float(i / columns)) * pitch;
        cell.m_anchorMin = cell.m_anchorMax = {0, 1};
        cell.m_sizeDelta = m_cellSize;
        // Grid offsets grow downwards but anchored positions upwards, hence the minus: with
        // `topLeft` (0, 0), a 100 by 100 cell with a centred pivot lands at (50, -50).
        cell.m_anchoredPosition = {topLeft.x + m_cellSize.x * cell.m_pivot.x,
                                   -(topLeft.y + m_cellSize.y * (1 - cell.m_pivot.y))};
    }
}

}  // namespace Engine
