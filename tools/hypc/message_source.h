// The readable source of the knowledge-base editor's message file, in UTF-8:
//
//   ; a comment
//   32 The text of message 32
//
// A line is a message number (0..2000), one blank and the message's text,
// kept as it stands (blanks included) up to the line's end.
#pragma once

#include "formats/hypertext_file.h"

#include <string>

namespace hypc {

// Parses the source into messages in code page 866. On failure the error
// names the line.
bool ParseMessageSource(const std::string& text, formats::KbMessageFile& file, std::string& error);

}  // namespace hypc
