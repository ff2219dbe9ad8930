// The two quicksorts: the order they leave tied keys in, the limits that end
// the run, and the properties of every sort.
#include "common/sorts.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using mds::qsorti;
using mds::qsortm;
using mds::SortLimits;

// Programs' forms of the sorts.
constexpr SortLimits kTolvane{12, 0, 11, mds::endrun};
// The first number sets how long a range may be: 12 admits a last index up to 8191, 10 up to 2047.
// The third is the exit status when a limit is passed. With endnow the run stops without the pause
// for the return key that endrun makes.
constexpr SortLimits kHarnock{12, 0, 8, mds::endnow};
constexpr SortLimits kQuenrik{10, 0, 8, mds::endnow};
// The trailing false selects the boundary message that leaves out the capacity.
constexpr SortLimits kJarvond{10, 0, 7, mds::endnow, false};
// The second number limits the rows qsortm can move: 110 rows sort, 111 end the run with status 6.
// The forms used with qsorti leave it 0, since companions have no rows.
constexpr SortLimits kGristel{10, 110, 6, mds::endnow};
constexpr SortLimits kWendrel{10, 100, 12, mds::endnow};

// Companions count from 1, so after a sort comp[p] - 1 is the place in the original keys of what
// now stands at p.
std::vector<std::int32_t> identity(std::size_t n) {
  std::vector<std::int32_t> v(n);
  std::iota(v.begin(), v.end(), 1);
  return v;
}

// The orders below were worked out apart from this code, by following the
// sort's steps one by one on the same keys; companion i starts with key i.
const std::vector<double> kTiesKeys = {3, 1, 2, 2, 3, 1, 1, 2, 3, 3, 2, 1, 2, 2, 1, 3, 1, 2, 3, 1,
                                       2, 2, 2, 1, 3, 3, 1, 2, 1, 1, 3, 2, 1, 2, 3, 1, 2, 2, 3, 1};
// Entry p names the original key that ends at position p. Key 20 leads although key 2 is also 1,
// so the sort is not stable and this exact sequence pins its exchanges.
const std::vector<std::int32_t> kTiesOrder = {20, 40, 17, 15, 24, 27, 29, 36, 33, 30, 12, 6,  7,  2,
                                              23, 34, 11, 4,  3,  28, 22, 21, 14, 13, 38, 37, 18, 8,
                                              32, 39, 35, 31, 16, 10, 9,  19, 25, 5,  26, 1};
const std::vector<std::int32_t> kTiesFrom6Order = {1,  2,  3,  4,  5,  6,  24, 40, 20, 27, 29, 30, 33, 36,
                                                   17, 15, 12, 7,  28, 23, 32, 8,  34, 37, 38, 11, 22, 13,
                                                   14, 21, 18, 39, 35, 19, 26, 31, 9,  10, 25, 16};
const std::vector<std::int32_t> kEqualOrder = {1, 12, 11, 13, 14, 16, 15, 10, 9, 8, 3, 2, 4, 5, 7, 6, 17};
// Keys (37 i) mod 5 for i = 1 to 200.
const std::vector<std::int32_t> kFormulaOrder = {
    100, 90,  85,  95,  200, 110, 105, 80,  75,  70,  45,  40,  50,  55,  65,  60,  115, 120, 175, 170, 180, 185, 195,
    190, 165, 160, 155, 130, 125, 135, 140, 150, 145, 35,  15,  10,  20,  25,  30,  5,   28,  178, 108, 18,  153, 73,
    68,  113, 168, 78,  23,  98,  93,  163, 8,   88,  173, 83,  103, 158, 63,  183, 118, 13,  193, 128, 48,  43,  33,
    138, 133, 38,  198, 3,   143, 123, 188, 53,  148, 58,  131, 121, 21,  116, 146, 101, 11,  111, 126, 141, 106, 151,
    16,  156, 96,  161, 186, 61,  181, 66,  71,  56,  51,  31,  36,  41,  196, 46,  191, 176, 6,   26,  136, 1,   86,
    166, 91,  171, 81,  76,  159, 184, 164, 139, 9,   199, 194, 154, 179, 4,   144, 149, 189, 174, 169, 14,  84,  79,
    24,  89,  94,  104, 99,  74,  69,  44,  39,  49,  54,  59,  64,  29,  109, 19,  114, 34,  129, 134, 119, 124, 67,
    187, 142, 57,  62,  127, 182, 52,  197, 137, 37,  42,  2,   32,  132, 47,  192, 122, 27,  22,  162, 92,  97,  112,
    102, 107, 152, 157, 87,  167, 12,  72,  177, 77,  17,  172, 147, 7,   82,  117};
