// What the drawing tools, the fat-bits editors and the picture files keep
// between loop passes beyond the editor state: the two open stamp sets
// (the one typed with, chosen in the catalogue, and the one the stamp
// editor edits) and the open grid's origin.
#pragma once

#include "pc/video/graph.h"
#include "piceditor/editor_state.h"
#include "piceditor/stamps.h"

namespace piceditor {

struct ToolsState {
  explicit ToolsState(pc::Graph& graph) : typing_set(graph), edited_set(graph) {}

  StampSet typing_set;  // typing with stamps and the text import
  StampSet edited_set;  // the stamp editor's set while it is chosen
  Point16 grid_origin;  // the click that opened the fat-bits grid
};

}  // namespace piceditor
