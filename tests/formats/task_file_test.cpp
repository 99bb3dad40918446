/*
 * Checks the binary form of a task in its two variants, the task file and the working copy, chosen
 * by a flag that encoder and decoder must be given alike. Both have a fixed part, where texts sit
 * at fixed offsets behind a length byte, and then a notebook of varying length that must end
 * exactly at the end of the file. The decoder fills the caller's task only when the whole file is
 * sound; padding the texts to their field widths is a separate step after it. The tests compare
 * mostly encoded bytes, which covers the stored fields at once.
 */
#include "formats/task_file.h"

#include <gtest/gtest.h>

namespace {

using formats::TaskData;
using formats::TaskFileProblem;

TaskData SmallTask() {
  TaskData t;
  t.long_texts[0] = "Lighter beam";
  t.name_texts[0] = "Weight                   ";
  t.catalogue_codes.fill(-1);
  t.catalogue_codes[0] = 123;
  t.check_table[0] = 1;
  t.check_table[510] = 1;
  t.weight_texts[0] = "0.5 ";
  t.task_file_name = "TASK\\BEAM.ID";
  // Notebook lines are held in memory at their full 36 characters; a line of blanks counts as
  // empty when written.
  for (auto& line : t.notebook) line = std::string(36, ' ');
  t.notebook[0] = "first note" + std::string(26, ' ');
  t.notebook[3] = "fourth" + std::string(30, ' ');
  return t;
}

TEST(TaskFile, LayoutOffsetsAndSizes) {
  TaskData empty;
  for (auto& line : empty.notebook) line = std::string(36, ' ');
  const auto task_file = formats::EncodeTaskFile(empty, false);
  const auto working = formats::EncodeTaskFile(empty, true);
  // The fixed part is 4189 bytes in a task file and 4250 in the working copy; the 2 bytes after it
  // are the notebook's leading word.
  EXPECT_EQ(task_file.size(), 4189u + 2);
  EXPECT_EQ(working.size(), 4252u);
  EXPECT_EQ(task_file[0], 25);
  EXPECT_EQ(std::string(task_file.begin() + 1, task_file.begin() + 26), "QUARTEX_VER_3.0          ");
  EXPECT_EQ(task_file[4189], 0xFF);  // an empty notebook is -1 and nothing else
  EXPECT_EQ(task_file[4190], 0xFF);

  const TaskData t = SmallTask();
  const auto bytes = formats::EncodeTaskFile(t, true);
  EXPECT_EQ(bytes[267], 12);  // title line 0
  EXPECT_EQ(bytes[759], 25);  // name 0 in its full width
  EXPECT_EQ(bytes[3509], 1);
  // One byte an entry, so entry 510 lies 510 bytes after the first.
  EXPECT_EQ(bytes[3509 + 510], 1);
  EXPECT_EQ(bytes[4059], 123);
  // Codes are 16-bit words with the low byte first: 4061 is the low byte of the second code, -1.
  EXPECT_EQ(bytes[4061], 0xFF);
  EXPECT_EQ(bytes[4139], 12);  // the file name of the working copy
  // Notebook: N = 3, then "first note", two empty lines, "fourth".
  const std::size_t nb = 4250;
  EXPECT_EQ(bytes[nb], 3);
  EXPECT_EQ(bytes[nb + 2], 10);
  EXPECT_EQ(bytes[nb + 13], 0);
  EXPECT_EQ(bytes[nb + 14], 0);
  EXPECT_EQ(bytes[nb + 15], 6);
  EXPECT_EQ(bytes.size(), nb + 2 + 11 + 1 + 1 + 7);
}

TEST(TaskFile, RoundTripsByteForByte) {
  const TaskData t = SmallTask();
  for (const bool working : {false, true}) {
    const auto bytes = formats::EncodeTaskFile(t, working);
    TaskData back;
    // A task file holds no file name, so decoding one must leave the caller's name alone; the
    // working copy replaces it.
    back.task_file_name = "KEPT";
    ASSERT_EQ(formats::DecodeTaskFile(bytes, working, back), TaskFileProblem::kNone);
    EXPECT_EQ(formats::EncodeTaskFile(back, working), bytes);
    // The file stored 10 characters of this line; the decoder has filled it up again.
    EXPECT_EQ(back.notebook[0].size(), 36u);
    EXPECT_EQ(back.task_file_name.view(), working ? "TASK\\BEAM.ID" : "KEPT");
  }
}

// Decoding is all or nothing: a refused file must leave the caller's task as it was, even if the
// damage lies at the very end.
TEST(TaskFile, DamagedFilesChangeNothing) {
  const auto good = formats::EncodeTaskFile(SmallTask(), true);
  const auto with = [&](std::size_t at, std::uint8_t v) {
    auto b = good;
    b[at] = v;
    return b;
  };
  struct Case { const char* what; std::vector<std::uint8_t> bytes; TaskFileProblem problem; };
  std::vector<std::uint8_t> no_blanks = good;
  // Only the length byte changes, from 25 to 15. The version's characters are all still there, yet
  // the header must match with its blanks.
  no_blanks[0] = 15;
  // Byte 15 is the last character of the version number. 759 is the length byte of name 0, whose
  // room is 25. 4250 and 4251 are the notebook's word: 251 passes the last index 250, and 80h in
  // the high byte makes it negative. 4252 is the length byte of the first notebook line. With 3
  // bytes cut off, "fourth" claims 6 characters and has 3.
  const Case cases[] = {
      {"empty", {}, TaskFileProblem::kWrongHeader},
      {"version without its blanks", no_blanks, TaskFileProblem::kWrongHeader},
      {"other version", with(15, '4'), TaskFileProblem::kWrongHeader},
      {"name longer than its room", with(759, 26), TaskFileProblem::kDamaged},
      {"notebook count past the table", with(4250, 251), TaskFileProblem::kDamaged},
      {"notebook count below -1", with(4251, 0x80), TaskFileProblem::kDamaged},
      {"notebook line longer than 36", with(4252, 37), TaskFileProblem::kDamaged},
      {"cut in the notebook", std::vector<std::uint8_t>(good.begin(), good.end() - 3), TaskFileProblem::kDamaged},
      {"cut in the fixed part", std::vector<std::uint8_t>(good.begin(), good.begin() + 3000), TaskFileProblem::kDamaged},
  };
  for (const auto& c : cases) {
    TaskData task = SmallTask();
    // The sound file has an empty text here, so a decoder that copied before it had checked
    // everything would wipe this mark.
    task.name_texts[5] = "untouched";
    EXPECT_EQ(formats::DecodeTaskFile(c.bytes, true, task), c.problem) << c.what;
    EXPECT_EQ(task.name_texts[5].view(), "untouched") << c.what;
  }
}

}  // namespace

