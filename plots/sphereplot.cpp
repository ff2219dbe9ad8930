#include "plots/sphereplot.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>

#include "common/plotkit.h"
#include "common/records.h"
#include "common/safemath.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graphics.h"

namespace kalvern {

using mds::Label;
using mds::toInt;

namespace {

// Points are row vectors (x, y, z, 1) multiplied on the left.
using Matrix = std::array<std::array<float, 4>, 4>;

constexpr int kLineColour = 10;

Matrix identity() {
  Matrix m{};
  for (int i = 0; i < 4; ++i) m[i][i] = 1.0f;
  return m;
}

// A := A B.
void mmul4(Matrix& a, const Matrix& b) {
  Matrix r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += a[i][k] * b[k][j];
      r[i][j] = s;
    }
  a = r;
}

// The state of the pictures of one call.
struct Pictures {
  Matrix c = identity();                                // the composite transformation
  mds::PlotBounds window = {-1.0f, 1.0f, -1.0f, 1.0f};  // screen positions shown
  // Text cells and pixels of the screen positions.
  mds::CellScale text{}, pixels{};
  std::array<int, kMaxPoints> colours{};
  char background = ' ';
  std::array<Label, kMaxPoints> labelled;  // acronyms of this picture's visible points
};

// Translated, scaled, then turned about x, about y and about z.
void xform(Pictures& s, float tx, float ty, float tz, float aboutZ, float aboutY, float aboutX, float sx, float sy,
           float sz) {
  Matrix t = identity();
  t[3][0] = tx;
  t[3][1] = ty;
  t[3][2] = tz;
  Matrix scale = identity();
  scale[0][0] = sx;
  scale[1][1] = sy;
  scale[2][2] = sz;
  Matrix rx = identity();
  rx[1][1] = std::cos(aboutX);
  rx[1][2] = -std::sin(aboutX);
  rx[2][1] = std::sin(aboutX);
  rx[2][2] = std::cos(aboutX);
  Matrix ry = identity();
  ry[0][0] = std::cos(aboutY);
  ry[0][2] = std::sin(aboutY);
  ry[2][0] = -std::sin(aboutY);
  ry[2][2] = std::cos(aboutY);
  Matrix rz = identity();
  rz[0][0] = std::cos(aboutZ);
  rz[0][1] = -std::sin(aboutZ);
  rz[1][0] = std::sin(aboutZ);
  rz[1][1] = std::cos(aboutZ);
  s.c = identity();
  mmul4(s.c, t);
  mmul4(s.c, scale);
  mmul4(s.c, rx);
  mmul4(s.c, ry);
  mmul4(s.c, rz);
}

Point xfpnt(const Pictures& s, const Point& p) {
  const Matrix& c = s.c;
  return {p.x * c[0][0] + p.y * c[1][0] + p.z * c[2][0] + c[3][0],
          p.x * c[0][1] + p.y * c[1][1] + p.z * c[2][1] + c[3][1],
          p.x * c[0][2] + p.y * c[1][2] + p.z * c[2][2] + c[3][2]};
}

// Whether a point is tested for lying on the far side of the sphere.
enum class Test { Hidden, None };

struct Screened {
  float h, v;   // horizontal, and vertical upwards
  bool hidden;  // behind the sphere (depth above 0), when tested
};

Screened projct(const Pictures& s, const Point& p, Test test) {
  const Point q = xfpnt(s, p);
  return {q.x, q.z, test == Test::Hidden && q.y > 0.0f};
}

// The cursor to the point's cell, unless the point is hidden; returns
// whether it stands there. A cell outside the text window leaves the
// cursor where it was.
bool spcurs(const Pictures& s, const Point& p, Test test) {
  const Screened q = projct(s, p, test);
  return !q.hidden && mds::placeCursor(s.text.column(q.h), s.text.row(q.v));
}

// A text at the point's cell, "*" on cells already written; blanks are
// skipped. Returns whether it was written: not for a hidden point, nor
// for one whose cell lies off the window, whose text would otherwise
// follow the text written last.
bool splabl(const Pictures& s, std::string_view text, const Point& p, Test test) {
  if (!spcurs(s, p, test)) return false;
  mds::writeMarked(text, s.background);
  return true;
}

// Pixels at or left of column 1, at or above row 1, are drawn there.
int atLeastOne(std::int32_t p) { return p <= 1 ? 1 : p; }

void line3d(const Pictures& s, const Point& a, const Point& b) {
  const Screened p = projct(s, a, Test::None);
  const Screened q = projct(s, b, Test::None);
  platform::drline(atLeastOne(s.pixels.column(p.h)), atLeastOne(s.pixels.row(p.v)), atLeastOne(s.pixels.column(q.h)),
                   atLeastOne(s.pixels.row(q.v)), kLineColour);
}

// An arc of straight chords from one pair of angles to the other.
void arc3d(const Pictures& s, float azimuth1, float azimuth2, float polar1, float polar2, std::int32_t chords) {
  const float n = static_cast<float>(chords);
  const float da = mds::sdiv(azimuth2 - azimuth1, n);
  const float dp = mds::sdiv(polar2 - polar1, n);
  float azimuth = azimuth1, polar = polar1;
  Point from = angxyz(azimuth, polar);
  for (std::int32_t k = 1; k <= chords; ++k) {
    azimuth += da;
    polar += dp;
    if (k == chords) {
      azimuth = azimuth2;
      polar = polar2;
    }
    const Point to = angxyz(azimuth, polar);
    line3d(s, from, to);
    from = to;
  }
}

// The angle of a meridian as text: its digits from the left, the angles
// above 360 taken less 360.
Label angtxt(std::int32_t angle) {
  const std::int32_t k = angle > 360 ? angle - 360 : angle;
  const char digits[4] = {static_cast<char>('0' + k / 1000), static_cast<char>('0' + k / 100 % 10),
                          static_cast<char>('0' + k / 10 % 10), static_cast<char>('0' + k % 10)};
  int first = 0;
  while (first < 3 && digits[first] == '0') ++first;
  return std::string_view(digits + first, static_cast<std::size_t>(4 - first));
}

// The heading centred over the sphere in the top strip; what does not fit
// is noted in the echo file.
void heading(const mds::PlotLayout& layout, const LongHeading& text) {
  const mds::Margins& m = layout.margins;
  const auto used = static_cast<std::int32_t>(std::max<std::size_t>(1, mds::usedLength(text.view())));
  const std::int32_t box = mds::boxLength(layout, static_cast<float>(100 - m.f), static_cast<float>(m.d + m.e), 1.0f,
                                          static_cast<float>(m.a), 1, 0);
  if (box < used) {
    const std::size_t from = static_cast<std::size_t>(std::max(box, 0)) + 1;
    mds::put(mds::kUnitEcho, "(/,' Note that the following characters are cut off the',' heading ',A,/)",
             {text.sub(from, static_cast<std::size_t>(used))});
  }
  mds::headingBox(layout, text.view());
}

float radians(const Mapping& m, std::int32_t degrees) { return static_cast<float>(degrees) * m.pi / 180.0f; }

// The window of the next picture: the poles and the ends of the half
// equator as this picture shows them, a range of 50 units or more widened
// by whole units.
void nextWindow(Pictures& s, const Mapping& m, std::int32_t t) {
  const float back = radians(m, t + 180), front = radians(m, t + 360);
  const float half = m.pi / 2.0f;
  mds::PlotBounds& w = s.window;
  w.yhi = projct(s, angxyz(back, 0.0f), Test::None).v;
  w.ylo = projct(s, angxyz(back, m.pi), Test::None).v;
  w.xhi = projct(s, angxyz(front, half), Test::None).h;
  w.xlo = projct(s, angxyz(back, half), Test::None).h;
  const std::int32_t k = toInt((w.xhi - w.xlo) / 50.0f);
  w.xhi += static_cast<float>(k);
  w.xlo -= static_cast<float>(k);
  const std::int32_t j = toInt((w.yhi - w.ylo) / 50.0f);
  w.yhi += static_cast<float>(j);
  w.ylo -= static_cast<float>(j);
}

void envelope(const Pictures& s, const Mapping& m) {
  const float xs[2] = {m.xlo, m.xhi}, ys[2] = {m.ylo, m.yhi}, zs[2] = {m.zlo, m.zhi};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      line3d(s, {m.xlo, ys[i], zs[j]}, {m.xhi, ys[i], zs[j]});
      line3d(s, {xs[i], m.ylo, zs[j]}, {xs[i], m.yhi, zs[j]});
      line3d(s, {xs[i], ys[j], m.zlo}, {xs[i], ys[j], m.zhi});
    }
  splabl(s, "X", {0.95f * m.xhi, m.ylo, m.zlo}, Test::None);
  splabl(s, "Y", {m.xlo, 0.95f * m.yhi, m.zlo}, Test::None);
  splabl(s, "Z", {m.xlo, m.ylo, 0.95f * m.zhi}, Test::None);
}

