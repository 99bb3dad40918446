// DOS console output. What a program writes to standard output appears on
// the machine's text screen while graphics are closed and is copied to the
// host's standard output in UTF-8; while standard output is redirected to a
// file the bytes go to the file instead.
#pragma once

#include <string>
#include <string_view>

#include "pc/machine/machine.h"

namespace pc {

// Code-page-866 text to standard output.
void ConsoleWrite(std::string_view cp866);
// The text, then CR LF.
void ConsoleWriteLine(std::string_view cp866 = {});

// Standard output of this process: a host descriptor of a DOS file, or -1
// for the console. A process whose parent redirected it starts with its
// own standard output (descriptor 1) redirected.
void RedirectStdOut(int host_fd);
int StdOutRedirection();

// The text screen as a teletype: CR, LF, BS, TAB and BEL act, other bytes
// are drawn in the screen's attribute; the screen scrolls at the bottom.
void TextScreenPut(TextScreen& screen, std::string_view cp866);
// Blanks every cell and homes the cursor, as a mode set does.
void TextScreenClear(TextScreen& screen);
// The characters of one row without trailing blanks.
std::string TextScreenRow(const TextScreen& screen, int row);

}  // namespace pc
