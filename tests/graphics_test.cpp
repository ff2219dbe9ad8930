// The graphics screen: lines, the cell plane and its window and cursor, the
// box characters, and the pictures written as PNG files and read back with
// libpng.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "drive.h"
#include "picture.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/font.h"
#include "platform/graphics.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Scans the whole screen of the current mode through pixelAt and gathers the pixels with this
// colour index as (x, y) pairs counted from 0. A set has no drawing order and no duplicates, so it
// can be compared directly with the literal sets in the tests.
Pixels litPixels(int colour) {
  Pixels lit;
  for (int y = 0; y < platform::screenHeight(); ++y)
    for (int x = 0; x < platform::screenWidth(); ++x)
      if (platform::pixelAt(x, y) == colour) lit.insert({x, y});
  return lit;
}

// A fresh VGA screen whose pictures go to a folder of their own.
void freshScreen(int mode = platform::kModeVga) {
  // Named before the mode changes, because leaving a screen that still holds new drawing writes it
  // out as a picture, and that picture must land in this folder.
  platform::namePictures("layer", mdstest::freshDir("graphics"));
  platform::setmod(mode);
  platform::txtmod();
  platform::setmod(mode);
}

// Each case compares the exact set of lit pixels, so a pixel too many fails as surely as one
// missing. The reversed cases pin that the direction of drawing does not matter: at x = 5 the
// shallow line is at 1.5 and must give y = 2 from either end.
TEST(GraphicsLines, TableOfLines) {
  struct Case {
    const char* what;
    int x1, y1, x2, y2;
    Pixels want;
  } cases[] = {
      {"horizontal", 3, 5, 7, 5, {{3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}}},
      {"vertical", 2, 9, 2, 6, {{2, 6}, {2, 7}, {2, 8}, {2, 9}}},
      {"diagonal", 10, 10, 13, 13, {{10, 10}, {11, 11}, {12, 12}, {13, 13}}},
      {"rising diagonal", 0, 3, 3, 0, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
      // y = 3x/10, halves rounded up: 0 0 1 1 1 2 2 2 2 3 3.
      {"shallow",
       0,
       0,
       10,
       3,
       {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 3}, {10, 3}}},
      {"shallow reversed",
       10,
       3,
       0,
       0,
       {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 3}, {10, 3}}},
      // x = 2y/5 from the top end: 0 0 1 1 2 2.
      {"steep", 20, 0, 22, 5, {{20, 0}, {20, 1}, {21, 2}, {21, 3}, {22, 4}, {22, 5}}},
      {"steep reversed", 22, 5, 20, 0, {{20, 0}, {20, 1}, {21, 2}, {21, 3}, {22, 4}, {22, 5}}},
      {"single point", 4, 4, 4, 4, {{4, 4}}},
      {"crossing the left edge", -3, 0, 2, 0, {{0, 0}, {1, 0}, {2, 0}}},
      {"wholly outside", -10, -10, -1, -5, {}},
      {"far outside, ends on the screen", -2000000000, 7, 1, 7, {{0, 7}, {1, 7}}},
      {"far below", 5, 2000000000, 5, 2147483647, {}},
  };
  for (const Case& c : cases) {
    // Without a new screen for each case, the lines of earlier cases, drawn in the same colour,
    // would be counted too.
    freshScreen();
    platform::drline(c.x1, c.y1, c.x2, c.y2, 14);
    EXPECT_EQ(litPixels(14), c.want) << c.what;
  }
}

// The ends are as far apart as int allows, a difference of 4294967295 that a 32-bit int cannot
// hold, so the clipping has to work in something wider and still land on the exact pixels.
TEST(GraphicsLines, FarEndsCrossTheWholeScreen) {
  freshScreen();
  platform::drline(-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647, 9);
  Pixels lit = litPixels(9);
  // The line is y = x, and the screen runs out of rows before columns, so it shows (0, 0) to (479,
  // 479).
  EXPECT_EQ(lit.size(), 480u);
  for (int y = 0; y < 480; ++y) EXPECT_TRUE(lit.count({y, y})) << y;
  freshScreen();
  platform::drline(-1000000, 240, 1000000, 240, 9);
  EXPECT_EQ(litPixels(9).size(), 640u);
}

