// Double centring, column centring, the eigenvalue table and the printing
// of a matrix and a vector.
#include "common/centring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "capture.h"
#include "dialogue.h"

namespace {

using mdstest::onFile;
using mdstest::onScreen;
using mdstest::ScreenAndEcho;

// A row of the table: a blank, then each ten-character field and a blank.
std::string row(const std::vector<std::string>& fields) {
  // The fields must come in already ten characters wide, because nothing is padded here.
  std::string s = " ";
  for (const std::string& f : fields) s += f + " ";
  return s;
}

const std::string kHeading = "  Total      Ratio        ------------------Eigen Values------------------";

TEST(Dcsymm, PointsOnALineGiveTheirCentredInnerProducts) {
  // The points 0, 1 and 3: their mean is 4/3.
  const int ld = 4;
  // One row more than the order, and 99 everywhere, so that a read or write outside the lower
  // triangle shows up in the checks.
  std::vector<double> d(ld * 3, 99.0);
  // Indices from 1 into storage by columns: at(2, 1) is element 1 and at(1, 2) is element 4.
  auto at = [&](int i, int j) -> double& { return d[(j - 1) * ld + (i - 1)]; };
  at(1, 1) = at(2, 2) = at(3, 3) = 0.0;
  at(2, 1) = 1.0;
  at(3, 1) = 3.0;
  at(3, 2) = 2.0;
  std::vector<double> r(3);
  // The products replace the distances in the lower triangle, and r receives the row means.
  mds::dcsymm(3, d, r, ld);
  // Less the mean, the points are -4/3, -1/3 and 5/3. Entry (i, j) is the product of two of them,
  // such as -4/3 * 5/3 = -20/9 at (3, 1).
  EXPECT_NEAR(at(1, 1), 16.0 / 9.0, 1e-15);
  EXPECT_NEAR(at(2, 1), 4.0 / 9.0, 1e-15);
  EXPECT_NEAR(at(2, 2), 1.0 / 9.0, 1e-15);
  EXPECT_NEAR(at(3, 1), -20.0 / 9.0, 1e-15);
  EXPECT_NEAR(at(3, 2), -5.0 / 9.0, 1e-15);
  EXPECT_NEAR(at(3, 3), 25.0 / 9.0, 1e-15);
  // Row means of -d*d/2: (0 - 1/2 - 9/2) / 3, (-1/2 - 2) / 3, (-9/2 - 2) / 3.
  EXPECT_NEAR(r[0], -5.0 / 3.0, 1e-15);
  EXPECT_NEAR(r[1], -2.5 / 3.0, 1e-15);
  EXPECT_NEAR(r[2], -6.5 / 3.0, 1e-15);
  // The upper triangle and the rows past the order stay as they were.
  EXPECT_EQ(at(1, 2), 99.0);
  EXPECT_EQ(at(2, 3), 99.0);
  EXPECT_EQ(at(4, 1), 99.0);
}

// Values in fields of twelve with five decimals, eight to a record.
std::vector<std::string> printed(const std::vector<double>& values) {
  // Ten values make a record of eight and one of two, each with a leading blank.
  std::vector<std::string> records;
  for (std::size_t k = 0; k < values.size(); k += 8) {
    std::string r = " ";
    for (std::size_t l = k; l < std::min(k + 8, values.size()); ++l) {
      char field[32];
      std::snprintf(field, sizeof field, "%12.5f", values[l]);
      r += field;
    }
    records.push_back(r);
  }
  return records;
}

TEST(Prtmat, TheRowsEightValuesToALine) {
  // Three rows of ten values, leading dimension 4, declared with 12 columns.
  const int ld = 4;
  // Unused rows and columns hold 99, which must not turn up in the printout.
  std::vector<double> x(ld * 12, 99.0);
  std::vector<std::vector<double>> rows(3);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 10; ++j) {
      // The odd value opens the second record of row 2. It needs rounding to -1234.56789 and
      // leaves one blank of its twelve columns; the others are multiples of 1/8 and print exactly.
      const double v = (i == 2 && j == 9) ? -1234.567891 : i * 1.25 - j * 0.375;
      x[(j - 1) * ld + (i - 1)] = v;
      rows[i - 1].push_back(v);
    }
  ScreenAndEcho out;
  mds::prtmat(x, 3, 10, ld, 12, "Trial");
  out.finish();
  // The title line gives rows, columns, leading dimension and declared columns, in that order.
  std::vector<std::string> records = {"", " DATA MATRIX Trial    3   10    4   12", ""};
  for (const std::vector<double>& r : rows)
    for (const std::string& p : printed(r)) records.push_back(p);
  EXPECT_EQ(out.screen, onScreen(records));
  EXPECT_EQ(out.echo, onFile(records));
}

