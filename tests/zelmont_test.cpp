// Zelmont driven as a user drives it: a configuration in a folder, the
// answers piped in, then the screen, the echo file and the file of
// categories compared with the dialogue's text and with the planes, angles
// and categories worked out apart (tests/data/zelmont_reference.py, its
// figures in zelmont_reference.txt).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "common/records.h"
#include "dialogue.h"
#include "drive.h"
#include "reference.h"

namespace {

using mdstest::crlf;
using mdstest::lines;
using mdstest::pad;
using mdstest::readFile;
using mdstest::writeFile;

const std::string kBannerLine = "Zelmont: random categorical data from random planes";
const std::string kInputTitle = "Prepared standard vector file [.VEC]";
const std::string kOutputTitle = "File of random categorical data [.VEC]";
const std::string kCountsPrompt = "\n\nInput the number of categories for the 10 dimensions \n";
const std::string kCentrePrompt = "\n\nDo you require the planes to pass through the centre of the data? ";
const std::string kExtensionPrompt = "\n\nInput the percentage extension for the range (zero has no effect) ";

const mdstest::ReferenceCases& reference() { return mdstest::referenceCases("zelmont_reference.txt"); }

const std::vector<double>& figures(const std::string& name) { return reference().at(name); }

struct Session {
  mdstest::Run run;
  std::string dir;
  std::string echo;
  std::string out;
};

// The configuration as `name`, then the answers: the file names around the
// dialogue's own answers.
Session zelmont(const std::string& name, const std::string& text, const std::string& dialogue,
                const std::string& tail = "out.vec\n\n") {
  Session s;
  s.dir = mdstest::freshDir("zelmont");
  writeFile(s.dir + "/" + name, text);
  s.run = mdstest::runProgram("zelmont", s.dir, name + "\necho.txt\n" + dialogue + tail);
  if (std::filesystem::exists(s.dir + "/echo.txt")) s.echo = readFile(s.dir + "/echo.txt");
  if (std::filesystem::exists(s.dir + "/out.vec")) s.out = readFile(s.dir + "/out.vec");
  return s;
}

std::string dataset(const std::string& name) { return readFile(mdstest::dataFile(name)); }

// A record of six-column fields.
std::string counts(std::vector<int> k) {
  std::string s;
  for (int c : k) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%6d", c);
    s += buf;
  }
  return s + "\n";
}

// A record of sixteen-column fields, each value with its point.
std::string weights(std::vector<std::string> w) {
  std::string s;
  for (const std::string& x : w) s += pad(x, 16);
  return s + "\n";
}

// What the echo file shows of each variable: its random centre, its
// normals, and the located angle and category of each point.
struct Variable {
  std::vector<double> centre, normals, angles;
  std::vector<int> codes;
  std::string signs;
};

std::vector<double> numbersAfter(const std::string& line, std::size_t at) {
  std::vector<double> v;
  std::istringstream in(line.substr(at));
  for (double x; in >> x;) v.push_back(x);
  return v;
}

std::vector<Variable> echoed(const std::string& echo) {
  std::vector<Variable> vars;
  std::vector<double> centre;
  bool inNormal = false;  // a normal goes on in records of 18 blanks and values
  for (const std::string& l : lines(echo)) {
    if (inNormal && l.starts_with(std::string(18, ' '))) {
      std::vector<double> v = numbersAfter(l, 18);
      vars.back().normals.insert(vars.back().normals.end(), v.begin(), v.end());
      continue;
    }
    inNormal = l.starts_with(" Normal for");
    if (l.starts_with(" Random centroid")) centre = numbersAfter(l, 17);
    if (l.starts_with(" Normal check")) {
      vars.emplace_back();
      vars.back().centre = centre;
    }
    if (l.starts_with(" Normal for")) {
      std::vector<double> v = numbersAfter(l, l.find(" is ") + 4);
      vars.back().normals.insert(vars.back().normals.end(), v.begin(), v.end());
    }
    if (l.starts_with(" For angle")) {
      double angle = 0;
      int code = 0;
      char signs[16] = {};
      EXPECT_EQ(std::sscanf(l.c_str(), " For angle %lf Category identified as %d Code %15s", &angle, &code, signs), 3)
          << l;
      vars.back().angles.push_back(angle);
      vars.back().codes.push_back(code);
      vars.back().signs += signs;
    }
  }
  return vars;
}

