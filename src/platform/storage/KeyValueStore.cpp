#include "platform/storage/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>
#include <variant>

#include "platform/core/Log.h"

namespace engine::storage {
namespace {

namespace fs = std::filesystem;

// Bumped when the table layout changes; a file written by a newer build is left untouched.
constexpr int kFormatVersion = 1;

// The type tags stored beside each value; never renumber them.
enum class ValueKind : int { Int = 0, Float = 1, Text = 2 };

using Value = std::variant<int, float, std::string>;

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    return Statement(raw);
}

void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Runs one statement to completion; false (with the reason in db's message) on failure.
bool runToEnd(sqlite3_stmt* statement) {
    int result = SQLITE_ROW;
    while (result == SQLITE_ROW) result = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return result == SQLITE_DONE;
}

bool execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<Value> readValue(sqlite3_stmt* row) {
    switch (static_cast<ValueKind>(sqlite3_column_int(row, 1))) {
        case ValueKind::Int: {
            if (sqlite3_column_type(row, 2) != SQLITE_INTEGER) return std::nullopt;
            const sqlite3_int64 value = sqlite3_column_int64(row, 2);
            if (value < std::numeric_limits<int>::min() ||
                value > std::numeric_limits<int>::max()) {
                return std::nullopt;
            }
            return Value(static_cast<int>(value));
        }
        case ValueKind::Float:
            // An integral float may come back as an integer from another writer; both are numbers.
            if (sqlite3_column_type(row, 2) != SQLITE_FLOAT &&
                sqlite3_column_type(row, 2) != SQLITE_INTEGER) {
                return std::nullopt;
            }
            return Value(static_cast<float>(sqlite3_column_double(row, 2)));
        case ValueKind::Text: {
            if (sqlite3_column_type(row, 2) != SQLITE_TEXT) return std::nullopt;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            return Value(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2))));
        }
    }
    return std::nullopt;
}

// Moves the unreadable file and its journal aside so that nothing is lost and a fresh store
// can start; a journal left beside a fresh file would otherwise be replayed into it.
void moveAside(const fs::path& file) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const fs::path from = file.string() + suffix;
        std::error_code error;
        if (!fs::exists(from, error)) continue;
        const fs::path to = file.string() + ".unreadable" + suffix;
        fs::rename(from, to, error);
        if (error) log::error("cannot move aside ", from, ": ", error.message());
    }
}

/// The store holds the login token: the file is created, or narrowed, to its owner alone
/// (0600) before the database opens it; its journal takes the same mode.
void makeOwnerOnly(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return;  // the open below reports why
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
}

}  // namespace

struct KeyValueStore::Impl {
    fs::path file;
    Database db;
    Statement upsert;
    Statement erase;
    std::map<std::string, Value, std::less<>> values;

    explicit Impl(fs::path path) : file(std::move(path)) {}

    enum class Opened { Ok, Unreadable, Unavailable };

