#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

/// A component that writes "<object>.<Callback>" into a shared journal for every lifecycle
/// callback, and can run a test's action inside any of them.
class CallbackRecorder : public Engine::Component {
public:
    CallbackRecorder() = default;
    explicit CallbackRecorder(std::vector<std::string>* j) : journal(j) {}

    template <class V>
    void Fields(V& v) {
        v("journal", journal);
    }

    std::vector<std::string>* journal = nullptr;  // not owned
    std::function<void(CallbackRecorder&)> onAwake, onStart, onUpdate, onDisable, onDestroy;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", {}); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", {}); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

private:
    void Note(const char* callback, const std::function<void(CallbackRecorder&)>& action) {
        if (journal) journal->push_back(gameObject().Name() + "." + callback);
        if (action) action(*this);
    }
};
