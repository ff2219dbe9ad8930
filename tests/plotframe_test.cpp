// The plot frame: the plot box and the axes of the EGA layout, the tick
// labels, the values at the ticks, the plot ratio, and the set-up of each
// adaptor class with its margin dialogue, driven through a probe program.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "common/plotframe.h"
#include "dialogue.h"
#include "drive.h"
#include "picture.h"
#include "platform/graphics.h"

namespace {

using mds::PlotBounds;
using mds::PlotLayout;

// Reads length characters to the right from one cell. Columns and rows count from 1, as the
// full-screen scan further down does.
std::string cellText(int column, int row, int length) {
  std::string s;
  for (int k = 0; k < length; ++k) s.push_back(platform::cellAt(column + k, row).ch);
  return s;
}

TEST(PlotFrame, EgaBoxAndAxes) {
  platform::namePictures("frame", mdstest::freshDir("frame"));
  PlotLayout layout;
  mds::pltega(layout);
  EXPECT_EQ(platform::screenWidth(), 640);
  EXPECT_EQ(platform::screenHeight(), 350);
  EXPECT_EQ(layout.columns, 80);
  EXPECT_EQ(layout.rows, 25);
  EXPECT_EQ(layout.maxX, 639);
  EXPECT_EQ(layout.maxY, 349);
  EXPECT_EQ(layout.colour, 10);
  // Each edge is a percentage of the largest pixel, cut to an integer. The EGA margins A-F are 12
  // 6 7 10 6 5, so x1 = 639 * (10 + 6) / 100 = 102.24, x2 = 639 * (100 - 5) / 100 = 607.05, y1 =
  // 349 * 12 / 100 = 41.88 and y2 = 349 * (100 - 6 - 7) / 100 = 303.63.
  mds::PlotBox box = mds::plotBox(layout);
  EXPECT_EQ(box.x1, 102);
  EXPECT_EQ(box.x2, 607);
  EXPECT_EQ(box.y1, 41);
  EXPECT_EQ(box.y2, 303);
  mds::axfrm(layout);
  // The axes, and ticks of length 2 at the middles of six intervals
  // (84 pixels across, 43 up).
  std::set<std::pair<int, int>> want;
  for (int y = 41; y <= 303; ++y) want.insert({102, y});
  for (int x = 102; x <= 607; ++x) want.insert({x, 303});
  // The width 505 / 6 gives the step of 84, and half a step puts the first tick at 102 + 42 = 144.
  // Pixels a tick shares with its axis, at t = 0, merge in the set.
  for (int x : {144, 228, 312, 396, 480, 564})
    for (int t = 0; t <= 2; ++t) want.insert({x, 303 + t});
  for (int y : {281, 238, 195, 152, 109, 66})
    for (int t = 0; t <= 2; ++t) want.insert({102 - t, y});
  // The whole screen is read back, so comparing the sets finds stray pixels as well as missing
  // ones.
  std::set<std::pair<int, int>> lit;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) {
      int p = platform::pixelAt(x, y);
      if (p != 0) {
        EXPECT_EQ(p, 10);
        lit.insert({x, y});
      }
    }
  EXPECT_EQ(lit, want);
  platform::txtmod();
}

