// A matrix of fixed capacity stored by columns, its leading dimension the
// row capacity: element (i, j), counted from 1, at position
// (j - 1) * ld + i - 1. Its storage is taken once, when it is made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace mds {

class ColumnMatrix {
 public:
  ColumnMatrix(std::int32_t rows, std::int32_t columns)
      : ld_(rows), v_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), 0.0) {}

  double& operator()(std::int32_t i, std::int32_t j) { return v_[at(i, j)]; }
  double operator()(std::int32_t i, std::int32_t j) const { return v_[at(i, j)]; }
  // The elements from (1, j) on.
  const double* column(std::int32_t j) const { return v_.data() + at(1, j); }
  std::int32_t ld() const { return ld_; }
  std::span<double> data() { return v_; }
  std::span<const double> data() const { return v_; }

 private:
  std::size_t at(std::int32_t i, std::int32_t j) const {
    return static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(ld_) + static_cast<std::size_t>(i - 1);
  }

  std::int32_t ld_;
  std::vector<double> v_;
};

}  // namespace mds
