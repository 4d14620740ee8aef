#pragma once

#include "engine/core/Component.h"

namespace Tarvo {

/// Marks a collider of a laser line that a ball can touch, with the line's colour type: 0 or 1
/// for the balls' colours, 2 for hole lines. Set when the line is launched.
class Obstacle : public Engine::Component {
public:
    int Type() const { return _type; }
    void SetType(int p_type) { _type = p_type; }

private:
    int _type = 0;
};

}  // namespace Tarvo
