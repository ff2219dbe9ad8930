// Hobkirt driven as a user drives it: a VEC or MAT file in a folder, the
// names, seeds and subset size piped in, then the screen, the stop and the
// subset file compared to the character. The shuffled order is checked
// against an independent implementation of the generator and the shuffle
// (tests/data/hobkirt_reference.py, its figures in hobkirt_reference.txt).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogue.h"
#include "drive.h"
#include "reference.h"

namespace {

using mdstest::crlf;
using mdstest::pad;
using mdstest::readFile;
using mdstest::writeFile;

const std::string kBanner = "\n\nHobkirt: a random subset of the rows of a data file";
const std::string kInputTitle = "Input of the prepared standard data file [.MAT or .VEC]";
const std::string kVecTitle = "File for random subset of the vector [.VEC]";
const std::string kMatTitle = "File for random subset of the matrix [.MAT]";
const std::string kSeeds = "\n\nInput random number seeds (three integers) ";
const std::string kGenerated = "\nAcronyms are being generated, insufficient or missing acronyms.";

std::string question(int n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "\n\nWhat size subset of %3d is required \"I3\" ", n);
  return buf;
}

std::string sizeRecord(int n, int m) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%3d%3d", n, m);
  return buf;
}

// Row i of the test files: its label, and the values i + j/100 (columns j),
// which keep five significant digits, written as G12.5 writes them.
std::string rowLabel(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "R%03dH%03d", i % 1000, i % 1000);
  return buf;
}

std::string vecRow(int i, int m) {
  std::string s = rowLabel(i);
  for (int j = 1; j <= m; ++j) {
    double v = i + j / 100.0;
    int before = v < 10 ? 1 : v < 100 ? 2 : 3;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%8.*f    ", 5 - before, v);
    s += buf;
    // A row of more than 25 values goes on after eight blanks.
    if (j % 25 == 0 && j < m) s += "\n        ";
  }
  return s;
}

std::string columnLabels(int m) {
  std::string s;
  for (int j = 1; j <= m; ++j) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "C%03dT   \n", j);
    s += buf;
  }
  return s;
}

// The VEC file of rows 1..n, heading padded to 80, with `labels` column
// labels.
std::string vecFile(const std::string& heading, int n, int m, int labels) {
  std::string s = pad(heading, 80) + "\n" + sizeRecord(n, m) + "\n";
  for (int i = 1; i <= n; ++i) s += vecRow(i, m) + "\n";
  return crlf(s + columnLabels(labels));
}

std::string subsetHeading(const std::string& heading) { return pad(heading, 75) + " RSUB"; }

struct Session {
  mdstest::Run run;
  std::string dir;
  std::string out;  // the subset file, empty when none was written
};

Session hobkirt(const std::string& name, const std::string& text, const std::string& answers,
                const std::string& outName) {
  Session s;
  s.dir = mdstest::freshDir("hobkirt");
  writeFile(s.dir + "/" + name, text);
  s.run = mdstest::runProgram("hobkirt", s.dir, answers);
  if (std::filesystem::exists(s.dir + "/" + outName)) s.out = readFile(s.dir + "/" + outName);
  return s;
}

std::string answers(const std::string& in, const std::string& out, const std::string& seeds, const std::string& size) {
  return in + "\n" + out + "\n" + seeds + "\n" + size + "\n\n";
}

std::vector<std::string> records(const std::string& text) {
  std::vector<std::string> r;
  for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    r.push_back(text.substr(at, end - at));
  return r;
}

// The row numbers of a subset file, from its row labels.
std::vector<int> rowsOf(const std::string& file, int recordsPerRow) {
  std::vector<std::string> r = records(file);
  std::vector<int> rows;
  if (r.size() < 2) return rows;
  int l = std::stoi(r[1].substr(0, 3));
  for (int k = 0; k < l; ++k) rows.push_back(std::stoi(r[2 + static_cast<std::size_t>(k * recordsPerRow)].substr(1, 3)));
  return rows;
}

std::vector<int> referenceOrder(const std::string& name) {
  static const auto reference = mdstest::readReference(mdstest::dataFile("hobkirt_reference.txt"));
  std::vector<int> order;
  for (double v : reference.at(name)) order.push_back(static_cast<int>(v));
  return order;
}

