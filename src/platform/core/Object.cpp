#include "platform/core/Object.h"

#include <vector>

#include "platform/core/Assert.h"

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Generations only grow, also across Engine::reset(), so a handle kept from an earlier test or
// scene can never match a new object. Freed slots are reused last-in first-out.
struct Registry {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
};

// Never destroyed: objects still alive at exit are freed by the world's destructor, which may
// run after any other static has gone.
Registry& registry() {
    static Registry* const instance = new Registry;
    return *instance;
}

}  // namespace

Object::Object() {
    Registry& reg = registry();
    std::uint32_t slot;
    if (!reg.freeSlots.empty()) {
        slot = reg.freeSlots.back();
        reg.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(reg.slots.size());
        reg.slots.emplace_back();
    }
    reg.slots[slot].object = this;
    id_ = ObjectId::make(slot, reg.slots[slot].generation);
}

Object::~Object() {
    Registry& reg = registry();
    Slot& slot = reg.slots[id_.slot()];
    ENGINE_ASSERT(slot.object == this, "object registry slot does not hold this object");
    slot.object = nullptr;
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;  // wrapped: zero stays the null handle
    reg.freeSlots.push_back(id_.slot());
}

Object* Object::lookup(ObjectId id) {
    if (id.isNull()) return nullptr;
    const Registry& reg = registry();
    if (id.slot() >= reg.slots.size()) return nullptr;
    const Slot& slot = reg.slots[id.slot()];
    return slot.generation == id.generation() ? slot.object : nullptr;
}

}  // namespace engine