// The category codes of the output file, one column per variable.
std::vector<std::vector<int>> codesOf(const std::string& out, int nvar) {
  std::vector<std::string> r = lines(out);
  std::vector<std::vector<int>> codes(static_cast<std::size_t>(nvar));
  for (std::size_t i = 2; i < r.size(); ++i)
    for (int v = 0; v < nvar; ++v)
      codes[static_cast<std::size_t>(v)].push_back(
          static_cast<int>(std::stod(r[i].substr(8 + 12 * static_cast<std::size_t>(v), 12))));
  return codes;
}

void expectNear(const std::vector<double>& got, const std::vector<double>& want, double tolerance,
                const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], tolerance) << what << " " << k;
}

// Each variable's normals, located angles and categories are those worked
// out apart, in the echo file and in the output file.
void expectReference(const Session& s, const std::string& name, int nvar, bool randomCentre) {
  ASSERT_EQ(s.run.status, 0) << name << s.run.errors;
  std::vector<Variable> vars = echoed(s.echo);
  ASSERT_EQ(vars.size(), static_cast<std::size_t>(nvar)) << name;
  std::vector<std::vector<int>> out = codesOf(s.out, nvar);
  for (int v = 1; v <= nvar; ++v) {
    const Variable& got = vars[static_cast<std::size_t>(v - 1)];
    const std::string stem = name + std::to_string(v) + "-";
    expectNear(got.normals, figures(stem + "normals"), 6e-5, stem + "normals");
    expectNear(got.angles, figures(stem + "angles"), 1e-3, stem + "angles");
    std::vector<int> codes;
    for (double c : figures(stem + "codes")) codes.push_back(static_cast<int>(c));
    EXPECT_EQ(got.codes, codes) << stem;
    EXPECT_EQ(out[static_cast<std::size_t>(v - 1)], codes) << stem;
    if (randomCentre) expectNear(got.centre, figures(stem + "centre"), 0.006, stem + "centre");
  }
}

