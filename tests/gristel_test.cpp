// Gristel driven as a user drives it: a VEC data file in a folder, answers
// piped in under the VGA setting, then the screen, the echo file, the stop
// and the pictures read back. The configuration and the trajectories are
// compared with classical scaling and Gower's interpolation computed in R
// (tests/data/gristel_reference.R).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "datafiles.h"
#include "dialogue.h"
#include "drive.h"
#include "picture.h"
#include "platform/font.h"
#include "reference.h"

namespace {

using mdstest::lines;
using mdstest::pad;
using mdstest::Picture;

const std::vector<double>& expected(const std::string& name) {
  return mdstest::referenceCase("gristel_reference.txt", name);
}

mdstest::Run gristel(const std::string& dir, const std::string& input, const std::string& adaptor = "vga") {
  return mdstest::runProgram("gristel", dir, input, {}, {{"MDS_ADAPTOR", adaptor}}, 30.0);
}

// A folder holding the seven by three data matrix of the reference.
std::string smallDir() { return mdstest::dataCopyDir("gristel", "gristel-small.vec", "SMALL.VEC"); }

struct Row {
  std::string label;  // acronym and colour, 8 characters
  std::vector<double> values;
};

// A VEC data file: heading, size record, rows of `perRecord` values at most
// (further values on records of 8 blanks and as many values), then the
// column labels.
std::string vec(const std::string& title, const std::vector<Row>& rows, const std::vector<std::string>& columns,
                int m = -1, std::size_t perRecord = 25) {
  if (m < 0) m = rows.empty() ? 0 : static_cast<int>(rows[0].values.size());
  char buf[64];
  std::snprintf(buf, sizeof buf, "%3zu%3d\n", rows.size(), m);
  std::string s = pad(title, 80) + "\n" + buf;
  for (const Row& r : rows) {
    s += pad(r.label, 8);
    for (std::size_t k = 0; k < r.values.size(); ++k) {
      if (k > 0 && k % perRecord == 0) s += "\n        ";
      std::snprintf(buf, sizeof buf, "%12.5E", r.values[k]);
      s += buf;
    }
    s += "\n";
  }
  for (const std::string& c : columns) s += c + "\n";
  return mdstest::crlf(s);
}

struct Point {
  std::string acronym;
  double x = 0.0, y = 0.0;
};

// The "Coordinates for" lines of the echo file, in order.
std::vector<Point> coordinates(const std::string& echo) {
  std::vector<Point> out;
  for (const std::string& l : lines(echo)) {
    if (l.rfind(" Coordinates for ", 0) != 0) continue;
    Point p;
    p.acronym = l.substr(17, 4);
    EXPECT_EQ(l.substr(21, 5), " are ") << l;
    p.x = std::stod(l.substr(26, 12));
    p.y = std::stod(l.substr(39, 12));
    out.push_back(p);
  }
  return out;
}

// The four bounds of the first bounds question on the screen.
std::array<double, 4> shownBounds(const std::string& screen) {
  std::array<double, 4> b{};
  std::size_t at = screen.find("X-axis plotting bounds are ");
  EXPECT_NE(at, std::string::npos) << screen;
  if (at == std::string::npos) return b;
  b[0] = std::stod(screen.substr(at + 27, 9));
  b[1] = std::stod(screen.substr(at + 37, 9));
  at = screen.find("Y-axis plotting bounds are ", at);
  b[2] = std::stod(screen.substr(at + 27, 9));
  b[3] = std::stod(screen.substr(at + 37, 9));
  return b;
}

std::string question(const char* xlo, const char* xhi, const char* ylo, const char* yhi) {
  return std::string("\n\nX-axis plotting bounds are ") + xlo + " " + xhi + " \nY-axis plotting bounds are " + ylo +
         " " + yhi + " \n\nDo you wish to reset these values  X(axis), Y(axis), B(oth), N(o) or S(top) ? ";
}

const std::string kBanner = "\n\nGristel: nonlinear biplot";
const std::string kDataTitle = "Input of the data matrix [.VEC]";
const std::string kPress = "\n\nPress return to commence and terminate plotting\n";
const std::string kMeasures =
    "\nMeasures available Root(Abs(x(i)-y(i))) select 1 \nMeasures available Root((x(i)-y(i))*(x(i)-y(i))) select 2 ";
const std::string kGenerated = "\n\nAcronyms are being generated, insufficient or missing acronyms.";
const std::string kSmallHeading = "Seven individuals by three attributes";

std::string identified(const std::string& heading) { return "\n\nData file is identified as\n" + pad(heading, 80) + "\n"; }
std::string standardize(const char* what) { return std::string("\n\nDo you wish to standardize the ") + what + " [Y|N]? "; }

// The signs that turn the reference's axes into the program's: the
// eigenvectors' signs are the solver's own.
std::array<double, 2> signs(const std::vector<Point>& got, const std::vector<double>& want) {
  std::array<double, 2> s{};
  const std::size_t n = want.size() / 2;
  for (int k = 0; k < 2; ++k) {
    double dot = 0.0;
    for (std::size_t i = 0; i < n; ++i) dot += (k == 0 ? got[i].x : got[i].y) * want[k * n + i];
    s[static_cast<std::size_t>(k)] = dot < 0.0 ? -1.0 : 1.0;
  }
  return s;
}

void expectPoints(const std::vector<Point>& got, std::size_t from, const std::vector<double>& want,
                  const std::array<double, 2>& sign, const std::string& what) {
  const std::size_t n = want.size() / 2;
  ASSERT_GE(got.size(), from + n) << what;
  for (std::size_t i = 0; i < n; ++i) {
    EXPECT_NEAR(got[from + i].x, sign[0] * want[i], 2e-6) << what << " point " << i + 1;
    EXPECT_NEAR(got[from + i].y, sign[1] * want[n + i], 2e-6) << what << " point " << i + 1;
  }
}

// The eigenvalues of the echo file's table, block by block.
std::vector<double> tableValues(const std::string& echo) {
  std::vector<double> v;
  bool in = false;
  for (const std::string& l : lines(echo)) {
    if (l.find("Eigen Values") != std::string::npos) {
      in = true;
      continue;
    }
    if (!in) continue;
    if (l.size() < 23) break;
    std::istringstream fields(l.substr(23));
    double x = 0.0;
    while (fields >> x) v.push_back(x);
  }
  return v;
}

struct Case {
  const char* name;
  const char* answers;  // to the standardize questions and the measure
  const char* echoNote;
  bool asksRows;
};

const Case kCases[] = {
    {"euclid", "n\nn\n2\n", "", true},
    {"root_columns", "y\n1\n", " Standardizes columns\r\n \r\n", false},
    {"root_rows", "n\nY\n1\n", " \r\n Standardizes rows\r\n", true},
};

TEST(Gristel, ConfigurationAndTrajectoriesAgainstReference) {
  for (const Case& c : kCases) {
    const std::string dir = smallDir();
    // Two pictures of the bounds as found.
    mdstest::Run r = gristel(dir, std::string("SMALL.VEC\necho.lst\n") + c.answers + "N\n\n\nN\n\n\nS\n");
    ASSERT_EQ(r.status, 0) << c.name << r.errors;
    const std::string name = c.name;
    EXPECT_EQ(r.screen.find(standardize("rows")) != std::string::npos, c.asksRows) << name;
    const std::string echo = mdstest::readFile(dir + "/echo.lst");
    const std::string note = mdstest::crlf(" \n Data file is identified as\n " + pad(kSmallHeading, 80) + "\n \n");
    EXPECT_NE(echo.find(note + c.echoNote + " Measures available"), std::string::npos) << name << echo;

    // Each picture lists the individuals, then the unit points of the
    // attributes, each list after an empty record.
    const std::vector<Point> got = coordinates(echo);
    ASSERT_EQ(got.size(), 20u) << name << echo;
    const std::vector<std::string> acronyms = {"A1  ", "B2  ", "C3  ", "D4  ", "E5  ", "F6  ", "G7  ",
                                               "VAL1", "VAL2", "VAL3"};
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].acronym, acronyms[i % 10]) << name;
    const std::size_t individuals = echo.find(" \r\n Coordinates for A1   are ");
    const std::size_t attributes = echo.find(" \r\n Coordinates for VAL1 are ");
    EXPECT_NE(individuals, std::string::npos) << name;
    EXPECT_NE(attributes, std::string::npos) << name;

