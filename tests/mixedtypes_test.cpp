// The routines of the mixed-type programs on their own, at the edges where
// a rule is easiest to see: the type words, the type list, the scaling of a
// column, the guarded power, the scores of each class, and the weight
// vectors with their table.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "capture.h"
#include "common/sorts.h"
#include "prep/eigenweights.h"
#include "prep/infovec.h"
#include "prep/mixedscores.h"

namespace {

using mds::ColumnType;
using mds::InfoVector;

// An information vector of the given columns, each with its type.
InfoVector columns(const std::vector<std::vector<double>>& cols, const std::vector<ColumnType>& types) {
  InfoVector iv(10, 6);
  iv.m = static_cast<std::int32_t>(cols.size());
  iv.n = static_cast<std::int32_t>(cols[0].size());
  for (std::int32_t k = 1; k <= iv.m; ++k) {
    for (std::int32_t i = 1; i <= iv.n; ++i)
      iv.x(i, k) = cols[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(i - 1)];
    iv.type[static_cast<std::size_t>(k - 1)] = types[static_cast<std::size_t>(k - 1)];
  }
  return iv;
}

TEST(MixedTypes, Words) {
  struct Case {
    const char* in;
    const char* upper;
    const char* left;
  } cases[] = {
      {"cts ", "CTS ", "cts "}, {"  Or", "  OR", "Or  "}, {"    ", "    ", "    "},
      {" a1z", " A1Z", "a1z "}, {"x y ", "X Y ", "x y "},
  };
  for (const Case& c : cases) {
    mds::Str<4> u = c.in;
    mds::upcase(u);
    EXPECT_EQ(u.str(), c.upper);
    mds::Str<4> l = c.in;
    mds::ljust(l);
    EXPECT_EQ(l.str(), c.left);
  }
}

TEST(MixedTypes, TypeList) {
  InfoVector iv = columns({{1}, {0}, {2.5}, {1}}, {ColumnType::Cts, ColumnType::Bin, ColumnType::Cts, ColumnType::Cat});
  mds::TypeList l = mds::typlst(iv);
  ASSERT_EQ(l.count, 3);
  EXPECT_EQ(l.list[0], ColumnType::Cts);
  EXPECT_EQ(l.list[1], ColumnType::Bin);
  EXPECT_EQ(l.list[2], ColumnType::Cat);
  EXPECT_TRUE(l.holdsQuantitative());
  EXPECT_FALSE(l.holds(ColumnType::Ord));
}

// Continuous and ordinal columns onto [0, 1]; one without range to 0; the
// others as they were.
TEST(MixedTypes, ScaledColumns) {
  InfoVector iv = columns({{2, 4, 6}, {3, 3, 3}, {1, 0, 1}, {5, 7, 9}},
                          {ColumnType::Cts, ColumnType::Ord, ColumnType::Bin, ColumnType::Cat});
  const mds::InfoForm form{"", "", "(' Scales ',A,' column ',I2,' from range [',f10.3,',',f10.3,'] to [0,1]')", 0, 0};
  mdstest::ScreenAndEcho out;
  mds::stdcol(iv, form);
  out.finish();
  EXPECT_EQ(out.screen,
            "\n\nScales CTS column  1 from range [     2.000,     6.000] to [0,1]"
            "\nScales ORD column  2 from range [     3.000,     3.000] to [0,1]");
  const double want[4][3] = {{0, 0.5, 1}, {0, 0, 0}, {1, 0, 1}, {5, 7, 9}};
  for (int k = 1; k <= 4; ++k)
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(iv.x(i, k), want[k - 1][i - 1]) << i << ", " << k;
}

TEST(MixedTypes, GuardedPower) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double b, p;
    bool formed;
    double r;
  } cases[] = {
      {3, 1, true, 3},    {2e11, 1, true, 2e11}, {0, 2, true, 0},       {5e-12, 0.5, true, 0}, {0, 0, false, 1},
      {0, -1, false, 1},  {1e-11, 2, false, 1},  {1e11, 2, false, 1},   {2, 3, true, 8},       {4, 0.5, true, 2},
      {2, -1, true, 0.5}, {3, 0, true, 1},       {1e10, 40, true, inf},
  };
  for (const Case& c : cases) {
    double r = -1;
    EXPECT_EQ(mds::powchk(r, c.b, c.p), c.formed) << c.b << "^" << c.p;
    EXPECT_EQ(r, c.r) << c.b << "^" << c.p;
  }
}

