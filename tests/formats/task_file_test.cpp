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
  EXPECT_EQ(bytes[3509 + 510], 1);
  EXPECT_EQ(bytes[4059], 123);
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
    back.task_file_name = "KEPT";
    ASSERT_EQ(formats::DecodeTaskFile(bytes, working, back), TaskFileProblem::kNone);
    EXPECT_EQ(formats::EncodeTaskFile(back, working), bytes);
    EXPECT_EQ(back.notebook[0].size(), 36u);
    EXPECT_EQ(back.task_file_name.view(), working ? "TASK\\BEAM.ID" : "KEPT");
  }
}

TEST(TaskFile, DamagedFilesChangeNothing) {
  const auto good = formats::EncodeTaskFile(SmallTask(), true);
  const auto with = [&](std::size_t at, std::uint8_t v) {
    auto b = good;
    b[at] = v;
    return b;
  };
  struct Case { const char* what; std::vector<std::uint8_t> bytes; TaskFileProblem problem; };
  std::vector<std::uint8_t> no_blanks = good;
  no_blanks[0] = 15;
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
    task.name_texts[5] = "untouched";
    EXPECT_EQ(formats::DecodeTaskFile(c.bytes, true, task), c.problem) << c.what;
    EXPECT_EQ(task.name_texts[5].view(), "untouched") << c.what;
  }
}

}  // namespace