    const std::array<double, 2> sign = signs(got, expected(name + "_coords"));
    expectPoints(got, 0, expected(name + "_coords"), sign, name + " individuals");
    expectPoints(got, 7, expected(name + "_unit"), sign, name + " unit points");
    expectPoints(got, 10, expected(name + "_coords"), sign, name + " individuals, second picture");
    expectPoints(got, 17, expected(name + "_unit"), sign, name + " unit points, second picture");

    // The first bounds already hold every trajectory.
    const std::vector<double>& b = expected(name + "_bounds");
    const std::array<double, 4> shown = shownBounds(r.screen);
    const double xlo = sign[0] > 0 ? b[0] : -b[1], xhi = sign[0] > 0 ? b[1] : -b[0];
    const double ylo = sign[1] > 0 ? b[2] : -b[3], yhi = sign[1] > 0 ? b[3] : -b[2];
    EXPECT_NEAR(shown[0], xlo, 1e-4) << name;
    EXPECT_NEAR(shown[1], xhi, 1e-4) << name;
    EXPECT_NEAR(shown[2], ylo, 1e-4) << name;
    EXPECT_NEAR(shown[3], yhi, 1e-4) << name;

    // The table of eigenvalues, to its four digits; those below 1.0E-5
    // show as 0, and the table ends at a block that adds nothing.
    const std::vector<double> values = tableValues(echo);
    const std::vector<double>& eval = expected(name + "_eval");
    ASSERT_EQ(values.size(), name == "euclid" ? 5u : 7u) << name << echo;
    for (std::size_t k = 0; k < values.size(); ++k) {
      const double want = std::fabs(eval[k]) < 1e-5 ? 0.0 : eval[k];
      EXPECT_NEAR(values[k], want, 6e-4 * std::max(1.0, std::fabs(want))) << name << " eigenvalue " << k + 1;
    }
  }
}

