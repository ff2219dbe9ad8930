/*
 * Fits points to dissimilarities by steepest descent on Sammon's criterion. rdpscl divides the
 * data by their maximum and hands that value back; wlsfit works wholly in the scaled units, and
 * finiteFit and wrvecl take the same value to return to the units of the data. Each cycle of
 * wlsfit centres the points, takes the distances, and from these the criterion, the gradient and
 * the step, and moves the points last.
 */
#include "scaling/sammon.h"

#include <algorithm>
#include <cmath>

#include "common/centring.h"
#include "common/records.h"
#include "common/safemath.h"
#include "common/vecfile.h"

namespace mds {
namespace {

constexpr double kNoCriterion = 1e10;

double sumOfSquares(const PointMatrix& a, int n, int ndim) {
  double s = 0.0;
  for (int m = 0; m < ndim; ++m) {
    const double* c = a.column(m);
    for (int i = 0; i < n; ++i) s += c[i] * c[i];
  }
  return s;
}

}  // namespace

double rdpscl(const PairReading& form, Dissimilarities& data) {
  rdpair(form, data);
  const auto kept = std::span<double>(data.delta).first(static_cast<std::size_t>(data.npair));
  // rdpair ends the run when no value is left to scale, so there is a first one to start from.
  double dmax = kept[0];
  for (double v : kept.subspan(1))
    if (v > dmax) dmax = v;
  for (double& v : kept) v = sdiv(v, dmax);
  return dmax;
}

double sammonCriterion(std::span<const double> d, std::span<const double> delta, int npair, double sumd) {
  double e = 0.0;
  for (int k = 0; k < npair; ++k) {
    const double r = d[k] - delta[k];
    e += sdiv(r * r, delta[k]);
  }
  return sdiv(e, sumd);
}

void wlsgrd(PointMatrix& g, std::span<const double> d, const PointMatrix& x, std::span<const double> delta, int n,
            int ndim, int npair, double sumd, std::span<const std::int32_t> code, CodeBase base) {
  for (int m = 0; m < ndim; ++m) std::fill_n(g.column(m), n, 0.0);
  for (int k = 0; k < npair; ++k) {
    int i, j;
    base.objects(code[k], i, j);
    // The derivative of the criterion by d is 2 (d - delta) / (delta sumd); the further d in the
    // divisor turns the coordinate difference below into the derivative of d. With d 0.5, delta 1
    // and sumd 2, f is -1, and descent moves the two points apart.
    const double f = sdiv(2.0 * (d[k] - delta[k]), delta[k] * d[k] * sumd);
    for (int m = 0; m < ndim; ++m) {
      const double share = f * (x(i, m) - x(j, m));
      g(i, m) += share;
      g(j, m) -= share;
    }
  }
}

SammonResult wlsfit(FitData& fit, FitWork& work, const SammonForm& form, int ncyc, int carried, double step) {
  const int n = fit.n, ndim = fit.ndim, npair = fit.npair;
  const int lastCycle = std::min(ncyc, static_cast<int>(work.stress.size()));
  const int nprint = ncyc > 10 ? 10 : 1;
  const double fn = static_cast<double>(n);
  const std::span<double> x(fit.x.data(), fit.x.ld() * static_cast<std::size_t>(fit.x.cols()));
  const auto ld = static_cast<std::int32_t>(fit.x.ld());
  auto progress = [&](double value, double g, int ictot) {
    putBoth("(' Value  ',F8.4,'  Gradient  ',F8.4,'  Step length  ',F8.4,'  after ',I3,' cycles')",
            {value, g, step, ictot});
  };

  double sumd = 0.0;
  for (int k = 0; k < npair; ++k) sumd += fit.delta[k];
  // Far above any usual criterion, so that the test of change does not end the first cycle.
  double eprev = kNoCriterion;
  double g = 0.0;
  int icyc = 1;
  for (;;) {
    cntcol(x, n, ndim, ld);
    eucdst(work.d, ndim, npair, fit.x, fit.code, fit.base);
    const double e = sammonCriterion(work.d, fit.delta, npair, sumd);
    work.stress[static_cast<std::size_t>(icyc - 1)] = e;
    if (e <= form.tolerance) break;
    if (std::fabs(e - eprev) <= form.change) break;
    eprev = e;

    wlsgrd(work.g, work.d, fit.x, fit.delta, n, ndim, npair, sumd, fit.code, fit.base);
    g = std::sqrt(sumOfSquares(work.g, n, ndim) / fn);
    if (g <= form.tolerance) break;

    const int ictot = carried + icyc;
    // The step shown is that of the previous move, or the starting one in cycle 1, since stepsz
    // comes after.
    if (icyc == 1 || icyc % nprint == 0) progress(e, g, ictot);

    stepsz(work.stress, icyc, step, work.g, work.gprev, n, ndim);
    if (step <= form.tolerance) break;

    descend(fit.x, work.g, work.gprev, n, ndim, step, g);
    // The count steps back to the last cycle that has an entry in work.stress: with lastCycle 5, 6
    // returns to 5 and stress[4] is reported.
    if (++icyc > lastCycle) {
      --icyc;
      break;
    }
  }

  SammonResult r;
  r.icyc = icyc;
  r.ictot = carried + icyc;
  r.value = work.stress[static_cast<std::size_t>(icyc - 1)];
  r.g = g;
  r.step = step;
  if (icyc % nprint != 0) progress(r.value, g, r.ictot);
  return r;
}

// A finite coordinate can still overflow once multiplied by dmax, so the product is tested. x must
// be in the scaled units, before wrvecl changes it.
bool finiteFit(const SammonResult& r, const PointMatrix& x, int n, int ndim, double dmax) {
  if (!std::isfinite(r.value)) return false;
  for (int m = 0; m < ndim; ++m)
    for (int i = 0; i < n; ++i)
      if (!std::isfinite(x(i, m) * dmax)) return false;
  return true;
}

void wrvecl(const Dissimilarities& data, int ndim, PointMatrix& x, std::int32_t ictot, double step, double dmax) {
  for (int m = 0; m < ndim; ++m) {
    double* c = x.column(m);
    for (int i = 0; i < data.n; ++i) c[i] *= dmax;
  }
  wrvec(data.heading, data.n, ndim, data.acronyms, data.halves, x.data(), ictot, step, x.ld(), kTagLeastSquares);
}

}  // namespace mds
