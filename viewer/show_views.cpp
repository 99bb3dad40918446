/*
 * Composes the solution screen from the pane buffers: a formatting call fills a buffer, then the
 * hooks of ViewWindows draw the box and the pane, and a hook that is not set is skipped. The
 * contradiction, the concept and the standard solution's head share the left pane's buffer, so
 * each is formatted right before it is shown. ShowContradiction also resets the principal choice
 * and reports whether the current view has solutions, while ShowSolution picks the drawing by the
 * current view.
 */
#include "viewer/show_views.h"

#include "pictoolkit/illustration.h"
#include "viewer/navigation.h"
#include "viewer/solution_views.h"
#include "viewer/view_values.h"

namespace viewer {
namespace {

void Box(ViewWindows& w, int x, const char* title, const char* subtitle) {
  if (w.box) w.box(x, 19, 260, 290, title, subtitle);
}
void Show(ViewWindows& w, const PanePlace& p) {
  if (w.show_pane) w.show_pane(p);
}

// A principal or concrete solution: the concept unless the contradiction is
// shown, the text and the picture.
void ShowPrincipalOrConcrete(Viewer& v, ViewWindows& w) {
  const bool principal = v.state.current_view == kPrincipalView;
  // An empty list blanks only the right pane; description_touched and the left pane stay as they
  // were.
  if (SolutionCount(v.state, v.results) == 0) {
    if (w.blank_right_pane) w.blank_right_pane();
    return;
  }
  v.state.description_touched = 0;
  if (!v.state.contradiction_shown) ShowConcept(v, w);
  if (principal)
    Box(w, 270, "  Principal   ", "solut. ");
  else
    Box(w, 270, " Concrete ", "solut. ");
  // The number is -1 when the view has no current solution, and it goes on to the illustration
  // lookup as it is.
  const int number = FormatSolutionText(v);
  Show(w, kTextPanePlace);
  FillPattern(v, kViewerHelpFile, kPictureCaptionMessage, {}, v.panes[kPictureTextPane]);
  const int kind = principal ? pictoolkit::kPrincipalPicture : pictoolkit::kConcretePicture;
  const bool shown = ShowIllustrationViewer(v, 266, 19, number, kind) == 1;
  Show(w, kPicturePanePlace);
  // The pane's white box and the reveal cover the texts drawn before them.
  if (!shown) DrawNoIllustration(v, 266, 19);
  if (!shown || !principal || !w.write_over_picture) return;
  const auto& header = v.results.contradictions[static_cast<std::size_t>(v.state.contradiction_index)].header;
  for (const auto& [x, y] : ElementNamePoints(number)) w.write_over_picture(x, y, v.results.Name(header.element_name));
}

void ShowStandard(Viewer& v, ViewWindows& w) {
  FormatStandardSolution(v);
  Show(w, kLeftPanePlace);
  // One call fills both text panes, so it has to precede the two Show calls below.
  FormatStandardTexts(v);
  Show(w, kTextPanePlace);
  Show(w, kUpperRightPanePlace);
}

}  // namespace

int ShowContradiction(Viewer& v, ViewWindows& w) {
  const auto i = static_cast<std::size_t>(v.state.contradiction_index);
  if (v.state.contradiction_index < 0 || i >= v.results.contradictions.size()) return kNoContradiction;
  FormatContradictionText(v);
  Box(w, 7, "Structural ", " contradic. ");
  Show(w, kLeftPanePlace);
  // This happens before the checks for empty lists, so the principal choice returns to the first
  // solution even when the result reports none; concrete_index is not touched.
  v.state.principal_index = 0;
  const formats::SolutionContradiction& c = v.results.contradictions[i];
  // Only the current view's own list counts: in the concrete view a contradiction with 0 principal
  // and 2 concrete solutions gives YES_CODE. The contradiction is already drawn by now.
  if (v.state.current_view == kPrincipalView && c.principal.empty()) return kNoPrincipalSolution;
  if (v.state.current_view == kConcreteView && c.concrete.empty()) return kNoConcreteSolution;
  return YES_CODE;
}

void ShowConcept(Viewer& v, ViewWindows& w) {
  FormatConceptText(v);
  Box(w, 7, " Concept ", "       ");
  Show(w, kLeftPanePlace);
}

// A view other than these three draws nothing.
void ShowSolution(Viewer& v, ViewWindows& w) {
  if (v.state.current_view == kStandardView)
    ShowStandard(v, w);
  else if (v.state.current_view == kPrincipalView || v.state.current_view == kConcreteView)
    ShowPrincipalOrConcrete(v, w);
}

void DrawStandardBoxes(ViewWindows& w) {
  Box(w, 7, "Concept  ", "");
  Box(w, 270, " Standart  ", "solut. ");
  if (w.title_bar) w.title_bar(270, 200, 260, "   Limiting    ", "part ");
}

}  // namespace viewer