namespace {

TEST(TaskFile, BytesAfterTheNotebookMakeTheFileDamaged) {
  const auto task_file = formats::EncodeTaskFile(SmallTask(), false);
  auto longer = task_file;
  // One zero byte too many is enough for a refusal.
  longer.push_back(0);
  TaskData task = SmallTask();
  task.name_texts[5] = "untouched";
  EXPECT_EQ(formats::DecodeTaskFile(longer, false, task), TaskFileProblem::kDamaged);
  EXPECT_EQ(task.name_texts[5].view(), "untouched");
  // A task file read as the working copy does not end where its notebook ends.
  EXPECT_NE(formats::DecodeTaskFile(task_file, true, task), TaskFileProblem::kNone);
  EXPECT_EQ(task.name_texts[5].view(), "untouched");
  // The same bytes that failed as a working copy load when read as what they are.
  EXPECT_EQ(formats::DecodeTaskFile(task_file, false, task), TaskFileProblem::kNone);
}

TEST(TaskFile, ShortEntriesArePaddedToTheirFieldsWidths) {
  // A hand-made file: entries as short as their texts, notebook lines too.
  TaskData short_entries;
  short_entries.long_texts[0] = "Beam";
  short_entries.long_texts[2] = "=a*2";
  short_entries.name_texts[0] = "Mass";
  short_entries.name_texts[20] = "Frame";
  short_entries.phase_names[41] = "Last";
  short_entries.range_texts[0] = "1";
  short_entries.weight_texts[0] = "0.5";
  short_entries.parameter_table[0] = "Beam";
  short_entries.catalogue_codes.fill(-1);
  short_entries.name_texts[40] = "unused";  // entries the shell never edits stay as they are
  // The same task as typed: every entry in its field's width.
  TaskData typed = short_entries;
  // Must come before the assignments below, or it could undo them. It leaves name 40 alone, which
  // the comparison of the encoded bytes relies on.
  formats::ClearTaskData(typed);
  // The widths differ by field: 39 for this title line but 40 for the formula, 25 for names, 16
  // for phases, 6 for bounds, 4 for weights and 11 for element texts.
  typed.long_texts[0] = "Beam" + std::string(35, ' ');
  typed.long_texts[2] = "=a*2" + std::string(36, ' ');
  typed.name_texts[0] = "Mass" + std::string(21, ' ');
  typed.name_texts[20] = "Frame" + std::string(20, ' ');
  typed.phase_names[41] = "Last" + std::string(12, ' ');
  typed.range_texts[0] = "1     ";
  typed.weight_texts[0] = "0.5 ";
  typed.parameter_table[0] = "Beam" + std::string(7, ' ');
  // Bounds and weights left empty are padded as well, so they are expected as blanks in full
  // width.
  for (std::size_t i = 1; i < 20; ++i) typed.range_texts[i] = std::string(6, ' ');
  for (std::size_t i = 1; i < 10; ++i) typed.weight_texts[i] = std::string(4, ' ');

  TaskData loaded;
  // Loading has to overwrite this entry with the file's "unused"; padding must then leave that
  // short.
  loaded.name_texts[40] = "other";
  ASSERT_EQ(formats::DecodeTaskFile(formats::EncodeTaskFile(short_entries, false), false, loaded), TaskFileProblem::kNone);
  formats::PadTaskTexts(loaded);
  EXPECT_EQ(formats::EncodeTaskFile(loaded, false), formats::EncodeTaskFile(typed, false));
  EXPECT_EQ(loaded.name_texts[40].view(), "unused");
  EXPECT_EQ(loaded.notebook[250].size(), 36u);
  // A text longer than its field is not cut.
  loaded.long_texts[0] = std::string(40, 'x');
  // The title is 40 characters in a field of 39: padding only ever adds.
  formats::PadTaskTexts(loaded);
  EXPECT_EQ(loaded.long_texts[0].size(), 40u);
}

}  // namespace

