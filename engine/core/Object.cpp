#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace Engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Process-wide, like the ids it hands out: a handle kept in a static outlives any one engine
// instance and must still read as dead afterwards. Main thread only.
struct Registry {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is the null id
    std::vector<uint32_t> freeList;
    size_t live = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    Registry& r = TheRegistry();
    uint32_t index;
    if (!r.freeList.empty()) {
        index = r.freeList.back();
        r.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.emplace_back();
    }
    r.slots[index].object = this;
    m_id = {index, r.slots[index].generation};
    ++r.live;
}

Object::~Object() {
    Registry& r = TheRegistry();
    Slot& slot = r.slots[m_id.index];
    assert(slot.object == this);
    slot.object = nullptr;
    ++slot.generation;
    r.freeList.push_back(m_id.index);
    --r.live;
}

Object* Object::Resolve(ObjectId id) {
    Registry& r = TheRegistry();
    if (id.index == 0 || id.index >= r.slots.size()) return nullptr;
    const Slot& slot = r.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() { return TheRegistry().live; }

}  // namespace Engine
