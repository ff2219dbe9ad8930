// The dissimilarities of the eigen and line programs as a square array of
// 100 objects, stored by columns, with the reader of their DIS file. The
// programs differ in what the reader stores and in how it meets a missing
// value; those differences are the reader's form.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/fixedtext.h"

namespace mds {

constexpr std::int32_t kDisObjects = 100;  // also the leading dimension

using Square = std::array<double, static_cast<std::size_t>(kDisObjects) * kDisObjects>;

inline std::size_t squareIndex(std::int32_t i, std::int32_t j) {
  return static_cast<std::size_t>(j - 1) * kDisObjects + static_cast<std::size_t>(i - 1);
}
inline double& at(Square& m, std::int32_t i, std::int32_t j) { return m[squareIndex(i, j)]; }
inline double at(const Square& m, std::int32_t i, std::int32_t j) { return m[squareIndex(i, j)]; }

struct DisMatrix {
  std::int32_t n = 0;
  Square dis{};
  // Pairs whose value was missing (both triangles); only a reader that
  // passes over missing values marks any.
  std::array<bool, static_cast<std::size_t>(kDisObjects) * kDisObjects> missing{};
  std::array<Str<4>, kDisObjects> name1, name2;
  Str<80> title;

  bool isMissing(std::int32_t i, std::int32_t j) const { return missing[squareIndex(i, j)]; }
};

struct DisReaderForm {
  std::string_view capacityMessage;  // with N and the limit
  bool bothTriangles;  // each value in both triangles, no diagonal; else the lower triangle and a zero diagonal
  bool stopOnMissing;  // else a missing value is passed over and its pair marked
  int tooManyStop;
  int missingStop;
  int tooFewStop;      // fewer than two objects
};

// RDDIS1: the DIS file open on unit 4, with the labels, generated when the
// file has too few. More than kDisObjects objects end the run.
void rddis1(DisMatrix& d, const DisReaderForm& form);

}  // namespace mds