TEST(Gristel, DialogueOfOnePicture) {
  const std::string dir = smallDir();
  mdstest::Run r = gristel(dir, "SMALL.VEC\necho.lst\ny\n1\nN\n\n\nS\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(r.errors, "Picture written to gristel-001.png\n\nSTOP \n");
  const std::string start = kBanner + mdstest::filePrompt(kDataTitle, true, "SMALL.VEC") +
                            mdstest::filePrompt(mdstest::kEchoTitle, false, "echo.lst") + identified(kSmallHeading) +
                            standardize("columns") + kMeasures + "\nSelected measure is 1" +
                            "\n\nDimension of matrix solved is   7\n" +
                            "\n\n Total      Ratio        ------------------Eigen Values------------------\n";
  EXPECT_EQ(r.screen.substr(0, start.size()), start);
  const std::string end = question("  -1.0660", "   1.3738", "  -1.0715", "   0.9804") + kPress +
                          question("  -1.0660", "   1.3738", "  -1.0715", "   0.9804") + mdstest::stopLines(0);
  ASSERT_GE(r.screen.size(), end.size());
  EXPECT_EQ(r.screen.substr(r.screen.size() - end.size()), end) << r.screen;
  // The echo file: the banner, the data, the note, the measure and the
  // table, then the picture's lists.
  const std::string echo = mdstest::readFile(dir + "/echo.lst");
  const std::string head = mdstest::crlf(" \n Gristel: nonlinear biplot\n \n Data file");
  EXPECT_EQ(echo.substr(0, head.size()), head);
  EXPECT_NE(echo.find(mdstest::crlf(" Standardizes columns\n \n Measures available Root(Abs(x(i)-y(i))) select 1 \n "
                                    "Measures available Root((x(i)-y(i))*(x(i)-y(i))) select 2 \n Selected measure is "
                                    "1\n \n Dimension of matrix solved is   7\n \n")),
            std::string::npos)
      << echo;
  // The picture's lists: an empty record, the individuals, an empty
  // record and the unit points of the attributes.
  const std::vector<Point> got = coordinates(echo);
  ASSERT_EQ(got.size(), 10u);
  const std::array<double, 2> sign = signs(got, expected("root_columns_coords"));
  std::string lists = " \n";
  char line[80];
  const std::vector<double>& coords = expected("root_columns_coords");
  const std::vector<double>& unit = expected("root_columns_unit");
  for (std::size_t i = 0; i < 10; ++i) {
    if (i == 7) lists += " \n";
    const double x = i < 7 ? coords[i] : unit[i - 7], y = i < 7 ? coords[7 + i] : unit[3 + i - 7];
    std::snprintf(line, sizeof line, " Coordinates for %s are %12.6f %12.6f\n", got[i].acronym.c_str(), sign[0] * x,
                  sign[1] * y);
    lists += line;
  }
  EXPECT_TRUE(echo.ends_with(mdstest::crlf("     0.5591     0.0000E+00 \n" + lists))) << echo;
}

// Whether the cell shows the glyph of c in the colour: every pixel of the
// glyph is lit in it (a line of the same colour may cross the cell).
bool cellShows(const Picture& p, int column, int row, char c, int colour) {
  const auto& glyph = platform::kLarge[c - platform::kFontFirst];
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x)
      if ((glyph[y] & (0x80 >> x)) && p.at((column - 1) * 8 + x, (row - 1) * 16 + y) != colour) return false;
  return true;
}