TEST(GraphicsLines, ViewportClipsAndColoursAreMasked) {
  freshScreen();
  platform::viewpt(12, 10, 5, 3);  // corners in any order
  // Only the low four bits of a colour count: 28 becomes 12 here, and the -1 further down becomes
  // 15. The line runs from x = 0 to 20, but the viewport keeps x = 5 to 12, both edges included.
  platform::drline(0, 3, 20, 3, 16 + 12);
  Pixels want;
  for (int x = 5; x <= 12; ++x) want.insert({x, 3});
  EXPECT_EQ(litPixels(12), want);
  platform::drline(8, 0, 8, 20, -1);
  // The pixel (8, 3) was lit in 12 by the first line and now shows the later colour.
  for (int y = 3; y <= 10; ++y) EXPECT_EQ(platform::pixelAt(8, y), 15) << y;
  EXPECT_EQ(platform::pixelAt(8, 2), 0);
  EXPECT_EQ(platform::pixelAt(8, 11), 0);
}

// Pixels and cells are separate records: a line across the screen changes what pixelAt returns but
// no character in the cell plane.
TEST(GraphicsLines, LinesLeaveTheCellsAlone) {
  freshScreen();
  platform::drline(0, 0, 639, 479, 10);
  for (int r = 1; r <= 30; ++r)
    for (int c = 1; c <= 80; ++c) EXPECT_EQ(platform::cellAt(c, r).ch, ' ');
  // getch reads the cell under the cursor. Calling it twice shows that reading neither uses the
  // character up nor changes it.
  platform::getch();
  EXPECT_EQ(platform::getch(), ' ');
}

// setcur, curcol and currow count from 1 within the window, while cellAt counts from 1 over the
// whole screen. The checks depend on converting between the two.
TEST(GraphicsCells, WindowAndCursor) {
  freshScreen();
  EXPECT_EQ(platform::curcol(), 1);
  EXPECT_EQ(platform::currow(), 1);
  platform::txtwin(11, 5, 20, 8);
  EXPECT_EQ(platform::curcol(), 1);
  EXPECT_EQ(platform::currow(), 1);
  platform::setcur(3, 2);
  EXPECT_EQ(platform::curcol(), 3);
  EXPECT_EQ(platform::currow(), 2);
  platform::txtfg(26);  // masked to 10
  platform::txtbg(2);
  platform::putch('Q', 1);
  EXPECT_EQ(platform::curcol(), 3) << "the cursor stays";
  EXPECT_EQ(platform::getch(), 'Q');
  // The window starts at (11, 5), so its position (3, 2) is screen cell (11 + 3 - 1, 5 + 2 - 1) =
  // (13, 6).
  platform::Cell cell = platform::cellAt(13, 6);
  EXPECT_EQ(cell.ch, 'Q');
  EXPECT_EQ(cell.foreground, 10);
  EXPECT_EQ(cell.background, 2);
  // Outside the window the cursor stays where it was.
  for (auto [c, r] : std::vector<std::pair<int, int>>{{0, 1}, {11, 1}, {1, 5}, {-5, 2}, {300, 2}, {2, 260}}) {
    // The window is 10 columns by 4 rows, so 11 and 5 are the first values refused. Row 260 has 4
    // as its low byte, a row within the window, so it would be accepted if the position were cut
    // to a byte.
    platform::setcur(c, r);
    EXPECT_EQ(platform::curcol(), 3) << c << "," << r;
    EXPECT_EQ(platform::currow(), 2) << c << "," << r;
  }
  platform::setcur(10, 4);
  EXPECT_EQ(platform::curcol(), 10);
  EXPECT_EQ(platform::currow(), 4);
  // A count runs to the window's edge and no further.
  platform::setcur(8, 1);
  // Column 8 of 10 leaves room for three of the five, in screen columns 18 to 20. The rest do not
  // wrap to the next row.
  platform::putch('x', 5);
  EXPECT_EQ(platform::cellAt(18, 5).ch, 'x');
  EXPECT_EQ(platform::cellAt(20, 5).ch, 'x');
  EXPECT_EQ(platform::cellAt(21, 5).ch, ' ');
  EXPECT_EQ(platform::curcol(), 8);
  // A window beyond the screen is cut to it; an empty one is refused.
  platform::txtwin(70, 25, 200, 90);
  // On the 80 by 30 screen the window keeps columns 70 to 80 and rows 25 to 30, which makes 11 by
  // 6, so this is its last cell.
  platform::setcur(11, 6);
  EXPECT_EQ(platform::curcol(), 11);
  platform::setcur(12, 1);
  EXPECT_EQ(platform::curcol(), 11);
  // The right edge, 9, lies left of the left edge, 10. A refused window leaves the earlier one and
  // its cursor as they were.
  platform::txtwin(10, 10, 9, 12);
  EXPECT_EQ(platform::curcol(), 11) << "refused";
}

