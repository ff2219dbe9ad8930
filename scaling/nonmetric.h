// One cycle of Kruskal's steepest-descent method with stress formula 1,
// and the loop of cycles that the non-metric programs share.
//
// Every cycle normalises the configuration, computes the distance of every
// kept pair, orders the distances inside each block of tied dissimilarities
// (the primary approach to ties), fits disparities by monotone regression,
// computes the stress and its gradient, chooses the next step length and
// moves the points. The distance and the gradient are replaceable, so that
// the triadic and spherical programs use the same loop.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "common/sorts.h"
#include "scaling/arrays.h"

namespace mds {

// NORMCF: centres every dimension and scales the points to a root mean
// square distance of 1 from the centre.
void normcf(PointMatrix& x, int n, int ndim);

// EUCDST: the Euclidean distance of every kept pair, at least 0.001.
void eucdst(std::span<double> d, int ndim, int npair, const PointMatrix& x, std::span<const std::int32_t> code,
            CodeBase base);

// TIEBLK: on the sorted dissimilarities, ntie[k] is the length of the block
// of values within 1e-10 of the value at k that starts there, 0 inside a
// block (and at the last position when it stands alone). Where the largest
// dissimilarity is below 1 the width is 1e-10 times that value.
void tieblk(std::span<const double> delta, int npair, std::span<std::int32_t> ntie);

// What TIESRT keeps from one cycle to the next: the first positions of the
// tie blocks of more than one position, found once from NTIE, and room for
// a block as it stood before its sort and for its pairs of distance and
// code while they are sorted.
struct TieWork {
  explicit TieWork(std::size_t pairs) : d(pairs), code(pairs), pairs(pairs) {}
  void findBlocks(std::span<const std::int32_t> ntie, int npair);
  std::vector<std::int32_t> starts;
  std::vector<double> d;
  std::vector<std::int32_t> code;
  std::vector<std::pair<double, std::int32_t>> pairs;
};

// TIESRT: the distances inside every tie block in ascending order, the
// codes carried, as QSORTI orders them; the blocks are those found by
// work.findBlocks.
void tiesrt(std::span<double> d, std::span<std::int32_t> code, std::span<const std::int32_t> ntie,
            const SortLimits& sort, TieWork& work);

// The blocks of MONREG left of the one it works on, room for as many as
// there are pairs.
struct BlockStack {
  explicit BlockStack(std::size_t pairs) : first(pairs), sum(pairs), mean(pairs) {}
  std::vector<std::int32_t> first;
  std::vector<double> sum, mean;
};

// MONREG: disparities dhat, the non-decreasing sequence nearest to d in
// least squares (Kruskal's up-and-down blocks, each merge adding the sum of
// the left block to that of the right).
void monreg(std::span<const double> d, std::span<double> dhat, BlockStack& work, int npair);

// The factor of every pair in the gradient of the stress s = sqrt(sstar /
// tstar), for sstar the sum of (d - dhat) squared and tstar the sum of d
// squared: the derivative of s by the pair's distance d, over d.
void pairFactors(std::span<double> f, std::span<const double> d, std::span<const double> dhat, int npair, double s,
                 double sstar, double tstar);

// STRGRD: the gradient of the stress with respect to the points, from the
// pairs' factors f.
void strgrd(PointMatrix& g, const PointMatrix& x, std::span<const double> f, int n, int ndim, int npair,
            std::span<const std::int32_t> code, CodeBase base);

// STEPSZ: Kruskal's step-size rule from the history of this run's stress
// (stress[c-1] is cycle c's), the gradient and the previous gradient.
void stepsz(std::span<const double> stress, int cycle, double& step, const PointMatrix& g, const PointMatrix& gprev,
            int n, int ndim);

// The move of a cycle: every point goes `step` down the gradient g, whose
// root mean square is `size`; g is kept in gprev for the next step size.
void descend(PointMatrix& x, const PointMatrix& g, PointMatrix& gprev, int n, int ndim, double step, double size);

using DistanceRoutine = void (*)(std::span<double> d, int ndim, int npair, const PointMatrix& x,
                                 std::span<const std::int32_t> code, CodeBase base);
using GradientRoutine = void (*)(PointMatrix& g, const PointMatrix& x, std::span<const double> f, int n, int ndim,
                                 int npair, std::span<const std::int32_t> code, CodeBase base);

// What a program's loop is made of.
struct CycleForm {
  DistanceRoutine distance = eucdst;
  GradientRoutine gradient = strgrd;
  bool normalise = true;
  double tolerance = 1e-11;       // of the stress, gradient and step tests
  bool progressOnScreen = true;   // else on the echo file only
  SortLimits sort;  // of the dissimilarities and of the tie blocks
};

// The kept pairs and the configuration that the loop works on.
struct FitData {
  int n = 0;
  int ndim = 0;
  int npair = 0;
  CodeBase base;
  std::span<double> delta;
  std::span<std::int32_t> code;
  PointMatrix& x;
};

// The loop's own arrays, allocated once for the capacities.
struct FitWork {
  explicit FitWork(const Capacities& cap);
  std::vector<double> d, dhat, factor;
  std::vector<std::int32_t> ntie;
  BlockStack blocks;
  TieWork ties;
  PointMatrix g, gprev;
  std::vector<double> stress;
};

// A program's own work in every cycle that gets as far as the step size:
// called after the progress line with the configuration as normalised at
// the start of the cycle.
class CycleWatcher {
 public:
  virtual void cycle(const PointMatrix& x, int ipct, int ictot) = 0;

 protected:
  ~CycleWatcher() = default;
};

struct FitResult {
  int icyc = 0;      // the last cycle of this run
  int ictot = 0;     // cycles in all, with those carried
  int ipct = 0;      // final stress in per cent
  double stress = 0;
  double g = 0;
  double step = 0;
};

// The question of the number of cycles, on the screen only; the answer
// counted as typed reals are. More than `capacity` ends the run with `stop`.
int askCycles(int capacity, int stop, EndRoutine end);
// Its two halves, for a program that asks more between them: the question
// with the count typed, and the test against the capacity.
int readCycles(int capacity);
void checkCycles(int ncyc, int capacity, int stop, EndRoutine end);

// Sorts the pairs by dissimilarity, marks the tie blocks and runs the
// cycles (at least one) with the progress lines.
FitResult iterate(FitData& fit, FitWork& work, const CycleForm& form, int ncyc, int carried, double step,
                  CycleWatcher* watcher = nullptr);

}  // namespace mds