// Every point as its acronym in its colour, unless it lies behind the
// sphere or off the window; returns how many were labelled.
std::size_t points(Pictures& s, Configuration& config) {
  std::size_t labelled = 0;
  for (std::int32_t i = 0; i < config.n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    platform::txtfg(s.colours[k]);
    const Point p = angxyz(config.azimuth[k], config.polar[k]);
    if (!splabl(s, config.acronyms[k].view(), p, Test::Hidden)) continue;
    config.seen[k] = 1;
    s.labelled[labelled++] = config.acronyms[k];
  }
  return labelled;
}

// The meridians of the side facing the viewer, with their angles when
// asked for, and half the equator.
void circles(const Pictures& s, const Mapping& m, std::int32_t t) {
  platform::txtfg(kLineColour);
  const float half = m.pi / 2.0f;
  for (std::int32_t j = t + 180; j <= t + 360; j += m.meridianSpacing) {
    const float azimuth = radians(m, j);
    arc3d(s, azimuth, azimuth, 0.0f, m.pi, m.segments);
    if (m.circleLabels == 'Y') splabl(s, angtxt(j).view(), angxyz(azimuth, half), Test::None);
  }
  arc3d(s, radians(m, t + 180), radians(m, t + 360), half, half, m.segments);
}

}  // namespace

