#pragma once
// Logging. Two channels: the engine log (platform and game diagnostics, can be switched off,
// as the game does on reaching the home screen) and the developer log, which writes only when
// the test-build switch is on. Messages are built from any streamable values, so callers need
// no formatting library: log::error("table ", name, " row ", row, " has no id").
// Log lines never carry tokens, receipts or keys.

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };
enum class LogChannel { Engine, Developer };

struct LogRecord {
    LogChannel channel;
    LogLevel level;
    std::string_view message;
};

namespace log {

/// Writes one line if its channel is on. Cheap when the channel is off. Control characters
/// other than the message's own line breaks and tabs are escaped, so a NUL or a carriage
/// return never reaches the sink. Messages built by concat (every logging call below) have
/// their arguments escaped whole: only the code's own text can break a line.
void write(LogChannel channel, LogLevel level, std::string_view message);
bool enabled(LogChannel channel);

void setEngineEnabled(bool on);     // default on
void setDeveloperEnabled(bool on);  // default off; the test-build switch turns it on
void setMinimumLevel(LogLevel level);

/// Replaces the sink (default: spdlog to stderr). Returns the previous one. Tests use
/// ScopedLogCapture rather than calling this directly.
using Sink = std::function<void(const LogRecord&)>;
Sink setSink(Sink sink);

/// Outside text (a server's message, a listed path, a player's name) inside a log line: its
/// control characters are written as escapes ("\n", "\0", "\x1b"), so it can neither cut
/// the line nor forge another.
struct Outside {
    std::string_view text;
};
inline Outside outside(std::string_view text) {
    return {text};
}
std::ostream& operator<<(std::ostream& out, Outside outside);
/// The text with every control character escaped as above.
std::string escapeControls(std::string_view text);

namespace detail {
/// Writes outside text with its control characters escaped.
void appendArgument(std::ostream& out, std::string_view text);

/// A string literal is the message's own text and keeps its line breaks; every other value
/// (a path, a name, a server's text, a dump) is escaped, so it cannot cut the line or forge
/// another.
template <class T>
void append(std::ostream& out, const T& value) {
    if constexpr (std::is_array_v<T> || std::is_same_v<T, Outside>) {
        out << value;
    } else if constexpr (std::is_same_v<T, char>) {
        appendArgument(out, std::string_view(&value, 1));
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        out << value;
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        appendArgument(out, std::string_view(value));
    } else {
        std::ostringstream text;
        text << value;
        appendArgument(out, text.str());
    }
}
}  // namespace detail

template <class... Args>
std::string concat(const Args&... args) {
    std::ostringstream out;
    (detail::append(out, args), ...);
    return out.str();
}

template <class... Args>
void debug(const Args&... args) {
    if (enabled(LogChannel::Engine)) write(LogChannel::Engine, LogLevel::Debug, concat(args...));
}
template <class... Args>
void info(const Args&... args) {
    if (enabled(LogChannel::Engine)) write(LogChannel::Engine, LogLevel::Info, concat(args...));
}
template <class... Args>
void warn(const Args&... args) {
    if (enabled(LogChannel::Engine)) write(LogChannel::Engine, LogLevel::Warn, concat(args...));
}
template <class... Args>
void error(const Args&... args) {
    if (enabled(LogChannel::Engine)) write(LogChannel::Engine, LogLevel::Error, concat(args...));
}
/// The gated developer logger: silent unless the test-build switch is on.
template <class... Args>
void dev(const Args&... args) {
    if (enabled(LogChannel::Developer))
        write(LogChannel::Developer, LogLevel::Debug, concat(args...));
}

}  // namespace log
}  // namespace engine

// Bad data from outside (server replies, files, tables): log what and where, return a safe
// value, keep running. One line at the call site:
//   DATA_FAIL_IF(!obj, {}, "reply 23001 without board");
#define DATA_FAIL_IF(cond, retval, ...)                                             \
    do {                                                                            \
        if (cond) {                                                                 \
            ::engine::log::write(                                                   \
                ::engine::LogChannel::Engine, ::engine::LogLevel::Error,            \
                ::engine::log::concat(__FILE__, ":", __LINE__, ": ", __VA_ARGS__)); \
            return retval;                                                          \
        }                                                                           \
    } while (false)

#define DATA_FAIL_IF_VOID(cond, ...) DATA_FAIL_IF(cond, , __VA_ARGS__)

// The developer log, silent unless the test-build switch is on. Its arguments are evaluated
// only when the channel is on, so a reply's dump or a board print costs nothing otherwise:
//   ENGINE_LOG_DEV("fighting reply: ", packet.toJson());
#define ENGINE_LOG_DEV(...)                                                                  \
    do {                                                                                     \
        if (::engine::log::enabled(::engine::LogChannel::Developer))                         \
            ::engine::log::write(::engine::LogChannel::Developer, ::engine::LogLevel::Debug, \
                                 ::engine::log::concat(__VA_ARGS__));                        \
    } while (false)
