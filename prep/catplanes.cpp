/*
 * Divides the space around a centre into categories by planes whose normals all lie in one
 * randomly chosen plane, spaced round a full circle in proportion to the categories' shares. A
 * point is then classified from its elevations above those planes, which are turned into one angle
 * on the circle and looked up among the arcs. The Planes object carries everything between the two
 * stages, so buildPlanes must fill it before pointCategory reads it.
 */
#include "prep/catplanes.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "common/binaryscale.h"
#include "common/random.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/safemath.h"

namespace mds {
namespace {

// The stride between neighbouring coordinates of one normal, as the normals are stored column by
// column.
constexpr std::size_t kLd = kMostCategories;

void blankLineBoth() {
  putFree(kUnitScreen);
  putFree(kUnitEcho);
}

// NRMANG: the normals, then the lower triangle of the angles between them.
void nrmang(const Planes& pl) {
  const double pi = circlePi();
  blankLineBoth();
  putFree(kUnitScreen, {"Normal check "});
  putFree(kUnitEcho, {"Normal check "});
  const auto p = static_cast<std::size_t>(pl.p);
  // More than nine coordinates go on in records of their own under the
  // first, as the layout has no group to take them up again.
  const std::string_view layout =
      p > 9 ? "(' Normal for ',I2,' is ',9F9.4,/,(18X,9F9.4))" : "(' Normal for ',I2,' is ',9F9.4)";
  // A normal's coordinates are kLd apart in memory, hence the strided output.
  for (std::int32_t k = 1; k <= pl.k; ++k)
    putBoth(layout,
            {pl.catcod[static_cast<std::size_t>(k - 1)], Out::strided(pl.normalRow(k), p, kLd)});
  for (int unit : {kUnitScreen, kUnitEcho}) {
    putFree(unit);
    putFree(unit, {"Angle between normals "});
    putFree(unit);
  }
  // The last category heads no column, because the triangle leaves out the diagonal.
  putBoth("(4X,10(4X,I2,3X))", {std::span<const std::int32_t>(pl.catcod.data(), static_cast<std::size_t>(pl.k - 1))});
  std::array<double, kMostCategories> angles{};
  for (std::int32_t k = 2; k <= pl.k; ++k) {
    // These angles run from 0 to 180, so normals placed at 0 and 270 degrees on the circle are
    // listed as 90 apart.
    for (std::int32_t l = 1; l < k; ++l)
      angles[static_cast<std::size_t>(l - 1)] =
          cosineAngle(dot(pl.normalRow(k), kLd, pl.normalRow(l), kLd, pl.p)) * 180.0 / pi;
    putBoth("(' ',I2,' ',10F9.2)", {pl.catcod[static_cast<std::size_t>(k - 1)],
                                    std::span<const double>(angles.data(), static_cast<std::size_t>(k - 1))});
  }
}

void showPoint(std::int32_t i, const double* x, std::size_t stride, std::int32_t p) {
  putBoth("(' FOR POINT ',I2,' AT ',10(F6.2,1X))", {i, Out::strided(x, static_cast<std::size_t>(p), stride)});
}

}  // namespace

double circlePi() {
  static const double pi = 4.0 * std::atan(1.0);
  return pi;
}

// The strides let a row of a column-stored matrix be multiplied with a contiguous vector, whose
// stride is 1.
double dot(const double* a, std::size_t strideA, const double* b, std::size_t strideB, std::int32_t n) {
  double s = 0.0;
  for (std::int32_t j = 0; j < n; ++j) s += a[static_cast<std::size_t>(j) * strideA] * b[static_cast<std::size_t>(j) * strideB];
  return s;
}

// Takes one random number per coordinate, so the order of calls decides which vector comes out. A
// length that misses 1 by more than the tolerance is only reported, and the run goes on.
void rndnrm(std::span<double> v) {
  const auto p = static_cast<std::int32_t>(v.size());
  for (double& x : v) x = uniran();
  const double s = ssqrt(dot(v.data(), 1, v.data(), 1, p));
  for (double& x : v) x = sdiv(x, s);
  if (std::fabs(1.0 - dot(v.data(), 1, v.data(), 1, p)) > 1e-11) putFree(kUnitScreen, {"Normalisation fails!!"});
}

void buildPlanes(Planes& pl, std::int32_t p, std::span<const double> prop, std::span<const std::int32_t> catcod) {
  const double pi = circlePi();
  pl.p = p;
  pl.k = static_cast<std::int32_t>(prop.size());
  const auto k = prop.size();
  std::copy(catcod.begin(), catcod.end(), pl.catcod.begin());
  std::array<double, kMostCoordinates> n0{}, n2{};
  std::span<double> first(n0.data(), static_cast<std::size_t>(p)), second(n2.data(), static_cast<std::size_t>(p));
  rndnrm(first);
  rndnrm(second);
  // The cosine between the two random directions, which need not be at right angles. They must not
  // be parallel, or 1 - c0 * c0 below vanishes; that calls for at least two coordinates.
  const double c0 = dot(n0.data(), 1, n2.data(), 1, p);
  double t = 0.0;
  for (std::size_t m = 0; m < k; ++m) {
    // Each category owns the arc from its own angle to the next: shares of 0.25, 0.25 and 0.5
    // start at 0, 90 and 180 degrees.
    pl.ang[m] = t;
    t = t + 2.0 * prop[m] * pi;
  }
  // Set outright rather than taken from the running sum, so the last arc closes the circle despite
  // rounding.
  pl.ang[k] = 2.0 * pi;
  // Row m makes the angle ANG(m) with N0, turning towards N2; row 1 is N0.
  for (std::size_t m = 0; m < k; ++m) {
    const double c = std::cos(pl.ang[m]);
    // The root below gives only the size of the sine; beyond half a turn the sine is negative.
    const double g = pl.ang[m] > pi ? -1.0 : 1.0;
    const double a = g * ssqrt(sdiv(1.0 - c * c, 1.0 - c0 * c0));
    // Chosen so that the row has length 1 and cosine c with N0. For c0 = 0.6 and a right angle, a
    // = 1.25 and b = -0.75, and the product with N0 is -0.75 + 1.25 * 0.6 = 0.
    const double b = c - c0 * a;
    for (std::int32_t j = 1; j <= p; ++j)
      pl.normal(static_cast<std::int32_t>(m) + 1, j) =
          b * n0[static_cast<std::size_t>(j - 1)] + a * n2[static_cast<std::size_t>(j - 1)];
  }
  nrmang(pl);
  // Degrees from here on, as pointCategory expects; the cosines above needed radians.
  for (std::size_t m = 0; m <= k; ++m) pl.ang[m] = pl.ang[m] * 180.0 / pi;
  for (std::size_t m = 0; m < k; ++m) pl.width[m] = pl.ang[m + 1] - pl.ang[m];
}

std::int32_t pointCategory(const Planes& pl, std::int32_t i, const double* x, std::size_t stride,
                           std::span<const double> centre, int stop) {
  const double pi = circlePi();
  const auto k = static_cast<std::size_t>(pl.k);
  blankLineBoth();
  showPoint(i, x, stride, pl.p);
  std::array<double, kMostCoordinates> u{};
  for (std::int32_t j = 0; j < pl.p; ++j)
    u[static_cast<std::size_t>(j)] = x[static_cast<std::size_t>(j) * stride] - centre[static_cast<std::size_t>(j)];
  // Scaled to unit length, so that the products with the normals are cosines and distance from the
  // centre plays no part.
  const double r = rootSumOfSquares(static_cast<std::size_t>(pl.p), [&](std::size_t j) { return u[j]; });
  for (double& v : u) v = sdiv(v, r);
  std::array<double, kMostCategories> elev{};
  std::array<char, kMostCategories> signs{};
  for (std::size_t m = 0; m < k; ++m) {
    const double t = dot(pl.normalRow(static_cast<std::int32_t>(m) + 1), kLd, u.data(), 1, pl.p);
    // Elevation is 90 degrees less the angle to the normal, so it is positive on the side the
    // normal points to.
    elev[m] = (pi / 2.0 - cosineAngle(t)) * 180.0 / pi;
    signs[m] = elev[m] >= 0.0 ? '+' : '-';
  }
  const std::string_view code(signs.data(), k);
  // The run of the first plane's sign: its last plane, and the angle from
  // the start of the circle (0 on the positive side, 180 on the other).
  std::size_t last = 0;
  while (last + 1 < k && signs[last + 1] == signs[0]) ++last;
  double sang = signs[0] == '+' ? 0.0 : 180.0;
  for (std::size_t l = 0; l < last; ++l) sang += pl.width[l];
  // For a point in the plane of the normals this is its direction plus 90. With normals at 0, 90,
  // 180 and 270 and a direction of 30, the elevations are 60, 30, -60 and -30; the run ends at the
  // second plane and the angle is 0 + 90 + 30 = 120, in the second arc. A direction of 200 gives
  // 180 + 90 + 20 = 290, in the fourth.
  sang = signs[0] == '+' ? sang + elev[last] : sang - elev[last];
  for (std::size_t m = 0; m < k; ++m)
    if (pl.ang[m] < sang && sang < pl.ang[m + 1]) {
      for (int unit : {kUnitScreen, kUnitEcho})
        putFree(unit, {"For angle ", sang, " Category identified as ", pl.catcod[m], " Code ", code});
      // The result is the category's code, not its position in the list.
      return pl.catcod[m];
    }
  // Reached when the angle lies strictly inside no arc; the run then ends with the caller's stop
  // number.
  showPoint(i, x, stride, pl.p);
  for (int unit : {kUnitScreen, kUnitEcho}) putFree(unit, {"No angle located for ", sang, " Code ", code});
  endrun(stop);
}

}  // namespace mds