// The whole dialogue of two equal categories for the eight points of a
// plane, byte for byte on the screen and the echo file: the layouts with
// the centroid of the points and the normals, angles and categories worked
// out apart.
TEST(Zelmont, WholeSessionOfTwoCategories) {
  Session s = zelmont("PLANE.VEC", dataset("zelmont-plane.vec"), counts({2}) + "y\ny\n");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  const std::vector<std::string> file = lines(dataset("zelmont-plane.vec"));
  const std::vector<double>& normals = figures("plane1-normals");
  const std::vector<double>& angles = figures("plane1-angles");
  const std::vector<double>& codes = figures("plane1-codes");
  std::vector<double> x, y;
  for (std::size_t i = 2; i < 10; ++i) {
    x.push_back(std::stod(file[i].substr(8, 12)));
    y.push_back(std::stod(file[i].substr(20, 12)));
  }
  double sx = 0, sy = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    sx += x[i];
    sy += y[i];
  }
  mdstest::ScreenAndEcho dialogue;
  {
    using namespace mds;
    putBoth("(/,' Input the number of categories for the ',i2,' dimensions ',/)", {10});
    putBoth("(' The ',I2,' category levels are ',20I3)", {1, std::span<const std::int32_t>(std::vector<int>{2})});
    put(kUnitEcho, "(/,' ',A80,/)", {file[0]});
    for (std::size_t i = 0; i < 8; ++i)
      put(kUnitEcho, "(' ',2A4,' ',5F9.4)", {file[i + 2].substr(0, 4), file[i + 2].substr(4, 4), x[i], y[i]});
    const std::string centre = "(/,' Do you require the planes to pass through',' the centre of the data? ')";
    put(kUnitEcho, centre);
    put(kUnitScreen, centre);
    putBoth("(' Centroid ',6F9.2)", {sx / 8, sy / 8});
    put(kUnitScreen,
        "(/,' For dimension ',I1,' there are ',I1,' categories.',' Do all categories carry equal weight? ')", {1, 2});
    putBoth("(/,' The ',I2,' proportions for category ',I2,' are ')", {2, 1});
    putBoth("(' ',20F9.2)", {0.5, 0.5});
    putFree(kUnitScreen);
    putFree(kUnitEcho);
    putFree(kUnitScreen, {"Normal check "});
    putFree(kUnitEcho, {"Normal check "});
    putBoth("(' Normal for ',I2,' is ',9F9.4)", {1, normals[0], normals[1]});
    putBoth("(' Normal for ',I2,' is ',9F9.4)", {2, normals[2], normals[3]});
    for (int unit : {kUnitScreen, kUnitEcho}) {
      putFree(unit);
      putFree(unit, {"Angle between normals "});
      putFree(unit);
    }
    putBoth("(4X,10(4X,I2,3X))", {1});
    putBoth("(' ',I2,' ',10F9.2)", {2, 180.0});
    for (std::size_t i = 0; i < 8; ++i) {
      putFree(kUnitScreen);
      putFree(kUnitEcho);
      putBoth("(' FOR POINT ',I2,' AT ',10(F6.2,1X))", {static_cast<std::int32_t>(i + 1), x[i], y[i]});
      for (int unit : {kUnitScreen, kUnitEcho})
        putFree(unit, {"For angle ", angles[i], " Category identified as ", static_cast<std::int32_t>(codes[i]),
                       " Code ", codes[i] == 1 ? "+-" : "-+"});
    }
    for (std::size_t i = 0; i < 8; ++i)
      put(kUnitEcho, "(' ',2A4,' ',5F9.4)", {file[i + 2].substr(0, 4), file[i + 2].substr(4, 4), codes[i]});
  }
  dialogue.finish();
  EXPECT_EQ(s.run.screen, "\n\n" + kBannerLine + mdstest::filePrompt(kInputTitle, true, "PLANE.VEC") +
                              mdstest::filePrompt(mdstest::kEchoTitle, false, "echo.txt") + dialogue.screen +
                              mdstest::filePrompt(kOutputTitle, false, "out.vec") + mdstest::stopLines(0));
  EXPECT_EQ(s.echo, crlf(" \n " + kBannerLine + "\n") + dialogue.echo);
  std::string want = pad(file[0], 75) + " Kesp\n  8  1\n";
  for (std::size_t i = 0; i < 8; ++i) want += file[i + 2].substr(0, 8) + (codes[i] == 1 ? "  1.0000    " : "  2.0000    ") + "\n";
  EXPECT_EQ(s.out, crlf(want));
  // With two equal categories the second normal is minus the first, and a
  // point is in category 1 on the side of the first normal.
  std::vector<Variable> vars = echoed(s.echo);
  ASSERT_EQ(vars.size(), 1u);
  EXPECT_EQ(vars[0].normals[2], -vars[0].normals[0]);
  EXPECT_EQ(vars[0].normals[3], -vars[0].normals[1]);
  for (std::size_t i = 0; i < 8; ++i) {
    double side = vars[0].normals[0] * (x[i] - sx / 8) + vars[0].normals[1] * (y[i] - sy / 8);
    EXPECT_EQ(vars[0].codes[i], side > 0 ? 1 : 2) << i;
  }
}

