// Kalvern driven as a user drives it: configurations of angles and target
// files in a folder, answers piped in, then the screen, the echo file, the
// stop and the six pictures read back. Where the points, circles and box
// stand is computed here from the angles in 64-bit arithmetic, with the
// turns written out as rotation matrices; the target fits are compared
// with the figures of tests/data/kalvern_reference.py.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "dialogue.h"
#include "drive.h"
#include "picture.h"
#include "platform/font.h"
#include "reference.h"

namespace {

using mdstest::pad;
using mdstest::Picture;

constexpr double kPi = 3.14159265358979323846;

double rad(double degrees) { return degrees * kPi / 180.0; }

struct Angles {
  std::string acronym, half;
  double azimuth, polar;  // radians
};

std::string g12(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%12.5E", v);
  return buf;
}

// The values as the file carries them.
std::vector<Angles> asWritten(std::vector<Angles> points) {
  for (Angles& p : points) {
    p.azimuth = std::stod(g12(p.azimuth));
    p.polar = std::stod(g12(p.polar));
  }
  return points;
}

// A VEC file of angles as the spherical scaling program writes it.
std::string vec(const std::string& title, const std::vector<Angles>& points, const std::string& size = "") {
  std::string s = pad(title, 70) + " MDS THETA\n";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%3zu  2 40     0.125000000", points.size());
  s += (size.empty() ? std::string(buf) : size) + "\n";
  for (const Angles& p : points) s += pad(p.acronym, 4) + pad(p.half, 4) + g12(p.azimuth) + g12(p.polar) + "\n";
  return mdstest::crlf(s);
}

// A target file, in degrees.
std::string deg(const std::string& title, const std::vector<Angles>& points) {
  std::string s = pad(title, 80) + "\n";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%3zu\n", points.size());
  s += buf;
  for (const Angles& p : points)
    s += pad(p.acronym, 4) + pad(p.half, 4) + g12(p.azimuth * 180.0 / kPi) + g12(p.polar * 180.0 / kPi) + "\n";
  return mdstest::crlf(s);
}

mdstest::Run kalvern(const std::string& dir, const std::string& input, const std::string& adaptor = "vga") {
  return mdstest::runProgram("kalvern", dir, input, {}, {{"MDS_ADAPTOR", adaptor}}, 30.0);
}

// The key that starts the pictures, one after each of the first five and
// the one that ends the last.
const std::string kKeys = "\n\n\n\n\n\n\n";

// Answers after the file prompts: default mappings, then the envelope,
// circle-label and perspective questions.
std::string views(const std::string& envelope, const std::string& labels, const std::string& perspective) {
  return "Y\n" + envelope + "\n" + labels + "\n" + perspective + "\n" + kKeys;
}

std::string picturePath(const std::string& dir, int k) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "/kalvern-%03d.png", k);
  return dir + buf;
}

// The screen of the graphics modes.
struct Layout {
  int columns, rows, maxX, maxY;
  int a, b, c, d, e, f;
};
constexpr Layout kVga = {80, 30, 639, 479, 10, 0, 5, 5, 0, 5};
constexpr Layout kEga = {80, 25, 639, 349, 12, 0, 5, 5, 0, 5};
constexpr Layout kCga = {40, 25, 319, 199, 10, 0, 5, 5, 0, 5};
constexpr Layout kHercules = {80, 43, 719, 347, 10, 0, 5, 5, 0, 5};

struct Vec3 {
  double x, y, z;
};

Vec3 onSphere(double azimuth, double polar) {
  return {std::cos(azimuth) * std::sin(polar), std::sin(azimuth) * std::sin(polar), std::cos(polar)};
}

// The turn of one picture: a point is translated, scaled, and turned
// about x, then y, then z; the screen shows x across and z up, y is the
// depth.
struct Turn {
  double m[4][4];
  Vec3 apply(const Vec3& p) const {
    const double v[4] = {p.x, p.y, p.z, 1.0};
    double r[3] = {};
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 4; ++k) r[j] += v[k] * m[k][j];
    return {r[0], r[1], r[2]};
  }
};

struct Mapping {
  double tx = 0, ty = 0, tz = 0, sx = 1, sy = 1, sz = 1;
  double tilt = 0;  // degrees
};

Turn turnOf(int t, const Mapping& map) {
  const double w = rad(t), u = rad(map.tilt * std::cos(rad(t))), v = rad(map.tilt * std::sin(rad(t)));
  auto mul = [](const double(&a)[4][4], const double(&b)[4][4], double(&out)[4][4]) {
    double r[4][4] = {};
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 4; ++k) r[i][j] += a[i][k] * b[k][j];
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) out[i][j] = r[i][j];
  };
  double tr[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {map.tx, map.ty, map.tz, 1}};
  double sc[4][4] = {{map.sx, 0, 0, 0}, {0, map.sy, 0, 0}, {0, 0, map.sz, 0}, {0, 0, 0, 1}};
  double rx[4][4] = {{1, 0, 0, 0}, {0, std::cos(u), -std::sin(u), 0}, {0, std::sin(u), std::cos(u), 0}, {0, 0, 0, 1}};
  double ry[4][4] = {{std::cos(v), 0, std::sin(v), 0}, {0, 1, 0, 0}, {-std::sin(v), 0, std::cos(v), 0}, {0, 0, 0, 1}};
  double rz[4][4] = {{std::cos(w), -std::sin(w), 0, 0}, {std::sin(w), std::cos(w), 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  Turn c{};
  mul(tr, sc, c.m);
  mul(c.m, rx, c.m);
  mul(c.m, ry, c.m);
  mul(c.m, rz, c.m);
  return c;
}

struct Window {
  double xl = -1, xr = 1, yb = -1, yt = 1;
};

// The window of the picture after the one at t: the poles and the ends of
// the half equator of the picture at t.
Window nextWindow(const Turn& c, int t) {
  Window w;
  w.yt = c.apply(onSphere(rad(t + 180), 0.0)).z;
  w.yb = c.apply(onSphere(rad(t + 180), kPi)).z;
  w.xr = c.apply(onSphere(rad(t + 360), kPi / 2)).x;
  w.xl = c.apply(onSphere(rad(t + 180), kPi / 2)).x;
  const double k = std::trunc((w.xr - w.xl) / 50.0), j = std::trunc((w.yt - w.yb) / 50.0);
  w.xr += k;
  w.xl -= k;
  w.yt += j;
  w.yb -= j;
  return w;
}

// Where a screen position falls, before truncation: text cells (from 1)
// or pixels.
struct Place {
  double column, row;
};
Place cellOf(const Layout& l, const Window& w, double h, double v) {
  const double sx = l.columns * (100.0 - (l.d + l.e) - 2 * l.f) / ((w.xr - w.xl) * 100.0);
  const double sy = l.rows * (100.0 - l.a - l.b - l.c) / ((w.yb - w.yt) * 100.0);
  return {h * sx + l.columns * (l.d + l.e) / 100.0 - w.xl * sx, v * sy + l.rows * l.a / 100.0 - w.yt * sy};
}
Place pixelOf(const Layout& l, const Window& w, double h, double v) {
  const double sx = l.maxX * (100.0 - (l.d + l.e) - 2 * l.f) / ((w.xr - w.xl) * 100.0);
  const double sy = l.maxY * (100.0 - l.a - l.b - l.c) / ((w.yb - w.yt) * 100.0);
  return {h * sx + l.maxX * (l.d + l.e) / 100.0 - w.xl * sx, v * sy + l.maxY * l.a / 100.0 - w.yt * sy};
}

bool clearOfEdges(double u) {
  const double f = u - std::floor(u);
  return f > 0.02 && f < 0.98;
}

// A point as one picture shows it.
struct Seen {
  bool hidden;
  double depth;
  Place cell;
};

// The six pictures of a configuration.
std::vector<std::vector<Seen>> pictures(const std::vector<Angles>& points, const Mapping& map, const Layout& l = kVga) {
  std::vector<std::vector<Seen>> all;
  Window w;
  for (int t = 0; t <= 300; t += 60) {
    const Turn c = turnOf(t, map);
    std::vector<Seen> seen;
    for (const Angles& p : points) {
      const Vec3 q = c.apply(onSphere(p.azimuth, p.polar));
      seen.push_back({q.y > 0.0, q.y, cellOf(l, w, q.x, q.z)});
    }
    all.push_back(seen);
    w = nextWindow(c, t);
  }
  return all;
}

// Whether the cell shows the character in the colour; pixels of the lines
// (colour 10) drawn over it are passed over.
bool shows(const Picture& p, int column, int row, char c, int colour) {
  const std::uint8_t* glyph = platform::kLarge[static_cast<unsigned char>(c) - platform::kFontFirst];
  bool inked = false;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) {
      const int pixel = p.at((column - 1) * 8 + x, (row - 1) * 16 + y);
      if (pixel == 10 && colour != 10) continue;
      if (glyph[y] & (0x80 >> x)) {
        if (pixel != colour) return false;
        inked = true;
      } else if (pixel != 0) {
        return false;
      }
    }
  return inked;
}

