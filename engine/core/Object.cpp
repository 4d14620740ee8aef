#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace Engine {

// Process-wide, like the ids it hands out: a handle kept in a static outlives any one engine
// instance and must still read as dead afterwards. Main thread only.
struct ObjectRegistry {
    std::vector<Object::Slot> slots = std::vector<Object::Slot>(1);  // slot 0 is the null id
    std::vector<uint32_t> freeList;
    size_t live = 0;
};

namespace {

ObjectRegistry& TheRegistry() {
    static ObjectRegistry registry;
    return registry;
}

}  // namespace

Object::Object() {
    ObjectRegistry& r = TheRegistry();
    uint32_t index;
    if (!r.freeList.empty()) {
        index = r.freeList.back();
        r.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.emplace_back();
        s_slots = r.slots.data();
        s_slotCount = static_cast<uint32_t>(r.slots.size());
    }
    r.slots[index].object = this;
    m_id = {index, r.slots[index].generation};
    ++r.live;
}

Object::~Object() {
    ObjectRegistry& r = TheRegistry();
    Slot& slot = r.slots[m_id.index];
    assert(slot.object == this);
    slot.object = nullptr;
    ++slot.generation;
    r.freeList.push_back(m_id.index);
    --r.live;
}

size_t Object::LiveCount() {
    return TheRegistry().live;
}

}  // namespace Engine