TEST(GraphicsCells, CharactersAreDrawnFromTheFont) {
  freshScreen();
  platform::txtfg(12);
  platform::txtbg(1);
  platform::setcur(5, 3);
  platform::putch('A', 1);
  // Cell positions count from 1 and pixels from 0, so cell (5, 3) of 8 by 16 pixels starts at (32,
  // 32).
  const int x0 = 4 * 8, y0 = 2 * 16;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) {
      // Each glyph row is one byte with its highest bit as the leftmost pixel.
      bool ink = platform::kLarge['A' - platform::kFontFirst][y] & (0x80 >> x);
      // Pixels without ink stay 0 although the background is 1: the background is kept in the cell
      // and not painted.
      EXPECT_EQ(platform::pixelAt(x0 + x, y0 + y), ink ? 12 : 0) << x << "," << y;
    }
  EXPECT_EQ(platform::cellAt(5, 3).background, 1);
  // A character over another replaces it whole.
  platform::txtfg(14);
  platform::putch('.', 1);
  EXPECT_EQ(platform::getch(), '.');
  // The full stop has no ink at this pixel, so anything lit here would be left over from the 'A'.
  EXPECT_EQ(platform::pixelAt(x0 + 1, y0 + 6), 0);
}

// Runs in all four modes because the cell size differs between them, and the box characters must
// join up at each size.
TEST(GraphicsCells, BorderAndClearWindow) {
  for (int mode : {platform::kModeCga, platform::kModeEga, platform::kModeVga, platform::kModeHercules}) {
    freshScreen(mode);
    const int cols = platform::textColumns(), rows = platform::textRows();
    platform::txtfg(10);
    platform::border(1);
    EXPECT_EQ(platform::cellAt(1, 1).ch, platform::kBoxTopLeft);
    EXPECT_EQ(platform::cellAt(cols, 1).ch, platform::kBoxTopRight);
    EXPECT_EQ(platform::cellAt(1, rows).ch, platform::kBoxBottomLeft);
    EXPECT_EQ(platform::cellAt(cols, rows).ch, platform::kBoxBottomRight);
    for (int c = 2; c < cols; ++c) {
      EXPECT_EQ(platform::cellAt(c, 1).ch, platform::kBoxAcross);
      EXPECT_EQ(platform::cellAt(c, rows).ch, platform::kBoxAcross);
    }
    for (int r = 2; r < rows; ++r) {
      EXPECT_EQ(platform::cellAt(1, r).ch, platform::kBoxDown);
      EXPECT_EQ(platform::cellAt(cols, r).ch, platform::kBoxDown);
    }
    // The window has shrunk by a cell on each side; the cursor is at its
    // top left, screen cell (2, 2).
    EXPECT_EQ(platform::curcol(), 1);
    EXPECT_EQ(platform::currow(), 1);
    platform::putch('k', 1);
    EXPECT_EQ(platform::cellAt(2, 2).ch, 'k');
    platform::setcur(cols - 2, rows - 2);
    EXPECT_EQ(platform::curcol(), cols - 2);
    // The window is now cols - 2 wide, so this column would be on the right border, and the cursor
    // stays put.
    platform::setcur(cols - 1, 1);
    EXPECT_EQ(platform::curcol(), cols - 2) << "the border is outside the window";
    // The box's lines are two closed rectangles of unbroken pixels.
    const int w = platform::screenWidth(), cw = w / cols;
    const int ch = platform::screenHeight() / rows;
    // This can be less than the screen height: Hercules has 348 / 43 = 8 pixels a row, so the
    // cells cover 344 lines and the box ends above the last four.
    const int cellsHigh = rows * ch;
    for (int ring = 0; ring < 2; ++ring) {
      // Ring 0 is the outer rectangle and ring 1 the inner, three pixels further in. With the VGA
      // cell of 8 by 16 the outer one runs from (2, 6) to (637, 473) and the inner from (5, 9) to
      // (634, 470). The far edges are the mirrored offsets within the last cell.
      const int inX = ring == 0 ? cw / 2 - 2 : cw / 2 + 1;
      const int inY = ring == 0 ? ch / 2 - 2 : ch / 2 + 1;
      const int left = inX, right = cols * cw - 1 - (cw - 1 - (ring == 0 ? cw / 2 + 1 : cw / 2 - 2));
      const int top = inY, bottom = cellsHigh - 1 - (ch - 1 - (ring == 0 ? ch / 2 + 1 : ch / 2 - 2));
      for (int x = left; x <= right; ++x) {
        EXPECT_EQ(platform::pixelAt(x, top), 10) << mode << " ring " << ring << " x " << x;
        EXPECT_EQ(platform::pixelAt(x, bottom), 10) << mode << " ring " << ring << " x " << x;
      }
      for (int y = top; y <= bottom; ++y) {
        EXPECT_EQ(platform::pixelAt(left, y), 10) << mode << " ring " << ring << " y " << y;
        EXPECT_EQ(platform::pixelAt(right, y), 10) << mode << " ring " << ring << " y " << y;
      }
    }
    // Clearing blanks the window only.
    platform::txtbg(4);
    platform::drline(cw, ch, cw * 2 - 1, ch * 2 - 1, 7);
    // Clearing records the current background, 4, in the window's cells, while their pixels go to
    // 0, and it sends the cursor home.
    platform::clrwin();
    EXPECT_EQ(platform::cellAt(2, 2).ch, ' ');
    EXPECT_EQ(platform::cellAt(2, 2).background, 4);
    EXPECT_EQ(platform::pixelAt(cw + 1, ch + 1), 0);
    EXPECT_EQ(platform::cellAt(1, 1).ch, platform::kBoxTopLeft);
    EXPECT_EQ(platform::curcol(), 1);
    EXPECT_EQ(platform::currow(), 1);
  }
}

