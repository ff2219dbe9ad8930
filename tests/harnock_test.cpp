// Harnock driven as a user drives it, under the VGA setting: the dialogue,
// the frame of every cycle read back from its picture file, and the files
// it writes, which are those of the non-metric scaling program.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogue.h"
#include "drive.h"
#include "picture.h"
#include "scaling/animation.h"
#include "twoway.h"

namespace {

using mdstest::contains;
using mdstest::crlf;
using mdstest::DisData;
using mdstest::lines;
using mdstest::normalised;
using mdstest::pad;
using mdstest::Picture;
using mdstest::Points;
using mdstest::readFile;
using mdstest::writeFile;

struct Session : mdstest::Session {
  Picture picture(int k) const {
    char name[32];
    std::snprintf(name, sizeof name, "/harnock-%03d.png", k);
    return mdstest::readPicture(dir + name);
  }
  // The count of the picture files, numbered from 1.
  int pictures() const {
    int k = 0;
    while (picture(k + 1).ok) ++k;
    return k;
  }
};

// The answers of a run: files, dimensions, cycles, seconds, then `keys`
// (the return keys the frames wait for) and the two output files.
std::string answers(const std::string& start, const std::string& ndim, const std::string& cycles,
                    const std::string& keys) {
  return "data.dis\necho.txt\n" + start + "\n" + ndim + "\n" + cycles + "\n0\n" + keys + "out.vec\nout.she\n";
}

Session harnock(const std::string& dir, const std::string& input, const std::string& adaptor = "vga") {
  return {{dir, mdstest::runProgram("harnock", dir, input, {}, {{"MDS_ADAPTOR", adaptor}})}};
}

// Eight points of a space, scaled in two dimensions: the stress stays
// well above 0. Their acronyms tell in every cell whose they are.
const Points kSpace = {{0, 0, 0.5},   {3, 0.2, 0},    {0.4, 2, 1.5},    {2.6, 2.4, 0.2},
                       {1.5, 1.1, 2.5}, {0.2, 1.0, -1}, {2.0, -0.5, 1.0}, {3.2, 1.5, -0.8}};
// Their first two coordinates.
const Points kStart = {{0, 0}, {3, 0.2}, {0.4, 2}, {2.6, 2.4}, {1.5, 1.1}, {0.2, 1.0}, {2.0, -0.5}, {3.2, 1.5}};

std::string acronym(std::size_t i) { return std::string(4, static_cast<char>('A' + i)); }

// A DIS file of the distances of the points, with the given halves.
std::string disText(const std::string& heading, const Points& p, const std::vector<std::string>& halves) {
  DisData dis = mdstest::pointsDis(heading, p);
  dis.labels = false;
  std::string t = dis.text();
  for (std::size_t i = 0; i < p.size(); ++i) t += acronym(i) + halves[i] + "\n";
  return t;
}

std::string startText(const Points& p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "Start\n%3zu%3zu\n", p.size(), p[0].size());
  std::string t = buf;
  for (std::size_t i = 0; i < p.size(); ++i) {
    t += acronym(i) + "    ";
    for (double v : p[i]) {
      std::snprintf(buf, sizeof buf, "%12.5f", v);
      t += buf;
    }
    t += "\n";
  }
  return t;
}

struct Cell {
  int column, row;
};

// Where a frame of the VGA layout (80 x 30 cells, margins 10, 6, 5, 10, 6,
// 5) puts the points: their extent and a tenth of it on each side, widened
// to the plot ratio 8/11, mapped onto the plot box less the right strip.
std::vector<Cell> frameCells(const Points& p) {
  std::vector<float> x, y;
  for (const auto& r : p) {
    x.push_back(static_cast<float>(r[0]));
    y.push_back(r.size() > 1 ? static_cast<float>(r[1]) : 0.0f);
  }
  float xmin = x[0], xmax = x[0], ymin = y[0], ymax = y[0];
  for (std::size_t i = 1; i < x.size(); ++i) {
    xmin = std::min(xmin, x[i]);
    xmax = std::max(xmax, x[i]);
    ymin = std::min(ymin, y[i]);
    ymax = std::max(ymax, y[i]);
  }
  const float dx = (xmax - xmin) / 10.0f, dy = (ymax - ymin) / 10.0f;
  float xlo = xmin - dx, xhi = xmax + dx, ylo = ymin - dy, yhi = ymax + dy;
  const float ratio = 8.0f / 11.0f;
  const float d1 = xhi - xlo, d2 = yhi - ylo;
  if (d2 / d1 <= ratio) {
    const float h = (ratio * d1 - d2) / 2.0f;
    ylo -= h;
    yhi += h;
  } else {
    const float g = (d2 / ratio - d1) / 2.0f;
    xlo -= g;
    xhi += g;
  }
  const float sx = static_cast<float>(80 * 74) / (100.0f * (xhi - xlo));
  const float x0 = static_cast<float>(80 * 16) / 100.0f - xlo * sx;
  const float sy = static_cast<float>(30 * 79) / (100.0f * (ylo - yhi));
  const float y0 = static_cast<float>(30 * 10) / 100.0f - yhi * sy;
  std::vector<Cell> cells;
  for (std::size_t i = 0; i < x.size(); ++i)
    cells.push_back({static_cast<int>(x[i] * sx + x0), static_cast<int>(y[i] * sy + y0)});
  return cells;
}

