// The viewer's readers of the work files and texts: b2(dskr).tmp, b2.tmp,
// b2(des).tmp, a description page and a record base's texts. Whatever they
// hold, loading either refuses them or keeps records within the viewer's
// bounds, and every description and text read stays within its block.
//
// Input: b2(dskr).tmp, b2.tmp, b2(des).tmp, 1.des, prm.txt, separated by the file separator.
#include "fuzz/support/fuzz_support.h"
#include "pc/video/program_screen.h"
#include "viewer/descriptions.h"
#include "viewer/load_solution.h"
#include "viewer/solution_text.h"

namespace {

// Runs five files of arbitrary content through the viewer's loader and readers and checks the
// bounds of what comes out. An input is split onto an emptied drive and tried in two open modes,
// each with fresh work files, state and results. Counts and name indices are checked as soon as a
// load succeeds, before the descriptions and texts are read through those results.
void CheckBlock(const viewer::PaneText& block) {
  // The end must lie strictly below the block size, which leaves room for the end mark. A line
  // start equal to the end fails too, as no text would follow it.
  FUZZ_CHECK(block.End() < viewer::kTextBlockSize, "a block keeps its end mark");
  for (const std::uint16_t start : block.lines) FUZZ_CHECK(start < block.End(), "lines start within the block");
}

void CheckLoaded(const viewer::LoadedSolution& r) {
  FUZZ_CHECK(r.contradictions.size() <= viewer::kMaxContradictions, "at most 50 contradictions");
  FUZZ_CHECK(r.standard.size() <= viewer::kMaxSolutionRecords, "at most 50 standard solutions");
  // Both ends are accepted: with three names, 0 to 3 pass while -1 and 4 fail. An index that
  // passes may equal the size, so it cannot subscript the list directly.
  const auto named = [&](int index) { return index >= 0 && static_cast<std::size_t>(index) <= r.names.size(); };
  FUZZ_CHECK(named(r.summary.title_name) && named(r.summary.text_name), "the task's texts are names");
  for (const auto& c : r.contradictions) {
    FUZZ_CHECK(c.principal.size() <= viewer::kMaxSolutionRecords && c.concrete.size() <= viewer::kMaxSolutionRecords,
               "at most 50 solutions of a kind");
    FUZZ_CHECK(named(c.header.parameter_name) && named(c.header.element_name) &&
                   named(c.header.sides[0].indicator_name) && named(c.header.sides[1].phase_name),
               "a contradiction's names are names");
  }
  for (const auto i : r.indicator_names) FUZZ_CHECK(named(i), "indicators are names");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::UseMachine();
  fuzz::ClearDrive();
  const auto files = fuzz::SplitFiles(data, size, 5);
  const char* names[] = {"b2(dskr).tmp", "b2.tmp", "b2(des).tmp", "1.des", "prm.txt"};
  for (std::size_t i = 0; i < 5; ++i) fuzz::PutFile(names[i], files[i]);
  for (const int mode : {int{viewer::kFreshResults}, viewer::YES_CODE}) {
    if (mode == viewer::kFreshResults) fuzz::PutFile("b2(des).tmp", files[2]);
    viewer::WorkFiles work;
    viewer::ViewerState state;
    state.open_mode = static_cast<std::int16_t>(mode);
    viewer::LoadedSolution results;
    if (viewer::OpenWorkFiles(work, mode) != viewer::YES_CODE) continue;
    const viewer::LoadOutcome loaded = viewer::LoadSolution(work, state, results);
    if (!loaded.ok) {
      FUZZ_CHECK(results.names.empty() && results.contradictions.empty(), "damaged results keep nothing");
      continue;
    }
    CheckLoaded(results);
    viewer::PaneText left;
    left.Clear();
    for (const auto view : {viewer::kPrincipalView, viewer::kConcreteView, viewer::kStandardView}) {
      state.current_view = view;
      // Indices 0 to 2 are tried however many records were loaded, so the reader also meets
      // positions past the end of a short or empty list and must still leave a block within
      // bounds.
      for (std::int16_t i = 0; i < 3; ++i) {
        // One value goes into all four indices, so whichever of them the current view uses is set.
        state.contradiction_index = state.principal_index = state.concrete_index = state.standard_index = i;
        viewer::ReadDescription(work.descriptions, state, results, left);
        CheckBlock(left);
      }
    }
    pictoolkit::ToolkitState kit(pc::ThisEga(), pc::ThisGraph());
    viewer::PaneText text;
    for (const auto& c : results.contradictions)
      for (const auto& ref : c.principal) {
        // The offset comes from the loaded results and prm.txt straight from the input; nothing
        // ties the two together, so the offset need not fall at a text, or even inside the file.
        viewer::ReadSolutionText(kit, "prm.txt", ref.text_offset, text);
        CheckBlock(text);
      }
    viewer::CloseWorkFiles(work);
  }
  return 0;
}
