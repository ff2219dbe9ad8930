// Orlamb driven as a user drives it: a VEC or MAT file in a folder, the two
// names piped in, then the screen, the stop and the transposed file
// compared to the character; a file transposed twice comes back as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialogue.h"
#include "drive.h"

namespace {

using mdstest::crlf;
using mdstest::pad;
using mdstest::readFile;
using mdstest::writeFile;

using Values = std::vector<std::vector<double>>;
using Counts = std::vector<std::vector<int>>;

const std::string kBanner = "\n\nOrlamb: transposition of an information matrix";
const std::string kInputTitle = "Input of the information matrix, att*ind [.MAT or .VEC]";
std::string outputTitle(const std::string& ext) {
  return "Output of the information matrix, attrib*individ [." + ext + "]";
}
const std::string kGenerated = "\nAcronyms are being generated, insufficient or missing acronyms.";
const std::string kOverload = "\n\nWarning format overload!! DOS limit 255 characters\n";

std::string identified(const std::string& heading) {
  return "\n\nData file is identified as\n" + pad(heading, 80) + "\n";
}

// Two fields of three columns with no blank added between them: 3 and 25 give "  3 25", but 2 and
// 151 give "  2151".
std::string sizeRecord(std::size_t n, std::size_t m) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%3zu%3zu", n, m);
  return buf;
}

// A value of one to ten with four decimals, as G12.5 writes it.
std::string g12(double v) {
  // Eight columns for the number and four blanks where G12.5 leaves room for an exponent, so -2.25
  // becomes " -2.2500    ". Four decimals suit magnitudes from 1 to below 10; G12.5 gives a larger
  // one fewer, so the test data has to stay in that range.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%8.4f    ", v);
  return buf;
}

std::vector<std::string> labels(const std::string& stem, std::size_t n, const std::string& half) {
  std::vector<std::string> l;
  // Stem and number take the first four columns and half the rest: R, 1 and BLUE give "R1  BLUE".
  // Stem and number have to fit those four columns, as I150 just does.
  for (std::size_t i = 1; i <= n; ++i) l.push_back(pad(stem + std::to_string(i), 4) + half);
  return l;
}

// A VEC file of N x M values between one and ten, written as its writers
// write it, with the column labels given.
std::string vecFile(const std::string& heading, const Values& x, const std::vector<std::string>& rowLabels,
                    const std::vector<std::string>& columnLabels) {
  // In a VEC file a row's label opens its own record, and the column labels follow the data, one
  // to a record. An empty x gives a size record of zeros without touching x[0].
  std::string s = pad(heading, 80) + "\n" + sizeRecord(x.size(), x.empty() ? 0 : x[0].size()) + "\n";
  for (std::size_t i = 0; i < x.size(); ++i) {
    s += rowLabels[i];
    for (double v : x[i]) s += g12(v);
    s += "\n";
  }
  for (const std::string& l : columnLabels) s += l + "\n";
  return crlf(s);
}

// A MAT file with each value in a field of the given width.
std::string matFile(const std::string& heading, const Counts& x, int width, const std::vector<std::string>& labels) {
  // A MAT record holds values alone, so the labels of rows and columns both follow the data, in
  // that order, as one list. The width goes to the * of the format: 57 in three columns is " 57".
  std::string s = pad(heading, 80) + "\n" + sizeRecord(x.size(), x.empty() ? 0 : x[0].size()) + "\n";
  for (const std::vector<int>& row : x) {
    for (int v : row) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "%*d", width, v);
      s += buf;
    }
    s += "\n";
  }
  for (const std::string& l : labels) s += l + "\n";
  return crlf(s);
}

struct Transposed {
  mdstest::Run run;
  std::string file;
  std::string dir;
};

// Runs orlamb once in a fresh folder. Empty answers stand for the usual ones, the input name, the
// output name and a blank line; a test of a stop passes its own. The output is read back whatever
// the exit status was, so a test checks run.status before it relies on file.
Transposed transpose(const std::string& name, const std::string& text, const std::string& output,
                     const std::string& answers = "") {
  Transposed t;
  t.dir = mdstest::freshDir("orlamb");
  writeFile(t.dir + "/" + name, text);
  t.run = mdstest::runProgram("orlamb", t.dir, answers.empty() ? name + "\n" + output + "\n\n" : answers);
  t.file = readFile(t.dir + "/" + output);
  return t;
}

