#pragma once
// The key of a ParamObject entry. Keys are short names ("cmdid", "listHero"), so up to
// kInlineBytes are held in the key itself and copied by a few word moves; a longer key lives on
// the heap. Compares and converts as a std::string_view.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string_view>

namespace engine {

class ParamKey {
public:
    static constexpr std::size_t kInlineBytes = 23;

    ParamKey() noexcept { std::memset(bytes_, 0, sizeof(bytes_)); }
    explicit ParamKey(std::string_view text) {
        if (text.size() <= kInlineBytes) [[likely]] {
            std::memset(bytes_, 0, sizeof(bytes_));
            copyShort(bytes_, text.data(), text.size());
            bytes_[kTag] = static_cast<char>(text.size());
        } else {
            makeLong(text);
        }
    }
    ParamKey(const ParamKey& other) {
        if (other.isLong())
            makeLong(other.view());
        else
            std::memcpy(bytes_, other.bytes_, sizeof(bytes_));
    }
    ParamKey(ParamKey&& other) noexcept {
        std::memcpy(bytes_, other.bytes_, sizeof(bytes_));
        other.bytes_[kTag] = 0;  // empty and inline: owns nothing now
    }
    ParamKey& operator=(const ParamKey& other) {
        if (this != &other) {
            ParamKey copy(other);
            swap(copy);
        }
        return *this;
    }
    ParamKey& operator=(ParamKey&& other) noexcept {
        ParamKey taken(std::move(other));
        swap(taken);
        return *this;
    }
    ~ParamKey() {
        if (isLong()) freeLong();
    }

    std::size_t size() const {
        return isLong() ? longSize() : static_cast<unsigned char>(bytes_[kTag]);
    }
    const char* data() const { return isLong() ? longData() : bytes_; }
    std::string_view view() const { return {data(), size()}; }
    /// An inline key's storage: kStorageBytes readable bytes that begin with its text, so a
    /// writer can copy a fixed width and keep size() of them. Null for a long key.
    const char* inlineStorage() const { return isLong() ? nullptr : bytes_; }
    static constexpr std::size_t kStorageBytes = kInlineBytes + 1;
    operator std::string_view() const { return view(); }  // NOLINT: a key reads as its text

    friend bool operator==(const ParamKey& key, std::string_view text) {
        return key.view() == text;
    }
    friend bool operator==(const ParamKey& a, const ParamKey& b) { return a.view() == b.view(); }

private:
    static constexpr std::size_t kTag = kInlineBytes;  // inline: the size; long: kLongTag
    static constexpr char kLongTag = static_cast<char>(0xFF);

    /// Copies size <= 23 bytes with a few fixed-width moves (overlapping where they meet).
    static void copyShort(char* to, const char* from, std::size_t size) {
        if (size >= 8) {
            std::memcpy(to, from, 8);
            if (size > 16) std::memcpy(to + 8, from + 8, 8);
            std::memcpy(to + size - 8, from + size - 8, 8);
        } else if (size >= 4) {
            std::memcpy(to, from, 4);
            std::memcpy(to + size - 4, from + size - 4, 4);
        } else if (size > 0) {
            to[0] = from[0];
            to[size / 2] = from[size / 2];
            to[size - 1] = from[size - 1];
        }
    }

    bool isLong() const { return bytes_[kTag] == kLongTag; }
    const char* longData() const {
        const char* pointer = nullptr;
        std::memcpy(&pointer, bytes_, sizeof(pointer));
        return pointer;
    }
    std::size_t longSize() const {
        std::size_t size = 0;
        std::memcpy(&size, bytes_ + sizeof(char*), sizeof(size));
        return size;
    }
    void makeLong(std::string_view text);
    void freeLong();
    void swap(ParamKey& other) noexcept {
        char held[sizeof(bytes_)];
        std::memcpy(held, bytes_, sizeof(bytes_));
        std::memcpy(bytes_, other.bytes_, sizeof(bytes_));
        std::memcpy(other.bytes_, held, sizeof(bytes_));
    }

    char bytes_[kStorageBytes];
};

std::ostream& operator<<(std::ostream& out, const ParamKey& key);

}  // namespace engine
