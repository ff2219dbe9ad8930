/*
 * Settles the number of dimensions and fills the first rows of the configuration, from a start
 * file or at random. initcf checks the dimensions against the capacity before anything is written
 * to x, then tries fromFile and falls back on randomStart whenever that returns false. The two
 * share one Start record, which fromFile may have partly changed by the time it gives up;
 * randomStart therefore sets the cycle count, step and criterion afresh and overwrites every
 * coordinate in use.
 */
#include "scaling/start.h"

#include <algorithm>
#include <cmath>

#include "common/binaryscale.h"
#include "common/random.h"
#include "common/records.h"
#include "common/safemath.h"

namespace mds {
namespace {

constexpr double kFreshStep = 0.2;
constexpr double kSmallestStep = 1e-6;
constexpr double kResumedSmallStep = 0.05;
constexpr double kNoCriterion = 1e10;
constexpr double kSmallestCriterion = 1e-6;

// The values must follow the order of the fields in the layout, which is why both orders of two
// items exist.
void putLine(int unit, std::string_view layout, StartForm::Items items, std::int32_t n, std::int32_t ndim) {
  switch (items) {
    case StartForm::Items::None:
      put(unit, layout);
      break;
    case StartForm::Items::Objects:
      put(unit, layout, {n});
      break;
    case StartForm::Items::Dims:
      put(unit, layout, {ndim});
      break;
    case StartForm::Items::DimsAndObjects:
      put(unit, layout, {ndim, n});
      break;
    case StartForm::Items::ObjectsAndDims:
      put(unit, layout, {n, ndim});
      break;
  }
}

void randomStart(PointMatrix& x, std::int32_t n, int ndim, Start& s) {
  s.carried = 0;
  s.step = kFreshStep;
  s.criterion = kNoCriterion;
  // Numbers are drawn point by point, so another nesting of the loops would give another
  // configuration from the same seeds.
  for (int i = 0; i < n; ++i)
    for (int m = 0; m < ndim; ++m) x(i, m) = uniran();
}

// The sum of squares about the mean of one column, s2 - s1 s1 / n, within
// the tolerance. Where the sums overflow it is formed of the differences
// from the first point, divided by a power of two, and compared with the
// tolerance in those units: points that are the same give 0 exactly.
bool identicalPoints(const double* column, std::int32_t n, double tolerance) {
  // For the values 1, 2, 3 with origin 0 and scale 1 this is 14 - 36 / 3 = 2; for 2, 2, 2 it is 12
  // - 36 / 3 = 0.
  auto spread = [&](double origin, double scale) {
    double s1 = 0.0, s2 = 0.0;
    for (std::int32_t i = 0; i < n; ++i) {
      const double v = (column[i] - origin) / scale;
      s1 += v;
      s2 += v * v;
    }
    return s2 - s1 * s1 / n;
  };
  const double plain = spread(0.0, 1.0);
  // Overflow shows as infinity or, when both terms overflow, as infinity minus infinity, which is
  // not a number; either leads to the scaled form.
  if (std::isfinite(plain)) return plain <= tolerance;
  double largest = 0.0;
  for (std::int32_t i = 0; i < n; ++i) largest = std::max(largest, std::fabs(column[i] - column[0]));
  const double scale = binaryScale(largest);
  // The tolerance is divided twice because the square of a large scale could itself overflow.
  return spread(column[0], scale) <= tolerance / scale / scale;
}

// The configuration of the start file on unit 3; false when the file
// gives none.
bool fromFile(PointMatrix& x, std::int32_t n, std::span<const Str<4>> acronyms, const Str<80>& heading,
              const FileName& name, const StartForm& form, Start& s) {
  extchk(name, "VEC", "vec");
  Str<80> fileHeading;
  if (getVecHeading(kUnitIn3, fileHeading, kOnEnd) == Got::End) return false;
  putBoth("(/,' Input starting vector identified as',/,' ',A80,/)", {fileHeading});

  std::int32_t count = 0, ndim0 = 0;
  // Without form.criterion the size record is read without that value, and s.criterion keeps its
  // default.
  Got got = form.criterion
                ? get(kUnitIn3, "(3I3,2G16.9)", {count, ndim0, s.carried, s.step, s.criterion}, kOnBoth)
                : getVecSize(kUnitIn3, count, ndim0, s.carried, s.step, kOnBoth);
  if (got != Got::Ok) return startFileUnusable(got);
  if (count != n) return startCountMismatch(count, n);
  if (s.criterion < kSmallestCriterion) s.criterion = kNoCriterion;
  // A step length fitted to another number of dimensions is not reused, though the cycle count is
  // still carried.
  if (ndim0 != s.ndim) s.step = kFreshStep;
  if (s.step < kSmallestStep) s.step = kResumedSmallStep;
  // A different heading in the compared columns means other data: the coordinates still serve as a
  // start, but the count and step begin anew.
  if (fileHeading.sub(1, form.headingColumns) != heading.sub(1, form.headingColumns)) {
    s.step = kFreshStep;
    s.carried = 0;
  }

  for (int i = 0; i < n; ++i) {
    Str<4> acronym;
    // The stride x.ld() spreads the values over the columns of row i.
    got = getVecRow(kUnitIn3, form.rowLayout, acronym, &x(i, 0), static_cast<std::size_t>(s.ndim), x.ld(), kOnBoth);
    if (got == Got::Ok) got = skipVecContinuations(kUnitIn3, ndim0, kOnBoth);
    if (got != Got::Ok) return startFileUnusable(got);
    for (int m = 0; m < s.ndim; ++m) x(i, m) = sdiv(x(i, m), form.scale);
    const Str<4>& expected = acronyms[static_cast<std::size_t>(i)];
    if (!(acronym == expected)) return startAcronymMismatch(acronym, expected);
  }
  // A file of 2 dimensions for a solution in 3 keeps columns 0 and 1 and draws column 2 at random.
  if (ndim0 < s.ndim)
    for (int i = 0; i < n; ++i)
      for (int m = std::max(ndim0, 0); m < s.ndim; ++m) x(i, m) = uniran();

  // One flat column is enough to refuse the file: trigrd and wlsgrd work from differences of
  // coordinates, so that dimension would have no gradient and never open up.
  for (int m = 0; m < s.ndim; ++m)
    if (identicalPoints(x.column(m), n, form.tolerance)) {
      put(kUnitScreen, "(/,' A starting vector of identical points is unacceptable',/)");
      return false;
    }
  return true;
}

}  // namespace

Start initcf(PointMatrix& x, std::int32_t n, std::span<const Str<4>> acronyms, const Str<80>& heading,
             const FileName& startName, const StartForm& form) {
  // Fixed seeds make a random start the same in each run with equal n and dimensions.
  setSeeds(1, 1, 1);
  Start s;
  s.ndim = form.dims;
  if (form.askDimensions) {
    put(kUnitScreen, "(/,' What dimension solution vector is required?',' Input an integer < ',I2,' ')",
        {form.dims});
    double answer = 0.0;
    getFree(kUnitKeys, {answer});
    s.ndim = typedCount(answer);
  }
  putLine(kUnitScreen, form.confirmation, form.confirmItems, n, s.ndim);
  putLine(kUnitEcho, form.confirmation, form.confirmItems, n, s.ndim);
  if (s.ndim > form.dims) {
    putBoth("(/,' Required level ',I2,' Space available for ',I2)", {s.ndim, form.dims});
    // form.end has to end the run here, as the code below would go on to fill columns beyond the
    // capacity.
    form.end(form.dimStop);
  }
  if (s.ndim < 1) {
    putBoth("(/,' At least one dimension is required',/)");
    form.end(form.emptyStop);
  }
  if (startName.blank() || !fromFile(x, n, acronyms, heading, startName, form, s)) randomStart(x, n, s.ndim, s);
  // Read once: an output of the run may take the start file's place.
  closeUnit(kUnitIn3);
  if (!form.closing.empty()) putLine(kUnitScreen, form.closing, form.closingItems, n, s.ndim);
  return s;
}

}  // namespace mds