// Builds the whole screen of a run that ends with status 0, so that tests can compare by equality
// and catch extra output too. middle is what appears between the heading and the output prompt,
// such as the messages about generated labels.
std::string dialogue(const std::string& input, const std::string& heading, const std::string& middle,
                     const std::string& ext, const std::string& output) {
  return kBanner + mdstest::filePrompt(kInputTitle, true, input) + identified(heading) + middle +
         mdstest::filePrompt(outputTitle(ext), false, output) + mdstest::stopLines(0);
}

// Entry (1, 2) has 7 + 6 = 13, odd, so it is negative, and 31 + 34 = 65 gives -1.065. Magnitudes
// stay between 1 and 9.999 with three decimals, so g12 writes them in full. In a 24 by 24 table no
// two magnitudes agree, so an entry in the wrong place shows.
Values values(std::size_t n, std::size_t m) {
  Values x(n, std::vector<double>(m));
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < m; ++j)
      x[i][j] = ((i * 7 + j * 3) % 2 ? -1.0 : 1.0) * (1.0 + static_cast<double>((i * 31 + j * 17) % 9000) / 1000.0);
  return x;
}

Values transposed(const Values& x) {
  Values t(x.empty() ? 0 : x[0].size(), std::vector<double>(x.size()));
  for (std::size_t i = 0; i < x.size(); ++i)
    for (std::size_t j = 0; j < x[i].size(); ++j) t[j][i] = x[i][j];
  return t;
}

TEST(Orlamb, AVectorFileOf24By24TransposedTwiceComesBack) {
  const Values x = values(24, 24);
  const std::vector<std::string> rows = labels("R", 24, "BLUE"), columns = labels("C", 24, "CTS ");
  const std::string original = vecFile("Twenty-four by twenty-four", x, rows, columns);
  Transposed t = transpose("DATA.VEC", original, "T.VEC");
  ASSERT_EQ(t.run.status, 0) << t.run.errors;
  EXPECT_EQ(t.run.screen, dialogue("DATA.VEC", "Twenty-four by twenty-four", "", "VEC", "T.VEC"));
  // The columns become rows under their labels; the row labels follow.
  EXPECT_EQ(t.file, vecFile("Twenty-four by twenty-four", transposed(x), columns, rows));
  // The second run works in the folder of the first and reads its output. Equality with the
  // original text covers labels, number layout and line ends, not just the values.
  mdstest::Run back = mdstest::runProgram("orlamb", t.dir, "T.VEC\nBACK.VEC\n\n");
  ASSERT_EQ(back.status, 0) << back.errors;
  EXPECT_EQ(readFile(t.dir + "/BACK.VEC"), original);
}

TEST(Orlamb, AVectorFileWithoutColumnLabelsGetsThemGenerated) {
  const Values x = {{1.5, -2.25, 3.0}, {4.0, 5.125, -6.0}};
  // The row labels come with the data records, so just the columns lack theirs: the message
  // appears once, and 001A to 003A become the row labels of the output.
  Transposed t = transpose("V.VEC", vecFile("Two by three", x, {"ALPHRED ", "BETA    "}, {}), "T.VEC");
  ASSERT_EQ(t.run.status, 0) << t.run.errors;
  EXPECT_EQ(t.run.screen, dialogue("V.VEC", "Two by three", kGenerated, "VEC", "T.VEC"));
  EXPECT_EQ(t.file,
            vecFile("Two by three", transposed(x), {"001A    ", "002A    ", "003A    "}, {"ALPHRED ", "BETA    "}));
}

