/*
 * Fills a BiplotData from the open input unit in the order of its records: heading, size, rows,
 * column labels. The size is checked before any row is read, since the arrays have a fixed
 * capacity. The centring chosen by the user then works in place on the matrix.
 */
#include "plots/biplotdata.h"

#include "common/centring.h"
#include "common/records.h"
#include "common/vecfile.h"

namespace mds {
namespace {

// The matrix is stored by columns, so neighbouring values of a row lie kBiplotRows elements apart;
// that stride goes along with the address of the row's first value.
bool readRow(BiplotData& d, std::int32_t i) {
  const auto k = static_cast<std::size_t>(i - 1);
  return getFittedVecRow(kUnitIn, d.rowAcronyms[k], d.rowHalves[k], &d(i, 1), static_cast<std::size_t>(d.m),
                         kBiplotRows);
}

bool answersYes(std::string_view what) {
  put(kUnitScreen, "(/,' Do you wish to standardize the ',A,' [Y|N]? ')", {what});
  const char c = keyAnswer();
  return c == 'Y' || c == 'y';
}

}  // namespace

void rddata(BiplotData& d, const DataReaderForm& form) {
  getVecHeading(kUnitIn, d.heading);
  getVecSize(kUnitIn, d.n, d.m);
  putBoth("(/,' Data file is identified as',/,' ',A80,/)", {d.heading});
  if (d.n > kBiplotRows || d.m > kBiplotColumns) {
    putBoth("(/,' Bounds too large require ',I4,' and ',I4,' available ',I4,' and ',I4)",
            {d.n, d.m, kBiplotRows, kBiplotColumns});
    form.end(form.tooLargeStop);
  }
  if (d.n < 1 || d.m < 1) {
    putBoth("(/,' Too little data input, the data matrix is ',I4,' by ',I4)", {d.n, d.m});
    form.end(form.tooLittleStop);
  }
  for (std::int32_t i = 1; i <= d.n; ++i) {
    const bool fits = readRow(d, i);
    if (!fits || (form.warnsLongRows && d.m > kVecRowValues))
      put(kUnitScreen, "(//,' Input format inappropriate',//)");
  }
  if (!getVecColumnLabels(kUnitIn, d.columnAcronyms, d.columnHalves, d.m))
    acrgen(d.columnAcronyms, d.columnHalves, d.m, 'A');
}

Standardize askStandardize() {
  if (answersYes("columns")) return Standardize::Columns;
  if (answersYes("rows")) return Standardize::Rows;
  return Standardize::None;
}

// A row 1, 2, 6 has the mean 3 and becomes -2, -1, 3. The division needs at least one column,
// which rddata checks.
void cntrow(BiplotData& d) {
  const double xm = static_cast<double>(d.m);
  for (std::int32_t i = 1; i <= d.n; ++i) {
    double s = 0.0;
    for (std::int32_t j = 1; j <= d.m; ++j) s += d(i, j);
    const double mean = s / xm;
    for (std::int32_t j = 1; j <= d.m; ++j) d(i, j) -= mean;
  }
}

void standardize(BiplotData& d, Standardize which) {
  if (which == Standardize::Columns) cntcol(d.x, d.n, d.m, kBiplotRows);
  if (which == Standardize::Rows) cntrow(d);
}

}  // namespace mds
