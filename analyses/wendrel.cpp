// Wendrel: Procrustes analysis of two configurations of the same objects.
// The points of a mobile configuration are paired with those of a target
// by acronym, the mobile is fitted to the target by a shift, an orthogonal
// turn and one scale factor, and every mobile point, paired or not, is
// transformed and saved as a VEC file tagged " PRO".
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "analyses/procrustes.h"
#include "common/binaryscale.h"
#include "common/colmajor.h"
#include "common/fixedtext.h"
#include "common/labels.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/safemath.h"
#include "common/tolerance.h"
#include "common/vecfile.h"

using namespace mds;

namespace {

enum Stop : int {
  kNoEcho = 1,
  kNoTarget = 2,
  kNoMobile = 3,
  kNoOutput = 4,
  kTargetTooMany = 5,
  kTargetTooHigh = 6,
  kMobileTooMany = 7,
  kMobileTooHigh = 8,
  kNoCommonPoints = 9,
  kOneDimension = 10,
  kNegativeEigenvalue = 11,
  // 12: the sort of the eigenvalues (kEigdscWendrel), not reachable in ten
  // dimensions.
  kNoBasis = 13,
  kTargetNegative = 14,
  kMobileNegative = 15,
  kOverflow = 16,
};

using Labels = std::array<Label, kFitPoints>;
using HeadingLine = Str<200>;

struct Configuration {
  Str<120> heading;
  std::int32_t n = 0;
  std::int32_t p = 0;
  Str<3> a3;    // the size record's columns 7-9
  Str<16> a16;  // and 10-25
  Labels acronyms, halves;
  FitPoints x{};
};

// What differs between the target and the mobile.
struct Role {
  int unit;
  const char* tooMany;
  int tooManyStop;
  const char* tooHigh;
  int tooHighStop;
  const char* negative;
  int negativeStop;
  const char* label;
};

constexpr Role kTarget{kUnitIn3,
                       "(/,' Too many individuals in the target configuration',/)",
                       kTargetTooMany,
                       "(/,' Too high a dimension in the target configuration',/)",
                       kTargetTooHigh,
                       "(/,' Negative dimension in the target configuration',/)",
                       kTargetNegative,
                       "Target configuration is "};
constexpr Role kMobile{kUnitIn,
                       "(/,' Too many individuals in the mobile configuration',/)",
                       kMobileTooMany,
                       "(/,' Too high a dimension in the mobile configuration',/)",
                       kMobileTooHigh,
                       "(/,' Negative dimension in the mobile configuration',/)",
                       kMobileNegative,
                       "Mobile configuration is "};

// LASTNB: the last non-blank at or before column start (1 when none).
std::size_t lastnb(const HeadingLine& line, std::size_t start) {
  for (std::size_t i = start; i >= 1; --i)
    if (line.at(i) != ' ') return i;
  return 1;
}

// BRKWRD: the last blank at or before column min(limit, maxpos) (1 when
// none).
std::size_t brkwrd(const HeadingLine& line, std::size_t limit, std::size_t maxpos) {
  for (std::size_t i = std::min({limit, maxpos, HeadingLine::size()}); i >= 1; --i)
    if (line.at(i) == ' ') return i;
  return 1;
}

// SHOWHD: the label and the heading, broken at blanks before columns 36, 96
// and 156, on the screen and then on the echo file.
void showhd(const HeadingLine& line, std::string_view label) {
  const std::size_t l = lastnb(line, HeadingLine::size());
  const std::size_t b2 = brkwrd(line, 36, l + 1);
  const std::size_t b3 = brkwrd(line, 96, l + 1);
  const std::size_t b4 = brkwrd(line, 156, l + 1);
  auto piece = [&](std::size_t from, std::size_t to) {
    return std::string(line.view().substr(from - 1, to >= from ? to - from + 1 : 0));
  };
  const std::string first = std::string(label) + piece(1, b2 - 1);
  for (int unit : {kUnitScreen, kUnitEcho}) {
    putFree(unit);
    putFree(unit, {first});
    if (b2 + 1 < b3 - 1) putFree(unit, {"  " + piece(b2 + 1, b3 - 1)});
    if (b3 + 1 < b4 - 1) putFree(unit, {"  " + piece(b3 + 1, b4 - 1)});
    if (l > b4 + 1) putFree(unit, {"  " + piece(b4 + 1, l)});
    putFree(unit);
  }
}

void readConfiguration(const Role& role, Configuration& c) {
  get(role.unit, "(A120)", {c.heading});
  get(role.unit, "(2I3,A3,A16)", {c.n, c.p, c.a3, c.a16});
  if (c.p == 0) c.p = 2;
  if (c.n > kFitPoints) {
    putBoth(role.tooMany);
    endrun(role.tooManyStop);
  }
  if (c.p > kFitDims) {
    putBoth(role.tooHigh);
    endrun(role.tooHighStop);
  }
  if (c.p < 0) {
    putBoth(role.negative);
    endrun(role.negativeStop);
  }
  HeadingLine line(c.heading.str() + " " + c.a3.str() + " " + c.a16.str());
  blksqz(line);
  showhd(line, role.label);
  for (std::int32_t i = 0; i < c.n; ++i)
    getVecRow(role.unit, kFullRowLayout, c.acronyms[static_cast<std::size_t>(i)],
              c.halves[static_cast<std::size_t>(i)], c.x.data() + i, static_cast<std::size_t>(c.p), kFitPoints);
}

// PADZER: offers zero columns for the configuration with fewer dimensions.
void padzer(Configuration& smaller, std::int32_t larger) {
  for (;;) {
    put(kUnitScreen,
        "(' Vectors have different dimensions',/,' Do you wish to pad the smaller vector with zeroes [Y|N]? ')");
    const char c = keyAnswer();
    if (c == 'N' || c == 'n') return;
    if (c == 'Y' || c == 'y') break;
  }
  putBoth("(/,' Smaller vector being padded with zeroes',/)");
  ColumnMajor x(smaller.x, kFitPoints);
  for (std::int32_t k = smaller.p + 1; k <= larger; ++k)
    for (std::int32_t i = 1; i <= smaller.n; ++i) x(i, k) = 0.0;
  smaller.p = larger;
}

// The first point of `in` with the acronym (0 when none).
std::int32_t find(const Configuration& in, const Label& acronym) {
  for (std::int32_t i = 1; i <= in.n; ++i)
    if (in.acronyms[static_cast<std::size_t>(i - 1)] == acronym) return i;
  return 0;
}

// The distance between point i of x and point j of y, in p dimensions.
double distance(const FitPoints& x, std::int32_t i, const FitPoints& y, std::int32_t j, std::int32_t p) {
  ColumnMajor a(x, kFitPoints);
  ColumnMajor b(y, kFitPoints);
  return rootSumOfSquares(static_cast<std::size_t>(p), [&](std::size_t k) {
    const auto d = static_cast<std::int32_t>(k) + 1;
    return a(i, d) - b(j, d);
  });
}

void overflow() { endTooLarge("The configurations are too large to fit, the solution overflows", kOverflow); }

void showDistance(std::int32_t nc, double sum, double xnc) {
  putBoth("(/,' Root square distance between ',I3,' common points is ',G12.5,' mean ',G12.5,/)",
          {nc, sum, sum / xnc});
}

// The run's arrays.
Configuration target, mobile;
FitPoints ct{}, cm{};
OrthogonalFit fit;

// The common points, in mobile order, into ct and cm; returns their number.
std::int32_t match(std::int32_t p) {
  ColumnMajor t(ct, kFitPoints);
  ColumnMajor m(cm, kFitPoints);
  ColumnMajor xt(target.x, kFitPoints);
  ColumnMajor xm(mobile.x, kFitPoints);
  std::int32_t nc = 0;
  for (std::int32_t im = 1; im <= mobile.n; ++im) {
    const Label& acronym = mobile.acronyms[static_cast<std::size_t>(im - 1)];
    const std::int32_t it = find(target, acronym);
    if (it == 0) continue;
    ++nc;
    for (std::int32_t k = 1; k <= p; ++k) {
      t(nc, k) = xt(it, k);
      m(nc, k) = xm(im, k);
    }
    const Label& th = target.halves[static_cast<std::size_t>(it - 1)];
    const Label& mh = mobile.halves[static_cast<std::size_t>(im - 1)];
    if (!(th == mh)) putBoth("(' Caution colours clash ',2(I3,1X,A4))", {it, th, im, mh});
  }
  return nc;
}

// Every mobile point x becomes s (x - mm) R + mt.
void transformMobile(std::int32_t p) {
  ColumnMajor x(mobile.x, kFitPoints);
  ColumnMajor r(fit.ar, kFitDims);
  for (std::int32_t i = 1; i <= mobile.n; ++i) {
    for (std::int32_t k = 1; k <= p; ++k) x(i, k) -= element(fit.mm, k);
    for (std::int32_t j = 1; j <= p; ++j) {
      double s = 0.0;
      for (std::int32_t l = 1; l <= p; ++l) s += x(i, l) * r(l, j);
      element(fit.ew, j) = s;
    }
    for (std::int32_t j = 1; j <= p; ++j) x(i, j) = element(fit.ew, j);
  }
  putBoth("(/,' Estimated scale factor ',G16.9,/)", {fit.s});
  for (std::int32_t i = 1; i <= mobile.n; ++i)
    for (std::int32_t k = 1; k <= p; ++k) x(i, k) = x(i, k) * fit.s + element(fit.mt, k);
}

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Wendrel: Procrustes analysis"});
  FileName echoName, targetName, mobileName, outName;
  needOutput(kUnitEcho, echoName, "Echo of the output, provides a record of the session", kNoEcho);
  needInput(kUnitIn3, targetName, "Input of the target configuartion [.VEC]", "VEC", kNoTarget);
  needInput(kUnitIn, mobileName, "Input of the mobile configuration [.VEC]", "VEC", kNoMobile);
  showBanner(kUnitEcho);
  needOutput(kUnitOut, outName, "Output of the modified mobile configuration [.VEC]", kNoOutput);