TEST(Orlamb, AVectorRecordHoldsAt24Values) {
  struct Case {
    std::size_t n, m;
    std::string messages;
    int stop;
  };
  // Both sides are held to 24, since a transposed record carries as many values as there were
  // rows. Each side over the limit adds a warning; too many rows stop with 2, too many columns
  // with 3, and with both over the 2 wins. At 151 the limit of 150 is reported as well.
  for (const Case& c : std::vector<Case>{
           {25, 3, kOverload, 2},
           {3, 25, kOverload, 3},
           {25, 25, kOverload + kOverload, 2},
           {151, 2, kOverload + "\n\nNumber of individuals 151 Space available for 150", 2},
           {2, 151, kOverload + "\n\nNumber of attributes 151 Space available for 150", 3},
       }) {
    // Only the heading and the size record are read before the stop.
    std::string text = crlf(pad("Too wide", 80) + "\n" + sizeRecord(c.n, c.m) + "\n");
    Transposed t = transpose("W.VEC", text, "T.VEC");
    EXPECT_EQ(t.run.status, c.stop) << c.n << " " << c.m;
    EXPECT_EQ(t.run.screen, kBanner + mdstest::filePrompt(kInputTitle, true, "W.VEC") + identified("Too wide") +
                                c.messages + mdstest::stopLines(c.stop))
        << c.n << " " << c.m;
  }
}

TEST(Orlamb, AMatrixFileTransposedUnderItsRowLayout) {
  // Three rows of five, the largest value 57: five records of (3I3), then
  // the five column labels and the three row labels.
  const Counts x = {{1, 2, 3, 4, 5}, {57, 0, 0, 1, 1}, {9, 8, 7, 6, 5}};
  std::vector<std::string> rows = {"R1  RED ", "R2      ", "R3  BLUE"};
  std::vector<std::string> columns = {"C1      ", "C2  X   ", "C3      ", "C4      ", "C5      "};
  std::vector<std::string> all = rows;
  // The input lists row labels before column labels; the output lists the column labels first,
  // because they now name its rows.
  all.insert(all.end(), columns.begin(), columns.end());
  Transposed t = transpose("C.MAT", matFile("Counts", x, 3, all), "T.MAT");
  ASSERT_EQ(t.run.status, 0) << t.run.errors;
  EXPECT_EQ(t.run.screen, dialogue("C.MAT", "Counts", "", "MAT", "T.MAT"));
  EXPECT_EQ(t.file, crlf(pad("Counts", 80) + "\n  5  3\n  1 57  9\n  2  0  8\n  3  0  7\n  4  1  6\n  5  1  5\n"
                                             "C1      \nC2  X   \nC3      \nC4      \nC5      \n"
                                             "R1  RED \nR2      \nR3  BLUE\n"));
}

TEST(Orlamb, TheFieldWidthFollowsTheLargestValue) {
  struct Case {
    Counts x;
    std::string rows;
  };
  // The width is that of the longest number plus a blank. 9 takes 2 and 10 takes 3; in the fourth
  // case 3 alone would take 2, but -57 has three characters and makes it 4. The input is written
  // eight wide, so the test also shows that its layout is not carried over.
  for (const Case& c : std::vector<Case>{
           {{{9, 0}, {1, 2}}, " 9 1\n 0 2\n"},
           {{{10, 0}, {1, 2}}, " 10  1\n  0  2\n"},
           {{{0, 0}, {0, -1}}, "  0  0\n  0 -1\n"},
           {{{3, -57}, {1, 2}}, "   3   1\n -57   2\n"},
           {{{123456, 7}, {1, 2}}, " 123456      1\n      7      2\n"},
       }) {
    Transposed t = transpose("W.MAT", matFile("Widths", c.x, 8, {}), "T.MAT");
    ASSERT_EQ(t.run.status, 0) << t.run.errors;
    EXPECT_EQ(t.file, crlf(pad("Widths", 80) + "\n  2  2\n" + c.rows + "001A    \n002A    \n001I    \n002I    \n"))
        << c.rows;
  }
}

