// Distances on the unit sphere for spherical non-metric scaling. A point is
// two angles in radians: column 0 its azimuth a about the z axis, column 1
// its polar angle b from the +z axis, so that it stands at (sin b cos a,
// sin b sin a, cos b). The distance of two points is their chord. Both
// routines fit the loop of nonmetric.h in place of the Euclidean ones; the
// angles are never reduced to a range.
#pragma once

#include <cstdint>
#include <span>

#include "scaling/arrays.h"

namespace mds {

// SPHDST: the chord of every kept pair, at least 0.001. The number of
// columns is not used: the routine reads both angles.
void sphdst(std::span<double> d, int ndim, int npair, const PointMatrix& x, std::span<const std::int32_t> code,
            CodeBase base);

// SPHGRD: the gradient of the stress with respect to the two angles of
// every point, from the pairs' factors of pairFactors.
void sphgrd(PointMatrix& g, const PointMatrix& x, std::span<const double> factor, int n, int ndim, int npair,
            std::span<const std::int32_t> code, CodeBase base);

}  // namespace mds
