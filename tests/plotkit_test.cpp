// The plot kit: colour names to colour codes, the tidied heading, texts in
// boxes, and the points of a picture with their cells, their stars on
// overlaps, the bounds that leave points out, and the echo lines.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/plotkit.h"
#include "common/records.h"
#include "common/runframe.h"
#include "drive.h"
#include "platform/console.h"
#include "platform/graphics.h"

namespace {

using mds::Label;

std::vector<Label> labels(std::initializer_list<const char*> names) {
  std::vector<Label> v;
  for (const char* n : names) v.emplace_back(n);
  return v;
}

std::string coloured(std::vector<Label>& rows, std::vector<Label>& columns, const char* rowEnding = " in the rows",
                     const char* columnEnding = " in the columns") {
  testing::internal::CaptureStdout();
  mds::colour(rows, columns, rowEnding, columnEnding);
  platform::screenFlush();
  return testing::internal::GetCapturedStdout();
}

std::string codes(const std::vector<Label>& v) {
  std::string s;
  for (const Label& l : v) s += l.str() + " ";
  return s;
}

TEST(PlotKit, ColoursOfRowsAndColumns) {
  auto rows = labels({"BLUE", "blue", "PINK", "PINK"});
  auto columns = labels({"BLUE", "RED "});
  std::string screen = coloured(rows, columns, " in the individual colours", " in the attribute colours");
  EXPECT_EQ(codes(rows), "^^01 ^^01 ^^15 ^^15 ");
  EXPECT_EQ(codes(columns), "^^14 ^^04 ");
  EXPECT_EQ(screen,
            "\nResets colour \"PINK\" as \"WHIT\" in the individual colours"
            "\nResets colour \"BLUE\" as \"YELL\" in the attribute colours");
  EXPECT_EQ(mds::colourNumber(rows[2]), 15);
  EXPECT_EQ(mds::colourNumber(columns[1]), 4);
  // Codes stay as they are.
  EXPECT_EQ(coloured(rows, columns), "");
  EXPECT_EQ(codes(rows), "^^01 ^^01 ^^15 ^^15 ");
}

TEST(PlotKit, UnknownNamesGetFreeColoursUntilNoneIsLeft) {
  std::vector<Label> rows;
  for (int i = 0; i < 16; ++i) rows.emplace_back(std::string("X") + static_cast<char>('a' + i));
  std::vector<Label> none;
  std::string screen = coloured(rows, none, "", "");
  std::string want;
  for (int i = 0; i < 15; ++i) {
    want += std::string("\nResets colour \"X") + static_cast<char>('a' + i) + "  \" as \"" +
            mds::kColourNames[static_cast<std::size_t>(14 - i)].str() + "\"";
    EXPECT_EQ(mds::colourNumber(rows[static_cast<std::size_t>(i)]), 15 - i) << i;
  }
  want += "\nToo many colours required\nResets colour \"Xp  \" as \"WHIT\"";
  EXPECT_EQ(screen, want);
  EXPECT_EQ(mds::colourNumber(rows[15]), 15);
}

TEST(PlotKit, BlankAndLowerCaseNames) {
  auto rows = labels({"    ", "lgre", "Red ", "    "});
  auto columns = labels({"red ", "cyan"});
  std::string screen = coloured(rows, columns);
  EXPECT_EQ(codes(rows), "^^15 ^^10 ^^04 ^^15 ");
  EXPECT_EQ(codes(columns), "^^14 ^^03 ");
  EXPECT_EQ(screen,
            "\nResets colour \"    \" as \"WHIT\" in the rows"
            "\nResets colour \"red \" as \"YELL\" in the columns");
}

// One set of names: names in any case keep their colour, the others share
// one free colour per distinct text, the messages without an ending.
TEST(PlotKit, ColoursOfOneSet) {
  for (bool lineBefore : {false, true}) {
    auto names = labels({"red ", "Red ", "RED ", "pink", "    ", "pink"});
    testing::internal::CaptureStdout();
    mds::colset(names, lineBefore);
    platform::screenFlush();
    const std::string screen = testing::internal::GetCapturedStdout();
    EXPECT_EQ(codes(names), "^^04 ^^04 ^^04 ^^15 ^^14 ^^15 ");
    const std::string lead = lineBefore ? "\n\n" : "\n";
    EXPECT_EQ(screen, lead + "Resets colour \"pink\" as \"WHIT\"" + lead + "Resets colour \"    \" as \"YELL\"");
  }
}

TEST(PlotKit, HeadingBlanksSqueezed) {
  mds::Heading h = "   Two   words";
  mds::hdjust(h);
  EXPECT_EQ(h.trimmed(), " Two words");
}

std::string row(int number, int from, int to) {
  std::string s;
  for (int c = from; c <= to; ++c) s.push_back(platform::cellAt(c, number).ch);
  return s;
}

std::string column(int number, int from, int to) {
  std::string s;
  for (int r = from; r <= to; ++r) s.push_back(platform::cellAt(number, r).ch);
  return s;
}

mds::PlotLayout vgaLayout() {
  platform::namePictures("kit", mdstest::freshDir("kit"));
  mds::PlotLayout layout;
  mds::pltvga(layout);
  return layout;
}

TEST(PlotKit, TextBoxes) {
  mds::PlotLayout layout = vgaLayout();
  // The heading strip: 63 cells from column 12.8; "ABCD" centred at 44.4.
  mds::txtbox(layout, 95.0f, 16.0f, 1.0f, 10.0f, 1, 0, "ABCD");
  EXPECT_EQ(row(2, 41, 46), " ABCD ");
  // An odd length: K / 2 is taken in integers, so the centre 44.8 starts
  // it at 43 (42 with a half).
  mds::txtbox(layout, 95.0f, 17.0f, 20.0f, 20.0f, 1, 0, "ABCDE");
  EXPECT_EQ(row(6, 42, 48), " ABCDE ");
  // Down the left strip, one character a row from row 14.85 - 7.
  mds::txtbox(layout, 10.0f, 1.0f, 10.0f, 89.0f, 0, 1, "Secondary axis");
  EXPECT_EQ(column(4, 7, 22), " Secondary axis ");
  // A text longer than its box is cut: a box of 20 per cent holds 16 cells.
  mds::txtbox(layout, 60.0f, 40.0f, 50.0f, 50.0f, 1, 0, "0123456789abcdefghijklmnop");
  EXPECT_EQ(row(15, 31, 48), " 0123456789abcdef ");
  platform::txtmod();
}

// A box holds its length rounded to whole cells: 19.4 per cent of the 80
// columns 16 cells (15.52), 79 per cent of the 30 rows 24 (23.7).
TEST(PlotKit, BoxLengthsAreRounded) {
  mds::PlotLayout layout = vgaLayout();
  EXPECT_EQ(mds::boxLength(layout, 60.0f, 40.6f, 50.0f, 50.0f, 1, 0), 16);
  EXPECT_EQ(mds::boxLength(layout, 10.0f, 1.0f, 10.0f, 89.0f, 0, 1), 24);
  // Centred at column 40.24 less 8, and at row 14.85 less 12.
  mds::txtbox(layout, 60.0f, 40.6f, 50.0f, 50.0f, 1, 0, "0123456789abcdefghijklmnop");
  EXPECT_EQ(row(15, 31, 48), " 0123456789abcdef ");
  mds::txtbox(layout, 10.0f, 1.0f, 10.0f, 89.0f, 0, 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(column(4, 2, 27), " ABCDEFGHIJKLMNOPQRSTUVWX ");
  platform::txtmod();
}

TEST(PlotKit, PointsAtTheirCellsWithStarsAndBounds) {
  mds::PlotLayout layout = vgaLayout();
  std::string dir = mdstest::freshDir("echo");
  ASSERT_TRUE(mds::openNew(mds::kUnitEcho, dir + "/echo.txt"));
  // Bounds 0..10 across and 0..5 up: SX = 80 * 74 / 1000 = 5.92 cells a
  // unit, OX = 12.8; SY = -30 * 79 / 500 = -4.74, OY = 3 + 23.7 = 26.7.
  const mds::PlotBounds b{0.0f, 10.0f, 0.0f, 5.0f};
  const std::array<float, 7> x = {0.0f, 10.0f, 5.0f, 5.0f, 2.0f, 10.001f, 3.0f};
  const std::array<float, 7> y = {0.0f, 5.0f, 2.5f, 2.5f, 1.0f, 1.0f, -0.001f};
  const std::array<Label, 7> acronyms = {"LOW ", "HIGH", "MID ", "MIDS", "A B ", "OUT ", "DOWN"};
  const std::array<Label, 7> codes = {"^^01", "^^02", "^^03", "^^04", "^^05", "^^06", "^^07"};
  mds::drawPoints(layout, b, {x, y, acronyms, codes}, true);
  mds::closeUnit(mds::kUnitEcho);
  EXPECT_EQ(row(26, 12, 15), "LOW ");
  EXPECT_EQ(platform::cellAt(12, 26).foreground, 1);
  // MIDS falls on MID: its first three letters collide, its S is new.
  EXPECT_EQ(row(14, 42, 46), "***S ");
  EXPECT_EQ(platform::cellAt(42, 14).foreground, 4);
  // Blanks of an acronym are skipped without a move.
  EXPECT_EQ(row(21, 24, 26), "AB ");
  int high = 0;
  for (int r = 1; r <= 30; ++r) {
    high += row(r, 1, 80).find("HIGH") != std::string::npos;
    EXPECT_EQ(row(r, 1, 80).find("OUT"), std::string::npos);
    EXPECT_EQ(row(r, 1, 80).find("DOWN"), std::string::npos);
  }
  EXPECT_EQ(high, 1) << "a point on the bounds is drawn";
  EXPECT_EQ(mdstest::readFile(dir + "/echo.txt"),
            mdstest::crlf(" \n"
                          " Coordinates for LOW  are     0.000000     0.000000\n"
                          " Coordinates for HIGH are    10.000000     5.000000\n"
                          " Coordinates for MID  are     5.000000     2.500000\n"
                          " Coordinates for MIDS are     5.000000     2.500000\n"
                          " Coordinates for A B  are     2.000000     1.000000\n"));
  platform::txtmod();
}

TEST(PlotKit, BackgroundIsTheMiddleCell) {
  mds::PlotLayout layout = vgaLayout();
  // A dot in the middle cell makes the dot the background: letters on
  // blank cells become stars, letters on dots are written.
  platform::setcur(42, 14);
  platform::putch('.', 1);
  platform::setcur(21, 4);
  platform::putch('.', 1);
  const mds::PlotBounds b{0.0f, 10.0f, 0.0f, 5.0f};
  // (1.4, 4.6): column 12.8 + 8.288 = 21.09, row 26.7 - 21.80 = 4.90.
  const std::array<float, 1> x = {1.4f};
  const std::array<float, 1> y = {4.6f};
  const std::array<Label, 1> acronyms = {"AB  "};
  const std::array<Label, 1> codes = {"^^15"};
  mds::drawPoints(layout, b, {x, y, acronyms, codes}, false);
  EXPECT_EQ(row(4, 21, 23), "A* ");
  platform::txtmod();
}

}  // namespace

namespace {

TEST(PlotKit, TextBoxesThatBlankTheirEnds) {
  mds::PlotLayout layout = vgaLayout();
  // A text drawn over one a character longer at each end leaves nothing
  // of it; without the blanks it would.
  mds::txtbox(layout, 95.0f, 16.0f, 1.0f, 10.0f, 1, 0, "xABCDEy");
  mds::txtbox(layout, 95.0f, 16.0f, 1.0f, 10.0f, 1, 0, "ABCDE", true);
  EXPECT_EQ(row(2, 40, 48), "  ABCDE  ");
  mds::txtbox(layout, 95.0f, 16.0f, 10.0f, 20.0f, 1, 0, "xABCDEy");
  mds::txtbox(layout, 95.0f, 16.0f, 10.0f, 20.0f, 1, 0, "ABCDE");
  EXPECT_EQ(row(5, 40, 48), " xABCDEy ");
  // Down the screen the blanks are the cells above and below.
  mds::txtbox(layout, 10.0f, 1.0f, 10.0f, 89.0f, 0, 1, "Secondary axis!");
  mds::txtbox(layout, 10.0f, 1.0f, 10.0f, 89.0f, 0, 1, "Secondary axis", true);
  EXPECT_EQ(column(4, 7, 22), " Secondary axis ");
  // A blank that would fall off the screen is not written anywhere else.
  platform::setcur(70, 20);
  platform::putch('#', 1);
  mds::txtbox(layout, 4.0f, 0.0f, 1.0f, 10.0f, 1, 0, "AB", true);
  EXPECT_EQ(row(2, 1, 3), "AB ");
  EXPECT_EQ(platform::cellAt(70, 20).ch, '#');
  platform::txtmod();
}

TEST(PlotKit, HeadingBoxMayStartFurtherRight) {
  mds::PlotLayout layout = vgaLayout();
  // Columns 16 to 95 per cent centre "ABCD" at 44.4; 17 to 95 at 44.8.
  mds::headingBox(layout, "ABCD");
  EXPECT_EQ(row(2, 41, 46), " ABCD ");
  mds::headingBox(layout, "WXYZ", {.clearEnds = true, .headingShift = 1});
  EXPECT_EQ(row(2, 41, 47), "  WXYZ ");
  platform::txtmod();
}

TEST(PlotKit, PointsOnAGivenBackground) {
  mds::PlotLayout layout = vgaLayout();
  const mds::PlotBounds b{0.0f, 10.0f, 0.0f, 5.0f};
  const mds::CellScale cell = mds::cellScale(layout, b);
  EXPECT_FLOAT_EQ(cell.sx, 5.92f);
  EXPECT_FLOAT_EQ(cell.ox, 12.8f);
  EXPECT_FLOAT_EQ(cell.sy, -4.74f);
  EXPECT_FLOAT_EQ(cell.oy, 26.7f);
  EXPECT_EQ(cell.column(1.4f), 21);
  EXPECT_EQ(cell.row(4.6f), 4);
  // Cells cleared with character 0 are free when 0 is the background;
  // blank cells then count as written.
  for (int c = 21; c <= 22; ++c) {
    platform::setcur(c, 4);
    platform::putch('\0', 1);
  }
  const std::array<float, 1> x = {1.4f};
  const std::array<float, 1> y = {4.6f};
  const std::array<Label, 1> acronyms = {"ABC "};
  const std::array<Label, 1> codes = {"^^15"};
  mds::drawPoints(layout, b, {x, y, acronyms, codes}, false, '\0');
  EXPECT_EQ(row(4, 21, 23), "AB*");
  platform::txtmod();
}

TEST(PlotKit, ExtentOfValues) {
  float low = 0, high = 0;
  const std::array<float, 4> v = {2.0f, -1.0f, 3.0f, 2.5f};
  mds::vecrng(v, low, high);
  EXPECT_EQ(low, -1.0f);
  EXPECT_EQ(high, 3.0f);
  const std::array<float, 1> one = {0.5f};
  mds::vecrng(one, low, high);
  EXPECT_EQ(low, 0.5f);
  EXPECT_EQ(high, 0.5f);
  // No report and no widening of a narrow range.
  testing::internal::CaptureStdout();
  const std::array<float, 2> same = {1.0f, 1.0f};
  mds::vecrng(same, low, high);
  platform::screenFlush();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(low, high);
}

}  // namespace
