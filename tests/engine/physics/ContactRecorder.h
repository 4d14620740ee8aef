#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

/// Writes "<object>.Enter(<other object>)" into a journal for every begun contact, and can run a
/// test's action inside the report.
class ContactRecorder : public Engine::Component {
public:
    ContactRecorder() = default;
    explicit ContactRecorder(std::vector<std::string>* j) : journal(j) {}

    template <class V>
    void Fields(V& v) {
        v("journal", journal);
    }

    std::vector<std::string>* journal = nullptr;  // not owned
    std::function<void(ContactRecorder&, Engine::Collider2D&)> onEnter;

    void OnTriggerEnter2D(Engine::Collider2D& other) override {
        if (journal) journal->push_back(gameObject().Name() + ".Enter(" + other.Name() + ")");
        if (onEnter) onEnter(*this, other);
    }
};
