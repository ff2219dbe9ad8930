/*
 * Factors the data matrix through the eigen analysis of its smaller cross product, then turns the
 * factors into plot coordinates and printed fit tables. In decompose the cross product goes into
 * b.c, eigdsc turns it into b.d and b.z, svdvec or matnltp derives b.s, b.u and b.v, and ranksv
 * sets b.r. alpcrd reads those results, so decompose must have run first.
 */
#include "plots/alphabiplot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/editing.h"
#include "common/eigen.h"
#include "common/records.h"
#include "common/safemath.h"

namespace mds {
namespace {

constexpr double kNegativeEigenvalue = -1.0E-11;
constexpr double kCellTolerance = 1.0E-5;
constexpr std::size_t kBar = 20;

// Offset of the 1-based element (i, j) in storage by columns: with ld 40, element (3, 2) lies at 1
// * 40 + 2 = 42.
std::size_t at(std::int32_t i, std::int32_t j, std::int32_t ld) {
  return static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(ld) + static_cast<std::size_t>(i - 1);
}
std::size_t idx(std::int32_t i) { return static_cast<std::size_t>(i - 1); }

// A value of the fit table in its ten columns: four decimals, or as many
// as fit beside the whole part, or the exponent form when not even the
// whole part fits.
std::string valueField(double v) {
  std::string field;
  for (int decimals = 4; decimals >= 0; --decimals) {
    field.clear();
    editFixed(field, v, 10, decimals);
    if (field.find('*') == std::string::npos) return field;
  }
  field.clear();
  editExponent(field, v, 10, 4, 'E');
  return field;
}

// The stars of the bar for a cumulative per cent: INT(0.19 CUM + 1) of the
// value as the table shows it, so that 100.000 fills the bar.
std::size_t barLength(double cum) {
  std::string shown;
  editFixed(shown, cum, 7, 3);
  double value = cum;
  // A cumulative 99.9999999 would give 19 stars; read back from its shown form 100.000 it gives
  // 20. A value too wide for seven columns is used as it is, and the clamp keeps the count within
  // the bar.
  if (shown.find('*') == std::string::npos) readRealField(shown, 0, value);
  return static_cast<std::size_t>(std::clamp(toInt(value * 0.19 + 1.0), 0, static_cast<int>(kBar)));
}

}  // namespace

void crscol(AlphaBiplot& b, const BiplotData& x) {
  for (std::int32_t i = 1; i <= x.m; ++i)
    for (std::int32_t j = 1; j <= i; ++j) {
      double s = 0.0;
      for (std::int32_t k = 1; k <= x.n; ++k) s += x(k, i) * x(k, j);
      b.c[at(i, j, kCrossLd)] = s;
      b.c[at(j, i, kCrossLd)] = s;
    }
}

// The N x N product fits b.c, whose order is kCrossLd, because decompose comes here only when N is
// below M.
void crsrow(AlphaBiplot& b, const BiplotData& x) {
  for (std::int32_t i = 1; i <= x.n; ++i)
    for (std::int32_t j = 1; j <= i; ++j) {
      double s = 0.0;
      for (std::int32_t k = 1; k <= x.m; ++k) s += x(i, k) * x(j, k);
      b.c[at(i, j, kCrossLd)] = s;
      b.c[at(j, i, kCrossLd)] = s;
    }
}

void svdvec(AlphaBiplot& b, const BiplotData& x, EndRoutine end, int stop) {
  const std::int32_t p = x.m;
  // X'X has no negative eigenvalue; the solver's rounding gives small ones
  // in the proportion of the largest, which are taken as 0.
  const double least = kNegativeEigenvalue * std::max(1.0, b.d[0]);
  // The limit counts on eigdsc leaving the largest eigenvalue first. With a largest of 1.0E6 it is
  // -1.0E-5; with 0.5 it stays at -1.0E-11.
  for (std::int32_t i = 1; i <= p; ++i) {
    if (b.d[idx(i)] < least) {
      putBoth("(' NEGATIVE SQUARE ROOT !! ',G16.9)", {b.d[idx(i)]});
      end(stop);
    }
    b.s[idx(i)] = ssqrt(b.d[idx(i)]);
  }
  for (std::int32_t j = 1; j <= p; ++j)
    for (std::int32_t i = 1; i <= p; ++i) b.v[at(i, j, kCrossLd)] = b.z[at(i, j, kCrossLd)];
  // Column j of U is X times column j of V divided by singular value j, which follows from X V = U
  // S.
  for (std::int32_t i = 1; i <= x.n; ++i)
    for (std::int32_t j = 1; j <= p; ++j) {
      double s = 0.0;
      for (std::int32_t k = 1; k <= p; ++k) s += sdiv(x(i, k) * b.v[at(k, j, kCrossLd)], b.s[idx(j)]);
      b.u[at(i, j, kBiplotRows)] = s;
    }
}

void matnltp(AlphaBiplot& b, const BiplotData& x) {
  const std::int32_t n = x.n, p = x.m;
  // eigdsc was run with order N here, so there are only N eigenvalues and vectors: with N 3 and P
  // 5, singular values 4 and 5 and columns 4 and 5 of U are set to 0.
  for (std::int32_t i = 1; i <= p; ++i) b.s[idx(i)] = i <= n ? ssqrt(b.d[idx(i)]) : 0.0;
  for (std::int32_t j = 1; j <= p; ++j)
    for (std::int32_t i = 1; i <= n; ++i) b.u[at(i, j, kBiplotRows)] = j <= n ? b.z[at(i, j, kCrossLd)] : 0.0;
  for (std::int32_t i = 1; i <= p; ++i)
    for (std::int32_t k = 1; k <= p; ++k) {
      double s = 0.0;
      for (std::int32_t m = 1; m <= n; ++m) s += sdiv(x(m, i) * b.u[at(m, k, kBiplotRows)], b.s[idx(k)]);
      b.v[at(i, k, kCrossLd)] = s;
    }
  put(kUnitScreen, "(' CROSS CHECK IN MATNLTP')");
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= p; ++j) {
      double t = 0.0;
      for (std::int32_t m = 1; m <= p; ++m) t += b.u[at(i, m, kBiplotRows)] * b.s[idx(m)] * b.v[at(j, m, kCrossLd)];
      if (std::fabs(x(i, j) - t) > kCellTolerance) put(kUnitScreen, "(' ERROR IN CELL ',2I4)", {i, j});
    }
}

