#pragma once

#include <any>
#include <compare>
#include <concepts>
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Tarvo {

/// A listener of `EventManagerQex`: one method of one engine object, taking the dispatched
/// value. Two delegates are the same listener when they name the same method of the same
/// object. The object is held weakly: once it is gone, calling the delegate does nothing.
class EventHandlerDelegate {
public:
    template <class T>
    requires std::derived_from<T, Engine::Object> EventHandlerDelegate(
        T& p_target, void (T::*p_method)(const std::any& param))
        : m_target(&p_target),
          m_method(MethodKey(p_method)),
          m_call([p_method](Engine::Object& target, const std::any& param) {
              (static_cast<T&>(target).*p_method)(param);
          }) {}

    void operator()(const std::any& p_param) const {
        if (Engine::Object* target = m_target.Get()) m_call(*target, p_param);
    }

    friend bool operator==(const EventHandlerDelegate& a, const EventHandlerDelegate& b) {
        return a.Key() == b.Key();
    }
    friend bool operator<(const EventHandlerDelegate& a, const EventHandlerDelegate& b) {
        return a.Key() < b.Key();
    }

private:
    // The method's class and the bytes of its pointer: equal exactly for the same method.
    template <class M>
    static std::string MethodKey(M p_method) {
        std::string key = typeid(M).name();
        key.push_back('\0');
        const auto* bytes = reinterpret_cast<const char*>(&p_method);
        key.append(bytes, sizeof p_method);
        return key;
    }
    std::tuple<uint32_t, uint32_t, const std::string&> Key() const {
        return {m_target.Id().index, m_target.Id().generation, m_method};
    }

    Engine::Ref<Engine::Object> m_target;
    std::string m_method;
    std::function<void(Engine::Object&, const std::any&)> m_call;
};

}  // namespace Tarvo
