// The numerical and drawing core of the nonlinear biplot: the two distance
// measures between data rows, the distances between all individuals, and
// the trajectories of the attributes. A trajectory shows where a
// pseudo-individual falls in the plane of the first two principal
// coordinates when it carries the value rho in one attribute and 0 in all
// others, as rho runs across the attribute's range a tenth beyond its ends.
// Each pseudo-individual is placed by Gower's interpolation of a new point,
// from its distances to the individuals.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/plotframe.h"
#include "plots/biplotdata.h"

namespace mds {

using BiplotSquare = std::array<double, static_cast<std::size_t>(kBiplotRows) * kBiplotRows>;

// The measure, 0 until the user has chosen it, then one of these.
constexpr std::int32_t kRootCityBlock = 1;
constexpr std::int32_t kEuclidean = 2;

// The distance between two rows of m values. Asks for the measure when the
// choice is neither 1 nor 2, and keeps the answer in `choice`.
double dmeas(std::span<const double> xi, std::span<const double> xj, std::int32_t m, std::int32_t& choice);

// The full symmetric matrix of distances between the individuals, with a
// zero diagonal, leading dimension kBiplotRows.
void disall(const BiplotData& data, BiplotSquare& dis, std::int32_t& choice);

// The solution that the trajectories are placed in: the data as centred,
// their distances, the eigenvalues largest first and the principal
// coordinates in the first two columns of the eigenvectors.
struct BiplotSolution {
  const BiplotData& data;
  const BiplotSquare& dis;
  std::span<const double> eval;
  std::span<const double> evec;  // leading dimension kBiplotRows
  std::int32_t& choice;
};

// The values rho of attribute k: low + step * L for L = 0 to count.
struct AttributeRange {
  double low = 0.0;
  double step = 0.0;
  std::int32_t count = 0;
};
AttributeRange attributeRange(const BiplotData& data, std::int32_t k);

// Widens the bounds to hold every point of every trajectory.
void trajex(const BiplotSolution& s, PlotBounds& bounds);

// Draws the trajectories over a picture of the individuals, each in its
// attribute's colour and labelled at both ends, and lists the position of
// every attribute's unit value in the echo file.
void trajpl(const BiplotSolution& s, std::span<const Label> codes, const PlotLayout& layout, const PlotBounds& bounds,
            char background);

}  // namespace mds
