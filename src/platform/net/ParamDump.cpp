// The typed dump of parameter objects for logs: one "(kind) key: value" line per entry, nested
// containers indented by two spaces. Values under secret-looking keys are masked, because
// requests and replies carry login tokens and receipts and log lines must never hold them.

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <concepts>

#include "platform/net/ParamFormat.h"
#include "platform/net/ParamObject.h"

namespace engine {
namespace {

bool containsIgnoringCase(std::string_view text, std::string_view fragment) {
    const auto it = std::search(
        text.begin(), text.end(), fragment.begin(), fragment.end(),
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    return it != text.end();
}

/// "tk" is the login token's key; the fragments catch the other credentials by name (a
/// purchase's transaction id proves the purchase, so it is one).
bool isSecretKey(std::string_view key) {
    static constexpr std::array<std::string_view, 7> kFragments = {
        "token", "pass", "secret", "receipt", "key", "signature", "transaction"};
    if (key == "tk" || key == "pw" || key == "pwd") return true;
    return std::any_of(kFragments.begin(), kFragments.end(), [key](std::string_view fragment) {
        return containsIgnoringCase(key, fragment);
    });
}

class Dumper {
public:
    explicit Dumper(std::string& out) : out_(out) {}

    void objectBody(const ParamObject& object, int depth) {
        out_ += "{\n";
        for (const ParamEntry& entry : object.entries()) {
            line(entry.value, depth + 1);
            key(entry.key);
            out_ += ": ";
            if (isSecretKey(entry.key) && !entry.value.isNull())
                out_ += "<hidden>\n";
            else
                value(entry.value, depth + 1);
        }
        indent(depth);
        out_ += "}";
    }
    void arrayBody(const ParamArray& array, int depth) {
        out_ += "[\n";
        std::size_t index = 0;
        for (const ParamValue& element : array.values()) {
            line(element, depth + 1);
            out_ += '[';
            out_ += std::to_string(index++);
            out_ += "]: ";
            value(element, depth + 1);
        }
        indent(depth);
        out_ += "]";
    }

private:
    /// A key with a control character is quoted with escapes, so it cannot pass for the
    /// dump's own line breaks and entries.
    void key(std::string_view key) {
        const bool plain = std::none_of(key.begin(), key.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte < 0x20 || byte == 0x7f;
        });
        if (plain)
            out_ += key;
        else
            param_format::appendQuoted(out_, key);
    }
    void indent(int depth) { out_.append(static_cast<std::size_t>(depth) * 2, ' '); }
    void line(const ParamValue& value, int depth) {
        indent(depth);
        out_ += '(';
        out_ += paramKindName(value.kind());
        out_ += ") ";
    }
    void value(const ParamValue& value, int depth) {
        std::visit([&](const auto& held) { scalar(held, depth); }, value.storage());
        out_ += '\n';
    }

    void scalar(std::monostate, int) { out_ += "null"; }
    void scalar(bool value, int) { out_ += value ? "true" : "false"; }
    void scalar(std::uint8_t value, int) { param_format::appendInteger(out_, value); }
    void scalar(std::int16_t value, int) { param_format::appendInteger(out_, value); }
    void scalar(std::int32_t value, int) { param_format::appendInteger(out_, value); }
    void scalar(std::int64_t value, int) { param_format::appendInteger(out_, value); }
    template <std::floating_point Real>
    void scalar(Real value, int) {
        if (param_format::appendReal(out_, value)) return;
        out_ += std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    }
    void scalar(const std::string& value, int) { param_format::appendQuoted(out_, value); }
    void scalar(const LongText& value, int) { param_format::appendQuoted(out_, value.text); }
    void scalar(const ParamObject& value, int depth) { objectBody(value, depth); }
    void scalar(const ParamArray& value, int depth) { arrayBody(value, depth); }
    template <class T>
    void scalar(const ParamVector<T>& values, int depth) {
        out_ += '[';
        bool first = true;
        for (const auto& element : values) {
            if (!first) out_ += ", ";
            first = false;
            scalar(static_cast<T>(element), depth);
        }
        out_ += ']';
    }

    std::string& out_;
};

}  // namespace

std::string ParamObject::dump() const {
    std::string out = "(object) ";
    Dumper(out).objectBody(*this, 0);
    return out;
}

std::string ParamArray::dump() const {
    std::string out = "(array) ";
    Dumper(out).arrayBody(*this, 0);
    return out;
}

}  // namespace engine
