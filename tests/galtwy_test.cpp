// Galtwy driven as a user drives it: SHE and ALS files in a folder, answers
// piped in under the VGA setting, then the screen, the stop and the
// pictures read back: the stars, the disparity line, the frame's texts.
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

using mdstest::pad;

// One line of a SHE file. The picture has a star at (delta, d) and a line through the points
// (delta, dhat).
struct ShePair {
  double delta, d, dhat;
};
// One line of an ALS file. It has no d, so the star stands at (delta, dhat), and subject decides
// which of the later pictures shows it.
struct AlsPair {
  double delta, dhat;
  int subject;
};

// The title field of 75 columns and the five characters of the mark make a heading of 80. The
// count line and one line for each pair follow, and the line ends are converted last, over the
// whole text.
std::string she(const std::string& title, const std::vector<ShePair>& pairs) {
  char buf[80];
  std::string s = pad(title, 75) + " SHEP\n";
  // The count takes four columns and the kind two, so four pairs give "   4 3".
  std::snprintf(buf, sizeof buf, "%4zu%2d\n", pairs.size(), 3);
  s += buf;
  int code = 0;
  for (const ShePair& p : pairs) {
    std::snprintf(buf, sizeof buf, "%8d%16.9f%16.9f%16.9f\n", ++code, p.delta, p.d, p.dhat);
    s += buf;
  }
  return mdstest::crlf(s);
}

// The title fills all 80 columns here, with no mark after it. Kind 2 gives pictures by subject; a
// test passes another kind to get a picture without stars.
std::string als(const std::string& title80, const std::vector<AlsPair>& pairs, int kind = 2) {
  char buf[80];
  std::string s = pad(title80, 80) + "\n";
  std::snprintf(buf, sizeof buf, "%4zu%2d\n", pairs.size(), kind);
  s += buf;
  for (const AlsPair& p : pairs) {
    // The subject has two columns, so 12 follows the last digit of dhat with no blank between.
    // Fields are told apart by column, not by spaces.
    std::snprintf(buf, sizeof buf, "%8d%16.9f%16.9f%2d\n", 0, p.delta, p.dhat, p.subject);
    s += buf;
  }
  return mdstest::crlf(s);
}

// The adaptor reaches the program through its environment. Input must hold every answer in order,
// the returns around each picture included.
mdstest::Run galtwy(const std::string& dir, const std::string& input, const std::string& adaptor = "vga") {
  return mdstest::runProgram("galtwy", dir, input, {}, {{"MDS_ADAPTOR", adaptor}}, 20.0);
}

// The VGA plot box.
constexpr int kX1 = 102, kX2 = 607, kY1 = 47, kY2 = 426;

// The axes are the left column and the bottom row of the box, since pixel rows count downwards. A
// failed ASSERT leaves only this helper; the calling test goes on.
void expectAxes(const Picture& p) {
  for (int y = kY1; y <= kY2; ++y) ASSERT_EQ(p.at(kX1, y), 10) << y;
  for (int x = kX1; x <= kX2; ++x) ASSERT_EQ(p.at(x, kY2), 10) << x;
}

// Lit pixels strictly inside the plot box.
int litInside(const Picture& p) {
  // The loops leave out column kX1 and row kY2, where the axes are lit. The top row and the right
  // column are counted, so an empty picture must be dark there too.
  int n = 0;
  for (int y = kY1; y < kY2; ++y)
    for (int x = kX1 + 1; x <= kX2; ++x) n += p.at(x, y) != 0;
  return n;
}

