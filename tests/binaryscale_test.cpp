// The column routines take only the leading rows of the leading columns of
// an array stored by columns: what lies past them is neither read nor
// changed.
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "common/binaryscale.h"

namespace {

using mds::divideColumns;
using mds::largestInColumns;
using mds::multiplyColumns;
using mds::scaleColumnsBeyond;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Two rows of two columns, three elements apart; the third row and the
// third column hold larger values, which the routines must pass over.
std::array<double, 9> sample() { return {3.0, -5.0, 90.0, -7.0, 2.0, 90.0, 90.0, 90.0, 90.0}; }

TEST(ColumnScaling, TheLargestIsTakenOverTheLeadingBlockOnly) {
  const auto x = sample();
  EXPECT_EQ(largestInColumns(x.data(), 3, 2, 2), 7.0);
  EXPECT_EQ(largestInColumns(x.data(), 3, 2, 1), 5.0);
  EXPECT_EQ(largestInColumns(x.data(), 3, 0, 2), 0.0);
  const std::array<double, 2> inf{kInf, -4.0};
  EXPECT_EQ(largestInColumns(inf.data(), 2, 2, 1), 4.0);
}

TEST(ColumnScaling, DividingAndMultiplyingLeaveTheRestAsItIs) {
  auto x = sample();
  divideColumns(x.data(), 3, 2, 2, 4.0);
  EXPECT_EQ(x, (std::array<double, 9>{0.75, -1.25, 90.0, -1.75, 0.5, 90.0, 90.0, 90.0, 90.0}));
  multiplyColumns(x.data(), 3, 2, 2, 4.0);
  EXPECT_EQ(x, sample());
}

TEST(ColumnScaling, OnlyValuesBeyondTheBoundsAreScaled) {
  auto x = sample();
  EXPECT_EQ(scaleColumnsBeyond(x.data(), 3, 2, 2, 8.0), 1.0);
  EXPECT_EQ(x, sample());
  EXPECT_EQ(scaleColumnsBeyond(x.data(), 3, 2, 2, 4.0), 4.0);
  EXPECT_EQ(x, (std::array<double, 9>{0.75, -1.25, 90.0, -1.75, 0.5, 90.0, 90.0, 90.0, 90.0}));
  std::array<double, 2> tiny{0x1p-300, -0x1p-302};
  EXPECT_EQ(scaleColumnsBeyond(tiny.data(), 2, 2, 1, 0x1p100), 0x1p-300);
  EXPECT_EQ(tiny, (std::array<double, 2>{1.0, -0.25}));
}

}  // namespace
