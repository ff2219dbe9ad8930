// Zelmont: random categorical data from a configuration of points. For
// each of up to 10 categorical variables a fan of random planes through a
// centre of the points (their centroid, or a random point of the widened
// data range) divides the space into sectors whose angles follow the
// category proportions; every point takes the category of its sector. The
// random number state starts from 1, 1, 1, so the same file and answers
// always give the same categories.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/fixedtext.h"
#include "common/labels.h"
#include "common/random.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/safemath.h"
#include "common/vecfile.h"
#include "prep/catplanes.h"

using namespace mds;

namespace {

constexpr int kStopDone = 0;
constexpr int kStopNoInput = 1;
constexpr int kStopNoEcho = 2;
constexpr int kStopNotLocated = 3;
constexpr int kStopNoOutput = 4;
constexpr int kStopPoints = 5;
constexpr int kStopCoordinates = 6;
constexpr int kStopNegative = 7;

constexpr std::int32_t kMaxPoints = 100;
constexpr std::int32_t kMaxCoordinates = kMostCoordinates;
constexpr std::int32_t kMaxVariables = 10;
constexpr std::int32_t kMaxCategories = kMostCategories;
// Input and output rows are shown on the echo file up to this many points.
constexpr std::int32_t kMostEchoed = 10;
// A typed proportion below this is missing.
constexpr double kLeastWeight = 1e-11;

// A row on the echo file; more than five values go on in records of their
// own under the first, as the layout has no group to take them up again.
std::string_view echoRowLayout(std::size_t values) {
  return values > 5 ? "(' ',2A4,' ',5F9.4,/,(10X,5F9.4))" : "(' ',2A4,' ',5F9.4)";
}

struct Configuration {
  Str<80> heading;
  std::int32_t n = 0;  // points
  std::int32_t p = 0;  // coordinates
  // By columns: element (i, k) at (k - 1) * kMaxPoints + i - 1.
  std::array<double, static_cast<std::size_t>(kMaxPoints) * kMaxCoordinates> x{};
  std::array<Label, kMaxPoints> name1, name2;
  // The category codes, one column per variable.
  std::array<double, static_cast<std::size_t>(kMaxPoints) * kMaxVariables> catout{};

  const double* point(std::int32_t i) const { return x.data() + static_cast<std::size_t>(i - 1); }
  double at(std::int32_t i, std::int32_t k) const {
    return x[static_cast<std::size_t>(k - 1) * kMaxPoints + static_cast<std::size_t>(i - 1)];
  }
  double& code(std::int32_t i, std::int32_t v) {
    return catout[static_cast<std::size_t>(v - 1) * kMaxPoints + static_cast<std::size_t>(i - 1)];
  }
  std::size_t columns() const { return static_cast<std::size_t>(p); }
};

// The proportions of one variable's categories and their codes, the
// category numbers before sorting.
struct Proportions {
  std::int32_t k = 0;
  std::array<double, kMaxCategories> prop{};
  std::array<std::int32_t, kMaxCategories> catcod{};