TEST(MixedTypes, IndividualScores) {
  InfoVector iv =
      columns({{0, 1, 1.05, 1.2}, {1, 3, 3, 0.5}, {2, 2.5, 4, 1}}, {ColumnType::Bin, ColumnType::Cts, ColumnType::Ord});
  mds::Exponents e;
  e.beta = {2, 1};
  mds::MixedScores s(iv, e);
  auto score = [&](int i, int j, int k) {
    double v = -1;
    EXPECT_TRUE(s.ivscor(v, i, j, k));
    return v;
  };
  EXPECT_EQ(score(1, 2, 1), 1.0);
  EXPECT_EQ(score(2, 3, 1), 0.0);  // 1 and 1.05 agree
  EXPECT_EQ(score(3, 4, 1), 1.0);
  EXPECT_EQ(score(1, 2, 2), 4.0);  // the square of the difference
  EXPECT_EQ(score(2, 3, 2), 0.0);
  EXPECT_EQ(score(1, 3, 3), 2.0);  // the plain difference
  // Agreeing values under a negative exponent cannot be scored.
  e.beta = {-1, 1};
  double v = 0;
  EXPECT_FALSE(s.ivscor(v, 2, 3, 2));
}

TEST(MixedTypes, AttributeScores) {
  // Two qualitative attributes and a quantitative one.
  InfoVector iv =
      columns({{1, 1, 2, 2}, {1, 2, 1, 2}, {0.5, 2.5, 4.5, 1.5}}, {ColumnType::Cat, ColumnType::Bin, ColumnType::Cts});
  mds::Exponents e;
  e.alpha = {1, 1, 1};
  mds::MixedScores s(iv, e);
  auto score = [&](int a, int b, int i) {
    double v = -1;
    EXPECT_TRUE(s.attscr(v, a, b, i));
    return v;
  };
  // Individual 1 agrees with 2 individuals on each, and with 1 on both.
  EXPECT_EQ(score(1, 2, 1), 0.25);
  EXPECT_EQ(score(2, 1, 1), 0.25);
  // Individual 3's class of the first attribute holds 3 and 4: mean 3.0,
  // against 3's own value 4.5.
  EXPECT_EQ(score(1, 3, 3), 1.5);
  EXPECT_EQ(score(3, 1, 3), 1.5);
  // Both quantitative: the difference of the individual's two values.
  InfoVector q = columns({{0.5, 2}, {3, 1.25}}, {ColumnType::Cts, ColumnType::Ord});
  mds::MixedScores sq(q, e);
  double v = 0;
  EXPECT_TRUE(sq.attscr(v, 1, 2, 2));
  EXPECT_EQ(v, 0.75);
  // The class of two qualitative attributes takes its exponent.
  e.alpha = {1, 2, 1};
  EXPECT_EQ(score(1, 2, 1), 0.0625);
  // An attribute against itself scores 0 in every class, and so fails under
  // an exponent that is not positive.
  for (int a = 1; a <= 3; ++a)
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(score(a, a, i), 0.0);
  e.alpha = {1, 0, 1};
  EXPECT_FALSE(s.attscr(v, 2, 2, 1));
}

TEST(MixedTypes, UnitVectors) {
  std::vector<double> v = {-3, 4, 0};
  mds::unitv(v, 3);
  EXPECT_EQ(v, (std::vector<double>{0.6, -0.8, 0.0}));
  std::vector<double> zero = {0, 0};
  mds::unitv(zero, 2);
  EXPECT_EQ(zero, (std::vector<double>{0, 0}));
}

TEST(MixedTypes, EigenvalueOrder) {
  std::vector<double> list = {1.5, 3.2, 0.5, 3.2, 7};
  mds::eigsrt(list, 4);
  EXPECT_EQ(list, (std::vector<double>{3.2, 3.2, 1.5, 0.5, 7}));
}

// The weights beside themselves sorted, and the warning after the table.
TEST(MixedTypes, WeightTable) {
  const mds::SortLimits limits{12, 0, 11, mds::endrun};
  std::vector<mds::Label> acronyms = {"A001", "B002", "C003"}, halves = {"RED ", "    ", "BLUE"};
  mdstest::ScreenAndEcho out;
  mds::weight(acronyms, halves, std::vector<double>{0.25, -0.5, 0.75}, 3, limits);
  mds::weight(acronyms, halves, std::vector<double>{1.0}, 1, limits);
  out.finish();
  const std::string heading = "Normalised weights               Sorted Normalised weights";
  EXPECT_EQ(out.echo, "  \r\n " + heading +
                          "\r\n"
                          "   1 A001 RED   0.250000000         3 C003 BLUE  0.750000000      \r\n"
                          "   2 B002      -0.500000000         1 A001 RED   0.250000000      \r\n"
                          "   3 C003 BLUE  0.750000000         2 B002      -0.500000000      \r\n"
                          "  \r\n"
                          " Negative weights may cause an imaginery dissimilarity? \r\n"
                          "  \r\n"
                          "  \r\n " +
                          heading +
                          "\r\n"
                          "   1 A001 RED    1.00000000         1 A001 RED    1.00000000      \r\n"
                          "  \r\n");
}

}  // namespace