TEST(GraphicsPictures, RoundTripForEachMode) {
  struct Case {
    int mode, width, height, columns, rows;
  } cases[] = {
      {platform::kModeCga, 320, 200, 40, 25},
      {platform::kModeEga, 640, 350, 80, 25},
      {platform::kModeVga, 640, 480, 80, 30},
      {platform::kModeHercules, 720, 348, 80, 43},
  };
  for (const Case& c : cases) {
    std::string dir = mdstest::freshDir("png");
    platform::namePictures("roundtrip", dir);
    platform::setmod(c.mode + 256);  // only the low byte counts
    ASSERT_TRUE(platform::inGraphicsMode());
    EXPECT_EQ(platform::screenWidth(), c.width);
    EXPECT_EQ(platform::screenHeight(), c.height);
    EXPECT_EQ(platform::textColumns(), c.columns);
    EXPECT_EQ(platform::textRows(), c.rows);
    // One line in each of the sixteen colours. The last ends at x = 15 * 7 + 40 = 145, which fits
    // even the 320 pixels of CGA.
    for (int k = 0; k < 16; ++k) platform::drline(k * 7, 0, k * 7 + 40, c.height - 1, k);
    platform::txtfg(13);
    platform::setcur(c.columns, c.rows);
    platform::putch('W', 1);
    // The pixels are copied before txtmod, since pixelAt gives -1 once the screen is in text mode.
    std::vector<int> want;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) want.push_back(platform::pixelAt(x, y));
    platform::txtmod();
    EXPECT_FALSE(platform::inGraphicsMode());
    std::string path = platform::lastPicture();
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(dir));
    EXPECT_EQ(std::filesystem::path(path).filename().string().substr(0, 10), "roundtrip-");
    mdstest::Picture p = mdstest::readPicture(path);
    ASSERT_TRUE(p.ok) << path;
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);
    EXPECT_EQ(p.depth, 4);  // sixteen colours, two pixels a byte
    EXPECT_TRUE(p.paletted);
    // Sixteen entries of three bytes, red, green and blue. Colour k starts at byte 3k, so the
    // checks below read colours 0, 10 and 15.
    ASSERT_EQ(p.palette.size(), 48u);
    const std::vector<std::uint8_t> black = {0, 0, 0}, lightGreen = {85, 255, 85}, white = {255, 255, 255};
    EXPECT_EQ(std::vector<std::uint8_t>(p.palette.begin(), p.palette.begin() + 3), black);
    EXPECT_EQ(std::vector<std::uint8_t>(p.palette.begin() + 30, p.palette.begin() + 33), lightGreen);
    EXPECT_EQ(std::vector<std::uint8_t>(p.palette.begin() + 45, p.palette.end()), white);
    ASSERT_EQ(p.pixels.size(), want.size());
    // Differences are counted and checked once, as a check per pixel could report up to 307200
    // failures for a single picture.
    std::size_t differ = 0;
    for (std::size_t i = 0; i < want.size(); ++i) differ += p.pixels[i] != want[i];
    EXPECT_EQ(differ, 0u) << c.mode;
  }
}

