#pragma once

namespace Tarvo {

/// A ball broke a laser segment: one step of progress.
struct DestroyLineEvent final {
    explicit DestroyLineEvent(int p_type) : m_type(p_type) {}

    int m_type;  ///< colour type of the ball that broke it
};

}  // namespace Tarvo