// The pixel mapping of bounds that fill the plot box.
struct Mapping {
  float sx, ox, sy, oy;
  // For bounds 0.8..3.2, sx is 505 / 2.4 = 210.42 and ox is -66.33, so 1.0 falls at 144.08, pixel
  // 144. sy is negative because values grow upwards while rows grow downwards.
  Mapping(float xlo, float xhi, float ylo, float yhi) {
    sx = (static_cast<float>(kX2) - static_cast<float>(kX1)) / (xhi - xlo);
    ox = static_cast<float>(kX1) - xlo * sx;
    sy = (static_cast<float>(kY1) - static_cast<float>(kY2)) / (yhi - ylo);
    oy = static_cast<float>(kY2) - ylo * sy;
  }
  // The cast drops the fraction. Float precision and the order of the operations therefore decide
  // the pixel of a value close to a whole number; a change to double could move it by one.
  int px(float u) const { return static_cast<int>(u * sx + ox); }
  int py(float v) const { return static_cast<int>(v * sy + oy); }
};

// The four strokes' ends and the centre of the star at (x, y).
void expectStar(const Picture& p, const Mapping& m, float x, float y, float rx, float ry, const std::string& what) {
  const int cx = m.px(x), cy = m.py(y);
  EXPECT_EQ(p.at(cx, cy), 10) << what;
  for (auto [u, v] : std::vector<std::pair<float, float>>{{x - rx, y}, {x + rx, y}, {x, y - ry}, {x, y + ry},
                                                         {x + rx, y + ry}, {x - rx, y - ry}, {x - rx, y + ry}})
    EXPECT_EQ(p.at(m.px(u), m.py(v)), 10) << what << " at " << u << "," << v;
  // A stroke spans a hundredth of the range, and a hundredth of 505 pixels is 5.05. Truncating
  // both ends can take a little off, hence the limit of 4.
  EXPECT_GE(m.px(x + rx) - m.px(x - rx), 4) << what << ": strokes a hundredth of the range";
}

// Reads one character cell from each row, both ends included: rows 13 to 17 give the five
// characters of "d hat".
std::string downText(const Picture& p, int column, int from, int to) {
  std::string s;
  for (int row = from; row <= to; ++row) s.push_back(mdstest::cellChar(p, column, row));
  return s;
}

const std::string kBanner = "\n\nGaltwy: Shepard diagram";
// The prompt names SHE whatever file is answered, so the ALS tests expect the same text.
std::string prompt(const std::string& file) {
  return mdstest::filePrompt("Input the vector for plotting [.SHE]", true, file);
}
const std::string kPress = "\n\nPress return to commence and terminate plotting\n";

// Dissimilarities 1 to 3, values 1 to 3 up: bounds 0.8..3.2 both ways.
const std::vector<ShePair> kShe = {{1.0, 1.0, 1.0}, {2.0, 3.0, 2.0}, {2.5, 1.5, 2.0}, {3.0, 3.0, 3.0}};

