// Yarbeck: unidimensional scaling. The objects of a two-way DIS file are
// placed on a line so that their distances fit the dissimilarities in the
// least-squares sense, by the update x(i) := (1/N) sum d(i, j) sign(x(i) -
// x(j)) from several random starts, or from one start configuration; the
// best line is listed, saved as a VEC file tagged "Vorn" and, for a few
// objects, shown beside the data.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "analyses/dismatrix.h"
#include "common/binaryscale.h"
#include "common/fixedtext.h"
#include "common/random.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/safemath.h"
#include "common/sorts.h"
#include "common/vecfile.h"

using namespace mds;

namespace {

constexpr int kStopNoData = 1;
constexpr int kStopNoEcho = 2;
constexpr int kStopNoVector = 3;
constexpr int kStopTooMany = 4;
constexpr int kStopSortCapacity = 5;
constexpr int kStopTooFew = 6;
constexpr int kStopOverflow = 7;

constexpr DisReaderForm kReader{
    .capacityMessage = "(/,' Required level ',I3,' Space available for ',I3)",
    .bothTriangles = true,
    .stopOnMissing = false,
    .tooManyStop = kStopTooMany,
    .missingStop = 0,
    .tooFewStop = kStopTooFew,
};
constexpr SortLimits kSortLimits{.depth = 12, .rowLimit = 0, .stop = kStopSortCapacity, .end = endrun};

constexpr double kNoLoss = 1.0E10;
constexpr double kSettled = 1.0E-21;
constexpr std::int32_t kTableObjects = 10;
constexpr std::size_t kHeadingColumns = 72;  // compared with the start file's

using Line = std::array<double, kDisObjects>;

std::size_t idx(std::int32_t i) { return static_cast<std::size_t>(i - 1); }
std::size_t count(std::int32_t n) { return static_cast<std::size_t>(n); }

// Cycles carried plus cycles done, held within the 32-bit range.
std::int32_t cyclesInAll(std::int32_t carried, std::int32_t done) {
  std::int64_t sum = std::int64_t{carried} + done;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

void centre(Line& x, std::int32_t n) {
  double sum = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) sum += x[idx(i)];
  double mean = sdiv(sum, static_cast<double>(n));
  for (std::int32_t i = 1; i <= n; ++i) x[idx(i)] -= mean;
}

// The dissimilarities as the update and the loss take them, by columns:
// every pair in both triangles and 0 on the diagonal. A missing pair stands
// at its present distance, set anew for every configuration, so that it
// adds nothing to the loss over the pairs with a value, and its gap to the
// update (the distance times the sign of the gap).
struct Fitted {
  Square value{};
  std::vector<std::pair<std::int32_t, std::int32_t>> missing;  // i > j

  explicit Fitted(const DisMatrix& d) {
    for (std::int32_t j = 1; j <= d.n; ++j)
      for (std::int32_t i = 1; i <= d.n; ++i) {
        if (i != j) at(value, i, j) = at(d.dis, i, j);
        if (i > j && d.isMissing(i, j)) missing.emplace_back(i, j);
      }
  }
  void standAt(const Line& x) {
    for (const auto& [i, j] : missing) at(value, i, j) = at(value, j, i) = std::fabs(x[idx(i)] - x[idx(j)]);
  }
};

// LOSS1D over the pairs with a value: pair (i, j) of the lower triangle by
// rows is (j, i) of column i.
double loss1d(const Line& x, const Fitted& f, std::int32_t n) {
  double loss = 0.0;
  for (std::int32_t i = 2; i <= n; ++i) {
    const double* column = f.value.data() + squareIndex(1, i);
    for (std::int32_t j = 1; j < i; ++j) {
      double r = column[idx(j)] - std::fabs(x[idx(i)] - x[idx(j)]);
      loss += r * r;
    }
  }
  return loss;
}

struct Cycle {
  double loss = 0.0;
  double step = 0.0;
};

// ONESTP: every new coordinate from the old ones, centred; the step and
// the loss. The sums of all objects are formed together: column j adds
// d(i, j) SGN1(xold(i) - xold(j)) to the sum of every object i at once (the
// diagonal adds 0), so each object's sum is still taken in the order of j.
// As no d(i, j) is negative, the term is d(i, j) with the sign of the
// difference, which needs no branch; a difference of 0 has the sign of +0
// (SGN1(0) = 1) since no coordinate held in xold is -0.
Cycle onestp(Line& x, Line& xold, Fitted& f, std::int32_t n) {
  for (std::int32_t i = 1; i <= n; ++i) xold[idx(i)] = x[idx(i)] + 0.0;  // -0 becomes +0
  Line s{};
  for (std::int32_t j = 1; j <= n; ++j) {
    const double xj = xold[idx(j)];
    const double* column = f.value.data() + squareIndex(1, j);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] += std::copysign(column[i], xold[i] - xj);
  }
  const double xn = static_cast<double>(n);
  for (std::int32_t i = 1; i <= n; ++i) x[idx(i)] = s[idx(i)] / xn;
  centre(x, n);
  const double step = rootSumOfSquares(count(n), [&](std::size_t i) { return x[i] - xold[i]; });
  f.standAt(x);
  return {loss1d(x, f, n), step};
}