// Whether every pixel of the character's glyph is lit in the cell, whatever
// else is drawn there.
bool holds(const Picture& p, int column, int row, char c) {
  const std::uint8_t* glyph = platform::kLarge[static_cast<unsigned char>(c) - platform::kFontFirst];
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x)
      if ((glyph[y] & (0x80 >> x)) && p.at((column - 1) * 8 + x, (row - 1) * 16 + y) <= 0) return false;
  return true;
}

// Whether the label of point i shares a cell with another visible label.
bool overlaps(const std::vector<Seen>& seen, std::size_t i) {
  for (std::size_t j = 0; j < seen.size(); ++j) {
    if (j == i || seen[j].hidden) continue;
    if (std::trunc(seen[j].cell.row) == std::trunc(seen[i].cell.row) &&
        std::fabs(std::trunc(seen[j].cell.column) - std::trunc(seen[i].cell.column)) < 4.0)
      return true;
  }
  return false;
}

// Each visible point's acronym at its cell in its colour; returns how many
// were checked (those whose cell is not on the edge of a cell and whose
// label has its cells to itself).
int expectLabels(const Picture& pic, const std::vector<Angles>& points, const std::vector<Seen>& seen,
                 const std::map<std::string, int>& colours, const std::string& where) {
  int checked = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (seen[i].hidden || std::fabs(seen[i].depth) < 1e-4 || overlaps(seen, i)) continue;
    if (!clearOfEdges(seen[i].cell.column) || !clearOfEdges(seen[i].cell.row)) continue;
    const int column = static_cast<int>(std::trunc(seen[i].cell.column));
    const int row = static_cast<int>(std::trunc(seen[i].cell.row));
    const std::string& a = points[i].acronym;
    for (std::size_t k = 0, shown = 0; k < a.size(); ++k) {
      if (a[k] == ' ') continue;
      EXPECT_TRUE(shows(pic, column + static_cast<int>(shown), row, a[k], colours.at(a)))
          << where << " " << a << " at column " << column << " row " << row;
      ++shown;
    }
    ++checked;
  }
  return checked;
}

// The acronyms of the visible points, as the echo file lists them: twelve
// a record; a full last record is followed by one holding a blank.
std::string labelList(int t, const std::vector<Angles>& points, const std::vector<Seen>& seen) {
  char head[64];
  std::snprintf(head, sizeof head, " \r\n Labels on plot %3d\r\n", t);
  std::string list = " ";
  int n = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (seen[i].hidden) continue;
    if (n > 0 && n % 12 == 0) list += "\r\n ";
    list += pad(points[i].acronym, 4) + " ";
    ++n;
  }
  if (n > 0 && n % 12 == 0) list += "\r\n ";
  return head + list + "\r\n";
}

// The number of pixels of colour 10 in a column between two rows.
int columnRun(const Picture& p, int x, int y1, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y) n += p.at(x, y) == 10;
  return n;
}
int rowRun(const Picture& p, int y, int x1, int x2) {
  int n = 0;
  for (int x = x1; x <= x2; ++x) n += p.at(x, y) == 10;
  return n;
}

// Whether a pixel of colour 10 lies at or next to the pixel.
bool nearLine(const Picture& p, int x, int y) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (p.at(x + dx, y + dy) == 10) return true;
  return false;
}

// Runs of blanks as one blank.
std::string squeezed(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ' || out.empty() || out.back() != ' ') out.push_back(c);
  return out;
}

std::string prompt(const std::string& title, bool old, const std::string& name) {
  return "\n\n" + pad(title, 55) + "\nInput " + (old ? "an existing" : "a new") + " file name \nFile is  " +
         pad(name, 20);
}
// A prompt answered with a blank line.
std::string unanswered(const std::string& title) { return "\n\n" + pad(title, 55) + "\nInput an existing file name "; }
const std::string kVecTitle = "Input the vector for plotting [.VEC]";
const std::string kEchoTitle = "Echo of the output, provides a record of the session";
const std::string kDegTitle = "Input the target configuration in degress [.DEG]";
const std::string kBanner = "\n\nKalvern: a configuration on the sphere";
const std::string kDefaults =
    "\n\nDo you wish to accept the default mappings [Y|N]? "
    "\n\nTranslations TX TY TZ, scalings SX SY SZ and rotations THETA X Y Z"
    "\n   0   0   0   1   1   1   0   0   0";
const std::string kQuestions =
    "\n\nIgnore the plotting envelope [Y|N]? "
    "\n\nDo you require labels on the great circles [Y|N]? "
    "\n\nDo you require a perspective view of the data [Y|N]? "
    "\n\nPress return to commence and terminate all plots\n";

std::string pictureErrors(int from = 1) {
  std::string s;
  for (int k = from; k < from + 6; ++k) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "Picture written to kalvern-%03d.png\n", k);
    s += buf;
  }
  return s;
}

// Points that stand clear of one another and of the circles in the
// untilted pictures: each is labelled in some of them. Two share a place.
const std::vector<Angles> kGlobe = {
    {"NPOL", "RED ", 0.0, 0.0},
    {"AMER", "BLUE", rad(255.0), rad(50.0)},
    {"EURO", "GREE", rad(8.0), rad(40.0)},
    {"ASIA", "yell", rad(100.0), rad(55.0)},
    {"AFRI", "    ", rad(200.0), rad(113.0)},
    {"OCEA", "CYAN", rad(140.0), rad(127.0)},
    {"ANTA", "Lmag", rad(320.0), rad(160.0)},
    {"E90 ", "RED ", rad(90.0), rad(90.0)},
};
const std::map<std::string, int> kGlobeColours = {{"NPOL", 4},  {"AMER", 1}, {"EURO", 2},  {"ASIA", 14},
                                                  {"AFRI", 15}, {"OCEA", 3}, {"ANTA", 13}, {"E90 ", 4}};

