// The uniform generator: its sequence from known seeds, summed in 32-bit
// floating point, and the range of its values.
#include "common/random.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using mds::randomState;
using mds::setSeeds;
using mds::uniran;

struct Draw {
  std::int32_t ix, iy, iz;
  double value;
};

struct Sequence {
  std::int32_t ix, iy, iz;
  std::vector<Draw> draws;
};

// Worked out apart from this code, with each operation of the sum rounded to
// 32 bits; a sum in 64 bits differs in most of these values.
const Sequence kSequences[] = {
    {1,
     1,
     1,
     {{171, 172, 170, 0x1.15655ep-6},
      {29241, 29584, 28900, 0x1.ca5ecp-1},
      {5826, 27179, 674, 0x1.c8aaep-4},
      {27638, 7510, 23611, 0x1.e109a8p-1},
      {4134, 18826, 11234, 0x1.069d6p-3},
      {10727, 25530, 29754, 0x1.6c8d6p-3},
      {18177, 26952, 24562, 0x1.3305ep-2},
      {20829, 29080, 21289, 0x1.661c9p-2},
      {20286, 1105, 10693, 0x1.e5aecp-5},
      {18240, 8218, 28753, 0x1.a4da78p-1}}},
    {7,
     7,
     7,
     {{1197, 1204, 1190, 0x1.e57166p-4},
      {23073, 25246, 20362, 0x1.112e2p-2},
      {10513, 8411, 4718, 0x1.8f9574p-1},
      {11852, 22263, 13662, 0x1.274398p-1},
      {28938, 10554, 17992, 0x1.cb9368p-1}}},
    {12345,
     23456,
     30000,
     {{22434, 3601, 5736, 0x1.9283cp-5},
      {22320, 13232, 4784, 0x1.53b79p-2},
      {2826, 2879, 24882, 0x1.246p-7},
      {29211, 10276, 15043, 0x1.99b42p-1},
      {696, 9666, 10178, 0x1.5aec24p-1}}},
};

TEST(Uniran, SequencesFromKnownSeeds) {
  for (const Sequence& s : kSequences) {
    setSeeds(s.ix, s.iy, s.iz);
    int n = 0;
    for (const Draw& d : s.draws) {
      ++n;
      EXPECT_EQ(uniran(), d.value) << "seeds " << s.ix << " draw " << n;
      EXPECT_EQ(randomState().ix, d.ix);
      EXPECT_EQ(randomState().iy, d.iy);
      EXPECT_EQ(randomState().iz, d.iz);
    }
  }
  setSeeds(1, 1, 1);
  EXPECT_NEAR(uniran(), 171.0 / 30269 + 172.0 / 30307 + 170.0 / 30323, 1e-8);
}

TEST(Uniran, ZeroSeedsStayZero) {
  setSeeds(0, 0, 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(uniran(), 0.0);
  EXPECT_EQ(randomState().ix, 0);
  EXPECT_EQ(randomState().iy, 0);
  EXPECT_EQ(randomState().iz, 0);
}

TEST(Uniran, ValuesLieInTheUnitInterval) {
  // Valid seeds, seeds at the ends of their ranges, and seeds typed beyond
  // them, which can leave a seed negative after a step.
  const std::int32_t seeds[][3] = {{1, 1, 1},
                                   {30268, 30306, 30322},
                                   {2147483647, 1, 1},
                                   {100000, 2000000, 3000000},
                                   {-5, -7, -2147483647 - 1},
                                   {2147483647, 2147483647, 2147483647}};
  for (const auto& s : seeds) {
    setSeeds(s[0], s[1], s[2]);
    for (int i = 0; i < 20000; ++i) {
      double r = uniran();
      ASSERT_GE(r, 0.0) << s[0] << " " << s[1] << " " << s[2] << " draw " << i;
      ASSERT_LT(r, 1.0) << s[0] << " " << s[1] << " " << s[2] << " draw " << i;
      ASSERT_EQ(static_cast<double>(static_cast<float>(r)), r);
    }
  }
  // The first seed goes negative here; the sum modulo 1 is taken from below.
  setSeeds(2147483647, 1, 1);
  EXPECT_EQ(uniran(), 1.0 - 0.673828125);
  EXPECT_EQ(randomState().ix, -24205669);
}

}  // namespace