// RANSTA: restart k always begins from the same points.
void ransta(Line& x, std::int32_t n, std::int32_t k, std::int32_t& icyc0) {
  setSeeds(k, k, k);
  icyc0 = 0;
  for (std::int32_t i = 1; i <= n; ++i) x[idx(i)] = uniran();
}

// RDSTRT: the start configuration on unit 3, the first value of each row.
// False when the name is blank or the file gives no configuration for these
// objects; icyc0 counts only when the file was written from the same data.
bool rdstrt(Line& x, std::int32_t& icyc0, const DisMatrix& d, const FileName& name) {
  if (name.blank()) return false;
  extchk(name, "VEC", "vec");
  Str<80> heading;
  if (getVecHeading(kUnitIn3, heading, kOnEnd) == Got::End) return false;
  putBoth("(/,' Input starting vector identified as',/,' ',A80,/)", {heading});

  std::int32_t count = 0, values = 0;
  Got got = get(kUnitIn3, "(3I3)", {count, values, icyc0}, kOnBoth);
  if (got != Got::Ok) return startFileUnusable(got);
  if (count != d.n) return startCountMismatch(count, d.n);
  if (heading.sub(1, kHeadingColumns) != d.title.sub(1, kHeadingColumns)) icyc0 = 0;

  for (std::int32_t i = 1; i <= d.n; ++i) {
    Str<4> acronym;
    got = getVecRow(kUnitIn3, kStartRowLayout, acronym, &x[idx(i)], 1, 1, kOnBoth);
    if (got == Got::Ok) got = skipVecContinuations(kUnitIn3, values, kOnBoth);
    if (got != Got::Ok) return startFileUnusable(got);
    if (!(acronym == d.name1[idx(i)])) return startAcronymMismatch(acronym, d.name1[idx(i)]);
  }
  return true;
}

std::int32_t askCount(std::string_view question) {
  putFree(kUnitScreen, {question});
  double v = 0.0;
  getFree(kUnitKeys, {v});
  return std::max(typedCount(v), 1);
}

// WGTLST: the weights in data order beside the same by descending weight.
void wgtlst(const DisMatrix& d, const Line& w, Line& ws, std::array<std::int32_t, kDisObjects>& ix) {
  for (std::int32_t i = 1; i <= d.n; ++i) {
    ws[idx(i)] = -w[idx(i)];
    ix[idx(i)] = i;
  }
  qsorti(ws, ix, 1, d.n, kSortLimits);
  putBoth("(' ',A,A)", {" "});
  putBoth("(' ',A,A)", {"  Centered weights             ", "    Sorted Centered weights"});
  for (std::int32_t i = 1; i <= d.n; ++i) {
    std::int32_t k = ix[idx(i)];
    putBoth("(2(' ',I3,' ',2A4,' ',G16.9,3X))", {i, d.name1[idx(i)], d.name2[idx(i)], w[idx(i)], i,
                                                 d.name1[idx(k)], d.name2[idx(k)], w[idx(k)]});
  }
  putBoth("(' ',A,A)", {" "});
}

void wr1vec(const DisMatrix& d, const Line& w, std::int32_t ictot, double step) {
  putVecHeading(kUnitOut, taggedHeading<80>(d.title, kTagUnidimensional));
  putVecSize(kUnitOut, d.n, 1, ictot, step);
  putVecRows(kUnitOut, d.name1, d.name2, w.data(), d.n, 1, kDisObjects);
}

void freeBoth(std::string_view text) {
  putFree(kUnitScreen, {text});
  putFree(kUnitEcho, {text});
}

void tableHead(const DisMatrix& d, std::string_view title) {
  putFree(kUnitScreen);
  putFree(kUnitEcho);
  freeBoth(title);
  putFree(kUnitScreen);
  putFree(kUnitEcho);
  putBoth("(6x,10(2x,a4,1x))", {std::span<const Str<4>>(d.name1.data(), count(d.n))});
}

