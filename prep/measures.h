// The eleven measures of dissimilarity between the rows of a data matrix:
// the value of each for one pair of rows (one triple for the three-way
// Euclidean distance), the covariance matrix of the Mahalanobis distance,
// and the menu that names them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace mds {

// A data matrix of n rows and m columns stored by columns: element (i, k),
// counted from 1, at position (k - 1) * ld + i - 1.
struct DataView {
  const double* x;
  std::int32_t n;
  std::int32_t m;
  std::int32_t ld;
  double operator()(std::int32_t i, std::int32_t k) const {
    return x[static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(ld) + static_cast<std::size_t>(i - 1)];
  }
};

enum Measure : std::int32_t {
  kEuclidean = 1,
  kWeighted,
  kMahalanobis,
  kCityBlock,
  kMinkowski,
  kCanberra,
  kBrayCurtis,
  kBhattacharyya,
  kAngular,
  kCorrelation,
  kTriadic,
};
constexpr std::int32_t kMeasureCount = 11;

struct MeasureName {
  std::string_view menu;     // the menu line's text
  std::string_view acronym;  // written into the heading of the output
};
// Indexed by the measure's number less one.
extern const std::array<MeasureName, kMeasureCount> kMeasureNames;

// The value written for a weighted distance that would be imaginary.
constexpr double kImaginary = -999.0;

// Pairs are rows i > j, triples rows i > j > l, all counted from 1.
double dist2(const DataView& v, std::int32_t i, std::int32_t j);
// kImaginary when the weighted sum of squares is negative.
double wdist(const DataView& v, std::int32_t i, std::int32_t j, std::span<const double> weights);
// The Mahalanobis distances of row i to the `count` rows j, j + 1, ...
// (count at most kMahalanobisLanes) into `out`. `inverse`: the inverse
// covariance matrix in full, m x m row by row; `diff` is work for
// m x kMahalanobisLanes values. Each distance sums its terms
// (a_p - b_p) c_pq (a_q - b_q) p by p and q by q; the rows are taken
// together only to keep the arithmetic busy.
constexpr std::int32_t kMahalanobisLanes = 16;
void covdst(const DataView& v, std::int32_t i, std::int32_t j, std::int32_t count, std::span<const double> inverse,
            std::span<double> diff, std::span<double> out);
double citybk(const DataView& v, std::int32_t i, std::int32_t j);
double powdst(const DataView& v, std::int32_t i, std::int32_t j, double lambda);
double canber(const DataView& v, std::int32_t i, std::int32_t j);
double sumrat(const DataView& v, std::int32_t i, std::int32_t j);
double rootdf(const DataView& v, std::int32_t i, std::int32_t j);
double angsep(const DataView& v, std::int32_t i, std::int32_t j);
double correl(const DataView& v, std::int32_t i, std::int32_t j);
double dist3(const DataView& v, std::int32_t i, std::int32_t j, std::int32_t l);

// Packed position of element (p, q), p >= q, counted from 0.
inline std::size_t packed(std::int32_t p, std::int32_t q) {
  return static_cast<std::size_t>(p) * static_cast<std::size_t>(p - 1) / 2 + static_cast<std::size_t>(q - 1);
}
// The symmetric matrix of order m held packed, in full row by row.
void unpack(std::span<const double> packed, std::int32_t m, std::span<double> full);
// The covariance matrix of the m columns over the n rows, packed; `c` holds
// at least m(m + 1)/2 values.
void covariance(const DataView& v, std::span<double> c);

}  // namespace mds
