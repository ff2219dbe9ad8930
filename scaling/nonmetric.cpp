#include "scaling/nonmetric.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "common/binaryscale.h"
#include "common/records.h"
#include "common/safemath.h"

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

}  // namespace

void normcf(PointMatrix& x, int n, int ndim) {
  if (n < 1) return;
  // Large coordinates are first divided by a power of two, which leaves the
  // normalised configuration as it is without overflow: the same start
  // written in other units gives the same run.
  double largest = 0.0;
  for (int m = 0; m < ndim; ++m)
    largest = std::max(largest, largestMagnitude(x.column(m), static_cast<std::size_t>(n)));
  if (largest > kLargeCoordinate) {
    const double scale = binaryScale(largest);
    for (int m = 0; m < ndim; ++m) {
      double* c = x.column(m);
      for (int i = 0; i < n; ++i) c[i] /= scale;
    }
  }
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

void eucdst(std::span<double> d, int ndim, int npair, const PointMatrix& x, std::span<const std::int32_t> code,
            CodeBase base) {
  for (int k = 0; k < npair; ++k) {
    int i, j;
    base.objects(code[k], i, j);
    double s = 0.0;
    for (int m = 0; m < ndim; ++m) {
      double diff = x(j, m) - x(i, m);
      s += diff * diff;
    }
    if (s < kDistanceFloor) s = kDistanceFloor;
    d[k] = std::sqrt(s);
  }
}

void tieblk(std::span<const double> delta, int npair, std::span<std::int32_t> ntie) {
  std::fill_n(ntie.begin(), std::max(npair, 0), 0);
  // Positions i and j count from 0 here.
  if (npair < 1) return;
  // Dissimilarities all far below 1 (proportions of 1e-12, say) would lie in
  // one block: there the width shrinks with the largest of them.
  const double width = kTieWidth * std::min(1.0, std::fabs(delta[static_cast<std::size_t>(npair - 1)]));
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

void monreg(std::span<const double> d, std::span<double> dhat, std::span<std::int32_t> iend, int npair) {
  if (npair < 1) return;
  // Positions count from 1 as in Kruskal's description: position p is
  // element p - 1.
  double* hat = dhat.data();
  std::int32_t* end = iend.data();
  auto h = [hat](int p) -> double& { return hat[p - 1]; };
  auto e = [end](int p) -> std::int32_t& { return end[p - 1]; };
  for (int k = 1; k <= npair; ++k) {
    h(k) = d[static_cast<std::size_t>(k - 1)];
    e(k) = k;
  }
  // A block [b, l] keeps its mean at b and its sum at l (one value when
  // b = l), with e(b) = l and e(l) = b.
  int b = 1, l = 1;
  auto mergeUp = [&] {
    int last = e(l + 1);
    h(last) = h(l) + h(last);
    l = last;
    e(l) = b;
    e(b) = l;
    h(b) = h(l) / (l - b + 1);
  };
  auto mergeDown = [&] {
    int first = e(b - 1);
    h(l) = h(b - 1) + h(l);
    b = first;
    e(l) = b;
    e(b) = l;
    h(b) = h(l) / (l - b + 1);
  };
  auto downViolated = [&] { return b > 1 && h(b) - h(e(b - 1)) < -kMergeTolerance; };
  // At the head of a block (at the start and after a merge down) a next
  // block with an equal mean is merged too; elsewhere only a lower one.
  bool head = true;
  for (;;) {
    double rise = l < npair ? h(l + 1) - h(b) : 0.0;
    if (l < npair && (head ? rise <= -kMergeTolerance : rise < -kMergeTolerance)) {
      mergeUp();
      head = false;
      if (!downViolated()) continue;
    } else if (!head || !downViolated()) {
      if (l == npair) break;
      b = l + 1;
      l = e(b);
      head = false;
      continue;
    }
    mergeDown();
    head = true;
  }
  for (b = 1; b <= npair; b = l + 1) {
    l = e(b);
    for (int k = b + 1; k <= l; ++k) h(k) = h(b);
  }
}

void strgrd(PointMatrix& g, std::span<const double> d, const PointMatrix& x, std::span<const double> dhat, int n,
            int ndim, int npair, double s, double sstar, double tstar, std::span<const std::int32_t> code,
            CodeBase base) {
  for (int m = 0; m < ndim; ++m) std::fill_n(g.column(m), n, 0.0);
  const double inverse = 1.0 / tstar;
  for (int k = 0; k < npair; ++k) {
    int i, j;
    base.objects(code[k], i, j);
    double f = s * ((d[k] - dhat[k]) / (sstar * d[k]) - inverse);
    // The share of j is the negative of the share of i, exactly.
    for (int m = 0; m < ndim; ++m) {
      double share = f * (x(i, m) - x(j, m));
      g(i, m) += share;
      g(j, m) -= share;
    }
  }
}

void stepsz(std::span<const double> stress, int cycle, double& step, const PointMatrix& g, const PointMatrix& gprev,
            int n, int ndim) {
  double cosine = 0.0;
  if (cycle > 1)
    cosine = sdiv(sumOfProducts(gprev, g, n, ndim),
                  ssqrt(sumOfProducts(g, g, n, ndim) * sumOfProducts(gprev, gprev, n, ndim)));
  double angle = std::pow(4.0, cosine * cosine * cosine);
  auto history = [&](int c) { return stress[static_cast<std::size_t>(c - 1)]; };
  int c5 = cycle - 5 > 1 ? cycle - 5 : 1;
  double r5 = std::min(sdiv(history(cycle), history(c5)), 1.0);
  double relax = 1.3 / (1.0 + std::pow(r5, 5.0));
  int c1 = cycle - 1 > 1 ? cycle - 1 : 1;
  double luck = std::min(sdiv(history(cycle), history(c1)), 1.0);
  step = angle * step * relax * luck;
}

void descend(PointMatrix& x, const PointMatrix& g, PointMatrix& gprev, int n, int ndim, double step, double size) {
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
      ntie(static_cast<std::size_t>(cap.pairs)),
      iend(static_cast<std::size_t>(cap.pairs)),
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
    monreg(work.d, work.dhat, work.iend, npair);
    double sstar = 0.0, tstar = 0.0;
    for (int k = 0; k < npair; ++k) {
      double r = work.d[k] - work.dhat[k];
      sstar += r * r;
      tstar += work.d[k] * work.d[k];
    }
    double s = ssqrt(sdiv(sstar, tstar));
    work.stress[static_cast<std::size_t>(icyc - 1)] = s;
    if (s <= form.tolerance) break;

    form.gradient(work.g, work.d, fit.x, work.dhat, n, ndim, npair, s, sstar, tstar, fit.code, fit.base);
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
