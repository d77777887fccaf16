#include "InputScript.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {

using Kind = InputStep::Kind;
using engine::KeyCode;

struct NamedKey {
    std::string_view name;
    KeyCode key;
};

// Letters and digits are their own names ("a", "7"); F1 to F12 are "f1" to "f12".
constexpr NamedKey kKeyNames[] = {
    {"backspace", KeyCode::Backspace}, {"tab", KeyCode::Tab},        {"return", KeyCode::Return},
    {"enter", KeyCode::Return},        {"escape", KeyCode::Escape},  {"space", KeyCode::Space},
    {"delete", KeyCode::Delete},       {"up", KeyCode::UpArrow},     {"down", KeyCode::DownArrow},
    {"right", KeyCode::RightArrow},    {"left", KeyCode::LeftArrow}, {"shift", KeyCode::LeftShift},
    {"ctrl", KeyCode::LeftControl},    {"alt", KeyCode::LeftAlt},
};

std::optional<int> integer(std::string_view word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::optional<KeyCode> keyNamed(std::string_view name) {
    if (name.size() == 1 &&
        ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
        return static_cast<KeyCode>(name[0]);
    for (const NamedKey& named : kKeyNames) {
        if (named.name == name) return named.key;
    }
    if (name.size() >= 2 && name[0] == 'f') {
        const auto number = integer(name.substr(1));
        if (number && *number >= 1 && *number <= 12)
            return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + *number - 1);
    }
    return std::nullopt;
}

std::string_view keyName(KeyCode key) {
    for (const NamedKey& named : kKeyNames) {
        if (named.key == key) return named.name;
    }
    return {};
}

// Scene, screen and screenshot names: what a file name keeps.
bool isPlainName(std::string_view name) {
    return !name.empty() && name.size() <= 100 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos) return words;
        const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
}

/// The words of a "text" line as typed: the rest of the line after the verb, trimmed, or what
/// stands between a pair of double quotes that encloses it (which keeps outer blanks).
std::string typedText(std::string_view line, InputStep& step) {
    step.kind = Kind::Text;
    line.remove_prefix(std::min(line.find("text") + 4, line.size()));
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return "expected \"text WORDS\" or \"text \\\"WORDS\\\"\"";
    line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"')
        line = line.substr(1, line.size() - 2);
    if (line.empty()) return "a text step needs something to type";
    step.name = std::string(line);
    return {};
}

// One line's words into a step; a message on failure.
class LineReader {
public:
    LineReader(const std::vector<std::string_view>& words, InputStep& step)
        : words_(words), step_(step) {}

    std::string read() {
        const std::string_view verb = words_[0];
        if (verb == "tap") return point(Kind::Tap, step_.from);
        if (verb == "touch") return point(Kind::Touch, step_.from);
        if (verb == "drag") return drag();
        if (verb == "key") return key();
        if (verb == "wait") return wait();
        if (verb == "wait-scene") return waitFor(Kind::WaitScene, kDefaultSceneTimeoutFrames);
        if (verb == "wait-screen") return waitFor(Kind::WaitScreen, kDefaultScreenTimeoutFrames);
        if (verb == "wait-object") return waitFor(Kind::WaitObject, kDefaultObjectTimeoutFrames);
        if (verb == "screenshot") return screenshot();
        return "unknown step \"" + std::string(verb) + "\"";
    }

private:
    std::string arity(std::size_t least, std::size_t most, const char* form) const {
        const std::size_t given = words_.size() - 1;
        if (given < least || given > most) return std::string("expected \"") + form + "\"";
        return {};
    }

    std::string coordinates(std::size_t index, engine::Vec2& out) const {
        const auto x = integer(words_[index]);
        const auto y = integer(words_[index + 1]);
        if (!x || !y) return "coordinates must be whole numbers";
        if (*x < 0 || *x >= kScriptCanvasWidth || *y < 0 || *y >= kScriptCanvasHeight)
            return "point " + std::to_string(*x) + " " + std::to_string(*y) + " is outside the " +
                   std::to_string(kScriptCanvasWidth) + " x " +
                   std::to_string(kScriptCanvasHeight) + " canvas";
        out = {static_cast<float>(*x), static_cast<float>(*y)};
        return {};
    }

    std::string frameCount(std::size_t index, int& out) const {
        const auto frames = integer(words_[index]);
        if (!frames || *frames < 1 || *frames > kMaxScriptFrames)
            return "frames must be a whole number from 1 to " + std::to_string(kMaxScriptFrames);
        out = *frames;
        return {};
    }

    std::string point(Kind kind, engine::Vec2& out) {
        step_.kind = kind;
        if (auto bad = arity(2, 2, kind == Kind::Tap ? "tap X Y" : "touch X Y"); !bad.empty())
            return bad;
        return coordinates(1, out);
    }