TEST(Kalvern, SixPicturesOfAGlobe) {
  const std::string dir = mdstest::freshDir("kalvern");
  mdstest::writeFile(dir + "/GLOBE.VEC", vec("A   globe  of eight", kGlobe));
  const mdstest::Run r = kalvern(dir, "GLOBE.VEC\nGLOBE.LST\n\n" + views("", "n", "N"));
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::string heading = "A globe of eight MDS THETA 40 0.125000000";
  EXPECT_EQ(r.screen, kBanner + prompt(kVecTitle, true, "GLOBE.VEC") + prompt(kEchoTitle, false, "GLOBE.LST") +
                          "\n\nInput vector " + pad(heading, 200) + "\n" + unanswered(kDegTitle) +
                          "\n\nResets colour \"    \" as \"WHIT\"" + kDefaults + kQuestions + "\n\n\nStop  0\n\n");
  EXPECT_EQ(r.errors, pictureErrors() + "\nSTOP \n");

  const std::vector<Angles> points = asWritten(kGlobe);
  const auto seen = pictures(points, {});
  std::string labels;
  for (int k = 0; k < 6; ++k) labels += labelList(60 * k, points, seen[static_cast<std::size_t>(k)]);
  EXPECT_EQ(mdstest::readFile(dir + "/GLOBE.LST"),
            " \r\n Kalvern: a configuration on the sphere\r\n \r\n Input vector " + pad(heading, 200) +
                "\r\n \r\n \r\n"
                " Position of NPOL in degrees    0   0\r\n"
                " Position of AMER in degrees  256  50\r\n"
                " Position of EURO in degrees    8  40\r\n"
                " Position of ASIA in degrees  100  55\r\n"
                " Position of AFRI in degrees  201 114\r\n"
                " Position of OCEA in degrees  140 128\r\n"
                " Position of ANTA in degrees  321 161\r\n"
                " Position of E90  in degrees   90  91\r\n"
                " \r\n Translations TX TY TZ, scalings SX SY SZ and rotations THETA X Y Z\r\n"
                "    0   0   0   1   1   1   0   0   0\r\n" +
                labels + " \r\n Hidden points \r\n");

  int checked = 0;
  for (int k = 0; k < 6; ++k) {
    const std::string where = "picture " + std::to_string(k + 1);
    const Picture pic = mdstest::readPicture(picturePath(dir, k + 1));
    ASSERT_TRUE(pic.ok) << where;
    EXPECT_EQ(pic.width, 640);
    EXPECT_EQ(pic.height, 480);
    // The heading over the sphere, in the top strip, and the border.
    EXPECT_EQ(mdstest::cellText(pic, 19, 2, heading.size() + 2), " " + heading + " ") << where;
    EXPECT_EQ(mdstest::cellChar(pic, 1, 1), '?') << where;
    // The window stays the square -1 to 1: the half equator across row 251
    // from column 31 to 575 and the meridian that faces the viewer down
    // column 303 from row 47 to 455, in every picture.
    EXPECT_EQ(rowRun(pic, 251, 31, 575), 575 - 31 + 1) << where;
    EXPECT_EQ(pic.at(30, 251), 0) << where;
    EXPECT_EQ(columnRun(pic, 303, 47, 455), 455 - 47 + 1) << where;
    EXPECT_EQ(columnRun(pic, 303, 20, 46), 0) << where;
    const std::vector<Seen>& s = seen[static_cast<std::size_t>(k)];
    checked += expectLabels(pic, points, s, kGlobeColours, where);
    // The north pole stays at the top in every picture; the equator point
    // at 90 degrees is behind the sphere at 0 and in front at 180.
    EXPECT_FALSE(s[0].hidden);
    if (k == 0) {
      EXPECT_TRUE(s[7].hidden);
    }
    if (k == 3) {
      EXPECT_FALSE(s[7].hidden);
    }
    if (k == 0) {
      EXPECT_TRUE(shows(pic, 38, 3, 'N', 4));
    }
  }
  EXPECT_GE(checked, 12);
}

// Two points on the same cells: the later one shows stars in its colour.
TEST(Kalvern, OverlapsShowStars) {
  const std::vector<Angles> points = {{"AMER", "BLUE", rad(255.0), rad(50.0)}, {"ATLA", "YELL", rad(255.2), rad(50.3)}};
  const std::string dir = mdstest::freshDir("kalvern");
  mdstest::writeFile(dir + "/TWO.VEC", vec("Two", points));
  ASSERT_EQ(kalvern(dir, "TWO.VEC\nTWO.LST\n\n" + views("", "N", "N")).status, 0);
  const auto seen = pictures(asWritten(points), {});
  const Place a = seen[0][0].cell, b = seen[0][1].cell;
  ASSERT_EQ(std::trunc(a.column), std::trunc(b.column));
  ASSERT_EQ(std::trunc(a.row), std::trunc(b.row));
  const Picture first = mdstest::readPicture(picturePath(dir, 1));
  for (int k = 0; k < 4; ++k)
    EXPECT_TRUE(shows(first, static_cast<int>(a.column) + k, static_cast<int>(a.row), '*', 14)) << k;
}

// The text of a row of cells, blanks where lines cross blank cells, runs
// of blanks as one.
std::string rowText(const Picture& p, int row) {
  std::string text = mdstest::cellText(p, 2, row, 78);
  for (char& c : text)
    if (c == '?') c = ' ';
  return squeezed(text);
}

// The envelope box and its letters, and the meridians' angles.
TEST(Kalvern, EnvelopeAndCircleLabels) {
  const std::vector<Angles> one = {{"SOLO", "RED ", rad(300.0), rad(30.0)}};
  const std::string dir = mdstest::freshDir("kalvern");
  mdstest::writeFile(dir + "/ONE.VEC", vec("One point", one));
  ASSERT_EQ(kalvern(dir, "ONE.VEC\nONE.LST\n\n" + views("N", "N", "n")).status, 0);
  const Picture box = mdstest::readPicture(picturePath(dir, 1));
  ASSERT_TRUE(box.ok);
  // At t = 0 the box [-1, 1] on every axis shows as the rectangle of its
  // x and z edges; the letters' cells lie on the left edge.
  for (int x : {31, 575}) EXPECT_GE(columnRun(box, x, 47, 455), 409 - 17) << x;
  for (int y : {47, 455}) EXPECT_GE(rowRun(box, y, 40, 566), 500) << y;
  EXPECT_EQ(mdstest::cellChar(box, 70, 28), 'X');
  EXPECT_EQ(mdstest::cellChar(box, 4, 28), 'Y');
  EXPECT_EQ(mdstest::cellChar(box, 4, 3), 'Z');
  EXPECT_EQ(rowText(box, 15), " ");

  // The meridians' angles on the equator's row, left to right; no box.
  const std::string labelled = mdstest::freshDir("kalvern");
  mdstest::writeFile(labelled + "/ONE.VEC", vec("One point", one));
  ASSERT_EQ(kalvern(labelled, "ONE.VEC\nONE.LST\n\n" + views("Y", "y", "N")).status, 0);
  const std::vector<std::string> rows = {"180 210 240 270 300 330 360", "240 270 300 330 360 30 60",
                                         "300 330 360 30 60 90 120",    "360 30 60 90 120 150 180",
                                         "60 90 120 150 180 210 240",   "120 150 180 210 240 270 300"};
  for (int k = 0; k < 6; ++k) {
    const Picture pic = mdstest::readPicture(picturePath(labelled, k + 1));
    EXPECT_EQ(rowText(pic, 15), " " + rows[static_cast<std::size_t>(k)] + " ") << k;
    EXPECT_LE(rowRun(pic, 47, 40, 566), 10) << k;
    EXPECT_LE(columnRun(pic, 31, 47, 455), 60) << k;
  }
  EXPECT_EQ(mdstest::cellChar(mdstest::readPicture(picturePath(labelled, 1)), 70, 28), ' ');
}

