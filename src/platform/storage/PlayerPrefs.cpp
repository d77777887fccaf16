/*
 * Forwards the static settings calls to one shared store held in a function-local pointer. The
 * getters and setters reach it through store(), which fills the pointer when it is empty, so
 * callers need no opening step. closeStore() empties it, which leaves any reference store() gave
 * out earlier dangling.
 */
#include "platform/storage/PlayerPrefs.h"

#include <memory>

#include "platform/storage/DataFolder.h"

namespace engine {
namespace {

std::unique_ptr<storage::KeyValueStore>& openStore() {
    static std::unique_ptr<storage::KeyValueStore> store;
    return store;
}

}  // namespace

storage::KeyValueStore& PlayerPrefs::store() {
    std::unique_ptr<storage::KeyValueStore>& current = openStore();
    // The folder is asked for only here, so a changed data folder takes effect only after
    // closeStore().
    if (!current)
        current = std::make_unique<storage::KeyValueStore>(storage::dataFolder() / "prefs.sqlite");
    return *current;
}

void PlayerPrefs::closeStore() {
    // With no store open this does nothing.
    openStore().reset();
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return store().getInt(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return store().getFloat(key, defaultValue);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return store().getString(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    store().setInt(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    store().setFloat(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    store().setString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return store().hasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    store().deleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    store().deleteAll();
}
void PlayerPrefs::Save() {
    store().save();
}

}  // namespace engine