Point angxyz(float azimuth, float polar) {
  return {std::cos(azimuth) * std::sin(polar), std::sin(azimuth) * std::sin(polar), std::cos(polar)};
}

void sphplt(Configuration& config, Mapping& m) {
  const mds::PlotLayout& layout = config.layout;
  platform::scrunt(mds::kUnitOut2);
  platform::txtbg(2);
  Pictures s;
  for (std::int32_t i = 0; i < config.n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    s.colours[k] = mds::colourNumber(config.codes[k]);
  }
  for (std::int32_t t = 0; t <= m.lastAngle; t += m.pictureStep) {
    platform::clrwin();
    const float turn = radians(m, t);
    m.aboutZ = turn;
    m.aboutX = m.tilt * std::cos(turn) * m.pi / 180.0f;
    m.aboutY = m.tilt * std::sin(turn) * m.pi / 180.0f;
    xform(s, m.tx, m.ty, m.tz, m.aboutZ, m.aboutY, m.aboutX, m.sx, m.sy, m.sz);
    platform::viewpt(1, 1, layout.maxX, layout.maxY);
    platform::border(1);
    platform::txtwin(1, 1, layout.columns, layout.rows);
    platform::txtfg(kLineColour);
    heading(layout, config.heading);
    s.text = mds::cellScale(layout, s.window);
    s.pixels = mds::pixelScale(layout, s.window);
    nextWindow(s, m, t);
    if (t == 0) {  // the first picture
      spcurs(s, {(m.xlo + m.xhi) / 2.0f, (m.ylo + m.yhi) / 2.0f, (m.zlo + m.zhi) / 2.0f}, Test::None);
      s.background = platform::getch();
    }
    if (m.noEnvelope != 'Y') envelope(s, m);
    const std::size_t labelled = points(s, config);
    mds::put(mds::kUnitEcho, "(/,' Labels on plot ',I3,/,10(1H ,12(A4,1X),/))",
             {t, std::span<const Label>(s.labelled.data(), labelled)});
    circles(s, m, t);
    platform::beep();
    platform::waitForKey();
    if (t != m.lastAngle) mds::skipKeyLine();
  }
}

}  // namespace kalvern
