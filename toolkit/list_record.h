// The scrolling and selection state of a window that shows rows of items or
// lines of text, one record per window number beside its window record.
// Draw routines and event handlers read and change it directly; it lives as
// long as the program, so a reopened window shows its old selection.
#pragma once

#include <cstdint>

namespace toolkit {

struct ListRecord {
  std::uint8_t rows = 0;        // `Rows`: rows drawn (a text window: visible lines less one)
  std::uint8_t first_row = 0;   // `FirstRow`: 0 in lists; a text window's caret column
  std::uint8_t caret_row = 0;   // a text window's caret row on the screen, from 1
  std::uint8_t spare = 1;       // set by the template, read by nobody
  std::uint8_t bar_planes = 0;  // `BarPlanes`: planes the selection bar inverts
  std::uint8_t ink = 0;         // `Ink`: text colour of the items
  std::uint8_t item_size = 0;   // `ItemSize`: bytes from one item to the next
  std::int16_t item_count = 0;  // `ItemCount`; a text window's line count
  std::int16_t top_item = 1;    // `TopItem`: item in the first row, from 1
  std::int16_t selected = 1;    // `Selected`: selected row, 1..rows
  const char* items = nullptr;  // `Items`: the first item (item k at items + (k - 1) * item_size)
  std::int16_t bottom_row = 0;  // a text window's bottom pixel row of its scroll area
  // Used by the task-file window alone: its scroll thumb.
  std::int16_t thumb_offset = 0;
  bool thumb_drawn = false;
};

}  // namespace toolkit
