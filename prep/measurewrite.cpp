#include "prep/measurewrite.h"

#include <cmath>
#include <span>

#include "common/eigen.h"
#include "common/matinv.h"
#include "common/records.h"
#include "common/runframe.h"

namespace mds {
namespace {

// A value that is not finite lies beyond the range: the measures take
// their scaled forms where only a sum would overflow.
void putValue(double d) {
  if (!std::isfinite(d)) {
    putBoth("(/,' The data are too large to measure, the dissimilarities overflow')");
    endrun(kStopMeasureOverflow);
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
  do {
    put(kUnitScreen, kPrompt);
    getFree(kUnitKeys, {lambda});
  } while (lambda < 1.0);
  put(kUnitEcho, "(' ',G16.9)", {lambda});
  return lambda;
}

std::int32_t writeMahalanobis(const DataView& v, MeasureWork& w) {
  covariance(v, w.covariance);
  MachineConstants mc = machar();
  std::int32_t fault = matinv(w.covariance, v.m, w.work, std::sqrt(mc.xmin), mc.xmin);
  if (fault != 0) return fault;
  writePairs(v, [&](std::int32_t i, std::int32_t j) { return covdst(v, i, j, w.covariance); });
  return 0;
}

}  // namespace

std::int32_t writeMeasure(Measure measure, const DataView& v, MeasureWork& work) {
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
