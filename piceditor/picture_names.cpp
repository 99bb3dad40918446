// Paths, extensions, frame numbers and the layout of imported text.
#include "piceditor/picture_names.h"

#include <algorithm>
#include <cctype>

#include "pc/dos/dos_name.h"

namespace piceditor {

// Works on names and text alone, without touching disk or screen. For numbered frames, PlanFrames
// turns a mask into a prefix and a search mask, NextFrameNumber picks a number from the names
// given to it, and FrameName joins prefix and number. An empty directory leaves a bare name.
std::string JoinPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path + std::string(name);
}

std::string WithSaveExtension(std::string_view name, int format) {
  static constexpr std::string_view kExtensions[] = {".pcc", ".ima", ".put", ".mov"};
  std::string out(name);
  // Any dot in the name counts as an extension, and a format out of range adds nothing.
  if (out.find('.') == std::string::npos && format >= kSavePcx && format <= kSaveSlideShow)
    out += kExtensions[format - kSavePcx];
  return out;
}

FramePlan PlanFrames(std::string_view directory, std::string_view mask) {
  FramePlan plan;
  std::string m(mask.empty() ? kDefaultCaptureMask : mask);
  const auto star = m.rfind('*');
  // A leading star counts as no star, since it would leave an empty prefix. mask_reset reports
  // only a mask that was given and replaced.
  if (star == std::string::npos || star == 0) {
    plan.mask_reset = !mask.empty();
    m = std::string(kDefaultCaptureMask);
  }
  if (m.find('.') == std::string::npos) m += ".pcc";
  plan.prefix = m.substr(0, m.rfind('*'));
  plan.search_mask = JoinPath(directory, m);
  return plan;
}

int NextFrameNumber(std::string_view prefix, const std::vector<std::string>& names) {
  const std::string upper_prefix = pc::dos::UpperCp866(prefix);
  int next = 0;
  for (const std::string& raw : names) {
    const std::string name = pc::dos::UpperCp866(raw);
    // The 4 is the length of .PCC, so at least one character must stand between it and the prefix.
    if (name.size() <= upper_prefix.size() + 4 || name.compare(0, upper_prefix.size(), upper_prefix) != 0 ||
        name.compare(name.size() - 4, 4, ".PCC") != 0)
      continue;
    const std::string digits = name.substr(upper_prefix.size(), name.size() - upper_prefix.size() - 4);
    // Five digits at most keep stoi within range.
    if (digits.size() > 5 || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
      continue;
    // Gaps are not filled: numbers 3 and 12 give 13, and no match gives 0.
    next = std::max(next, std::stoi(digits) + 1);
  }
  return next;
}

std::string FrameName(std::string_view prefix, int number) { return std::string(prefix) + std::to_string(number) + ".pcc"; }

std::vector<TextCell> LayOutTextLine(std::string_view line, int stamp_width) {
  std::vector<TextCell> cells;
  if (stamp_width <= 0) return cells;
  const int across = 639 / stamp_width;
  int column = 0, tab_cells = 0;
  for (const char ch : line) {
    if (ch == '\n' || ch == '\r' || ch == '\0' || column + tab_cells >= across) break;
    // A tab adds 4 here and 1 below, so in A, tab, B the B lands in cell 6.
    if (ch == '\t')
      tab_cells += 4;
    else
      cells.push_back({column + tab_cells, static_cast<unsigned char>(ch)});
    ++column;
  }
  return cells;
}

}  // namespace piceditor
