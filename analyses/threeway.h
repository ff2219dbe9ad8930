// Individual differences scaling of three-way data by alternating least
// squares. Each of K symmetric matrices among the same N objects becomes
// double-centred scalar products of unit sum of squares, fitted by the
// trilinear model: element (j, l) of individual i is approximated by the
// sum over the dimensions t of A(i,t) B(j,t) C(l,t). A holds the weights of
// the individuals, B and C the coordinates of the objects. Each mode in
// turn is the exact least squares solution with the other two held fixed.
//
// Indices count from 1; matrices are stored by columns.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/matinv.h"

namespace mds {

// The capacity of the individuals, the objects and the dimensions.
constexpr std::int32_t kThreeWayMost = 15;
// A symmetric matrix of that order in packed storage: 15 x 16 / 2.
constexpr std::int32_t kThreeWayPacked = kThreeWayMost * (kThreeWayMost + 1) / 2;

// Packed position of element (i, j), j <= i.
constexpr std::int32_t packedAt(std::int32_t i, std::int32_t j) { return i * (i - 1) / 2 + j; }

// The data: individual l's matrix in packed storage, the diagonal included.
struct ThreeWayData {
  std::int32_t k = 0;  // individuals
  std::int32_t n = 0;  // objects
  std::array<double, static_cast<std::size_t>(kThreeWayMost) * kThreeWayPacked> values{};

  double& at(std::int32_t l, std::int32_t p) { return values[index(l, p)]; }
  double at(std::int32_t l, std::int32_t p) const { return values[index(l, p)]; }
  // Element (i, j) of individual l, in either order.
  double element(std::int32_t l, std::int32_t i, std::int32_t j) const {
    return i >= j ? at(l, packedAt(i, j)) : at(l, packedAt(j, i));
  }

 private:
  static std::size_t index(std::int32_t l, std::int32_t p) {
    return static_cast<std::size_t>(p - 1) * kThreeWayMost + static_cast<std::size_t>(l - 1);
  }
};

// One mode matrix: a row per individual or object, a column per dimension.
struct ModeMatrix {
  static constexpr std::size_t kLd = kThreeWayMost;
  std::int32_t rows = 0;
  std::array<double, kLd * kThreeWayMost> x{};

  double& operator()(std::int32_t i, std::int32_t t) { return x[index(i, t)]; }
  double operator()(std::int32_t i, std::int32_t t) const { return x[index(i, t)]; }
  const double* data() const { return x.data(); }

 private:
  static std::size_t index(std::int32_t i, std::int32_t t) {
    return static_cast<std::size_t>(t - 1) * kLd + static_cast<std::size_t>(i - 1);
  }
};

struct Modes {
  ModeMatrix a;  // individuals (K rows)
  ModeMatrix b;  // objects (N rows)
  ModeMatrix c;  // objects (N rows)
  std::int32_t ndim = 0;
};

// 1 marks a mode that no start file gave.
struct ModeFlags {
  std::int32_t fa = 0;
  std::int32_t fb = 0;
  std::int32_t fc = 0;
};

// Per mode A, B, C: 0 for the mode being solved, 1 for the two held fixed.
using UpdateFlags = std::array<std::int32_t, 3>;
constexpr UpdateFlags kSolveA{0, 1, 1};
constexpr UpdateFlags kSolveB{1, 0, 1};
constexpr UpdateFlags kSolveC{1, 1, 0};

struct AlsWork {
  ModeMatrix r;                             // right-hand sides
  std::array<double, kThreeWayPacked> g{};  // cross products, packed
  std::array<double, kThreeWayPacked> w{};  // work of the inversion
};

// Every individual's dissimilarities become the double-centred matrix of
// -d*d/2 divided by the square root of its sum of squares (an all-zero
// matrix stays zero).
void dcen3w(ThreeWayData& d);

// Uniform random values for every mode whose flag is 1, drawn from seeds
// 1, 1, 1 row by row, after a line naming the modes. When all three came
// from start files nothing is drawn and the three flags are set to 1.
void initmd(Modes& m, ModeFlags& f);

// e when the flag is 1, otherwise 1.0.
double facsel(double e, std::int32_t flag);

// The right-hand sides of the mode whose flag in ifl is 0.
void rhsals(const ThreeWayData& d, const Modes& m, ModeMatrix& r, const UpdateFlags& ifl);
// The elementwise product of the Gram matrices of the two fixed modes, packed.
void grmhad(const Modes& m, std::span<double> g, const UpdateFlags& ifl);
// x := r times the inverse of g; returns the mean square change of x.
double solvmd(ModeMatrix& x, const ModeMatrix& r, std::int32_t ndim, std::span<double> g, std::span<double> w,
              const InversionTolerances& tol);
// The mean square residual; every residual below 1.0E-11 counts as 1.0E-11.
double err3w(const ThreeWayData& d, const Modes& m);
// Centres the columns of c and scales them to unit sum of squares (a
// column of almost no spread is only centred).
void cnormc(ModeMatrix& c, std::int32_t ndim);
void copybc(ModeMatrix& b, const ModeMatrix& c, std::int32_t ndim);
void setflg(ModeFlags& f, std::int32_t v);

// One update of the mode that ifl names; returns its mean square change.
double updateMode(const ThreeWayData& d, Modes& m, const UpdateFlags& ifl, AlsWork& work,
                  const InversionTolerances& tol);

struct CycleLimits {
  double errtol = 0.0;     // the cycles end once the error is no larger
  std::int32_t ncyc = 0;   // the number of the last cycle allowed
  std::int32_t icyc0 = 0;  // the cycles carried from the start files
  InversionTolerances tol;
};

// The cycles with their table on the screen and the echo file: the first
// updates only the flagged modes, every later one A, B and C. Then C is
// centred and normalised, B made equal to it and A solved once more, and
// the final error is shown. Returns the number of the last cycle.
std::int32_t fitModes(const ThreeWayData& d, Modes& m, ModeFlags& f, const CycleLimits& limits, AlsWork& work);

// The order in which the dimensions are written: decreasing weight of the
// first individual, of equal weights the later dimension first.
std::array<std::int32_t, kThreeWayMost> dimensionOrder(const ModeMatrix& a, std::int32_t ndim);

}  // namespace mds
