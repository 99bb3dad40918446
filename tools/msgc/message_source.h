// The readable source of a message file of the picture programs, in UTF-8:
//
//   ; a comment
//   message 1090
//    - Help
//   message 12
//   A text with a $link${40} to message 40 and a field @_____@.
//   \; a line that starts with a semicolon
//
// Every line after "message N" up to the next "message" line is a line of
// message N; blank lines before the next message belong to none. The first
// message is the one a program shows for a number the file lacks.
#pragma once

#include <string>
#include <vector>

#include "formats/message_file.h"

namespace msgc {

// Parses the source into messages in code page 866. On failure the error
// names the line.
bool ParseMessageSource(const std::string& text, std::vector<formats::MessageSource>& messages, std::string& error);

}  // namespace msgc
