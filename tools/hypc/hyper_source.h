// The readable source of a hypertext file, in UTF-8:
//
//   ; a comment
//   page 12
//   A line of help with a $link text${40} that leads to page 40.
//   \; a line that starts with a semicolon
//
// Every line after "page N" up to the next "page" line is a line of page N.
// A link is its text between two '$', followed by its target page in braces.
#pragma once

#include "formats/hypertext_file.h"

#include <string>
#include <vector>

namespace hypc {

// Parses the source into pages in code page 866. On failure the error names
// the line.
bool ParseHyperSource(const std::string& text, std::vector<formats::HyperPageSource>& pages, std::string& error);

}  // namespace hypc
