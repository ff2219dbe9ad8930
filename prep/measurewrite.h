// One input file's matrix of dissimilarities by the chosen measure, written
// to the output on unit 8 one value per record, with the questions that
// the weighted Euclidean distance and the Minkowski metric ask each time.
#pragma once

#include <array>
#include <cstdint>

#include "prep/datamatrix.h"
#include "prep/measures.h"

namespace mds {

// Packed symmetric matrix of the largest order.
constexpr std::size_t kPackedSize = static_cast<std::size_t>(kMaxDataColumns) * (kMaxDataColumns + 1) / 2;

struct MeasureWork {
  std::array<double, kMaxDataColumns> weights{};
  std::array<double, kPackedSize> covariance{};
  std::array<double, kPackedSize> work{};
  DataMatrix scaled;  // the data of the Mahalanobis distance in a scaled form
  std::array<double, static_cast<std::size_t>(kMaxDataColumns) * kMaxDataColumns> inverse{};  // in full
  std::array<double, static_cast<std::size_t>(kMaxDataColumns) * kMahalanobisLanes> diff{};
};

// The stop of a run with a dissimilarity beyond the range.
constexpr int kStopMeasureOverflow = 10;

// Returns the fault of the inversion of the covariance matrix (which has
// then been reported and nothing has been written), or 0. A value beyond
// the range ends the run with a message and kStopMeasureOverflow.
std::int32_t writeMeasure(Measure measure, const DataView& v, MeasureWork& work);

}  // namespace mds
