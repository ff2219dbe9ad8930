// UNF file records as the writer leaves them and the reader takes them,
// with the labels the reader generates when the file has too few.
#include "common/unffile.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "capture.h"
#include "filetest.h"

namespace {

using mds::Label;
using mds::Str;
using mdstest::crlf;
using mdstest::openText;
using mdstest::pad;
using mdstest::written;

// Serves both as the largest row and column count and as the leading dimension of the value array,
// so the fullest accepted table fills the array exactly.
constexpr std::int32_t kLd = mds::kUnfReaderLimit;

// The reader's arrays at Drisket's capacity.
struct Table {
  Str<80> heading;
  // Starting at -1 shows whether the reader has set the counts, since 0 is a count a file can
  // hold.
  std::int32_t n = -1, m = -1;
  std::vector<double> d = std::vector<double>(static_cast<std::size_t>(kLd) * kLd, 0.0);
  // The placeholder texts let a test see that labels past the counts of the file were left alone.
  std::vector<Label> rowAcr = std::vector<Label>(kLd, "row?"), rowHalf = std::vector<Label>(kLd, "half");
  std::vector<Label> colAcr = std::vector<Label>(kLd, "col?"), colHalf = std::vector<Label>(kLd, "half");
  // Takes i and j from 1 and finds the value column by column: (2, 1) is element 1, while (1, 2)
  // is element kLd, however few rows the file has.
  double at(int i, int j) const { return d[static_cast<std::size_t>(j - 1) * kLd + static_cast<std::size_t>(i - 1)]; }
};

// Carries the stop code out of the reader as an exception, so that a rejected file ends the read
// and not the test program.
struct Stopped {
  int stop;
};
// Must not return: the throw leaves getUnfFile at the point of the stop, and readUnf catches it.
[[noreturn]] void stopHere(int stop) { throw Stopped{stop}; }

// After the two capacities come the stop codes: 5 for too many rows, 6 for too many columns and 10
// when either count is zero or negative. ReaderLimits checks each of them.
constexpr mds::UnfLimits kDrisket{kLd, kLd, 5, 6, 10, stopHere};

// Reads `text` as a UNF file; screen and echo collected.
struct Read {
  Table t;
  std::string screen, echo;
  // Stays -1 when the reader returns normally, so the tests assert -1 before they look at the
  // table.
  int stop = -1;
};
Read readUnf(const std::string& text) {
  Read r;
  openText(mds::kUnitIn, text);
  // Capturing starts before the reader runs and is finished before the two texts are copied. The
  // try block sits in between, so messages written ahead of a stop are collected too.
  mdstest::ScreenAndEcho out;
  try {
    mds::getUnfFile(mds::kUnitIn, kDrisket, r.t.heading, r.t.n, r.t.m, r.t.d, kLd, r.t.rowAcr, r.t.rowHalf,
                    r.t.colAcr, r.t.colHalf);
  } catch (const Stopped& s) {
    r.stop = s.stop;
  }
  out.finish();
  // Reached after a normal return and after a stop alike, which leaves the unit free for the next
  // call; several tests read many files in turn.
  mds::closeUnit(mds::kUnitIn);
  r.screen = out.screen;
  r.echo = out.echo;
  return r;
}

// Sixteen characters with nine decimals and an exponent, so 11 becomes " 1.100000000E+01".
std::string g169(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%16.9E", v);
  return b;
}

// A file of n x m values d(i,j) = 10 i + j, with `labels` label records.
std::string unfText(int n, int m, const std::vector<std::string>& labels) {
  // Two fields of three characters with nothing between them: 3 and 2 give "  3  2", and 110 by
  // 110 gives "110110".
  char size[16];
  std::snprintf(size, sizeof size, "%3d%3d", n, m);
  std::string s = "Generated\n" + std::string(size) + "\n";
  // The column index runs fastest, so the file holds the values row by row although the reader's
  // array is stored by columns. The two indices can be told apart in the value: (3, 2) holds 32
  // and (2, 3) would hold 23.
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= m; ++j) s += g169(10.0 * i + j) + "\n";
  for (const std::string& l : labels) s += l + "\n";
  return s;
}

const std::string kTypeX = "Acronyms are of type X are being generated, insufficient or missing acronyms.";
const std::string kTypeY = "Acronyms are of type Y are being generated, insufficient or missing acronyms.";