TEST(Orlamb, MissingLabelsOfAMatrixFile) {
  const Counts x = {{1, 2, 3}, {4, 5, 6}};
  struct Case {
    std::vector<std::string> labels;
    std::string messages;
    std::string written;  // the label records of the transposed file
  };
  // A set of labels is used whole or generated whole. One label for two rows spoils the rows and
  // leaves none for the columns, so both are generated; with three labels the rows keep theirs and
  // the lone CA is dropped. CA and CC in the last case are padded to eight columns.
  for (const Case& c : std::vector<Case>{
           {{}, kGenerated + kGenerated, "001A    \n002A    \n003A    \n001I    \n002I    \n"},
           {{"ONE "}, kGenerated + kGenerated, "001A    \n002A    \n003A    \n001I    \n002I    \n"},
           {{"ONE ", "TWO ", "CA  "}, kGenerated, "001A    \n002A    \n003A    \nONE     \nTWO     \n"},
           {{"ONE ", "TWO ", "CA", "CB  PINK", "CC"}, "", "CA      \nCB  PINK\nCC      \nONE     \nTWO     \n"},
       }) {
    Transposed t = transpose("L.MAT", matFile("Labels", x, 2, c.labels), "T.MAT");
    ASSERT_EQ(t.run.status, 0) << t.run.errors;
    EXPECT_EQ(t.run.screen, dialogue("L.MAT", "Labels", c.messages, "MAT", "T.MAT")) << c.labels.size();
    EXPECT_EQ(t.file, crlf(pad("Labels", 80) + "\n  3  2\n 1 4\n 2 5\n 3 6\n" + c.written)) << c.labels.size();
  }
}

TEST(Orlamb, AMatrixFileAtCapacityTransposedTwiceComesBack) {
  Counts x(150, std::vector<int>(150));
  for (std::size_t i = 0; i < 150; ++i)
    for (std::size_t j = 0; j < 150; ++j) x[i][j] = static_cast<int>((i * 37 + j * 101) % 1000) - 100;
  std::vector<std::string> all = labels("I", 150, "    ");
  std::vector<std::string> columns = labels("A", 150, "CAT ");
  all.insert(all.end(), columns.begin(), columns.end());
  // The largest value, 899, takes width 4; the smallest, -100, widens the
  // field to 5 so that it keeps a blank before it.
  std::string original = matFile("One hundred and fifty square", x, 5, all);
  Transposed t = transpose("BIG.MAT", original, "T.MAT");
  ASSERT_EQ(t.run.status, 0) << t.run.errors;
  mdstest::Run back = mdstest::runProgram("orlamb", t.dir, "T.MAT\nBACK.MAT\n\n");
  ASSERT_EQ(back.status, 0) << back.errors;
  EXPECT_EQ(readFile(t.dir + "/BACK.MAT"), original);
  // The transposed file holds column j of the input as its row j.
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = t.file.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(t.file.substr(start, end - start));
  // Heading and size record come first, then 150 rows, then the attribute labels from index 152
  // and the individual labels from index 302.
  ASSERT_EQ(lines.size(), 2u + 150 + 300);
  // Samples four rows and twelve fields of each; field i starts at column 5 * i because the values
  // are written five wide.
  for (std::size_t j = 0; j < 150; j += 49)
    for (std::size_t i = 0; i < 150; i += 13)
      EXPECT_EQ(std::atoi(lines[2 + j].substr(5 * i, 5).c_str()), x[i][j]) << i << " " << j;
  EXPECT_EQ(lines[2 + 150], "A1  CAT ");
  EXPECT_EQ(lines[2 + 300], "I1      ");
  // One more row or column is refused.
  Transposed over = transpose("OVER.MAT", crlf(pad("Over", 80) + "\n151  2\n"), "T.MAT");
  EXPECT_EQ(over.run.status, 2);
  EXPECT_TRUE(
      over.run.screen.ends_with("\n\nNumber of individuals 151 Space available for 150" + mdstest::stopLines(2)));
  over = transpose("OVER.MAT", crlf(pad("Over", 80) + "\n  2151\n"), "T.MAT");
  EXPECT_EQ(over.run.status, 3);
  EXPECT_TRUE(
      over.run.screen.ends_with("\n\nNumber of attributes 151 Space available for 150" + mdstest::stopLines(3)));
}

