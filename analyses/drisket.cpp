// Drisket: metric unfolding of a rectangular matrix of dissimilarities
// between row objects and column objects (a UNF file). Row points and
// column points start from an eigen analysis of the double-centred matrix
// of squared dissimilarities and are improved point by point until the
// mean square error settles; the two configurations are saved as VEC files
// tagged "UNF" with the set letter X or Y.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "analyses/unfolding.h"
#include "common/binaryscale.h"
#include "common/colmajor.h"
#include "common/eigen.h"
#include "common/fixedtext.h"
#include "common/labels.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/safemath.h"
#include "common/unffile.h"
#include "common/vecfile.h"

using namespace mds;

namespace {

constexpr std::int32_t kLd = kUnfoldPoints;
constexpr std::int32_t kMostDims = kUnfoldDims;

enum Stop : int {
  kNoData = 1,
  kNoEcho = 2,
  kNoX = 3,
  kNoY = 4,
  kTooManyRows = 5,
  kTooManyColumns = 6,
  kTooManyDims = 7,
  // 8: too many columns for the sort of the start's eigenvalues (kEigneg).
  kNullAxis = 9,
  kNothingToUnfold = 10,
  kOverflow = 11,
};

using Labels = std::array<Label, kLd>;

struct Table {
  Str<80> heading;
  std::int32_t n = 0;
  std::int32_t m = 0;
  RowsByColumns d{};
  Labels rowAcronyms, rowHalves, columnAcronyms, columnHalves;
};

// TRNSPS: the columns become the rows, with their labels.
void trnsps(Table& t, RowsByColumns& buffer) {
  ColumnMajor d(t.d, kLd);
  ColumnMajor b(buffer, kLd);
  for (std::int32_t i = 1; i <= t.n; ++i)
    for (std::int32_t j = 1; j <= t.m; ++j) b(j, i) = d(i, j);
  for (std::int32_t i = 1; i <= t.m; ++i)
    for (std::int32_t j = 1; j <= t.n; ++j) d(i, j) = b(i, j);
  for (std::size_t i = 0; i < static_cast<std::size_t>(t.n); ++i) {
    std::swap(t.rowAcronyms[i], t.columnAcronyms[i]);
    std::swap(t.rowHalves[i], t.columnHalves[i]);
  }
  for (std::size_t i = static_cast<std::size_t>(t.n); i < static_cast<std::size_t>(t.m); ++i) {
    t.rowAcronyms[i] = t.columnAcronyms[i];
    t.rowHalves[i] = t.columnHalves[i];
  }
  std::swap(t.n, t.m);
}

double askReal(std::string_view prompt) {
  put(kUnitScreen, prompt);
  double v = 0.0;
  getFree(kUnitKeys, {v});
  return v;
}

std::int32_t askDimension(std::int32_t n, std::int32_t m) {
  std::int32_t ndim =
      typedCount(askReal("(/,' Input the dimension required for the vectors,',' default value is 2,',/,"
                         "' and is adopted if a negative value is input ')"));
  if (ndim <= 0) ndim = 2;
  if (ndim > kMostDims) {
    putBoth("(/,' Required level ',I2,' Space available for ',I2)", {ndim, kMostDims});
    endrun(kTooManyDims);
  }
  return std::min({ndim, n, m});
}

double askCriterion() {
  double eps = askReal(
      "(/,' Input the convergence criterion for the mean square',' error',/,"
      "' default value is .000001,',' and is adopted if a negative value is input ')");
  return eps <= 0.0 ? 1.0E-6 : eps;
}

std::int32_t askCycles() {
  std::int32_t ncyc =
      typedCount(askReal("(/,' Input maximum number of cycles, default value is 500',/,"
                         "' and is adopted if a negative value is input ')"));
  return ncyc <= 0 ? 500 : ncyc;
}

// DCENTR: b = a - row mean - column mean + grand mean of a = -d*d/2.
void dcentr(const RowsByColumns& dis, std::int32_t n, std::int32_t m, std::span<double> r, std::span<double> c,
            RowsByColumns& centred) {
  ColumnMajor d(dis, kLd);
  ColumnMajor b(centred, kLd);
  double g = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) element(r, i) = 0.0;
  for (std::int32_t j = 1; j <= m; ++j) {
    double s = 0.0;
    for (std::int32_t i = 1; i <= n; ++i) {
      const double v = d(i, j);
      const double a = -v * v / 2.0;
      b(i, j) = a;
      s += a;
      element(r, i) += a;
    }
    element(c, j) = s / static_cast<double>(n);
    g += s;
  }
  for (std::int32_t i = 1; i <= n; ++i) element(r, i) /= static_cast<double>(m);
  g /= static_cast<double>(n) * static_cast<double>(m);
  for (std::int32_t j = 1; j <= m; ++j)
    for (std::int32_t i = 1; i <= n; ++i)
      b(i, j) = b(i, j) - element(r, i) - element(c, j) + g;
}