// Ten equal categories: normals 36 degrees apart round the circle, so
// those five apart are opposite, at 180 degrees, though their dot product
// rounds just past -1.
TEST(Zelmont, OppositeNormalsAreHalfATurnApart) {
  Session s = zelmont("PLANE.VEC", dataset("zelmont-plane.vec"), counts({10}) + "y\ny\n");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  std::string table = "\nAngle between normals \n\n        1        2        3        4        5        6        7        8"
                      "        9       ";
  for (int k = 2; k <= 10; ++k) {
    char row[16];
    std::snprintf(row, sizeof row, "\n%2d ", k);
    table += row;
    for (int l = 1; l < k; ++l) {
      const int apart = 36 * (k - l);
      char angle[16];
      std::snprintf(angle, sizeof angle, "%9.2f", static_cast<double>(apart <= 180 ? apart : 360 - apart));
      table += angle;
    }
  }
  EXPECT_NE(s.run.screen.find(table + "\n"), std::string::npos) << s.run.screen;
  std::string echoed = table;
  for (std::size_t at = echoed.find('\n'); at != std::string::npos; at = echoed.find('\n', at + 3))
    echoed.replace(at, 1, "\r\n ");
  EXPECT_NE(s.echo.find(echoed + "\r\n"), std::string::npos) << s.echo;
}

// Fans of 4, 3 (typed), 1 and 10 categories in a plane; 3 and 4 (typed)
// categories in space through the centroid; random centres in widened and
// narrowed ranges.
TEST(Zelmont, CategoriesAsWorkedOutApart) {
  const std::string plane = dataset("zelmont-plane.vec");
  const std::string space = dataset("zelmont-space.vec");
  expectReference(zelmont("FAN.VEC", plane, counts({4, 3, 1, 10}) + "y\ny\nn\n" + weights({"3.", "1.", "2."}) + "y\ny\n"),
                  "fan", 4, false);
  expectReference(zelmont("SPACE.VEC", space, counts({3, 4}) + "y\ny\nn\n" + weights({"2.", "5.", "1.", "2."})), "space",
                  2, false);
  expectReference(zelmont("SPACE.VEC", space, counts({3, 2}) + "n\n10.\ny\nn\n" + weights({"1.", "3."})), "widened", 2,
                  true);
  expectReference(zelmont("SPACE.VEC", space, counts({5}) + "n\n-25.\ny\n"), "narrowed", 1, true);
}

// Typed proportions are normalised and laid out from the smallest, each
// category keeping its number as its code; typed without points they are
// read with nine implied decimals and give the same categories. A zero
// weight is asked again; equal weights keep the codes in order.
TEST(Zelmont, TypedProportions) {
  const std::string plane = dataset("zelmont-plane.vec");
  Session s = zelmont("FAN.VEC", plane, counts({4, 3, 1, 10}) + "y\ny\nn\n" + weights({"3.", "0.", "2."}) +
                                            weights({"3.", "1.", "2."}) + "y\ny\n");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  const std::string asked = "\n\nInput  3 proportions [as reals] for category  2\nthe programme will normalise ";
  EXPECT_NE(s.run.screen.find(asked + "\nMissing or negative weight" + asked + "\n MAP  1 2 3\n MAP  2 3 1\n\nThe  3 "
                                      "proportions for category  2 are \n     0.17     0.33     0.50"),
            std::string::npos)
      << s.run.screen;
  EXPECT_NE(s.echo.find(" Input  3 proportions [as reals] for category  2\r\n the programme will normalise \r\n"
                        "      3.00     0.00     2.00\r\n"),
            std::string::npos);
  EXPECT_NE(s.run.screen.find("\nThe  4 proportions for category  1 are \n     0.25     0.25     0.25     0.25"),
            std::string::npos);
  std::string tenths;
  for (int k = 0; k < 10; ++k) tenths += "     0.10";
  EXPECT_NE(s.run.screen.find("\nThe 10 proportions for category  4 are \n" + tenths + "\n"), std::string::npos);
  // The wide counts show as an asterisk in their one-column field.
  EXPECT_NE(s.run.screen.find("For dimension 4 there are * categories."), std::string::npos);
  Session bare = zelmont("FAN.VEC", plane, counts({4, 3, 1, 10}) + "y\ny\nn\n" + weights({"3", "1", "2"}) + "y\ny\n");
  ASSERT_EQ(bare.run.status, 0) << bare.run.errors;
  EXPECT_EQ(codesOf(bare.out, 4), codesOf(s.out, 4));
  EXPECT_NE(bare.echo.find("      0.00     0.00     0.00\r\n"), std::string::npos);
}

