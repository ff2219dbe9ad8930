// Welbric: two VEC files joined row-wise into one, the rows of the first
// file and then those of the second, under the first file's heading tagged
// " JOIN". The second half of every row label becomes a group number:
// within each file the rows of one second half share a number, and the
// numbering runs on from the first file into the second, from 10.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "common/fixedtext.h"
#include "common/labels.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/vecfile.h"

using namespace mds;

namespace {

constexpr std::int32_t kMaxRows = 150;  // also the leading dimension
constexpr std::int32_t kMaxValues = 5;
// A size record without a value count stands for two values per row.
constexpr std::int32_t kValuesWhenNone = 2;
// The group numbers start after this.
constexpr std::int32_t kGroupsBefore = 9;

constexpr int kStopDone = 0;
constexpr int kStopNoFirst = 1;
constexpr int kStopNoSecond = 2;
constexpr int kStopNoCombined = 3;
constexpr int kStopStorage = 4;
constexpr int kStopNegative = 5;

struct Vector {
  Str<80> heading;
  std::int32_t n = 0;
  std::int32_t p = 0;
  std::array<double, static_cast<std::size_t>(kMaxRows) * kMaxValues> x{};
  std::array<Label, kMaxRows> acronyms, halves;
};

// RDJOIN: one VEC file from the unit. A row of more values than the store
// holds would lose them, so such a file is refused as one of too many rows.
void rdjoin(Vector& v, int unit) {
  getVecHeading(unit, v.heading);
  getVecSize(unit, v.n, v.p);
  if (v.n > kMaxRows || v.p > kMaxValues) {
    put(kUnitScreen, "(/,' Storage over load !! ',/)");
    endrun(kStopStorage);
  }
  refuseNegativeSize(v.n, v.p, kStopNegative);
  if (v.p == 0) v.p = kValuesWhenNone;
  for (std::int32_t i = 0; i < v.n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    getVecRow(unit, kFullRowLayout, v.acronyms[k], v.halves[k], v.x.data() + k, static_cast<std::size_t>(v.p),
              kMaxRows);
  }
}

// WRJOIN: numbers the groups of one file's rows, going on from the counter,
// and writes the rows with their group numbers and first p values.
void wrjoin(std::int32_t& counter, const Vector& v, std::int32_t p) {
  const auto n = static_cast<std::size_t>(v.n);
  std::array<std::int32_t, kMaxRows> group;
  group.fill(-1);
  for (std::size_t i = 0; i < n; ++i) {
    if (group[i] != -1) continue;
    group[i] = ++counter;
    for (std::size_t k = i + 1; k < n; ++k)
      if (v.halves[k] == v.halves[i]) group[k] = counter;
  }
  for (std::size_t i = 0; i < n; ++i)
    put(kUnitOut, "(A4,I4,5G12.5)",
        {v.acronyms[i], group[i], Out::strided(v.x.data() + i, static_cast<std::size_t>(p), kMaxRows)});
}

Vector first, second;

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Welbric: two vector files joined into one"});
  FileName firstName, secondName, combinedName;
  needInput(kUnitIn3, firstName, "First selected vector [.VEC]", "VEC", kStopNoFirst);
  needInput(kUnitIn, secondName, "Second selected vector [.VEC]", "VEC", kStopNoSecond);
  needOutput(kUnitOut, combinedName, "Combined vector [.VEC]", kStopNoCombined);
  rdjoin(first, kUnitIn3);
  rdjoin(second, kUnitIn);
  if (first.heading.sub(1, 79) != second.heading.sub(1, 79))
    put(kUnitScreen, "(/,' The vector headings are not identical !!',/,2(' ',A80,/))", {first.heading, second.heading});
  if (first.p != second.p)
    put(kUnitScreen, "(/,' The vector dimensions are not identical !!',2I3)", {first.p, second.p});
  const std::int32_t p = std::min(first.p, second.p);
  putVecHeading(kUnitOut, taggedHeading<80>(first.heading, kTagJoin));
  putVecSize(kUnitOut, first.n + second.n, p);
  std::int32_t counter = kGroupsBefore;
  wrjoin(counter, first, p);
  wrjoin(counter, second, p);
  endrun(kStopDone);
}
