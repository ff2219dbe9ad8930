// DIS file records as the readers take them and the writers leave them.
#include <gtest/gtest.h>

#include <array>
#include <tuple>
#include <vector>

#include "common/disfile.h"
#include "filetest.h"

namespace {

using mds::Str;
using mdstest::crlf;
using mdstest::openText;
using mdstest::written;

// The prefix takes 14 of the 80 columns, so 66 of the 80 m's survive the cut. The second heading
// is 64 + 6 = 70 long and comes back with ten blanks added.
TEST(DisFile, HeadingsAreCutOrPadded) {
  std::string mat(80, 'm');
  openText(mds::kUnitIn, "INDIVIDUALS - " + mat + "\n" + std::string(64, 'p') + "- EUC2\n");
  Str<80> h;
  mds::getDisHeading(mds::kUnitIn, h);
  EXPECT_EQ(h.str(), "INDIVIDUALS - " + mat.substr(0, 66));
  mds::getDisHeading(mds::kUnitIn, h);
  EXPECT_EQ(h.str(), std::string(64, 'p') + "- EUC2" + std::string(10, ' '));
  mds::closeUnit(mds::kUnitIn);
}

TEST(DisFile, SizeRecords) {
  openText(mds::kUnitIn, "  5\n  5  3\n 12\n");
  // The -1 shows that a record without a second count sets k to 0 rather than leaving it as it
  // was.
  std::int32_t n = 0, k = -1;
  mds::getDisSize(mds::kUnitIn, n, k);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(k, 0);
  mds::getDisSize(mds::kUnitIn, n, k);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(k, 3);
  mds::getDisSize(mds::kUnitIn, n);
  EXPECT_EQ(n, 12);
  mds::closeUnit(mds::kUnitIn);
}

TEST(DisFile, ValuesInFileOrder) {
  openText(mds::kUnitIn, "1\n2.\n3.0\n-0.0001\n0.0\n 0.600000000E+01\n");
  std::vector<std::tuple<int, int, double>> seen;
  // Values fill the lower triangle row by row, so four points take 4 * 3 / 2 = 6 records.
  mds::getTwoWayValues(mds::kUnitIn, 4, [&](int i, int j, double v) { seen.emplace_back(i, j, v); });
  // A value written without a point has nine implied decimals.
  std::vector<std::tuple<int, int, double>> want = {{2, 1, 1e-9}, {3, 1, 2.0}, {3, 2, 3.0},
                                                    {4, 1, -0.0001}, {4, 2, 0.0}, {4, 3, 6.0}};
  EXPECT_EQ(seen, want);
  EXPECT_TRUE(mds::missingDissimilarity(-0.0001));
  EXPECT_FALSE(mds::missingDissimilarity(0.0));
  mds::closeUnit(mds::kUnitIn);

  openText(mds::kUnitIn, "1.\n2.\n3.\n4.\n");
  std::vector<std::array<int, 3>> triples;
  // Triples run with i > j > k and i slowest; four points give four of them.
  mds::getTriadicValues(mds::kUnitIn, 4, [&](int i, int j, int k, double) { triples.push_back({i, j, k}); });
  EXPECT_EQ(triples, (std::vector<std::array<int, 3>>{{3, 2, 1}, {4, 2, 1}, {4, 3, 1}, {4, 3, 2}}));
  mds::closeUnit(mds::kUnitIn);
}

TEST(DisFile, LabelsReadOrGenerated) {
  std::array<Str<4>, 3> acr, half;
  openText(mds::kUnitIn, "RED RED \nBLUEBLUE\nGREN\n");
  // A record holds the acronym in columns 1 to 4 and the half in columns 5 to 8; the last record
  // here ends after its acronym and still counts as read.
  EXPECT_TRUE(mds::getDisLabels(mds::kUnitIn, acr, half, 3));
  EXPECT_EQ(acr[2].str(), "GREN");
  EXPECT_EQ(half[1].str(), "BLUE");
  mds::closeUnit(mds::kUnitIn);

  // One record for three points is too few. The label that was read is dropped as well: the first
  // point becomes 001I, not RED, and the halves turn blank.
  openText(mds::kUnitIn, "RED RED \n");
  EXPECT_FALSE(mds::getDisLabels(mds::kUnitIn, acr, half, 3));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(acr[i].str(), "00" + std::to_string(i + 1) + "I");
    EXPECT_EQ(half[i].str(), "    ");
  }
  mds::closeUnit(mds::kUnitIn);

  std::array<Str<4>, 2> mats;
  openText(mds::kUnitIn, "MAT1\n");
  // Matrix acronyms differ from labels here: the call reports the shortage, yet the one that was
  // read stays.
  EXPECT_FALSE(mds::getDisMatrixAcronyms(mds::kUnitIn, mats, 2));
  EXPECT_EQ(mats[0].str(), "MAT1");
  mds::closeUnit(mds::kUnitIn);
}

TEST(DisFile, WrittenAsTheReadersTakeIt) {
  std::array<Str<4>, 3> acr = {"A   ", "B   ", "C   "}, half = {"RED ", "    ", "BLUE"};
  std::array<Str<4>, 2> mats = {"M1  ", "M2  "};
  // The three values show the layouts of a 16 column field: zero with an exponent, the others with
  // nine significant digits and four blanks in the exponent's place.
  std::array<double, 3> values = {0.0, 2.5, -999.0};
  // At 94 characters the heading is longer than the reader keeps, and the writer still puts it out
  // whole.
  std::string heading = "INDIVIDUALS - " + std::string(80, 'm');
  std::string got = written(mds::kUnitOut, [&] {
    mds::putDisHeading(mds::kUnitOut, heading);
    mds::putDisSize(mds::kUnitOut, 3, 2);
    mds::putDisValues(mds::kUnitOut, values);
    mds::putDisMatrixAcronyms(mds::kUnitOut, mats);
    mds::putDisLabels(mds::kUnitOut, acr, half, 3);
  });
  EXPECT_EQ(got, crlf(heading + "\n  3  2\n" +
                      " 0.000000000E+00\n"
                      "  2.50000000    \n"
                      " -999.000000    \n"
                      "M1  \nM2  \nA   RED \nB       \nC   BLUE\n"));
  // Without a second count the record ends after its first three columns.
  EXPECT_EQ(written(mds::kUnitOut, [] { mds::putDisSize(mds::kUnitOut, 100); }), crlf("100\n"));
}

}  // namespace