// DISTAB: the data and the fitted distances, for a few objects.
void distab(DisMatrix& d, const Line& w) {
  tableHead(d, "Initial dissimilarities");
  for (std::int32_t i = 1; i <= d.n; ++i) {
    at(d.dis, i, i) = 0.0;
    putBoth("(' ',a4,' ',10(f6.2,1x))",
            {d.name1[idx(i)], Out::strided(&at(d.dis, i, 1), count(d.n), kDisObjects)});
  }
  tableHead(d, "Fitted dissimilarities");
  std::array<double, kTableObjects> row{};
  for (std::int32_t i = 1; i <= d.n; ++i) {
    for (std::int32_t j = 1; j <= d.n; ++j) row[idx(j)] = std::fabs(w[idx(i)] - w[idx(j)]);
    putBoth("(' ',a4,' ',10(f6.2,1x))", {d.name1[idx(i)], std::span<const double>(row.data(), count(d.n))});
  }
}

// The run's arrays.
DisMatrix data;
Line x{}, xold{}, xbest{}, ws{};
std::array<std::int32_t, kDisObjects> ix{};

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Yarbeck: unidimensional scaling"});
  FileName disName, echoName, startName, vecName;
  needInput(kUnitIn, disName, "Input of the dissimilarities [.DIS]", "DIS", kStopNoData);
  needEcho(echoName, kStopNoEcho);

  rddis1(data, kReader);
  const std::int32_t n = data.n;
  Fitted fitted(data);
  putBoth("(' Solution required using',' Unidimensional scaling for ',I3,' individuals',/)", {n});

  filnam("ON ", kUnitIn3, "OLD", startName, "Input of the starting configuration (optional) [.VEC]");
  std::int32_t icyc0 = 0;
  const bool started = rdstrt(x, icyc0, data, startName);
  // Read once: the output may take the start file's place.
  closeUnit(kUnitIn3);

  double best = kNoLoss;
  std::int32_t nr = 1, nrprt = 1;
  if (!started) {
    nr = askCount("How many random restarts are required? ");
    putBoth("(/,' The solution will employ ',i10,' random restarts.',/)", {nr});
    if (nr > 10) nrprt = 10;
    if (nr > 100) nrprt = 100;
  }
  const std::int32_t ncyc = askCount("How many cycles of the algorithm are required, usually two will suffice? ");
  putBoth("(/,' The solution will employ ',i10,' cycles of the algorithm.',/)", {ncyc});

  std::int32_t ictot = icyc0;
  double step = 0.0;
  for (std::int32_t k = 1;; ++k) {
    if (!started) ransta(x, n, k, icyc0);
    centre(x, n);
    fitted.standAt(x);
    if (nr == 1)
      putBoth("(' Value  ',f9.3,'               ',9x,'  after  ',I4,'  restarts')", {loss1d(x, fitted, n), icyc0});
    double loss = 0.0, oldloss = kNoLoss;
    std::int32_t j = 1;
    for (;;) {
      Cycle c = onestp(x, xold, fitted, n);
      loss = c.loss;
      step = c.step;
      ictot = cyclesInAll(icyc0, j);
      if (nr == 1)
        putBoth("(' Value  ',f9.3,'  Step length  ',f9.3,'  after  ',I4,'  cycles')", {loss, step, ictot});
      if (step <= kSettled || std::fabs(oldloss - loss) <= kSettled) break;
      oldloss = loss;
      if (j == ncyc) break;
      ++j;
    }
    ictot = cyclesInAll(icyc0, j);
    // The first restart is always kept, however large its loss.
    if (k == 1 || loss <= best) {
      best = loss;
      xbest = x;
    }
    if ((nr > 1 && k == 1) || (k > 1 && k % nrprt == 0))
      putBoth("(' Value  ',f9.3,'  after  ',i4,'  cycles')", {best, k});
    if (k == nr) break;
  }
  // The loss is a sum of squares: where it overflows, the true loss lies
  // beyond the range, and which restart is best cannot be told.
  if (!std::isfinite(best))
    endTooLarge("The dissimilarities are too large to scale, the solution overflows", kStopOverflow);
  if (nr > 1) putBoth("(/,' ',a,f8.4,/)", {"Minimal value is ", best});

  wgtlst(data, xbest, ws, ix);
  needOutput(kUnitOut, vecName, "Output of the final configuration [.VEC]", kStopNoVector);
  wr1vec(data, xbest, ictot, step);
  if (n <= kTableObjects) distab(data, xbest);
  endrun(0);
}
