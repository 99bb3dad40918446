// `FileCatalogue`: the editor's dialog for choosing what to work on. A
// column of six categories and, for the chosen one, a list of files or of
// fixed commands; it returns a code and, for a file, its name, and edits
// the settings of zelvora.cfg in place. The last category and the last
// item of each fixed list are kept in the settings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "piceditor/editor.h"

namespace piceditor {

// The catalogue's results.
inline constexpr int kCodeBlockOperation = 3;
inline constexpr int kCodePlacingMode = 5;
inline constexpr int kCodeCommand = 6;
inline constexpr int kCodePcxPicture = 770;
inline constexpr int kCodeImaPicture = 771;
inline constexpr int kCodeSlideShow = 773;
inline constexpr int kCodePutPicture = 774;
inline constexpr int kCodeTextFile = 775;
inline constexpr int kCodeSimPicture = 778;
inline constexpr int kCodeStampSet = 779;
// Items of the fixed lists that the editor acts on.
inline constexpr int kInvertArea = 2;   // block operations
inline constexpr int kSavePicture = 2;  // commands

inline constexpr int kCategoryCount = 6;
inline constexpr int kVisibleLines = 8;
inline constexpr std::size_t kMaxListItems = 255;
inline constexpr std::size_t kMaxListCharacters = 2000;  // names with a separator each

// A list: its items and, numbered from 1, the first visible and the chosen item.
struct CatalogueList {
  std::vector<std::string> items;
  int first = 1;
  int chosen = 1;
  int count() const { return static_cast<int>(items.size()); }
  int last() const { return first + kVisibleLines - 1; }
};

// Applies a moving key (PgUp, PgDn, Up, Down, Home, End); false for another key.
bool MoveInList(CatalogueList& list, std::uint8_t scan);
// The category after a moving key (Up, Down, Left, Right, Home, End), or the same.
int MoveCategory(int category, std::uint8_t scan);
// The items of a text separated by "@", within the list's limits.
std::vector<std::string> SplitItems(std::string_view text);
// The names of the files matching a mask, in the order found, within the
// list's limits; directories are left out.
std::vector<std::string> FindFileNames(const std::string& mask);

// The code of a file kind 1..5 of the pictures category, and its mask.
int PictureKindCode(int kind);
std::string_view PictureKindMask(int kind);

// A setting of the commands category (items 1, 3..7).
struct Setting {
  int item;
  std::uint32_t offset;
  int prompt, prompt_x;
  int input_x, max_length;
  bool number;
  int low, high;  // the range of a number
};
const Setting* SettingOf(int item);
// Whether a number typed for the setting is in its range.
bool SettingAccepts(const Setting& s, std::string_view typed);

// The dialog, at (100, 80). code receives 0 after Esc, the category's code for a fixed
// list, or a file's code with its name (without directory) in name.
void FileCatalogue(Editor& e, std::string& name, int& code);

}  // namespace piceditor