void ranksv(AlphaBiplot& b, std::int32_t order) {
  const double tol = 100.0 * machar().eps;
  const std::int32_t k = std::min(order, kBiplotRank);
  // The singular values come from the eigenvalues of a cross product, whose
  // rounding is in the proportion of the largest: a singular value counts
  // when its square stands above that rounding.
  const double least = tol * b.s[0] * b.s[0];
  b.r = 0;
  // Stopping at the first failure counts on descending singular values. The comparison is strict,
  // so a matrix of zeros gets rank 0.
  for (std::int32_t i = 1; i <= k; ++i) {
    if (!(b.s[idx(i)] * b.s[idx(i)] > least)) break;
    b.r = i;
  }
}

void decompose(AlphaBiplot& b, const BiplotData& x, int negativeStop) {
  if (x.n >= x.m) {
    crscol(b, x);
    eigdsc(kEigdscSellick, b.c, kCrossLd, x.m, b.d, b.z, kCrossLd, b.e);
    svdvec(b, x, endrun, negativeStop);
    ranksv(b, x.m);
  } else {
    crsrow(b, x);
    eigdsc(kEigdscSellick, b.c, kCrossLd, x.n, b.d, b.z, kCrossLd, b.e);
    matnltp(b, x);
    ranksv(b, x.n);
  }
}

// The two exponents add up to 1, so G H' is the same for any alpha: a singular value of 4 with
// alpha 0.5 puts a factor 2 on each side. Columns beyond b.r are not written.
void alpcrd(AlphaBiplot& b, const BiplotData& x, double alpha) {
  for (std::int32_t k = 1; k <= b.r; ++k) {
    const double rowPower = std::pow(b.s[idx(k)], alpha);
    const double columnPower = std::pow(b.s[idx(k)], 1.0 - alpha);
    for (std::int32_t i = 1; i <= x.n; ++i) b.g[at(i, k, kBiplotRows)] = b.u[at(i, k, kBiplotRows)] * rowPower;
    for (std::int32_t j = 1; j <= x.m; ++j) b.h[at(j, k, kCrossLd)] = b.v[at(j, k, kCrossLd)] * columnPower;
  }
}

void fittab(std::span<const double> values) {
  double sum = 0.0;
  for (double v : values) sum += v;
  putBoth(
      "(/,' Sum of values is ',F12.4,/,' Axis   Value       % of sum   Cumulative %','          Cumulative',/,"
      "' ',47X,'0------------------|')",
      {sum});
  double cum = 0.0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double pct = sdiv(values[i] * 100.0, sum);
    cum += pct;
    const std::size_t stars = barLength(cum);
    Str<kBar> bar;
    for (std::size_t k = 1; k <= stars; ++k) bar.at(k) = '*';
    putBoth("(' ',I3,1X,A10,6X,F7.4,5X,F7.3,8X,A20)",
            {static_cast<std::int32_t>(i + 1), valueField(values[i]), pct, cum, bar});
  }
}

void vartab(std::span<const double> d) {
  putBoth("(/,' Proportion of the variance accounted for',/)");
  fittab(d);
}

// The caller's eigenvalues are overwritten with their roots for the first table and squared back
// for the second, so they return only up to rounding. Eigenvalues 9 and 1 show as 75 and 25 per
// cent, then as 90 and 10.
void centab(std::span<double> d) {
  for (double& v : d) v = ssqrt(v);
  putBoth("(/,' Proportion of the centered data matrix accounted for',/)");
  fittab(d);
  for (double& v : d) v = v * v;
  putBoth("(/,' Proportion of the covariance accounted for',/)");
  fittab(d);
  putBoth("(/,' Malhanobis distance between observations ',F7.4,/)",
          {sdiv(2.0, static_cast<double>(d.size()))});
}

// ld must be the one the array was laid out with: kBiplotRows for b.g, kCrossLd for b.h. With m 4
// and e -0.5 every coordinate is multiplied by 1 / 2 = 0.5.
void ptscal(std::span<double> points, std::int32_t count, std::int32_t r, std::int32_t ld, std::int32_t m, double e) {
  const double base = static_cast<double>(m);
  // A negative power of 0 would divide by zero: it gives 0.
  const double factor = e < 0.0 ? sdiv(1.0, std::pow(base, -e)) : std::pow(base, e);
  for (std::int32_t k = 1; k <= r; ++k)
    for (std::int32_t i = 1; i <= count; ++i) points[at(i, k, ld)] *= factor;
}

}  // namespace mds
