#pragma once
// The settings store: typed values (int, float, text) by key, kept in one SQLite file.
// Every set and delete is its own committed transaction, so a value survives a crash or a
// killed process the moment the call returns; save() only folds the journal into the main
// file. Values are also held in memory, so reads never touch the disk. A store that cannot be
// read gives the callers' defaults: an unreadable file is moved aside (never deleted) and a
// fresh one started; when no file can be used at all the values live in memory only.
// Main thread only.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine::storage {

class KeyValueStore {
public:
    /// Opens the store file, creating it (not its folder) when missing. Failures are logged.
    explicit KeyValueStore(const std::filesystem::path& file);
    ~KeyValueStore();
    KeyValueStore(KeyValueStore&&) noexcept;
    KeyValueStore& operator=(KeyValueStore&&) noexcept;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// False when no file could be used and changes last only as long as this object.
    bool persistent() const;

    /// The stored value, or defaultValue when the key is missing or holds another type.
    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;

    /// Stores the value under the key, replacing any value of any type.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    /// Checkpoints the journal into the store file. Not needed for durability.
    void save();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::storage
