/*
 * Fits a set of symmetric matrices with a trilinear model by alternating least squares. dcen3w
 * prepares the data in place, and initmd fills the modes that have no start values; the flags it
 * leaves decide which modes the first cycle solves. fitModes then drives the cycles through
 * updateMode, where rhsals and grmhad form the normal equations from the two fixed modes and
 * solvmd solves them into the third. AlsWork is scratch rewritten by each update, so nothing in it
 * carries over.
 */
#include "analyses/threeway.h"

#include <cmath>
#include <cstddef>
#include <string_view>
#include <vector>

#include "common/binaryscale.h"
#include "common/matinv.h"
#include "common/random.h"
#include "common/records.h"
#include "common/safemath.h"

namespace mds {
namespace {

// The smallest data value that enters a right-hand side, the smallest
// residual that counts, the smallest column sum of squares that is scaled.
constexpr double kNegligible = 1.0E-11;

// An individual's dissimilarities whose largest lies beyond
// [1 / kDissimilarityBound, kDissimilarityBound] are divided by a power of
// two near it before they are centred: their sum of squares, of the fourth
// power of the dissimilarities, would overflow or vanish. The matrix is
// then scaled to unit sum of squares, so no bit of it changes.
constexpr double kDissimilarityBound = 0x1p128;

void fillRandom(ModeMatrix& x, std::int32_t ndim) {
  for (std::int32_t i = 1; i <= x.rows; ++i)
    for (std::int32_t t = 1; t <= ndim; ++t) x(i, t) = uniran();
}

}  // namespace

void dcen3w(ThreeWayData& d) {
  const std::int32_t n = d.n;
  std::array<double, kThreeWayMost> r{};
  for (std::int32_t l = 1; l <= d.k; ++l) {
    const double scale = binaryScaleBeyond(
        largestMagnitude(&d.at(l, 1), static_cast<std::size_t>(packedAt(n, n)), kThreeWayMost), kDissimilarityBound);
    if (scale != 1.0)
      for (std::int32_t p = 1; p <= packedAt(n, n); ++p) d.at(l, p) /= scale;
    r.fill(0.0);
    double g = 0.0;
    // Only the strict lower triangle is read. Each value enters the sums of its row and its column
    // and counts twice in g, as in the full square matrix with a zero diagonal.
    for (std::int32_t i = 2; i <= n; ++i)
      for (std::int32_t j = 1; j < i; ++j) {
        const double dis = d.at(l, packedAt(i, j));
        const double v = -dis * dis / 2.0;
        r[static_cast<std::size_t>(i - 1)] += v;
        r[static_cast<std::size_t>(j - 1)] += v;
        g += 2.0 * v;
      }
    for (std::int32_t i = 1; i <= n; ++i) r[static_cast<std::size_t>(i - 1)] /= n;
    g = g / n / n;
    // The means must be complete here, because this pass overwrites the dissimilarities in place.
    // With n = 2 and a dissimilarity of 2, v is -2, both means and g are -1, and the packed values
    // become 1, -1, 1.
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= i; ++j) {
        double& e = d.at(l, packedAt(i, j));
        const double v = i == j ? 0.0 : -e * e / 2.0;
        e = v - r[static_cast<std::size_t>(i - 1)] - r[static_cast<std::size_t>(j - 1)] + g;
      }
  }
  for (std::int32_t l = 1; l <= d.k; ++l) {
    double s = 0.0;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= i; ++j) {
        const double e = d.at(l, packedAt(i, j));
        // An off-diagonal value is stored once but stands twice in the square matrix: 1, -1, 1
        // give 1 + 2 + 1 = 4, a norm of 2.
        s += (j < i ? 2.0 : 1.0) * (e * e);
      }
    const double norm = std::sqrt(s);
    for (std::int32_t p = 1; p <= packedAt(n, n); ++p) d.at(l, p) = sdiv(d.at(l, p), norm);
  }
}

void initmd(Modes& m, ModeFlags& f) {
  const std::int32_t s = f.fa + f.fb + f.fc;
  // With nothing to draw, the flags are raised so that the first cycle of fitModes solves all
  // three modes instead of none.
  if (s == 0) {
    setflg(f, 1);
    return;
  }
  std::string_view text;
  if (f.fa == 1) text = s == 3 ? "A, B & C" : s == 2 ? (f.fb == 1 ? "A & B" : "A & C") : "A";
  else if (f.fb == 1) text = f.fc == 1 ? "B & C" : "B";
  else text = "C";
  std::vector<Out> letters;
  for (std::size_t i = 0; i < text.size(); ++i) letters.emplace_back(text.substr(i, 1));
  putBoth("(/,' Initiallises ',8A1,/)", letters);

  setSeeds(1, 1, 1);
  if (f.fa != 0) fillRandom(m.a, m.ndim);
  if (f.fb != 0) fillRandom(m.b, m.ndim);
  if (f.fc != 0) fillRandom(m.c, m.ndim);
}

