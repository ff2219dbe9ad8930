// Ferrish: a rectangular table of N rows by M columns, from a VEC or a MAT
// file, written as a UNF file for metric unfolding. The values are the
// dissimilarities between row i and column j as they stand, or scaled to
// [0, 1] first, each column for itself or all values together. The value
// -9 marks a missing entry, which unfolding cannot take, so such a table
// ends the run.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/fixedtext.h"
#include "common/labels.h"
#include "common/matfile.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/unffile.h"
#include "common/vecfile.h"
#include "prep/datamatrix.h"
#include "prep/unitrange.h"

using namespace mds;

namespace {

constexpr std::int32_t kMaxSide = kUnfWriterLimit;  // rows and columns; the leading dimension
// Rows of more values than this are warned of.
constexpr std::int32_t kFormatValues = 24;

constexpr std::int32_t kMissingCount = -9;
constexpr double kMissingValue = -9.0;
constexpr double kMissingTolerance = 1.0e-6;

constexpr int kStopDone = 0;
constexpr int kStopNoEcho = 1;
constexpr int kStopNoInput = 2;
constexpr int kStopBounds = 3;
constexpr int kStopMissing = 4;
constexpr int kStopNoOutput = 5;
constexpr int kStopEmpty = 6;

struct Table {
  Str<80> heading;
  std::int32_t n = 0;  // rows
  std::int32_t m = 0;  // columns
  // By columns: element (i, j) at (j - 1) * kMaxSide + i - 1.
  std::array<double, static_cast<std::size_t>(kMaxSide) * kMaxSide> x{};
  std::array<std::int32_t, kMaxSide> row{};  // one row of a MAT file as read
  std::array<Label, kMaxSide> rowAcronyms, rowHalves, columnAcronyms, columnHalves;

  double& at(std::int32_t i, std::int32_t j) {
    return x[static_cast<std::size_t>(j - 1) * kMaxSide + static_cast<std::size_t>(i - 1)];
  }
};

// A blank answer asks once more; a second one ends the run.
void openEcho() {
  FileName echo;
  for (int tries = 0; tries < 2 && echo.blank(); ++tries)
    filnam("ON ", kUnitEcho, "NEW", echo, "Echo of the output, provides a record of the session");
  if (echo.blank()) endrun(kStopNoEcho);
  showBanner(kUnitEcho);
}

[[noreturn]] void refuseMissing() {
  putFree(kUnitScreen, {"Missing value, unsuitable for DRISKET"});
  endrun(kStopMissing);
}

// The heading, its message and the size record; then the bounds.
void readSizes(Table& t, bool vector) {
  getVecHeading(kUnitIn, t.heading);
  putBoth("(/,' Data file is identified as',/,' ',A80,/)", {t.heading});
  getVecSize(kUnitIn, t.n, t.m);
  if (vector && t.m > kFormatValues) putBoth("(/,' Warning format overload!!',/)");
  if (t.m > kMaxSide || t.n > kMaxSide) {
    putBoth("(/,' Bounds too large require ',2I4,' available ',I4)", {t.m, t.n, kMaxSide});
    endrun(kStopBounds);
  }
  // A table without rows or columns leaves no dissimilarity to unfold, and
  // a negative count a size record that is nonsense.
  if (t.n < 1 || t.m < 1) {
    putBoth("(/,' A table of ',I4,' rows by ',I4,' columns has nothing to unfold',/)", {t.n, t.m});
    endrun(kStopEmpty);
  }
}

void readVector(Table& t) {
  readSizes(t, true);
  const std::string_view layout = fullRowLayout(t.m);
  for (std::int32_t i = 1; i <= t.n; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    getVecRow(kUnitIn, layout, t.rowAcronyms[k], t.rowHalves[k], &t.at(i, 1), static_cast<std::size_t>(t.m), kMaxSide);
    for (std::int32_t j = 1; j <= t.m; ++j)
      if (std::fabs(t.at(i, j) - kMissingValue) <= kMissingTolerance) refuseMissing();
  }
  if (!getVecColumnLabels(kUnitIn, t.columnAcronyms, t.columnHalves, t.m))
    acrblk(t.columnAcronyms, t.columnHalves, t.m, 'A');
}

void readMatrix(Table& t) {
  readSizes(t, false);
  for (std::int32_t i = 1; i <= t.n; ++i) {
    getMatRow(kUnitIn, t.row.data(), static_cast<std::size_t>(t.m));
    for (std::int32_t j = 1; j <= t.m; ++j) {
      const std::int32_t v = t.row[static_cast<std::size_t>(j - 1)];
      t.at(i, j) = v;
      if (v == kMissingCount) refuseMissing();
    }
  }
  getMatLabels(kUnitIn, {t.rowAcronyms, t.rowHalves, t.columnAcronyms, t.columnHalves}, t.n, t.m,
               LabelFallback::FromThere);
}

// Any answer but N or n is yes; a no goes to the echo file.
bool standardize(std::string_view what) {
  putBoth("(/,' Do you wish to standardize ',A,' [Y|N]? ')", {what});
  const char c = keyAnswer();
  if (c == 'N' || c == 'n') {
    putFree(kUnitEcho, {"No"});
    return false;
  }
  return true;
}

void scaleAll(Table& t) {
  double most = t.at(1, 1);
  double least = most;
  for (std::int32_t i = 1; i <= t.n; ++i)
    for (std::int32_t j = 1; j <= t.m; ++j) {
      if (t.at(i, j) > most) most = t.at(i, j);
      if (t.at(i, j) < least) least = t.at(i, j);
    }
  putBoth("(' Scales entries from range [',F9.4,',',F9.4,'] to [0,1]')", {least, most});
  for (std::int32_t j = 1; j <= t.m; ++j) mapToUnit(&t.at(1, j), t.n, {least, most});
}

Table table;

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Ferrish: rectangular matrices for unfolding"});
  openEcho();
  FileName input;
  filnam("ON ", kUnitIn, "OLD", input, "Input of the contingency table [.VEC or .MAT]");
  if (input.blank()) endrun(kStopNoInput);
  Table& t = table;
  if (vecOrMat(kUnitIn, input) == TableKind::Vec)
    readVector(t);
  else
    readMatrix(t);
  if (standardize("the columns"))
    scale1(t.x.data(), t.n, t.m, kMaxSide);
  else if (standardize("all the values"))
    scaleAll(t);
  FileName output;
  needOutput(kUnitOut, output, "Output of the unfolding matrix [.UNF]", kStopNoOutput);
  putUnfFile(kUnitOut, t.heading, t.n, t.m, t.x, kMaxSide, t.rowAcronyms, t.rowHalves, t.columnAcronyms,
             t.columnHalves);
  endrun(kStopDone);
}
