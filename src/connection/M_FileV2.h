#pragma once
// One file of the content host's version list ("GameVersion.json"), of its local copy, or of
// an update record. Records compare by path, length and date together (M_FileV2Comparer).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class JsonValue;
}

struct M_FileV2 {
    std::string path;         // relative to the data folder, "/"-separated; outside input
    std::int64_t length = 0;  // bytes
    std::int64_t date = 0;    // the host's version stamp; only compared for equality

    /// The three members in JSON member syntax, without the braces.
    std::string ToString() const;
    /// {"path":...,"length":...,"date":...}: the update record's content.
    std::string toJson() const;

    /// A record from one list element: "path" as text, numbers as 64-bit; a missing or
    /// non-numeric number reads as 0, a missing path as empty (refused where it is used).
    static M_FileV2 fromJson(const engine::JsonValue& element);
    /// One record (an update record's text); nullopt with *error when it is not a JSON object.
    static std::optional<M_FileV2> parseRecord(std::string_view text, std::string* error);
    /// A version list; nullopt with *error when it is not a JSON array.
    static std::optional<std::vector<M_FileV2>> parseList(std::string_view text,
                                                          std::string* error);
};

/// Equality over all three members; the hash covers all three too, so hashed set operations
/// over large lists stay linear.
struct M_FileV2Comparer {
    bool operator()(const M_FileV2& a, const M_FileV2& b) const {
        return a.length == b.length && a.date == b.date && a.path == b.path;
    }
    std::size_t operator()(const M_FileV2& file) const;
};
