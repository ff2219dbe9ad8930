#include "prep/measurewrite.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "common/binaryscale.h"
#include "common/matinv.h"
#include "common/records.h"
#include "common/runframe.h"

namespace mds {
namespace {

// A value that is not finite lies beyond the range: the measures take
// their scaled forms where only a sum would overflow.
void putValue(double d) {
  if (!std::isfinite(d)) {
    endTooLarge("The data are too large to measure, the dissimilarities overflow", kStopMeasureOverflow);
  }
  put(kUnitOut, "(G16.9)", {d});
}

// Every pair i > j: d(2,1), d(3,1), d(3,2), d(4,1), ...
template <class Value>
void writePairs(const DataView& v, Value value) {
  for (std::int32_t i = 2; i <= v.n; ++i)
    for (std::int32_t j = 1; j < i; ++j) putValue(value(i, j));
}

// Every triple i > j > l: d(3,2,1), d(4,2,1), d(4,3,1), d(4,3,2), ...
void writeTriples(const DataView& v) {
  for (std::int32_t i = 3; i <= v.n; ++i)
    for (std::int32_t j = 2; j < i; ++j)
      for (std::int32_t l = 1; l < j; ++l) putValue(dist3(v, i, j, l));
}

void askWeights(std::int32_t m, std::span<double> weights) {
  constexpr const char* kLayout = "(' ',A,I2,A,F7.2)";
  putBoth(kLayout, {" "});
  for (std::int32_t k = 1; k <= m; ++k) {
    // A reference, so the typed number lands directly in the caller's array; entries beyond m are
    // left as they were.
    double& w = weights[static_cast<std::size_t>(k - 1)];
    put(kUnitScreen, kLayout, {"Input weight for dimension ", k, " "});
    getFree(kUnitKeys, {w});
    put(kUnitEcho, kLayout, {"Weight for dimension ", k, " is ", w});
  }
}

void writeWeighted(const DataView& v, std::span<const double> weights) {
  bool imaginary = false;
  writePairs(v, [&](std::int32_t i, std::int32_t j) {
    double d = wdist(v, i, j, weights);
    // The exact comparison works because wdist returns this very constant, and a real distance is
    // never negative. The flag delays the message until all pairs are written, so it appears once
    // however many pairs are affected.
    if (d == kImaginary) imaginary = true;
    return d;
  });
  if (imaginary) putBoth("(/,' Error imaginery dissimilarity generated,',' set as missing value.',/)");
}

// Values below 1 are asked again; 1 itself is accepted.
double askLambda() {
  constexpr const char* kPrompt = "(/,' Input lamda for the Minkowski metric (lamda > 1) ')";
  put(kUnitEcho, kPrompt);
  double lambda = 0.0;
  // The screen repeats the question in each round, while the echo file has it once, followed by
  // the accepted value alone.
  do {
    put(kUnitScreen, kPrompt);
    getFree(kUnitKeys, {lambda});
  } while (lambda < 1.0);
  put(kUnitEcho, "(' ',G16.9)", {lambda});
  return lambda;
}

// Whether every value is finite and, unless zero, of full precision.
bool inFullRange(std::span<const double> values) {
  for (double x : values)
    if (x != 0.0 && !std::isnormal(x)) return false;
  return true;
}

// The inverse of the covariance matrix of x into w.covariance. False when
// the matrix or its inverse leaves the full range of the arithmetic; a
// fault of the inversion is returned in fault, reported.
bool invertCovariance(const DataView& x, MeasureWork& w, std::int32_t& fault) {
  const std::span<const double> c(w.covariance.data(),
                                  static_cast<std::size_t>(x.m) * static_cast<std::size_t>(x.m + 1) / 2);
  covariance(x, w.covariance);
  if (!inFullRange(c)) return false;
  const InversionTolerances tol = inversionTolerances();
  fault = matinv(w.covariance, x.m, w.work, tol.toldg, tol.tolof);
  return fault != 0 || inFullRange(c);
}

// The data with every column divided by the power of two nearest below its
// largest magnitude: the distance does not change with the scale of a
// column, and the scaled values neither overflow in their products nor
// leave covariances too small to invert.
DataView scaledColumns(const DataView& v, DataMatrix& scaled) {
  scaled.n = v.n;
  scaled.m = v.m;
  for (std::int32_t k = 1; k <= v.m; ++k) {
    const double* column = v.x + static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(v.ld);
    const double scale = binaryScale(largestMagnitude(column, static_cast<std::size_t>(v.n)));
    for (std::int32_t i = 1; i <= v.n; ++i) scaled(i, k) = v(i, k) / scale;
  }
  return scaled.view();
}

std::int32_t writeMahalanobis(const DataView& v, MeasureWork& w) {
  std::int32_t fault = 0;
  DataView x = v;
  if (!invertCovariance(x, w, fault)) {
    x = scaledColumns(v, w.scaled);
    invertCovariance(x, w, fault);
  }
  if (fault != 0) return fault;
  unpack(w.covariance, x.m, w.inverse);
  double values[kMahalanobisLanes];
  for (std::int32_t i = 2; i <= x.n; ++i)
    for (std::int32_t j = 1; j < i; j += kMahalanobisLanes) {
      const std::int32_t count = std::min(kMahalanobisLanes, i - j);
      covdst(x, i, j, count, w.inverse, w.diff, values);
      for (std::int32_t l = 0; l < count; ++l) putValue(values[l]);
    }
  return 0;
}

}  // namespace

std::int32_t writeMeasure(Measure measure, const DataView& v, MeasureWork& work) {
  // Adapts the measures that need only two rows; those with a further argument pass their own
  // lambda to writePairs.
  auto pairsOf = [&](double (*f)(const DataView&, std::int32_t, std::int32_t)) {
    writePairs(v, [&](std::int32_t i, std::int32_t j) { return f(v, i, j); });
  };
  switch (measure) {
    case kEuclidean:
      pairsOf(dist2);
      break;
    case kWeighted:
      askWeights(v.m, work.weights);
      writeWeighted(v, work.weights);
      break;
    case kMahalanobis:
      return writeMahalanobis(v, work);
    case kCityBlock:
      pairsOf(citybk);
      break;
    case kMinkowski: {
      double lambda = askLambda();
      writePairs(v, [&](std::int32_t i, std::int32_t j) { return powdst(v, i, j, lambda); });
      break;
    }
    case kCanberra:
      pairsOf(canber);
      break;
    case kBrayCurtis:
      pairsOf(sumrat);
      break;
    case kBhattacharyya:
      pairsOf(rootdf);
      break;
    case kAngular:
      pairsOf(angsep);
      break;
    case kCorrelation:
      pairsOf(correl);
      break;
    case kTriadic:
      writeTriples(v);
      break;
  }
  return 0;
}

}  // namespace mds