double facsel(double e, std::int32_t flag) { return flag == 0 ? 1.0 : e; }

void rhsals(const ThreeWayData& d, const Modes& m, ModeMatrix& r, const UpdateFlags& ifl) {
  const std::int32_t ndim = m.ndim;
  for (std::int32_t q = 1; q <= r.rows; ++q)
    for (std::int32_t t = 1; t <= ndim; ++t) r(q, t) = 0.0;
  for (std::int32_t i = 1; i <= d.k; ++i)
    for (std::int32_t j = 1; j <= d.n; ++j)
      for (std::int32_t l = 1; l <= d.n; ++l) {
        const double v = d.element(i, j, l);
        if (std::fabs(v) < kNegligible) continue;
        // The element is gathered in the row of its index along the solved mode: individual i for
        // A, object j for B, object l for C.
        const std::int32_t q = ifl[0] == 0 ? i : ifl[1] == 0 ? j : l;
        for (std::int32_t t = 1; t <= ndim; ++t)
          r(q, t) += v * facsel(m.a(i, t), ifl[0]) * facsel(m.b(j, t), ifl[1]) * facsel(m.c(l, t), ifl[2]);
      }
}

// The elementwise product of the two Gram matrices equals the cross products of all pairwise row
// products of the fixed modes, so that large matrix is never built. The solved mode contributes a
// neutral 1.0.
void grmhad(const Modes& m, std::span<double> g, const UpdateFlags& ifl) {
  auto gram = [](const ModeMatrix& x, std::int32_t flag, std::int32_t s, std::int32_t t) {
    if (flag != 1) return 1.0;
    double sum = 0.0;
    for (std::int32_t i = 1; i <= x.rows; ++i) sum += x(i, s) * x(i, t);
    return sum;
  };
  for (std::int32_t s = 1; s <= m.ndim; ++s)
    for (std::int32_t t = 1; t <= s; ++t)
      g[static_cast<std::size_t>(packedAt(s, t) - 1)] =
          gram(m.a, ifl[0], s, t) * gram(m.b, ifl[1], s, t) * gram(m.c, ifl[2], s, t);
}

double solvmd(ModeMatrix& x, const ModeMatrix& r, std::int32_t ndim, std::span<double> g, std::span<double> w,
              const InversionTolerances& tol) {
  // The inverse replaces g in the same packed storage, so grmhad has to form g afresh before each
  // solution.
  matinv(g, ndim, w, tol.toldg, tol.tolof);
  auto ginv = [&](std::int32_t s, std::int32_t t) {
    return g[static_cast<std::size_t>((s >= t ? packedAt(s, t) : packedAt(t, s)) - 1)];
  };
  double dev = 0.0;
  for (std::int32_t i = 1; i <= x.rows; ++i)
    for (std::int32_t s = 1; s <= ndim; ++s) {
      double y = 0.0;
      for (std::int32_t t = 1; t <= ndim; ++t) y += r(i, t) * ginv(s, t);
      dev += (x(i, s) - y) * (x(i, s) - y);
      x(i, s) = y;
    }
  return dev / (static_cast<double>(x.rows) * ndim);
}

double err3w(const ThreeWayData& d, const Modes& m) {
  double err = 0.0;
  for (std::int32_t i = 1; i <= d.k; ++i)
    for (std::int32_t j = 1; j <= d.n; ++j)
      for (std::int32_t l = 1; l <= d.n; ++l) {
        double model = 0.0;
        for (std::int32_t t = 1; t <= m.ndim; ++t) model += m.a(i, t) * m.b(j, t) * m.c(l, t);
        double res = model - d.element(i, j, l);
        // The floor keeps the error above zero: a perfect fit still gives about 1.0E-22, so with
        // an errtol of 0 the cycles run on to ncyc.
        if (std::fabs(res) < kNegligible) res = kNegligible;
        err += res * res;
      }
  return err / (static_cast<double>(d.k) * d.n * d.n);
}

