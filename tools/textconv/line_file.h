// Line files of the programs (the shell's t2.txt): a readable UTF-8 source
// in which lines starting with ';' are comments and every other line is the
// next line of the file, built into code page 866 with CR LF line ends.
// The source states the file's shape: a line "#lines N" and, optionally,
// "#width FROM TO W" for the most characters lines FROM..TO may hold.
#pragma once

#include <string>

namespace textconv {

// The built file's bytes; on failure the error names the source line.
bool BuildLineFile(const std::string& source, std::string& output, std::string& error);

}  // namespace textconv