// EIGSCL: scales the leading eigenvectors by the roots of their eigenvalues
// while these are above zero and reach eps times the largest, whose
// rounding they carry; ndim becomes the number scaled. The roots become the
// extents of the start's axes, so an eigenvalue that the cycles would take
// for a collapsed axis is not scaled either. Eigenvalues beyond the range
// are passed on to the cycles, which report them.
void eigscl(RowsByColumns& vectors, std::span<const double> lambda, std::int32_t nn, std::int32_t& ndim, double eps) {
  ColumnMajor z(vectors, kLd);
  const std::int32_t wanted = ndim;
  const double largest = element(lambda, 1);
  const double least = std::isfinite(largest) ? std::fmax(eps, kNullAxisRatio) * largest : 0.0;
  for (std::int32_t k = 1; k <= wanted; ++k) {
    const double l = element(lambda, k);
    if (l <= 0.0 || l < least) {
      putBoth("(/,' Negative eigen value located in first ',I1,/)", {ndim});
      return;
    }
    ndim = k;
    const double root = std::sqrt(l);
    for (std::int32_t i = 1; i <= nn; ++i) z(i, k) *= root;
  }
}

// Dissimilarities whose largest lies beyond [1 / kDissimilarityBound,
// kDissimilarityBound] are unfolded divided by a power of two near it: the
// cross products of the start and the terms of the secular function, of
// the fourth and sixth powers of the dissimilarities, would overflow or
// vanish. The unfolding scales with the data, and within the bounds none
// of its bits changes.
constexpr double kDissimilarityBound = 0x1p128;

// The run's arrays, too large for the stack.
Table data;
RowsByColumns b{}, c{}, z{};
std::array<double, kLd> lambda{}, e{}, rowMeans{}, columnMeans{};
PointsByDims x{}, y{};
UnfoldingWork work;

// STARTC: the column configuration from the eigenvectors of B'B.
void startc(std::int32_t& ndim, double eps) {
  dcentr(data.d, data.n, data.m, rowMeans, columnMeans, b);
  ColumnMajor centred(b, kLd);
  ColumnMajor cross(c, kLd);
  ColumnMajor vectors(z, kLd);
  ColumnMajor start(y, kLd);
  for (std::int32_t i = 1; i <= data.m; ++i)
    for (std::int32_t k = 1; k <= i; ++k) {
      double s = 0.0;
      for (std::int32_t l = 1; l <= data.n; ++l) s += centred(l, i) * centred(l, k);
      cross(i, k) = s;
    }
  eigdsc(kEigneg, c, kLd, data.m, lambda, z, kLd, e);
  eigscl(z, lambda, data.m, ndim, eps);
  for (std::int32_t k = 1; k <= ndim; ++k)
    for (std::int32_t i = 1; i <= data.m; ++i) start(i, k) = vectors(i, k);
}

// WRXY: one configuration as a VEC file.
void wrxy(int unit, std::int32_t n, std::int32_t ndim, const Labels& acronyms, const Labels& halves,
          const PointsByDims& p, std::string_view set) {
  putUnfoldingHeading(unit, data.heading, ndim, set);
  putVecSize(unit, n, ndim);
  putVecRows(unit, acronyms, halves, p.data(), n, ndim, kLd);
}

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Drisket: metric unfolding"});
  FileName unfName, echoName, xName, yName;
  needInput(kUnitIn, unfName, "Input of the two way dissimilarities [.UNF]", "UNF", kNoData);
  needEcho(echoName, kNoEcho);
  needOutput(kUnitOut, xName, "Ouput of the standardized X vector [.VEC]", kNoX);
  needOutput(kUnitOut2, yName, "Ouput of the standardized Y vector [.VEC]", kNoY);

  getUnfFile(kUnitIn, {kUnfReaderLimit, kUnfReaderLimit, kTooManyRows, kTooManyColumns, kNothingToUnfold, endrun},
             data.heading, data.n, data.m, data.d, kLd, data.rowAcronyms, data.rowHalves, data.columnAcronyms,
             data.columnHalves);
  if (data.n < data.m) trnsps(data, b);

  std::int32_t ndim = askDimension(data.n, data.m);
  const double eps = askCriterion();
  const std::int32_t ncyc = askCycles();
  put(kUnitEcho, "(/,' A ',I1,' dimensional solution is required to an',' accuracy of ',G12.2,/,' in ',I3,' cycles',/)",
      {ndim, eps, ncyc});

  const double unit = scaleColumnsBeyond(data.d.data(), kLd, data.n, data.m, kDissimilarityBound);
  startc(ndim, eps);
  const UnfoldingResult fit =
      unfold(data.d, data.n, data.m, ndim, x, y, eps, ncyc, work, {kNullAxis, endrun}, unit);
  if (!std::isfinite(fit.mse))
    endTooLarge("The dissimilarities are too large to scale, the solution overflows", kOverflow);
  multiplyColumns(x.data(), kLd, data.n, ndim, unit);
  multiplyColumns(y.data(), kLd, data.m, ndim, unit);

  wrxy(kUnitOut, data.n, ndim, data.rowAcronyms, data.rowHalves, x, "X");
  wrxy(kUnitOut2, data.m, ndim, data.columnAcronyms, data.columnHalves, y, "Y");
  endrun(0);
}