    Opened open() {
        makeOwnerOnly(file);
        sqlite3* raw = nullptr;
        const int result = sqlite3_open_v2(file.c_str(), &raw,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        db.reset(raw);
        if (result != SQLITE_OK) {
            log::error("settings store ", file, " cannot be opened: ", sqlite3_errstr(result));
            db.reset();
            return Opened::Unavailable;
        }
        sqlite3_busy_timeout(db.get(), 2000);
        sqlite3_extended_result_codes(db.get(), 1);
        // The first statement that reads the file is where a damaged one shows itself.
        const int version = readFormatVersion();
        if (version < 0) return failed();
        if (version > kFormatVersion) {
            log::error("settings store ", file, " has format ", version, ", newer than ",
                       kFormatVersion, "; using it read-only in memory");
            loadValues();
            db.reset();
            return Opened::Unavailable;
        }
        if (!execute(db.get(), "PRAGMA journal_mode=WAL") ||
            !execute(db.get(), "PRAGMA synchronous=FULL") ||
            !execute(db.get(),
                     "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
                     "kind INTEGER NOT NULL, value) WITHOUT ROWID") ||
            !execute(db.get(), ("PRAGMA user_version=" + std::to_string(kFormatVersion)).c_str()) ||
            !loadValues()) {
            return failed();
        }
        upsert =
            prepare(db.get(), "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
        erase = prepare(db.get(), "DELETE FROM prefs WHERE key = ?1");
        if (!upsert || !erase) return failed();
        return Opened::Ok;
    }

    Opened failed() {
        const int code = sqlite3_errcode(db.get()) & 0xff;
        log::error("settings store ", file, " cannot be read: ", sqlite3_errmsg(db.get()));
        upsert.reset();
        erase.reset();
        db.reset();
        values.clear();
        return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? Opened::Unreadable
                                                               : Opened::Unavailable;
    }

    int readFormatVersion() {
        const Statement query = prepare(db.get(), "PRAGMA user_version");
        if (!query || sqlite3_step(query.get()) != SQLITE_ROW) return -1;
        return sqlite3_column_int(query.get(), 0);
    }

    bool loadValues() {
        const Statement query = prepare(db.get(), "SELECT key, kind, value FROM prefs");
        if (!query) return false;
        int result;
        while ((result = sqlite3_step(query.get())) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(query.get(), 0));
            std::optional<Value> value = readValue(query.get());
            if (key == nullptr || !value) {
                log::error("settings store ", file, ": skipping a malformed entry");
                continue;
            }
            const auto keySize = static_cast<std::size_t>(sqlite3_column_bytes(query.get(), 0));
            values.insert_or_assign(std::string(key, keySize), std::move(*value));
        }
        return result == SQLITE_DONE;
    }

    void write(std::string_view key, const Value& value) {
        if (!upsert) return;
        sqlite3_stmt* statement = upsert.get();
        bindText(statement, 1, key);
        sqlite3_bind_int(statement, 2, static_cast<int>(value.index()));
        if (const int* i = std::get_if<int>(&value)) sqlite3_bind_int(statement, 3, *i);
        if (const float* f = std::get_if<float>(&value)) sqlite3_bind_double(statement, 3, *f);
        if (const auto* s = std::get_if<std::string>(&value)) bindText(statement, 3, *s);
        if (!runToEnd(statement)) {
            log::error("settings store ", file,
                       ": cannot store a value: ", sqlite3_errmsg(db.get()));
        }
    }

    void set(std::string_view key, Value value) {
        write(key, value);
        if (auto it = values.find(key); it != values.end()) {
            it->second = std::move(value);
        } else {
            values.emplace(std::string(key), std::move(value));
        }
    }

    template <class T>
    const T* find(std::string_view key) const {
        const auto it = values.find(key);
        return it == values.end() ? nullptr : std::get_if<T>(&it->second);
    }
};

static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<int>(ValueKind::Int), Value>, int>);
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<int>(ValueKind::Float), Value>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<int>(ValueKind::Text), Value>,
                             std::string>);

KeyValueStore::KeyValueStore(const fs::path& file) : impl_(std::make_unique<Impl>(file)) {
    if (impl_->open() == Impl::Opened::Unreadable) {
        moveAside(file);
        impl_->open();
    }
}

KeyValueStore::~KeyValueStore() = default;
KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&&) noexcept = default;

bool KeyValueStore::persistent() const {
    return impl_->db != nullptr;
}

int KeyValueStore::getInt(std::string_view key, int defaultValue) const {
    const int* value = impl_->find<int>(key);
    return value ? *value : defaultValue;
}

float KeyValueStore::getFloat(std::string_view key, float defaultValue) const {
    const float* value = impl_->find<float>(key);
    return value ? *value : defaultValue;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = impl_->find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void KeyValueStore::setInt(std::string_view key, int value) {
    impl_->set(key, value);
}
void KeyValueStore::setFloat(std::string_view key, float value) {
    impl_->set(key, value);
}
void KeyValueStore::setString(std::string_view key, std::string_view value) {
    impl_->set(key, std::string(value));
}

bool KeyValueStore::hasKey(std::string_view key) const {
    return impl_->values.contains(key);
}

void KeyValueStore::deleteKey(std::string_view key) {
    const auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return;
    if (impl_->erase) {
        bindText(impl_->erase.get(), 1, key);
        if (!runToEnd(impl_->erase.get())) {
            log::error("settings store ", impl_->file,
                       ": cannot delete a value: ", sqlite3_errmsg(impl_->db.get()));
        }
    }
    impl_->values.erase(it);
}

void KeyValueStore::deleteAll() {
    if (impl_->db && !execute(impl_->db.get(), "DELETE FROM prefs")) {
        log::error("settings store ", impl_->file,
                   ": cannot delete values: ", sqlite3_errmsg(impl_->db.get()));
    }
    impl_->values.clear();
}

void KeyValueStore::save() {
    if (impl_->db && !execute(impl_->db.get(), "PRAGMA wal_checkpoint(TRUNCATE)")) {
        log::error("settings store ", impl_->file,
                   ": cannot save: ", sqlite3_errmsg(impl_->db.get()));
    }
}

}  // namespace engine::storage
