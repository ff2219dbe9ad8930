// The planes of one categorical variable and the category of a point. K
// planes pass through a centre; their unit normals lie in the plane of two
// random unit vectors and are turned against each other by angles in
// proportion to the category proportions. A point takes the category of
// the sector in which its direction from the centre lies, found from the
// signs and sizes of its angles with the K planes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace mds {

constexpr std::int32_t kMostCategories = 10;
constexpr std::int32_t kMostCoordinates = 50;

// pi, computed once as 4 atan(1).
double circlePi();

// S = the sum of a(j) b(j) for j = 1..n, from 0 in index order; each
// vector's elements `stride` apart.
double dot(const double* a, std::size_t strideA, const double* b, std::size_t strideB, std::int32_t n);

// A random unit vector of non-negative coordinates, one draw for each.
void rndnrm(std::span<double> v);

struct Planes {
  std::int32_t p = 0;  // coordinates
  std::int32_t k = 0;  // categories
  // Row k is the unit normal of plane k: element (k, j) at (j - 1) * 10 + k - 1.
  std::array<double, static_cast<std::size_t>(kMostCategories) * kMostCoordinates> nrm{};
  // The boundary angles 0 = ANG(1) < ... < ANG(K+1) = 360, in degrees.
  std::array<double, kMostCategories + 1> ang{};
  std::array<double, kMostCategories> width{};
  std::array<std::int32_t, kMostCategories> catcod{};

  double& normal(std::int32_t row, std::int32_t j) {
    return nrm[static_cast<std::size_t>(j - 1) * kMostCategories + static_cast<std::size_t>(row - 1)];
  }
  const double* normalRow(std::int32_t row) const { return nrm.data() + static_cast<std::size_t>(row - 1); }
};

// The K planes of a variable of p coordinates from its sorted proportions
// and their category codes (K at most 10, p at most 50), with the listing
// of the normals and of the angles between them on the screen and the
// echo file.
void buildPlanes(Planes& planes, std::int32_t p, std::span<const double> prop, std::span<const std::int32_t> catcod);

// The category code of point i at x (its p coordinates `stride` apart),
// seen from the centre, with its lines on the screen and the echo file.
// A point whose category cannot be located ends the run with the stop
// number.
std::int32_t pointCategory(const Planes& planes, std::int32_t i, const double* x, std::size_t stride,
                           std::span<const double> centre, int stop);

}  // namespace mds
