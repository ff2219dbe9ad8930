// Kalvern: a configuration of points on the unit sphere, each point two
// angles in radians, shown as a globe in six pictures turned by 60 degrees
// each. The configuration may first be fitted to a target configuration in
// degrees (a DEG file): the whole sphere is turned about the z axis and
// then about the y axis by the angles that bring the points closest to the
// target points of the same acronyms.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "common/fixedtext.h"
#include "common/labels.h"
#include "common/plotframe.h"
#include "common/plotkit.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/safemath.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "plots/simplex.h"
#include "plots/sphereplot.h"

using namespace mds;
using namespace kalvern;

namespace {

// Stop numbers.
constexpr int kStopDone = 0;
constexpr int kStopNoVector = 1;
constexpr int kStopNoEcho = 2;
constexpr int kStopNoMapping = 3;
constexpr int kStopNoAdaptor = 4;
constexpr int kStopTooMany = 5;

// A point of the configuration or of the target: acronym, second half,
// the two angles.
constexpr std::string_view kAngleRowLayout = "(2A4,2G12.5)";

// The target azimuth of a mobile point without a target point; one with a
// target has an azimuth of at least kHasTarget.
constexpr float kNoTarget = -1.0E11f;
constexpr float kHasTarget = -1.0E10f;

const FrameStyle kSphereFrame = {
    {10, 0, 5, 5, 0, 5},
    {12, 0, 5, 5, 0, 5},
    {10, 0, 5, 5, 0, 5},
    {10, 0, 5, 5, 0, 5},
    "(//,T20,' Parameters not checked in CGA ')",
    "(//,T20,' Parameters not checked in HERCULES ')",
    false,
    "(/,' Set parameters A-F are ',6I4,/,' input choices, skips on null \"6I2\"')",
};

Configuration config;
Mapping mapping;

struct Target {
  std::array<float, kMaxPoints> azimuth{}, polar{};              // of the target point, per mobile point
  std::array<float, kMaxPoints> mobileAzimuth{}, mobilePolar{};  // the configuration's angles
  std::int32_t count = 0;                                        // records of the DEG file
};

Target target;

float pi() { return 4.0f * std::atan(1.0f); }

// A point turned by alpha about the z axis, then by beta about the y axis.
Point turned(float azimuth, float polar, float alpha, float beta) {
  const float c = std::cos(azimuth + alpha), s = std::sin(azimuth + alpha);
  return {c * std::sin(polar) * std::cos(beta) - std::cos(polar) * std::sin(beta), s * std::sin(polar),
          c * std::sin(polar) * std::sin(beta) + std::cos(polar) * std::cos(beta)};
}

// The fit objective: the squared distances of the turned mobile points from
// their target points.
float rotfn(const Parameters& p) {
  float sum = 0.0f;
  for (std::int32_t i = 0; i < config.n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (!(target.azimuth[k] >= kHasTarget)) continue;
    const Point m = turned(target.mobileAzimuth[k], target.mobilePolar[k], p[0], p[1]);
    const Point t = angxyz(target.azimuth[k], target.polar[k]);
    sum += (m.x - t.x) * (m.x - t.x) + (m.y - t.y) * (m.y - t.y) + (m.z - t.z) * (m.z - t.z);
  }
  return sum;
}

SimplexResult fitrot() {
  const float p = pi();
  const SimplexResult r = rotmin(rotfn, {0.0f, 0.0f}, {p, p / 2.0f});
  if (r.fault != 0) putBoth("(/,' Rotation appears to have failed',/)");
  return r;
}

// Reads the target configuration, in degrees, and turns the configuration
// to fit it, when the two have a point in common. The heading of a fitted
// configuration gains " ROT" after its first `length` characters.
void degfit(std::int32_t length) {
  FileName name;
  filnam("ON ", kUnitIn3, "OLD", name, "Input the target configuration in degress [.DEG]");
  if (name.blank()) return;
  extchk(name, "DEG", "deg");
  Str<80> heading;
  get(kUnitIn3, "(A80)", {heading});
  putBoth("(/,' Target configuration ',A80,/)", {heading});
  target.azimuth.fill(kNoTarget);
  get(kUnitIn3, "(I3)", {target.count});
  std::int32_t common = 0;
  for (std::int32_t r = 0; r < target.count; ++r) {
    Label acronym, half;
    float azimuth = 0.0f, polar = 0.0f;
    get(kUnitIn3, kAngleRowLayout, {acronym, half, azimuth, polar});
    for (std::int32_t i = 0; i < config.n; ++i) {
      const auto k = static_cast<std::size_t>(i);
      if (config.acronyms[k].view() != acronym.view()) continue;
      target.azimuth[k] = azimuth;
      target.polar[k] = polar;
      ++common;
      break;
    }
  }
  putBoth(
      "(/,' Mobile configuration contains ',I3,' points ',/,' target configuration contains ',I3,' points ',"
      "' of which ',I3,' are in common',/)",
      {config.n, target.count, common});
  if (common == 0) {
    // With nothing to fit every rotation fits equally well: none is made.
    putBoth("(/,' No point in common, the configuration is not rotated',/)");
    return;
  }
  const float p = pi();
  for (std::int32_t i = 0; i < config.n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (!(target.azimuth[k] >= kHasTarget)) continue;
    target.azimuth[k] = target.azimuth[k] * p / 180.0f;
    target.polar[k] = target.polar[k] * p / 180.0f;
  }
  target.mobileAzimuth = config.azimuth;
  target.mobilePolar = config.polar;
  const SimplexResult fit = fitrot();
  const float alpha = fit.point[0], beta = fit.point[1];
  putBoth(
      "(/,' Rotation parameters, alpha ',F7.4,' bethe ',F7.4,/,' Giving a function minimum of ',F7.4,"
      "', zero for a perfect fit.')",
      {alpha, beta, fit.value});
  for (std::int32_t i = 0; i < config.n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const Point q = turned(config.azimuth[k], config.polar[k], alpha, beta);
    // The polar angle from the distance to the z axis, which also holds for
    // turned points in the x-z plane.
    config.azimuth[k] = std::atan2(q.y, q.x);
    config.polar[k] = std::atan2(std::sqrt(q.x * q.x + q.y * q.y), q.z);
  }
  constexpr auto kLast = static_cast<std::int32_t>(LongHeading::size()) - 4;
  const auto at = static_cast<std::size_t>(std::clamp(length, 0, kLast));
  config.heading.setSub(at + 1, at + 4, " ROT");
}

// The positions in whole degrees, in the echo file.
void posdeg() {
  put(kUnitEcho, "(1H )");
  const float p = pi();
  for (std::int32_t i = 0; i < config.n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const Point q = angxyz(config.azimuth[k], config.polar[k]);
    const float longitude = std::fabs(q.y) <= 1.0E-11f ? 0.0f : std::atan2(q.y, q.x) * 180.0f / p;
    std::int32_t lon = toInt(longitude + 0.5f);
    if (lon < 0) lon += 360;
    // Below the equator the arctangent is negative: half a turn more. The
    // test is on the point, not on the rounded angle, so that a point
    // within half a degree of the south pole is not shown at the north pole.
    const float polar = std::atan(sdiv(std::sqrt(q.x * q.x + q.y * q.y), q.z)) * 180.0f / p;
    std::int32_t pol = toInt(polar + 0.5f);
    if (q.z < 0.0f) pol += 180;
    put(kUnitEcho, "(' Position of ',A4,' in degrees ',2I4)", {config.acronyms[k], lon, pol});
  }
}

// Reads the configuration from unit 4, then fits it to a target, if one
// is given.
void rdangl() {
  Str<80> heading;
  Str<3> cycles;
  Str<16> step;
  std::int32_t n = 0;
  get(kUnitIn, "(A80)", {heading});
  get(kUnitIn, "(I3,3X,A3,A16)", {n, cycles, step});
  if (n > kMaxPoints) {
    putFree(kUnitScreen, {"Too much data input"});
    putFree(kUnitEcho, {"Too much data input"});
    endnow(kStopTooMany);
  }
  config.n = n > 0 ? n : 0;
  config.heading = heading.str() + " " + cycles.str() + " " + step.str();
  blksqz(config.heading);
  putBoth("(/,' Input vector ',A200,/)", {config.heading});
  for (std::int32_t i = 0; i < config.n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    get(kUnitIn, kAngleRowLayout, {config.acronyms[k], config.codes[k], config.azimuth[k], config.polar[k]});
    config.seen[k] = 0;
  }
  posdeg();
  degfit(std::max<std::int32_t>(1, static_cast<std::int32_t>(usedLength(config.heading.view()))));
}

// One character; a blank or "y" counts as "Y".
char answer() {
  const char c = keyAnswer();
  return c == ' ' || c == 'y' ? 'Y' : c;
}

// The translations, scalings and rotations, default or typed.
void askMappings() {
  put(kUnitScreen, "(/,' Do you wish to accept the default mappings [Y|N]? ')");
  std::array<std::int32_t, 9> typed = {0, 0, 0, 1, 1, 1, 0, 0, 0};
  if (answer() == 'Y') {
    putBoth("(/,' Translations TX TY TZ, scalings SX SY SZ and',' rotations THETA X Y Z')");
  } else {
    putBoth(
        "(/,' Input translations TX TY TZ, scalings SX SY SZ and',/,"
        "' rotations THETA X Y Z in degress \"9I3\" stops on null ')");
    get(kUnitKeys, "(9I3)", {std::span<std::int32_t>(typed)});
    std::int32_t sum = 0;
    for (std::int32_t v : typed) sum += v;
    if (sum == 0) endnow(kStopNoMapping);
  }
  putBoth("(1H ,9I4)", {std::span<const std::int32_t>(typed)});
  Mapping& m = mapping;
  m.pi = pi();
  const auto f = [&](std::size_t i) { return static_cast<float>(typed[i]); };
  m.tx = f(0);
  m.ty = f(1);
  m.tz = f(2);
  m.sx = f(3);
  m.sy = f(4);
  m.sz = f(5);
  m.aboutX = f(6) * m.pi / 180.0f;
  m.aboutY = f(7) * m.pi / 180.0f;
  m.aboutZ = f(8) * m.pi / 180.0f;
  m.xlo = std::min(m.tx - 1.0f, -1.0f);
  m.xhi = std::max(m.tx + 1.0f, 1.0f);
  m.ylo = std::min(m.ty - 1.0f, -1.0f);
  m.yhi = std::max(m.ty + 1.0f, 1.0f);
  m.zlo = std::min(m.tz - 1.0f, -1.0f);
  m.zhi = std::max(m.tz + 1.0f, 1.0f);
}

// The envelope, the circle labels and the tilted view.
void askViews() {
  Mapping& m = mapping;
  put(kUnitScreen, "(/,' Ignore the plotting envelope [Y|N]? ')");
  m.noEnvelope = answer();
  put(kUnitScreen, "(/,' Do you require labels on the great circles [Y|N]? ')");
  m.circleLabels = answer();
  m.lastAngle = 300;
  m.pictures = 6;
  m.pictureStep = m.lastAngle / (m.pictures - 1);
  m.tilt = 0.0f;
  m.meridianSpacing = 30;
  m.segments = 100;
  put(kUnitScreen, "(/,' Do you require a perspective view of the data [Y|N]? ')");
  m.perspective = answer();
  if (m.perspective == 'Y') m.tilt = -10.0f;
}

// The points that no picture labelled, in the echo file.
void listHidden() {
  std::vector<Out> hidden;
  for (std::int32_t i = 0; i < config.n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (config.seen[k] != 1) hidden.emplace_back(config.acronyms[k]);
  }
  put(kUnitEcho, "(/,' Hidden points ',20(A4,1X))", hidden);
}

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Kalvern: a configuration on the sphere"});
  namePictures("kalvern");
  FileName name;
  needInput(kUnitIn, name, "Input the vector for plotting [.VEC]", "VEC", kStopNoVector, WarningForm::Spaced, endnow);
  FileName echo;
  needEcho(echo, kStopNoEcho, endnow);
  rdangl();
  colset(std::span<Label>(config.codes.data(), static_cast<std::size_t>(config.n)), true);
  askMappings();
  askViews();
  put(kUnitScreen, "(/,' Press return to commence and terminate all plots',/)");
  platform::waitForKey();
  skipKeyLine();
  const int adaptor = enterPlotting(endnow, kStopNoAdaptor);
  plotSetup(adaptor, config.layout, kSphereFrame);
  sphplt(config, mapping);
  platform::waitForKey();
  skipKeyLine();
  platform::txtmod();
  listHidden();
  endnow(kStopDone);
}