// The file of the picture numbered `number` in the run.
std::string pictureFile(const std::string& dir, int number) {
  char name[32];
  std::snprintf(name, sizeof name, "/cycle-%03d.png", number);
  return dir + name;
}

TEST(GraphicsPictures, WrittenWhenFinishedAndOnlyWhenDrawn) {
  std::string dir = mdstest::freshDir("pictures");
  platform::namePictures("cycle", dir);
  platform::setmod(platform::kModeVga);
  platform::txtmod();
  EXPECT_TRUE(std::filesystem::is_empty(dir)) << "a blank screen is no picture";
  platform::setmod(platform::kModeVga);
  platform::drline(1, 1, 5, 5, 10);
  platform::waits(0.0f);  // a pause finishes the picture
  std::string first = platform::lastPicture();
  // This has to stop the test on failure: with an empty path, the size() - 7 below would wrap
  // round and substr would throw.
  ASSERT_EQ(std::filesystem::path(first).parent_path(), std::filesystem::path(dir));
  // The name ends in three digits and ".png", so the number starts seven characters from the end.
  // It is read from the file because the numbering carries on from pictures written earlier in the
  // same process.
  const int n = std::atoi(first.substr(first.size() - 7, 3).c_str());
  EXPECT_EQ(first, pictureFile(dir, n));
  platform::pausing();
  platform::txtmod();
  EXPECT_EQ(platform::lastPicture(), first) << "nothing new was drawn";
  platform::setmod(platform::kModeEga);
  platform::putch('a', 1);
  platform::pausing();
  EXPECT_EQ(platform::lastPicture(), pictureFile(dir, n + 1));
  EXPECT_EQ(mdstest::readPicture(pictureFile(dir, n + 1)).height, 350);
  // The setting names another folder.
  std::string other = mdstest::freshDir("elsewhere");
  ::setenv("MDS_PICTURES", other.c_str(), 1);
  // The screen is still in graphics mode after pausing, so new drawing starts a further picture.
  // MDS_PICTURES takes precedence over the folder given to namePictures, while the name and the
  // numbering carry on.
  platform::putch('b', 1);
  platform::txtmod();
  ::unsetenv("MDS_PICTURES");
  EXPECT_EQ(platform::lastPicture(), pictureFile(other, n + 2));
  EXPECT_TRUE(std::filesystem::exists(pictureFile(other, n + 2)));
  // A folder that does not exist: the picture cannot be written, which ends
  // the run with the write failure's status and a report naming it.
  platform::namePictures("cycle", dir + "/missing");
  // The unit set here is the one the failure report names.
  platform::scrunt(9);
  platform::setmod(platform::kModeVga);
  platform::putch('c', 1);
  const std::string missing = pictureFile(dir + "/missing", n + 3);
  // The exit happens in a child process, so the test program itself goes on. The expected text is
  // a regular expression, in which the dots around the path match whatever character stands there.
  EXPECT_EXIT(platform::txtmod(), testing::ExitedWithCode(102),
              "Picture cannot be written on unit 9 ." + missing + "., picture " + std::to_string(n + 3) +
                  ": No such file or directory");
  // Pictures n and n + 1 are in this folder. Picture n + 2 went to the other one, and the failed
  // write left neither a file nor the missing folder behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator{}), 2);
}