// The category counts: a first count below 2 or a blank record asks again;
// so, with its message, does a count of no or more than ten categories
// among the variables, such as two counts typed inside one field.
TEST(Zelmont, CategoryCounts) {
  const std::string plane = dataset("zelmont-plane.vec");
  const std::string refused = "\nEach dimension takes from 1 to 10 categories";
  struct Case {
    std::string typed;
    std::string screen;
  };
  const Case cases[] = {
      {counts({1}) + "\n", kCountsPrompt + kCountsPrompt},
      {counts({3, 0, 4}), kCountsPrompt + refused},
      {counts({3, 11}), kCountsPrompt + refused},
      {counts({2, -1}), kCountsPrompt + refused},
      {"  2 3\n", kCountsPrompt + refused},
  };
  for (const Case& c : cases) {
    Session s = zelmont("P.VEC", plane, c.typed + counts({2, 0, 0, 0, 0, 0, 0, 0, 0, 0}) + "y\ny\n");
    ASSERT_EQ(s.run.status, 0) << c.typed << s.run.errors;
    const std::string head = "\n\n" + kBannerLine + mdstest::filePrompt(kInputTitle, true, "P.VEC") +
                             mdstest::filePrompt(mdstest::kEchoTitle, false, "echo.txt");
    EXPECT_TRUE(s.run.screen.starts_with(head + c.screen + kCountsPrompt + "\nThe  1 category levels are   2\n"))
        << c.typed << s.run.screen.substr(0, 600);
    EXPECT_EQ(codesOf(s.out, 1)[0].size(), 8u);
  }
}

// The percentage extension: beyond 100 either way it is asked again on the
// screen; -50 shrinks every range to its middle, so the random centre is
// the middle of the data range whatever is drawn; 0 keeps the range.
TEST(Zelmont, RangeExtension) {
  const std::string space = dataset("zelmont-space.vec");
  Session s = zelmont("S.VEC", space, counts({2, 2}) + "n\n150.\n-101.\n-50.\ny\ny\n");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_NE(s.run.screen.find(kCentrePrompt + kExtensionPrompt + kExtensionPrompt + kExtensionPrompt + "\n   -50.00\n"),
            std::string::npos);
  EXPECT_NE(s.echo.find(" Input the percentage extension for the range (zero has no effect) \r\n    -50.00\r\n"),
            std::string::npos);
  const std::string asked = kExtensionPrompt.substr(2);
  std::size_t first = s.echo.find(asked);
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(s.echo.find(asked, first + 1), std::string::npos) << "asked again on the echo file";
  std::vector<Variable> vars = echoed(s.echo);
  ASSERT_EQ(vars.size(), 2u);
  // The middles of x: -2.25..3, y: -2..2.5, z: -2.25..2.
  for (const Variable& v : vars) expectNear(v.centre, {0.375, 0.25, -0.125}, 0.006, "middle");
  Session zero = zelmont("S.VEC", space, counts({2}) + "n\n0.\ny\n");
  ASSERT_EQ(zero.run.status, 0) << zero.run.errors;
  std::vector<Variable> z = echoed(zero.echo);
  ASSERT_EQ(z.size(), 1u);
  const double lo[] = {-2.25, -2.0, -2.25}, hi[] = {3.0, 2.5, 2.0};
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_GE(z[0].centre[k], lo[k] - 0.005);
    EXPECT_LE(z[0].centre[k], hi[k] + 0.005);
  }
}