TEST(UnfFile, WrittenRowByRowThenRowAndColumnLabels) {
  // Three rows and two columns, held with the writer's leading dimension.
  constexpr std::int32_t ld = mds::kUnfWriterLimit;
  // The filler 99 occupies the unused rows of each column. A writer that stepped by the row count
  // instead of the leading dimension would put it in the file.
  std::vector<double> d(static_cast<std::size_t>(ld) * 2, 99.0);
  const double values[3][2] = {{0.5, 1.0}, {-2.25, 3.14159265}, {1234567.0, 0.0}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) d[static_cast<std::size_t>(j) * ld + i] = values[i][j];
  std::array<Label, 3> ra = {"R1  ", "R2  ", "R3  "}, rh = {"RED ", "    ", "BLUE"};
  std::array<Label, 2> ca = {"C1  ", "C2  "}, ch = {"GREN", "    "};
  Str<80> heading = "Preferences - from a MAT file";
  std::string got =
      written(mds::kUnitOut, [&] { mds::putUnfFile(mds::kUnitOut, heading, 3, 2, d, ld, ra, rh, ca, ch); });
  // Each value takes 16 characters. Those in fixed form show nine significant digits followed by
  // four blanks, so the decimals shrink as the number grows, from 0.500000000 to 1234567.00; zero
  // is written with an exponent.
  EXPECT_EQ(got, crlf(pad("Preferences - from a MAT file", 80) +
                      "\n"
                      "  3  2\n"
                      " 0.500000000    \n"
                      "  1.00000000    \n"
                      " -2.25000000    \n"
                      "  3.14159265    \n"
                      "  1234567.00    \n"
                      " 0.000000000E+00\n"
                      "R1  RED \n"
                      "R2      \n"
                      "R3  BLUE\n"
                      "C1  GREN\n"
                      "C2      \n"));

  // Read back by the reader: the same values and labels.
  Read r = readUnf(got);
  ASSERT_EQ(r.stop, -1);
  EXPECT_EQ(r.t.heading.view(), heading.view());
  EXPECT_EQ(r.t.n, 3);
  EXPECT_EQ(r.t.m, 2);
  // Exact comparison is possible because no value here has more than nine significant digits, so
  // the text loses nothing.
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 2; ++j) EXPECT_EQ(r.t.at(i, j), values[i - 1][j - 1]) << i << "," << j;
  EXPECT_EQ(r.t.rowAcr[2].view(), "R3  ");
  EXPECT_EQ(r.t.rowHalf[0].view(), "RED ");
  EXPECT_EQ(r.t.colAcr[1].view(), "C2  ");
  EXPECT_EQ(r.t.colHalf[0].view(), "GREN");
  // The heading and the size go to the echo file only.
  EXPECT_EQ(r.screen, "");
  EXPECT_EQ(r.echo, crlf(" \n " + pad("Preferences - from a MAT file", 80) + "\n Data set is   3 by   2\n"));
}

