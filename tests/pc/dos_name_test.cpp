/*
 * Table tests for DOS names, from single names up to whole paths. ParseName yields the upper-case
 * 8.3 form that mask matching and wildcard renaming then work on, and ParsePath applies the same
 * rules to every component while resolving against a current directory. No machine or drive is
 * needed, since everything here is done on text.
 */
#include "pc/dos/dos_name.h"

#include <gtest/gtest.h>

#include "cp866/cp866.h"

namespace {

using namespace pc::dos;

TEST(DosName, ParsesToUpperCaseEightThree) {
  struct Case {
    std::string in;
    bool wild;
    bool ok;
    std::string text;
  };
  // Parts that are too long are cut to 8 and 3 characters, not refused, so "verylongname.text"
  // becomes VERYLONG.TEX. Wildcards pass only when the caller allows them, as the two "*.id" rows
  // show.
  const Case cases[] = {
      {"b2(dskr).tmp", false, true, "B2(DSKR).TMP"},
      {"b2(des).tmp", false, true, "B2(DES).TMP"},
      {"current.tmp   ", false, true, "CURRENT.TMP"},  // trailing blanks of a padded field
      {"verylongname.text", false, true, "VERYLONG.TEX"},
      {"readme", false, true, "README"},
      {"readme.", false, true, "README"},
      {"*.id", true, true, "*.ID"},
      {"*.id", false, false, ""},
      {"a?c.*", true, true, "A?C.*"},
      {".id", false, false, ""},
      {"a.b.c", false, false, ""},
      {"a b.txt", false, false, ""},
      {"a|b", false, false, ""},
      {"a+b", false, false, ""},
      {"", false, false, ""},
      {".", false, true, "."},
      {"..", false, true, ".."},
  };
  for (const auto& c : cases) {
    DosName n;
    EXPECT_EQ(ParseName(c.in, c.wild, n), c.ok) << c.in;
    // After a failure the content of the name is left unchecked.
    if (c.ok) {
      EXPECT_EQ(n.Text(), c.text) << c.in;
    }
  }
}

TEST(DosName, UpperCasesCyrillicInCodePage866) {
  DosName n;
  ASSERT_TRUE(ParseName("задача.id"_cp866.str(), false, n));
  EXPECT_EQ(n.Text(), "ЗАДАЧА.ID"_cp866.str());
  // The letter ё is tested by itself because its code lies outside the ranges of the other
  // Cyrillic letters.
  ASSERT_TRUE(ParseName("ёж"_cp866.str(), false, n));
  EXPECT_EQ(n.Text(), "ЁЖ"_cp866.str());
}

TEST(DosName, MasksFollowDosRules) {
  struct Case {
    std::string mask, name;
    bool match;
  };
  const Case cases[] = {
      {"*.id", "TASK1.ID", true},       {"*.id", "TASK1.IDX", false}, {"*.id", "ID", false},
      {"*.*", "T1.QTX", true},          {"*.*", "README", true},      {"*.*", ".", true},
      {"*.*", "..", true},              {"*", "README", true},        {"*", "T1.QTX", false},
      {"t1", "T1", true},               {"t1", "T1.QTX", false},      {"?1.qtx", "T1.QTX", true},
      {"??.qtx", "T.QTX", true},        {"?.qtx", "T1.QTX", false},   {"*.id", "..", false},
      {"b2*.tmp", "B2(DES).TMP", true}, {"b*x.tmp", "BAD.TMP", true},  // text after '*' is ignored
      {"*.d?", "1.DS", true},           {"*.d?", "1.DES", false},
  };
  for (const auto& c : cases) {
    DosName mask, name;
    ASSERT_TRUE(ParseName(c.mask, true, mask)) << c.mask;
    ASSERT_TRUE(ParseName(c.name, false, name)) << c.name;
    EXPECT_EQ(MatchesMask(mask, name), c.match) << c.mask << " vs " << c.name;
  }
}

TEST(DosName, WildcardTargetsKeepOrChangeNames) {
  struct Case {
    std::string pattern, source, result;
  };
  // Literal characters of the pattern replace those of the source at the same position, and "?"
  // keeps them: "?x" on "t1" gives TX. "new*" covers positions 0 to 2, so "abcdefgh" continues
  // from "d".
  const Case cases[] = {
      {"*.qtx", "t1.qtx", "T1.QTX"},     {"*.bak", "b2(des).tmp", "B2(DES).BAK"},
      {"*.*", "readme", "README"},       {"?x.*", "t1.qtx", "TX.QTX"},
      {"new*.*", "abcdefgh.txt", "NEWDEFGH.TXT"},  // the source from the position of the "*"
  };
  for (const auto& c : cases) {
    DosName p, s;
    ASSERT_TRUE(ParseName(c.pattern, true, p));
    ASSERT_TRUE(ParseName(c.source, false, s));
    EXPECT_EQ(ApplyPattern(p, s).Text(), c.result) << c.pattern << " " << c.source;
  }
}

TEST(DosName, PathsNormaliseAgainstTheCurrentDirectory) {
  const std::vector<std::string> cwd = {"SYSTEM"};
  struct Case {
    std::string in;
    Error error;
    std::string text;
  };
  // A path that climbs above the root is an error, not clipped to it: "a\..\..\..\x" goes down to
  // C:\SYSTEM\A and then up three levels, one too many. The kind of error tells where the fault
  // lies: a bad folder gives kPathNotFound, a bad last component kFileNotFound.
  const Case cases[] = {
      {"res\\t1.qtx", kOk, "C:\\SYSTEM\\RES\\T1.QTX"},
      {"C:\\SYSTEM\\res\\*.qtx", kOk, "C:\\SYSTEM\\RES\\*.QTX"},
      {"..\\data\\elc.blc", kOk, "C:\\DATA\\ELC.BLC"},
      {"c:..", kOk, "C:\\"},
      {"..", kOk, "C:\\"},
      {".\\a\\.\\b", kOk, "C:\\SYSTEM\\A\\B"},
      {"/task/x.id", kOk, "C:\\TASK\\X.ID"},
      {"\\", kOk, "C:\\"},
      {"C:\\SYSTEM\\\\res\\", kOk, "C:\\SYSTEM\\RES"},
      {"..\\..", kPathNotFound, ""},
      {"\\..\\etc\\passwd", kPathNotFound, ""},
      {"a\\..\\..\\..\\x", kPathNotFound, ""},
      {"D:\\x", kInvalidDrive, ""},
      {"a*\\x", kPathNotFound, ""},
      {"x\\a|b", kFileNotFound, ""},
  };
  for (const auto& c : cases) {
    DosPath p;
    EXPECT_EQ(ParsePath(c.in, cwd, true, p), c.error) << c.in;
    if (c.error == kOk) {
      EXPECT_EQ(p.Text(), c.text) << c.in;
    }
  }
  DosPath p;
  // Without permission for wildcards the last component is an invalid name, so the error is the
  // one for files.
  EXPECT_EQ(ParsePath("res\\*.qtx", cwd, false, p), kFileNotFound);
}

}  // namespace