    std::string drag() {
        step_.kind = Kind::Drag;
        if (auto bad = arity(5, 5, "drag X1 Y1 X2 Y2 FRAMES"); !bad.empty()) return bad;
        if (auto bad = coordinates(1, step_.from); !bad.empty()) return bad;
        if (auto bad = coordinates(3, step_.to); !bad.empty()) return bad;
        return frameCount(5, step_.frames);
    }

    std::string key() {
        step_.kind = Kind::Key;
        if (auto bad = arity(1, 1, "key NAME"); !bad.empty()) return bad;
        const auto found = keyNamed(words_[1]);
        if (!found) return "unknown key \"" + std::string(words_[1]) + "\"";
        step_.key = *found;
        return {};
    }

    std::string wait() {
        step_.kind = Kind::Wait;
        if (auto bad = arity(1, 1, "wait FRAMES"); !bad.empty()) return bad;
        return frameCount(1, step_.frames);
    }

    std::string waitFor(Kind kind, int defaultTimeout) {
        step_.kind = kind;
        const char* form = kind == Kind::WaitScene    ? "wait-scene NAME [FRAMES]"
                           : kind == Kind::WaitScreen ? "wait-screen NAME [FRAMES]"
                                                      : "wait-object NAME [FRAMES]";
        if (auto bad = arity(1, 2, form); !bad.empty()) return bad;
        if (auto bad = name(1); !bad.empty()) return bad;
        step_.frames = defaultTimeout;
        return words_.size() == 3 ? frameCount(2, step_.frames) : std::string();
    }

    std::string screenshot() {
        step_.kind = Kind::Screenshot;
        if (auto bad = arity(1, 1, "screenshot LABEL"); !bad.empty()) return bad;
        return name(1);
    }

    std::string name(std::size_t index) {
        if (!isPlainName(words_[index]))
            return "\"" + std::string(words_[index]) +
                   "\" is not a name (letters, digits, '-' and '_', at most 100)";
        step_.name = std::string(words_[index]);
        return {};
    }

    const std::vector<std::string_view>& words_;
    InputStep& step_;
};

std::string pointText(engine::Vec2 point) {
    return std::to_string(static_cast<int>(point.x)) + " " +
           std::to_string(static_cast<int>(point.y));
}

}  // namespace

std::optional<std::vector<InputStep>> parseInputScript(std::string_view text, std::string& error) {
    std::vector<InputStep> steps;
    int lineNumber = 0;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        const std::vector<std::string_view> words = wordsOf(line);
        if (words.empty()) continue;
        InputStep step;
        step.line = lineNumber;
        const std::string bad =
            words[0] == "text" ? typedText(line, step) : LineReader(words, step).read();
        if (!bad.empty()) {
            error = "line " + std::to_string(lineNumber) + ": " + bad;
            return std::nullopt;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

std::optional<std::vector<InputStep>> loadInputScript(const std::filesystem::path& file,
                                                      std::string& error) {
    std::error_code failure;
    const std::uintmax_t size = std::filesystem::file_size(file, failure);
    if (failure) {
        error = "cannot read " + file.string() + ": " + failure.message();
        return std::nullopt;
    }
    if (size > kMaxScriptBytes) {
        error = file.string() + " is larger than " + std::to_string(kMaxScriptBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    auto steps = parseInputScript(text, error);
    if (!steps) error = file.string() + ": " + error;
    return steps;
}

std::string describeStep(const InputStep& step) {
    switch (step.kind) {
        case Kind::Tap:
            return "tap " + pointText(step.from);
        case Kind::Touch:
            return "touch " + pointText(step.from);
        case Kind::Drag:
            return "drag " + pointText(step.from) + " " + pointText(step.to) + " " +
                   std::to_string(step.frames);
        case Kind::Key: {
            const std::string_view named = keyName(step.key);
            const int code = static_cast<int>(step.key);
            if (!named.empty()) return "key " + std::string(named);
            if (code < 128) return "key " + std::string(1, static_cast<char>(code));
            return "key f" + std::to_string(code - static_cast<int>(KeyCode::F1) + 1);
        }
        case Kind::Text:
            return "text \"" + step.name + "\"";
        case Kind::Wait:
            return "wait " + std::to_string(step.frames);
        case Kind::WaitScene:
            return "wait-scene " + step.name + " " + std::to_string(step.frames);
        case Kind::WaitScreen:
            return "wait-screen " + step.name + " " + std::to_string(step.frames);
        case Kind::WaitObject:
            return "wait-object " + step.name + " " + std::to_string(step.frames);
        case Kind::Screenshot:
            return "screenshot " + step.name;
    }
    return {};
}
