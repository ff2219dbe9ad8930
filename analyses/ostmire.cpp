// Ostmire: correspondence analysis (reciprocal averaging) of a table of
// counts from a MAT file. Rows and columns with missing values are
// deleted; the symmetric eigen problem of the smaller side gives that
// side's coordinates, the transition formula the other side's, and every
// axis is mapped onto [0, 100]. Both sides are saved as VEC files tagged
// " EIG"; a table of 0/1 entries also gets an inertia table.
#include <algorithm>
#include <cmath>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "common/eigen.h"
#include "common/fixedtext.h"
#include "common/labels.h"
#include "common/matfile.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/safemath.h"
#include "common/vecfile.h"

using namespace mds;

namespace {

constexpr std::int32_t kMostRows = 80;
constexpr std::int32_t kMostColumns = 80;
constexpr std::int32_t kLd = 80;  // of the table, the eigen problem and the coordinates
constexpr std::int32_t kAxes = 5;  // after the trivial one
constexpr std::int32_t kShownTable = 10;
constexpr std::int32_t kShownEigenMatrix = 8;
constexpr double kLeastTotal = 0.5;
constexpr double kResetTotal = 1e-11;
constexpr double kTrivialTolerance = 1e-10;
constexpr double kWholeInertia = 1e-5;

constexpr int kStopNoData = 1;
constexpr int kStopNoEcho = 2;
constexpr int kStopNoIndividuals = 3;
constexpr int kStopNoAttributes = 4;
constexpr int kStopTooLarge = 5;
constexpr int kStopExcess = 7;
constexpr int kStopNoAxis = 9;

// Code page 437 line drawing, for the inertia histogram.
constexpr char kLine = '\xC4';
constexpr char kCross = '\xC5';
constexpr char kTopCorner = '\xBF';
constexpr char kTee = '\xC2';
constexpr char kBottomCorner = '\xD9';
constexpr char kRightTee = '\xB4';
constexpr std::int32_t kBar = 20;

using Matrix = std::array<double, static_cast<std::size_t>(kLd) * kLd>;
using Totals = std::array<double, kLd>;
using Labels = std::array<Label, kLd>;

std::size_t idx(std::int32_t i) { return static_cast<std::size_t>(i - 1); }
std::size_t count(std::int32_t n) { return static_cast<std::size_t>(std::max(n, 0)); }
std::size_t cellIndex(std::int32_t i, std::int32_t j) { return idx(j) * kLd + idx(i); }

struct Table {
  Str<80> heading;
  std::int32_t n = 0, m = 0;
  std::array<std::int32_t, static_cast<std::size_t>(kLd) * kLd> t{};
  Totals r{}, c{};
  Labels rowName1, rowName2, colName1, colName2;

