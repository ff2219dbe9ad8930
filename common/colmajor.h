// Elements of a matrix stored by columns with a leading dimension, counted
// from 1 as the routines' descriptions count them: element (i, j) stands at
// index (j - 1) * ld + i - 1 of the array.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace mds {

// A view of an array (anything with data()); const arrays give read-only
// elements.
template <class M>
class ColumnMajor {
 public:
  ColumnMajor(M& m, std::int32_t ld) : p_(m.data()), ld_(ld) {}
  auto& operator()(std::int32_t i, std::int32_t j) const {
    return p_[static_cast<std::ptrdiff_t>(j - 1) * ld_ + (i - 1)];
  }

 private:
  decltype(std::declval<M&>().data()) p_;
  std::ptrdiff_t ld_;
};

// A view of a vector whose element i, counted from 1, is v(i).
template <class T>
class OneBased {
 public:
  explicit OneBased(std::span<T> v) : p_(v.data()) {}
  T& operator()(std::int32_t i) const { return p_[i - 1]; }

 private:
  T* p_;
};

// Element i, counted from 1.
template <class V>
auto& element(V& v, std::int32_t i) {
  return v[static_cast<std::size_t>(i - 1)];
}

}  // namespace mds
