// Weights of the attributes (W) and of the individuals (V) of mixed-type
// data by reciprocal averaging of the two score matrices: W = C V and
// V = A W up to a factor, so that W is an eigenvector of C A and V one of
// A C. The smaller product is solved; its real positive eigenvalues are
// listed, and taken one after another, largest first.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "common/labels.h"
#include "common/sorts.h"
#include "prep/colmatrix.h"
#include "prep/mixedscores.h"

namespace mds {

// The largest order of the eigenproblem.
constexpr std::int32_t kEigenOrder = 50;

// Eigenvalues whose real or imaginary part is smaller in size count as
// zero there, for products whose eigenvalues reach 1.
constexpr double kEigenZero = 1e-11;

struct EigenSystem {
  std::int32_t order = 0;
  std::array<double, kEigenOrder * kEigenOrder> p{};  // the product; destroyed by the solver
  std::array<double, kEigenOrder * kEigenOrder> z{};  // eigenvectors as columns
  std::array<double, kEigenOrder> wr{}, wi{};         // eigenvalues
  std::array<double, kEigenOrder> fv1{};
  std::array<std::int32_t, kEigenOrder> iv1{};
  std::int32_t ierr = 0;
  // The product is p times 2 to this power: where its sums would overflow,
  // p is formed of the scores divided by powers of two.
  int exponent = 0;
  // The size below which a real or an imaginary part counts as zero.
  double zero = kEigenZero;
};

// CROSSM: P := C A, of order m. CROSSN: P := A C, of order n.
void crossm(const ScoreMatrices& s, std::int32_t n, std::int32_t m, EigenSystem& e);
void crossn(const ScoreMatrices& s, std::int32_t n, std::int32_t m, EigenSystem& e);
// RG on the product: all eigenvalues and eigenvectors, the eigenvalues
// those of the product itself. Their zero is 1e-11, times the largest of
// them in size where that is below 1: the eigenvalues of small scores are
// judged as those of the same scores in larger units.
void solveProduct(EigenSystem& e);

// Whether the eigenvalues and, after a solution, the vectors are finite:
// the solver scales the product, so a value that is not lies beyond the
// range.
bool finiteSolution(const EigenSystem& e);

// EIGLST: the real positive eigenvalues, largest first, into list, shown on
// the screen and the echo file; returns their number. None ends the run
// with the stop number. After a failure of the solver no vector was formed,
// and none is listed.
std::int32_t eiglst(const EigenSystem& e, std::span<double> list, int stopNone);
// EIGSRT: list(1..npos) into decreasing order by straight insertion.
void eigsrt(std::span<double> list, std::int32_t npos);
// EIGPIK: the largest real positive eigenvalue not yet taken, shown and
// marked as taken; its eigenvector into vec as a unit vector. Called no
// more often than eiglst counted.
void eigpik(EigenSystem& e, std::span<double> vec);

// ATTWGT: W := C V. INDWGT: V := A W. Both scaled by unitv, and formed
// of the scores divided by a power of two where a sum would overflow.
void attwgt(const ScoreMatrices& s, std::int32_t n, std::int32_t m, std::span<const double> v, std::span<double> w);
void indwgt(const ScoreMatrices& s, std::int32_t n, std::int32_t m, std::span<const double> w, std::span<double> v);
// UNITV: vec(1..n) to unit length with a first element not negative; a
// zero vector stays zero.
void unitv(std::span<double> vec, std::int32_t n);

// The largest number of objects weighed.
constexpr std::int32_t kMostWeighed = 200;
// WEIGHT: the weights of n objects beside the same sorted in decreasing
// order, on the screen and the echo file, with a warning when one is
// negative; the sort's limits end the run where they are exceeded.
void weight(std::span<const Label> acronyms, std::span<const Label> halves, std::span<const double> w, std::int32_t n,
            const SortLimits& limits);

}  // namespace mds
