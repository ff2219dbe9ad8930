// Metric least squares scaling with Sammon's criterion: points whose
// distances d match the dissimilarities themselves, found by steepest
// descent on E = (sum of (d - delta) squared / delta) / (sum of delta)
// with Kruskal's step-size rule. The dissimilarities are divided by the
// largest of them before the fit, the configuration is centred but not
// scaled in every cycle, and the coordinates are written in the units of
// the data again.
//
// Wherever a divisor is exactly 0 the quotient is 0: a pair whose
// dissimilarity is 0 adds nothing to E or to its gradient.
#pragma once

#include <cstdint>
#include <span>

#include "scaling/arrays.h"
#include "scaling/nonmetric.h"
#include "scaling/pairs.h"

namespace mds {

// RDPSCL: the dissimilarities read as rdpair reads them, then divided by
// the largest, which is returned.
double rdpscl(const PairReading& form, Dissimilarities& data);

// Sammon's criterion of the distances d of the pairs, sumd the sum of the
// dissimilarities.
double sammonCriterion(std::span<const double> d, std::span<const double> delta, int npair, double sumd);

// WLSGRD: the gradient of the criterion with respect to the points.
void wlsgrd(PointMatrix& g, std::span<const double> d, const PointMatrix& x, std::span<const double> delta, int n,
            int ndim, int npair, double sumd, std::span<const std::int32_t> code, CodeBase base);

struct SammonForm {
  double tolerance = 1e-11;  // of the criterion, gradient and step tests
  double change = 1e-6;      // the loop ends once E changes by no more
};

struct SammonResult {
  int icyc = 0;   // the last cycle of this run
  int ictot = 0;  // cycles in all, with those carried
  double value = 0;  // the criterion of the last cycle
  double g = 0;
  double step = 0;
};

// Runs the cycles (at least one) with their progress lines on the screen
// and the echo file; work.stress keeps the history of the criterion.
SammonResult wlsfit(FitData& fit, FitWork& work, const SammonForm& form, int ncyc, int carried, double step);

// Whether the criterion and every coordinate, multiplied back by the
// largest dissimilarity, are finite.
bool finiteFit(const SammonResult& r, const PointMatrix& x, int n, int ndim, double dmax);

// WRVECL: the configuration multiplied back by the largest dissimilarity,
// in place, and written to unit 8 with the least squares tag.
void wrvecl(const Dissimilarities& data, int ndim, PointMatrix& x, std::int32_t ictot, double step, double dmax);

}  // namespace mds
