// Names the picture editor gives its files: paths in its directories, the
// extension of a saved format, the numbered frames of F5, and where the
// characters of an imported text line go.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace piceditor {

// The directory and the name joined by one backslash.
std::string JoinPath(std::string_view directory, std::string_view name);

// Formats of saving, in the order of their choice list.
enum SaveFormat : int { kSavePcx = 1, kSaveIma = 2, kSavePut = 3, kSaveSlideShow = 4 };
// A name without "." gets the format's extension; a name with one stays.
std::string WithSaveExtension(std::string_view name, int format);

inline constexpr std::string_view kDefaultCaptureMask = "flic_*";

// Where the next captured frame goes.
struct FramePlan {
  std::string search_mask;  // directory \ mask, of the frames there are
  std::string prefix;       // the frame name before its number
  bool mask_reset = false;  // the mask had no "*" after its first character
};
// The plan for the mask field (empty: "flic_*"; without ".": ".pcc" added).
// A mask without "*" after its first character is replaced by the default.
FramePlan PlanFrames(std::string_view directory, std::string_view mask);
// The number of the next frame: one above the highest number among the
// names of the prefix (case does not matter) followed by digits and
// ".pcc"; 0 when there is none.
int NextFrameNumber(std::string_view prefix, const std::vector<std::string>& names);
// prefix + number + ".pcc".
std::string FrameName(std::string_view prefix, int number);

// One character of an imported line and the column it is typeset in.
struct TextCell {
  int column = 0;  // cells from the left margin, tabs counted
  unsigned char character = 0;
};
// The characters of a text line up to its end (line feed, carriage return
// or NUL) that fit across the page of stamps `stamp_width` wide: a tab
// moves on by 4 cells more than a character does.
std::vector<TextCell> LayOutTextLine(std::string_view line, int stamp_width);

}  // namespace piceditor