TEST(Galtwy, SheFileOnePictureWithStarsAndTheDisparityLine) {
  std::string dir = mdstest::freshDir("galtwy");
  mdstest::writeFile(dir + "/FIT.SHE", she("Four   pairs", kShe));
  // After the file name, one return starts the picture and one ends it.
  mdstest::Run r = galtwy(dir, "FIT.SHE\n\n\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  // The runs of blanks in the title are closed up: "Four   pairs" in the file shows as "Four
  // pairs".
  EXPECT_EQ(r.screen, kBanner + prompt("FIT.SHE") + "\n\nInput file identified as\n" + pad("Four pairs SHEP", 80) +
                          "\n" + kPress + mdstest::stopLinesNow(0));
  EXPECT_EQ(r.errors, "Picture written to galtwy-001.png\n\nSTOP \n");
  Picture p = mdstest::readPicture(dir + "/galtwy-001.png");
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.width, 640);
  EXPECT_EQ(p.height, 480);
  expectAxes(p);
  // The bounds are the values' range widened by a tenth at each end: 1..3 has a range of 2, so 0.2
  // is added on both sides.
  const Mapping m(0.8f, 3.2f, 0.8f, 3.2f);
  // Half a stroke is a two-hundredth of the range between the bounds. Both ranges are 2.4 here, so
  // one radius serves both directions.
  const float rx = 2.4f / 200.0f;
  for (const ShePair& s : kShe)
    expectStar(p, m, static_cast<float>(s.delta), static_cast<float>(s.d), rx, rx, std::to_string(s.delta));
  // The stars of the smallest and largest dissimilarity stand a twelfth of
  // the box's width inside its edges.
  EXPECT_NEAR(m.px(1.0f), kX1 + (kX2 - kX1) / 12.0, 1.0);
  // The margin of 0.2 in 2.4 is the twelfth. 3.0 maps to 564.92 and is cut to 564, which the
  // tolerance of one pixel allows.
  EXPECT_NEAR(m.px(3.0f), kX2 - (kX2 - kX1) / 12.0, 1.0);
  // The disparities: a line through (1, 1), (2, 2), (2.5, 2), (3, 3).
  for (auto [a, b] : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}}) {
    const int xa = m.px(static_cast<float>(kShe[a].delta)), ya = m.py(static_cast<float>(kShe[a].dhat));
    const int xb = m.px(static_cast<float>(kShe[b].delta)), yb = m.py(static_cast<float>(kShe[b].dhat));
    EXPECT_EQ(p.at(xa, ya), 10);
    // The middle of a segment lies away from the stars at its ends, so a lit pixel here comes from
    // the line itself.
    EXPECT_EQ(p.at((xa + xb) / 2, (ya + yb) / 2), 10) << a << "-" << b;
    EXPECT_EQ(p.at(xb, yb), 10);
  }
  // The second and third pairs share the disparity 2, so their segment stays in one pixel row and
  // can be tested at every column.
  const int flatY = m.py(2.0f);
  for (int x = m.px(2.0f); x <= m.px(2.5f); ++x) EXPECT_EQ(p.at(x, flatY), 10) << x;
  // The frame's texts.
  EXPECT_NE(mdstest::cellText(p, 1, 2, 80).find(" Four pairs SHEP "), std::string::npos);
  EXPECT_EQ(mdstest::cellText(p, 40, 29, 8), "delta ij");
  EXPECT_EQ(downText(p, 4, 11, 19), "d & d hat");
  EXPECT_EQ(mdstest::cellText(p, 16, 28, 6), "1.0000");
  EXPECT_EQ(mdstest::cellText(p, 7, 25, 6), "1.0000");
}

// Three subjects, each with pairs of its own slope.
std::vector<AlsPair> threeSubjects() {
  // The value is k * s / 2, so subject 1 runs from 0.5 to 2, subject 2 from 1 to 4 and subject 3
  // from 1.5 to 6. Subject 2 lies on the diagonal, which gives it equal bounds both ways.
  std::vector<AlsPair> v;
  for (int s = 1; s <= 3; ++s)
    for (int k = 1; k <= 4; ++k) v.push_back({static_cast<double>(k), static_cast<double>(k * s) / 2.0, s});
  return v;
}

// The 72 and 8 columns fill the heading completely, so a prefix put before it must push text off
// the end.
std::string alsTitle() { return pad("Three   subjects   of a test", 72) + "LOSTTEXT"; }