TEST(PlotFrame, TickLabels) {
  struct Case {
    float value;
    const char* label;
  } cases[] = {
      {0.0f, "0.0000"},       {3.14159f, "3.1415"},     {123.4f, "123.40"},     {-2.5f, "-2.500"},
      {-0.25f, "-0.250"},     {0.5f, "0.5000"},         {1.0f, "1.0000"},       {10.0f, "10.000"},
      {-10.0f, "-10.00"},     {99.99f, "99.989"},       {0.00001f, "0.0000"},   {12345.6f, "12345."},
      {-12345.6f, "-12345"},  {1.0e5f, "1.00E5"},       {123456.0f, "1.23E5"},  {-123456.0f, "-1.2E5"},
      {9.87654e8f, "9.88E8"}, {3.0e10f, "3.0E10"},      {-4.5e12f, "-5E12"},    {3.4e38f, "3.4E38"},
      // From 10^5 on the mantissa is rounded to the digits that fit.
      {-3.0e30f, "-3E30"},    {-2.2e30f, "-2E30"},      {-1.4e30f, "-1E30"},    {-6.0e29f, "-6E29"},
      {2.0e29f, "2.0E29"},    {1.0e30f, "1.0E30"},      {-123456.0f, "-1.2E5"}, {-125001.0f, "-1.3E5"},
      {999999.0f, "1.00E6"},  {9.996e9f, "1.0E10"},     {-9.6e9f, "-9.6E9"},    {-9.96e9f, "-1E10"},
      {2.46e30f, "2.5E30"},   {1.2345e7f, "1.23E7"},
  };
  for (const Case& c : cases) EXPECT_EQ(mds::tickLabel(c.value), c.label) << c.value;
  EXPECT_EQ(mds::tickLabel(INFINITY), "******");
  EXPECT_EQ(mds::tickLabel(NAN), "******");
  // Every value fits the six characters.
  for (float v = 1.0e-6f; v < 3.0e38f; v *= 1.37f) {
    EXPECT_LE(mds::tickLabel(v).size(), 6u) << v;
    EXPECT_LE(mds::tickLabel(-v).size(), 6u) << v;
  }
}

TEST(PlotFrame, TickValuesStandAtTheirCells) {
  platform::namePictures("frame", mdstest::freshDir("ticks"));
  PlotLayout layout;
  mds::pltvga(layout);
  mds::axtick(layout, PlotBounds{0.0f, 6.0f, -3.0f, 3.0f});
  // Columns 12.8 to 76 in six steps of 10.53, from the middle of the first,
  // the row 26.7 + 2; rows 26.7 up to 3 in steps of 3.95, the column 12.8 - 5.
  struct Label {
    int column, row;
    const char* text;
  } labels[] = {
      {16, 28, "0.5000"}, {26, 28, "1.5000"}, {37, 28, "2.5000"}, {47, 28, "3.5000"}, {58, 28, "4.5000"},
      {68, 28, "5.5000"}, {7, 25, "-2.500"},  {7, 21, "-1.500"},  {7, 17, "-0.500"},  {7, 13, "0.5000"},
      {7, 9, "1.5000"},   {7, 5, "2.5000"},
  };
  int written = 0;
  for (int r = 1; r <= 30; ++r)
    for (int c = 1; c <= 80; ++c) written += platform::cellAt(c, r).ch != ' ';
  // Twelve labels of six characters, none with a blank, make 72. With each text checked below,
  // nothing else can be on the screen.
  EXPECT_EQ(written, 72);
  // The first middle across is 12.8 + 5.27 = 18.07, and its label starts two cells to the left, at
  // 16. The lowest middle up is 26.7 - 1.975 = 24.725, which lands on row 25. The side labels fill
  // columns 7 to 12.
  for (const Label& l : labels) EXPECT_EQ(cellText(l.column, l.row, 6), l.text) << l.column << "," << l.row;
  platform::txtmod();
}

// A value whose first cell lies off the window is left out, not written
// after the value before it: with margins D and E of 1 per cent the
// values of the vertical axis would end left of column 1.
TEST(PlotFrame, TickValuesOffTheWindowAreLeftOut) {
  platform::namePictures("frame", mdstest::freshDir("ticks"));
  PlotLayout layout;
  mds::pltvga(layout);
  layout.margins.d = 1;
  layout.margins.e = 1;
  mds::axtick(layout, PlotBounds{0.0f, 6.0f, -3.0f, 3.0f});
  int written = 0;
  for (int r = 1; r <= 30; ++r)
    for (int c = 1; c <= 80; ++c) written += platform::cellAt(c, r).ch != ' ';
  EXPECT_EQ(written, 36);
  EXPECT_EQ(cellText(1, 28, 80).find_first_not_of(" .012345"), std::string::npos) << cellText(1, 28, 80);
  platform::txtmod();
}

