#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Engine {


/// A bar that shows a value in 0..1 by stretching its fill rectangle over that fraction of its
/// parent (the fill's anchors are set; its offsets are left as they are).
class Slider : public Component {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    template <class V>
    void Fields(V& v) {
        v("m_fillRect", m_fillRect);
        v("m_direction", m_direction);
        v("m_value", m_value);
    }

    /// The fill; may be unset.
    Ref<RectTransform> m_fillRect;
    Direction m_direction = Direction::LeftToRight;

    float Value() const { return m_value; }
    /// Limited to 0..1; a value that is not a number counts as 0. Updates the fill at once.
    void SetValue(float value);

    /// Brings a designer value into range and shows it.
    void Awake() override;

private:
    void UpdateFill();

    float m_value = 0;
};

}  // namespace Engine

// Names that scene and asset files use for the values.
template <>
struct Engine::EnumNames<Engine::Slider::Direction> {
    static constexpr std::string_view names[] = {
        "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};
