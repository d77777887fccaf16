#pragma once
// Regular expressions for outside text (chat lines, peer input, tables): RE2 syntax and
// linear-time matching, so no pattern and text can stall the main thread.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Regex {
public:
    /// Check ok(); a bad pattern matches nothing and error() says why.
    explicit Regex(std::string_view pattern);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    bool ok() const;
    const std::string& error() const;

    /// The texts of all non-overlapping matches, left to right. An empty match advances
    /// by one character so the scan always ends.
    std::vector<std::string> findAll(std::string_view text) const;
    bool search(std::string_view text) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
