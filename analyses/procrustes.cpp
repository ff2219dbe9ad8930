#include "analyses/procrustes.h"

#include <cmath>
#include <cstddef>

#include "common/binaryscale.h"
#include "common/colmajor.h"
#include "common/eigen.h"
#include "common/records.h"
#include "common/safemath.h"

namespace mds {
namespace {

// Points whose largest coordinate lies beyond [1 / kCoordinateBound,
// kCoordinateBound] are fitted divided by a power of two near it: the
// products of C C' would overflow or vanish. The fit turns with the
// points and scales with their ratio, and within the bounds no bit of it
// changes.
constexpr double kCoordinateBound = 0x1p120;

// Divides the points by the power of two their size asks for, and returns
// it.
double scaleDown(FitPoints& x, std::int32_t n, std::int32_t p) {
  return scaleColumnsBeyond(x.data(), kFitPoints, n, p, kCoordinateBound);
}

// CENCOL: subtracts the column means, returns the sum of squares left. The
// means are formed of the points divided by the power of two their size
// asks for, and so are the centred points returned; their divisor is
// returned in `scale`.
double cencol(FitPoints& x, std::int32_t n, std::int32_t p, FitVector& means, double& scale) {
  ColumnMajor X(x, kFitPoints);
  const double before = scaleDown(x, n, p);
  for (std::int32_t k = 1; k <= p; ++k) {
    double s = 0.0;
    for (std::int32_t i = 1; i <= n; ++i) s += X(i, k);
    element(means, k) = sdiv(s, static_cast<double>(n));
    for (std::int32_t i = 1; i <= n; ++i) X(i, k) -= element(means, k);
    element(means, k) *= before;
  }
  scale = before * scaleDown(x, n, p);
  double tss = 0.0;
  for (std::int32_t k = 1; k <= p; ++k)
    for (std::int32_t i = 1; i <= n; ++i) tss += X(i, k) * X(i, k);
  return tss;
}

double dotprd(const FitSquare& v, std::int32_t l, std::int32_t j, std::int32_t p) {
  ColumnMajor V(v, kFitDims);
  double s = 0.0;
  for (std::int32_t i = 1; i <= p; ++i) s += V(i, l) * V(i, j);
  return s;
}

// GRMSCH: completes columns k+1..p of v to an orthonormal set from the unit
// vectors in turn, skipping those that reduce to nothing.
void grmsch(FitSquare& v, std::int32_t p, std::int32_t k, double eps, const FitStops& stops) {
  ColumnMajor V(v, kFitDims);
  // t runs on across the columns, so a unit vector is tried at most once. With p = 3 and column 1
  // equal to (1,0,0), t = 1 reduces to nothing, t = 2 fills column 2 and t = 3 fills column 3.
  std::int32_t t = 0;
  for (std::int32_t j = k + 1; j <= p; ++j) {
    for (;;) {
      ++t;
      if (t > p) {
        putBoth("(/,' Gram-Schmidt orthogonalisation has failed',/)");
        stops.end(stops.basis);
        return;
      }
      for (std::int32_t i = 1; i <= p; ++i) V(i, j) = 0.0;
      V(t, j) = 1.0;
      for (std::int32_t l = 1; l <= j - 1; ++l) {
        // The product uses the partly reduced column j, not the original unit vector, which limits
        // the build-up of rounding error.
        const double d = dotprd(v, l, j, p);
        for (std::int32_t i = 1; i <= p; ++i) V(i, j) -= d * V(i, l);
      }
      const double q = dotprd(v, j, j, p);
      if (q < eps) continue;
      const double root = std::sqrt(q);
      for (std::int32_t i = 1; i <= p; ++i) V(i, j) /= root;
      break;
    }
  }
}

// ROTMAT: R into ar, and cm := cm R.
void rotmat(const FitPoints& ct, FitPoints& cm, std::int32_t nc, std::int32_t p, OrthogonalFit& f,
            const FitStops& stops) {
  ColumnMajor T(ct, kFitPoints);
  ColumnMajor M(cm, kFitPoints);
  ColumnMajor C(f.cw, kFitDims);
  ColumnMajor A(f.ar, kFitDims);
  ColumnMajor U(f.uz, kFitDims);
  for (std::int32_t i = 1; i <= p; ++i)
    for (std::int32_t j = 1; j <= p; ++j) {
      double s = 0.0;
      for (std::int32_t k = 1; k <= nc; ++k) s += T(k, i) * M(k, j);
      C(i, j) = s;
    }
  for (std::int32_t i = 1; i <= p; ++i)
    for (std::int32_t j = 1; j <= p; ++j) {
      double s = 0.0;
      for (std::int32_t l = 1; l <= p; ++l) s += C(i, l) * C(j, l);
      A(i, j) = s;
    }

  const MachineConstants m = machar();
  double eps = m.eps;
  const GivenConstants given{eps, m.xmin / m.eps};
  eigdsc(kEigdscWendrel, f.ar, kFitDims, p, f.dv, f.uz, kFitDims, f.ew, &given);
  // eps now holds the solver's convergence constant. The rounding in C C'
  // is in proportion to its largest eigenvalue, and so are both tests.
  const double largest = element(f.dv, 1);
  if (element(f.dv, p) < -(1.0E5 * eps) * largest) {
    putBoth("(/,' Negative eigen values located ',G16.9,/)", {element(f.dv, p)});
    stops.end(stops.negative);
    return;
  }
  std::int32_t k = 0;
  while (k < p && element(f.dv, k + 1) > 0.0 && element(f.dv, k + 1) >= eps * largest) ++k;
  if (k != p) putBoth("(/,' ',I1,' zero eigen values located ')", {p - k});

  for (std::int32_t i = 1; i <= p; ++i)
    for (std::int32_t j = 1; j <= k; ++j) {
      double s = 0.0;
      for (std::int32_t mm = 1; mm <= p; ++mm) {
        double cross = 0.0;
        for (std::int32_t l = 1; l <= nc; ++l) cross += M(l, i) * T(l, mm);
        s += cross * U(mm, j);
      }
      C(i, j) = s / std::sqrt(element(f.dv, j));
    }
  if (k < p) grmsch(f.cw, p, k, eps, stops);

  for (std::int32_t i = 1; i <= p; ++i)
    for (std::int32_t j = 1; j <= p; ++j) {
      double s = 0.0;
      for (std::int32_t l = 1; l <= p; ++l) s += C(i, l) * U(j, l);
      A(i, j) = s;
    }
  for (std::int32_t i = 1; i <= nc; ++i) {
    for (std::int32_t j = 1; j <= p; ++j) {
      double s = 0.0;
      for (std::int32_t l = 1; l <= p; ++l) s += M(i, l) * A(l, j);
      element(f.ew, j) = s;
    }
    for (std::int32_t j = 1; j <= p; ++j) M(i, j) = element(f.ew, j);
  }
}

// DILATE: the scale factor, and cm scaled by it.
double dilate(const FitPoints& ct, FitPoints& cm, std::int32_t nc, std::int32_t p) {
  ColumnMajor T(ct, kFitPoints);
  ColumnMajor M(cm, kFitPoints);
  // t depends on the rotation, so rotmat must come first; q is the same before and after it.
  double t = 0.0, q = 0.0;
  for (std::int32_t k = 1; k <= p; ++k)
    for (std::int32_t i = 1; i <= nc; ++i) {
      t += T(i, k) * M(i, k);
      q += M(i, k) * M(i, k);
    }
  const double s = sdiv(t, q);
  for (std::int32_t k = 1; k <= p; ++k)
    for (std::int32_t i = 1; i <= nc; ++i) M(i, k) *= s;
  return s;
}

}  // namespace

void ortfit(FitPoints& ct, FitPoints& cm, std::int32_t nc, std::int32_t p, OrthogonalFit& fit, const FitStops& stops) {
  double targetScale = 1.0, mobileScale = 1.0;
  const double tt = cencol(ct, nc, p, fit.mt, targetScale);
  cencol(cm, nc, p, fit.mm, mobileScale);
  rotmat(ct, cm, nc, p, fit, stops);
  fit.s = std::ldexp(dilate(ct, cm, nc, p), std::ilogb(targetScale) - std::ilogb(mobileScale));
  ColumnMajor T(ct, kFitPoints);
  ColumnMajor M(cm, kFitPoints);
  double r = 0.0;
  for (std::int32_t k = 1; k <= p; ++k)
    for (std::int32_t i = 1; i <= nc; ++i) r += (T(i, k) - M(i, k)) * (T(i, k) - M(i, k));
  fit.stat = sdiv(r, tt);
  multiplyColumns(ct.data(), kFitPoints, nc, p, targetScale);
  multiplyColumns(cm.data(), kFitPoints, nc, p, targetScale);
  putBoth("(/,' Procrustes statistic ',D19.12,' a zero value implies',' total agreement',///)", {fit.stat});
}

}  // namespace mds