// The tilted view looks on the globe from above: the points near the south
// pole are behind it in every picture, and the echo file lists them.
TEST(Kalvern, PerspectiveHidesTheSouth) {
  std::vector<Angles> points = {{"TOP ", "RED ", 0.0, 0.0},
                                {"MID ", "GREE", rad(250.0), rad(70.0)},
                                {"NONE", "LRED", rad(30.0), rad(40.0)},
                                {"NTWO", "YELL", rad(150.0), rad(60.0)},
                                {"NTRE", "LCYA", rad(275.0), rad(35.0)}};
  for (int i = 0; i < 25; ++i)
    points.push_back({"S" + std::to_string(10 + i), "BLUE", rad(14.4 * i + 3.0), rad(176.0)});
  // Round the north pole: more than twelve labels in every picture.
  for (int i = 0; i < 10; ++i) points.push_back({"C" + std::to_string(i), "WHIT", rad(36.0 * i), rad(7.0)});
  const std::string dir = mdstest::freshDir("kalvern");
  mdstest::writeFile(dir + "/TILT.VEC", vec("Tilted", points));
  const mdstest::Run r = kalvern(dir, "TILT.VEC\nTILT.LST\n\n" + views("", "N", ""));
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::vector<Angles> written = asWritten(points);
  Mapping tilted;
  tilted.tilt = -10.0;
  const auto seen = pictures(written, tilted);
  std::string labels;
  for (int k = 0; k < 6; ++k) {
    labels += labelList(60 * k, written, seen[static_cast<std::size_t>(k)]);
    for (std::size_t i = 5; i < 30; ++i) EXPECT_TRUE(seen[static_cast<std::size_t>(k)][i].hidden);
    for (std::size_t i = 30; i < written.size(); ++i) EXPECT_FALSE(seen[static_cast<std::size_t>(k)][i].hidden);
  }
  std::string hidden = " \r\n Hidden points ";
  for (int i = 0; i < 25; ++i)
    hidden += (i == 20 ? "\r\n" : "") + pad(points[static_cast<std::size_t>(i) + 5].acronym, 4) + " ";
  const std::string echo = mdstest::readFile(dir + "/TILT.LST");
  EXPECT_NE(echo.find(labels + hidden + "\r\n"), std::string::npos) << echo;
  std::map<std::string, int> colours = {{"TOP ", 4}, {"MID ", 2}, {"NONE", 12}, {"NTWO", 14}, {"NTRE", 11}};
  for (int i = 0; i < 10; ++i) colours["C" + std::to_string(i) + "  "] = 15;
  int checked = 0;
  for (int k = 0; k < 6; ++k) {
    const Picture pic = mdstest::readPicture(picturePath(dir, k + 1));
    checked +=
        expectLabels(pic, written, seen[static_cast<std::size_t>(k)], colours, "picture " + std::to_string(k + 1));
    // The half equator, seen from above, bends below the centre.
    const Turn c = turnOf(60 * k, tilted);
    const Window w = k == 0 ? Window{} : nextWindow(turnOf(60 * (k - 1), tilted), 60 * (k - 1));
    for (int along : {195, 255, 285, 345}) {
      const Vec3 q = c.apply(onSphere(rad(60 * k + along), kPi / 2));
      const Place at = pixelOf(kVga, w, q.x, q.z);
      EXPECT_TRUE(nearLine(pic, static_cast<int>(at.column), static_cast<int>(at.row)))
          << "picture " << k + 1 << " at " << along;
    }
    EXPECT_GT(pixelOf(kVga, w, 0.0, c.apply(onSphere(rad(60 * k + 270), kPi / 2)).z).row, 280.0);
  }
  EXPECT_GE(checked, 10);
}

// A label whose cell falls off the window is left out: it would follow the
// text written last. In the default view the box's Z falls off at t = 60;
// moved by TX = 3, the sphere lies outside the first picture's window,
// which shows the heading alone, and the meridians' angles left of the
// second picture's window are left out too.
TEST(Kalvern, LabelsOffTheWindowAreLeftOut) {
  const std::vector<Angles> one = {{"SOLO", "RED ", rad(300.0), rad(30.0)}};
  const std::string boxed = mdstest::freshDir("kalvern");
  mdstest::writeFile(boxed + "/ONE.VEC", vec("One point", one));
  ASSERT_EQ(kalvern(boxed, "ONE.VEC\nONE.LST\n\n" + views("N", "N", "N")).status, 0);
  const Turn sixty = turnOf(60, {});
  const Vec3 y = sixty.apply({-1.0, 0.95, -1.0}), z = sixty.apply({-1.0, -1.0, 0.95});
  const Place yCell = cellOf(kVga, Window{}, y.x, y.z), zCell = cellOf(kVga, Window{}, z.x, z.z);
  ASSERT_LT(zCell.column, 1.0);
  ASSERT_TRUE(clearOfEdges(yCell.column) && clearOfEdges(yCell.row));
  const Picture second = mdstest::readPicture(picturePath(boxed, 2));
  ASSERT_TRUE(second.ok);
  const int column = static_cast<int>(yCell.column), row = static_cast<int>(yCell.row);
  EXPECT_TRUE(holds(second, column, row, 'Y'));
  EXPECT_FALSE(holds(second, column + 1, row, 'Z'));

  const std::vector<Angles> points = {{"ROME", "RED ", 0.2175, 0.85},
                                      {"STOC", "BLUE", 0.314, 0.55},
                                      {"WEST", "GREE", rad(270.0), rad(90.0)}};
  const std::string moved = mdstest::freshDir("kalvern");
  mdstest::writeFile(moved + "/C.VEC", vec("Cities", points));
  const mdstest::Run r = kalvern(moved, "C.VEC\nC.LST\n\nN\n  3  0  0  1  1  1  0  0  0\nN\nY\nN\n" + kKeys);
  ASSERT_EQ(r.status, 0) << r.errors;
  Mapping tx;
  tx.tx = 3;
  const auto seen = pictures(asWritten(points), tx);
  // In front of the sphere at t = 0, but off the window.
  ASSERT_FALSE(seen[0][2].hidden);
  ASSERT_GT(seen[0][2].cell.column, 80.0);
  const Picture first = mdstest::readPicture(picturePath(moved, 1));
  ASSERT_TRUE(first.ok);
  EXPECT_EQ(squeezed(mdstest::cellText(first, 2, 2, 78)), " Cities MDS THETA 40 0.125000000 ");
  for (int k = 3; k <= 29; ++k) EXPECT_EQ(mdstest::cellText(first, 2, k, 78), std::string(78, ' ')) << k;
  // ROME alone on its row at t = 60.
  ASSERT_FALSE(seen[1][0].hidden);
  const Place rome = seen[1][0].cell;
  ASSERT_TRUE(clearOfEdges(rome.column) && clearOfEdges(rome.row));
  const Picture turned = mdstest::readPicture(picturePath(moved, 2));
  const int at = static_cast<int>(rome.column), line = static_cast<int>(rome.row);
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(shows(turned, at + k, line, "ROME"[k], 4)) << k;
  for (int k = 4; k < 24; ++k)
    for (char c : std::string("0123456789WEST")) EXPECT_FALSE(holds(turned, at + k, line, c)) << k << c;
  const std::string echo = mdstest::readFile(moved + "/C.LST");
  EXPECT_NE(echo.find(" \r\n Labels on plot   0\r\n \r\n \r\n Labels on plot  60\r\n ROME \r\n"), std::string::npos)
      << echo;
}