  readConfiguration(kTarget, target);
  readConfiguration(kMobile, mobile);
  if (target.p < mobile.p) padzer(target, mobile.p);
  if (mobile.p < target.p) padzer(mobile, target.p);
  const std::int32_t p = std::min(target.p, mobile.p);

  const std::int32_t nc = match(p);
  if (nc > 0 && (nc != target.n || nc != mobile.n))
    putBoth("(/,' Procrustes analysis with ',I3,' common points from ',I3,' & ',I3)", {nc, target.n, mobile.n});
  if (nc == 0) {
    for (int unit : {kUnitScreen, kUnitEcho}) putFree(unit, {"Acronyms reveal NO common points!!"});
    endrun(kNoCommonPoints);
  }
  double before = 0.0;
  for (std::int32_t i = 1; i <= nc; ++i) before += distance(ct, i, cm, i, p);
  if (!std::isfinite(before)) overflow();
  const double xnc = nc;
  showDistance(nc, before, xnc);
  const double largest =
      std::fmax(largestInColumns(ct.data(), kFitPoints, nc, p), largestInColumns(cm.data(), kFitPoints, nc, p));
  if (before < thresholdFor(1.0E-11, largest))
    putBoth("(/,' The input vectors are extremely close,',' matrix inversion may fail',/)");
  if (p == 1) {
    putBoth("(/,' The input vectors are only one dimensional ',/)");
    endrun(kOneDimension);
  }

  ortfit(ct, cm, nc, p, fit, {kNegativeEigenvalue, kNoBasis, endrun});
  if (!std::isfinite(fit.s)) overflow();
  transformMobile(p);

  // The distances after the fit, matched in target order.
  std::int32_t matched = 0;
  double after = 0.0;
  for (std::int32_t it = 1; it <= target.n; ++it) {
    const std::int32_t im = find(mobile, target.acronyms[static_cast<std::size_t>(it - 1)]);
    if (im == 0) continue;
    ++matched;
    after += distance(target.x, it, mobile.x, im, p);
  }
  if (!std::isfinite(after) || !allFinite(mobile.x.data(), mobile.n, p, kFitPoints)) overflow();

  putVecHeading(kUnitOut, taggedHeading<120>(mobile.heading, kTagProcrustes));
  putVecSize(kUnitOut, mobile.n, p);
  putVecRows(kUnitOut, mobile.acronyms, mobile.halves, mobile.x.data(), mobile.n, p, kFitPoints);
  showDistance(matched, after, xnc);
  endrun(0);
}
