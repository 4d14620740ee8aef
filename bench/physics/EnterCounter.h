#pragma once

#include "engine/core/Component.h"

namespace Bench {

/// Counts the contacts that begin on its object.
class EnterCounter : public Engine::Component {
public:
    void OnTriggerEnter2D(Engine::Collider2D&) override { ++m_enters; }
    long Enters() const { return m_enters; }

private:
    long m_enters = 0;
};

}  // namespace Bench
