// Gristel: the nonlinear biplot of a data matrix on the graphics screen.
// The distances between the individuals, by the measure the user chooses,
// are scaled by classical scaling; the first two principal coordinates are
// drawn as the individuals' acronyms in their colours, and over them the
// trajectory of every attribute. The user resets the plotting bounds
// between pictures.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "common/centring.h"
#include "common/eigen.h"
#include "common/fixedtext.h"
#include "common/labels.h"
#include "common/plotframe.h"
#include "common/plotkit.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/safemath.h"
#include "common/vecfile.h"
#include "plots/biplotdata.h"
#include "plots/trajectories.h"

using namespace mds;

namespace {

// Stop numbers.
constexpr int kStopDone = 0;
constexpr int kStopNoData = 1;
constexpr int kStopNoEcho = 2;
constexpr int kStopNoAdaptor = 3;
constexpr int kStopTooLarge = 4;
constexpr int kStopSort = 6;
constexpr int kStopTooLittle = 7;
constexpr int kStopOverflow = 8;

constexpr DataReaderForm kReader{true, kStopTooLarge, kStopTooLittle, endrunQuiet};
// The eigen driver: the order shown, the order of the values checked, the
// sort with 10 segments and work columns of 110 rows.
constexpr EigenForm kEigchk{true, true, QlEps::Fixed, {10, kBiplotRows, kStopSort, endrunQuiet}};
constexpr double kOrthonormal = 1.0E-11;

struct PlottingRecord {
  std::array<float, kBiplotRows> x{}, y{};
  PlotBounds bounds;
  PlotLayout layout;
  Heading heading;
  std::array<Label, kBiplotRows> acronyms, codes;
};

// The run's arrays, too large for the stack.
BiplotData data;
BiplotSquare dis{}, evec{};
std::array<double, kBiplotRows> eval{}, work{};
PlottingRecord rec;

std::size_t at(std::int32_t i, std::int32_t j) {
  return static_cast<std::size_t>(j - 1) * kBiplotRows + static_cast<std::size_t>(i - 1);
}

// EIGCHK: the eigen driver, then a check that the eigenvectors are
// orthonormal, which only warns.
void eigchk(std::int32_t n) {
  eigdsc(kEigchk, dis, kBiplotRows, n, eval, evec, kBiplotRows, work);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = i; j <= n; ++j) {
      double s = 0.0;
      for (std::int32_t k = 1; k <= n; ++k) s += evec[at(k, i)] * evec[at(k, j)];
      const double t = i == j ? 1.0 : 0.0;
      if (std::fabs(s - t) > kOrthonormal) putBoth("(/,' Not ortho normal !! ',2I3,1X,G16.9,/)", {i, j, s});
    }
}

// Coordinates or bounds beyond the range of the plotting record.
void tooLargeToPlot() {
  endTooLarge("The data are too large to plot, the solution overflows", kStopOverflow, endrunQuiet);
}

// Whether the first n points of the plotting record are finite.
bool finitePoints(std::size_t n) {
  const auto finite = [](float v) { return std::isfinite(v); };
  return std::ranges::all_of(std::span(rec.x).first(n), finite) &&
         std::ranges::all_of(std::span(rec.y).first(n), finite);
}

void noteStandardizing(Standardize which) {
  if (which == Standardize::Columns) {
    putFree(kUnitEcho, {"Standardizes columns"});
    putFree(kUnitEcho);
  } else if (which == Standardize::Rows) {
    putFree(kUnitEcho);
    putFree(kUnitEcho, {"Standardizes rows"});
  }
}

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Gristel: nonlinear biplot"});
  namePictures("gristel");
  FileName dataName, echoName;
  needInput(kUnitIn, dataName, "Input of the data matrix [.VEC]", "VEC", kStopNoData, WarningForm::Spaced,
            endrunQuiet);
  needEcho(echoName, kStopNoEcho, endrunQuiet);

  rddata(data, kReader);
  const auto n = static_cast<std::size_t>(data.n);
  const auto m = static_cast<std::size_t>(data.m);
  colour(std::span<Label>(data.rowHalves.data(), n), std::span<Label>(data.columnHalves.data(), m),
         " in the individual colours", " in the attribute colours");
  const Standardize which = askStandardize();
  standardize(data, which);
  noteStandardizing(which);

  std::int32_t choice = 0;
  disall(data, dis, choice);
  dcsymm(data.n, dis, work, kBiplotRows);
  eigchk(data.n);
  std::int32_t ndim = 2;
  eigtab(evec, eval, data.n, kBiplotRows, ndim);

  rec.heading = taggedHeading<80>(data.heading, kTagClassical);
  hdjust(rec.heading);
  for (std::int32_t i = 1; i <= data.n; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    rec.acronyms[k] = data.rowAcronyms[k];
    rec.codes[k] = data.rowHalves[k];
    rec.x[k] = static_cast<float>(evec[at(i, 1)]);
    rec.y[k] = static_cast<float>(evec[at(i, 2)]);
  }
  PlotBounds dialogue;
  range(std::span<const double>(evec.data(), n), dialogue.xlo, dialogue.xhi);
  range(std::span<const double>(evec.data() + kBiplotRows, n), dialogue.ylo, dialogue.yhi);

  disall(data, dis, choice);
  const BiplotSolution solution{data, dis, eval, evec, choice};
  trajex(solution, dialogue);
  if (!allFinite(eval.data(), ndim, 1, kBiplotRows) || !finitePoints(n) || !finiteBounds(widened(dialogue)))
    tooLargeToPlot();

  const PlotPoints points{std::span<const float>(rec.x.data(), n), std::span<const float>(rec.y.data(), n),
                          std::span<const Label>(rec.acronyms.data(), n), std::span<const Label>(rec.codes.data(), n)};
  for (;;) {
    const char reply = bounds(dialogue);
    if (reply == 'S' || reply == 's') endrunQuiet(kStopDone);
    rec.bounds = widened(dialogue);
    if (!finiteBounds(rec.bounds)) tooLargeToPlot();
    pictureCycle(rec.layout, endrunQuiet, kStopNoAdaptor, [&] {
      const char background = pltfrm(rec.layout, rec.bounds, rec.heading, points, true);
      trajpl(solution, std::span<const Label>(data.columnHalves.data(), m), rec.layout, rec.bounds, background);
    });
  }
}