// Ten points are shown on the echo file row by row, eleven are not; a size
// record without columns reads two; rows of more than 25 coordinates go on
// in further records. The same file and answers give the same file.
TEST(Zelmont, ReadingTheConfiguration) {
  auto config = [](int n, const std::string& size, int p) {
    std::string s = "Points\n" + size + "\n";
    for (int i = 1; i <= n; ++i) {
      s += "PT" + std::to_string(i % 10) + "     ";
      for (int j = 1; j <= p; ++j) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%8.4f    ", std::fmod(i * 1.37 + j * 2.71, 4.0) - 2.0);
        s += buf;
        if (j % 25 == 0 && j < p) s += "\n        ";
      }
      s += "\n";
    }
    return crlf(s);
  };
  Session ten = zelmont("T.VEC", config(10, " 10  2", 2), counts({3}) + "y\ny\n");
  Session eleven = zelmont("T.VEC", config(11, " 11  2", 2), counts({3}) + "y\ny\n");
  Session blank = zelmont("T.VEC", config(10, " 10", 2), counts({3}) + "y\ny\n");
  Session wide = zelmont("T.VEC", config(4, "  4 30", 30), counts({3}) + "y\ny\n");
  for (const Session* s : {&ten, &eleven, &blank, &wide}) ASSERT_EQ(s->run.status, 0) << s->run.errors;
  auto rowsEchoed = [](const Session& s) {
    std::size_t count = 0;
    for (const std::string& l : lines(s.echo)) count += l.starts_with(" PT") ? 1 : 0;
    return count;
  };
  EXPECT_EQ(rowsEchoed(ten), 20u);  // the rows read, then the rows written
  EXPECT_EQ(rowsEchoed(eleven), 0u);
  EXPECT_EQ(blank.out, ten.out);
  Session again = zelmont("T.VEC", config(10, " 10  2", 2), counts({3}) + "y\ny\n");
  EXPECT_EQ(again.out, ten.out);
  EXPECT_EQ(again.echo, ten.echo);
  // Thirty coordinates: five a record on the echo file after the label,
  // nine a record after the normal's number, ten after the point's.
  EXPECT_EQ(rowsEchoed(wide), 8u);
  std::vector<std::string> rows = lines(wide.echo);
  std::size_t row = 0;
  while (row < rows.size() && !rows[row].starts_with(" PT4")) ++row;
  ASSERT_LT(row + 6, rows.size());
  EXPECT_EQ(numbersAfter(rows[row], 10).size(), 5u);
  for (std::size_t r = 1; r < 6; ++r) {
    EXPECT_EQ(rows[row + r].substr(0, 10), std::string(10, ' '));
    EXPECT_EQ(numbersAfter(rows[row + r], 10).size(), 5u);
  }
  EXPECT_TRUE(rows[row + 7].starts_with(" Do you require"));
  std::vector<Variable> normals = echoed(wide.echo);
  ASSERT_EQ(normals.size(), 1u);
  EXPECT_EQ(normals[0].normals.size(), 3u * 30);
  std::size_t normal = 0;
  while (normal < rows.size() && !rows[normal].starts_with(" Normal for  1")) ++normal;
  ASSERT_LT(normal + 3, rows.size());
  EXPECT_EQ(rows[normal + 3].substr(0, 18), std::string(18, ' '));
  EXPECT_EQ(numbersAfter(rows[normal + 3], 18).size(), 3u);
  EXPECT_TRUE(rows[normal + 4].starts_with(" Normal for  2"));
  // The point's line: three records of ten values.
  EXPECT_NE(wide.run.screen.find("\nFOR POINT  4 AT "), std::string::npos);
  std::vector<std::string> shown = lines(wide.echo);
  std::size_t at = 0;
  while (at < shown.size() && !shown[at].starts_with(" FOR POINT  4")) ++at;
  ASSERT_LT(at + 3, shown.size());
  EXPECT_EQ(numbersAfter(shown[at + 1], 0).size(), 10u);
  EXPECT_EQ(numbersAfter(shown[at + 2], 0).size(), 10u);
  EXPECT_TRUE(shown[at + 3].starts_with(" For angle"));
}