// The first nine entries lie outside the range. From position 10 come the 39 multiples of 5, whose
// key is 0, then the indexes whose key is 1, beginning with 78 (37 * 78 = 2886).
const std::vector<std::int32_t> kFormulaFrom10Order = {
    1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  95,  90,  100, 105, 110, 115, 85,  80,  75,  70,  65,  60,  55,
    50,  120, 125, 195, 190, 185, 180, 175, 170, 165, 160, 155, 150, 145, 140, 135, 130, 45,  200, 30,  25,  20,  35,
    15,  40,  78,  88,  138, 33,  143, 83,  148, 108, 153, 73,  23,  133, 93,  28,  113, 103, 118, 43,  98,  123, 198,
    128, 158, 18,  173, 193, 38,  58,  178, 183, 13,  53,  188, 48,  63,  68,  168, 163, 151, 121, 26,  11,  186, 116,
    156, 111, 161, 181, 16,  171, 141, 21,  136, 146, 166, 131, 176, 196, 126, 191, 101, 66,  61,  36,  31,  96,  71,
    56,  91,  86,  51,  81,  106, 41,  46,  76,  154, 159, 79,  69,  74,  164, 19,  109, 169, 199, 44,  194, 49,  189,
    54,  184, 39,  14,  179, 59,  174, 64,  149, 34,  24,  94,  129, 124, 99,  119, 134, 89,  104, 139, 29,  114, 144,
    84,  107, 112, 197, 97,  182, 122, 47,  52,  187, 102, 117, 12,  27,  192, 127, 57,  177, 137, 87,  72,  157, 22,
    142, 152, 77,  82,  162, 32,  147, 62,  172, 92,  37,  132, 167, 67,  17,  42};

// 37 i mod 5 runs 2, 4, 1, 3, 0 and repeats, so the 200 keys hold 40 of each value and nearly the
// whole order is decided by how ties are treated.
std::vector<double> formulaKeys() {
  std::vector<double> k(200);
  for (int i = 1; i <= 200; ++i) k[static_cast<std::size_t>(i - 1)] = (i * 37) % 5;
  return k;
}

struct TieCase {
  const char* what;
  std::vector<double> keys;
  std::int32_t first;
  const std::vector<std::int32_t>* order;
};

std::vector<TieCase> tieCases() {
  return {
      {"three values, whole range", kTiesKeys, 1, &kTiesOrder},
      {"three values, from 6: insertion finishes short segments", kTiesKeys, 6, &kTiesFrom6Order},
      {"all keys equal", std::vector<double>(17, 5.0), 1, &kEqualOrder},
      {"five values", formulaKeys(), 1, &kFormulaOrder},
      {"five values, from 10", formulaKeys(), 10, &kFormulaFrom10Order},
  };
}

TEST(Sorts, KeysCarryTheirCompanions) {
  std::vector<double> keys = {3, 1, 2};
  std::vector<std::int32_t> comp = {30, 10, 20};
  qsorti(keys, comp, 1, 3, kHarnock);
  EXPECT_EQ(keys, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(comp, (std::vector<std::int32_t>{10, 20, 30}));
}

TEST(Sorts, TiedKeysComeOutInTheStepsOrder) {
  for (const TieCase& c : tieCases()) {
    std::vector<double> keys = c.keys;
    std::vector<std::int32_t> comp = identity(keys.size());
    auto last = static_cast<std::int32_t>(keys.size());
    qsorti(keys, comp, c.first, last, kTolvane);
    EXPECT_EQ(comp, *c.order) << c.what;
    // Follows each companion back to its key: in the first case comp[0] is 20, so keys[0] must
    // equal the original key 20, which is 1.
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i], c.keys[static_cast<std::size_t>(comp[i] - 1)]);
  }
}