TEST(Galtwy, AlsFileAndItsSubjects) {
  std::string dir = mdstest::freshDir("galtwy");
  mdstest::writeFile(dir + "/SUBJ.ALS", als(alsTitle(), threeSubjects()));
  // Subject 2, an empty subject 0, subject 1; the trailing fields are blank.
  mdstest::Run r = galtwy(dir, "SUBJ.ALS\n\n\n     2     0     1\n\n\n\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(r.screen, kBanner + prompt("SUBJ.ALS") + "\n\nInput file identified as\n" +
                          pad("Three subjects of a test LOSTTEXT", 80) + "\n" + kPress +
                          "\nWould you like to see any of the  3 subjects ?\nInput the subject numbers [20I6], skips "
                          "on null \n" +
                          mdstest::stopLinesNow(0));
  EXPECT_EQ(r.errors,
            "Picture written to galtwy-001.png\nPicture written to galtwy-002.png\nPicture written to "
            "galtwy-003.png\nPicture written to galtwy-004.png\n\nSTOP \n");
  // All subjects: bounds 0.7..4.3 across and -0.05..6.55 up, no line.
  Picture all = mdstest::readPicture(dir + "/galtwy-001.png");
  ASSERT_TRUE(all.ok);
  expectAxes(all);
  EXPECT_EQ(downText(all, 4, 13, 17), "d hat");
  EXPECT_NE(mdstest::cellText(all, 1, 2, 80).find(" Three subjects of a test LOSTTEXT "), std::string::npos);
  // Upwards the values run from 0.5 to 6, and a tenth of 5.5 is 0.55, which takes the lower bound
  // below zero.
  Mapping m(0.7f, 4.3f, -0.05f, 6.55f);
  for (const AlsPair& a : threeSubjects())
    expectStar(all, m, static_cast<float>(a.delta), static_cast<float>(a.dhat), 3.6f / 200.0f, 6.6f / 200.0f,
               "all " + std::to_string(a.subject));
  // No disparity line: between the stars of subject 1 at k = 1 and 2.
  EXPECT_EQ(all.at((m.px(1.0f) + m.px(2.0f)) / 2, (m.py(0.5f) + m.py(1.0f)) / 2), 0);

  // Subject 2: its own bounds, 0.7..4.3 and 0.7..4.3; the heading prefixed
  // and its last 8 columns lost.
  Picture two = mdstest::readPicture(dir + "/galtwy-002.png");
  ASSERT_TRUE(two.ok);
  std::string head = mdstest::cellText(two, 1, 2, 80);
  EXPECT_NE(head.find(" Subj 2 Three subjects of a test "), std::string::npos) << head;
  EXPECT_EQ(head.find("LOST"), std::string::npos);
  Mapping m2(0.7f, 4.3f, 0.7f, 4.3f);
  for (int k = 1; k <= 4; ++k)
    expectStar(two, m2, static_cast<float>(k), static_cast<float>(k), 3.6f / 200.0f, 3.6f / 200.0f,
               "subject 2, " + std::to_string(k));

  // Subject 0: no pair, only the frame, with the start values' bounds.
  Picture none = mdstest::readPicture(dir + "/galtwy-003.png");
  ASSERT_TRUE(none.ok);
  expectAxes(none);
  EXPECT_EQ(litInside(none), 0);
  EXPECT_NE(mdstest::cellText(none, 1, 2, 80).find(" Subj 0 Three"), std::string::npos);
  // No pair replaces the start value of the minimum, so 999 is printed at both axes.
  EXPECT_EQ(mdstest::cellText(none, 16, 28, 6), "999.00");
  EXPECT_EQ(mdstest::cellText(none, 7, 25, 6), "999.00");

  Picture one = mdstest::readPicture(dir + "/galtwy-004.png");
  ASSERT_TRUE(one.ok);
  EXPECT_NE(mdstest::cellText(one, 1, 2, 80).find(" Subj 1 Three"), std::string::npos);
  // The 0 that was typed got a picture of its own, but the blank fields after the last number must
  // not be taken for more zeros.
  EXPECT_FALSE(std::filesystem::exists(dir + "/galtwy-005.png"));
}