// The whole dialogue and the file, byte for byte: five rows, seeds 1 2 3
// put rows 3, 4, 5, 2, 1 first, and three are kept with both column labels.
TEST(Hobkirt, WholeSessionOfAVectorFile) {
  const std::string heading = "Five rows of two";
  Session s = hobkirt("T.VEC", vecFile(heading, 5, 2, 2), answers("T.VEC", "out.vec", "1 2 3", "3"), "out.vec");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_EQ(s.run.screen, kBanner + mdstest::filePrompt(kInputTitle, true, "T.VEC") +
                              mdstest::filePrompt(kVecTitle, false, "out.vec") + kSeeds + question(5) +
                              mdstest::stopLines(0));
  EXPECT_EQ(s.out, crlf(subsetHeading(heading) + "\n  3  2\n" + vecRow(3, 2) + "\n" + vecRow(4, 2) + "\n" +
                        vecRow(5, 2) + "\n" + columnLabels(2)));
  EXPECT_EQ(referenceOrder("small"), (std::vector<int>{3, 4, 5, 2, 1}));
}

// Every row of the shuffled order, for seeds in and beyond their ranges,
// is that of the independent shuffle; the largest file the size record
// can count is shuffled whole.
TEST(Hobkirt, ShuffledOrderAsTheGeneratorGivesIt) {
  struct Case {
    const char* name;
    int n;
    const char* seeds;
  };
  const Case cases[] = {{"thirty", 30, "12345 23456 30000"}, {"ones", 12, "1,1,1"},
                        {"zeros", 7, "0 0 0"},               {"beyond", 10, "-7 2147483647 0"},
                        {"largest", 999, "3 5 7"}};
  for (const Case& c : cases) {
    Session s = hobkirt("T.VEC", vecFile("Order", c.n, 2, 0), answers("T.VEC", "out.vec", c.seeds, std::to_string(c.n)),
                        "out.vec");
    ASSERT_EQ(s.run.status, 0) << c.name << s.run.errors;
    EXPECT_EQ(rowsOf(s.out, 1), referenceOrder(c.name)) << c.name;
    EXPECT_EQ(records(s.out)[1], sizeRecord(c.n, 2)) << c.name;
  }
  // All seeds zero draw 0 for ever: every row changes places with row 1.
  EXPECT_EQ(referenceOrder("zeros"), (std::vector<int>{7, 1, 2, 3, 4, 5, 6}));
}

// The same seeds and the same file give the same subset in every run; a
// MAT file is shuffled as a VEC file of as many rows is.
TEST(Hobkirt, SameSeedsSameSubset) {
  const std::string vec = vecFile("Again", 30, 3, 3);
  Session a = hobkirt("T.VEC", vec, answers("T.VEC", "out.vec", "12345 23456 30000", "10"), "out.vec");
  Session b = hobkirt("T.VEC", vec, answers("T.VEC", "out.vec", "12345 23456 30000", "10"), "out.vec");
  ASSERT_EQ(a.run.status, 0) << a.run.errors;
  EXPECT_EQ(a.out, b.out);
  std::vector<int> order = referenceOrder("thirty");
  order.resize(10);
  EXPECT_EQ(rowsOf(a.out, 1), order);
}

// Subset sizes: above N writes all N rows shuffled, N is a pure shuffle, 0
// writes no row but the column labels; a size below zero keeps no row and
// the size record says 0, not the negative count.
TEST(Hobkirt, SubsetSizes) {
  struct Case {
    const char* size;
    int kept;
  };
  const std::vector<int> order = referenceOrder("small");
  for (const Case& c : {Case{"7", 5}, Case{"5", 5}, Case{"0", 0}, Case{"-3", 0}}) {
    Session s = hobkirt("T.VEC", vecFile("Sizes", 5, 2, 2), answers("T.VEC", "out.vec", "1 2 3", c.size), "out.vec");
    ASSERT_EQ(s.run.status, 0) << c.size << s.run.errors;
    std::string want = subsetHeading("Sizes") + "\n" + sizeRecord(c.kept, 2) + "\n";
    for (int k = 0; k < c.kept; ++k) want += vecRow(order[static_cast<std::size_t>(k)], 2) + "\n";
    EXPECT_EQ(s.out, crlf(want + columnLabels(2))) << c.size;
  }
}