TEST(UnfFile, MissingLabelsAreGenerated) {
  struct Case {
    const char* what;
    std::vector<std::string> labels;
    // Five label records are needed, three for rows and then two for columns. With only two, the
    // rows run short and nothing is left for the columns, so both sets are generated; with four,
    // only the columns are.
    bool rowsGenerated, columnsGenerated;
  } cases[] = {
      {"all labels", {"AAAARED ", "BBBB", "CCCC", "XXXXBLUE", "YYYY"}, false, false},
      {"none", {}, true, true},
      {"two of the three row labels", {"AAAARED ", "BBBB"}, true, true},
      {"the rows' and one column label", {"AAAARED ", "BBBB", "CCCC", "XXXXBLUE"}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Read r = readUnf(unfText(3, 2, c.labels));
    ASSERT_EQ(r.stop, -1);
    std::string messages;
    // The row message comes before the column message. On the screen a line break precedes each,
    // while in the echo file each is a record with a leading blank.
    if (c.rowsGenerated) messages += "\n" + kTypeX;
    if (c.columnsGenerated) messages += "\n" + kTypeY;
    EXPECT_EQ(r.screen, messages);
    EXPECT_EQ(r.echo, crlf(" \n " + pad("Generated", 80) + "\n Data set is   3 by   2\n" +
                           (c.rowsGenerated ? " " + kTypeX + "\n" : "") +
                           (c.columnsGenerated ? " " + kTypeY + "\n" : "")));
    // Every label of a generated set is replaced, those read included.
    const char* rows[3][2] = {{"001X", "X   "}, {"002X", "X   "}, {"003X", "X   "}};
    const char* readRows[3][2] = {{"AAAA", "RED "}, {"BBBB", "    "}, {"CCCC", "    "}};
    for (int i = 0; i < 3; ++i) {
      auto& want = c.rowsGenerated ? rows[i] : readRows[i];
      EXPECT_EQ(r.t.rowAcr[i].view(), want[0]);
      EXPECT_EQ(r.t.rowHalf[i].view(), want[1]);
    }
    const char* cols[2][2] = {{"001Y", "Y   "}, {"002Y", "Y   "}};
    const char* readCols[2][2] = {{"XXXX", "BLUE"}, {"YYYY", "    "}};
    for (int j = 0; j < 2; ++j) {
      auto& want = c.columnsGenerated ? cols[j] : readCols[j];
      EXPECT_EQ(r.t.colAcr[j].view(), want[0]);
      EXPECT_EQ(r.t.colHalf[j].view(), want[1]);
    }
    // Beyond the counts nothing is touched.
    EXPECT_EQ(r.t.rowAcr[3].view(), "row?");
    EXPECT_EQ(r.t.colAcr[2].view(), "col?");
  }
}

TEST(UnfFile, ValuesAreUsedAsTheyStand) {
  // Negative values too: the file has no missing-value code.
  Read r = readUnf("Signs\n  2  2\n -1.50000000    \n 0.000000000E+00\n  -9.00000000    \n 0.250000000    \n");
  ASSERT_EQ(r.stop, -1);
  EXPECT_EQ(r.t.at(1, 1), -1.5);
  // The second record of the file belongs to row 1, column 2, which confirms the row-by-row order
  // on reading.
  EXPECT_EQ(r.t.at(1, 2), 0.0);
  EXPECT_EQ(r.t.at(2, 1), -9.0);
  EXPECT_EQ(r.t.at(2, 2), 0.25);
}

TEST(UnfFile, ReaderLimits) {
  // 110 by 110 is accepted, to the last value and label.
  std::vector<std::string> labels;
  // Adding 1000 and dropping the first digit pads the number with zeros: 1 gives L001 and 220
  // gives L220. The first 110 labels go to the rows, so the last column gets L220.
  for (int i = 1; i <= 220; ++i) labels.push_back("L" + std::to_string(1000 + i).substr(1));
  Read full = readUnf(unfText(110, 110, labels));
  ASSERT_EQ(full.stop, -1);
  // By the rule 10 i + j, the last value is 1100 + 110 and the first of the last row 1100 + 1.
  EXPECT_EQ(full.t.at(110, 110), 1210.0);
  EXPECT_EQ(full.t.at(110, 1), 1101.0);
  EXPECT_EQ(full.t.rowAcr[109].view(), "L110");
  EXPECT_EQ(full.t.colAcr[109].view(), "L220");
  EXPECT_EQ(full.screen, "");

  struct Case {
    // The size record as it stands in the file, two three-character fields. When both counts are
    // too large, as in 111111, the row stop 5 is expected, so the rows are checked first.
    const char* size;
    int stop;
    const char* message;
  } cases[] = {
      {"111111", 5, "Over flow, expects 111 space for 110"},
      {"111  3", 5, "Over flow, expects 111 space for 110"},
      {"  3111", 6, "Over flow, expects 111 space for 110"},
      {"120120", 5, "Over flow, expects 120 space for 110"},
      {"  0  3", 10, "Data set is   0 by   3, there is nothing to unfold"},
      {"  3 -2", 10, "Data set is   3 by  -2, there is nothing to unfold"},
      {"  0  0", 10, "Data set is   0 by   0, there is nothing to unfold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // No values follow the size record, so the stop has to come before the reader asks for any.
    Read r = readUnf(std::string("Big\n") + c.size + "\n");
    EXPECT_EQ(r.stop, c.stop);
    EXPECT_EQ(r.screen, std::string("\n\n") + c.message);
    // The echo repeats the two fields with their blanks, hence the cut after three characters, and
    // this line comes ahead of the message even for a rejected size.
    EXPECT_EQ(r.echo, crlf(" \n " + pad("Big", 80) + "\n Data set is " + std::string(c.size).substr(0, 3) +
                           " by " + std::string(c.size).substr(3) + "\n \n " + c.message + "\n"));
  }
}

TEST(UnfFileDeathTest, ShortFilesAndBadValuesEndTheRun) {
  // In this style the child process runs the test binary afresh up to the death statement, rather
  // than continuing from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Two by two needs four values and the file has three. A failed read ends the process with its
  // own status and does not go through stopHere, so catching Stopped would not be enough here.
  EXPECT_EXIT(readUnf("Short\n  2  2\n 1.0\n 2.0\n 3.0\n"), testing::ExitedWithCode(mds::kStatusReadFailure),
              "End of file");
  EXPECT_EXIT(readUnf("Letters\n  1  2\n 1.0\n one\n"), testing::ExitedWithCode(mds::kStatusReadFailure),
              "Unreadable value");
}

TEST(UnfFile, AcronymsOfAType) {
  // Both halves start with other text, so the checks show it replaced: the first by the number in
  // three digits and the type letter, the second by the letter and blanks.
  std::vector<Label> a(110, "read"), h(110, "read");
  mdstest::ScreenAndEcho out;
  mds::acrtyp(a, h, 110, 'Y');
  out.finish();
  EXPECT_EQ(a[6].view(), "007Y");
  EXPECT_EQ(a[109].view(), "110Y");
  EXPECT_EQ(h[109].view(), "Y   ");
  EXPECT_EQ(out.screen, "\n" + kTypeY);
  EXPECT_EQ(out.echo, crlf(" " + kTypeY + "\n"));
}

}  // namespace
