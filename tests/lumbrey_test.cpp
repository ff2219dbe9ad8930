// Lumbrey driven as a user drives it: VEC files in a folder, answers piped
// in under the VGA setting, then the screen, the stop and the pictures
// read back cell by cell.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogue.h"
#include "drive.h"
#include "picture.h"

namespace {

using mdstest::Picture;

// One point of a VEC file. The acronym is the label drawn in the picture; acronym and colour take
// four columns apiece in the record, so blanks inside them count, as in "E F ". With one dimension
// vec() leaves y out.
struct Row {
  const char* acronym;
  const char* colour;
  double x, y;
};

using mdstest::pad;

// The heading of a VEC file: the title, the tag up to column 80.
std::string heading(const std::string& title, const std::string& tag) { return pad(title, 80 - tag.size()) + tag; }

// A VEC file: the heading, the size record and one record per row.
std::string vec(const std::string& title, const std::string& tag, const std::vector<Row>& rows, int dims = 2) {
  // Serves one or two dimensions: a larger dims would announce more values in the size record than
  // the rows hold, so the test with 26 dimensions builds its text by hand.
  std::string s = heading(title, tag) + "\n";
  char buf[64];
  // Two fields of three columns: five rows in two dimensions give "  5  2".
  std::snprintf(buf, sizeof buf, "%3zu%3d\n", rows.size(), dims);
  s += buf;
  for (const Row& r : rows) {
    s += pad(r.acronym, 4) + pad(r.colour, 4);
    // The value fills its twelve columns when negative, -1.0 being "-1.00000E+00", so neighbouring
    // values have no separator and are told apart by column alone.
    std::snprintf(buf, sizeof buf, "%12.5E", r.x);
    s += buf;
    if (dims > 1) {
      std::snprintf(buf, sizeof buf, "%12.5E", r.y);
      s += buf;
    }
    s += "\n";
  }
  // The line ends are converted once, over the finished text; the records above must therefore be
  // built with plain newlines.
  return mdstest::crlf(s);
}

// Runs the program in dir with input as its answers. The adaptor name travels in MDS_ADAPTOR, so a
// test can choose the screen layout, or a name that is refused, for a single run.
mdstest::Run lumbrey(const std::string& dir, const std::string& input, const std::string& adaptor = "vga") {
  return mdstest::runProgram("lumbrey", dir, input, {}, {{"MDS_ADAPTOR", adaptor}}, 20.0);
}

// Data ranges -1..2 across and -1..1 up, widened by a tenth: SX = 59.2 / 3.6
// cells a unit from 12.8 + 1.3 SX at 0; SY = -23.7 / 2.4 from 14.85 at 0.
const std::vector<Row> kFive = {
    {"AONE", "RED ", -1.0, 1.0},   // column 17.73, row 4.98
    {"BTWO", "BLUE", 0.0, 0.5},    // 34.18, 9.91
    {"CTRE", "lgre", 2.0, -1.0},   // 67.07, 24.73
    {"DTWO", "YELL", 0.0, 0.5},    // on BTWO
    {"E F ", "    ", 0.0, 0.0},    // 34.18, 14.85
};

const std::string kHead = "\n\nLumbrey: plot of a configuration";
// Runs of blanks as one blank.
std::string squeezed(const std::string& s) {
  // A blank is dropped when the last character kept is a blank too. A leading or trailing run thus
  // shrinks to one blank and does not vanish: "  a   b " becomes " a b ".
  std::string out;
  for (char c : s)
    if (c != ' ' || out.empty() || out.back() != ' ') out.push_back(c);
  return out;
}
// The screen text that follows a file once it is read. The heading is filled up to 80 columns and
// the count takes three, so 5 rows in 2 dimensions read "Number of individuals   5 solution in 2
// dimensions". The heading must be passed as the program shows it, with its runs of blanks already
// squeezed.
std::string identified(const std::string& heading, int rows, int dims) {
  char count[64];
  std::snprintf(count, sizeof count, "Number of individuals %3d solution in %d dimensions", rows, dims);
  return "\n\nInput vector identified as\n" + pad(heading, 80) + "\n\r" + count;
}
// The bounds are passed as text, nine characters wide as in "  -1.0000", so that a comparison
// covers their spacing and decimals as well as their values. They are the bounds before the
// widening by a tenth that the picture applies.
std::string question(const char* xlo, const char* xhi, const char* ylo, const char* yhi) {
  return std::string("\n\nX-axis plotting bounds are ") + xlo + " " + xhi + " \nY-axis plotting bounds are " + ylo +
         " " + yhi +
         " \n\nDo you wish to reset these values  X(axis), Y(axis), B(oth), N(o) or S(top) ? ";
}
const std::string kPress = "\n\nPress return to commence and terminate plotting\n";

// Returns void because the ASSERT macros need it. A failed ASSERT leaves this function but not the
// calling test, which goes on with its own checks.
void expectAxes(const Picture& p) {
  // The plot box of the VGA layout: X1 102, X2 607, Y1 47, Y2 426.
  for (int y = 47; y <= 426; ++y) ASSERT_EQ(p.at(102, y), 10) << y;
  for (int x = 102; x <= 607; ++x) ASSERT_EQ(p.at(x, 426), 10) << x;
  // One pixel above the vertical axis and one to the right of the horizontal axis must still be
  // background, which fixes where the two lines end.
  EXPECT_EQ(p.at(102, 46), 0);
  EXPECT_EQ(p.at(608, 426), 0);
}

TEST(Lumbrey, OnePictureOfOneFile) {
  std::string dir = mdstest::freshDir("lumbrey");
  // The title has runs of three blanks on purpose: the screen and the picture are expected to show
  // them as single blanks.
  mdstest::writeFile(dir + "/FIVE.VEC", vec("Five   points   of a test", " CLS", kFive));
  // The answers in order: the file name, N to keep the bounds, one return to start the plot and
  // one to end it, then S at the question that comes back after the picture.
  mdstest::Run r = lumbrey(dir, "FIVE.VEC\nN\n\n\nS\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  // The whole screen is compared, so any added, lost or reordered text fails here. The question
  // appears twice with the same bounds: a CLS file is plotted without a plot ratio, although its
  // ranges are 3 and 2.
  EXPECT_EQ(r.screen, kHead + mdstest::filePrompt("Input the vector for plotting [.VEC]", true, "FIVE.VEC") +
                          identified("Five points of a test CLS", 5, 2) +
                          question("  -1.0000", "   2.0000", "  -1.0000", "   1.0000") +
                          "\nResets colour \"    \" as \"WHIT\"" + kPress +
                          question("  -1.0000", "   2.0000", "  -1.0000", "   1.0000") + mdstest::stopLinesNow(0));
  // The note about the picture goes to the error stream, which is therefore not empty even in a
  // run that ends with status 0.
  EXPECT_EQ(r.errors, "Picture written to lumbrey-001.png\n\nSTOP \n");
  Picture p = mdstest::readPicture(dir + "/lumbrey-001.png");
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.width, 640);
  EXPECT_EQ(p.height, 480);
  expectAxes(p);
  int colour = 0;
  // A label starts in the cell left when the fractions of its position are cut off: 17.73 and 4.98
  // give column 17, row 4.
  EXPECT_EQ(mdstest::cellText(p, 17, 4, 5), "AONE ");
  EXPECT_EQ(mdstest::cellChar(p, 17, 4, &colour), 'A');
  EXPECT_EQ(colour, 4);
  // BTWO and DTWO share one position, so four stars from column 34 replace both labels; the blanks
  // on either side show that nothing else is drawn next to them.
  EXPECT_EQ(mdstest::cellText(p, 33, 9, 6), " **** ");
  EXPECT_EQ(mdstest::cellChar(p, 34, 9, &colour), '*');
  EXPECT_EQ(colour, 14) << "the stars are in the later point's colour";
  EXPECT_EQ(mdstest::cellText(p, 67, 24, 4), "CTRE");
  EXPECT_EQ(mdstest::cellChar(p, 67, 24, &colour), 'C');
  // The colour name "lgre" is in lower case in the file and is still recognised: it gives 10, and
  // the screen above reports no reset for it.
  EXPECT_EQ(colour, 10);
  // The blank inside "E F " is left out of the drawn label, so F stands right after E.
  EXPECT_EQ(mdstest::cellText(p, 33, 14, 4), " EF ");
  EXPECT_EQ(mdstest::cellChar(p, 34, 14, &colour), 'E');
  // 15 is the colour of WHIT, to which the blank colour name was reset.
  EXPECT_EQ(colour, 15);
  // The frame: heading, titles and tick values, in the drawing colour.
  EXPECT_EQ(mdstest::cellText(p, 31, 2, 28), " Five points of a test CLS  ");
  EXPECT_EQ(mdstest::cellChar(p, 32, 2, &colour), 'F');
  EXPECT_EQ(colour, 10);
  EXPECT_EQ(mdstest::cellText(p, 38, 29, 12), "Primary axis");
  EXPECT_EQ(mdstest::cellText(p, 16, 28, 6), "-1.000");
  EXPECT_EQ(mdstest::cellText(p, 7, 25, 6), "-1.000");
  std::string down;
  // The vertical title has one character per row, so its 14 characters are gathered from rows 8 to
  // 21 of column 4.
  for (int row = 8; row <= 21; ++row) down.push_back(mdstest::cellChar(p, 4, row));
  EXPECT_EQ(down, "Secondary axis");
  EXPECT_EQ(mdstest::cellChar(p, 1, 1), '?') << "a box character";
}

// Rows of 26 values go on in a record of 8 blanks and one value; the
// records that go on with a row are not taken for rows.
TEST(Lumbrey, RowsThatGoOnInFurtherRecords) {
  // Built by hand because vec() writes no more than two values per row.
  std::string text = heading("Five points in 26 dimensions", " CLS") + "\n  5 26\n";
  for (const Row& r : kFive) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%12.5E%12.5E", r.x, r.y);
    text += pad(r.acronym, 4) + pad(r.colour, 4) + buf;
    // Values 3 to 25 stay in the row's first record; before value 26 comes a line break and eight
    // blanks in the place of acronym and colour. The filler is 50, far outside the real
    // coordinates: a further record taken for a row, or a wrong column taken for x or y, would
    // show in the bounds expected below.
    for (int j = 3; j <= 26; ++j) text += std::string(j == 26 ? "\n        " : "") + " 0.50000E+02";
    text += "\n";
  }
  std::string dir = mdstest::freshDir("lumbrey");
  mdstest::writeFile(dir + "/WIDE.VEC", mdstest::crlf(text));
  mdstest::Run r = lumbrey(dir, "WIDE.VEC\nN\n\n\nS\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  // identified() does not fit here, because 26 dimensions are shown as a single "*".
  EXPECT_EQ(r.screen, kHead + mdstest::filePrompt("Input the vector for plotting [.VEC]", true, "WIDE.VEC") +
                          "\n\nInput vector identified as\n" + pad("Five points in 26 dimensions CLS", 80) +
                          "\n\rNumber of individuals   5 solution in * dimensions" +
                          question("  -1.0000", "   2.0000", "  -1.0000", "   1.0000") +
                          "\nResets colour \"    \" as \"WHIT\"" + kPress +
                          question("  -1.0000", "   2.0000", "  -1.0000", "   1.0000") + mdstest::stopLinesNow(0));
  Picture p = mdstest::readPicture(dir + "/lumbrey-001.png");
  ASSERT_TRUE(p.ok);
  // The labels stand in the same cells as for the two-dimensional file, so the other 24 dimensions
  // have no effect on the plot.
  EXPECT_EQ(mdstest::cellText(p, 17, 4, 5), "AONE ");
  EXPECT_EQ(mdstest::cellText(p, 67, 24, 4), "CTRE");
}

TEST(Lumbrey, BoundsLeavePointsOutAndEveryPictureIsAFile) {
  std::string dir = mdstest::freshDir("lumbrey");
  // No plot ratio applies to a CLS file, and the B answer ignores it in any case, so the typed
  // bounds are used as they stand.
  mdstest::writeFile(dir + "/FIVE.VEC", vec("Bounds", " CLS", kFive));
  // The picture of the typed bounds, then the ranges' own bounds once more.
  mdstest::Run r = lumbrey(dir, "FIVE.VEC\nb\n-1,1,-1,1\n\n\nq\nB\n-1 2\n-1 1\n\n\ns\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(r.screen.find(question("  -1.0000", "   2.0000", "  -1.0000", "   1.0000") +
                          "\nPlot ratio will be ignored. \nInput values [x1,x2], [y1,y2] as comma separated values.\n"),
            std::string::npos)
      << r.screen;
  // A reply outside X, Y, B, N and S asks again.
  EXPECT_NE(r.screen.find(question("  -1.0000", "   1.0000", "  -1.0000", "   1.0000") +
                          question("  -1.0000", "   1.0000", "  -1.0000", "   1.0000") + "\nPlot ratio will be ignored."),
            std::string::npos)
      << r.screen;
  // Two plots in one run give two numbered files, the first of which is not overwritten.
  EXPECT_EQ(r.errors, "Picture written to lumbrey-001.png\nPicture written to lumbrey-002.png\n\nSTOP \n");
  Picture p = mdstest::readPicture(dir + "/lumbrey-001.png");
  ASSERT_TRUE(p.ok);
  expectAxes(p);
  // Bounds -1.2..1.2 both ways: SX = 59.2 / 2.4 from 12.8 + 1.2 SX at 0;
  // SY = -23.7 / 2.4 from 14.85 at 0. CTRE at x = 2 is out.
  EXPECT_EQ(mdstest::cellText(p, 17, 4, 4), "AONE");
  EXPECT_EQ(mdstest::cellText(p, 42, 9, 4), "****");
  EXPECT_EQ(mdstest::cellText(p, 42, 14, 2), "EF");
  // Reads columns 14 to 76 of the plot rows and allows only blanks and the characters of the
  // labels that remain. C, T or R from CTRE would fail, wherever in that area it was drawn.
  for (int row = 3; row <= 26; ++row)
    EXPECT_EQ(mdstest::cellText(p, 14, row, 63).find_first_not_of(" AONE*F"), std::string::npos) << row;
  Picture second = mdstest::readPicture(dir + "/lumbrey-002.png");
  // With 2 back inside the horizontal bounds, CTRE returns to the cell it has in the plot with
  // default bounds.
  EXPECT_EQ(mdstest::cellText(second, 67, 24, 4), "CTRE");
}

