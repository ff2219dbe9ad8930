// The data matrix of one input file of data vectors, held by columns in a
// square of fixed side so that it can be transposed in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "prep/measures.h"

namespace mds {

constexpr std::int32_t kMaxDataRows = 100;
constexpr std::int32_t kMaxDataColumns = 100;

struct DataMatrix {
  static constexpr std::int32_t kLd = 101;  // leading dimension, and the side of the square
  std::vector<double> x = std::vector<double>(static_cast<std::size_t>(kLd) * kLd, 0.0);
  std::int32_t n = 0;  // rows: the objects
  std::int32_t m = 0;  // columns: the variables

  double& operator()(std::int32_t i, std::int32_t k) {
    return x[static_cast<std::size_t>(k - 1) * kLd + static_cast<std::size_t>(i - 1)];
  }
  DataView view() const { return {x.data(), n, m, kLd}; }
};

// SCALE1: every column mapped onto [0, 1], each reported on the screen and
// the echo file. A column without range becomes 0.
void scale1(DataMatrix& d);
// The same for the n x m matrix x, stored by columns with leading
// dimension ld.
void scale1(double* x, std::int32_t n, std::int32_t m, std::size_t ld);
// TRANSP: columns become rows, in the square of side max(n, m).
void transp(DataMatrix& d);
bool anyNegative(const DataMatrix& d);

}  // namespace mds