// The heading box of a frame: columns 17 to 95 per cent, centred at 44.8.
int headingStart(const std::string& text) {
  return static_cast<int>(44.8f - static_cast<float>(text.size() / 2) + 0.5f);
}

void expectHeading(const Picture& p, const std::string& text) {
  const int start = headingStart(text);
  EXPECT_EQ(mdstest::cellText(p, 2, 2, 78), pad(std::string(static_cast<std::size_t>(start - 2), ' ') + text, 78));
}

// The plot area: rows 4 to 26, columns 14 to 79.
constexpr int kTop = 4, kBottom = 26, kLeft = 14, kRight = 79;

// The cells of the plot area that are not blank.
int writtenCells(const Picture& p) {
  int n = 0;
  for (int row = kTop; row <= kBottom; ++row)
    for (int column = kLeft; column <= kRight; ++column) n += mdstest::cellChar(p, column, row) != ' ';
  return n;
}

// The plot area shows the points' acronyms at their cells and nothing
// else, "*" in the later point's colour where labels fall on each other;
// colours[i] is point i's colour (none checked when empty).
void expectPoints(const Picture& p, const Points& config, const std::vector<int>& colours) {
  const std::vector<Cell> cells = frameCells(config);
  struct Shown {
    char c = ' ';
    int colour = 0;
  };
  std::vector<Shown> area(static_cast<std::size_t>(81 * 31));
  auto at = [&](int column, int row) -> Shown& { return area[static_cast<std::size_t>(row * 81 + column)]; };
  for (std::size_t i = 0; i < cells.size(); ++i)
    for (int k = 0; k < 4; ++k) {
      Shown& cell = at(cells[i].column + k, cells[i].row);
      cell.c = cell.c == ' ' ? acronym(i)[0] : '*';
      cell.colour = colours.empty() ? 0 : colours[i];
    }
  for (int row = kTop; row <= kBottom; ++row)
    for (int column = kLeft; column <= kRight; ++column) {
      int colour = 0;
      const char c = mdstest::cellChar(p, column, row, &colour);
      EXPECT_EQ(c, at(column, row).c) << column << " " << row;
      if (c != ' ' && !colours.empty()) {
        EXPECT_EQ(colour, at(column, row).colour) << column << " " << row;
      }
    }
}

// The percentage of each progress line's stress, as the frame shows it.
std::vector<std::string> percentages(const std::string& echo) {
  std::vector<std::string> out;
  for (const std::string& l : lines(echo))
    if (contains(l, "Gradient"))
      out.push_back(std::to_string(static_cast<int>(100 * std::atof(l.substr(9, 7).c_str()) + 0.5)));
  return out;
}

const std::vector<std::string> kBlankHalves(8, "    ");
const std::vector<int> kWhite(8, 15);

Session inFolder(const std::string& heading, const std::vector<std::string>& halves, const Points* start,
                 const std::string& input, const std::string& adaptor = "vga") {
  std::string dir = mdstest::freshDir("harnock");
  writeFile(dir + "/data.dis", disText(heading, kSpace, halves));
  if (start) writeFile(dir + "/start.vec", startText(*start));
  return harnock(dir, input, adaptor);
}