// The target fits of tests/data/kalvern_reference.py.
std::map<std::string, std::vector<double>> fits() {
  return mdstest::readReference(mdstest::dataFile("kalvern_reference.txt"));
}

std::vector<Angles> readVec(const std::string& path) {
  std::vector<Angles> points;
  std::string text = mdstest::readFile(path);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  const int n = std::stoi(lines[1].substr(0, 3));
  for (int i = 0; i < n; ++i) {
    const std::string& l = lines[static_cast<std::size_t>(i) + 2];
    points.push_back({l.substr(0, 4), l.substr(4, 4), std::stod(l.substr(8, 12)), std::stod(l.substr(20, 12))});
  }
  return points;
}

int colourNumber(const std::string& name) {
  const char* names[] = {"BLUE", "GREE", "CYAN", "RED ", "MAGE", "BROW", "LGRA", "DGRA",
                         "LBLU", "LGRE", "LCYA", "LRED", "LMAG", "YELL", "WHIT"};
  for (int k = 0; k < 15; ++k)
    if (name == names[k]) return k + 1;
  return -1;
}

std::string f74(double v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%7.4f", v);
  return buf;
}

double wrapped(double a) { return std::remainder(a, 2.0 * kPi); }

TEST(Kalvern, TargetFits) {
  const auto reference = fits();
  struct Case {
    const char* name;
    int mobile, target, common;
  } cases[] = {{"known", 12, 12, 12}, {"noisy", 12, 15, 12}, {"same", 6, 6, 6},  {"plane", 3, 3, 3},
               {"repeat", 5, 6, 6},   {"failed", 2, 2, 2}};
  for (const Case& c : cases) {
    const std::string name = c.name;
    const std::string dir = mdstest::freshDir("kalvern");
    const std::string vecName = "kalvern-" + name + ".vec", degName = "kalvern-" + name + ".deg";
    std::filesystem::copy_file(mdstest::dataFile(vecName), dir + "/" + vecName);
    std::filesystem::copy_file(mdstest::dataFile(degName), dir + "/" + degName);
    const mdstest::Run r = kalvern(dir, vecName + "\nFIT.LST\n" + degName + "\n" + views("", "N", "N"));
    ASSERT_EQ(r.status, 0) << name << r.errors;
    const std::vector<double>& fit = reference.at(name + "_fit");
    const bool failed = fit[3] != 0.0;
    std::string title = mdstest::readFile(dir + "/" + degName);
    title = title.substr(0, title.find("\r\n"));
    char counts[160];
    std::snprintf(counts, sizeof counts,
                  "\n\nMobile configuration contains %3d points \ntarget configuration contains %3d points  of which "
                  "%3d are in common\n",
                  c.mobile, c.target, c.common);
    const std::string shown = prompt(kDegTitle, true, degName) + "\n\nTarget configuration " + pad(title, 80) + "\n" +
                              counts + (failed ? "\n\nRotation appears to have failed\n" : "") +
                              "\n\nRotation parameters, alpha " + f74(fit[0]) + " bethe " + f74(fit[1]) +
                              "\nGiving a function minimum of " + f74(fit[2]) + ", zero for a perfect fit.";
    EXPECT_NE(r.screen.find(shown), std::string::npos) << name << r.screen;
    const std::string echo = mdstest::readFile(dir + "/FIT.LST");
    std::string echoed = shown.substr(shown.find("\n\nTarget"));
    std::string lines;
    for (std::size_t at = 0; at < echoed.size(); ++at) {
      if (echoed[at] != '\n') {
        lines.push_back(echoed[at]);
        continue;
      }
      lines += at == 0 ? " " : "\r\n ";
    }
    EXPECT_NE(echo.find(lines), std::string::npos) << name << "\n" << lines << "\n" << echo;

    // The search ends near the best rotation, unless it failed.
    if (reference.count(name + "_best") && !failed) {
      const std::vector<double>& best = reference.at(name + "_best");
      EXPECT_NEAR(wrapped(fit[0] - best[0]), 0.0, 0.05) << name;
      EXPECT_NEAR(fit[1], best[1], 0.05) << name;
      EXPECT_NEAR(fit[2], best[2], 0.001) << name;
      EXPECT_GE(fit[2], best[2] - 1e-6) << name;
    }
    if (name == "known") {
      EXPECT_NEAR(fit[0], 0.6, 0.01);
      EXPECT_NEAR(fit[1], 0.35, 0.01);
    }
    if (name == "same" || name == "plane") {
      EXPECT_EQ(fit[0], 0.0) << name;
      EXPECT_EQ(fit[1], 0.0) << name;
    }
    if (name == "plane") {
      // Turned by nothing, the points in the x-z plane stay off the poles.
      const std::vector<double>& a = reference.at("plane_angles");
      EXPECT_NEAR(a[1], 1.0, 1e-6);
      EXPECT_NEAR(std::fabs(a[2]), kPi, 1e-4);
      EXPECT_NEAR(a[3], 2.0, 1e-6);
    }

    // The pictures show the turned configuration, with " ROT" after the
    // heading.
    std::vector<Angles> points = readVec(dir + "/" + vecName);
    const std::vector<double>& angles = reference.at(name + "_angles");
    std::map<std::string, int> colours;
    for (std::size_t i = 0; i < points.size(); ++i) {
      points[i].azimuth = angles[2 * i];
      points[i].polar = angles[2 * i + 1];
      colours[points[i].acronym] = colourNumber(points[i].half);
    }
    const auto seen = pictures(points, {});
    int checked = 0;
    for (int k = 0; k < 6; ++k) {
      const Picture pic = mdstest::readPicture(picturePath(dir, k + 1));
      ASSERT_TRUE(pic.ok) << name;
      checked += expectLabels(pic, points, seen[static_cast<std::size_t>(k)], colours, name + " " + std::to_string(k));
      EXPECT_NE(mdstest::cellText(pic, 2, 2, 78).find(" MDS THETA 50 0.250000000 ROT "), std::string::npos) << name;
    }
    EXPECT_GE(checked, static_cast<int>(points.size())) << name;
  }
}