bool cellsShow(const Picture& p, int column, int row, const std::string& text, int colour) {
  for (std::size_t k = 0; k < text.size(); ++k)
    if (text[k] != ' ' && !cellShows(p, column + static_cast<int>(k), row, text[k], colour)) return false;
  return true;
}

// The mappings of a picture of plotting bounds xlo..xhi and ylo..yhi on the
// VGA layout (80 x 30 cells of 640 x 480 pixels, margins 10, 6, 5, 10, 6, 5):
// cells in 32-bit arithmetic, pixels in 64-bit.
struct Mapping {
  float xlo, xhi, ylo, yhi;
  float sx() const { return 5920.0f / ((xhi - xlo) * 100.0f); }
  float ox() const { return 1280.0f / 100.0f - xlo * sx(); }
  float sy() const { return 2370.0f / ((ylo - yhi) * 100.0f); }
  float oy() const { return 300.0f / 100.0f - yhi * sy(); }
  int column(double x) const { return static_cast<int>(x * static_cast<double>(sx()) + static_cast<double>(ox())); }
  int row(double y) const { return static_cast<int>(y * static_cast<double>(sy()) + static_cast<double>(oy())); }
  double sxp() const { return 639.0 * 74 / ((static_cast<double>(xhi) - xlo) * 100.0); }
  double syp() const { return 479.0 * 79 / ((static_cast<double>(ylo) - yhi) * 100.0); }
  int px(double x) const { return static_cast<int>(x * sxp() + (639.0 * 16 / 100.0 - xlo * sxp())); }
  int py(double y) const { return static_cast<int>(y * syp() + (479.0 * 10 / 100.0 - yhi * syp())); }
};

double segmentDistance(double x, double y, double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double len = dx * dx + dy * dy;
  double t = len == 0.0 ? 0.0 : ((x - x1) * dx + (y - y1) * dy) / len;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(x - (x1 + t * dx), y - (y1 + t * dy));
}

