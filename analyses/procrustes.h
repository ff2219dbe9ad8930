// The orthogonal Procrustes fit of matched points: the mobile points are
// turned (an orthogonal matrix, reflections allowed), scaled by one factor
// and shifted onto the target points in the least-squares sense. With the
// centred points and C = CT' CM = U Sigma V', the rotation is R = V U' and
// the scale factor trace(CT' CM R) / trace(CM' CM).
//
// Point arrays are stored by columns with the point capacity as leading
// dimension; the square matrices with the dimension capacity.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/runframe.h"

namespace mds {

constexpr std::int32_t kFitPoints = 100;
constexpr std::int32_t kFitDims = 10;

using FitPoints = std::array<double, static_cast<std::size_t>(kFitPoints) * kFitDims>;
using FitSquare = std::array<double, static_cast<std::size_t>(kFitDims) * kFitDims>;
using FitVector = std::array<double, kFitDims>;

// The transformation found, and the storage the fit works in.
struct OrthogonalFit {
  FitVector mt{}, mm{};  // column means of the target and mobile points
  FitSquare cw{};        // C, then the mobile-side vectors V
  FitSquare uz{};        // the eigenvectors U of C C'
  FitSquare ar{};        // C C', then the rotation R
  FitVector dv{}, ew{};  // the eigenvalues of C C', largest first; work
  double s = 0.0;        // the scale factor
  double stat = 0.0;     // the Procrustes statistic
};

// How the run ends when the fit cannot go on.
struct FitStops {
  int negative;  // an eigenvalue of C C' well below zero
  int basis;     // no unit vector left to complete the rotation's basis
  EndRoutine end;
};

// ORTFIT: fits the nc mobile points cm to the target points ct in p
// dimensions. Both are centred; cm is turned and scaled onto ct. The
// statistic, the residual sum of squares over that of the centred target,
// is written on the screen and the echo file. Each mobile point x maps to
// s (x - mm) R + mt.
void ortfit(FitPoints& ct, FitPoints& cm, std::int32_t nc, std::int32_t p, OrthogonalFit& fit, const FitStops& stops);

}  // namespace mds