TEST(PlotFrame, PlotRatio) {
  const float r = 8.0f / 11.0f;
  // Already at the ratio: unchanged.
  PlotBounds b{0.0f, 11.0f, 0.0f, 8.0f};
  mds::pltrat(b);
  // Limits that must not move are compared exactly; recomputed ones are allowed float rounding.
  EXPECT_EQ(b.xlo, 0.0f);
  EXPECT_EQ(b.xhi, 11.0f);
  EXPECT_FLOAT_EQ(b.ylo, 0.0f);
  EXPECT_FLOAT_EQ(b.yhi, 8.0f);
  // Too flat: the vertical range grows about its middle.
  b = {-1.0f, 1.0f, 0.0f, 0.5f};
  mds::pltrat(b);
  EXPECT_EQ(b.xlo, -1.0f);
  EXPECT_EQ(b.xhi, 1.0f);
  // A width of 2 asks for a height of 2 * 8 / 11 = 1.4545, while the sum of the limits, twice the
  // middle, stays 0.5.
  EXPECT_FLOAT_EQ(b.yhi - b.ylo, 2.0f * r);
  EXPECT_FLOAT_EQ(b.ylo + b.yhi, 0.5f);
  // Too tall: the horizontal range grows.
  b = {2.0f, 3.0f, -4.0f, 4.0f};
  mds::pltrat(b);
  // A height of 8 asks for a width of 8 * 11 / 8 = 11, so 2 to 3 becomes -3 to 8 about 2.5.
  EXPECT_FLOAT_EQ(b.xhi - b.xlo, 8.0f / r);
  EXPECT_FLOAT_EQ(b.xlo + b.xhi, 5.0f);
  EXPECT_EQ(b.ylo, -4.0f);
  // A horizontal range of 0 is widened about its value first, so the ratio
  // still holds and neither range collapses.
  b = {5.0f, 5.0f, 1.0f, 1.0f};
  mds::pltrat(b);
  EXPECT_FLOAT_EQ(b.xlo, 4.5f);
  EXPECT_FLOAT_EQ(b.xhi, 5.5f);
  EXPECT_FLOAT_EQ(b.yhi - b.ylo, r);
  EXPECT_FLOAT_EQ(b.ylo + b.yhi, 2.0f);
  b = {0.0f, 0.0f, -2.0f, 2.0f};
  mds::pltrat(b);
  // The widened range -0.5 to 0.5 is still too narrow for a height of 4, so it grows again to 5.5,
  // from -2.75 to 2.75.
  EXPECT_FLOAT_EQ(b.xhi - b.xlo, 4.0f / r);
  EXPECT_FLOAT_EQ(b.xlo, -b.xhi);
  EXPECT_EQ(b.ylo, -2.0f);
}

// The adaptor is chosen through the environment, so one probe program serves every layout; input
// holds the answers to the margin dialogue.
mdstest::Run probe(const std::string& dir, const std::string& adaptor, const std::string& input) {
  return mdstest::runProgram("plotprobe", dir, input, {}, {{"MDS_ADAPTOR", adaptor}}, 10.0);
}

const std::string kBanner = "\n\nPlot frame probe";
std::string dialogue(const std::string& kind) {
  return "\n\n\n                   PARAMETERS NOT CHECKED IN " + kind +
         " \n\nSet parameters A-F are   10   6   5  10   6   5\nInput choices, skips on null \"6I2\"";
}