TEST(Harnock, DialogueFramesAndFiles) {
  Session s = inFolder("Eight   points  of a space", kBlankHalves, &kStart, answers("start.vec", "2", "3", "\n\n"));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  std::vector<std::string> shown = percentages(s.echo());
  ASSERT_EQ(shown.size(), 3u) << s.echo();
  const std::string last = shown.back();
  EXPECT_EQ(s.run.screen,
            "\n\nHarnock: two-way non-metric scaling, every cycle drawn" +
                mdstest::filePrompt("Input of the dissimilarities [.DIS]", true, "data.dis") +
                mdstest::filePrompt(mdstest::kEchoTitle, false, "echo.txt") + "\n\nData file is identified as\n" +
                pad("Eight   points  of a space", 80) + "\n" + "\nResets colour \"    \" as \"WHIT\"" +
                mdstest::filePrompt("Input of the starting configuration (optional) [.VEC]", true, "start.vec") +
                "\n\nWhat dimension solution vector is required? Input an integer < 10 "
                "\n2 dimensional solution required using two dimensional scaling\nfor  8 individuals\n"
                "\n\nInput starting vector identified as\n" +
                pad("Start", 80) + "\n" +
                "\n\nHow many cycles are required? Input an integer < 500 "
                "\n\nHow many seconds should each plot remain on the screen? "
                "\n\nPress return to commence and terminate plotting\n"
                "\n\n Stress " +
                pad("", 3 - last.size()) + last + "% after   3 cycles" +
                mdstest::filePrompt("Output of the final configuration [.VEC]", false, "out.vec") +
                mdstest::filePrompt("Output of the dissimilarities for a Shepard plot [.SHE]", false, "out.she") +
                mdstest::stopLinesNow(0));
  EXPECT_EQ(s.run.errors,
            "Picture written to harnock-001.png\nPicture written to harnock-002.png\n"
            "Picture written to harnock-003.png\nPicture written to harnock-004.png\n\nSTOP \n");
  // The progress lines go to the echo file only, then the closing line;
  // the seconds are not echoed.
  EXPECT_FALSE(contains(s.echo(), "seconds"));
  EXPECT_TRUE(s.echo().ends_with(crlf("after    3  cycles\n \n  Stress " + pad("", 3 - last.size()) + last +
                                      "% after   3 cycles\n")))
      << s.echo();

  // The first frame: the start normalised, each point at its cells; the
  // blank halves share colour 15.
  Picture first = s.picture(1);
  ASSERT_TRUE(first.ok);
  EXPECT_EQ(first.width, 640);
  EXPECT_EQ(first.height, 480);
  expectHeading(first, "Eight points of a space Stress=" + shown[0] + "% Cycle=1");
  expectPoints(first, normalised(kStart), kWhite);
  EXPECT_EQ(mdstest::cellText(first, 38, 29, 12), "Primary axis");
  std::string down;
  for (int row = 8; row <= 21; ++row) down.push_back(mdstest::cellChar(first, 4, row));
  EXPECT_EQ(down, "Secondary axis");
  for (int y = 47; y <= 426; ++y) ASSERT_EQ(first.at(102, y), 10) << y;
  for (int x = 102; x <= 607; ++x) ASSERT_EQ(first.at(x, 426), 10) << x;

  // The closing frame shows the configuration of the VEC file.
  Picture closing = s.picture(4);
  ASSERT_TRUE(closing.ok);
  expectHeading(closing, "Exercise complete Stress=" + last + "% Cycle=3");
  mdstest::VecData v = mdstest::parseVec(s.file("out.vec"));
  expectPoints(closing, v.rows, kWhite);
  EXPECT_EQ(v.acronyms[7], "HHHH");
  EXPECT_EQ(v.halves, kBlankHalves);
}

// The files are those of the non-metric scaling program, to the character.
TEST(Harnock, WritesWhatFostrelWrites) {
  std::string dir = mdstest::freshDir("harnock");
  DisData dis = mdstest::uniformDis("Random dissimilarities", 12, 7);
  writeFile(dir + "/data.dis", dis.text());
  Session s = harnock(dir, "data.dis\necho.txt\n\n2\n25\n0\n\n\nout.vec\nout.she\n");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_EQ(s.pictures(), 26);
  std::string fdir = mdstest::freshDir("fostrel");
  writeFile(fdir + "/data.dis", dis.text());
  mdstest::Run f = mdstest::runProgram("fostrel", fdir, "data.dis\necho.txt\n\n2\n25\nout.vec\nout.she\n\n");
  ASSERT_EQ(f.status, 0);
  EXPECT_EQ(s.file("out.vec"), readFile(fdir + "/out.vec"));
  EXPECT_EQ(s.file("out.she"), readFile(fdir + "/out.she"));
  // The echo file holds the same progress lines.
  std::vector<std::string> ours, theirs;
  for (const std::string& l : lines(s.echo()))
    if (contains(l, "Gradient")) ours.push_back(l);
  for (const std::string& l : lines(readFile(fdir + "/echo.txt")))
    if (contains(l, "Gradient")) theirs.push_back(l);
  EXPECT_EQ(ours, theirs);
  EXPECT_EQ(ours.size(), 4u);
}