  std::span<const double> values() const { return {prop.data(), static_cast<std::size_t>(k)}; }
  std::span<const std::int32_t> codes() const { return {catcod.data(), static_cast<std::size_t>(k)}; }
};

// The ranges of the coordinates and the centre of the planes.
struct Centre {
  std::array<double, kMaxCoordinates> cvec{}, rlo{}, rhi{};
  std::span<const double> values(std::int32_t p) const { return {cvec.data(), static_cast<std::size_t>(p)}; }
};

Configuration config;

// The counts of the categories of up to ten variables, typed in fields of
// six columns; the variables run to the last count that is not zero. The
// first variable needs two categories, and every variable at least one and
// at most ten.
std::int32_t askCategories(std::array<std::int32_t, kMaxVariables>& ncat) {
  for (;;) {
    putBoth("(/,' Input the number of categories for the ',i2,' dimensions ',/)", {kMaxVariables});
    get(kUnitKeys, "(40I6)", {std::span<std::int32_t>(ncat)});
    std::int32_t nvar = kMaxVariables;
    while (nvar > 0 && ncat[static_cast<std::size_t>(nvar - 1)] == 0) --nvar;
    if (ncat[0] < 2) continue;
    std::span<const std::int32_t> counts(ncat.data(), static_cast<std::size_t>(nvar));
    if (std::all_of(counts.begin(), counts.end(), [](std::int32_t c) { return c >= 1 && c <= kMaxCategories; })) {
      putBoth("(' The ',I2,' category levels are ',20I3)", {nvar, counts});
      return nvar;
    }
    putBoth("(' Each dimension takes from 1 to ',I2,' categories')", {kMaxCategories});
  }
}

// RDCAT: the configuration on unit 4.
void rdcat(Configuration& c) {
  getVecHeading(kUnitIn, c.heading);
  put(kUnitEcho, "(/,' ',A80,/)", {c.heading});
  getVecSize(kUnitIn, c.n, c.p);
  if (c.n > kMaxPoints) {
    put(kUnitScreen, "(/,' Storage over load !! ',/)");
    endrun(kStopPoints);
  }
  if (c.p == 0) c.p = 2;
  if (c.p > kMaxCoordinates) {
    put(kUnitScreen, "(/,' The points have ',I3,' coordinates, space is available for ',I2,/)", {c.p, kMaxCoordinates});
    endrun(kStopCoordinates);
  }
  refuseNegativeSize(c.n, c.p, kStopNegative);
  const std::string_view layout = fullRowLayout(c.p);
  for (std::int32_t i = 1; i <= c.n; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    getVecRow(kUnitIn, layout, c.name1[k], c.name2[k], c.x.data() + k, c.columns(), kMaxPoints);
    if (c.n <= kMostEchoed)
      put(kUnitEcho, echoRowLayout(c.columns()),
          {c.name1[k], c.name2[k], Out::strided(c.point(i), c.columns(), kMaxPoints)});
  }
}

// OUTCAT: the category codes on unit 8.
void outcat(Configuration& c, std::int32_t nvar) {
  putVecHeading(kUnitOut, taggedHeading<80>(c.heading, kTagCategories));
  putVecSize(kUnitOut, c.n, nvar);
  for (std::int32_t i = 1; i <= c.n; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    Out codes = Out::strided(&c.code(i, 1), static_cast<std::size_t>(nvar), kMaxPoints);
    put(kUnitOut, kFullRowLayout, {c.name1[k], c.name2[k], codes});
    if (c.n <= kMostEchoed) put(kUnitEcho, echoRowLayout(static_cast<std::size_t>(nvar)), {c.name1[k], c.name2[k], codes});
  }
}

void propeq(Proportions& pr) {
  for (std::int32_t m = 1; m <= pr.k; ++m) {
    pr.prop[static_cast<std::size_t>(m - 1)] = 1.0 / static_cast<double>(pr.k);
    pr.catcod[static_cast<std::size_t>(m - 1)] = m;
  }
}

// SORTIX: the proportions in ascending order, each carrying its code; equal
// proportions keep their order.
void sortix(Proportions& pr) {
  putFree(kUnitScreen, {" MAP ", pr.codes()});
  for (std::size_t j = 1; j < static_cast<std::size_t>(pr.k); ++j) {
    const double held = pr.prop[j];
    const std::int32_t code = pr.catcod[j];
    std::size_t gap = j;
    for (; gap > 0 && pr.prop[gap - 1] > held; --gap) {
      pr.prop[gap] = pr.prop[gap - 1];
      pr.catcod[gap] = pr.catcod[gap - 1];
    }
    pr.prop[gap] = held;
    pr.catcod[gap] = code;
  }
  putFree(kUnitScreen, {" MAP ", pr.codes()});
}

// PROPIN: typed proportions, normalised and sorted.
void propin(Proportions& pr, std::int32_t v) {
  std::span<double> typed(pr.prop.data(), static_cast<std::size_t>(pr.k));
  for (;;) {
    putBoth("(/,' Input ',I2,' proportions [as reals] for category ',I2,/,' the programme will normalise ')",
            {pr.k, v});
    get(kUnitKeys, "(20G16.9)", {typed});
    put(kUnitEcho, "(' ',20F9.2)", {std::span<const double>(typed)});
    if (std::none_of(typed.begin(), typed.end(), [](double w) { return w < kLeastWeight; })) break;
    putFree(kUnitScreen, {"Missing or negative weight"});
  }
  double sum = 0.0;
  for (double w : typed) sum += w;
  for (std::int32_t m = 1; m <= pr.k; ++m) {
    pr.prop[static_cast<std::size_t>(m - 1)] = pr.prop[static_cast<std::size_t>(m - 1)] / sum;
    pr.catcod[static_cast<std::size_t>(m - 1)] = m;
  }
  sortix(pr);
}

void proppr(const Proportions& pr, std::int32_t v) {
  putBoth("(/,' The ',I2,' proportions for category ',I2,' are ')", {pr.k, v});
  putBoth("(' ',20F9.2)", {pr.values()});
}

// The proportions of variable v: equal, or typed.
void askProportions(Proportions& pr, std::int32_t v) {
  do {
    put(kUnitScreen,
        "(/,' For dimension ',I1,' there are ',I1,' categories.',' Do all categories carry equal weight? ')",
        {v, pr.k});
    pr.prop[0] = -999.0;
    char c = keyAnswer();
    if (c == 'Y' || c == 'y') propeq(pr);
    if (c == 'N' || c == 'n') propin(pr, v);
  } while (pr.prop[0] < -1.0);
  proppr(pr, v);
}

// CENTRD: the centroid of the points.
void centrd(const Configuration& c, Centre& ce) {
  for (std::int32_t k = 1; k <= c.p; ++k) {
    double sum = 0.0;
    for (std::int32_t i = 1; i <= c.n; ++i) sum += c.at(i, k);
    ce.cvec[static_cast<std::size_t>(k - 1)] = sdiv(sum, static_cast<double>(c.n));
  }
  putBoth("(' Centroid ',6F9.2)", {ce.values(c.p)});
}

// EXTEND: the ranges of the coordinates, widened (or, below zero,
// narrowed) by a percentage of themselves at each end.
void extend(const Configuration& c, Centre& ce) {
  for (std::int32_t k = 1; k <= c.p; ++k) {
    double lo = c.at(1, k), hi = c.at(1, k);
    for (std::int32_t i = 2; i <= c.n; ++i) {
      lo = std::min(lo, c.at(i, k));
      hi = std::max(hi, c.at(i, k));
    }
    ce.rlo[static_cast<std::size_t>(k - 1)] = lo;
    ce.rhi[static_cast<std::size_t>(k - 1)] = hi;
  }
  constexpr std::string_view prompt = "(/,' Input the percentage extension for the range ','(zero has no effect) ')";
  put(kUnitEcho, prompt);
  double e = 0.0;
  for (;;) {
    put(kUnitScreen, prompt);
    get(kUnitKeys, "(G16.9)", {e});
    if (std::fabs(e) <= 100.0) break;
  }
  putBoth("(' ',F9.2)", {e});
  e = e / 100.0;
  for (std::size_t k = 0; k < c.columns(); ++k) {
    const double d = (ce.rhi[k] - ce.rlo[k]) * e;
    ce.rlo[k] = ce.rlo[k] - d;
    ce.rhi[k] = ce.rhi[k] + d;
  }
}

// RNDCEN: a random centre inside the ranges.
void rndcen(Centre& ce, std::int32_t p) {
  for (std::size_t k = 0; k < static_cast<std::size_t>(p); ++k) {
    const double r = uniran();
    ce.cvec[k] = ce.rlo[k] + r * (ce.rhi[k] - ce.rlo[k]);
  }
  putBoth("(' Random centroid ',6F9.2)", {ce.values(p)});
}

// Whether the planes pass through the centroid; if not, the ranges from
// which each variable's centre is drawn.
bool askCentre(const Configuration& c, Centre& ce) {
  constexpr std::string_view prompt = "(/,' Do you require the planes to pass through',' the centre of the data? ')";
  put(kUnitEcho, prompt);
  for (;;) {
    put(kUnitScreen, prompt);
    char a = keyAnswer();
    if (a == 'Y' || a == 'y') {
      centrd(c, ce);
      return true;
    }
    if (a == 'N' || a == 'n') {
      extend(c, ce);
      return false;
    }
  }
}

}  // namespace

