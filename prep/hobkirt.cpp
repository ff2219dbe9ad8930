// Hobkirt: a random subset of the rows of a VEC file of real values or of a
// MAT file of integers, written as a file of the same kind. All rows are
// shuffled from three seeds typed by the user and the first L are kept;
// the labels travel with their rows and the column labels are carried over.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/fixedtext.h"
#include "common/labels.h"
#include "common/matfile.h"
#include "common/random.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/safemath.h"
#include "common/vecfile.h"

using namespace mds;

namespace {

constexpr int kStopDone = 0;
constexpr int kStopNoInput = 1;
constexpr int kStopVecRows = 2;
constexpr int kStopVecColumns = 3;
constexpr int kStopNoVecOutput = 4;
constexpr int kStopMatRows = 5;
constexpr int kStopMatColumns = 6;
constexpr int kStopNoMatOutput = 7;
constexpr int kStopNegative = 8;

// The subset size goes into an I3 field of the size record.
constexpr std::int32_t kMaxRows = 999;
constexpr std::int32_t kMaxColumns = 35;
// Wider VEC rows are warned of.
constexpr std::int32_t kLineValues = 20;

template <class T>
struct Table {
  Str<80> heading;
  std::int32_t n = 0;  // rows
  std::int32_t m = 0;  // columns
  // By columns: element (i, j) at (j - 1) * kMaxRows + i - 1.
  std::array<T, static_cast<std::size_t>(kMaxRows) * kMaxColumns> x{};
  std::array<Label, kMaxRows> rowAcronyms, rowHalves;
  std::array<Label, kMaxColumns> columnAcronyms, columnHalves;

  T* row(std::int32_t i) { return x.data() + static_cast<std::size_t>(i - 1); }
  std::size_t columns() const { return static_cast<std::size_t>(m); }
};

// The capacities, and counts below zero, which no file of rows can have.
void checkSize(std::int32_t n, std::int32_t m, int rowStop, int columnStop) {
  constexpr std::string_view layout = "(/,' For ',a,' required level ',I3,' Space available for ',  I3)";
  if (n > kMaxRows) {
    put(kUnitScreen, layout, {"individuals", n, kMaxRows});
    endrun(rowStop);
  }
  if (m > kMaxColumns) {
    put(kUnitScreen, layout, {"attributes", m, kMaxColumns});
    endrun(columnStop);
  }
  refuseNegativeSize(n, m, kStopNegative);
}

template <class T>
void swapRows(Table<T>& t, std::int32_t i, std::int32_t k) {
  std::swap(t.rowAcronyms[static_cast<std::size_t>(i - 1)], t.rowAcronyms[static_cast<std::size_t>(k - 1)]);
  std::swap(t.rowHalves[static_cast<std::size_t>(i - 1)], t.rowHalves[static_cast<std::size_t>(k - 1)]);
  for (std::size_t j = 0; j < t.columns(); ++j) std::swap(t.row(i)[j * kMaxRows], t.row(k)[j * kMaxRows]);
}

// Row i changes places with a row drawn from all n rows, itself included.
template <class T>
void shuffle(Table<T>& t) {
  const double s = t.n + 0.99999 - 1.0;
  for (std::int32_t i = 1; i <= t.n; ++i) {
    double r = uniran();
    swapRows(t, i, std::clamp(toInt(r * s + 1.0), 1, t.n));
  }
}

// The seeds, the shuffle and the size of the subset, which becomes the
// table's row count. A size below zero keeps no row, as does zero.
template <class T>
void drawSubset(Table<T>& t) {
  put(kUnitScreen, "(/,' Input random number seeds (three integers) ')");
  RandomState& seeds = randomState();
  getFree(kUnitKeys, {seeds.ix, seeds.iy, seeds.iz});
  shuffle(t);
  put(kUnitScreen, "(/,' What size subset of ',I3,' is required \"I3\" ')", {t.n});
  std::int32_t l = 0;
  getFree(kUnitKeys, {l});
  t.n = std::clamp(l, 0, t.n);
}

Table<double> vectors;
Table<std::int32_t> matrix;

void subsetOfVectors() {
  Table<double>& t = vectors;
  getVecHeading(kUnitIn, t.heading);
  getVecSize(kUnitIn, t.n, t.m);
  if (t.m == 0) t.m = kMaxColumns;
  if (t.m > kLineValues) put(kUnitScreen, "(/,' Warning format overload!! DOS limit 255 characters',/)");
  checkSize(t.n, t.m, kStopVecRows, kStopVecColumns);
  const std::string_view layout = fullRowLayout(t.m);
  for (std::int32_t i = 1; i <= t.n; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    getVecRow(kUnitIn, layout, t.rowAcronyms[k], t.rowHalves[k], t.row(i), t.columns(), kMaxRows);
  }
  FileName output;
  needOutput(kUnitOut, output, "File for random subset of the vector [.VEC]", kStopNoVecOutput);
  putVecHeading(kUnitOut, taggedHeading<80>(t.heading, kTagSubset));
  drawSubset(t);
  putVecSize(kUnitOut, t.n, t.m);
  putVecRows(kUnitOut, t.rowAcronyms, t.rowHalves, t.x.data(), t.n, t.m, kMaxRows, layout);
  // The column labels that the input has; none are generated.
  Label acronym, half;
  for (std::int32_t j = 1; j <= t.m && get(kUnitIn, "(2A4)", {acronym, half}, kOnEnd) == Got::Ok; ++j)
    put(kUnitOut, "(2A4)", {acronym, half});
}

void subsetOfMatrix() {
  Table<std::int32_t>& t = matrix;
  getMatHeading(kUnitIn, t.heading);
  getMatSize(kUnitIn, t.n, t.m);
  checkSize(t.n, t.m, kStopMatRows, kStopMatColumns);
  getMatRows(kUnitIn, t.x, t.n, t.m, kMaxRows);
  getMatLabels(kUnitIn, {t.rowAcronyms, t.rowHalves, t.columnAcronyms, t.columnHalves}, t.n, t.m,
               LabelFallback::FromThere);
  FileName output;
  needOutput(kUnitOut, output, "File for random subset of the matrix [.MAT]", kStopNoMatOutput);
  putMatHeading(kUnitOut, taggedHeading<80>(t.heading, kTagSubset));
  drawSubset(t);
  // Without columns the layout writes an empty record for each row, which
  // the readers' row reads take.
  const std::string layout = matRowLayout(t.m, matRange(t.x.data(), t.n, t.m, kMaxRows));
  putMatSize(kUnitOut, t.n, t.m);
  for (std::int32_t i = 1; i <= t.n; ++i) putMatRow(kUnitOut, layout, t.row(i), t.columns(), kMaxRows);
  putMatLabels(kUnitOut, t.rowAcronyms, t.rowHalves, t.n);
  putMatLabels(kUnitOut, t.columnAcronyms, t.columnHalves, t.m);
}

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Hobkirt: a random subset of the rows of a data file"});
  FileName input;
  filnam("ON ", kUnitIn, "OLD", input, "Input of the prepared standard data file [.MAT or .VEC]");
  if (input.blank()) endrun(kStopNoInput);
  if (vecOrMat(kUnitIn, input) == TableKind::Vec)
    subsetOfVectors();
  else
    subsetOfMatrix();
  endrun(kStopDone);
}