TEST(Harnock, FramesAreDrawnOverEachOther) {
  Session s = inFolder("Eight points", kBlankHalves, nullptr, answers("", "2", "10", "\n\n"));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  std::vector<std::string> shown = percentages(s.echo());
  ASSERT_EQ(shown.size(), 10u);
  ASSERT_EQ(s.pictures(), 11);
  // Each frame shows its own cycle, and no more than the eight labels:
  // nothing of the frame before is left.
  for (int k = 1; k <= 10; ++k) {
    Picture p = s.picture(k);
    expectHeading(p, "Eight points Stress=" + shown[static_cast<std::size_t>(k - 1)] + "% Cycle=" + std::to_string(k));
    EXPECT_LE(writtenCells(p), 32) << k;
    EXPECT_GE(writtenCells(p), 8) << k;
  }
  expectHeading(s.picture(11), "Exercise complete Stress=" + shown.back() + "% Cycle=10");
  expectPoints(s.picture(11), mdstest::parseVec(s.file("out.vec")).rows, {});
}

TEST(Harnock, ColoursFromTheHalves) {
  const std::vector<std::string> halves = {"red ", "Red ", "RED ", "pink", "    ", "BLUE", "pink", "lgre"};
  Session s = inFolder("Colours", halves, &kStart, answers("start.vec", "2", "1", "\n"));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_TRUE(contains(s.run.screen, pad("Colours", 80) +
                                         "\n\nResets colour \"pink\" as \"WHIT\""
                                         "\nResets colour \"    \" as \"YELL\"\n\n" +
                                         pad("Input of the starting configuration (optional) [.VEC]", 55)))
      << s.run.screen;
  Picture p = s.picture(1);
  ASSERT_TRUE(p.ok);
  expectPoints(p, normalised(kStart), {4, 4, 4, 15, 14, 1, 15, 10});
  // The VEC file keeps the halves as read.
  EXPECT_EQ(mdstest::parseVec(s.file("out.vec")).halves, halves);
}

TEST(Harnock, OneCycleShowsOneFrameAndWaitsForNoKey) {
  // A key for the start of the plotting only: a wait for another would
  // take the name of the VEC file.
  Session s = inFolder("One cycle", kBlankHalves, nullptr, answers("", "2", "1", "\n"));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_EQ(s.pictures(), 1);
  EXPECT_TRUE(contains(s.run.screen, "% after   1 cycles\n\nOutput of the final configuration"));
  EXPECT_TRUE(contains(s.run.screen, "File is  out.she"));
  // The random start, as the first frame shows it.
  expectPoints(s.picture(1), normalised(mdstest::randomStart(8, 2)), kWhite);
}

TEST(Harnock, PerfectFitDrawsNothing) {
  // The plane's own distances from the plane's points.
  std::string dir = mdstest::freshDir("harnock");
  writeFile(dir + "/data.dis", disText("Perfect", kStart, kBlankHalves));
  writeFile(dir + "/start.vec", startText(kStart));
  Session s = harnock(dir, answers("start.vec", "2", "20", ""));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_EQ(s.pictures(), 0);
  EXPECT_FALSE(contains(s.run.screen, "Press return to commence"));
  EXPECT_TRUE(contains(s.run.screen,
                       "remain on the screen? \n\n Stress   0% after   1 cycles\n\nOutput of the final configuration"))
      << s.run.screen;
  EXPECT_TRUE(
      contains(s.echo(), crlf(" Stress  0.00000  Gradient  0.00000  Step length  0.20000  after    1  cycles\n")));
}

TEST(Harnock, OverlappingLabelsShowStars) {
  Points start = kStart;
  start[4] = start[3];    // EEEE on DDDD
  start[6][0] = start[1][0] + 0.05;  // GGGG partly on BBBB
  start[6][1] = start[1][1];
  Session s = inFolder("Overlaps", {"BLUE", "BLUE", "BLUE", "BLUE", "RED ", "BLUE", "YELL", "BLUE"}, &start,
                       answers("start.vec", "2", "1", "\n"));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  Picture p = s.picture(1);
  const std::vector<Cell> cells = frameCells(normalised(start));
  EXPECT_EQ(mdstest::cellText(p, cells[3].column, cells[3].row, 4), "****");
  EXPECT_NE(mdstest::cellText(p, cells[6].column, cells[6].row, 4).find('*'), std::string::npos);
  expectPoints(p, normalised(start), {1, 1, 1, 1, 4, 1, 14, 1});
}