// A target without a point in common leaves nothing to fit: the
// configuration is not turned and its heading not marked, so the pictures
// are those of a run without a target.
TEST(Kalvern, TargetWithNoPointInCommon) {
  const std::string fitted = mdstest::freshDir("kalvern"), plain = mdstest::freshDir("kalvern");
  for (const std::string& d : {fitted, plain})
    for (const char* file : {"kalvern-apart.vec", "kalvern-apart.deg"})
      std::filesystem::copy_file(mdstest::dataFile(file), d + "/" + file);
  const mdstest::Run r = kalvern(fitted, "kalvern-apart.vec\nFIT.LST\nkalvern-apart.deg\n" + views("", "N", "N"));
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::string shown =
      "\n\nTarget configuration " + pad("Target of No point in common", 80) +
      "\n\n\nMobile configuration contains   4 points \ntarget configuration contains   4 points  of which   0 are in "
      "common\n\n\nNo point in common, the configuration is not rotated\n" + kDefaults;
  EXPECT_NE(r.screen.find(shown), std::string::npos) << r.screen;
  EXPECT_EQ(r.screen.find("Rotation"), std::string::npos);
  EXPECT_NE(mdstest::readFile(fitted + "/FIT.LST")
                .find(" \r\n Mobile configuration contains   4 points \r\n target configuration contains   4 points  "
                      "of which   0 are in common\r\n \r\n \r\n No point in common, the configuration is not "
                      "rotated\r\n \r\n \r\n Translations"),
            std::string::npos);
  ASSERT_EQ(kalvern(plain, "kalvern-apart.vec\nFIT.LST\n\n" + views("", "N", "N")).status, 0);
  for (int k = 1; k <= 6; ++k) {
    const std::string picture = mdstest::readFile(picturePath(fitted, k));
    EXPECT_FALSE(picture.empty()) << k;
    EXPECT_EQ(picture, mdstest::readFile(picturePath(plain, k))) << k;
  }
}

// A heading of blanks is one character long: the fit's mark follows it.
TEST(Kalvern, MarkAfterABlankHeading) {
  const std::vector<Angles> points = {{"A   ", "RED ", 0.5, 1.0}, {"B   ", "BLUE", 2.0, 2.0}};
  const std::string dir = mdstest::freshDir("kalvern");
  std::string file = vec("", points, "  2  2");
  file.replace(0, 80, std::string(80, ' '));
  mdstest::writeFile(dir + "/BLANK.VEC", file);
  mdstest::writeFile(dir + "/BLANK.TGT", deg("Itself", points));
  const mdstest::Run r = kalvern(dir, "BLANK.VEC\nB.LST\nBLANK.TGT\n" + views("", "N", "N"));
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(r.screen.find(prompt(kDegTitle, true, "BLANK.TGT") + "\n\nWarning extension TGT given, while deg expected\n"
                                                                 "\n\nTarget configuration Itself"),
            std::string::npos)
      << r.screen;
  EXPECT_NE(r.screen.find("\n\nInput vector " + std::string(200, ' ') + "\n"), std::string::npos);
  EXPECT_NE(r.screen.find("alpha  0.0000 bethe  0.0000\nGiving a function minimum of  0.0000,"), std::string::npos)
      << r.screen;
  const Picture pic = mdstest::readPicture(picturePath(dir, 1));
  EXPECT_EQ(mdstest::cellText(pic, 37, 2, 7), "   ROT ");
}

// A heading longer than the strip over the sphere is cut; the rest is
// noted in the echo file, for every picture.
TEST(Kalvern, LongHeadingIsCut) {
  std::string title;
  for (int i = 0; i < 8; ++i) title += "ABCDEFGHIJ";
  const std::string dir = mdstest::freshDir("kalvern");
  std::string file = vec("", {{"P   ", "RED ", 0.5, 1.0}});
  file.replace(0, 80, title);
  mdstest::writeFile(dir + "/LONG.VEC", file);
  const mdstest::Run r = kalvern(dir, "LONG.VEC\nL.LST\n\n" + views("", "N", "N"));
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::string echo = mdstest::readFile(dir + "/L.LST");
  const std::string note =
      " \r\n Note that the following characters are cut off the heading CDEFGHIJ 40 0.125000000\r\n \r\n";
  std::size_t count = 0;
  for (std::size_t at = echo.find(note); at != std::string::npos; at = echo.find(note, at + 1)) ++count;
  EXPECT_EQ(count, 6u) << echo;
  const Picture pic = mdstest::readPicture(picturePath(dir, 1));
  EXPECT_EQ(mdstest::cellText(pic, 3, 2, 74), " " + title.substr(0, 72) + " ");
}

// Positions in whole degrees: halves rounded up, truncated toward zero,
// so that the west and the south come out one degree high; near the
// south pole the angle is 180.
TEST(Kalvern, PositionsInWholeDegrees) {
  const std::vector<Angles> points = {{"AZ03", "RED ", rad(-0.3), rad(90.0)},   {"AZ11", "RED ", rad(-10.7), rad(90.0)},
                                      {"SPOL", "RED ", rad(40.0), rad(179.8)},  {"NEAR", "RED ", rad(40.0), rad(0.2)},
                                      {"MIDS", "RED ", rad(123.4), rad(150.6)}, {"EAST", "RED ", rad(61.2), rad(12.3)}};
  const std::string dir = mdstest::freshDir("kalvern");
  mdstest::writeFile(dir + "/POS.VEC", vec("Positions", points));
  const mdstest::Run r = kalvern(dir, "POS.VEC\nP.LST\n\n" + views("", "N", "N"));
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(mdstest::readFile(dir + "/P.LST")
                .find(" \r\n"
                      " Position of AZ03 in degrees    0  91\r\n"
                      " Position of AZ11 in degrees  350  91\r\n"
                      " Position of SPOL in degrees   40 180\r\n"
                      " Position of NEAR in degrees   40   0\r\n"
                      " Position of MIDS in degrees  123 152\r\n"
                      " Position of EAST in degrees   61  12\r\n \r\n"),
            std::string::npos)
      << mdstest::readFile(dir + "/P.LST");
}

