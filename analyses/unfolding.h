// The cycles of metric unfolding: each cycle places every row point where
// its squared distances to the column points best match its squared
// dissimilarities, then every column point likewise from the new rows.
// With the fixed set centred and turned to its principal axes, a point's
// coordinates follow from one root mu of a secular equation:
//   x(k) = w(k) / (mu - 2 lambda(k)),
//   f(mu) = (mu - c) + K sum w(k)^2 / (mu - 2 lambda(k))^2 = 0,
// w = F'(s2 - q), c = sum (s2 - q), lambda the sums of squares of F's axes.
//
// Matrices are stored by columns: dissimilarities and distances with the
// point capacity as leading dimension, configurations with the point
// capacity by the dimension capacity.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/runframe.h"

namespace mds {

constexpr std::int32_t kUnfoldPoints = 110;
constexpr std::int32_t kUnfoldDims = 20;

using RowsByColumns = std::array<double, static_cast<std::size_t>(kUnfoldPoints) * kUnfoldPoints>;
using PointsByDims = std::array<double, static_cast<std::size_t>(kUnfoldPoints) * kUnfoldDims>;
using DimsByDims = std::array<double, static_cast<std::size_t>(kUnfoldDims) * kUnfoldDims>;

// An axis whose sum of squares falls this far below that of the largest
// has collapsed.
constexpr double kNullAxisRatio = 1e-11;

// A Newton search for mu ends after this many steps however it stands.
constexpr int kNewtonSteps = 1000;

// The storage of the cycles, allocated once.
struct UnfoldingWork {
  DimsByDims a{};  // cross products of the fixed configuration
  DimsByDims z{};  // their eigenvectors
  std::array<double, kUnfoldDims> lambda{}, e{}, t{}, w{};
  std::array<double, kUnfoldPoints> q{}, s2{};
  RowsByColumns dist{};
};

// How the run ends on an axis without extent.
struct NullAxis {
  int stop;
  EndRoutine end;
};

// Centres the k points of f and turns them to their principal axes: the
// eigenvectors of F'F / K into z, their eigenvalues into lambda. One axis
// is its own principal axis.
void praxes(PointsByDims& f, std::int32_t k, std::int32_t ndim, UnfoldingWork& w);

// Orders the axes of f by decreasing sum of squares, the sums into lambda.
// An axis whose sum of squares is below 1e-11 of the largest ends the run.
void orthnv(PointsByDims& f, std::int32_t k, std::int32_t ndim, std::span<double> lambda, const NullAxis& null);

// The secular function, its derivative, and its root by Newton's method
// from just below the pole at 2 lambda(ndim), the step and the point update
// taking 0 for a division by zero. The search ends once the function's
// value or the step is below eps, or below eps times the size of a root
// smaller than 1 (a root of small data is found to the same precision as
// one of order 1), or once mu no longer changes: a step that is zero, or
// close to the root no smaller than the one before.
double secfun(double mu, double c, std::int32_t k, std::span<const double> lambda, std::span<const double> w,
              std::int32_t ndim);
double secder(double mu, double c, std::int32_t k, std::span<const double> lambda, std::span<const double> w,
              std::int32_t ndim);
double newtmu(double c, std::int32_t k, std::span<const double> lambda, std::span<const double> w, std::int32_t ndim,
              double eps);

struct UnfoldingResult {
  std::int32_t cycles = 0;
  double mse = 0.0;
};

// Cycles from the column configuration y (m points) until the mean square
// error between dissimilarities and distances changes by less than eps, or
// ncyc cycles have run; each cycle's error is shown on the screen and the
// echo file. x (n points) is computed from the first cycle on. Where d
// holds the dissimilarities divided by `unit`, the error is shown and
// tested in the units of the data; an error beyond the range in those ends
// the cycles before it is shown, and is returned.
UnfoldingResult unfold(const RowsByColumns& d, std::int32_t n, std::int32_t m, std::int32_t ndim, PointsByDims& x,
                       PointsByDims& y, double eps, std::int32_t ncyc, UnfoldingWork& w, const NullAxis& null,
                       double unit = 1.0);

}  // namespace mds