  std::int32_t& at(std::int32_t i, std::int32_t j) { return t[cellIndex(i, j)]; }
  std::int32_t at(std::int32_t i, std::int32_t j) const { return t[cellIndex(i, j)]; }
};

double& at(Matrix& a, std::int32_t i, std::int32_t j) { return a[cellIndex(i, j)]; }
double* column(Matrix& a, std::int32_t j) { return &a[cellIndex(1, j)]; }

std::int32_t missingInColumn(const Table& tb, std::int32_t j) {
  std::int32_t k = 0;
  for (std::int32_t i = 1; i <= tb.n; ++i) k += tb.at(i, j) < 0;
  return k;
}

std::int32_t missingInRow(const Table& tb, std::int32_t i) {
  std::int32_t k = 0;
  for (std::int32_t j = 1; j <= tb.m; ++j) k += tb.at(i, j) < 0;
  return k;
}

void deleteColumn(Table& tb, std::int32_t j) {
  for (std::int32_t jj = j; jj < tb.m; ++jj) {
    for (std::int32_t i = 1; i <= tb.n; ++i) tb.at(i, jj) = tb.at(i, jj + 1);
    tb.colName1[idx(jj)] = tb.colName1[idx(jj + 1)];
    tb.colName2[idx(jj)] = tb.colName2[idx(jj + 1)];
  }
  --tb.m;
}

void deleteRow(Table& tb, std::int32_t i) {
  for (std::int32_t ii = i; ii < tb.n; ++ii) {
    for (std::int32_t j = 1; j <= tb.m; ++j) tb.at(ii, j) = tb.at(ii + 1, j);
    tb.rowName1[idx(ii)] = tb.rowName1[idx(ii + 1)];
    tb.rowName2[idx(ii)] = tb.rowName2[idx(ii + 1)];
  }
  --tb.n;
}

// A table without a row or without a column ends the run.
void needCells(const Table& tb) {
  if (tb.n > 0 && tb.m > 0) return;
  putBoth("(/,' The data contains an excess of missing values')");
  endrun(kStopExcess);
}

// Deletes, one at a time, the column or row with the most missing values,
// a column on a tie, until none is left.
void deleteMissing(Table& tb) {
  for (;;) {
    needCells(tb);
    std::int32_t most = 0, col = 0, row = 0;
    for (std::int32_t j = 1; j <= tb.m; ++j) {
      std::int32_t k = missingInColumn(tb, j);
      if (k >= most) {
        most = k;
        col = j;
      }
    }
    if (most == 0) return;
    for (std::int32_t i = 1; i <= tb.n; ++i) {
      std::int32_t k = missingInRow(tb, i);
      if (k > most) {
        most = k;
        row = i;
      }
    }
    const char* layout = "(/,' ',A,' ',A4,' contains ',I2,' missing values and is deleted',/)";
    if (row > 0) {
      putBoth(layout, {"Row", tb.rowName1[idx(row)], most});
      deleteRow(tb, row);
    } else {
      putBoth(layout, {"Column", tb.colName1[idx(col)], most});
      deleteColumn(tb, col);
    }
  }
}

void showTable(const Table& tb) {
  putBoth("(/,' Data matrix is ',2I3,/)", {tb.n, tb.m});
  std::vector<Out> head{"    ", std::span<const Label>(tb.colName1.data(), count(tb.m)), " Tot"};
  putBoth("(' ',A4,11(1X,A4,1X))", head);
  for (std::int32_t i = 1; i <= tb.n; ++i)
    putBoth("((' ',A4,11I6))", {tb.rowName1[idx(i)], Out::strided(&tb.t[cellIndex(i, 1)], count(tb.m), kLd),
                                toInt(tb.r[idx(i)])});
  std::array<std::int32_t, kLd> totals{};
  double grand = 0.0;
  for (std::int32_t j = 1; j <= tb.m; ++j) {
    totals[idx(j)] = toInt(tb.c[idx(j)]);
    grand += tb.c[idx(j)];
  }
  putBoth("((' ',A4,11I6))", {"Tot ", std::span<const std::int32_t>(totals.data(), count(tb.m)), toInt(grand)});
}

void resetZeroTotals(Totals& totals, std::int32_t n, const Labels& names, std::string_view side) {
  for (std::int32_t i = 1; i <= n; ++i)
    if (totals[idx(i)] <= kLeastTotal) {
      totals[idx(i)] = kResetTotal;
      putBoth("(/,' ***** ',a,' ',I4,' ',a4,' has a zero total reset to',G16.9)",
              {side, i, names[idx(i)], kResetTotal});
    }
}

// RDMAT: reads, echoes, checks and cleans the table, and forms its totals.
void rdmat(Table& tb) {
  getMatHeading(kUnitIn, tb.heading);
  getMatSize(kUnitIn, tb.n, tb.m);
  putBoth("(/,' Data file is identified as',/,' ',A80,/,' Generates a ',I3,' by ',I3,' information matrix.')",
          {tb.heading, tb.n, tb.m});
  if (tb.n > kMostRows || tb.m > kMostColumns) {
    putBoth("(/,' Bounds too large require ',I4,' and ',I4,' available ',I4,' and ',I4)",
            {tb.n, tb.m, kMostRows, kMostColumns});
    endrun(kStopTooLarge);
  }
  needCells(tb);
  getMatRows(kUnitIn, tb.t, tb.n, tb.m, kLd);
  getMatLabels(kUnitIn, {tb.rowName1, tb.rowName2, tb.colName1, tb.colName2}, tb.n, tb.m, LabelFallback::Both);
  deleteMissing(tb);
  for (std::int32_t i = 1; i <= tb.n; ++i)
    for (std::int32_t j = 1; j <= tb.m; ++j) {
      tb.r[idx(i)] += tb.at(i, j);
      tb.c[idx(j)] += tb.at(i, j);
    }
  if (tb.n <= kShownTable && tb.m <= kShownTable) showTable(tb);
  resetZeroTotals(tb.r, tb.n, tb.rowName1, "Row");
  resetZeroTotals(tb.c, tb.m, tb.colName1, "Column");
}

// Which side of the table the eigen problem is solved on.
enum class Side { Columns, Rows };

// ROWMTX and COLMTX: the lower triangle of the symmetric matrix of the
// solved side, E(a, b) = sum over the other side's k of n(k, a) n(k, b) /
// (t(k) sqrt(s(a) s(b))), s the solved side's totals and t the other's.
std::int32_t eigenMatrix(Matrix& e, const Table& tb, Side side) {
  bool onColumns = side == Side::Columns;
  std::int32_t order = onColumns ? tb.m : tb.n;
  std::int32_t other = onColumns ? tb.n : tb.m;
  const Totals& s = onColumns ? tb.c : tb.r;
  const Totals& t = onColumns ? tb.r : tb.c;
  auto entry = [&](std::int32_t k, std::int32_t a) {
    return static_cast<double>(onColumns ? tb.at(k, a) : tb.at(a, k));
  };
  for (std::int32_t a = 1; a <= order; ++a)
    for (std::int32_t b = 1; b <= a; ++b) {
      double sum = 0.0;
      for (std::int32_t k = 1; k <= other; ++k)
        sum += entry(k, a) * entry(k, b) / (t[idx(k)] * ssqrt(s[idx(a)] * s[idx(b)]));
      at(e, a, b) = sum;
    }
  if (tb.m <= kShownEigenMatrix) {
    putBoth("(/,' Eigen matrix')");
    std::string_view layout = onColumns ? "(' ',8(F6.4,1X))" : "(2(' ',8(G14.7,1X),/))";
    for (std::int32_t a = 1; a <= order; ++a) putBoth(layout, {Out::strided(&at(e, a, 1), count(a), kLd)});
  }
  return order;
}

// INERTB: the share of each axis in the inertia beside a histogram of the
// eigenvalues.
void inertb(std::span<const double> eval, std::int32_t order) {
  double s = 0.0;
  std::int32_t last = order;
  for (std::int32_t k = 2; k <= order; ++k) {
    if (eval[idx(k)] < 0.0) {
      last = k;
      break;
    }
    s += eval[idx(k)];
  }
  std::array<Str<1>, 18> scale;
  for (std::size_t p = 0; p < scale.size(); ++p) scale[p].at(1) = p % 5 == 3 ? kCross : kLine;
  putBoth("(/,' Sum of eigen values is ',F7.4,/,' ',52X,'Eigen Value',/,"
          "' Axis Eigen Value % of inertia Cumulative %','           Histogram',/,' ',47X,'0',18a1,'1')",
          {s, std::span<const Str<1>>(scale)});

  Str<kBar> bar;
  auto lines = [&bar](std::int32_t upTo) {
    bar.clear();
    for (std::int32_t p = 1; p < upTo; ++p) bar.at(count(p)) = kLine;
  };
  double cumulative = 0.0;
  std::int32_t previous = 0;
  for (std::int32_t k = 2; k <= last; ++k) {
    double e = eval[idx(k)];
    double share = sdiv(100.0 * e, s);
    cumulative += share;
    // The bar stays within its 20 characters whatever the eigenvalue.
    std::int32_t b = std::clamp(toInt(19.0 * e + 1.0), 1, kBar);
    if (k == 2) {
      lines(b);
      bar.at(count(b)) = kTopCorner;
    } else {
      lines(previous);
      bar.at(count(b)) = kTee;
      bar.at(count(previous)) = kBottomCorner;
      if (b == previous) bar.at(count(b)) = kRightTee;
    }
    putBoth("(' ',I3,4X,F7.4,6X,F7.4,5X,F7.3,8X,A20)", {k, e, share, cumulative, bar});
    previous = b;
    if (100.0 - cumulative < kWholeInertia) break;
  }
  if (previous < 1) return;
  lines(previous);
  bar.at(count(previous)) = kBottomCorner;
  putBoth("(48X,A20)", {bar});
}

// MINMAX and RANGE1: the vector mapped linearly onto [0, 100], the smallest
// element to 0 and the largest to 100 exactly; a vector of equal values
// becomes all 0.
void range1(double* v, std::int32_t n) {
  double lo = v[0], hi = v[0];
  for (std::int32_t i = 1; i < n; ++i) {
    lo = std::min(lo, v[i]);
    hi = std::max(hi, v[i]);
  }
  for (std::int32_t i = 0; i < n; ++i) v[i] = 100.0 * sdiv(v[i] - lo, hi - lo);
}

// AXSCAL: eigenvector columns 2..KK of the solved side become its
// coordinates; returns KK.
std::int32_t axscal(std::span<const double> eval, const Totals& t, Matrix& z, std::int32_t order) {
  if (std::fabs(eval[0] - 1.0) > kTrivialTolerance)
    putBoth("(/,' Leading eigen value is ',F5.4,' not one as expected',/)", {eval[0]});
  std::int32_t kk = std::min(kAxes + 1, order);
  putBoth("(/,' ',I1,' leading eigen values are',/,' ',10G16.9)", {kk, eval.subspan(1, count(kk - 1))});
  for (std::int32_t l = 2; l <= kk; ++l) {
    for (std::int32_t i = 1; i <= order; ++i) at(z, i, l) *= ssqrt(sdiv(1.0, t[idx(i)]));
    range1(column(z, l), order);
  }
  return kk;
}

// TRANSF: one side's coordinates on an axis as the averages of the other
// side's, weighted by the table's row (to = Rows) or column profiles.
void transf(const Table& tb, Side to, const double* from, double* result) {
  bool toRows = to == Side::Rows;
  std::int32_t n = toRows ? tb.n : tb.m, other = toRows ? tb.m : tb.n;
  const Totals& t = toRows ? tb.r : tb.c;
  for (std::int32_t a = 1; a <= n; ++a) {
    double sum = 0.0;
    for (std::int32_t k = 1; k <= other; ++k)
      sum += sdiv(static_cast<double>(toRows ? tb.at(a, k) : tb.at(k, a)), t[idx(a)]) * from[idx(k)];
    result[idx(a)] = sum;
  }
}

bool wantsToSave(std::string_view side) {
  put(kUnitScreen, "(/,' Do you wish to save the vector for the ',A,' [Y|N]? ')", {side});
  const char c = keyAnswer();
  return c != 'N' && c != 'n';
}

void saveVec(int unit, const Table& tb, std::int32_t rows, const Labels& name1, const Labels& name2,
             const Matrix& x, std::int32_t axes) {
  putVecHeading(unit, taggedHeading<80>(tb.heading, kTagEigen));
  putVecSize(unit, rows, axes);
  putVecRows(unit, name1, name2, x.data(), rows, axes, kLd);
}

// The run's arrays, too large for the stack.
Table tb;
Matrix e{}, z{}, individuals{}, attributes{};
std::array<double, kLd> eval{}, work{};

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Ostmire: correspondence analysis"});
  FileName matName, echoName, individualsName, attributesName;
  needInput(kUnitIn, matName, "Input of the information matrix [.MAT]", "MAT", kStopNoData);
  needEcho(echoName, kStopNoEcho);

