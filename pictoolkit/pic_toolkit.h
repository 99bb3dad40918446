// The state of the picture screen toolkit in one program: the adapter and
// graphics library it draws with, the loaded font, the icon tables, the
// tables of the current text block, the program's message file and the
// services the program lends the toolkit (its stamps, its fatal exit).
#pragma once

#include <array>
#include <functional>
#include <string>

#include "pc/video/ega.h"
#include "pc/video/graph.h"
#include "pictoolkit/fonts.h"
#include "pictoolkit/icons.h"
#include "pictoolkit/message_text.h"

namespace pictoolkit {

// What a program's edition of the toolkit changes.
struct ToolkitEdition {
  bool maps_code_22 = true;  // error code -22 reads message 5 (the viewer never passes it)
};

struct PicToolkit {
  PicToolkit(pc::Ega& adapter, pc::Graph& library) : ega(adapter), graph(library) {}

  pc::Ega& ega;
  pc::Graph& graph;
  ToolkitEdition edition;
  FontState font;
  IconTables icons;
  TextTables text;
  // The program's message file and its message line buffer (hints and titles).
  std::string message_file;
  MessageLine message_line{};
  StampPainter* stamps = nullptr;
  // The program's fatal exit (code -300); it does not return in a program.
  std::function<void()> fatal_exit;
};

}  // namespace pictoolkit