// A point at the centre lies on every plane: its angle is a boundary and
// the run ends with the lines that say so.
TEST(Zelmont, PointNotLocated) {
  const std::string text = crlf(pad("Centre", 80) + "\n  3  2\nMID     0.00000E+00 0.00000E+00\nUP        1.0000      1.0000    \n"
                                "DOWN     -1.0000     -1.0000    \n");
  Session s = zelmont("C.VEC", text, counts({2}) + "y\ny\n", "\n");
  EXPECT_EQ(s.run.status, 3) << s.run.errors;
  // The point's line is shown again, without the blank line before it.
  EXPECT_TRUE(s.run.screen.ends_with("\n\nFOR POINT  1 AT   0.00   0.00 \nFOR POINT  1 AT   0.00   0.00 "
                                     "\nNo angle located for  180.0000     Code ++" +
                                     mdstest::stopLines(3)))
      << s.run.screen;
  EXPECT_TRUE(s.echo.ends_with(" \r\n FOR POINT  1 AT   0.00   0.00 \r\n FOR POINT  1 AT   0.00   0.00 \r\n"
                               " No angle located for  180.0000     Code ++\r\n"))
      << s.echo;
  EXPECT_TRUE(s.out.empty());
}

TEST(Zelmont, Stops) {
  const std::string plane = dataset("zelmont-plane.vec");
  auto sized = [](const std::string& size) { return crlf("Sized\n" + size + "\n"); };
  struct Case {
    const char* what;
    std::string text, answers;
    int stop;
    std::string message;
  };
  const Case cases[] = {
      {"no input", plane, "\n", 1, ""},
      {"no echo", plane, "P.VEC\n\n", 2, ""},
      {"no output", plane, "P.VEC\necho.txt\n" + counts({2}) + "y\ny\n\n", 4,
       "\n\n" + pad(kOutputTitle, 55) + "\nInput a new file name "},
      {"101 points", sized("101  2"), "P.VEC\necho.txt\n" + counts({2}), 5, "\n\nStorage over load !! \n"},
      {"51 coordinates", sized(" 10 51"), "P.VEC\necho.txt\n" + counts({2}), 6,
       "\n\nThe points have  51 coordinates, space is available for 50\n"},
      {"negative", sized(" -2  2"), "P.VEC\necho.txt\n" + counts({2}), 7,
       "\n\nA count below zero in the size record   -2   2\n"},
  };
  for (const Case& c : cases) {
    mdstest::Run r = mdstest::runProgram("zelmont", [&] {
      std::string dir = mdstest::freshDir("zelmont");
      writeFile(dir + "/P.VEC", c.text);
      return dir;
    }(), c.answers + "\n");
    EXPECT_EQ(r.status, c.stop) << c.what << r.errors;
    EXPECT_TRUE(r.screen.ends_with(c.message + mdstest::stopLines(c.stop))) << c.what << r.screen;
  }
}

// The keyboard may end at any question: the platform's report ends the
// run; at the last pause it counts as the return key.
TEST(Zelmont, EndOfKeyboardInput) {
  const std::string plane = dataset("zelmont-plane.vec");
  const std::string begun = "P.VEC\necho.txt\n";
  const std::string typed[] = {"",
                               "P.VEC\n",
                               begun,
                               begun + counts({1}),
                               begun + counts({2, 2}),
                               begun + counts({2, 2}) + "x\n",
                               begun + counts({2, 2}) + "n\n",
                               begun + counts({2, 2}) + "n\n200.\n",
                               begun + counts({2, 2}) + "y\n",
                               begun + counts({2, 2}) + "y\nq\n",
                               begun + counts({2, 2}) + "y\ny\nn\n",
                               begun + counts({2, 2}) + "y\ny\nn\n" + weights({"0.", "1."}),
                               begun + counts({2, 2}) + "y\ny\ny\n"};
  for (const std::string& a : typed) {
    mdstest::Run r = mdstest::runProgram("zelmont", [&] {
      std::string dir = mdstest::freshDir("zelmont");
      writeFile(dir + "/P.VEC", plane);
      return dir;
    }(), a);
    EXPECT_FALSE(r.timedOut) << a;
    EXPECT_EQ(r.status, 101) << a;
    EXPECT_NE(r.errors.find("End of keyboard input"), std::string::npos) << a;
  }
  Session s = zelmont("P.VEC", plane, counts({2}) + "y\ny\n", "out.vec\n");
  EXPECT_EQ(s.run.status, 0) << s.run.errors;
}

}  // namespace