TEST(Prtvec, TheValuesEightToALine) {
  // 11 of the 15 elements are in use; the 99s past them must stay out of the output.
  std::vector<double> v(15, 99.0);
  for (int k = 0; k < 11; ++k) v[k] = k * k * 0.5 - 7.0;
  ScreenAndEcho out;
  mds::prtvec(v, 11, 15, "Weights");
  out.finish();
  std::vector<std::string> records = {"", " DATA VECTOR Weights   11   15", ""};
  for (const std::string& p : printed(std::vector<double>(v.begin(), v.begin() + 11))) records.push_back(p);
  EXPECT_EQ(out.screen, onScreen(records));
  EXPECT_EQ(out.echo, onFile(records));
}

TEST(Cntcol, EveryColumnGetsMeanZero) {
  const int ld = 5;
  // Both leading columns have mean 2 over their first three rows. The 7s below them and the whole
  // third column lie outside the 3 by 2 block and must stay.
  std::vector<double> x = {1, 2, 3, 7, 7, -4, 0, 10, 7, 7, 5, 5, 5, 7, 7};
  mds::cntcol(x, 3, 2, ld);
  EXPECT_EQ(x, (std::vector<double>{-1, 0, 1, 7, 7, -6, -2, 8, 7, 7, 5, 5, 5, 7, 7}));
}

// Holds what eigtab changes in place: the eigenvalues, the vectors and the number of dimensions.
struct Table {
  std::vector<double> d, z;
  int ndim = 0;
  ScreenAndEcho* out = nullptr;
};

// n eigenvalues with z all ones (leading dimension n).
Table tabulate(const std::vector<double>& values, int ndim) {
  Table t;
  t.d = values;
  const int n = static_cast<int>(values.size());
  // With ones throughout, an element of z afterwards is the very factor its column was multiplied
  // by.
  t.z.assign(n * n, 1.0);
  t.ndim = ndim;
  // t.ndim goes in as the number of dimensions asked for and comes back as the number kept.
  mds::eigtab(t.z, t.d, n, n, t.ndim);
  return t;
}

TEST(Eigtab, SevenEigenvaluesGiveTwoRows) {
  ScreenAndEcho out;
  Table t = tabulate({5.0, 3.0, 1.0, 0.5, 0.2, 1.0E-6, -0.3}, 5);
  out.finish();
  // Total is the running sum and Ratio that sum over the sum of all eigenvalues. After five values
  // this is 9.7 and 9.7 / 9.4 = 1.032; after all seven it is 9.4 and 1.
  const std::vector<std::string> records = {
      "",
      kHeading,
      row({" 9.700    ", " 1.032    ", " 5.000    ", " 3.000    ", " 1.000    ", "0.5000    ", "0.2000    "}),
      row({" 9.400    ", " 1.000    ", "0.0000E+00", "-.3000    "}),
  };
  EXPECT_EQ(out.screen, onScreen(records));
  EXPECT_EQ(out.echo, onFile(records));
  EXPECT_EQ(t.ndim, 5);
  // The tiny 1.0E-6 is set to exactly zero in d itself, while the clearly negative -0.3 is kept.
  EXPECT_EQ(t.d, (std::vector<double>{5.0, 3.0, 1.0, 0.5, 0.2, 0.0, -0.3}));
  // Kept columns are multiplied by the root of their eigenvalue; the columns of the zero and of
  // the negative value stay as they are.
  const double scale[] = {std::sqrt(5.0), std::sqrt(3.0), 1.0, std::sqrt(0.5), std::sqrt(0.2), 1.0, 1.0};
  for (int k = 0; k < 7; ++k)
    for (int i = 0; i < 7; ++i) EXPECT_EQ(t.z[k * 7 + i], scale[k]) << "column " << k + 1;
}