TEST(Sorts, MatrixColumnsFollowTheSameOrder) {
  // Rows 1 to 3 of each column move with its key; row 4, beyond the row
  // count, stays.
  constexpr std::int32_t ld = 4;
  for (const TieCase& c : tieCases()) {
    std::vector<double> keys = c.keys;
    std::size_t n = keys.size();
    std::vector<double> m(n * ld);
    for (std::size_t j = 0; j < n; ++j) {
      double id = static_cast<double>(j + 1);
      // Every element of the matrix is different, so a row left behind or taken from another
      // column shows: column 20 starts as 20, -20, 1020, 5020.
      m[j * ld + 0] = id;
      m[j * ld + 1] = -id;
      m[j * ld + 2] = 1000 + id;
      m[j * ld + 3] = 5000 + id;
    }
    qsortm(keys, m, c.first, static_cast<std::int32_t>(n), ld, 3, kGristel);
    for (std::size_t j = 0; j < n; ++j) {
      // The expected order was written for companions; here it gives the column that should have
      // arrived at j, so qsortm must make the same exchanges as qsorti.
      double id = (*c.order)[j];
      EXPECT_EQ(m[j * ld + 0], id) << c.what << " column " << j + 1;
      EXPECT_EQ(m[j * ld + 1], -id);
      EXPECT_EQ(m[j * ld + 2], 1000 + id);
      EXPECT_EQ(m[j * ld + 3], 5000.0 + static_cast<double>(j + 1));
      EXPECT_EQ(keys[j], c.keys[static_cast<std::size_t>(id) - 1]);
    }
  }
}

TEST(Sorts, RangesOfNoneOrOneAreLeftAlone) {
  struct Case {
    std::int32_t first, last;
  } cases[] = {{1, 1}, {3, 3}, {4, 2}, {1, 0}};
  // {4, 2} and {1, 0} have last before first and count as empty; {1, 0} is the range an empty
  // array leads to in the random trials below.
  for (const Case& c : cases) {
    std::vector<double> keys = {4, 3, 2, 1};
    std::vector<std::int32_t> comp = identity(4);
    qsorti(keys, comp, c.first, c.last, kHarnock);
    EXPECT_EQ(keys, (std::vector<double>{4, 3, 2, 1})) << c.first << " " << c.last;
    EXPECT_EQ(comp, identity(4));
    std::vector<double> m = {1, 2, 3, 4};
    qsortm(keys, m, c.first, c.last, 1, 1, kWendrel);
    EXPECT_EQ(m, (std::vector<double>{1, 2, 3, 4}));
  }
}

// Checks a sort of keys(first..last): the same keys, each companion with
// the key it started with, nothing outside the range touched, and the range
// in order unless it holds keys that compare unordered.
void checkSorted(const std::vector<double>& before, const std::vector<double>& after,
                 const std::vector<std::int32_t>& comp, std::int32_t first, std::int32_t last,
                 const std::string& what) {
  std::vector<bool> seen(before.size() + 1, false);
  bool unordered = false;
  for (std::int32_t i = 1; i <= static_cast<std::int32_t>(before.size()); ++i) {
    auto k = static_cast<std::size_t>(i - 1);
    if (i < first || i > last) {
      ASSERT_EQ(comp[k], i) << what;
      // Bytes are compared because a NaN is not equal to itself, and == would report an untouched
      // one as changed.
      ASSERT_EQ(std::memcmp(&after[k], &before[k], sizeof(double)), 0) << what;
      continue;
    }
    // Bounds come first because the companion then indexes seen and before. Values inside the
    // range with none repeated make the companions a permutation of first..last.
    ASSERT_GE(comp[k], first) << what;
    ASSERT_LE(comp[k], last) << what;
    ASSERT_FALSE(seen[static_cast<std::size_t>(comp[k])]) << what;
    seen[static_cast<std::size_t>(comp[k])] = true;
    double was = before[static_cast<std::size_t>(comp[k] - 1)];
    ASSERT_EQ(std::memcmp(&after[k], &was, sizeof(double)), 0) << what;
    unordered = unordered || std::isnan(was);
  }
  // A NaN makes every <= with it false, so order cannot be asked for; the pairing has been checked
  // in full by now.
  if (unordered) return;
  for (std::int32_t i = first + 1; i <= last; ++i)
    ASSERT_LE(after[static_cast<std::size_t>(i - 2)], after[static_cast<std::size_t>(i - 1)]) << what << " at " << i;
}