TEST(Gristel, PictureShowsIndividualsAndTrajectories) {
  const std::string dir = smallDir();
  // Bounds -1.5..1.5 both ways, widened to -1.8..1.8 for the picture.
  mdstest::Run r = gristel(dir, "SMALL.VEC\necho.lst\ny\n1\nB\n-1.5,1.5,-1.5,1.5\n\n\nS\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  const Picture p = mdstest::readPicture(dir + "/gristel-001.png");
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.width, 640);
  EXPECT_EQ(p.height, 480);
  const Mapping m{-1.5f - 0.3f, 1.5f + 0.3f, -1.5f - 0.3f, 1.5f + 0.3f};
  const std::vector<Point> got = coordinates(mdstest::readFile(dir + "/echo.lst"));
  const std::array<double, 2> sign = signs(got, expected("root_columns_coords"));

  // The individuals, each as its acronym in its colour.
  const std::vector<double>& coords = expected("root_columns_coords");
  const char* names[] = {"A1", "B2", "C3", "D4", "E5", "F6", "G7"};
  const int rowColours[] = {1, 2, 3, 5, 6, 14, 15};
  for (int i = 0; i < 7; ++i) {
    const float x = static_cast<float>(sign[0] * coords[static_cast<std::size_t>(i)]);
    const float y = static_cast<float>(sign[1] * coords[static_cast<std::size_t>(7 + i)]);
    const int column = static_cast<int>(x * m.sx() + m.ox()), row = static_cast<int>(y * m.sy() + m.oy());
    EXPECT_TRUE(cellsShow(p, column, row, names[i], rowColours[i]))
        << names[i] << " at " << column << "," << row << ": " << mdstest::cellText(p, column - 2, row, 6);
  }

  // Every trajectory: its 121 points joined by lines in its attribute's
  // colour, the acronym and "-" at the low end, the acronym and "+" at the
  // high end; nothing else of that colour.
  const std::vector<double>& traj = expected("root_columns_traj");
  const char* attributes[] = {"VAL1", "VAL2", "VAL3"};
  const int colours[] = {4, 9, 13};
  // The cells of the labels at both ends, which hide the lines under them.
  std::vector<std::array<int, 2>> labelCells;
  for (std::size_t k = 0; k < 3; ++k)
    for (std::size_t l : {0, 120})
      labelCells.push_back({m.column(sign[0] * traj[k * 242 + l]), m.row(sign[1] * traj[k * 242 + 121 + l])});
  const auto inLabel = [&](int x, int y, std::size_t first, std::size_t last) {
    for (std::size_t c = first; c < last; ++c)
      if (x / 8 + 1 >= labelCells[c][0] && x / 8 + 1 < labelCells[c][0] + 5 && y / 16 + 1 == labelCells[c][1])
        return true;
    return false;
  };
  for (std::size_t k = 0; k < 3; ++k) {
    std::vector<std::array<int, 2>> pixels;
    for (std::size_t l = 0; l < 121; ++l) {
      const double y1 = sign[0] * traj[k * 242 + l], y2 = sign[1] * traj[k * 242 + 121 + l];
      pixels.push_back({m.px(y1), m.py(y2)});
    }
    int hidden = 0;
    for (const auto& v : pixels) {
      if (inLabel(v[0], v[1], 0, labelCells.size())) continue;
      // Lit in the attribute's colour, or crossed by a later trajectory.
      bool lit = false, crossed = false;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
          const int c = p.at(v[0] + dx, v[1] + dy);
          lit = lit || c == colours[k];
          for (std::size_t later = k + 1; later < 3; ++later) crossed = crossed || c == colours[later];
        }
      EXPECT_TRUE(lit || crossed) << attributes[k] << " at " << v[0] << "," << v[1];
      hidden += lit ? 0 : 1;
    }
    EXPECT_LE(hidden, 2) << attributes[k];
    struct End {
      std::size_t l;
      const char* mark;
    };
    for (const End& e : {End{0, "-"}, End{120, "+"}}) {
      const double y1 = sign[0] * traj[k * 242 + e.l], y2 = sign[1] * traj[k * 242 + 121 + e.l];
      const int column = m.column(y1), row = m.row(y2);
      EXPECT_TRUE(cellsShow(p, column, row, std::string(attributes[k]) + e.mark, colours[k]))
          << attributes[k] << e.mark << " at " << column << "," << row << ": "
          << mdstest::cellText(p, column, row, 5);
    }
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        if (p.at(x, y) != colours[k] || inLabel(x, y, 2 * k, 2 * k + 2)) continue;
        double nearest = 1e9;
        for (std::size_t l = 1; l < pixels.size(); ++l)
          nearest = std::min(nearest, segmentDistance(x, y, pixels[l - 1][0], pixels[l - 1][1], pixels[l][0],
                                                      pixels[l][1]));
        ASSERT_LE(nearest, 1.5) << attributes[k] << " pixel " << x << "," << y;
      }
  }
}

// Two individuals d apart lie at -d/2 and d/2 on the first axis. Their
// second eigenvalue is 0, so the second coordinate is the second
// eigenvector as the solver gives it, 1/sqrt(2) for both.
TEST(Gristel, MeasuresBetweenRows) {
  struct Two {
    std::vector<double> a, b;
    const char* measure;
    double half;  // of the distance
  } cases[] = {
      {{0, 0, 0, 0}, {1, 1, 1, 1}, "1", 1.0},
      {{0, 0, 0, 0}, {1, 1, 1, 1}, "2", 1.0},
      {{0, 0, 0, 0}, {4, 0, 0, 0}, "1", 1.0},
      {{0, 0, 0, 0}, {4, 0, 0, 0}, "2", 2.0},
      {{1, 2, 3, 4}, {0, 2, 3, 0}, "1", std::sqrt(5.0) / 2.0},
      {{1, 2, 3, 4}, {0, 2, 3, 0}, "2", std::sqrt(17.0) / 2.0},
  };
  for (const Two& c : cases) {
    const std::string dir = mdstest::freshDir("gristel");
    mdstest::writeFile(dir + "/TWO.VEC", vec("Two rows", {{"ONE BLUE", c.a}, {"TWO RED ", c.b}},
                                             {"P1  GREE", "P2  GREE", "P3  GREE", "P4  GREE"}));
    // A measure other than 1 or 2, or no number at all, is asked again.
    mdstest::Run r = gristel(dir, std::string("TWO.VEC\necho.lst\nn\nn\n3\nx\n0\n") + c.measure + "\nN\n\n\nS\n");
    ASSERT_EQ(r.status, 0) << c.measure << r.errors;
    EXPECT_NE(r.screen.find(standardize("rows") + kMeasures + kMeasures + kMeasures + kMeasures +
                            "\nSelected measure is " + c.measure + "\n"),
              std::string::npos)
        << r.screen;
    const std::string echo = mdstest::readFile(dir + "/echo.lst");
    EXPECT_NE(echo.find(mdstest::crlf(" \n Negative eigen value located in first 1\n \n")), std::string::npos) << echo;
    const std::vector<Point> got = coordinates(echo);
    ASSERT_GE(got.size(), 2u);
    EXPECT_NEAR(std::fabs(got[0].x), c.half, 2e-6) << c.measure;
    EXPECT_NEAR(got[1].x, -got[0].x, 2e-6) << c.measure;
    EXPECT_NEAR(std::fabs(got[0].y), std::sqrt(0.5), 2e-6) << c.measure;
    EXPECT_NEAR(got[1].y, got[0].y, 2e-6) << c.measure;
  }
}

