// The editor of editor_fixture.h with its text window answered by keys
// typed whenever it waits, a printer file, and the hidden page painted
// with a pattern of rows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "imaging/page_pixels.h"
#include "pc/input/poll.h"
#include "piceditor/editor.h"
#include "tests/piceditor/editor_fixture.h"

namespace piceditor_test {

class PageTest : public EditorTest {
 protected:
  void ConfigureMachine(pc::MachineOptions& o) override { o.printer_file = (root_ / "printer.out").string(); }
  void SetUp() override {
    EditorTest::SetUp();
    e().text_window = pictoolkit::EditorTextWindowEdition(e().kit);
    // The windows' texts are recorded as they are read, by kind and number.
    auto read = e().text_window.read_text;
    e().text_window.read_text = [this, read](int kind, int number, pictoolkit::WindowText& text) {
      windows_.push_back(std::to_string(kind) + ":" + std::to_string(number));
      return read ? read(kind, number, text) : false;
    };
    current_ = this;
    pc::SetIdleAnswer(&PageTest::Answer);
  }
  void TearDown() override {
    pc::SetIdleAnswer(nullptr);
    current_ = nullptr;
    EditorTest::TearDown();
  }
  piceditor::Editor& e() { return editor(); }

  // Keys typed, one whenever the program waits for input; past the last,
  // Esc (counted as an overrun).
  void Keys(std::initializer_list<const char*> names) {
    for (const char* n : names) keys_.push_back(n);
  }
  static void Answer() {
    PageTest* t = current_;
    if (t->next_key_ < t->keys_.size()) {
      t->Tap(t->keys_[t->next_key_++].c_str());
    } else {
      ++t->overruns_;
      t->Tap("Esc");
    }
  }

  // Row y of the hidden page, 640 colours.
  std::vector<std::uint8_t> PageRow(int y) const {
    std::vector<std::uint8_t> row(pc::kScreenWidth);
    imaging::ReadPageRow(pc::ThisEga(), 1, 0, y, row);
    return row;
  }
  std::vector<std::vector<std::uint8_t>> PageRows(int first, int count) const {
    std::vector<std::vector<std::uint8_t>> rows;
    for (int y = first; y < first + count; ++y) rows.push_back(PageRow(y));
    return rows;
  }
  // Row r of the pattern: every row different, every colour used.
  static std::vector<std::uint8_t> PatternRow(int r) {
    std::vector<std::uint8_t> row(pc::kScreenWidth);
    for (int x = 0; x < pc::kScreenWidth; ++x) row[x] = static_cast<std::uint8_t>((x / 5 + r * 7 + (x ^ r) / 3) % 16);
    return row;
  }
  // Rows 0..351 of the hidden page: three slots, each with its shared row.
  void PaintHiddenPage() {
    for (int y = 0; y < 352; ++y) imaging::DrawPageRow(pc::ThisEga(), 1, 0, y, PatternRow(y));
  }
  // A strip file's rows.
  std::vector<std::vector<std::uint8_t>> StripRows(int n) {
    const auto p = GetPicture("scr_" + std::to_string(n) + ".ems");
    std::vector<std::vector<std::uint8_t>> rows;
    if (!p) return rows;
    for (int y = 0; y < p->height; ++y)
      rows.emplace_back(p->colours.begin() + y * p->width, p->colours.begin() + (y + 1) * p->width);
    return rows;
  }

  static inline PageTest* current_ = nullptr;
  std::vector<std::string> keys_;
  std::size_t next_key_ = 0;
  int overruns_ = 0;
  std::vector<std::string> windows_;
};

}  // namespace piceditor_test
