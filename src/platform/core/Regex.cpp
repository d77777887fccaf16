#include "platform/core/Regex.h"

#include <re2/re2.h>

namespace engine {

struct Regex::Impl {
    explicit Impl(std::string_view pattern)
        : re(re2::StringPiece(pattern.data(), pattern.size()), options()) {
        if (!re.ok()) error = re.error();
    }
    static RE2::Options options() {
        RE2::Options o;
        o.set_log_errors(false);
        return o;
    }
    RE2 re;
    std::string error;
};

Regex::Regex(std::string_view pattern) : impl_(std::make_unique<Impl>(pattern)) {}
Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

bool Regex::ok() const {
    return impl_->re.ok();
}
const std::string& Regex::error() const {
    return impl_->error;
}

std::vector<std::string> Regex::findAll(std::string_view text) const {
    std::vector<std::string> matches;
    if (!ok()) return matches;
    const re2::StringPiece input(text.data(), text.size());
    std::size_t position = 0;
    re2::StringPiece match;
    while (position <= text.size() &&
           impl_->re.Match(input, position, text.size(), RE2::UNANCHORED, &match, 1)) {
        matches.emplace_back(match.data(), match.size());
        const auto end = static_cast<std::size_t>(match.data() - text.data()) + match.size();
        position = match.empty() ? end + 1 : end;
    }
    return matches;
}

bool Regex::search(std::string_view text) const {
    return ok() && RE2::PartialMatch(re2::StringPiece(text.data(), text.size()), impl_->re);
}

}  // namespace engine
