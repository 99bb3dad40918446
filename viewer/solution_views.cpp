/*
 * Fills the viewer's pane buffers with text and draws the view headers and the illustrations. The
 * formatting functions take the current choice from the viewer's state, look up its record in the
 * results, and then fill a pattern or read a stored text of the knowledge base. A description,
 * where ReadDescription supplies one, takes the place of the concept or of the standard solution's
 * head. Once a block's bytes have changed, its lines must be indexed again, so indexing comes
 * after filling and appending.
 */
#include "viewer/solution_views.h"

#include <algorithm>
#include <cstring>

#include "pictoolkit/field_values.h"
#include "pictoolkit/fonts.h"
#include "pictoolkit/illustration.h"
#include "pictoolkit/message_text.h"
#include "viewer/config_paths.h"
#include "viewer/descriptions.h"
#include "viewer/solution_text.h"
#include "viewer/view_values.h"

namespace viewer {
namespace {

constexpr int kTitleColour = 4;
constexpr int kBackgroundColour = 3;

struct Header {
  int x;
  const char* text;
};
// The view's number is the row, so the rows must keep the order of the view constants. Row 0 also
// serves numbers outside kSummaryView to kPrintoutView.
const Header kHeaders[] = {
    {180, "       \"QUARTEX\" EXPERT SYSTEM      "},
    {180, "  RESULTS   OF  SOLVING   PROBLEM"},
    {130, "CHOOZING  PRINCIPAL SOLUTIONS OF A PROBLEM "},
    {140, " CHOOZING CONCRETE SOLUTIONS OF A PROBLEM"},
    {140, " CHOOZING STANDARD SOLUTIONS OF A PROBLEM "},
    {120, "OPTIMAL PARAMETER VALUES OF THE PROTOTYPE'S ELEMENTS"},
    {120, "VIEWING EARLIER OBTAINED SOLUTIONS OF PROBLEM"},
    {220, "   PRINT OF RESULTS    "},
};

void Text(Viewer& v, int x, int y, int colour, const std::string& text) {
  const pictoolkit::ProgramServices& s = v.kit.services;
  if (s.set_text_colour) s.set_text_colour(colour);
  if (s.draw_text) s.draw_text(x, y, text, pictoolkit::kStyleSunken);
}

std::string TextPath(Viewer& v, std::string_view name) { return BuildConfigPathViewer(v, "DATA", name, kLibrariesField); }

// Appends a line to a block that holds its end mark; false when it would not fit.
bool AppendLine(PaneText& block, std::string_view line) {
  // The new line starts on the old end mark and needs two bytes more, for its zero and the new
  // mark. With the end at 10, a line of 5 characters fills 10 to 14, the zero goes to 15 and the
  // mark to 16, so the block needs at least 17 bytes. The lines are not indexed here; the caller
  // does it after its last append.
  const std::size_t end = block.End();
  if (end >= block.bytes.size() || end + line.size() + 2 > block.bytes.size()) return false;
  std::copy(line.begin(), line.end(), block.bytes.begin() + static_cast<std::ptrdiff_t>(end));
  block.bytes[end + line.size()] = 0;
  block.bytes[end + line.size() + 1] = kBlockEnd;
  return true;
}

ConceptPlace CurrentPlace(const Viewer& v) {
  // Every view but the concrete one counts as principal here.
  const bool principal = v.state.current_view != kConcreteView;
  return {v.state.contradiction_index, principal ? v.state.principal_index : v.state.concrete_index, principal,
          v.state.second_page != 0};
}

// What the pane shows when there is no picture.
void ShowMissingPicture(Viewer& v, pictoolkit::ToolkitState&, int x, int y) {
  // The bar goes to page 1 and the texts to page 0, so the active page must be switched back
  // before DrawNoIllustration.
  v.graph.SetActivePage(1);
  v.graph.SetFillStyle(pc::graph::kSolidFill, 15);
  v.graph.Bar(0, 0, v.state.pane_width, v.state.pane_height);
  v.graph.SetActivePage(0);
  DrawNoIllustration(v, x, y);
}

}  // namespace

void DrawNoIllustration(Viewer& v, int x, int y) {
  v.graph.SetTextStyle(0, 0, 1);
  v.graph.SetColour(4);
  v.graph.OutTextXY(x + 65, y + 100, "    NO     ");
  v.graph.SetColour(1);
  v.graph.OutTextXY(x + 65, y + 120, " ILLUSTR.  ");
}

void ShowViewHeader(Viewer& v, int view) {
  const Header& h = view >= kSummaryView && view <= kPrintoutView ? kHeaders[view] : kHeaders[0];
  v.graph.SetFillStyle(pc::graph::kSolidFill, kBackgroundColour);
  v.graph.Bar(0, 0, 639, 15);
  // The font is loaded before the title is drawn, since Text sets only the colour and the style.
  if (v.kit.services.load_font) v.kit.services.load_font(std::string(pictoolkit::kNormalFont));
  Text(v, h.x, 3, kTitleColour, h.text);
  if (view == kPrintoutView) {
    Text(v, 60, 336, kTitleColour, "Press any key to quit printing out text ...                      ");
  } else if (v.kit.services.clear_status_line) {
    v.kit.services.clear_status_line();
  }
}

int FillPattern(Viewer& v, std::string_view file, int number, const std::vector<std::string>& values, PaneText& block) {
  // A negative result means the pattern could not be read; the block is then cleared and indexed,
  // so no lines of an earlier text remain.
  if (pictoolkit::ReadMessageBlock(v.kit, file, number, block.bytes) < 0) {
    block.Clear();
    return block.IndexLines();
  }
  pictoolkit::FillTextFields(block.bytes, MakeFieldValues(values));
  return block.IndexLines();
}

int BuildResultsSummary(Viewer& v) {
  return FillPattern(v, kPatternFile, kSummaryPattern, SummaryValues(v.results), v.information);
}

int BuildOptimalValues(Viewer& v) {
  FillPattern(v, kPatternFile, kOptimalPattern, OptimalValues(v.results), v.information);
  // The count is worked out from the number of values, not taken from FillPattern: 3 values give 2
  // * 3 + 2 = 8 lines.
  return 2 * static_cast<int>(v.results.optimal_values.size()) + 2;
}

void FormatContradictionText(Viewer& v) {
  FillPattern(v, kPatternFile, kContradictionPattern, ContradictionValues(v.results, v.state.contradiction_index),
              v.panes[kLeftPane]);
}

void FormatConceptText(Viewer& v) {
  PaneText& left = v.panes[kLeftPane];
  // A result of 1 means the description is already in the pane, and filling the pattern would
  // overwrite it.
  if (ReadDescription(v.work.descriptions, v.state, v.results, left) == 1) return;
  const ConceptPlace place = CurrentPlace(v);
  const formats::SolutionRef* ref = SolutionAt(v.results, place);
  // Without a current solution the pane is emptied, so that it does not keep the concept of an
  // earlier choice.
  if (!ref) {
    left.Clear();
    left.IndexLines();
    return;
  }
  FillPattern(v, kPatternFile, ConceptPattern(*ref, place.second_page), ConceptValues(v.results, place), left);
}

int FormatSolutionText(Viewer& v) {
  PaneText& text = v.panes[kSolutionTextPane];
  const ConceptPlace place = CurrentPlace(v);
  const formats::SolutionRef* ref = SolutionAt(v.results, place);
  if (!ref) {
    text.Clear();
    text.IndexLines();
    return -1;
  }
  const int number = SolutionNumber(*ref);
  // The outcome of the read is not passed on: a text that cannot be read leaves the pane empty,
  // yet the solution's number is still returned and its picture can be shown.
  ReadSolutionText(v.kit, TextPath(v, place.principal ? kPrincipalTexts : kConcreteTexts), ref->text_offset, text);
  if (place.principal) {
    pictoolkit::FillTextFields(text.bytes,
                               MakeFieldValues(PrincipalTextValues(v.results, place.contradiction, number)));
    // ReadSolutionText indexed the text before its fields were filled, so the line index has to be
    // built anew. A concrete text is not changed after reading and keeps its first index.
    text.IndexLines();
  }
  return number;
}

int FormatStandardSolution(Viewer& v) {
  PaneText& left = v.panes[kLeftPane];
  if (ReadDescription(v.work.descriptions, v.state, v.results, left) == 1) return YES_CODE;
  // The pane is built in order: the head from its pattern, one line for each served indicator with
  // its name between @ signs, then the tail. A line that does not fit is left out whole, and
  // indexing waits until the last one is in.
  FillPattern(v, kPatternFile, kStandardHeadPattern, StandardHeadValues(v.results, v.state.standard_index), left);
  for (const std::string& name : ServedIndicators(v.results, v.state.standard_index))
    AppendLine(left, "@" + name + "@");
  pictoolkit::MessageLine tail{};
  // The length is bounded by the buffer's size, so a line that fills it without a zero byte is
  // still measured within it.
  if (pictoolkit::ReadMessageLine(v.kit, kPatternFile, kStandardTailPattern, tail) == 1)
    AppendLine(left, std::string_view(tail.data(), strnlen(tail.data(), tail.size())));
  left.IndexLines();
  return YES_CODE;
}

void FormatStandardTexts(Viewer& v) {
  PaneText& first = v.panes[kSolutionTextPane];
  PaneText& second = v.panes[kPictureTextPane];
  const auto i = static_cast<std::size_t>(v.state.standard_index);
  // A negative index becomes a huge value in the cast above, so this one test covers both ends;
  // both panes are then emptied.
  if (i >= v.results.standard.size()) {
    first.Clear(), first.IndexLines(), second.Clear(), second.IndexLines();
    return;
  }
  const std::string path = TextPath(v, kStandardTexts);
  const std::uint32_t offset = v.results.standard[i].text_offset;
  // The first text must be read first, because its stored length locates the second: at offset
  // 1000 with a stored_length of 122, the second starts at 1122.
  const SolutionTextRead read = ReadSolutionText(v.kit, path, offset, first);
  ReadSolutionText(v.kit, path, offset + read.stored_length, second);
}

int ShowIllustrationViewer(Viewer& v, int x, int y, int number, int kind) {
  pictoolkit::IllustrationEdition edition;
  edition.library_field = kLibrariesField;
  // The hook holds the viewer by reference and is handed to the toolkit for this call; it draws
  // the viewer's own replacement for a missing picture.
  edition.show_missing = [&v](pictoolkit::ToolkitState& kit, int at_x, int at_y) { ShowMissingPicture(v, kit, at_x, at_y); };
  return pictoolkit::ShowIllustration(v.kit, v.config.file(), x, y, number, kind, edition);
}

}  // namespace viewer