TEST(Harnock, OneDimension) {
  Session s = inFolder("A line", kBlankHalves, nullptr, answers("", "1", "1", "\n"));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  // The second coordinates are 0: the vertical range comes from the plot
  // ratio about 0, whose row is 3 + 23.7 / 2.
  Points line = mdstest::randomStart(8, 1);
  for (auto& r : line) r.push_back(0.0);
  line = normalised(line);
  for (const Cell& c : frameCells(line)) EXPECT_EQ(c.row, 14);
  expectPoints(s.picture(1), line, kWhite);
}

// A run that goes on from its own output starts at a cycle count above 1:
// the background stays character 0, with which the plot area is cleared.
TEST(Harnock, ContinuedRunDrawsOnTheClearedArea) {
  Session first = inFolder("Continued", kBlankHalves, &kStart, answers("start.vec", "2", "2", "\n\n"));
  ASSERT_EQ(first.run.status, 0) << first.run.errors;
  std::filesystem::rename(first.dir + "/out.vec", first.dir + "/first.vec");
  Session s = harnock(first.dir, answers("first.vec", "2", "2", "\n\n"));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  std::vector<std::string> shown = percentages(s.echo());
  ASSERT_EQ(shown.size(), 2u);
  Picture p = s.picture(1);
  expectHeading(p, "Continued Stress=" + shown[0] + "% Cycle=3");
  expectPoints(p, normalised(mdstest::parseVec(first.file("first.vec")).rows), kWhite);
}

TEST(Harnock, Stops) {
  std::string dir = mdstest::freshDir("harnock");
  writeFile(dir + "/data.dis", disText("Stops", kSpace, kBlankHalves));
  DisData none = mdstest::uniformDis("Nothing kept", 5, 1);
  for (double& v : none.values) v = -1;
  writeFile(dir + "/none.dis", none.text());
  writeFile(dir + "/big.dis", mdstest::uniformDis("Too many", 101, 1).text());
  struct Case {
    std::string what, input, adaptor;
    int stop;
    std::string ending;  // of the screen, before the Stop line
  } cases[] = {
      {"blank data file", "\n", "vga", 1, "Input an existing file name "},
      {"blank echo file", "data.dis\n\n", "vga", 2, "Input a new file name "},
      {"too many cycles", "data.dis\necho.txt\n\n2\n500.2\n1\n", "vga", 3,
       "< 500 \n\nHow many seconds should each plot remain on the screen? "
       "\n\nRequired level 501 Space available for 500"},
      {"blank VEC file", "data.dis\necho.txt\n\n2\n1\n0\n\n\n", "vga", 4, "Input a new file name "},
      {"blank SHE file", "data.dis\necho.txt\n\n2\n1\n0\n\nout.vec\n\n", "vga", 5, "Input a new file name "},
      {"too many objects", "big.dis\necho.txt\n", "vga", 6, "\n\nRequired level ** Space available for **"},
      {"too many dimensions", "data.dis\necho.txt\n\n11\n", "vga", 7, "\n\nRequired level 11 Space available for 10"},
      {"no adaptor", "data.dis\necho.txt\n\n2\n5\n0\n\n", "none", 9,
       "\n\nPress return to commence and terminate plotting\n\nA graphics adaptor is needed to run this program"},
      {"unknown adaptor", "data.dis\necho.txt\n\n2\n5\n0\n\n", "egaa", 9,
       "\n\nPress return to commence and terminate plotting\n" + mdstest::noAdaptor("egaa")},
      {"nothing to scale", "none.dis\necho.txt\n", "vga", 10,
       "\n\nNo dissimilarities to scale: all are missing or too few individuals\n"},
      {"no dimension", "data.dis\necho.txt\n\n0\n", "vga", 10, "\n\nAt least one dimension is required\n"},
  };
  for (const Case& c : cases) {
    Session s = harnock(dir, c.input, c.adaptor);
    EXPECT_EQ(s.run.status, c.stop) << c.what << s.run.errors;
    EXPECT_TRUE(s.run.screen.ends_with(c.ending + "\n\n\nStop " + pad("", c.stop < 10 ? 1 : 0) +
                                       std::to_string(c.stop) + "\n\n"))
        << c.what << "\n"
        << s.run.screen;
    EXPECT_FALSE(contains(s.run.screen, "Press return to continue")) << c.what;
  }
  // Without an adaptor the first progress line is on the echo file, and
  // there is no picture.
  std::string bare = mdstest::freshDir("harnock");
  writeFile(bare + "/data.dis", disText("Stops", kSpace, kBlankHalves));
  Session s = harnock(bare, "data.dis\necho.txt\n\n2\n5\n0\n\n", "none");
  EXPECT_EQ(s.run.status, 9);
  EXPECT_TRUE(s.echo().ends_with(crlf("after    1  cycles\n"))) << s.echo();
  EXPECT_EQ(s.pictures(), 0);
}

