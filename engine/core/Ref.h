#pragma once

#include <type_traits>

#include "engine/core/Object.h"

namespace Engine {

/// Weak handle to an engine object. Its truth value is the liveness test: false once the object
/// has been removed (for scene objects: at the end of the frame in which they were destroyed).
/// Resolve it at each use; never keep the raw pointer across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_id(object ? object->Id() : ObjectId{}) {}
    Ref(T& object) : m_id(object.Id()) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : m_id(other.Id()) {}

    /// The object, or null if it is gone.
    T* Get() const { return static_cast<T*>(Object::Resolve(m_id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectId Id() const { return m_id; }
    /// True when the handle was never set (as opposed to set and now dead).
    bool IsNull() const { return m_id.IsNull(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.m_id == b.m_id; }

private:
    ObjectId m_id;
};

}  // namespace Engine
