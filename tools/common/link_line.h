// A line of a readable text source with links, in UTF-8: a link is its text
// between two '$', followed by its target number in braces ("$see${12}").
// The line becomes code page 866 with the '$' pairs kept and the targets
// taken out, in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// `target` names what a link leads to in the messages ("page", "message");
// a line longer than max_length bytes fails. On failure `why` says what is wrong.
bool ConvertLinkLine(std::string_view utf8, std::string_view target, std::size_t max_length, std::string& line,
                     std::vector<std::uint16_t>& targets, std::string& why);

}  // namespace tools