// The typed mappings: shown and echoed; a translation moves the sphere and
// widens the envelope. The typed rotations leave the pictures unchanged.
TEST(Kalvern, TypedMappings) {
  const std::vector<Angles> points = {{"P   ", "RED ", 0.5, 1.0}};
  const std::string dir = mdstest::freshDir("kalvern");
  mdstest::writeFile(dir + "/M.VEC", vec("Mapped", points));
  const mdstest::Run r = kalvern(dir, "M.VEC\nM.LST\n\nN\n  3  0  0  1  1  1\nN\nN\nN\n" + kKeys);
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::string shown =
      "\n\nDo you wish to accept the default mappings [Y|N]? "
      "\n\nInput translations TX TY TZ, scalings SX SY SZ and\nrotations THETA X Y Z in degress \"9I3\" stops on null "
      "\n   3   0   0   1   1   1   0   0   0";
  EXPECT_NE(r.screen.find(shown + kQuestions), std::string::npos) << r.screen;
  EXPECT_NE(mdstest::readFile(dir + "/M.LST")
                .find(" \r\n Input translations TX TY TZ, scalings SX SY SZ and\r\n rotations THETA X Y Z in degress "
                      "\"9I3\" stops on null \r\n    3   0   0   1   1   1   0   0   0\r\n"),
            std::string::npos);
  // The second picture's window is the translated sphere's, 2 to 4 across;
  // the envelope reaches from -1 to 4 across: its edge at x = 4, y = -1
  // stands up the picture.
  Mapping moved;
  moved.tx = 3;
  const Window w = nextWindow(turnOf(0, moved), 0);
  EXPECT_NEAR(w.xl, 2.0, 1e-9);
  EXPECT_NEAR(w.xr, 4.0, 1e-9);
  const Turn c = turnOf(60, moved);
  const Place top = pixelOf(kVga, w, c.apply({4, -1, 1}).x, c.apply({4, -1, 1}).z);
  const Place bottom = pixelOf(kVga, w, c.apply({4, -1, -1}).x, c.apply({4, -1, -1}).z);
  ASSERT_TRUE(clearOfEdges(top.column));
  const Picture second = mdstest::readPicture(picturePath(dir, 2));
  const int x = static_cast<int>(top.column);
  EXPECT_GE(columnRun(second, x, static_cast<int>(top.row) + 1, static_cast<int>(bottom.row) - 1),
            static_cast<int>(bottom.row - top.row) - 40)
      << x;

  // Rotations typed or not, the same pictures.
  const std::string plain = mdstest::freshDir("kalvern"), turned = mdstest::freshDir("kalvern");
  for (const std::string& d : {plain, turned}) mdstest::writeFile(d + "/M.VEC", vec("Mapped", points));
  ASSERT_EQ(kalvern(plain, "M.VEC\nM.LST\n\nY\nY\nY\nY\n" + kKeys).status, 0);
  ASSERT_EQ(kalvern(turned, "M.VEC\nM.LST\n\nN\n  0  0  0  1  1  1 30 45 60\nY\nY\nY\n" + kKeys).status, 0);
  for (int k = 1; k <= 6; ++k)
    EXPECT_EQ(mdstest::readFile(picturePath(plain, k)), mdstest::readFile(picturePath(turned, k))) << k;
}

// Scaled by 40, the sphere's range of 80 units widens the next window by
// one whole unit on each side: the second picture's half equator runs from
// -40 to 40 in a window from -41 to 41, short of the ends of the plot.
TEST(Kalvern, LargerScalesWidenTheWindow) {
  const std::vector<Angles> points = {{"P   ", "RED ", 0.5, 1.0}};
  const std::string dir = mdstest::freshDir("kalvern");
  mdstest::writeFile(dir + "/M.VEC", vec("Scaled", points));
  const mdstest::Run r = kalvern(dir, "M.VEC\nM.LST\n\nN\n  0  0  0 40 40 40\nY\nN\nN\n" + kKeys);
  ASSERT_EQ(r.status, 0) << r.errors;
  Mapping scaled;
  scaled.sx = scaled.sy = scaled.sz = 40;
  const Window w = nextWindow(turnOf(0, scaled), 0);
  EXPECT_NEAR(w.xl, -41.0, 1e-9);
  EXPECT_NEAR(w.xr, 41.0, 1e-9);
  EXPECT_NEAR(w.yb, -41.0, 1e-9);
  EXPECT_NEAR(w.yt, 41.0, 1e-9);
  const Place left = pixelOf(kVga, w, -40.0, 0.0), right = pixelOf(kVga, w, 40.0, 0.0);
  const Place top = pixelOf(kVga, w, 0.0, 40.0), bottom = pixelOf(kVga, w, 0.0, -40.0);
  const Picture second = mdstest::readPicture(picturePath(dir, 2));
  ASSERT_TRUE(second.ok);
  const int y = static_cast<int>(left.row), x1 = static_cast<int>(left.column), x2 = static_cast<int>(right.column);
  EXPECT_EQ(rowRun(second, y, x1 + 1, x2 - 1), x2 - x1 - 1);
  EXPECT_EQ(rowRun(second, y, x1 - 6, x1 - 2), 0);
  EXPECT_EQ(rowRun(second, y, x2 + 2, x2 + 6), 0);
  // The meridian that faces the viewer, from pole to pole.
  const int x = static_cast<int>(top.column), y1 = static_cast<int>(top.row), y2 = static_cast<int>(bottom.row);
  EXPECT_EQ(columnRun(second, x, y1 + 1, y2 - 1), y2 - y1 - 1);
  EXPECT_EQ(columnRun(second, x, y1 - 6, y1 - 2), 0);
  EXPECT_EQ(columnRun(second, x, y2 + 2, y2 + 6), 0);
}

TEST(Kalvern, Stops) {
  const std::vector<Angles> one = {{"P   ", "RED ", 0.5, 1.0}};
  std::vector<Angles> many;
  for (int i = 0; i < 101; ++i) many.push_back({"Q" + std::to_string(100 + i), "BLUE", 0.01 * i, 1.0});
  struct Case {
    const char* what;
    std::string input;
    int stop;
    std::string screen;
    std::string adaptor = "vga";
    bool manyPoints = false;
  } cases[] = {
      {"no vector", "\n", 1, unanswered(kVecTitle)},
      {"no echo", "ONE.VEC\n\n", 2,
       prompt(kVecTitle, true, "ONE.VEC") + "\n\n" + pad(kEchoTitle, 55) + "\nInput a new file name "},
      {"mappings summing to 0", "ONE.VEC\nE.LST\n\nN\n  1 -1  0  0  0  0  0  0  0\n", 3,
       "\nrotations THETA X Y Z in degress \"9I3\" stops on null "},
      {"blank mappings", "ONE.VEC\nE.LST\n\nn\n\n", 3, "\nrotations THETA X Y Z in degress \"9I3\" stops on null "},
      {"no adaptor", "ONE.VEC\nE.LST\n\n" + views("", "", ""), 4,
       kQuestions + "\nA graphics adaptor is needed to run this program", "none"},
      {"unknown adaptor", "ONE.VEC\nE.LST\n\n" + views("", "", ""), 4,
       kQuestions + mdstest::noAdaptor("egaa"), "egaa"},
      {"too many points", "ONE.VEC\nE.LST\n", 5, prompt(kEchoTitle, false, "E.LST") + "\nToo much data input", "vga",
       true},
  };
  for (const Case& c : cases) {
    const std::string dir = mdstest::freshDir("kalvern");
    mdstest::writeFile(dir + "/ONE.VEC", vec("One", c.manyPoints ? many : one));
    const mdstest::Run r = kalvern(dir, c.input, c.adaptor);
    EXPECT_EQ(r.status, c.stop) << c.what << r.errors;
    char stop[32];
    std::snprintf(stop, sizeof stop, "\n\n\nStop %2d\n\n", c.stop);
    EXPECT_NE(r.screen.find(c.screen + stop), std::string::npos) << c.what << "\n" << r.screen;
    EXPECT_EQ(r.screen.find("Press return to continue"), std::string::npos) << c.what;
    EXPECT_FALSE(std::filesystem::exists(picturePath(dir, 1))) << c.what;
    if (c.manyPoints) {
      EXPECT_NE(mdstest::readFile(dir + "/E.LST").find("\r\n Too much data input\r\n"), std::string::npos);
    }
  }
  // A hundred points are within the capacity.
  const std::string dir = mdstest::freshDir("kalvern");
  many.pop_back();
  mdstest::writeFile(dir + "/FULL.VEC", vec("Full", many));
  EXPECT_EQ(kalvern(dir, "FULL.VEC\nE.LST\n\n" + views("", "N", "N")).status, 0);
}