TEST(Harnock, CgaAsksForMargins) {
  Session s = inFolder("Small screen", kBlankHalves, nullptr, answers("", "2", "3", "\n\n\n"), "cga");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_TRUE(contains(s.run.screen, "Press return to commence and terminate plotting\n\n\n\n"
                                     "                   PARAMETERS NOT CHECKED IN CGA \n\nSet parameters A-F are   10"
                                     "   6   5  10   6   5\nInput choices, skips on null \"6I2\"\n\n Stress "))
      << s.run.screen;
  ASSERT_EQ(s.pictures(), 4);
  Picture p = s.picture(4);
  EXPECT_EQ(p.width, 320);
  EXPECT_EQ(p.height, 200);
  // The left axis at 319 * 16 / 100 = 51, from 199 * 10 / 100 = 19 to
  // 199 * 89 / 100 = 177.
  for (int y = 19; y <= 177; ++y) EXPECT_EQ(p.at(51, y), 10) << y;
}

// A picture for every cycle drawn and one for the closing frame, numbered
// in the order they were drawn, in the folder of the setting; the seconds
// chosen are no pause when the screen is no terminal.
TEST(Harnock, LongRunWritesAPictureForEveryCycle) {
  std::string dir = mdstest::freshDir("harnock");
  writeFile(dir + "/data.dis", mdstest::pointsDis("Long run", mdstest::randomPoints(20, 3, 1.0, 9)).text());
  std::filesystem::create_directory(dir + "/frames");
  const auto begin = std::chrono::steady_clock::now();
  mdstest::Run r = mdstest::runProgram("harnock", dir, "data.dis\necho.txt\n\n2\n500\n30\n\n\nout.vec\nout.she\n",
                                       {}, {{"MDS_ADAPTOR", "vga"}, {"MDS_PICTURES", dir + "/frames"}}, 60.0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_LT(seconds, 30.0);
  const std::size_t at = r.screen.find("% after ");
  ASSERT_NE(at, std::string::npos);
  const int cycles = std::atoi(r.screen.substr(at + 8, 3).c_str());
  EXPECT_EQ(cycles, 500);
  std::string names;
  for (int k = 1; k <= cycles + 1; ++k) {
    char name[64];
    std::snprintf(name, sizeof name, "/frames/harnock-%03d.png", k);
    names += "Picture written to " + dir + name + "\n";
  }
  EXPECT_EQ(r.errors, names + "\nSTOP \n");
  Session s{dir + "/frames", r};
  EXPECT_EQ(s.pictures(), cycles + 1);
  expectHeading(s.picture(cycles), "Long run Stress=" + percentages(readFile(dir + "/echo.txt")).back() +
                                       "% Cycle=" + std::to_string(cycles));
  EXPECT_FALSE(std::filesystem::exists(dir + "/harnock-001.png"));
}

TEST(Harnock, FrameHeadings) {
  struct Case {
    const char* heading;
    int ipct, ictot;
    const char* shown;
  } cases[] = {
      {"Five   points  of a plane", 12, 7, "Five points of a plane Stress=12% Cycle=7"},
      {"", 0, 1, " Stress=0% Cycle=1"},
      {"Total", 100, 250, "Total Stress=100%Cycle=250"},
      {"  Leading blanks", 5, 1499, " Leading blanks Stress=5% Cycle=1499"},
      {"A heading of more than forty-one characters, cut", 31, 12,
       "A heading of more than forty-one characte Stress=31% Cycle=12"},
      {"Exercise complete", 3, 40, "Exercise complete Stress=3% Cycle=40"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mds::frameHeading(c.heading, c.ipct, c.ictot).trimmed(), c.shown) << c.heading;
}

}  // namespace
