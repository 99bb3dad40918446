// The hypertext help: the loader of an indexed help file (one page at a
// time, with the links marked by '$' pairs) and the help window that shows a
// page, scrolls it, selects and follows links and goes back along a history.
// The file name and the window number are the viewer's: the shell opens
// hyp.hyp in window 40.
#pragma once

#include "formats/hypertext_file.h"
#include "pc/dos/dos_file.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace toolkit {

struct Toolkit;

struct HyperLink {
  std::uint16_t line = 0;
  std::uint16_t start = 0;  // position of the opening '$' in the line
  std::uint16_t end = 0;    // position of the closing '$'
};

struct HelpHistory {
  std::uint8_t count = 0;  // the current entry
  std::array<std::uint16_t, 256> page{};
  std::array<std::uint16_t, 256> top{};
  std::array<std::uint16_t, 256> link{};
};

struct HelpViewer {
  std::string file_name = "hyp.hyp";
  std::uint8_t window = 40;

  bool open = false;
  bool not_found = false;
  std::string not_found_text;
  formats::HyperHeader header;
  pc::dos::File file;
  std::vector<std::uint8_t> page;            // the loaded page
  std::vector<std::uint16_t> line_offsets;  // line h at line_offsets[h - 1]
  std::uint16_t current_page = 1;
  std::uint16_t target_count = 0;
  std::vector<HyperLink> links;  // link k at k - 1
  std::uint16_t link_count = 0;
  std::uint16_t selected = 0;
  std::uint16_t first_visible = 0;
  std::uint16_t last_visible = 0;
  bool any_visible = false;
  HelpHistory history;
  std::uint8_t paper = 15;  // the background colour, carried from line to line
};

int OpenHyperTextFile(HelpViewer& v, const std::string& name);
void LoadHyperPage(HelpViewer& v, std::uint16_t p);
void CloseHyperTextFile(HelpViewer& v);
// The line's characters (code page 866), empty outside the loaded page.
std::string_view HyperLine(const HelpViewer& v, int line);
std::uint16_t HyperLineCount(const HelpViewer& v);
// The target page of link k of the loaded page (1 for a target out of range).
std::uint16_t LinkTarget(const HelpViewer& v, int k);

void OpenHelpWindow(Toolkit& tk, HelpViewer& v);
void DrawHelpWindow(Toolkit& tk, HelpViewer& v);
void DrawHelpPage(Toolkit& tk, HelpViewer& v);
void DrawHelpLine(Toolkit& tk, HelpViewer& v, int x, int y, int line);
void SelectVisibleLink(Toolkit& tk, HelpViewer& v);
void HighlightLink(Toolkit& tk, HelpViewer& v, int k);
void HandleHelpWindow(Toolkit& tk, HelpViewer& v);
void CloseHelpWindow(Toolkit& tk, HelpViewer& v);

}  // namespace toolkit
