#pragma once
// The numbered placeholders of localised sentences, found by hand-written scanners (linear in
// the text, whatever it holds): "[" digits "]" for sentences, and one or more "[" + one digit
// or "." + "]" for the guild log lines.

#include <string>
#include <string_view>
#include <vector>

namespace Placeholders {

/// Every "[" digits "]", left to right, not overlapping.
std::vector<std::string> findNumberMarks(std::string_view text);
/// Every run of "[" followed by one digit or "." and "]", left to right.
std::vector<std::string> findTempMarks(std::string_view text);

/// For i over the values that have a placeholder, every occurrence of marks[i] in the text
/// becomes values[i] (the longest mark wins where two start at one place); placeholders
/// beyond the values stay, values beyond the placeholders are unused.
std::string fill(std::string_view text, const std::vector<std::string>& marks,
                 const std::vector<std::string>& values);

}  // namespace Placeholders
