#include "scaling/nonmetric.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <type_traits>
#include <vector>

#include "common/binaryscale.h"
#include "common/records.h"
#include "common/safemath.h"
#include "common/tolerance.h"
#include "common/widelanes.h"

namespace mds {
namespace {

constexpr double kScaleFloor = 1e-11;
constexpr double kTieWidth = 1e-10;
constexpr double kDistanceFloor = 1e-6;  // under the root
constexpr double kMergeTolerance = 1e-11;
// Straight insertion gives way to QSORTI after this many moves per position.
constexpr std::size_t kInsertionMoves = 8;
// Coordinates beyond this could overflow the sum of squares of NORMCF.
constexpr double kLargeCoordinate = 0x1p500;

double sumOfProducts(const PointMatrix& a, const PointMatrix& b, int n, int ndim) {
  double s = 0.0;
  for (int m = 0; m < ndim; ++m) {
    const double* ca = a.column(m);
    const double* cb = b.column(m);
    for (int i = 0; i < n; ++i) s += ca[i] * cb[i];
  }
  return s;
}

// The distances of the tie block of `length` positions from `first` in
// ascending order, the codes carried. Distinct distances have only one such
// order, and any sort finds it: straight insertion, quick when they are
// nearly in order as from one cycle to the next, or else a sort of the
// pairs. Where two are equal the block is sorted by QSORTI as it stood,
// since the files show its order of equal keys.
void sortBlock(std::span<double> d, std::span<std::int32_t> code, int first, int length, const SortLimits& sort,
               TieWork& work) {
  double* const key = d.data() + first;
  std::int32_t* const carried = code.data() + first;
  const auto n = static_cast<std::size_t>(length);
  std::copy_n(key, n, work.d.begin());
  std::copy_n(carried, n, work.code.begin());
  std::size_t moves = 0;
  const std::size_t budget = kInsertionMoves * n;
  for (std::size_t p = 1; p < n && moves <= budget; ++p) {
    const double k = key[p];
    const std::int32_t c = carried[p];
    std::size_t q = p;
    for (; q > 0 && k < key[q - 1]; --q) {
      key[q] = key[q - 1];
      carried[q] = carried[q - 1];
    }
    moves += p - q;
    key[q] = k;
    carried[q] = c;
  }
  if (moves > budget) {
    auto& pairs = work.pairs;
    for (std::size_t p = 0; p < n; ++p) pairs[p] = {key[p], carried[p]};
    std::sort(pairs.begin(), pairs.begin() + static_cast<std::ptrdiff_t>(n),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t p = 0; p < n; ++p) std::tie(key[p], carried[p]) = pairs[p];
  }
  bool distinct = true;
  for (std::size_t p = 1; p < n && distinct; ++p) distinct = key[p - 1] < key[p];
  if (distinct) return;
  std::copy_n(work.d.begin(), n, key);
  std::copy_n(work.code.begin(), n, carried);
  qsorti(d, code, first + 1, first + length, sort);
}

// Two coordinates of a point, taken together in the lanes of one register.
using Pair = double __attribute__((vector_size(16)));

// The points one by one, each row holding the coordinates of a point in
// order, as many pairs as cover the dimensions; the one left over in an
// odd number of dimensions is 0, so that its square and its share add 0.
class PointRows {
 public:
  PointRows(int n, int ndim)
      : width_(static_cast<std::size_t>(std::max(ndim, 0) + 1) / 2),
        v_(static_cast<std::size_t>(std::max(n, 0)) * width_, Pair{0.0, 0.0}) {}
  PointRows(const PointMatrix& x, int n, int ndim) : PointRows(n, ndim) {
    for (int i = 0; i < n; ++i)
      for (int m = 0; m < ndim; ++m) v_[static_cast<std::size_t>(i) * width_ + m / 2][m % 2] = x(i, m);
  }
  std::size_t width() const { return width_; }
  Pair* data() { return v_.data(); }
  const Pair* data() const { return v_.data(); }
  void copyTo(PointMatrix& x, int n, int ndim) const {
    for (int i = 0; i < n; ++i)
      for (int m = 0; m < ndim; ++m) x(i, m) = v_[static_cast<std::size_t>(i) * width_ + m / 2][m % 2];
  }

