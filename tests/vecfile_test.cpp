// VEC file records: the writers' headings and size records, the rows, and
// the readers' row layouts.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/vecfile.h"
#include "filetest.h"

namespace {

using mds::Str;
using mdstest::crlf;
using mdstest::written;

// The nines in x fill rows 4 and 5 of each column, which belong to no point. With a leading
// dimension of 5 the first point's second value is x[5], so a writer that steps by the three
// points instead would print a 9.
TEST(VecFile, ConfigurationAsTheScalingProgramsWriteIt) {
  Str<80> heading = "Colour similarities";
  std::array<Str<4>, 3> acr = {"RED ", "GREE", "BLUE"};
  std::array<Str<4>, 3> half = {"RED ", "    ", "BLUE"};
  // Column-major, leading dimension 5.
  std::array<double, 10> x = {1.5, 0.0, -0.25, 9, 9, 3.14159, -123456.0, 0.5, 9, 9};
  std::string got = written(mds::kUnitOut, [&] { mds::wrvec(heading, 3, 2, acr, half, x.data(), 40, 0.2, 5); });
  // The 19 characters of the heading and 52 blanks reach column 71, and the tag of nine characters
  // ends the record at column 80. Values keep five significant digits in 12 columns: -123456 turns
  // into -0.12346E+06, and the empty label half of GREE still holds its four columns.
  std::string want = crlf(
      "Colour similarities" + std::string(52, ' ') + "  2D MDS2\n"
      "  3  2 40 0.200000000    \n"
      "RED RED   1.5000      3.1416    \n"
      "GREE     0.00000E+00-0.12346E+06\n"
      "BLUEBLUE-0.25000     0.50000    \n");
  EXPECT_EQ(got, want);
}

TEST(VecFile, HeadingColumns) {
  Str<80> tagged(std::string(71, 'h').append(" 3D MDS3X"));
  struct Case {
    const char* what;
    std::int32_t ndim;
    std::string_view tag;
    std::string want;
  };
  const Case cases[] = {
      {"another program's tag is replaced after column 71", 2, mds::kTagTwoWay, std::string(71, 'h') + "  2D MDS2"},
      {"ten dimensions fill columns 73-75", 10, mds::kTagTwoWay, std::string(71, 'h') + " 10D MDS2"},
      {"least squares tag", 1, mds::kTagLeastSquares, std::string(71, 'h') + "  1D  LSC"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(written(mds::kUnitOut, [&] { mds::putScalingHeading(mds::kUnitOut, tagged, c.ndim, c.tag); }),
              crlf(c.want + "\n"))
        << c.what;
  // The unfolding heading ends its count one column earlier than the scaling one: here D stands in
  // column 74, there in 75, and the tag takes 77-80.
  EXPECT_EQ(written(mds::kUnitOut, [&] { mds::putUnfoldingHeading(mds::kUnitOut, tagged, 3, "Y"); }),
            crlf(std::string(71, 'h') + " 3D  UNFY\n"));
  // The biplot tag needs 16 columns, so only the first 64 of the heading are kept, and even its
  // letters before column 72 give way.
  EXPECT_EQ(written(mds::kUnitOut, [&] { mds::putBiplotHeading(mds::kUnitOut, tagged, 0.5, "X"); }),
            crlf(std::string(64, 'h') + " alpha 0.50 BIPX\n"));
}

TEST(VecFile, StoredTags) {
  std::string h(80, 'h');
  EXPECT_EQ(mds::taggedHeading<80>(h, mds::kTagClassical).str(), std::string(76, 'h') + " CLS");
  EXPECT_EQ(mds::taggedHeading<80>(h, mds::kTagRandom).str(), std::string(75, 'h') + " RAND");
  EXPECT_EQ(mds::taggedHeading<80>(h, mds::kTagSpherical).str(), std::string(70, 'h') + " MDS THETA");
  EXPECT_EQ(mds::taggedHeading<80>(h, mds::kTagUnidimensional).str(), std::string(76, 'h') + "Vorn");
  EXPECT_EQ(mds::taggedHeading<80>("short", mds::kTagJoin).str(), "short" + std::string(70, ' ') + " JOIN");
  // In a heading of 120 columns the tag goes into columns 67-72 and the text after it, columns
  // 73-120, stays.
  EXPECT_EQ(mds::taggedHeading<120>(std::string(120, 'h'), mds::kTagProcrustes).str(),
            std::string(66, 'h') + " PRO  " + std::string(48, 'h'));
}

TEST(VecFile, SizeRecords) {
  auto size = [](auto... items) {
    return written(mds::kUnitOut, [&] { mds::putVecSize(mds::kUnitOut, items...); });
  };
  EXPECT_EQ(size(100, 25), crlf("100 25\n"));
  EXPECT_EQ(size(7, 5, 12), crlf("  7  5 12\n"));
  EXPECT_EQ(size(3, 2, 40, 0.2), crlf("  3  2 40 0.200000000    \n"));
  // A cycle count beyond the I3 field is written as 999, so that the file
  // can still be read as a start configuration.
  EXPECT_EQ(size(3, 2, 1000, 0.2), crlf("  3  2999 0.200000000    \n"));
  EXPECT_EQ(size(3, 2, 5000), crlf("  3  2999\n"));
}

TEST(VecFile, ReadersTakeWhatTheirLayoutsAskFor) {
  mdstest::openText(mds::kUnitIn3,
                    "Heading\n"
                    "  3  2 40 0.200000000\n"
                    "RED RED   1.5000      3.1416    \n"
                    "GREE     0.00000E+00\n"
                    "BLUEBLUE-0.25000     0.50000         7.0000\n"
                    "LAB1T1  \n");
  Str<80> heading;
  std::int32_t n = 0, p = 0, cycles = 0;
  double step = 0;
  ASSERT_EQ(mds::getVecHeading(mds::kUnitIn3, heading), mds::Got::Ok);
  EXPECT_EQ(heading.str(), "Heading" + std::string(73, ' '));
  ASSERT_EQ(mds::getVecSize(mds::kUnitIn3, n, p, cycles, step), mds::Got::Ok);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(p, 2);
  EXPECT_EQ(cycles, 40);
  EXPECT_EQ(step, 0.2);
  std::array<double, 6> x{};
  Str<4> acr, half;
  // Two values are stored with a step of three, so they land in x[0] and x[3], as a column-major
  // array of three points needs. This layout passes over the second label half.
  ASSERT_EQ(mds::getVecRow(mds::kUnitIn3, mds::kStartRowLayout, acr, &x[0], 2, 3), mds::Got::Ok);
  EXPECT_EQ(acr.str(), "RED ");
  EXPECT_EQ(x[0], 1.5);
  EXPECT_EQ(x[3], 3.1416);
  // A short record reads as zero where its fields are missing.
  x.fill(9.0);
  ASSERT_EQ(mds::getVecRow(mds::kUnitIn3, mds::kStartRowLayout, acr, &x[1], 2, 3), mds::Got::Ok);
  EXPECT_EQ(x[1], 0.0);
  EXPECT_EQ(x[4], 0.0);
  std::array<float, 2> xy{};
  // The plot layout also returns the second label half. Asking for two values leaves the third on
  // the record, 7.0000, unread, and -0.25 and 0.5 are exact in a float, so plain equality holds.
  ASSERT_EQ(mds::getVecRow(mds::kUnitIn3, mds::kPlotRowLayout, acr, half, xy.data(), 2, 1), mds::Got::Ok);
  EXPECT_EQ(half.str(), "BLUE");
  EXPECT_EQ(xy[0], -0.25f);
  EXPECT_EQ(xy[1], 0.5f);
  std::array<Str<4>, 2> la, lh;
  // Two labels are asked for and one record is left, so the reader reports failure but has already
  // stored the first label.
  EXPECT_FALSE(mds::getVecColumnLabels(mds::kUnitIn3, la, lh, 2));
  EXPECT_EQ(la[0].str(), "LAB1");
  EXPECT_EQ(lh[0].str(), "T1  ");
  mds::closeUnit(mds::kUnitIn3);
}

TEST(VecFile, ColumnLabels) {
  std::array<Str<4>, 2> acr = {"AGE ", "SEX "}, half = {"CTS ", "BIN "};
  EXPECT_EQ(written(mds::kUnitOut, [&] { mds::putVecColumnLabels(mds::kUnitOut, acr, half, 2); }),
            crlf("AGE CTS \nSEX BIN \n"));
}


// Rows of up to 25 values take one record; longer rows go on in records
// of eight blanks and up to 25 values, and read back the same way.
TEST(VecFile, WideRows) {
  std::array<Str<4>, 2> acr = {"ONE ", "TWO "}, half = {"A   ", "B   "};
  // The counts lie on both sides of the record limits: 25 and 50 fill their last record, 26 and 51
  // open a new one for a single value.
  for (std::int32_t p : {25, 26, 50, 51}) {
    std::vector<double> x(2 * static_cast<std::size_t>(p));
    // Point 1 holds 1, 2, ..., point 2 holds -1, -2, ...
    for (std::size_t k = 0; k < x.size(); ++k) {
      // k / 2 is the dimension, since the two points alternate: with 26 values x[50] is 26 and
      // x[51] is -26.
      double v = static_cast<double>(k / 2 + 1);
      x[k] = k % 2 == 0 ? v : -v;
    }
    std::string got = written(mds::kUnitOut,
                              [&] { mds::putVecRows(mds::kUnitOut, acr, half, x.data(), 2, p, 2, mds::fullRowLayout(p)); });
    std::int32_t records = mds::vecRowRecords(p);
    EXPECT_EQ(records, (p + 24) / 25);
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = got.find("\r\n", at)) != std::string::npos; at = end + 2)
      lines.push_back(got.substr(at, end - at));
    ASSERT_EQ(lines.size(), 2u * static_cast<std::size_t>(records)) << p;
    for (std::size_t r = 0; r < lines.size(); ++r) {
      std::size_t inRecord = r % static_cast<std::size_t>(records);
      // All but the last record of a point hold 25 values; for 51 the three records hold 25, 25
      // and 51 - 50 = 1.
      std::size_t values = inRecord + 1 < static_cast<std::size_t>(records) ? 25 : p - 25 * inRecord;
      EXPECT_EQ(lines[r].size(), 8 + 12 * values) << p << " record " << r;
      EXPECT_EQ(lines[r].substr(0, 8), inRecord == 0 ? (r == 0 ? "ONE A   " : "TWO B   ") : "        ");
    }
    mdstest::openText(mds::kUnitIn3, got);
    std::vector<double> back(x.size(), 0.0);
    Str<4> a, h;
    for (std::size_t i = 0; i < 2; ++i)
      ASSERT_EQ(mds::getVecRow(mds::kUnitIn3, mds::fullRowLayout(p), a, h, back.data() + i, static_cast<std::size_t>(p), 2),
                mds::Got::Ok);
    // Whole numbers up to 51 survive the printed digits, so the values must come back exactly.
    EXPECT_EQ(back, x) << p;
    mds::closeUnit(mds::kUnitIn3);
  }
}

}  // namespace
