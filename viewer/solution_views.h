// The texts of the solution views: patterns of taverlin.pat filled with the
// values of the results, the solutions' texts from the knowledge base with
// their fields filled, the view headers, and the illustrations taken out of
// the picture libraries.
#pragma once

#include <string_view>

#include "viewer/text_window_viewer.h"
#include "viewer/viewer.h"

namespace viewer {

inline constexpr std::string_view kPatternFile = "taverlin.pat";

enum PatternNumber : int {
  kSummaryPattern = 13,
  kOptimalPattern = 14,
  kContradictionPattern = 15,
  kStandardHeadPattern = 20,
  kStandardTailPattern = 21,
};
// The text under an illustration in the picture pane (of taverlin.hlp).
inline constexpr int kPictureCaptionMessage = 214;

// Pane buffers by use.
enum PaneBuffer : int { kLeftPane = 0, kScratchPane = 1, kSolutionTextPane = 2, kPictureTextPane = 3 };

// `ShowViewHeader`: the title bar cleared and the view's title; the status
// line cleared except for the printout's, which shows its hint there.
void ShowViewHeader(Viewer& v, int view);

// Pattern `number` of the file into the block, its fields filled with the
// values and its lines indexed; the line count. A pattern that cannot be
// read leaves an empty text (0).
int FillPattern(Viewer& v, std::string_view file, int number, const std::vector<std::string>& values, PaneText& block);

// `BuildResultsSummary`: pattern 13 filled in the information buffer.
int BuildResultsSummary(Viewer& v);
// The optimal values in the information buffer (pattern 14); the window's
// line count 2q + 2.
int BuildOptimalValues(Viewer& v);

// The structural contradiction `ContradictionIndex` in the left pane.
void FormatContradictionText(Viewer& v);
// `FormatConceptText`: the concept of the current principal (view 2) or
// concrete solution in the left pane, or its description when it has one.
void FormatConceptText(Viewer& v);
// The current principal or concrete solution's text in pane 2; a principal
// solution's fields are filled. The solution's number, or -1 when the
// view's list has no current solution (the pane is then empty).
int FormatSolutionText(Viewer& v);
// `FormatStandardSolution`: the standard solution's head, its indicators and
// the tail in the left pane (or its description). YES_CODE.
int FormatStandardSolution(Viewer& v);
// The standard solution's two texts: the first in pane 2, the second (which
// follows it in std.txt) in pane 3.
void FormatStandardTexts(Viewer& v);

// `ShowIllustrationViewer`(x, y, number, kind): the picture on the hidden
// page, 1; or 0, with the "no illustration" texts at (x + 65, y + 100) and
// (x + 65, y + 120) and the picture pane's part of the hidden page cleared,
// so that the reveal that follows shows those texts and nothing older.
int ShowIllustrationViewer(Viewer& v, int x, int y, int number, int kind);
// The two "no illustration" texts for a pane whose picture is at (x, y).
void DrawNoIllustration(Viewer& v, int x, int y);

}  // namespace viewer
