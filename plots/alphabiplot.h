// The biplot of a data matrix X (N rows, P columns) with an exponent alpha:
// the singular value decomposition X = U S V', found through the eigen
// analysis of the smaller of the cross products X'X and XX', gives the row
// coordinates G = U S^alpha and the column coordinates H = V S^(1-alpha) on
// the leading axes; the tables show how much of the data each axis holds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "plots/biplotdata.h"

namespace mds {

constexpr std::int32_t kBiplotRank = 5;  // axes kept at most
constexpr std::int32_t kCrossLd = kBiplotColumns;  // of the cross product, its eigenvectors and V

struct AlphaBiplot {
  std::array<double, static_cast<std::size_t>(kCrossLd) * kCrossLd> c{}, z{}, v{};
  std::array<double, kCrossLd> d{}, e{}, s{};  // eigenvalues, work, singular values
  std::array<double, static_cast<std::size_t>(kBiplotRows) * kBiplotColumns> u{};  // leading dimension kBiplotRows
  std::array<double, static_cast<std::size_t>(kBiplotRows) * kBiplotRank> g{};     // leading dimension kBiplotRows
  std::array<double, static_cast<std::size_t>(kCrossLd) * kBiplotRank> h{};        // leading dimension kCrossLd
  std::int32_t r = 0;  // the rank kept
};

// The cross products of the columns (P x P) or of the rows (N x N), both
// triangles stored.
void crscol(AlphaBiplot& b, const BiplotData& x);
void crsrow(AlphaBiplot& b, const BiplotData& x);

// The singular vectors from the eigen analysis of X'X (N >= P): an
// eigenvalue below -1.0E-11 times the largest (at least 1) ends the run
// through `end` with `stop`.
void svdvec(AlphaBiplot& b, const BiplotData& x, EndRoutine end, int stop);
// From the eigen analysis of XX' (N < P), with a check that U S V'
// gives back X, which only reports.
void matnltp(AlphaBiplot& b, const BiplotData& x);

// The number of leading singular values, at most kBiplotRank, whose squares
// stand above 100 times the machine's epsilon times the largest square.
void ranksv(AlphaBiplot& b, std::int32_t order);

// The decomposition through the smaller cross product and the rank kept; a
// negative eigenvalue of X'X ends the run through endrun with the stop.
void decompose(AlphaBiplot& b, const BiplotData& x, int negativeStop);

// The coordinates of the rows and the columns on the first r axes.
void alpcrd(AlphaBiplot& b, const BiplotData& x, double alpha);

// The table of values with their shares of the sum, on the screen and the
// echo file. A value too wide for the ten columns of four decimals keeps
// fewer decimals, or takes the exponent form from 1.0E9 on.
void fittab(std::span<const double> values);
// The fit tables for alpha 1 (the eigenvalues) and alpha 0 (the singular
// values and their squares, then the distance between observations).
void vartab(std::span<const double> d);
void centab(std::span<double> d);

// Multiplies the first r coordinates of points 1 to count, stored with
// leading dimension ld, by m to the power e.
void ptscal(std::span<double> points, std::int32_t count, std::int32_t r, std::int32_t ld, std::int32_t m, double e);

}  // namespace mds