  rdmat(tb);
  std::int32_t largest = matRange(tb.t.data(), tb.n, tb.m, kLd).largest;
  if (tb.n < 2 || tb.m < 2) {
    putBoth("(/,' The table is ',I3,' by ',I3,', at least two rows and two columns are needed')", {tb.n, tb.m});
    endrun(kStopNoAxis);
  }

  Side side = tb.m <= tb.n ? Side::Columns : Side::Rows;
  std::int32_t order = eigenMatrix(e, tb, side);
  eigdsc(kEigdscOstmire, e, kLd, order, eval, z, kLd, work);
  if (largest == 1) inertb(eval, order);
  std::int32_t axes = axscal(eval, side == Side::Columns ? tb.c : tb.r, z, order) - 1;
  for (std::int32_t l = 1; l <= axes; ++l) {
    double* x = column(individuals, l);
    if (side == Side::Columns) {
      transf(tb, Side::Rows, column(z, l + 1), x);
      range1(x, tb.n);
    } else {
      std::copy_n(column(z, l + 1), count(tb.n), x);
    }
  }

  if (wantsToSave("individuals")) {
    needOutput(kUnitOut, individualsName, "Output of the individuals solution configuration [.VEC]",
               kStopNoIndividuals);
    saveVec(kUnitOut, tb, tb.n, tb.rowName1, tb.rowName2, individuals, axes);
  }
  if (!isIndicatorHeading(tb.heading) && wantsToSave("attributes")) {
    needOutput(kUnitOut2, attributesName, "Output of the attributes solution configuration [.VEC]",
               kStopNoAttributes);
    for (std::int32_t l = 1; l <= axes; ++l) {
      transf(tb, Side::Columns, column(individuals, l), column(attributes, l));
      range1(column(attributes, l), tb.m);
    }
    saveVec(kUnitOut2, tb, tb.m, tb.colName1, tb.colName2, attributes, axes);
  }
  endrun(0);
}