TEST(Sorts, EverySortOrdersItsRangeAndKeepsThePairs) {
  std::mt19937 gen(20240611);
  const char* shapes[] = {"random", "few values", "one value", "ascending", "descending", "organ pipe", "with NaN"};
  for (int trial = 0; trial < 600; ++trial) {
    int shape = trial % 7;
    // The last 40 trials may reach 2047 keys, the capacity of both forms used below, so the sorts
    // stay within their limits here.
    std::size_t n = std::uniform_int_distribution<std::size_t>(0, trial < 560 ? 300 : 2047)(gen);
    std::vector<double> keys(n);
    for (std::size_t i = 0; i < n; ++i) {
      double r = std::uniform_real_distribution<double>(-1.0, 1.0)(gen);
      switch (shape) {
        case 0:
          keys[i] = r;
          break;
        case 1:
          keys[i] = std::floor(3 * r);
          break;
        case 2:
          keys[i] = 0.25;
          break;
        case 3:
          keys[i] = static_cast<double>(i / 3);
          break;
        case 4:
          keys[i] = -static_cast<double>(i);
          break;
        case 5:
          // Rises and falls: six keys give 0, 1, 2, 3, 2, 1.
          keys[i] = static_cast<double>(std::min(i, n - i));
          break;
        default:
          // About 15 in 100 keys become NaN; the rest are whole numbers from -3 to 3, which leaves
          // many ties.
          keys[i] = r < -0.7 ? std::numeric_limits<double>::quiet_NaN() : std::floor(4 * r);
          break;
      }
    }
    auto total = static_cast<std::int32_t>(n);
    // With no keys the distribution would get the bounds 1 and 0, which it does not allow, so
    // first is fixed at 1 and last at 0, an empty range.
    std::int32_t first = trial % 3 == 0 || n < 2 ? 1 : std::uniform_int_distribution<std::int32_t>(1, total)(gen);
    std::int32_t last = n == 0 ? 0 : std::uniform_int_distribution<std::int32_t>(first, total)(gen);
    std::string what = std::string(shapes[shape]) + " n=" + std::to_string(n) + " first=" + std::to_string(first) +
                       " last=" + std::to_string(last);

    std::vector<double> k1 = keys;
    std::vector<std::int32_t> comp = identity(n);
    qsorti(k1, comp, first, last, kQuenrik);
    checkSorted(keys, k1, comp, first, last, "qsorti " + what);

    std::vector<double> k2 = keys;
    std::vector<double> m(n * 2);
    for (std::size_t j = 0; j < n; ++j) m[2 * j] = m[2 * j + 1] = static_cast<double>(j + 1);
    qsortm(k2, m, first, last, 2, 2, kWendrel);
    for (std::size_t j = 0; j < n; ++j) {
      ASSERT_EQ(m[2 * j], comp[j]) << "qsortm " << what;
      ASSERT_EQ(m[2 * j + 1], comp[j]) << "qsortm " << what;
    }
  }
}

TEST(Sorts, FullCapacityIsSorted) {
  std::mt19937 gen(7);
  // The two capacities fit 2^(depth + 1) - 1: 8191 for 12 and 2047 for 10.
  const std::int32_t last = mds::sortCapacity(12);
  ASSERT_EQ(last, 8191);
  std::vector<double> keys(static_cast<std::size_t>(last));
  for (double& k : keys) k = std::uniform_int_distribution<int>(0, 50)(gen);
  std::vector<double> sorted = keys;
  std::vector<std::int32_t> comp = identity(keys.size());
  qsorti(sorted, comp, 1, last, kHarnock);
  checkSorted(keys, sorted, comp, 1, last, "8191 keys");
  EXPECT_EQ(mds::sortCapacity(10), 2047);
}

// A sort that must end the run, its screen sent to standard error where the
// death test sees it.
template <class Sort>
void sortEndingTheRun(Sort sort) {
  // Text still buffered for the old standard output would otherwise be written after the switch
  // and spoil the exact comparison of the screen.
  std::fflush(stdout);
  ::dup2(2, 1);
  // Standard input becomes empty, so the pause of endrun meets the end of input instead of waiting
  // for a key.
  int none = ::open("/dev/null", O_RDONLY);
  ::dup2(none, 0);
  sort();
}

std::string boundaryMessage(int depth, int capacity, int last) {
  char line[100];
  // Widths belong to the expected text: 8191 takes ten columns, six of them blank.
  std::snprintf(line, sizeof line, "Increase boundary arrays, now %2d giving %10d allow for %10d", depth, capacity,
                last);
  return "\n\n" + std::string(line) + "\n";
}
std::string stopLines(int stop) {
  char line[20];
  std::snprintf(line, sizeof line, "Stop %2d", stop);
  return "\n\n\n" + std::string(line) + "\n\n\nSTOP \n";
}
// The whole of what the run wrote, exactly.
testing::Matcher<const std::string&> screenIs(const std::string& text) {
  // A plain string given to EXPECT_EXIT is a pattern to be found somewhere in the output; a
  // matcher built from a string demands equality, so extra or missing lines fail too.
  return testing::Matcher<const std::string&>(text);
}
const std::string kPressReturn = "\n\nPress return to continue\n";