TEST(Galtwy, SubjectNumbersInTheHeading) {
  // The number has two columns in the prefix: -3 just fits and 100 turns into asterisks. 999 gives
  // the heading unprefixed and uncut, as in the picture of all subjects.
  struct Case {
    const char* answer;
    const char* prefix;
  } cases[] = {
      {"    12", " Subj 12 Three"}, {"   999", " Three subjects of a test LOSTTEXT "},
      {"    -3", " Subj -3 Three"}, {"   100", " Subj ** Three"},
  };
  std::vector<AlsPair> pairs = threeSubjects();
  // One pair of subject 12 makes the question say 12 subjects, though 4 to 11 have no pairs: the
  // count is the largest number found.
  pairs.push_back({2.0, 2.0, 12});
  for (const Case& c : cases) {
    std::string dir = mdstest::freshDir("galtwy");
    mdstest::writeFile(dir + "/SUBJ.als", als(alsTitle(), pairs));
    mdstest::Run r = galtwy(dir, std::string("SUBJ.als\n\n\n") + c.answer + "\n\n");
    ASSERT_EQ(r.status, 0) << c.answer << r.errors;
    EXPECT_NE(r.screen.find("any of the 12 subjects ?"), std::string::npos) << r.screen;
    // The extension in small letters is accepted without the warning that an unexpected one
    // brings.
    EXPECT_EQ(r.screen.find("Warning"), std::string::npos);
    Picture p = mdstest::readPicture(dir + "/galtwy-002.png");
    ASSERT_TRUE(p.ok) << c.answer;
    std::string head = mdstest::cellText(p, 1, 2, 80);
    EXPECT_NE(head.find(c.prefix), std::string::npos) << c.answer << ": " << head;
  }
}

TEST(Galtwy, EndsAfterTheFirstPicture) {
  // The input follows the file name, and its first two returns belong to the first picture. Where
  // asks is true the question must appear, and a blank answer or the end of the input both finish
  // the run normally.
  struct Case {
    const char* what;
    std::string file;
    std::string input;
    bool asks;
  } cases[] = {
      {"one subject", als("One", {{1.0, 1.0, 1}, {2.0, 1.5, 1}}), "\n\n", false},
      {"no pairs", als("None", {}), "\n\n", false},
      {"a kind of its own", als("Odd", {{1.0, 1.0, 1}, {2.0, 1.5, 3}}, 4), "\n\n", false},
      {"a blank answer", als("Two", {{1.0, 1.0, 1}, {2.0, 1.5, 2}}), "\n\n\n", true},
      {"the end of the answers", als("Two", {{1.0, 1.0, 1}, {2.0, 1.5, 2}}), "\n\n", true},
  };
  for (const Case& c : cases) {
    std::string dir = mdstest::freshDir("galtwy");
    mdstest::writeFile(dir + "/F.ALS", c.file);
    mdstest::Run r = galtwy(dir, "F.ALS\n" + c.input);
    EXPECT_EQ(r.status, 0) << c.what << r.errors;
    EXPECT_EQ(r.screen.find("Would you like") != std::string::npos, c.asks) << c.what;
    EXPECT_TRUE(r.screen.ends_with(mdstest::stopLinesNow(0))) << c.what;
    EXPECT_TRUE(std::filesystem::exists(dir + "/galtwy-001.png")) << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir + "/galtwy-002.png")) << c.what;
  }
  // The empty pictures: the frame and its values, no star.
  std::string dir = mdstest::freshDir("galtwy");
  mdstest::writeFile(dir + "/F.ALS", als("Odd", {{1.0, 1.0, 1}, {2.0, 1.5, 3}}, 4));
  ASSERT_EQ(galtwy(dir, "F.ALS\n\n\n").status, 0);
  Picture p = mdstest::readPicture(dir + "/galtwy-001.png");
  expectAxes(p);
  EXPECT_EQ(litInside(p), 0);
  // The kind in the file chooses this label, not the extension: an ALS file of kind 2 has "d hat"
  // here.
  EXPECT_EQ(downText(p, 4, 11, 19), "d & d hat");
}