// The MAT file of five rows of twelve counts: the largest count of the kept
// rows sets the width, not that of the rows left out. Labels travel with
// their rows; the heading gets the tag.
TEST(Hobkirt, WholeSessionOfAMatrixFile) {
  std::vector<std::vector<int>> x(5, std::vector<int>(12, 0));
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 12; ++j) x[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = (i * 12 + j) % 50;
  x[0][3] = 5000;  // rows 1 and 2 are left out
  x[1][0] = -700;
  x[3][11] = 57;
  std::string text = pad("Counts", 80) + "\n  5 12\n";
  for (const auto& row : x) {
    for (int v : row) text += " " + std::to_string(v);
    text += "\n";
  }
  for (int i = 1; i <= 5; ++i) text += rowLabel(i) + "\n";
  text += columnLabels(12);
  Session s = hobkirt("T.MAT", crlf(text), answers("T.MAT", "out.mat", "1 2 3", "3"), "out.mat");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_EQ(s.run.screen, kBanner + mdstest::filePrompt(kInputTitle, true, "T.MAT") +
                              mdstest::filePrompt(kMatTitle, false, "out.mat") + kSeeds + question(5) +
                              mdstest::stopLines(0));
  std::string want = subsetHeading("Counts") + "\n  3 12\n";
  for (int i : {3, 4, 5}) {
    for (int v : x[static_cast<std::size_t>(i - 1)]) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "%3d", v);
      want += buf;
    }
    want += "\n";
  }
  for (int i : {3, 4, 5}) want += rowLabel(i) + "\n";
  EXPECT_EQ(s.out, crlf(want + columnLabels(12)));
}

std::string matOf(const std::vector<std::vector<int>>& x, const std::string& labels) {
  std::string text = pad("Widths", 80) + "\n" + sizeRecord(static_cast<int>(x.size()), static_cast<int>(x[0].size())) + "\n";
  for (const auto& row : x) {
    for (int v : row) text += " " + std::to_string(v);
    text += "\n";
  }
  return crlf(text + labels);
}

// The width of the rows written: one more than the digits of the largest
// kept value, 2 when it is 0 or below; a negative value as wide as the
// largest keeps a blank before it.
TEST(Hobkirt, RowLayoutWidths) {
  struct Case {
    const char* what;
    std::vector<std::vector<int>> x;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"largest 9", {{9, 0}, {1, 2}}, {" 9 0", " 1 2"}},
      {"largest 10", {{10, 0}, {1, 2}}, {" 10  0", "  1  2"}},
      {"largest 0", {{0, 0}, {0, 0}}, {" 0 0", " 0 0"}},
      {"largest 0, smallest -1", {{0, 0}, {-1, 0}}, {"  0  0", " -1  0"}},
      {"negatives", {{5, -9}, {-12, 3}}, {"   5  -9", " -12   3"}},
  };
  for (const Case& c : cases) {
    // Seeds 0 0 0 put row 2 first.
    Session s = hobkirt("T.MAT", matOf(c.x, ""), answers("T.MAT", "out.mat", "0 0 0", "2"), "out.mat");
    ASSERT_EQ(s.run.status, 0) << c.what << s.run.errors;
    std::vector<std::string> r = records(s.out);
    ASSERT_GE(r.size(), 4u) << c.what;
    EXPECT_EQ(r[2], c.rows[1]) << c.what;
    EXPECT_EQ(r[3], c.rows[0]) << c.what;
  }
}

// Labels missing from a MAT file are generated: all of them when the file
// ends among the row labels, the column labels alone when it ends among
// those; each set with its message.
TEST(Hobkirt, MatrixLabelsGenerated) {
  const std::vector<std::vector<int>> x = {{1, 2}, {3, 4}, {5, 6}};
  struct Case {
    const char* what;
    std::string labels;
    std::string messages;
    std::string rows;  // the kept row labels, in order (seeds 0 0 0: rows 3, 1)
    std::string columns;
  };
  const Case cases[] = {
      {"none", "", kGenerated + kGenerated, "003I    \n001I    \n", "001A    \n002A    \n"},
      {"short rows", rowLabel(1) + "\n", kGenerated + kGenerated, "003I    \n001I    \n", "001A    \n002A    \n"},
      {"short columns", rowLabel(1) + "\n" + rowLabel(2) + "\n" + rowLabel(3) + "\nC001T   \n", kGenerated,
       rowLabel(3) + "\n" + rowLabel(1) + "\n", "001A    \n002A    \n"},
  };
  for (const Case& c : cases) {
    Session s = hobkirt("T.MAT", matOf(x, c.labels), answers("T.MAT", "out.mat", "0 0 0", "2"), "out.mat");
    ASSERT_EQ(s.run.status, 0) << c.what << s.run.errors;
    EXPECT_EQ(s.run.screen, kBanner + mdstest::filePrompt(kInputTitle, true, "T.MAT") + c.messages +
                                mdstest::filePrompt(kMatTitle, false, "out.mat") + kSeeds + question(3) +
                                mdstest::stopLines(0))
        << c.what;
    EXPECT_EQ(s.out, crlf(subsetHeading("Widths") + "\n  2  2\n 5 6\n 1 2\n" + c.rows + c.columns)) << c.what;
  }
}