TEST(Orlamb, AnotherExtensionIsDecidedByTheThirdRecord) {
  // DAT names neither format, so both warnings are expected. The output prompt then offers the
  // format that was found, VEC or MAT.
  const std::string warnings =
      "\nWarning extension DAT given, while vec expected\nWarning extension DAT given, while mat expected";
  Transposed t = transpose("V.DAT", vecFile("Reals", {{1.5, 2.5}}, {"A       "}, {"X       ", "Y       "}), "T.VEC");
  ASSERT_EQ(t.run.status, 0) << t.run.errors;
  EXPECT_EQ(t.run.screen, kBanner + mdstest::filePrompt(kInputTitle, true, "V.DAT") + warnings +
                              "\nAssumes vector format\n" + identified("Reals") +
                              mdstest::filePrompt(outputTitle("VEC"), false, "T.VEC") + mdstest::stopLines(0));
  EXPECT_EQ(t.file, vecFile("Reals", {{1.5}, {2.5}}, {"X       ", "Y       "}, {"A       "}));
  // One row of two columns: A labels the row, X and Y the columns. The output uses width 2, which
  // its largest value 2 calls for, not the 3 of the input.
  t = transpose("M.DAT", matFile("Whole", {{1, 2}}, 3, {"A", "X", "Y"}), "T.MAT");
  ASSERT_EQ(t.run.status, 0) << t.run.errors;
  EXPECT_EQ(t.run.screen, kBanner + mdstest::filePrompt(kInputTitle, true, "M.DAT") + warnings +
                              "\nAssumes matrix format\n" + identified("Whole") +
                              mdstest::filePrompt(outputTitle("MAT"), false, "T.MAT") + mdstest::stopLines(0));
  EXPECT_EQ(t.file, crlf(pad("Whole", 80) + "\n  2  1\n 1\n 2\nX       \nY       \nA       \n"));
  // A name in lower case is taken by its extension without a look inside.
  t = transpose("m.mat", matFile("Whole", {{1, 2}}, 3, {"A", "X", "Y"}), "t.mat");
  ASSERT_EQ(t.run.status, 0) << t.run.errors;
  EXPECT_EQ(t.run.screen, dialogue("m.mat", "Whole", "", "MAT", "t.mat"));
}

TEST(Orlamb, StopsOfTheDialogue) {
  const std::string vec = vecFile("Reals", {{1.5, 2.5}}, {"A       "}, {});
  struct Case {
    std::string name, text, answers;
    int stop;
    std::string tail;
  };
  // A blank name stops the dialogue where it is asked for, with 1 at the input and 4 at the
  // output. The negative counts end with 5 although both names are given, and the message repeats
  // the two counts.
  for (const Case& c : std::vector<Case>{
           {"V.VEC", vec, "\n", 1, "\nInput an existing file name "},
           {"V.VEC", vec, "V.VEC\n\n", 4, "\nInput a new file name "},
           {"M.MAT", matFile("Whole", {{1, 2}}, 3, {}), "M.MAT\n\n", 4, "\nInput a new file name "},
           {"N.MAT", crlf(pad("Odd", 80) + "\n -1  2\n"), "N.MAT\nT.MAT\n\n", 5,
            "\n\nA count below zero in the size record   -1   2\n"},
           {"N.VEC", crlf(pad("Odd", 80) + "\n  2 -3\n"), "N.VEC\nT.VEC\n\n", 5,
            "\n\nA count below zero in the size record    2  -3\n"},
       }) {
    Transposed t = transpose(c.name, c.text, "T.OUT", c.answers);
    EXPECT_EQ(t.run.status, c.stop) << c.answers;
    EXPECT_TRUE(t.run.screen.ends_with(c.tail + mdstest::stopLines(c.stop))) << t.run.screen;
  }
  // A MAT file shorter than its size record: the platform's report.
  Transposed t = transpose("S.MAT", crlf(pad("Short", 80) + "\n  3  2\n1 2\n3 4\n"), "T.MAT");
  // The size record promises three rows and two follow, so reading runs off the end. The report is
  // looked for in the error output, not on the screen.
  EXPECT_EQ(t.run.status, 101);
  EXPECT_NE(t.run.errors.find("End of file on unit 4"), std::string::npos) << t.run.errors;
}

}  // namespace