TEST(SortsDeathTest, LastIndexBeyondTheCapacityEndsTheRun) {
  // This style starts the test program afresh for the child and runs the test again up to the
  // statement, so the code before it must give the same state both times.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // One key more than depth 12 admits, so index 8192 lies inside the arrays and the capacity is
  // the sole limit passed.
  std::vector<double> keys(8192, 1.0);
  std::vector<std::int32_t> comp(8192, 0);
  std::vector<double> m(8192, 0.0);

  qsorti(keys, comp, 1, 8191, kHarnock);
  EXPECT_EXIT(sortEndingTheRun([&] { qsorti(keys, comp, 1, 8192, kHarnock); }), testing::ExitedWithCode(8),
              screenIs(boundaryMessage(12, 8191, 8192) + stopLines(8)));
  // The test is on the last index, not on the number of keys.
  EXPECT_EXIT(sortEndingTheRun([&] { qsorti(keys, comp, 8190, 8192, kHarnock); }), testing::ExitedWithCode(8),
              screenIs(boundaryMessage(12, 8191, 8192) + stopLines(8)));
  // endrun: the pause, then the stop.
  EXPECT_EXIT(sortEndingTheRun([&] { qsorti(keys, comp, 1, 8192, kTolvane); }), testing::ExitedWithCode(11),
              screenIs(boundaryMessage(12, 8191, 8192) + kPressReturn + stopLines(11)));
  qsorti(keys, comp, 1, 2047, kQuenrik);
  EXPECT_EXIT(sortEndingTheRun([&] { qsorti(keys, comp, 1, 2048, kQuenrik); }), testing::ExitedWithCode(8),
              screenIs(boundaryMessage(10, 2047, 2048) + stopLines(8)));
  // The form whose message gives no capacity.
  qsorti(keys, comp, 1, 2047, kJarvond);
  EXPECT_EXIT(sortEndingTheRun([&] { qsorti(keys, comp, 1, 2080, kJarvond); }), testing::ExitedWithCode(7),
              screenIs("\n\nIncrease boundary arrays, now 10 to allow for       2080\n" + stopLines(7)));
  qsortm(keys, m, 1, 2047, 1, 1, kWendrel);
  EXPECT_EXIT(sortEndingTheRun([&] { qsortm(keys, m, 1, 2048, 1, 1, kWendrel); }), testing::ExitedWithCode(12),
              screenIs(boundaryMessage(10, 2047, 2048) + stopLines(12)));
}

TEST(SortsDeathTest, RangesOutsideTheArraysAreFaultsOfTheCaller) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::vector<double> keys(10, 1.0);
  // Nine companions and 29 matrix elements are each one short for columns 1 to 10, which need 10
  // and, with 3 rows, 30.
  std::vector<std::int32_t> comp(9, 0);
  std::vector<double> m(29, 0.0);
  EXPECT_EXIT(qsorti(keys, comp, 1, 10, kHarnock), testing::ExitedWithCode(103), "outside its arrays");
  EXPECT_EXIT(qsorti(keys, comp, 0, 5, kHarnock), testing::ExitedWithCode(103), "outside its arrays");
  EXPECT_EXIT(qsortm(keys, m, 1, 10, 3, 3, kGristel), testing::ExitedWithCode(103), "outside its arrays");
  // Here ld is 2 and the rows 3, so columns would overlap though the array is long enough.
  EXPECT_EXIT(qsortm(keys, m, 1, 5, 2, 3, kGristel), testing::ExitedWithCode(103), "outside its arrays");
  // The last column needs its used rows and not a full ld: 9 * 3 + 2 = 29 elements fit exactly.
  qsortm(keys, m, 1, 10, 3, 2, kGristel);
}

TEST(SortsDeathTest, RowsBeyondTheWorkColumnsEndTheRun) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string message = "\n\nInsufficient storage for temporary flag arrays in sort\n";
  std::vector<double> keys = {2, 1};
  std::vector<double> m(2 * 111);
  m[0] = 2;
  m[111] = 1;
  // 110 rows equal the limit and still sort. With ld 111, column 2 starts at m[111].
  qsortm(keys, m, 1, 2, 111, 110, kGristel);
  EXPECT_EQ(keys, (std::vector<double>{1, 2}));
  EXPECT_EQ(m[0], 1);
  EXPECT_EQ(m[111], 2);
  // The keys are in order by now, so the row count ends the run even when no column has to move.
  EXPECT_EXIT(sortEndingTheRun([&] { qsortm(keys, m, 1, 2, 111, 111, kGristel); }), testing::ExitedWithCode(6),
              screenIs(message + stopLines(6)));
  EXPECT_EXIT(sortEndingTheRun([&] { qsortm(keys, m, 1, 2, 111, 101, kWendrel); }), testing::ExitedWithCode(12),
              screenIs(message + stopLines(12)));
}

}  // namespace