// CATGEN.
int main(int argc, char** argv) {
  setSeeds(1, 1, 1);
  startRun(argc, argv, {" ", " Zelmont: random categorical data from random planes"});
  FileName input, echo, output;
  needInput(kUnitIn, input, "Prepared standard vector file [.VEC]", "VEC", kStopNoInput);
  needEcho(echo, kStopNoEcho);
  std::array<std::int32_t, kMaxVariables> ncat{};
  const std::int32_t nvar = askCategories(ncat);
  Configuration& c = config;
  rdcat(c);
  Centre centre;
  const bool throughCentroid = askCentre(c, centre);
  Planes planes;
  for (std::int32_t v = 1; v <= nvar; ++v) {
    Proportions pr;
    pr.k = ncat[static_cast<std::size_t>(v - 1)];
    askProportions(pr, v);
    if (!throughCentroid) rndcen(centre, c.p);
    buildPlanes(planes, c.p, pr.values(), pr.codes());
    for (std::int32_t i = 1; i <= c.n; ++i)
      c.code(i, v) = pointCategory(planes, i, c.point(i), kMaxPoints, centre.values(c.p), kStopNotLocated);
  }
  needOutput(kUnitOut, output, "File of random categorical data [.VEC]", kStopNoOutput);
  outcat(c, nvar);
  endrun(kStopDone);
}