// The end of the keyboard input at each question ends the run with the
// platform's report; at the key presses of the pictures it only ends the
// waits.
TEST(Kalvern, EndOfKeyboardInput) {
  const std::vector<std::string> answers = {"ONE.VEC\n", "E.LST\n", "\n", "n\n", "  0  0  0  1  1  1\n",
                                            "N\n",       "N\n",     "N\n"};
  for (std::size_t given = 0; given < answers.size(); ++given) {
    std::string input;
    for (std::size_t k = 0; k < given; ++k) input += answers[k];
    const std::string dir = mdstest::freshDir("kalvern");
    mdstest::writeFile(dir + "/ONE.VEC", vec("One", {{"P   ", "RED ", 0.5, 1.0}}));
    const mdstest::Run r = kalvern(dir, input);
    EXPECT_FALSE(r.timedOut) << given;
    EXPECT_EQ(r.status, 101) << given << r.errors;
    EXPECT_NE(r.errors.find("End of keyboard input"), std::string::npos) << given << r.errors;
    EXPECT_FALSE(std::filesystem::exists(picturePath(dir, 1))) << given;
  }
  std::string all;
  for (const std::string& a : answers) all += a;
  for (const std::string keys : {"", "\n", "\n\n\n"}) {
    const std::string dir = mdstest::freshDir("kalvern");
    mdstest::writeFile(dir + "/ONE.VEC", vec("One", {{"P   ", "RED ", 0.5, 1.0}}));
    const mdstest::Run r = kalvern(dir, all + keys);
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.errors, pictureErrors() + "\nSTOP \n");
  }
}

// A configuration without points draws the bare globe; files that end
// early, or hold what cannot be read, end the run with the platform's
// report.
TEST(Kalvern, EmptyAndShortFiles) {
  for (const char* size : {"  0  2", " -5  2"}) {
    const std::string dir = mdstest::freshDir("kalvern");
    mdstest::writeFile(dir + "/NONE.VEC", vec("Nothing", {}, size));
    const mdstest::Run r = kalvern(dir, "NONE.VEC\nE.LST\n\n" + views("", "N", "N"));
    EXPECT_EQ(r.status, 0) << size << r.errors;
    const Picture pic = mdstest::readPicture(picturePath(dir, 6));
    EXPECT_EQ(rowRun(pic, 251, 31, 575), 575 - 31 + 1) << size;
    EXPECT_NE(mdstest::readFile(dir + "/E.LST").find(" \r\n Labels on plot 300\r\n \r\n \r\n Hidden points \r\n"),
              std::string::npos)
        << size;
  }
  const std::vector<Angles> two = {{"A   ", "RED ", 0.5, 1.0}, {"B   ", "BLUE", 2.0, 2.0}};
  struct Case {
    const char* what;
    std::string vecFile, degFile, report;
  } cases[] = {
      {"short configuration", vec("Two", two, "  3  2"), "", "End of file on unit 4"},
      {"unreadable angle", vec("Two", two).replace(151, 3, "x.y"), "", "Unreadable value on unit 4"},
      {"short target", vec("Two", two), mdstest::crlf("Target\n  3\nA       10.0        20.0\n"),
       "End of file on unit 3"},
      {"no target count", vec("Two", two), mdstest::crlf("Target\n"), "End of file on unit 3"},
  };
  for (const Case& c : cases) {
    const std::string dir = mdstest::freshDir("kalvern");
    mdstest::writeFile(dir + "/T.VEC", c.vecFile);
    if (!c.degFile.empty()) mdstest::writeFile(dir + "/T.DEG", c.degFile);
    const mdstest::Run r =
        kalvern(dir, "T.VEC\nE.LST\n" + std::string(c.degFile.empty() ? "" : "T.DEG\n") + views("", "N", "N"));
    EXPECT_EQ(r.status, 101) << c.what << r.errors;
    EXPECT_NE(r.errors.find(c.report), std::string::npos) << c.what << r.errors;
  }
}

// The other adaptor classes: their screens, margins and margin dialogue.
TEST(Kalvern, AdaptorClasses) {
  struct Case {
    const char* adaptor;
    std::string margins;  // answer to the margin dialogue
    Layout layout;
    int width, height;
    std::string dialogue;
  } cases[] = {
      {"ega", "", kEga, 640, 350, ""},
      {"cga",
       "20 0 5 5 0 5\n",
       {40, 25, 319, 199, 20, 0, 5, 5, 0, 5},
       320,
       200,
       "\n\n\n                   Parameters not checked in CGA \n\nSet parameters A-F are   10   0   5   5   0   5"
       "\ninput choices, skips on null \"6I2\""},
      {"hercules", "\n", kHercules, 720, 348,
       "\n\n\n                   Parameters not checked in HERCULES \n\nSet parameters A-F are   10   0   5   5   0   5"
       "\ninput choices, skips on null \"6I2\""},
  };
  for (const Case& c : cases) {
    const std::string dir = mdstest::freshDir("kalvern");
    mdstest::writeFile(dir + "/ONE.VEC", vec("One", {{"P   ", "RED ", 0.5, 1.0}}));
    const mdstest::Run r = kalvern(dir, "ONE.VEC\nE.LST\n\nY\nY\nN\nN\n\n" + c.margins + "\n\n\n\n\n\n", c.adaptor);
    ASSERT_EQ(r.status, 0) << c.adaptor << r.errors;
    EXPECT_NE(r.screen.find(kQuestions + c.dialogue + "\n\n\nStop  0"), std::string::npos) << c.adaptor << r.screen;
    const Layout& l = c.layout;
    const Place centre = pixelOf(l, Window{}, 0.0, 0.0);
    const Place right = pixelOf(l, Window{}, 1.0, 0.0), top = pixelOf(l, Window{}, 0.0, 1.0),
                bottom = pixelOf(l, Window{}, 0.0, -1.0);
    for (int k = 1; k <= 6; ++k) {
      const Picture pic = mdstest::readPicture(picturePath(dir, k));
      ASSERT_TRUE(pic.ok) << c.adaptor;
      EXPECT_EQ(pic.width, c.width) << c.adaptor;
      EXPECT_EQ(pic.height, c.height) << c.adaptor;
      const int y = static_cast<int>(centre.row), x = static_cast<int>(centre.column);
      EXPECT_GE(rowRun(pic, y, 2 * x - static_cast<int>(right.column) + 1, static_cast<int>(right.column) - 1),
                2 * (static_cast<int>(right.column) - x) - 8)
          << c.adaptor << " equator " << y;
      EXPECT_GE(columnRun(pic, x, static_cast<int>(top.row) + 1, static_cast<int>(bottom.row) - 1),
                static_cast<int>(bottom.row - top.row) - 8)
          << c.adaptor << " meridian " << x;
    }
  }
}

}  // namespace
