// The data matrix of the biplot programs: a VEC file of N individuals
// (rows) by M attributes (columns) with the labels of both, and the
// centring of its columns or of its rows that the user may ask for.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/fixedtext.h"
#include "common/labels.h"
#include "common/runframe.h"

namespace mds {

constexpr std::int32_t kBiplotRows = 110;  // also the leading dimension
constexpr std::int32_t kBiplotColumns = 40;

struct BiplotData {
  Str<80> heading;
  std::int32_t n = 0;  // individuals
  std::int32_t m = 0;  // attributes
  std::array<double, static_cast<std::size_t>(kBiplotRows) * kBiplotColumns> x{};  // by columns
  std::array<Label, kBiplotRows> rowAcronyms, rowHalves;
  std::array<Label, kBiplotColumns> columnAcronyms, columnHalves;

  double& operator()(std::int32_t i, std::int32_t j) { return x[index(i, j)]; }
  double operator()(std::int32_t i, std::int32_t j) const { return x[index(i, j)]; }
  static std::size_t index(std::int32_t i, std::int32_t j) {
    return static_cast<std::size_t>(j - 1) * kBiplotRows + static_cast<std::size_t>(i - 1);
  }
};

// What the two programs' readers differ in.
struct DataReaderForm {
  bool warnsLongRows;  // after every row of more than 25 values, whether it fits or not
  int tooLargeStop;    // more rows or columns than the capacity
  int tooLittleStop;   // no row or no column
  EndRoutine end;
};

// RDDATA: the VEC file open on unit 4, its rows laid out as every writer of
// the suite lays them out: up to 25 values after the label fields, the rest
// on further records of 8 blanks and up to 25 values. A row that does not
// fit that layout is followed by a warning on the screen. Column labels
// missing from the file are generated.
void rddata(BiplotData& d, const DataReaderForm& form);

enum class Standardize { None, Columns, Rows };
// Asks whether to standardize the columns and, when not, the rows.
Standardize askStandardize();
// Subtracts from each row its mean over the columns.
void cntrow(BiplotData& d);
// The centring chosen: cntcol or cntrow.
void standardize(BiplotData& d, Standardize which);

}  // namespace mds