TEST(GraphicsAdaptor, FromTheSetting) {
  struct Case {
    const char* setting;
    int cls;
  } cases[] = {{"none", platform::kAdaptorNone}, {"cga", platform::kAdaptorCga},     {"EGA", platform::kAdaptorEga},
               {"vga", platform::kAdaptorVga},   {"Hercules", platform::kAdaptorHercules}, {"", platform::kAdaptorVga},
               {" e g a ", platform::kAdaptorEga}, {"egaa", platform::kAdaptorNone},
               {"mda", platform::kAdaptorNone}};
  for (const Case& c : cases) {
    ::setenv("MDS_ADAPTOR", c.setting, 1);
    // The setting is read afresh at each call. Case and blanks are ignored, even blanks inside the
    // name, but the whole name must match: "egaa" does not pass as "ega".
    EXPECT_EQ(platform::adaptr(), c.cls) << c.setting;
    // Only a value that names no adaptor is reported.
    const bool named = std::string(c.setting) != "egaa" && std::string(c.setting) != "mda";
    // "none" and a misspelt name give the same class, so only this second call tells them apart.
    // It returns the setting exactly as written.
    EXPECT_EQ(platform::unknownAdaptorSetting(), named ? "" : c.setting) << c.setting;
  }
  ::unsetenv("MDS_ADAPTOR");
  EXPECT_EQ(platform::adaptr(), platform::kAdaptorVga);
}

TEST(GraphicsAdaptor, TextModeDrawsNothing) {
  platform::txtmod();
  platform::drline(0, 0, 10, 10, 3);
  platform::putch('z', 1);
  platform::border(1);
  platform::clrwin();
  EXPECT_EQ(platform::getch(), ' ');
  // In text mode there are no pixels, and -1 keeps that apart from colour 0, which is a black
  // pixel.
  EXPECT_EQ(platform::pixelAt(0, 0), -1);
  // A number that selects no graphics mode leaves the screen in text mode.
  platform::setmod(7);
  EXPECT_FALSE(platform::inGraphicsMode());
}

}  // namespace
