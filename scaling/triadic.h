// The distance of three points for the scaling of triadic dissimilarities:
// the root of the sum of their three squared pairwise distances, and the
// gradient of the stress through it. Both fit the loop of nonmetric.h in
// place of the distance and gradient of pairs, with triple codes.
#pragma once

#include <cstdint>
#include <span>

#include "scaling/arrays.h"

namespace mds {

// TRIDST: the triadic distance of every kept triple, at least 0.001.
void tridst(std::span<double> d, int ndim, int ntrip, const PointMatrix& x, std::span<const std::int32_t> code,
            CodeBase base);

// TRIGRD: the gradient of the stress with respect to the points, from the
// triples' factors f of pairFactors.
void trigrd(PointMatrix& g, const PointMatrix& x, std::span<const double> f, int n, int ndim, int ntrip,
            std::span<const std::int32_t> code, CodeBase base);

}  // namespace mds