// The same eigenvalues in units of 1e-300 give the same table in those
// units: the thresholds follow the largest eigenvalue below 1. Before, none
// was scaled and every one showed as 0.
TEST(Eigtab, SmallEigenvaluesAreJudgedInTheirUnit) {
  ScreenAndEcho out;
  Table t = tabulate({5.0E-300, 3.0E-300, 1.0E-300, 0.5E-300, 0.2E-300, 1.0E-306, -0.3E-300}, 5);
  out.finish();
  // An exponent of three digits takes the place of the E, so 0.9700-299 is 9.7E-300. The ratios
  // have no unit and equal those of the test above.
  const std::vector<std::string> records = {
      "",
      kHeading,
      row({"0.9700-299", " 1.032    ", "0.5000-299", "0.3000-299", "0.1000-299", "0.5000-300", "0.2000-300"}),
      row({"0.9400-299", " 1.000    ", "0.0000E+00", "-.3000-300"}),
  };
  EXPECT_EQ(out.echo, onFile(records));
  EXPECT_EQ(t.ndim, 5);
  EXPECT_EQ(t.d, (std::vector<double>{5.0E-300, 3.0E-300, 1.0E-300, 0.5E-300, 0.2E-300, 0.0, -0.3E-300}));
  for (int k = 0; k < 5; ++k) EXPECT_EQ(t.z[k * 7], std::sqrt(t.d[k])) << "column " << k + 1;
  EXPECT_EQ(t.z[5 * 7], 1.0);
}

TEST(Eigtab, NegativeThirdEigenvalueKeepsTwoDimensions) {
  ScreenAndEcho out;
  Table t = tabulate({4.0, 1.0, -1.0, -2.0}, 5);
  out.finish();
  // The sum is 4 + 1 - 1 - 2 = 2, which fits in one row, so its ratio is 1.
  const std::vector<std::string> records = {
      "", " Negative eigen value located in first 2", "", "", kHeading,
      row({" 2.000    ", " 1.000    ", " 4.000    ", " 1.000    ", "-1.000    ", "-2.000    "}),
  };
  EXPECT_EQ(out.screen, onScreen(records));
  EXPECT_EQ(out.echo, onFile(records));
  // Five dimensions were asked for, but only the two positive eigenvalues can be kept.
  EXPECT_EQ(t.ndim, 2);
  // The factors are the roots of 4 and 1; the third column belongs to -1 and is not scaled.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(t.z[i], 2.0);
    EXPECT_EQ(t.z[4 + i], 1.0);
    EXPECT_EQ(t.z[8 + i], 1.0);
  }
}

TEST(Eigtab, NoPositiveEigenvalueKeepsNoDimension) {
  ScreenAndEcho out;
  Table t = tabulate({1.0E-12, 0.0, -1.0}, 5);
  out.finish();
  // 1.0E-12 counts as zero beside the -1, so the sum is -1 and the ratio -1 / -1 = 1. The message
  // names the five dimensions asked for, not the number kept.
  const std::vector<std::string> records = {
      "", " Negative eigen value located in first 5", "", "", kHeading,
      row({"-1.000    ", " 1.000    ", "0.0000E+00", "0.0000E+00", "-1.000    "}),
  };
  EXPECT_EQ(out.echo, onFile(records));
  EXPECT_EQ(t.ndim, 0);
  EXPECT_EQ(t.z, std::vector<double>(9, 1.0));
}

TEST(Eigtab, TableEndsAtTheFirstBlockThatAddsNothing) {
  ScreenAndEcho out;
  std::vector<double> values = {2.0, 2.0, 2.0, 2.0, 2.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -1.0};
  Table t = tabulate(values, 2);
  out.finish();
  // The second block holds five zeros and ends the table, so the -1 in the third is not printed.
  // It still counts in the ratio: 10 / 9 = 1.111.
  const std::vector<std::string> records = {
      "", kHeading, row({" 10.00    ", " 1.111    ", " 2.000    ", " 2.000    ", " 2.000    ", " 2.000    ", " 2.000    "})};
  EXPECT_EQ(out.echo, onFile(records));
  // Five eigenvalues are positive, yet no more dimensions are kept than the two asked for.
  EXPECT_EQ(t.ndim, 2);
}

TEST(Eigtab, RatioOfAZeroSumShowsZero) {
  ScreenAndEcho out;
  tabulate({3.0, 0.0, 0.0, 0.0, 0.0, -3.0}, 1);
  out.finish();
  // 3 and -3 cancel, so the ratio has no divisor and is shown as zero in both rows. The second
  // block is printed because its -3 changes the total.
  const std::vector<std::string> records = {
      "", kHeading, row({" 3.000    ", "0.0000E+00", " 3.000    ", "0.0000E+00", "0.0000E+00", "0.0000E+00", "0.0000E+00"}),
      row({"0.0000E+00", "0.0000E+00", "-3.000    "})};
  EXPECT_EQ(out.echo, onFile(records));
}

}  // namespace
