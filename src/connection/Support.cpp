#include "connection/Support.h"

#include <string>

#include "connection/UserSendUtil.h"
#include "data/QuickFunction.h"
#include "platform/ui/InputField.h"
#include "shell/GameManager.h"

Support* Support::instance = nullptr;

namespace {

bool isAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

/// RFC 5322 atext.
bool isAtext(char c) {
    return isAlnum(c) || std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos;
}

/// 1*atext *("." 1*atext): no empty label, so no leading, trailing or doubled dot.
bool isDotAtom(std::string_view text) {
    bool labelEmpty = true;
    for (const char c : text) {
        if (c == '.') {
            if (labelEmpty) return false;
            labelEmpty = true;
        } else if (isAtext(c)) {
            labelEmpty = false;
        } else {
            return false;
        }
    }
    return !labelEmpty;
}

bool isWsp(char c) {
    return c == ' ' || c == '\t';
}

/// DQUOTE *(qtext / quoted-pair / WSP) DQUOTE.
bool isQuotedString(std::string_view text) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
    const std::string_view inner = text.substr(1, text.size() - 2);
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const auto c = static_cast<unsigned char>(inner[i]);
        if (c == '\\') {
            if (++i == inner.size()) return false;
            const auto quoted = static_cast<unsigned char>(inner[i]);
            if (!(isWsp(static_cast<char>(quoted)) || (quoted >= 33 && quoted <= 126)))
                return false;
        } else if (!(isWsp(static_cast<char>(c)) || c == 33 || (c >= 35 && c <= 126))) {
            return false;  // '"' unescaped, controls and non-ASCII
        }
    }
    return true;
}

/// "[" *(dtext / WSP) "]".
bool isDomainLiteral(std::string_view text) {
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') return false;
    for (const char ch : text.substr(1, text.size() - 2)) {
        const auto c = static_cast<unsigned char>(ch);
        if (!(isWsp(ch) || (c >= 33 && c <= 90) || (c >= 94 && c <= 126))) return false;
    }
    return true;
}

/// The '@' between the local part and the domain; npos when there is none. A quoted local part
/// and a domain literal may both hold '@', but a dot-atom domain holds none and a literal no '['.
std::size_t separatorOf(std::string_view text) {
    if (text.empty() || text.back() != ']') return text.rfind('@');
    const std::size_t bracket = text.rfind('[');
    if (bracket == std::string_view::npos || bracket == 0 || text[bracket - 1] != '@')
        return std::string_view::npos;
    return bracket - 1;
}

void showNotice(const char* code) {
    if (GameManager::instance) GameManager::instance->showNoti(code, false);
}

std::string textOf(const engine::ObjRef<engine::InputField>& field) {
    const engine::InputField* shown = field.get();
    return shown ? shown->text() : std::string();
}

void empty(const engine::ObjRef<engine::InputField>& field) {
    if (engine::InputField* shown = field.get()) shown->setText("");
}

}  // namespace

void Support::Awake() {
    instance = this;
}

void Support::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool Support::IsValidEmail(std::string_view text) {
    const std::size_t at = separatorOf(text);
    if (at == std::string_view::npos) return false;
    const std::string_view local = text.substr(0, at);
    const std::string_view domain = text.substr(at + 1);
    return (isDotAtom(local) || isQuotedString(local)) &&
           (isDotAtom(domain) || isDomainLiteral(domain));
}

void Support::sendRequestSupport() {
    if (!IsValidEmail(textOf(email))) {
        showNotice("C1100");
        return;
    }
    if (engine::InputField::characterCount(textOf(subject)) > kMaxSubjectCharacters) {
        showNotice("C1101");
        return;
    }
    QuickFunction::checkCall(this, &Support::sendSupport);
}

void Support::sendSupport() {
    UserSendUtil::RequestSupport(textOf(email), textOf(subject), textOf(content));
}

void Support::refesh() {
    empty(content);
    empty(subject);
    empty(email);
}