void cnormc(ModeMatrix& c, std::int32_t ndim) {
  for (std::int32_t t = 1; t <= ndim; ++t) {
    double mean = 0.0;
    for (std::int32_t i = 1; i <= c.rows; ++i) mean += c(i, t);
    mean /= c.rows;
    for (std::int32_t i = 1; i <= c.rows; ++i) c(i, t) -= mean;
  }
  for (std::int32_t t = 1; t <= ndim; ++t) {
    double s = 0.0;
    for (std::int32_t i = 1; i <= c.rows; ++i) s += c(i, t) * c(i, t);
    // Dividing a column that centring has left almost empty by its tiny norm would blow its
    // rounding up to full size.
    if (s < kNegligible) s = 1.0;
    const double norm = std::sqrt(s);
    for (std::int32_t i = 1; i <= c.rows; ++i) c(i, t) /= norm;
  }
}

void copybc(ModeMatrix& b, const ModeMatrix& c, std::int32_t ndim) {
  for (std::int32_t i = 1; i <= b.rows; ++i)
    for (std::int32_t t = 1; t <= ndim; ++t) b(i, t) = c(i, t);
}

void setflg(ModeFlags& f, std::int32_t v) { f = {v, v, v}; }

double updateMode(const ThreeWayData& d, Modes& m, const UpdateFlags& ifl, AlsWork& work,
                  const InversionTolerances& tol) {
  ModeMatrix& x = ifl[0] == 0 ? m.a : ifl[1] == 0 ? m.b : m.c;
  // The row count must be set first, since rhsals clears and fills only as many rows as r claims
  // to have.
  work.r.rows = x.rows;
  rhsals(d, m, work.r, ifl);
  grmhad(m, work.g, ifl);
  return solvmd(x, work.r, m.ndim, work.g, work.w, tol);
}

std::int32_t fitModes(const ThreeWayData& d, Modes& m, ModeFlags& f, const CycleLimits& limits, AlsWork& work) {
  putBoth("(//,' Cycle',5X,'A dev.',11X,'B dev.',11X,'C dev.',11X,'Error')");
  double deva = 0.0, devb = 0.0, devc = 0.0;
  // Numbering goes on from the start files, and one cycle is run whatever the limit. With icyc0 =
  // 20 and ncyc = 25 the table shows at most cycles 21 to 25.
  std::int32_t icyc = limits.icyc0 + 1;
  // The modes read from start files are held fixed in the first cycle.
  if (f.fa != 0) deva = updateMode(d, m, kSolveA, work, limits.tol);
  if (f.fb != 0) devb = updateMode(d, m, kSolveB, work, limits.tol);
  if (f.fc != 0) devc = updateMode(d, m, kSolveC, work, limits.tol);
  for (;;) {
    setflg(f, 1);
    const double err = err3w(d, m);
    putBoth("(' ',I3,4(1X,G16.9))", {icyc, deva, devb, devc, err});
    // The condition is negated as a whole so that an error that is not a number also ends the
    // cycles.
    if (!(err > limits.errtol && icyc < limits.ncyc)) break;
    ++icyc;
    deva = updateMode(d, m, kSolveA, work, limits.tol);
    devb = updateMode(d, m, kSolveB, work, limits.tol);
    devc = updateMode(d, m, kSolveC, work, limits.tol);
  }
  cnormc(m.c, m.ndim);
  copybc(m.b, m.c, m.ndim);
  // A was solved for the old B and C, so it is solved again to take up the scale removed from C.
  // The error shown next can exceed the last one in the table, because B is no longer its own
  // solution.
  updateMode(d, m, kSolveA, work, limits.tol);
  putBoth("(' ',55X,G16.9)", {err3w(d, m)});
  return icyc;
}

std::array<std::int32_t, kThreeWayMost> dimensionOrder(const ModeMatrix& a, std::int32_t ndim) {
  // A dimension once placed is passed over by a mark of its own, so that
  // weights of any size or sign give every dimension exactly once.
  std::array<std::int32_t, kThreeWayMost> order{};
  std::array<bool, kThreeWayMost> placed{};
  for (std::int32_t s = 1; s <= ndim; ++s) {
    std::int32_t best = 0;
    for (std::int32_t t = 1; t <= ndim; ++t) {
      if (placed[static_cast<std::size_t>(t - 1)]) continue;
      // Weights 0.5, 0.8, 0.8 give the order 3, 2, 1. The test for 0 accepts the first unplaced
      // dimension whatever its weight, even one that is not a number, so best is a valid index
      // after the loop.
      if (best == 0 || a(1, t) >= a(1, best)) best = t;
    }
    order[static_cast<std::size_t>(s - 1)] = best;
    placed[static_cast<std::size_t>(best - 1)] = true;
  }
  return order;
}

}  // namespace mds
