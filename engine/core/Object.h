#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Engine {

/// Identity of a live object: a slot index and the slot's generation when the object took it.
/// A slot's generation grows each time its object dies, so an old id never resolves again.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool IsNull() const { return index == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

struct ObjectIdHash {
    size_t operator()(ObjectId id) const {
        return std::hash<uint64_t>{}((uint64_t(id.generation) << 32) | id.index);
    }
};

/// Root of everything the engine can hand out a weak handle (`Ref<T>`) to.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return m_id; }
    virtual const std::string& Name() const = 0;

    /// The live object with this id, or null once it has been deleted. Inline: every weak
    /// handle pays for it at each use, the bus once per delivered handler. Slot 0 stays empty,
    /// so the null id needs no test of its own.
    static Object* Resolve(ObjectId id) {
        if (id.index >= s_slotCount) return nullptr;
        const Slot& slot = s_slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    /// Number of live objects in the process (for leak checks in tests).
    static size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    friend struct ObjectRegistry;
    // A view of the registry's slot table, refreshed whenever the table grows (Object.cpp).
    static inline constinit const Slot* s_slots = nullptr;
    static inline constinit uint32_t s_slotCount = 0;

    ObjectId m_id;
};

}  // namespace Engine
