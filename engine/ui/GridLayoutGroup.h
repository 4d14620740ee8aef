#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/ui/Alignment.h"

namespace Engine {

/// Places the active UI children of its object in a grid of equal cells, row by row from the
/// upper-left corner, each child's rectangle anchored to the upper-left corner and sized to
/// the cell. The canvas calls `Arrange` in its layout pass, before it places the children.
class GridLayoutGroup : public Component {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    /// Space kept free inside the object's rectangle, canvas units.
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
        template <class V>
        void Fields(V& v) {
            v("left", left);
            v("right", right);
            v("top", top);
            v("bottom", bottom);
        }
    };

    template <class V>
    void Fields(V& v) {
        v("m_padding", m_padding);
        v("m_cellSize", m_cellSize);
        v("m_spacing", m_spacing);
        v("m_constraint", m_constraint);
        v("m_constraintCount", m_constraintCount);
        v("m_childAlignment", m_childAlignment);
    }

    Padding m_padding;
    Vector2 m_cellSize{100, 100};
    Vector2 m_spacing{0, 0};
    /// Flexible fits as many columns as the width allows.
    Constraint m_constraint = Constraint::Flexible;
    /// Columns or rows for a fixed constraint; at least 1.
    int m_constraintCount = 2;
    /// Where the block of cells sits in the space inside the padding.
    Alignment m_childAlignment = Alignment::UpperLeft;

    /// Sets the rectangles of the children for an object whose rectangle, in its own space,
    /// is `rect`.
    void Arrange(const Rect& rect);
};

}  // namespace Engine

// Names that scene and asset files use for the values.
template <>
struct Engine::EnumNames<Engine::GridLayoutGroup::Constraint> {
    static constexpr std::string_view names[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
};