// The kind of file: by the extension in either case; under any other, the
// two warnings and a look at the third record, where a '.' means a VEC
// file. A name without a '.' is judged by its columns 3 to 5.
TEST(Hobkirt, KindOfFile) {
  const std::string vec = vecFile("Kind", 3, 2, 2);
  const std::string mat =
      matOf({{1, 2}, {3, 4}, {5, 6}}, rowLabel(1) + "\n" + rowLabel(2) + "\n" + rowLabel(3) + "\n" + columnLabels(2));
  const std::string warned =
      "\nWarning extension TXT given, while vec expected\nWarning extension TXT given, while mat expected";
  struct Case {
    const char* name;
    std::string text;
    std::string between;  // what the screen shows after the input prompt
    bool vector;
  };
  const Case cases[] = {
      {"DATA.MAT", mat, "", false},
      {"data.mat", mat, "", false},
      {"data.vec", vec, "", true},
      {"MYVEC", vec, "", true},
      {"DATA.TXT", vec, warned + "\nAssumes vector format\n", true},
      {"DATA.TXT", mat, warned + "\nAssumes matrix format\n", false},
      {"DATA.Vec", vec,
       "\nWarning extension Vec given, while vec expected\nWarning extension Vec given, while mat expected"
       "\nAssumes vector format\n",
       true},
  };
  for (const Case& c : cases) {
    const std::string title = c.vector ? kVecTitle : kMatTitle;
    Session s = hobkirt(c.name, c.text, answers(c.name, "out.sub", "0 0 0", "3"), "out.sub");
    ASSERT_EQ(s.run.status, 0) << c.name << s.run.errors;
    EXPECT_EQ(s.run.screen, kBanner + mdstest::filePrompt(kInputTitle, true, c.name) + c.between +
                                mdstest::filePrompt(title, false, "out.sub") + kSeeds + question(3) +
                                mdstest::stopLines(0))
        << c.name;
    std::vector<std::string> r = records(s.out);
    ASSERT_GE(r.size(), 3u) << c.name;
    EXPECT_EQ(r[2], c.vector ? vecRow(3, 2) : " 5 6") << c.name;
  }
}

// Wide VEC rows: more than 20 values are warned of; rows of 26 to 35
// values are read and written on in records of eight blanks and the rest;
// a size record without columns is taken as 35; 36 columns end the run.
TEST(Hobkirt, WideVectorRows) {
  const std::string overload = "\n\nWarning format overload!! DOS limit 255 characters\n";
  for (int m : {21, 30, 35}) {
    Session s = hobkirt("T.VEC", vecFile("Wide", 4, m, m), answers("T.VEC", "out.vec", "0 0 0", "2"), "out.vec");
    ASSERT_EQ(s.run.status, 0) << m << s.run.errors;
    EXPECT_EQ(s.run.screen, kBanner + mdstest::filePrompt(kInputTitle, true, "T.VEC") + overload +
                                mdstest::filePrompt(kVecTitle, false, "out.vec") + kSeeds + question(4) +
                                mdstest::stopLines(0))
        << m;
    EXPECT_EQ(s.out, crlf(subsetHeading("Wide") + "\n" + sizeRecord(2, m) + "\n" + vecRow(4, m) + "\n" +
                          vecRow(1, m) + "\n" + columnLabels(m)))
        << m;
  }
  std::string blankColumns = vecFile("Wide", 4, 35, 0);
  blankColumns.replace(blankColumns.find("  4 35"), 6, "  4   ");
  Session d = hobkirt("T.VEC", blankColumns, answers("T.VEC", "out.vec", "0 0 0", "4"), "out.vec");
  ASSERT_EQ(d.run.status, 0) << d.run.errors;
  EXPECT_EQ(rowsOf(d.out, 2), (std::vector<int>{4, 1, 2, 3}));
  EXPECT_EQ(records(d.out)[1], "  4 35");
  Session w = hobkirt("T.VEC", vecFile("Wide", 4, 36, 0), answers("T.VEC", "out.vec", "0 0 0", "2"), "out.vec");
  EXPECT_EQ(w.run.status, 3);
  EXPECT_EQ(w.run.screen, kBanner + mdstest::filePrompt(kInputTitle, true, "T.VEC") + overload +
                              "\n\nFor attributes required level  36 Space available for  35" +
                              mdstest::stopLines(3));
}

