// The System menu: the viewer's settings dialog and its archive browser.
// Five items on the right, the choices of the item opened on the left: the
// archives of the solutions directory (opened with Enter, deleted with F8),
// the view modes, the two directories, the print scale and the printer,
// each choice kept in `ViewerConfig`.
#pragma once

#include <string>
#include <vector>

#include "viewer/viewer.h"

namespace viewer {

enum SystemMenuItem : int {
  kArchiveItem = 1,
  kViewModesItem = 2,
  kDirectoriesItem = 3,
  kPrintScaleItem = 4,
  kPrinterItem = 5,
};
inline constexpr int kSystemMenuItems = 5;
inline constexpr int kSystemMenuHelp = 304;  // help page 304 + item
inline constexpr int kListRows = 8;
// Archive lists hold at most this many names, and this many characters of
// names each with its end mark.
inline constexpr int kMaxArchives = 255;
inline constexpr int kMaxArchiveText = 2000;
inline constexpr int kMaxDirectoryLength = 49;

// The texts of the items, and the choices of items 2 to 5.
const std::vector<std::string>& MenuItemTexts();
std::vector<std::string> MenuChoices(int item);

// The archives ("*.qtx") of a directory that ends in a backslash, in name
// order, as many as the list holds.
std::vector<std::string> ArchiveNames(const std::string& directory);

// The choice shown for a stored word: the word, or 1 outside 1..count.
int ShownChoice(int stored, int count);
// An item after a step of -1 or +1, round from 5 to 1 and back.
int StepItem(int item, int step);

// A list of choices with eight rows in view, both numbers 1-based.
struct ChoiceList {
  int count = 0;
  int current = 1;
  int first = 1;
};
enum class ListMove { kNext, kPrevious, kFirst, kLast, kPageUp, kPageDown };
// The current choice moved, the rows in view following it: Down on the last
// and Up on the first go round; a page moves the rows by eight and makes
// their first row current.
void MoveInList(ChoiceList& list, ListMove move);

// A typed directory made a prefix: trimmed, one backslash at its end.
// Empty stays empty (the default folder). False for a text that cannot
// name a directory on the command lines (blanks, wildcards, redirections)
// or for a directory that does not exist.
bool CheckDirectory(std::string& typed);

// `RunSystemMenu`(x, y, name, code): 0 after Esc, 1 when the solutions
// directory holds no archive (name empty), YES_CODE with name the archive chosen.
int RunSystemMenu(Viewer& v, int x, int y, std::string& name);

}  // namespace viewer