// A row continued on a second record gives the same distances when the
// first 24 columns are 0: the configuration of the reference, with the
// warning after every row.
TEST(Gristel, RowsOfMoreThan25Values) {
  const std::vector<double>& coords = expected("euclid_coords");
  const double small[7][3] = {{1, 2, 0}, {2, 1, 1}, {0, 3, 2}, {3, 0, 1}, {1, 1, 3}, {2, 2, 2}, {4, 3, 0}};
  std::vector<Row> rows;
  for (int i = 0; i < 7; ++i) {
    std::vector<double> v(24, 0.0);
    v.insert(v.end(), small[i], small[i] + 3);
    rows.push_back({"R" + std::to_string(i + 1) + "  BLUE", v});
  }
  const std::string dir = mdstest::freshDir("gristel");
  mdstest::writeFile(dir + "/WIDE.VEC", vec("Wide rows", rows, {}));
  mdstest::Run r = gristel(dir, "WIDE.VEC\necho.lst\nn\nn\n2\nN\n\n\nS\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  std::string warnings;
  for (int i = 0; i < 7; ++i) warnings += "\n\n\nInput format inappropriate\n\n";
  EXPECT_NE(r.screen.find(identified("Wide rows") + warnings + kGenerated), std::string::npos) << r.screen;
  const std::vector<Point> got = coordinates(mdstest::readFile(dir + "/echo.lst"));
  ASSERT_EQ(got.size(), 7u + 27u);
  expectPoints(got, 0, coords, signs(got, coords), "wide rows");
  // The generated column labels name the attributes.
  EXPECT_EQ(got[7].acronym, "001A");
  EXPECT_EQ(got[33].acronym, "027A");
}

// Rows of 25 values or fewer are warned of only where they do not fit the
// layout every writer of the suite uses: here 23 values written 21 on the
// first record and 2 on the next, so that every record ends before its
// row's last value.
TEST(Gristel, RowsThatDoNotFitTheLayoutAreWarned) {
  for (const char* file : {"sellick-long.vec", "sellick-long-21.vec"}) {
    const bool fits = std::string(file) == "sellick-long.vec";
    const std::string dir = mdstest::dataCopyDir("gristel", file, "LONG.VEC");
    mdstest::Run r = gristel(dir, "LONG.VEC\necho.lst\nn\nn\n2\nN\n\n\nS\n");
    std::string warnings;
    for (int i = 0; i < (fits ? 0 : 6); ++i) warnings += "\n\n\nInput format inappropriate\n\n";
    // The misread rows bring blank colour names, which are reset.
    EXPECT_NE(r.screen.find(identified("Six rows of twenty-three values") + warnings +
                            (fits ? standardize("columns") : "\nResets colour \"    \"")),
              std::string::npos)
        << file << r.screen.substr(0, 1500);
  }
}

TEST(Gristel, MissingColumnLabelsAreGenerated) {
  const std::string dir = mdstest::freshDir("gristel");
  mdstest::writeFile(dir + "/NOLAB.VEC",
                     vec("No labels", {{"A   RED ", {0, 1}}, {"B   BLUE", {1, 0}}, {"C   GREE", {1, 1}}}, {}));
  mdstest::Run r = gristel(dir, "NOLAB.VEC\necho.lst\nn\nn\n2\nN\n\n\nS\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  // The generated second halves are no colour names: one reset for both.
  EXPECT_NE(r.screen.find(identified("No labels") + kGenerated + "\nResets colour \"A   \" as \"WHIT\" "
                                                    "in the attribute colours" +
                          standardize("columns")),
            std::string::npos)
      << r.screen;
  const std::vector<Point> got = coordinates(mdstest::readFile(dir + "/echo.lst"));
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[3].acronym, "001A");
  EXPECT_EQ(got[4].acronym, "002A");
  const Picture p = mdstest::readPicture(dir + "/gristel-001.png");
  int colour = 0;
  bool found = false;
  for (int row = 1; row <= 30 && !found; ++row)
    for (int column = 1; column <= 76 && !found; ++column)
      if (mdstest::cellText(p, column + 1, row, 3) == "01A") {
        found = true;
        mdstest::cellChar(p, column + 2, row, &colour);
      }
  EXPECT_TRUE(found);
  EXPECT_EQ(colour, 15);
}

// An attribute whose values are all equal has a trajectory of one point,
// labelled once with "-"; one individual alone is asked for the measure
// with the first trajectory.
TEST(Gristel, OnePointTrajectoriesAndOneIndividual) {
  const std::string dir = mdstest::freshDir("gristel");
  mdstest::writeFile(dir + "/FLAT.VEC", vec("Flat", {{"A   BLUE", {0, 2}}, {"B   BLUE", {1, 2}}, {"C   BLUE", {3, 2}}},
                                            {"UP  RED ", "FLATYELL"}));
  mdstest::Run r = gristel(dir, "FLAT.VEC\necho.lst\nn\nn\n2\nB\n-3,3,-3,3\n\n\nS\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  Picture p = mdstest::readPicture(dir + "/gristel-001.png");
  // The blanks of an acronym take no cell: the end mark follows "UP".
  std::map<std::string, int> found;
  for (int row = 2; row < 30; ++row)
    for (int column = 2; column < 76; ++column)
      for (const char* label : {"FLAT-", "FLAT+", "UP-", "UP+"})
        if (mdstest::cellText(p, column, row, static_cast<int>(std::string(label).size())) == label) ++found[label];
  EXPECT_EQ(found["FLAT-"], 1);
  EXPECT_EQ(found["FLAT+"], 0);
  EXPECT_EQ(found["UP-"], 1);
  EXPECT_EQ(found["UP+"], 1);

  mdstest::writeFile(dir + "/ONE.VEC", vec("One", {{"A   BLUE", {1, 2}}}, {"U   RED ", "V   GREE"}));
  r = gristel(dir, "ONE.VEC\necho1.lst\nn\nn\n1\nN\n\n\nS\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::size_t table = r.screen.find("Eigen Values");
  const std::size_t measure = r.screen.find(kMeasures);
  const std::size_t bounds = r.screen.find("X-axis plotting bounds");
  EXPECT_NE(table, std::string::npos);
  EXPECT_LT(table, measure);
  EXPECT_LT(measure, bounds);
  EXPECT_NE(r.screen.find("\nDimension of matrix solved is   1\n"), std::string::npos) << r.screen;
}

// Bounds far from every point: nothing of the individuals or of the
// trajectories is drawn, and no label lands where the cursor was left.
TEST(Gristel, LabelsOutsideTheScreenAreLeftOut) {
  const std::string dir = smallDir();
  mdstest::Run r = gristel(dir, "SMALL.VEC\necho.lst\ny\n1\nB\n5,6,5,6\n\n\nS\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  const Picture p = mdstest::readPicture(dir + "/gristel-001.png");
  ASSERT_TRUE(p.ok);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const int c = p.at(x, y);
      ASSERT_TRUE(c == 0 || c == 10) << x << "," << y << " colour " << c;
    }
  for (int row = 1; row <= 30; ++row) EXPECT_EQ(mdstest::cellText(p, 1, row, 80).find("VAL"), std::string::npos);
}

TEST(Gristel, Capacity) {
  const std::string kHeadingTooMany = "Too many";
  std::vector<Row> rows;
  for (int i = 0; i < 110; ++i) {
    std::vector<double> v;
    for (int k = 0; k < 40; ++k) v.push_back(std::fmod(i * 7.0 + k * 3.0 + i * k, 11.0));
    char label[16];
    std::snprintf(label, sizeof label, "%03dIBLUE", i + 1);
    rows.push_back({label, v});
  }
  std::vector<std::string> columns;
  for (int k = 0; k < 40; ++k) columns.push_back("C" + std::to_string(10 + k) + " RED ");
  const std::string dir = mdstest::freshDir("gristel");
  mdstest::writeFile(dir + "/FULL.VEC", vec("Full", rows, columns));
  mdstest::Run r = gristel(dir, "FULL.VEC\necho.lst\nn\nn\n2\nS\n");
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(r.screen.find("\nDimension of matrix solved is 110\n"), std::string::npos);

  rows.push_back(rows.back());
  mdstest::writeFile(dir + "/OVER.VEC", vec(kHeadingTooMany, rows, columns));
  r = gristel(dir, "OVER.VEC\necho1.lst\n");
  EXPECT_EQ(r.status, 4) << r.errors;
  const std::string message = "\n\nBounds too large require  111 and   40 available  110 and   40";
  EXPECT_TRUE(r.screen.ends_with(identified(kHeadingTooMany) + message + mdstest::stopLines(4))) << r.screen;
  EXPECT_TRUE(mdstest::readFile(dir + "/echo1.lst")
                  .ends_with(mdstest::crlf(pad(kHeadingTooMany, 80) + "\n \n \n Bounds too large require  111 and   40 "
                                           "available  110 and   40\n")));
}

TEST(Gristel, StopsAndTheEndOfTheAnswers) {
  const std::string dir = smallDir();
  mdstest::writeFile(dir + "/NONE.VEC", mdstest::crlf(pad("No rows", 80) + "\n  0  3\n"));
  mdstest::writeFile(dir + "/NOCOL.VEC", mdstest::crlf(pad("No columns", 80) + "\n  2  0\nA   BLUE\nB   BLUE\n"));
  const std::string end = mdstest::stopLines(0);
  struct Stop {
    const char* what;
    std::string input;
    const char* adaptor;
    int status;
    std::string ending;
  } cases[] = {
      {"blank data name", "\n", "vga", 1, "Input an existing file name " + mdstest::stopLines(1)},
      {"blank echo name", "SMALL.VEC\n\n", "vga", 2, "Input a new file name " + mdstest::stopLines(2)},
      {"no adaptor", "SMALL.VEC\necho.lst\ny\n1\nN\n\n", "none", 3,
       kPress + "\nA graphics adaptor is needed to run this program" + mdstest::stopLines(3)},
      {"unknown adaptor", "SMALL.VEC\necho.lst\ny\n1\nN\n\n", "egaa", 3,
       kPress + mdstest::noAdaptor("egaa") + mdstest::stopLines(3)},
      {"no rows", "NONE.VEC\necho.lst\n", "vga", 7,
       identified("No rows") + "\n\nToo little data input, the data matrix is    0 by    3" + mdstest::stopLines(7)},
      {"no columns", "NOCOL.VEC\necho.lst\n", "vga", 7,
       identified("No columns") + "\n\nToo little data input, the data matrix is    2 by    0" + mdstest::stopLines(7)},
      {"stop at the bounds", "SMALL.VEC\necho.lst\ny\n1\nS\n", "vga", 0, "N(o) or S(top) ? " + end},
      // The end of the answers: where a question has no meaning for it,
      // the run ends with the report of the keyboard's end.
      {"end at the data name", "", "vga", 101, "Input an existing file name "},
      {"end at the echo name", "SMALL.VEC\n", "vga", 101, "Input a new file name "},
      {"end at the columns", "SMALL.VEC\necho.lst\n", "vga", 101, standardize("columns")},
      {"end at the rows", "SMALL.VEC\necho.lst\nn\n", "vga", 101, standardize("rows")},
      {"end at the measure", "SMALL.VEC\necho.lst\ny\n", "vga", 101, kMeasures},
      {"end at the bounds", "SMALL.VEC\necho.lst\ny\n1\n", "vga", 0, "N(o) or S(top) ? " + end},
      {"end at the picture", "SMALL.VEC\necho.lst\ny\n1\nN\n", "vga", 0, "N(o) or S(top) ? " + end},
  };
  for (const Stop& c : cases) {
    std::filesystem::remove(dir + "/echo.lst");
    std::filesystem::remove(dir + "/gristel-001.png");
    mdstest::Run r = gristel(dir, c.input, c.adaptor);
    EXPECT_FALSE(r.timedOut) << c.what;
    EXPECT_EQ(r.status, c.status) << c.what << r.errors;
    EXPECT_TRUE(r.screen.ends_with(c.ending)) << c.what << "\n" << r.screen;
    if (c.status == 101) {
      EXPECT_NE(r.errors.find("End of keyboard input"), std::string::npos) << c.what << r.errors;
    }
    EXPECT_EQ(std::filesystem::exists(dir + "/gristel-001.png"), std::string(c.what) == "end at the picture")
        << c.what;
  }
}

}  // namespace