// A MAT file without columns: each row is an empty record, which the row
// reads of a MAT reader take, so the subset reads back as a MAT file.
TEST(Hobkirt, MatrixWithoutColumns) {
  Session s = hobkirt("T.MAT", crlf(pad("Empty rows", 80) + "\n  3  0\n\n\n\n" + rowLabel(1) + "\n" + rowLabel(2) +
                                    "\n" + rowLabel(3) + "\n"),
                      answers("T.MAT", "out.mat", "0 0 0", "3"), "out.mat");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  const std::string want = crlf(subsetHeading("Empty rows") + "\n  3  0\n \n \n \n" + rowLabel(3) + "\n" +
                                rowLabel(1) + "\n" + rowLabel(2) + "\n");
  EXPECT_EQ(s.out, want);
  mdstest::Run again = mdstest::runProgram("hobkirt", s.dir, answers("out.mat", "again.mat", "0 0 0", "3"));
  ASSERT_EQ(again.status, 0) << again.errors;
  EXPECT_EQ(again.screen.find("Acronyms"), std::string::npos);
  EXPECT_EQ(records(readFile(s.dir + "/again.mat"))[5], rowLabel(2));
}

// The stops: blank names, too many columns of a MAT file, counts below
// zero. The output file is not created before its name is given.
TEST(Hobkirt, Stops) {
  const std::string vec = vecFile("Stops", 3, 2, 2);
  const std::string mat = matOf({{1, 2}, {3, 4}, {5, 6}}, "");
  std::string wideMat = pad("Wide", 80) + "\n  1 36\n";
  for (int j = 0; j < 36; ++j) wideMat += " 1";
  wideMat += "\n";
  std::string negative = vecFile("Negative", 3, 2, 2);
  negative.replace(negative.find("  3  2"), 6, " -3  2");
  struct Case {
    const char* what;
    std::string name, text, answers;
    int stop;
    std::string message;
  };
  const Case cases[] = {
      {"no input", "T.VEC", vec, "\n", 1, ""},
      {"no VEC output", "T.VEC", vec, "T.VEC\n\n", 4, ""},
      {"no MAT output", "T.MAT", mat, "T.MAT\n\n", 7, ""},
      {"MAT of 36 columns", "T.MAT", crlf(wideMat), "T.MAT\n", 6,
       "\n\nFor attributes required level  36 Space available for  35"},
      {"negative rows", "T.VEC", negative, "T.VEC\n", 8, "\n\nA count below zero in the size record   -3   2\n"},
  };
  for (const Case& c : cases) {
    Session s = hobkirt(c.name, c.text, c.answers + "\n", "out");
    EXPECT_EQ(s.run.status, c.stop) << c.what << s.run.errors;
    EXPECT_TRUE(s.run.screen.ends_with(c.message + mdstest::stopLines(c.stop))) << c.what << s.run.screen;
  }
}

// The keyboard may end at any question: the platform's report ends the
// run; at the last pause it counts as the return key.
TEST(Hobkirt, EndOfKeyboardInput) {
  const std::string vec = vecFile("Ends", 3, 2, 2);
  for (const char* a : {"", "T.VEC\n", "T.VEC\nout.vec\n", "T.VEC\nout.vec\n1 2 3\n"}) {
    Session s = hobkirt("T.VEC", vec, a, "out.vec");
    EXPECT_FALSE(s.run.timedOut) << a;
    EXPECT_EQ(s.run.status, 101) << a;
    EXPECT_NE(s.run.errors.find("End of keyboard input"), std::string::npos) << a;
  }
  Session s = hobkirt("T.VEC", vec, "T.VEC\nout.vec\n1 2 3\n2\n", "out.vec");
  EXPECT_EQ(s.run.status, 0) << s.run.errors;
  // An unreadable seed or size is refused by the platform's report.
  for (const char* a : {"T.VEC\nout.vec\n1 2 x\n", "T.VEC\nout.vec\n1 2 3\n2.5\n"}) {
    Session bad = hobkirt("T.VEC", vec, a, "out.vec");
    EXPECT_EQ(bad.run.status, 101) << a;
    EXPECT_NE(bad.run.errors.find("Unreadable value"), std::string::npos) << a << bad.run.errors;
  }
}

}  // namespace
