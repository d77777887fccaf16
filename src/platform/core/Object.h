#pragma once
// The base of everything the engine owns (objects and their components) and the handle
// registry behind ObjRef. Each live Object holds one registry slot; a handle is the slot and
// the slot's generation packed in 64 bits, so a freed slot or a reused one reads as missing.

#include <cstdint>

namespace engine {

/// {slot, generation} packed in 64 bits: slot in the low half, generation in the high half.
/// Generations start at 1, so the zero value is the null handle.
class ObjectId {
public:
    constexpr ObjectId() = default;
    static constexpr ObjectId fromBits(std::uint64_t bits) { return ObjectId(bits); }
    static constexpr ObjectId make(std::uint32_t slot, std::uint32_t generation) {
        return ObjectId((static_cast<std::uint64_t>(generation) << 32) | slot);
    }

    constexpr std::uint64_t bits() const { return bits_; }
    constexpr std::uint32_t slot() const { return static_cast<std::uint32_t>(bits_); }
    constexpr std::uint32_t generation() const { return static_cast<std::uint32_t>(bits_ >> 32); }
    constexpr bool isNull() const { return bits_ == 0; }
    constexpr bool operator==(const ObjectId&) const = default;

private:
    constexpr explicit ObjectId(std::uint64_t bits) : bits_(bits) {}
    std::uint64_t bits_ = 0;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId id() const { return id_; }
    /// True once Destroy has flagged this object (or its game object); it is freed at the
    /// end of the frame. A flagged object gets no further hooks except the teardown ones.
    bool isDestroyFlagged() const { return destroyFlagged_; }

    /// The live object behind a handle, flagged or not; null when the slot was freed.
    static Object* lookup(ObjectId id);

protected:
    Object();

private:
    friend class Lifecycle;
    ObjectId id_;
    bool destroyFlagged_ = false;
};

}  // namespace engine
