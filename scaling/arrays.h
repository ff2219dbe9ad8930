// The arrays of the iterative scaling programs: their capacities, the
// point-by-dimension matrices stored by columns, and the pair code that
// names the two objects of a dissimilarity (or the three of a triple).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mds {

struct Capacities {
  int objects;
  int pairs;  // pairs, or triples in the triadic program
  int dims;
  int cycles;
};

// Points by dimensions, stored by columns with the object capacity as
// leading dimension. Indices count from 0.
class PointMatrix {
 public:
  PointMatrix(int rows, int cols)
      : ld_(static_cast<std::size_t>(rows)), v_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols)) {}

  double& operator()(int i, int m) { return v_[static_cast<std::size_t>(i) + static_cast<std::size_t>(m) * ld_]; }
  double operator()(int i, int m) const {
    return v_[static_cast<std::size_t>(i) + static_cast<std::size_t>(m) * ld_];
  }
  double* column(int m) { return v_.data() + static_cast<std::size_t>(m) * ld_; }
  const double* column(int m) const { return v_.data() + static_cast<std::size_t>(m) * ld_; }
  double* data() { return v_.data(); }
  const double* data() const { return v_.data(); }
  std::size_t ld() const { return ld_; }
  int cols() const { return ld_ == 0 ? 0 : static_cast<int>(v_.size() / ld_); }

 private:
  std::size_t ld_;
  std::vector<double> v_;
};

// Objects i > j (counted from 1) have the pair code (i-1)*base + (j-1);
// objects r > s > t the triple code (r-1)*base*base + (s-1)*base + (t-1).
// The base is a power of two not below N - 1.
struct CodeBase {
  std::int32_t b1 = 1;
  std::int32_t b2 = 1;  // b1 squared

  static CodeBase forObjects(std::int32_t n);

  std::int32_t pair(std::int32_t i, std::int32_t j) const { return (i - 1) * b1 + (j - 1); }
  std::int32_t triple(std::int32_t r, std::int32_t s, std::int32_t t) const {
    return (r - 1) * b2 + (s - 1) * b1 + (t - 1);
  }
  // The objects of a pair code, counted from 0.
  void objects(std::int32_t code, int& i, int& j) const {
    i = code / b1;
    j = code - i * b1;
  }
  void objects(std::int32_t code, int& r, int& s, int& t) const {
    r = code / b2;
    int rest = code - r * b2;
    s = rest / b1;
    t = rest - s * b1;
  }
};

}  // namespace mds
