// The hypertext help files (hyp.hyp): any file opens in the help window or
// is refused, and whatever its pages say, browsing them (scrolling,
// selecting and following links, going back) draws only inside the help
// window. The pages read write back to a file whose pages read the same.
//
// Input: the help file, the file separator, then bytes that pick the keys.
#include "fuzz/support/shell_screen.h"
#include "toolkit/event_ring.h"
#include "toolkit/help_viewer.h"

using namespace toolkit;

namespace {

constexpr int kMostPages = 64;

// The keys of the help window: up, down, home, page up, end, page down, back, Tab, Enter.
constexpr CurrentEvent kKeys[] = {
    {kEventExtended, 72, 0, 0, 4 * 256 + 72}, {kEventExtended, 80, 0, 0, 4 * 256 + 80},
    {kEventExtended, 71, 0, 0, 4 * 256 + 71}, {kEventExtended, 73, 0, 0, 4 * 256 + 73},
    {kEventExtended, 79, 0, 0, 4 * 256 + 79}, {kEventExtended, 81, 0, 0, 4 * 256 + 81},
    {kEventExtended, 104, 0, 0, 4 * 256 + 104}, {kEventCharacter, 9, 0, 0, 2 * 256 + 9},
    {kEventCharacter, 13, 0, 0, 2 * 256 + 13}};

void Browse(fuzz::ShellScreen& screen, std::span<const std::uint8_t> keys) {
  Toolkit& tk = screen.shell->tk;
  HelpViewer& v = screen.shell->help;
  const fuzz::ScreenGuard guard(*screen.state);
  OpenHelpWindow(tk, v);
  v.current_page = 1;
  v.history.page[0] = 1;
  DrawHelpWindow(tk, v);
  FUZZ_CHECK(!screen.LeftWindow(guard, v.window), "the help page is drawn inside the help window");
  for (std::size_t i = 0; i < keys.size() && i < 32; ++i) {
    tk.events.current = kKeys[keys[i] % std::size(kKeys)];
    HandleHelpWindow(tk, v);
    FUZZ_CHECK(!screen.LeftWindow(guard, v.window), "browsing the help draws inside the help window");
  }
}

struct Pages {
  std::vector<formats::HyperPageSource> pages;
};

// Every page the file holds, with its raw link targets and its lines.
Pages ReadPages(HelpViewer& v, const std::string& name) {
  Pages out;
  if (OpenHyperTextFile(v, name) != 0) return out;
  const int count = std::min<int>(v.header.page_count, kMostPages);
  for (int p = 1; p <= count; ++p) {
    if (v.header.directory[static_cast<std::size_t>(p)].length == 0) continue;
    LoadHyperPage(v, static_cast<std::uint16_t>(p));
    if (v.not_found) continue;
    formats::HyperPageSource page{p, {}, {}};
    for (int k = 0; k < v.target_count; ++k)
      page.targets.push_back(static_cast<std::uint16_t>(v.page[2 + 2 * k] | v.page[3 + 2 * k] << 8));
    for (int line = 1; line <= HyperLineCount(v); ++line) page.lines.emplace_back(HyperLine(v, line));
    out.pages.push_back(std::move(page));
  }
  CloseHyperTextFile(v);
  return out;
}

bool SamePages(const Pages& a, const Pages& b) {
  if (a.pages.size() != b.pages.size()) return false;
  for (std::size_t i = 0; i < a.pages.size(); ++i)
    if (a.pages[i].number != b.pages[i].number || a.pages[i].targets != b.pages[i].targets ||
        a.pages[i].lines != b.pages[i].lines)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ShellScreen screen;
  const auto parts = fuzz::SplitFiles(data, size, 2);
  fuzz::ClearDrive();
  fuzz::PutFile("hyp.hyp", parts[0]);
  screen.shell->help = HelpViewer{};
  const bool stopped = fuzz::UntilStop([&] { Browse(screen, parts[1]); }).has_value();
  screen.CloseWindows();
  if (stopped) return 0;  // a file that cannot be read stops the program

  HelpViewer reader;
  Pages pages;
  if (fuzz::UntilStop([&] { pages = ReadPages(reader, "hyp.hyp"); }) || pages.pages.empty()) return 0;
  const std::vector<std::uint8_t> written = formats::WriteHyperTextFile(pages.pages);
  fuzz::PutFile("again.hyp", written);
  HelpViewer again_reader;
  Pages again;
  FUZZ_CHECK(!fuzz::UntilStop([&] { again = ReadPages(again_reader, "again.hyp"); }), "a help file written reads");
  if (static_cast<int>(pages.pages.back().number) <= kMostPages)
    FUZZ_CHECK(SamePages(pages, again), "the pages read write back to a file whose pages read the same");
  return 0;
}