 private:
  std::size_t width_;
  std::vector<Pair> v_;
};

// loop(width) with the width of the rows a constant where it is one of the
// usual ones, so that the loop over a row is unrolled. Always inline, so
// that the loop is built for the caller's vectors.
template <class Loop>
[[gnu::always_inline]] inline void withWidth(std::size_t width, Loop loop) {
  switch (width) {
    case 1: loop(std::integral_constant<std::size_t, 1>{}); break;
    case 2: loop(std::integral_constant<std::size_t, 2>{}); break;
    default: loop(width); break;
  }
}

}  // namespace

void normcf(PointMatrix& x, int n, int ndim) {
  if (n < 1) return;
  // Large coordinates are first divided by a power of two, which leaves the
  // normalised configuration as it is without overflow: the same start
  // written in other units gives the same run.
  const double largest = largestInColumns(x.data(), x.ld(), n, ndim);
  if (largest > kLargeCoordinate) divideColumns(x.data(), x.ld(), n, ndim, binaryScale(largest));
  for (int m = 0; m < ndim; ++m) {
    double* c = x.column(m);
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += c[i];
    double mean = sum / n;
    for (int i = 0; i < n; ++i) c[i] -= mean;
  }
  double t = 0.0;
  for (int i = 0; i < n; ++i)
    for (int m = 0; m < ndim; ++m) t += x(i, m) * x(i, m);
  t = std::sqrt(t / n);
  if (t < kScaleFloor) t = kScaleFloor;
  for (int m = 0; m < ndim; ++m) {
    double* c = x.column(m);
    for (int i = 0; i < n; ++i) c[i] /= t;
  }
}

// The sums of squares are formed pair by pair, two dimensions at a time,
// and the roots taken after in vector lanes.
MDS_WIDE_LANES void eucdst(std::span<double> d, int ndim, int npair, const PointMatrix& x,
                           std::span<const std::int32_t> code, CodeBase base) {
  // Every point a pair can name: the routine is not given the object count.
  const PointRows rows(x, static_cast<int>(x.ld()), ndim);
  const auto count = static_cast<std::size_t>(std::max(npair, 0));
  double* const s = d.data();
  withWidth(rows.width(), [&](auto width) {
    const Pair* const p = rows.data();
    for (std::size_t k = 0; k < count; ++k) {
      int i, j;
      base.objects(code[k], i, j);
      const Pair* a = p + static_cast<std::size_t>(i) * width;
      const Pair* b = p + static_cast<std::size_t>(j) * width;
      double sum = 0.0;
      for (std::size_t w = 0; w < width; ++w) {
        Pair diff = b[w] - a[w];
        Pair square = diff * diff;
        sum += square[0];
        sum += square[1];
      }
      s[k] = sum;
    }
  });
  overLanes(count, [s](std::size_t k) { s[k] = std::sqrt(std::max(s[k], kDistanceFloor)); });
}

void tieblk(std::span<const double> delta, int npair, std::span<std::int32_t> ntie) {
  std::fill_n(ntie.begin(), std::max(npair, 0), 0);
  // Positions i and j count from 0 here.
  if (npair < 1) return;
  // Dissimilarities all far below 1 (proportions of 1e-12, say) would lie in
  // one block: there the width shrinks with the largest of them, the last.
  const double width = thresholdFor(kTieWidth, std::fabs(delta[static_cast<std::size_t>(npair - 1)]));
  int i = 0, j = 1;
  while (i < npair - 1 && j < npair) {
    int k = 1;
    while (j < npair && std::fabs(delta[i] - delta[j]) <= width) {
      ++k;
      ++j;
    }
    ntie[i] = k;
    i = j;
    ++j;
  }
}

void TieWork::findBlocks(std::span<const std::int32_t> ntie, int npair) {
  starts.clear();
  for (int k = 0; k < npair; ++k)
    if (ntie[k] > 1) starts.push_back(k);
}

void tiesrt(std::span<double> d, std::span<std::int32_t> code, std::span<const std::int32_t> ntie,
            const SortLimits& sort, TieWork& work) {
  for (std::int32_t k : work.starts) sortBlock(d, code, k, ntie[k], sort, work);
}

void monreg(std::span<const double> d, std::span<double> dhat, BlockStack& work, int npair) {
  if (npair < 1) return;
  // The blocks left of the current one [b, l] are on a stack, each with
  // its first position, its sum and its mean; those right of it are still
  // single values.
  std::int32_t* const first = work.first.data();
  double* const sum = work.sum.data();
  double* const mean = work.mean.data();
  int top = 0;
  int b = 0, l = 0;
  double total = d[0], m = d[0];
  auto downViolated = [&] { return top > 0 && m - mean[top - 1] < -kMergeTolerance; };
  auto mergeDown = [&] {
    --top;
    total = sum[top] + total;
    b = first[top];
    m = total / (l - b + 1);
  };
  // At the head of a block (at the start and after a merge down) a next
  // value equal to the mean is merged too; elsewhere only a lower one.
  bool head = true;
  for (;;) {
    if (l + 1 < npair) {
      double rise = d[l + 1] - m;
      if (head ? rise <= -kMergeTolerance : rise < -kMergeTolerance) {
        total = total + d[l + 1];
        ++l;
        m = total / (l - b + 1);
        head = downViolated();
        if (head) mergeDown();
        continue;
      }
    }
    if (head && downViolated()) {
      mergeDown();
      continue;
    }
    if (l + 1 == npair) break;
    first[top] = b;
    sum[top] = total;
    mean[top] = m;
    ++top;
    b = l = l + 1;
    total = m = d[b];
    head = false;
  }
  std::fill(dhat.begin() + b, dhat.begin() + npair, m);
  for (int k = top - 1, next = b; k >= 0; next = first[k--])
    std::fill(dhat.begin() + first[k], dhat.begin() + next, mean[k]);
}

MDS_WIDE_LANES void pairFactors(std::span<double> f, std::span<const double> d, std::span<const double> dhat,
                                int npair, double s, double sstar, double tstar) {
  const double inverse = 1.0 / tstar;
  double* const out = f.data();
  const double* const dist = d.data();
  const double* const fitted = dhat.data();
  overLanes(static_cast<std::size_t>(std::max(npair, 0)), [=](std::size_t k) {
    out[k] = s * ((dist[k] - fitted[k]) / (sstar * dist[k]) - inverse);
  });
}

void strgrd(PointMatrix& g, const PointMatrix& x, std::span<const double> f, int n, int ndim, int npair,
            std::span<const std::int32_t> code, CodeBase base) {
  // Every point's shares are added in the order of the pairs, two
  // dimensions at a time. The share of j is the negative of the share of
  // i, exactly.
  const PointRows rows(x, n, ndim);
  PointRows sums(n, ndim);
  withWidth(rows.width(), [&](auto width) {
    const Pair* const p = rows.data();
    Pair* const q = sums.data();
    for (int k = 0; k < npair; ++k) {
      int i, j;
      base.objects(code[k], i, j);
      const std::size_t ri = static_cast<std::size_t>(i) * width, rj = static_cast<std::size_t>(j) * width;
      for (std::size_t w = 0; w < width; ++w) {
        Pair share = f[k] * (p[ri + w] - p[rj + w]);
        q[ri + w] += share;
        q[rj + w] -= share;
      }
    }
  });
  sums.copyTo(g, n, ndim);
}

void stepsz(std::span<const double> stress, int cycle, double& step, const PointMatrix& g, const PointMatrix& gprev,
            int n, int ndim) {
  double cosine = 0.0;
  if (cycle > 1)
    cosine = sdiv(sumOfProducts(gprev, g, n, ndim),
                  ssqrt(sumOfProducts(g, g, n, ndim) * sumOfProducts(gprev, gprev, n, ndim)));
  // The factor runs from 1/4 when the gradient has reversed to 4 when it keeps its direction. In
  // cycle 1 the cosine stays 0 and the factor is 1.
  double angle = std::pow(4.0, cosine * cosine * cosine);
  auto history = [&](int c) { return stress[static_cast<std::size_t>(c - 1)]; };
  int c5 = cycle - 5 > 1 ? cycle - 5 : 1;
  double r5 = std::min(sdiv(history(cycle), history(c5)), 1.0);
  // With r5 at most 1 this lies between 0.65 and 1.3: steady improvement over five cycles
  // lengthens the step, stagnation shortens it. In cycle 1 both ratios compare the stress with
  // itself, so the step is multiplied by 0.65.
  double relax = 1.3 / (1.0 + std::pow(r5, 5.0));
  int c1 = cycle - 1 > 1 ? cycle - 1 : 1;
  double luck = std::min(sdiv(history(cycle), history(c1)), 1.0);
  step = angle * step * relax * luck;
}

void descend(PointMatrix& x, const PointMatrix& g, PointMatrix& gprev, int n, int ndim, double step, double size) {
  // Dividing by the gradient's root mean square makes step the root mean square displacement of
  // the points, however steep the slope. size must not be zero; the callers stop on a small
  // gradient before they get here.
  const double move = step / size;
  for (int m = 0; m < ndim; ++m) {
    double* xm = x.column(m);
    const double* gm = g.column(m);
    double* gp = gprev.column(m);
    for (int i = 0; i < n; ++i) {
      xm[i] -= move * gm[i];
      gp[i] = gm[i];
    }
  }
}

FitWork::FitWork(const Capacities& cap)
    : d(static_cast<std::size_t>(cap.pairs)),
      dhat(static_cast<std::size_t>(cap.pairs)),
      factor(static_cast<std::size_t>(cap.pairs)),
      ntie(static_cast<std::size_t>(cap.pairs)),
      blocks(static_cast<std::size_t>(cap.pairs)),
      ties(static_cast<std::size_t>(cap.pairs)),
      g(cap.objects, cap.dims),
      gprev(cap.objects, cap.dims),
      stress(static_cast<std::size_t>(cap.cycles)) {}

int readCycles(int capacity) {
  put(kUnitScreen, "(/,' How many cycles are required? Input an integer < ',I3,' ')", {capacity});
  double answer = 0.0;
  getFree(kUnitKeys, {answer});
  return typedCount(answer);
}

void checkCycles(int ncyc, int capacity, int stop, EndRoutine end) {
  if (ncyc <= capacity) return;
  putBoth("(/,' Required level ',I3,' Space available for ',I3)", {ncyc, capacity});
  end(stop);
}

int askCycles(int capacity, int stop, EndRoutine end) {
  const int ncyc = readCycles(capacity);
  checkCycles(ncyc, capacity, stop, end);
  return ncyc;
}

FitResult iterate(FitData& fit, FitWork& work, const CycleForm& form, int ncyc, int carried, double step,
                  CycleWatcher* watcher) {
  const int n = fit.n, ndim = fit.ndim, npair = fit.npair;
  const int lastCycle = std::min(ncyc, static_cast<int>(work.stress.size()));
  const int nprint = ncyc > 10 ? 10 : 1;
  const double fn = static_cast<double>(n);
  auto progress = [&](double stress, double g, int ictot) {
    constexpr std::string_view line =
        "(' Stress  ',F7.5,'  Gradient  ',F7.5,'  Step length  ',F7.5,'  after  ',I3,'  cycles')";
    if (form.progressOnScreen) put(kUnitScreen, line, {stress, g, step, ictot});
    put(kUnitEcho, line, {stress, g, step, ictot});
  };
  auto percent = [](double stress) { return toInt(100.0 * stress + 0.5); };

  int icyc = 1;
  double g = 0.0;
  qsorti(fit.delta, fit.code, 1, npair, form.sort);
  tieblk(fit.delta, npair, work.ntie);
  work.ties.findBlocks(work.ntie, npair);
  for (;;) {
    if (form.normalise) normcf(fit.x, n, ndim);
    form.distance(work.d, ndim, npair, fit.x, fit.code, fit.base);
    tiesrt(work.d, fit.code, work.ntie, form.sort, work.ties);
    monreg(work.d, work.dhat, work.blocks, npair);
    double sstar = 0.0, tstar = 0.0;
    for (int k = 0; k < npair; ++k) {
      double r = work.d[k] - work.dhat[k];
      sstar += r * r;
      tstar += work.d[k] * work.d[k];
    }
    double s = ssqrt(sdiv(sstar, tstar));
    work.stress[static_cast<std::size_t>(icyc - 1)] = s;
    if (s <= form.tolerance) break;

    pairFactors(work.factor, work.d, work.dhat, npair, s, sstar, tstar);
    form.gradient(work.g, fit.x, work.factor, n, ndim, npair, fit.code, fit.base);
    g = std::sqrt(sumOfProducts(work.g, work.g, n, ndim) / fn);
    if (g <= form.tolerance) break;

    int ictot = carried + icyc;
    if (icyc == 1 || icyc % nprint == 0) progress(s, g, ictot);
    if (watcher != nullptr) watcher->cycle(fit.x, percent(s), ictot);

    stepsz(work.stress, icyc, step, work.g, work.gprev, n, ndim);
    if (step <= form.tolerance) break;

    descend(fit.x, work.g, work.gprev, n, ndim, step, g);
    if (++icyc > lastCycle) {
      --icyc;
      break;
    }
  }

  FitResult r;
  r.icyc = icyc;
  r.ictot = carried + icyc;
  r.stress = work.stress[static_cast<std::size_t>(icyc - 1)];
  r.g = g;
  r.step = step;
  r.ipct = percent(r.stress);
  if (icyc % nprint != 0) progress(r.stress, g, r.ictot);
  return r;
}

}  // namespace mds
