// Orlamb: an information matrix transposed. A VEC file of real values or a
// MAT file of integers with N rows (individuals) and M columns (attributes)
// becomes a file of the same kind with M rows and N columns; the column
// labels become the row labels and the row labels the column labels.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/fixedtext.h"
#include "common/labels.h"
#include "common/matfile.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/vecfile.h"

using namespace mds;

namespace {

constexpr std::int32_t kMaxSide = 150;  // rows and columns; the leading dimension
// A VEC row record holds at most this many values, in the input and in the
// transposed output.
constexpr std::int32_t kMaxVecValues = 24;
constexpr std::string_view kVecRowLayout = "(2A4,24G12.5)";

constexpr int kStopDone = 0;
constexpr int kStopNoInput = 1;
constexpr int kStopRows = 2;
constexpr int kStopColumns = 3;
constexpr int kStopNoOutput = 4;
constexpr int kStopNegative = 5;

struct Matrix {
  Str<80> heading;
  std::int32_t n = 0;  // rows: individuals
  std::int32_t m = 0;  // columns: attributes
  // By columns: element (i, j) at (j - 1) * kMaxSide + i - 1.
  std::array<float, static_cast<std::size_t>(kMaxSide) * kMaxSide> real{};
  std::array<std::int32_t, static_cast<std::size_t>(kMaxSide) * kMaxSide> whole{};
  std::array<Label, kMaxSide> rowAcronyms, rowHalves, columnAcronyms, columnHalves;

  std::size_t column(std::int32_t j) const { return static_cast<std::size_t>(j) * kMaxSide; }
};

void identify(Matrix& a) {
  getVecHeading(kUnitIn, a.heading);
  put(kUnitScreen, "(/,' Data file is identified as',/,' ',A80,/)", {a.heading});
  getVecSize(kUnitIn, a.n, a.m);
}

void beyondSpace(std::string_view what, std::int32_t count) {
  put(kUnitScreen, "(/,' Number of ',A,' ',I3,' Space available for ',I3)", {what, count, kMaxSide});
}

void transposeVector(Matrix& a) {
  identify(a);
  for (std::int32_t count : {a.m, a.n})
    if (count > kMaxVecValues) put(kUnitScreen, "(/,' Warning format overload!! DOS limit 255 characters',/)");
  if (a.n > kMaxSide) beyondSpace("individuals", a.n);
  if (a.n > kMaxVecValues) endrun(kStopRows);
  if (a.m > kMaxSide) beyondSpace("attributes", a.m);
  if (a.m > kMaxVecValues) endrun(kStopColumns);
  refuseNegativeSize(a.n, a.m, kStopNegative);
  const auto n = static_cast<std::size_t>(a.n);
  const auto m = static_cast<std::size_t>(a.m);
  for (std::size_t i = 0; i < n; ++i)
    getVecRow(kUnitIn, kVecRowLayout, a.rowAcronyms[i], a.rowHalves[i], a.real.data() + i, m, kMaxSide);
  if (!getVecColumnLabels(kUnitIn, a.columnAcronyms, a.columnHalves, a.m))
    acrblk(a.columnAcronyms, a.columnHalves, a.m, 'A');
  FileName output;
  needOutput(kUnitOut, output, "Output of the information matrix, attrib*individ [.VEC]", kStopNoOutput);
  putVecHeading(kUnitOut, a.heading);
  putVecSize(kUnitOut, a.m, a.n);
  for (std::int32_t j = 0; j < a.m; ++j) {
    const auto k = static_cast<std::size_t>(j);
    put(kUnitOut, kVecRowLayout,
        {a.columnAcronyms[k], a.columnHalves[k], std::span<const float>(a.real.data() + a.column(j), n)});
  }
  putVecColumnLabels(kUnitOut, a.rowAcronyms, a.rowHalves, a.n);
}

void transposeMatrix(Matrix& a) {
  identify(a);
  if (a.n > kMaxSide) {
    beyondSpace("individuals", a.n);
    endrun(kStopRows);
  }
  if (a.m > kMaxSide) {
    beyondSpace("attributes", a.m);
    endrun(kStopColumns);
  }
  refuseNegativeSize(a.n, a.m, kStopNegative);
  getMatRows(kUnitIn, a.whole, a.n, a.m, kMaxSide);
  getMatLabels(kUnitIn, {a.rowAcronyms, a.rowHalves, a.columnAcronyms, a.columnHalves}, a.n, a.m,
               LabelFallback::FromThere);
  FileName output;
  needOutput(kUnitOut, output, "Output of the information matrix, attrib*individ [.MAT]", kStopNoOutput);
  // Each output record holds one column of the input.
  const std::string layout = matRowLayout(a.n, matRange(a.whole.data(), a.n, a.m, kMaxSide));
  putMatHeading(kUnitOut, a.heading);
  putMatSize(kUnitOut, a.m, a.n);
  for (std::int32_t j = 0; j < a.m; ++j)
    putMatRow(kUnitOut, layout, a.whole.data() + a.column(j), static_cast<std::size_t>(a.n));
  putMatLabels(kUnitOut, a.columnAcronyms, a.columnHalves, a.m);
  putMatLabels(kUnitOut, a.rowAcronyms, a.rowHalves, a.n);
}

Matrix matrix;

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Orlamb: transposition of an information matrix"});
  FileName input;
  filnam("ON ", kUnitIn, "OLD", input, "Input of the information matrix, att*ind [.MAT or .VEC]");
  if (input.blank()) endrun(kStopNoInput);
  if (vecOrMat(kUnitIn, input) == TableKind::Vec)
    transposeVector(matrix);
  else
    transposeMatrix(matrix);
  endrun(kStopDone);
}