namespace {

// A line end or end-of-file byte in any text the shell edits would break
// the line of b1.tmp it goes into: such a file is damaged.
TEST(TaskFile, LineEndsInsideATextMakeTheFileDamaged) {
  struct Case { const char* what; void (*put)(TaskData&); };
  const Case cases[] = {
      {"CR in the title", [](TaskData& t) { t.long_texts[0] = "Beam\rX"; }},
      {"LF in an indicator name", [](TaskData& t) { t.name_texts[0] = "Mass\n"; }},
      {"Ctrl-Z in a phase name", [](TaskData& t) { t.phase_names[3] = "\x1A" "Start"; }},
      {"CR LF in an element text", [](TaskData& t) { t.parameter_table[2] = "Beam\r\n"; }},
      {"LF in a formula", [](TaskData& t) { t.long_texts[11] = "=a\n*2"; }},
      {"Ctrl-Z in a bound", [](TaskData& t) { t.range_texts[15] = "1\x1A"; }},
  };
  for (const auto& c : cases) {
    // Each case starts from a sound task, so the one text it puts in is the sole reason for the
    // refusal.
    TaskData bad = SmallTask();
    c.put(bad);
    TaskData task = SmallTask();
    task.name_texts[5] = "untouched";
    // The encoder writes these bytes as they are; the refusal comes from the decoder.
    EXPECT_EQ(formats::DecodeTaskFile(formats::EncodeTaskFile(bad, false), false, task), TaskFileProblem::kDamaged)
        << c.what;
    EXPECT_EQ(task.name_texts[5].view(), "untouched") << c.what;
  }
  // In the notebook and in entries the shell never edits they go nowhere: the file is sound.
  TaskData fine = SmallTask();
  fine.notebook[0] = "line\rend";
  fine.name_texts[45] = "\n";
  TaskData task;
  EXPECT_EQ(formats::DecodeTaskFile(formats::EncodeTaskFile(fine, false), false, task), TaskFileProblem::kNone);
}

}  // namespace