// Bounds of 10^30: the tick values in the exponent form, rounded to the
// digits that the six characters hold, each tick its own label. The
// bounds -3E30 to 1E30 widen to -3.4E30 to 1.4E30: ticks at -3.0E30,
// -2.2E30, -1.4E30, -6.0E29, 2.0E29 and 1.0E30.
TEST(Lumbrey, HugeTickValuesAreRounded) {
  std::string dir = mdstest::freshDir("lumbrey");
  mdstest::writeFile(dir + "/FIVE.VEC", vec("Huge", " CLS", kFive));
  mdstest::Run r = lumbrey(dir, "FIVE.VEC\nb\n-3E30,1E30,-1,1\n\n\ns\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  Picture p = mdstest::readPicture(dir + "/lumbrey-001.png");
  ASSERT_TRUE(p.ok);
  // Six characters hold "2.0E29" but not "-2.2E30", so the negative values lose their decimal:
  // -2.2E30 becomes "-2E30". Squeezing the blanks leaves the exact columns of the labels out of
  // the comparison.
  EXPECT_EQ(squeezed(mdstest::cellText(p, 2, 28, 78)), " -3E30 -2E30 -1E30 -6E29 2.0E29 1.0E30 ");
}

TEST(Lumbrey, PlotRatioForScalingSolutions) {
  std::string dir = mdstest::freshDir("lumbrey");
  // The same points as in the CLS tests; the tag MDS2 is what brings the plot ratio into play.
  mdstest::writeFile(dir + "/MDS.VEC", vec("Scaling", "MDS2", kFive));
  // Ranges 3 and 2: the vertical one grows to 3 * 8/11 = 2.1818 about 0.
  mdstest::Run r = lumbrey(dir, "MDS.VEC\nn\n\n\nS\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  // The adjusted bounds show in the question after the plot, hence the search for it right behind
  // kPress. Half of 2.1818 on either side of 0 gives -1.0909 and 1.0909.
  EXPECT_NE(r.screen.find(kPress + question("  -1.0000", "   2.0000", "  -1.0909", "   1.0909")), std::string::npos)
      << r.screen;
  // X imposes the ratio too: 0..1 across against 2 up grows to 2 * 11/8.
  r = lumbrey(dir, "MDS.VEC\nX\n0 1\n\n\nS\n");
  // 2 * 11/8 is 2.75, and 1.375 on either side of the middle 0.5 gives -0.875 and 1.875.
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::string reset = "\nResets colour \"    \" as \"WHIT\"";
  EXPECT_NE(r.screen.find("\nPlot ratio will be imposed. Input values [x1,x2] as comma separated values.\n" + reset + kPress +
                          question("  -0.8750", "   1.8750", "  -1.0000", "   1.0000")),
            std::string::npos)
      << r.screen;
  // Y: a vertical range of 0 grows to 3 * 8/11 about its value.
  r = lumbrey(dir, "MDS.VEC\nY\n2,2\n\n\nS\n");
  // 3 * 8/11 is 2.1818, laid about 2: from 0.9091 to 3.0909.
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(r.screen.find("\nPlot ratio will be imposed. Input values [y1,y2] as comma separated values.\n" + reset + kPress +
                          question("  -1.0000", "   2.0000", "   0.9091", "   3.0909")),
            std::string::npos)
      << r.screen;
  // A horizontal range of 0 is widened about its value first (to 1.8..2.2),
  // then to 2 * 11/8 for the vertical range.
  r = lumbrey(dir, "MDS.VEC\nx\n2,2\n\n\nS\n");
  // The width 2.75 is laid about 2, from 0.6250 to 3.3750; the first widening to 1.8..2.2 leaves
  // no trace in the result.
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(r.screen.find(kPress + question("   0.6250", "   3.3750", "  -1.0000", "   1.0000")), std::string::npos)
      << r.screen;
}

TEST(Lumbrey, TwoSetSolutions) {
  struct Case {
    const char* tag1;
    const char* tag2;
    // Whether the first file's tag makes the program ask for a second file.
    bool asks;
  } cases[] = {
      {"UNFX", "UNFY", true},  {" BIPX", " BIPY", true}, {" ALS", " ALS", true},
      {"ALS ", "ALS ", true},   {"MDS2", "MDS2", false},  {" CLS", " CLS", false},
  };
  for (const Case& c : cases) {
    std::string dir = mdstest::freshDir("lumbrey");
    mdstest::writeFile(dir + "/ROWS.VEC", vec("Two sets", c.tag1, {{"R1  ", "RED ", 0.0, 0.0}, {"R2  ", "pink", 1.0, 1.0}}));
    mdstest::writeFile(dir + "/COLS.VEC", vec("Two sets", c.tag2, {{"C1  ", "RED ", 0.5, 0.0}, {"C2  ", "GREE", 0.0, 1.0}}));
    // The answers are the same in all cases. Where no second file is asked for, COLS.VEC reaches
    // the bounds question, which does not accept it and asks again, so the N behind it still finds
    // its place.
    mdstest::Run r = lumbrey(dir, "ROWS.VEC\nCOLS.VEC\nN\n\n\nS\n");
    EXPECT_EQ(r.status, 0) << c.tag1 << r.errors;
    std::string second = mdstest::filePrompt("Input the second vector for plotting [.VEC]", true, "COLS.VEC");
    // Compares two truth values, so a prompt that appears when it should not fails as well as one
    // that is missing.
    EXPECT_EQ(r.screen.find(second) != std::string::npos, c.asks) << c.tag1 << r.screen;
    if (!c.asks) continue;
    // The heading is the second file's, column 80 blanked.
    std::string second80 = heading("Two sets", c.tag2);
    // Index 79 is column 80. UNFY becomes UNF, while "ALS " already ends in a blank and stays as
    // it is.
    second80[79] = ' ';
    // From here to the end of the loop body this name hides the function heading(), so second80
    // has to be built before it.
    const std::string heading = squeezed(second80);
    // The count is that of the second file alone, although the points of both files are plotted.
    EXPECT_NE(r.screen.find(identified(heading, 2, 2)), std::string::npos) << c.tag1 << r.screen;
    // The tags of a pair differ in column 80 at most, and that must not count as different
    // headings.
    EXPECT_EQ(r.screen.find("Caution"), std::string::npos) << c.tag1;
    // "pink" is no known colour and becomes WHIT. RED is known, yet in the second file it turns to
    // YELL while the first file keeps it, so the two sets stay distinguishable.
    EXPECT_NE(r.screen.find("\nResets colour \"pink\" as \"WHIT\" in the first vector"
                            "\nResets colour \"RED \" as \"YELL\" in the second vector"),
              std::string::npos)
        << c.tag1 << r.screen;
    Picture p = mdstest::readPicture(dir + "/lumbrey-001.png");
    ASSERT_TRUE(p.ok) << c.tag1;
    EXPECT_NE(mdstest::cellText(p, 1, 2, 80).find(" " + heading + " "), std::string::npos) << c.tag1;
    // The points of both files, each in its colour; C1's red became yellow.
    // Ranges 0..1 both ways: columns 12.8 + 59.2 (1 + 10 x) / 12, rows
    // 3 + 23.7 (11 - 10 y) / 12.
    struct Point {
      // Cells after cutting off the fractions. C1 at 0.5, 0 lies at column 12.8 + 59.2 * 6 / 12 =
      // 42.4 and row 3 + 23.7 * 11 / 12 = 24.7, hence 42 and 24.
      int column, row;
      const char* text;
      int colour;
    } points[] = {{17, 24, "R1", 4}, {67, 4, "R2", 15}, {42, 24, "C1", 14}, {17, 4, "C2", 2}};
    for (const Point& pt : points) {
      int colour = 0;
      EXPECT_EQ(mdstest::cellText(p, pt.column, pt.row, 2), pt.text) << c.tag1;
      mdstest::cellChar(p, pt.column, pt.row, &colour);
      EXPECT_EQ(colour, pt.colour) << c.tag1 << " " << pt.text;
    }
  }
}

TEST(Lumbrey, HeadingsThatDifferAreOnlyAWarning) {
  std::string dir = mdstest::freshDir("lumbrey");
  mdstest::writeFile(dir + "/A.VEC", vec("First set", " BIPX", {{"A1  ", "BLUE", 0.0, 0.0}, {"A2  ", "BLUE", 1.0, 1.0}}));
  // Differs from the first file in title, extension and number of rows, so one run covers both
  // messages and a second set of a single point.
  mdstest::writeFile(dir + "/B.dat", vec("Other set", " BIPY", {{"B1  ", "GREE", 1.0, 0.0}}));
  mdstest::Run r = lumbrey(dir, "A.VEC\nB.dat\nN\n\n\nS\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  // One search string holds the prompt, the extension warning, the caution and the heading, which
  // fixes their order. The heading shown is the second file's, without the Y of column 80.
  EXPECT_NE(r.screen.find(mdstest::filePrompt("Input the second vector for plotting [.VEC]", true, "B.dat") +
                          "\n\nWarning extension dat given, while vec expected\n\n\nCaution headings do not appear to "
                          "match!!\n" +
                          identified("Other set BIP", 1, 2)),
            std::string::npos)
      << r.screen;
  EXPECT_TRUE(std::filesystem::exists(dir + "/lumbrey-001.png"));
}

TEST(Lumbrey, SecondFileMayBeLeftOut) {
  std::string dir = mdstest::freshDir("lumbrey");
  mdstest::writeFile(dir + "/A.VEC", vec("Half", "UNFX", {{"A1  ", "BLUE", 0.0, 0.0}, {"A2  ", "pink", 1.0, 1.0}}));
  // The empty second line answers the prompt for the second file.
  mdstest::Run r = lumbrey(dir, "A.VEC\n\nN\n\n\nS\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  // The newline right after "WHIT" matters: it rules out the words "in the first vector", which
  // belong to plots of two files.
  EXPECT_NE(r.screen.find("\nResets colour \"pink\" as \"WHIT\"\n"), std::string::npos) << r.screen;
  // With a single file the heading keeps its last column, so the full tag UNFX is shown.
  EXPECT_NE(r.screen.find(identified("Half UNFX", 2, 2)), std::string::npos) << r.screen;
}

TEST(Lumbrey, OneDimension) {
  std::string dir = mdstest::freshDir("lumbrey");
  // The y values given here do not reach the file, since vec() writes one value per row for one
  // dimension.
  mdstest::writeFile(dir + "/LINE.VEC", vec("Line", " CLS", {{"L1  ", "RED ", -1.0, 0}, {"L2  ", "RED ", 1.0, 0}}, 1));
  mdstest::Run r = lumbrey(dir, "LINE.VEC\nN\n\n\nS\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  // The second coordinates read as 0; their range of 0 is widened to -1..1.
  EXPECT_NE(r.screen.find(identified("Line CLS", 2, 1) + "\nRange too narrow, automatic adjustment used" +
                          question("  -1.0000", "   1.0000", "  -1.0000", "   1.0000")),
            std::string::npos)
      << r.screen;
  Picture p = mdstest::readPicture(dir + "/lumbrey-001.png");
  // Row 14.85 for 0; columns 12.8 + 59.2 / 12 and 12.8 + 59.2 * 11 / 12.
  EXPECT_EQ(mdstest::cellText(p, 17, 14, 2), "L1");
  // Both labels stand in row 14, the middle of the widened vertical range.
  EXPECT_EQ(mdstest::cellText(p, 67, 14, 2), "L2");
}

TEST(Lumbrey, Stops) {
  std::string dir = mdstest::freshDir("lumbrey");
  mdstest::writeFile(dir + "/FIVE.VEC", vec("Five", " CLS", kFive));
  // Together the two files hold 201 points, which the program refuses with status 3 once both are
  // read.
  std::vector<Row> many(150, Row{"MANY", "BLUE", 0.5, 0.5});
  std::vector<Row> more(51, Row{"MORE", "RED ", 0.5, 0.5});
  mdstest::writeFile(dir + "/MANY.VEC", vec("Many", " BIPX", many));
  mdstest::writeFile(dir + "/MORE.VEC", vec("Many", " BIPY", more));
  struct Case {
    const char* what;
    const char* input;
    const char* adaptor;
    int status;
    // Only the end of the screen is compared; what comes before it is covered by the other tests.
    std::string ending;
  } cases[] = {
      {"blank name", "\n", "vga", 1, "Input an existing file name " + mdstest::stopLinesNow(1)},
      {"no adaptor", "FIVE.VEC\nN\n\n", "none", 2,
       "Press return to commence and terminate plotting\n\nA graphics adaptor is needed to run this program\n\n\nStop  "
       "2\n\n"},
      {"unknown adaptor", "FIVE.VEC\nN\n\n", "egaa", 2,
       "Press return to commence and terminate plotting\n" + mdstest::noAdaptor("egaa") + mdstest::stopLinesNow(2)},
      {"too many points", "MANY.VEC\nMORE.VEC\n", "vga", 3,
       "Input vector identified as\nMany BIP" + std::string(72, ' ') + "\n\nToo much data input" +
           mdstest::stopLinesNow(3)},
      {"stop at once", "FIVE.VEC\ns\n", "vga", 0, "N(o) or S(top) ? " + mdstest::stopLinesNow(0)},
      {"end of the answers", "FIVE.VEC\n", "vga", 0, "N(o) or S(top) ? " + mdstest::stopLinesNow(0)},
  };
  // The cases share one folder. None of them may leave a picture there, and one that did would
  // make the cases after it fail too.
  for (const Case& c : cases) {
    mdstest::Run r = lumbrey(dir, c.input, c.adaptor);
    EXPECT_EQ(r.status, c.status) << c.what << r.errors;
    EXPECT_TRUE(r.screen.ends_with(c.ending)) << c.what << "\n" << r.screen;
    EXPECT_FALSE(std::filesystem::exists(dir + "/lumbrey-001.png")) << c.what;
  }
}

TEST(Lumbrey, CgaAsksForMargins) {
  std::string dir = mdstest::freshDir("lumbrey");
  mdstest::writeFile(dir + "/FIVE.VEC", vec("Five", " CLS", kFive));
  // One more return than under VGA: the empty line after the margin prompt skips it, and the
  // preset values stay.
  mdstest::Run r = lumbrey(dir, "FIVE.VEC\nN\n\n\n\nS\n", "cga");
  ASSERT_EQ(r.status, 0) << r.errors;
  // The margin prompt comes between the plot and the next question, and the bounds are unchanged
  // by it.
  EXPECT_NE(r.screen.find(kPress + "\n\n\n                   PARAMETERS NOT CHECKED IN CGA \n\nSet parameters A-F are   10 "
                                   "  6   5  10   6   5\nInput choices, skips on null \"6I2\"" +
                          question("  -1.0000", "   2.0000", "  -1.0000", "   1.0000")),
            std::string::npos)
      << r.screen;
  Picture p = mdstest::readPicture(dir + "/lumbrey-001.png");
  // The picture has the size of the CGA screen, so the axis positions of expectAxes() do not apply
  // and the vertical axis is checked by itself.
  EXPECT_EQ(p.width, 320);
  EXPECT_EQ(p.height, 200);
  // X1 = 319 * 16 / 100 = 51, Y2 = 199 * 89 / 100 = 177.
  for (int y = 19; y <= 177; ++y) EXPECT_EQ(p.at(51, y), 10) << y;
}

}  // namespace