TEST(Galtwy, UnreadableSubjectListIsAskedAgain) {
  std::string dir = mdstest::freshDir("galtwy");
  mdstest::writeFile(dir + "/SUBJ.ALS", als(alsTitle(), threeSubjects()));
  // The word cannot be read as a number. The next line answers the repeated question, and the last
  // return serves the picture of subject 3.
  mdstest::Run r = galtwy(dir, "SUBJ.ALS\n\n\nthree\n     3\n\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::string question = "\nWould you like to see any of the  3 subjects ?";
  // Both questions are searched for as one text, which shows that nothing is printed between them.
  EXPECT_NE(r.screen.find(question + "\nInput the subject numbers [20I6], skips on null \n" + question),
            std::string::npos)
      << r.screen;
  EXPECT_TRUE(std::filesystem::exists(dir + "/galtwy-002.png"));
}

TEST(Galtwy, EqualValuesAreSpreadAboutThemselves) {
  std::string dir = mdstest::freshDir("galtwy");
  // Equal values have no range, and a tenth of it would leave bounds with no width to divide by. A
  // tenth of the value itself is used instead: 0.2 about 2 and 0.1 about 1.
  mdstest::writeFile(dir + "/FLAT.SHE", she("Flat", {{2.0, 1.0, 1.0}, {2.0, 1.0, 1.0}}));
  ASSERT_EQ(galtwy(dir, "FLAT.SHE\n\n\n").status, 0);
  Picture p = mdstest::readPicture(dir + "/galtwy-001.png");
  ASSERT_TRUE(p.ok);
  // Bounds 1.8..2.2 and 0.9..1.1: the star in the middle of the box.
  const Mapping m(1.8f, 2.2f, 0.9f, 1.1f);
  expectStar(p, m, 2.0f, 1.0f, 0.4f / 200.0f, 0.2f / 200.0f, "flat");
  EXPECT_NEAR(m.px(2.0f), (kX1 + kX2) / 2.0, 1.0);
}

TEST(Galtwy, FileNamesAndStops) {
  std::string dir = mdstest::freshDir("galtwy");
  mdstest::writeFile(dir + "/FIT.dat", she("Fit", kShe));
  mdstest::Run r = galtwy(dir, "FIT.dat\n\n\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.screen.find(prompt("FIT.dat") + "\n\nWarning extension dat given, while she expected\n"),
            std::string::npos)
      << r.screen;
  r = galtwy(dir, "\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.screen.ends_with("Input an existing file name " + mdstest::stopLinesNow(1))) << r.screen;
  std::string none = mdstest::freshDir("galtwy");
  mdstest::writeFile(none + "/FIT.SHE", she("Fit", kShe));
  r = galtwy(none, "FIT.SHE\n\n", "none");
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(
      r.screen.ends_with(kPress + "\nA graphics adaptor is needed to run this program" + mdstest::stopLinesNow(2)))
      << r.screen;
  EXPECT_FALSE(std::filesystem::exists(none + "/galtwy-001.png"));
  r = galtwy(none, "FIT.SHE\n\n", "egaa");
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(r.screen.ends_with(kPress + mdstest::noAdaptor("egaa") + mdstest::stopLinesNow(2)))
      << r.screen;
  EXPECT_FALSE(std::filesystem::exists(none + "/galtwy-001.png"));
}

TEST(Galtwy, HerculesAsksForMarginsBeforeEveryPicture) {
  std::string dir = mdstest::freshDir("galtwy");
  mdstest::writeFile(dir + "/SUBJ.ALS", als(alsTitle(), threeSubjects()));
  // Each picture takes one more return than under VGA, for its margins: three before the subject
  // numbers, then two for each of the two subjects.
  mdstest::Run r = galtwy(dir, "SUBJ.ALS\n\n\n\n     1     2\n\n\n\n\n", "hercules");
  ASSERT_EQ(r.status, 0) << r.errors;
  std::size_t asked = 0;
  // Each search starts one past the last match, so every question is counted once: one for the
  // first picture and one for each subject.
  for (std::size_t at = r.screen.find("PARAMETERS NOT CHECKED IN HERCULES"); at != std::string::npos;
       at = r.screen.find("PARAMETERS NOT CHECKED IN HERCULES", at + 1))
    ++asked;
  EXPECT_EQ(asked, 3u);
  Picture p = mdstest::readPicture(dir + "/galtwy-003.png");
  EXPECT_EQ(p.width, 720);
  EXPECT_EQ(p.height, 348);
}

}  // namespace