TEST(PlotFrame, MarginDialogue) {
  struct Case {
    const char* adaptor;
    // The line is read as six fields of two characters. An empty line, the end of input, or a
    // first field of 0 or -1 keeps the defaults; otherwise fields not typed become 0 and those
    // past the sixth are ignored. Letters bring the question again.
    const char* input;
    const char* layout;  // grid, pixels, margins A-F, colour
    int dialogues;
  } cases[] = {
      {"cga", "\n", "   40   25  319  199  10   6   5  10   6   5  10", 1},
      {"cga", " 0 9 9 9 9 9\n", "   40   25  319  199  10   6   5  10   6   5  10", 1},
      {"cga", "-1 9 9 9 9 9\n", "   40   25  319  199  10   6   5  10   6   5  10", 1},
      {"cga", " 8 7 6 5 4 3\n", "   40   25  319  199   8   7   6   5   4   3  10", 1},
      {"cga", "20\n", "   40   25  319  199  20   0   0   0   0   0  10", 1},
      {"hercules", "12 1 2 3 4 5 6 7\n", "   80   43  719  347  12   1   2   3   4   5  10", 1},
      {"hercules", "ab\n 9\n", "   80   43  719  347   9   0   0   0   0   0  10", 2},
      {"hercules", "", "   80   43  719  347  10   6   5  10   6   5  10", 1},
      {"ega", "", "   80   25  639  349  12   6   7  10   6   5  10", 0},
      {"vga", "", "   80   30  639  479  10   6   5  10   6   5  10", 0},
  };
  for (const Case& c : cases) {
    std::string dir = mdstest::freshDir("margins");
    mdstest::Run r = probe(dir, c.adaptor, c.input);
    std::string what = std::string(c.adaptor) + " [" + c.input + "]";
    EXPECT_EQ(r.status, 0) << what << r.errors;
    // The EGA and VGA cases also get HERCULES here, which does no harm because they expect no
    // dialogue.
    std::string kind = std::string(c.adaptor) == "cga" ? "CGA" : "HERCULES";
    std::string want = kBanner;
    if (c.dialogues > 0) want += dialogue(kind);
    // A repeated question leaves out the line about unchecked parameters.
    if (c.dialogues > 1) want += "\n\nSet parameters A-F are   10   6   5  10   6   5\nInput choices, skips on null \"6I2\"";
    want += std::string("\nLayout ") + c.layout + "\n\n\nStop  0\n\n";
    EXPECT_EQ(r.screen, want) << what;
    mdstest::Picture p = mdstest::readPicture(dir + "/plotprobe-001.png");
    ASSERT_TRUE(p.ok) << what;
    EXPECT_NE(r.errors.find("Picture written to plotprobe-001.png"), std::string::npos) << r.errors;
  }
}

TEST(PlotFrame, TypedMarginsMoveTheAxes) {
  std::string dir = mdstest::freshDir("typed");
  // In fields of two this reads 20, 5, 5, 20, 6, 5; the fourth value touches the third because it
  // fills its field.
  mdstest::Run r = probe(dir, "cga", "20 5 520 6 5\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  mdstest::Picture p = mdstest::readPicture(dir + "/plotprobe-001.png");
  ASSERT_EQ(p.width, 320);
  ASSERT_EQ(p.height, 200);
  // X1 = 319 * 26 / 100 = 82, X2 = 319 * 95 / 100 = 303, Y1 = 199 * 20 / 100
  // = 39, Y2 = 199 * 90 / 100 = 179.
  for (int y = 39; y <= 179; ++y) EXPECT_EQ(p.at(82, y), 10) << y;
  for (int x = 82; x <= 303; ++x) EXPECT_EQ(p.at(x, 179), 10) << x;
  // The pixels just beyond the upper end and the right end are dark, so the axes stop exactly at
  // the box.
  EXPECT_EQ(p.at(82, 38), 0);
  EXPECT_EQ(p.at(304, 179), 0);
}

TEST(PlotFrame, NoAdaptorStops) {
  std::string dir = mdstest::freshDir("none");
  mdstest::Run r = probe(dir, "none", "");
  // The status is the 2 that the probe hands to enterPlotting.
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.screen, kBanner + "\nA graphics adaptor is needed to run this program\n\n\nStop  2\n\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

// A setting that names no adaptor, a typing error or an adaptor without
// graphics, is named with the values known, and the run takes the way of
// no adaptor.
TEST(PlotFrame, UnknownAdaptorSettingStops) {
  for (const char* setting : {"egaa", "MDA", "vga640"}) {
    std::string dir = mdstest::freshDir("unknown");
    mdstest::Run r = probe(dir, setting, "");
    EXPECT_EQ(r.status, 2) << setting;
    EXPECT_EQ(r.screen, kBanner + mdstest::noAdaptor(setting) + mdstest::stopLinesNow(2)) << setting;
    EXPECT_TRUE(std::filesystem::is_empty(dir)) << setting;
  }
}

}  // namespace
