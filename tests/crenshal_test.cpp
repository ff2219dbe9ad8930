// Crenshal driven as a user drives it: frequency records or a table of
// counts in, the answers piped to its keyboard, then its screen, echo file
// and indicator table compared with the dialogue's text, and the indicator
// rows and the Burt matrix with those that the records give by definition.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue.h"
#include "drive.h"

namespace {

using mdstest::crlf;
using mdstest::pad;
using mdstest::readFile;
using mdstest::records;
using mdstest::writeFile;

using Matrix = std::vector<std::vector<int>>;

const char* const kBanner = "Crenshal: indicator tables and their Burt matrix";
const std::string kInputTitle = "Input of the matrix [.IND or .MAT]";
const std::string kOutputTitle = "Output of the binary contingency table [.MAT]";
const std::string kAgainTitle = "Input of the generated contingency table [.MAT]";

struct Session {
  mdstest::Run run;
  std::string dir;
  std::string echo;
  std::string mat;
};

Session crenshal(const std::string& name, const std::string& text, const std::string& answers) {
  Session s;
  s.dir = mdstest::freshDir("crenshal");
  writeFile(s.dir + "/" + name, text);
  s.run = mdstest::runProgram("crenshal", s.dir, answers);
  if (std::filesystem::exists(s.dir + "/echo.txt")) s.echo = readFile(s.dir + "/echo.txt");
  if (std::filesystem::exists(s.dir + "/out.mat")) s.mat = readFile(s.dir + "/out.mat");
  return s;
}

std::string answers(const std::string& name) { return "echo.txt\n" + name + "\nout.mat\n\n"; }

// Frequency records: a frequency, then the level of each factor.
std::string indFile(const std::string& heading, const Matrix& records) {
  std::string s = heading + "\n";
  for (const std::vector<int>& r : records) {
    for (int v : r) s += " " + std::to_string(v);
    s += "\n";
  }
  return crlf(s);
}

// The individuals of the records in input order, and their indicator rows:
// one for every level 1..L(j) of every factor j.
Matrix indicators(const Matrix& records) {
  std::size_t m = records[0].size() - 1;
  std::vector<int> most(m, 0);
  for (const std::vector<int>& r : records)
    for (std::size_t j = 0; j < m; ++j) most[j] = std::max(most[j], r[j + 1]);
  Matrix z;
  for (std::size_t j = 0; j < m; ++j)
    for (int l = 1; l <= most[j]; ++l) {
      std::vector<int> row;
      for (const std::vector<int>& r : records)
        for (int c = 0; c < r[0]; ++c) row.push_back(r[j + 1] == l ? 1 : 0);
      z.push_back(row);
    }
  return z;
}

Matrix crossProducts(const Matrix& z) {
  Matrix b(z.size(), std::vector<int>(z.size(), 0));
  for (std::size_t s = 0; s < z.size(); ++s)
    for (std::size_t t = 0; t < z.size(); ++t)
      for (std::size_t n = 0; n < z[s].size(); ++n) b[s][t] += z[s][n] * z[t][n];
  return b;
}

struct Table {
  std::string heading;
  std::string size;
  Matrix rows;
  std::vector<std::string> labels;
};

// The indicator table as written: each row of n values in records of 80
// I3 fields, then the row labels.
Table readTable(const std::string& text, std::size_t t, std::size_t n) {
  std::vector<std::string> r = records(text);
  std::size_t perRow = n == 0 ? 1 : (n + 79) / 80;
  Table table;
  if (r.size() != 2 + t * perRow + t) {
    ADD_FAILURE() << "the table holds " << r.size() << " records";
    return table;
  }
  table.heading = r[0];
  table.size = r[1];
  for (std::size_t row = 0; row < t; ++row) {
    std::vector<int> values;
    for (std::size_t k = 0; k < perRow; ++k) {
      const std::string& rec = r[2 + row * perRow + k];
      std::size_t want = k + 1 < perRow ? 80 : n - 80 * (perRow - 1);
      EXPECT_EQ(rec.size(), 3 * want) << "row " << row + 1 << " record " << k + 1;
      for (std::size_t p = 0; p + 3 <= rec.size(); p += 3) values.push_back(std::stoi(rec.substr(p, 3)));
    }
    table.rows.push_back(values);
  }
  table.labels.assign(r.end() - static_cast<std::ptrdiff_t>(t), r.end());
  return table;
}

// The Burt matrix shown on the echo file, t values a row in records of 20.
Matrix burtOf(const std::string& echo, std::size_t t) {
  std::size_t at = echo.find(" Burt Matrix \r\n \r\n \r\n");
  if (at == std::string::npos) {
    ADD_FAILURE() << "no Burt matrix";
    return {};
  }
  std::istringstream in(echo.substr(at + 22));
  Matrix b(t, std::vector<int>(t, -1));
  for (std::vector<int>& row : b)
    for (int& v : row) in >> v;
  return b;
}

std::string levelLabels(std::size_t t) {
  std::string s;
  for (std::size_t k = 1; k <= t; ++k) {
    char label[8];
    std::snprintf(label, sizeof label, "%4zu\n", k);
    s += label;
  }
  return s;
}

// The whole dialogue on the two records 3 1 2 and 2 2 1, byte for byte:
// two factors of two levels, five individuals.
TEST(Crenshal, WholeSessionOfTwoRecords) {
  const std::string heading = "Two factors";
  Session s = crenshal("T.IND", indFile(heading, {{3, 1, 2}, {2, 2, 1}}), answers("T.IND"));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  const std::string identified = "\n\nData file is identified as\n" + pad(heading, 80) + "\n";
  const std::string listing = "\n 2 Indices \nFrequency    3 Levels   1  2\nFrequency    2 Levels   2  1";
  const std::string levels =
      "\n\nThere are 2 factors\n\nFactor      1 1 2 2\nLevel       1 2 1 2\n"
      "Acr   1 is  *       \nAcr   2 is    *     \nAcr   3 is      *   \nAcr   4 is        * ";
  const std::string burt =
      "\n\n\nBurt Matrix \n\n\n    3    0    0    3\n    0    2    2    0\n    0    2    2    0\n    3    0    0    3";
  EXPECT_EQ(s.run.screen, std::string("\n\n") + kBanner + mdstest::filePrompt(mdstest::kEchoTitle, false, "echo.txt") +
                              mdstest::filePrompt(kInputTitle, true, "T.IND") + identified + listing +
                              mdstest::filePrompt(kOutputTitle, false, "out.mat") + levels +
                              mdstest::filePrompt(kAgainTitle, true, "out.mat") + burt + mdstest::stopLines(0));
  EXPECT_EQ(s.echo, crlf(std::string(" \n ") + kBanner + "\n \n Data file is identified as\n " + pad(heading, 80) +
                         "\n \n  2 Indices \n Frequency    3 Levels   1  2\n Frequency    2 Levels   2  1\n"
                         " \n There are 2 factors\n \n Factor      1 1 2 2\n Level       1 2 1 2\n"
                         " Acr   1 is  *       \n Acr   2 is    *     \n Acr   3 is      *   \n Acr   4 is        * \n"
                         " \n \n Burt Matrix \n \n \n     3    0    0    3\n     0    2    2    0\n"
                         "     0    2    2    0\n     3    0    0    3\n"));
  EXPECT_EQ(s.mat, crlf(pad(heading, 72) +
                        " CON    \n  4  5\n  1  1  1  0  0\n  0  0  0  1  1\n"
                        "  0  0  0  1  1\n  1  1  1  0  0\n" +
                        levelLabels(4)));
}

// The indicator table is a 0/1 MAT file that the binary coefficients take
// as it stands: its level labels are replaced by generated ones, since it
// has no column labels, and simple matching puts the rows of one factor's
// levels at distance 1 from each other here.
TEST(Crenshal, IndicatorTableFeedsTheBinaryCoefficients) {
  const std::string heading = "Two factors";
  Session s = crenshal("T.IND", indFile(heading, {{3, 1, 2}, {2, 2, 1}}), answers("T.IND"));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  mdstest::Run d = mdstest::runProgram("dunvale", s.dir, "out.mat\ndunvale.txt\n11\nind.dis\natt.dis\n\n");
  ASSERT_EQ(d.status, 0) << d.errors;
  EXPECT_EQ(readFile(s.dir + "/ind.dis"),
            crlf("INDIVIDUALS - " + pad(heading, 72) + " CON    \n  4\n" + "  1.00000000    \n  1.00000000    \n" +
                 " 0.000000000E+00\n 0.000000000E+00\n  1.00000000    \n  1.00000000    \n" +
                 "001I    \n002I    \n003I    \n004I    \n"));
}

// A table of 2 x 3 counts: every cell a record of its row and its column.
// The Burt matrix of a two-way table holds the row totals and the column
// totals on its diagonal and the table itself off it.
TEST(Crenshal, CountTableGivesRowThenColumnLevels) {
  const Matrix counts = {{2, 0, 1}, {1, 3, 0}};
  Session s = crenshal("T.MAT", crlf("Counts\n  2  3\n 2 0 1\n 1 3 0\n"), answers("T.MAT"));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_NE(s.echo.find("\r\n  2 Indices \r\n Frequency    2 Levels   1  1\r\n Frequency    0 Levels   1  2\r\n"
                        " Frequency    1 Levels   1  3\r\n Frequency    1 Levels   2  1\r\n"
                        " Frequency    3 Levels   2  2\r\n Frequency    0 Levels   2  3\r\n"),
            std::string::npos)
      << s.echo;
  EXPECT_NE(s.echo.find(" Factor      1 1 2 2 2\r\n Level       1 2 1 2 3\r\n"), std::string::npos) << s.echo;
  Table t = readTable(s.mat, 5, 7);
  EXPECT_EQ(t.size, "  5  7");
  EXPECT_EQ(t.rows, (Matrix{{1, 1, 1, 0, 0, 0, 0},
                            {0, 0, 0, 1, 1, 1, 1},
                            {1, 1, 0, 1, 0, 0, 0},
                            {0, 0, 0, 0, 1, 1, 1},
                            {0, 0, 1, 0, 0, 0, 0}}));
  Matrix want = {{3, 0, 2, 0, 1}, {0, 4, 1, 3, 0}, {2, 1, 3, 0, 0}, {0, 3, 0, 3, 0}, {1, 0, 0, 0, 1}};
  for (std::size_t i = 0; i < 2; ++i)
    for (std::size_t j = 0; j < 3; ++j) EXPECT_EQ(want[i][2 + j], counts[i][j]);
  EXPECT_EQ(burtOf(s.echo, 5), want);
}

// Three factors and 97 individuals: every indicator row takes two records,
// a level that no record has gives a row of zeros, records of frequency 0
// give no individual; the Burt matrix is the table's cross-products, with
// a diagonal block of level frequencies for each factor.
TEST(Crenshal, ManyIndividualsAgainstTheirDefinition) {
  Matrix recs;
  unsigned seed = 7;
  auto next = [&seed](unsigned range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % range);
  };
  while (recs.size() < 40) recs.push_back({next(6), 1 + next(3), 1 + next(2), next(2) == 0 ? 1 : 4});
  int ntot = 0;
  for (const std::vector<int>& r : recs) ntot += r[0];
  Session s = crenshal("T.IND", indFile("Three factors", recs), answers("T.IND"));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  Matrix z = indicators(recs);
  ASSERT_EQ(z.size(), 9u);
  ASSERT_GT(ntot, 80);
  Table t = readTable(s.mat, 9, static_cast<std::size_t>(ntot));
  EXPECT_EQ(t.size, "  9" + std::to_string(ntot).insert(0, 3 - std::to_string(ntot).size(), ' '));
  EXPECT_EQ(t.rows, z);
  EXPECT_EQ(t.rows[6], std::vector<int>(static_cast<std::size_t>(ntot), 0));
  EXPECT_EQ(t.rows[7], std::vector<int>(static_cast<std::size_t>(ntot), 0));
  Matrix b = burtOf(s.echo, 9);
  EXPECT_EQ(b, crossProducts(z));
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j)
      if (i != j) {
        EXPECT_EQ(b[i][j], 0);
      }
  EXPECT_EQ(b[0][0] + b[1][1] + b[2][2], ntot);
}

// Another extension: both warnings, then the records are read as an IND
// file.
TEST(Crenshal, AnotherExtensionIsTakenForFrequencyRecords) {
  Session s = crenshal("DATA.TXT", indFile("Text", {{1, 1}, {1, 2}}), answers("DATA.TXT"));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_NE(s.run.screen.find("File is  DATA.TXT            \nWarning extension TXT given, while ind expected"
                              "\nWarning extension TXT given, while mat expected\nAssumes indicator format\n"
                              "\n\nData file is identified as"),
            std::string::npos)
      << s.run.screen;
  EXPECT_NE(s.echo.find("\r\n  1 Indices \r\n"), std::string::npos);
  EXPECT_EQ(readTable(s.mat, 2, 2).rows, (Matrix{{1, 0}, {0, 1}}));
}

// Ten factors and twelve levels do not fit the fields of one digit: the
// level table is widened.
TEST(Crenshal, WideLevelTable) {
  Session s = crenshal("T.IND", indFile("Wide", {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 12}}), answers("T.IND"));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  std::string factors = " Factor     ", levels = " Level      ";
  for (int f = 1; f <= 10; ++f) {
    char field[16];
    for (int l = 1; l <= (f < 10 ? 1 : 12); ++l) {
      std::snprintf(field, sizeof field, "%3d", f);
      factors += field;
      std::snprintf(field, sizeof field, "%3d", l);
      levels += field;
    }
  }
  EXPECT_NE(s.echo.find(" There are 10 factors\r\n \r\n" + factors + "\r\n" + levels + "\r\n Acr   1 is   *" +
                        std::string(3 * 20 + 2, ' ') + "\r\n"),
            std::string::npos)
      << s.echo;
  EXPECT_NE(s.echo.find("\r\n Frequency    1 Levels   1  1  1  1  1  1  1  1  1 12\r\n"), std::string::npos);
}

// 500 records and 999 individuals are taken; the 999 fill the size
// record's field.
TEST(Crenshal, CapacitiesAreTaken) {
  Matrix five(500, std::vector<int>{1, 1, 2});
  Session s = crenshal("T.IND", indFile("Full", five), answers("T.IND"));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_EQ(readTable(s.mat, 3, 500).size, "  3500");

  Session most = crenshal("T.IND", indFile("Most", {{998, 1}, {1, 2}}), answers("T.IND"));
  ASSERT_EQ(most.run.status, 0) << most.run.errors;
  Table t = readTable(most.mat, 2, 999);
  EXPECT_EQ(t.size, "  2999");
  EXPECT_EQ(burtOf(most.echo, 2), (Matrix{{998, 0}, {0, 1}}));
}

TEST(Crenshal, StopsWithTheirMessages) {
  const std::string two = indFile("x", {{3, 1, 2}, {2, 2, 1}});
  struct Case {
    const char* what;
    std::string name;
    std::string text;
    std::string answers;
    int status;
    std::string screen;
    std::string echo;
  } cases[] = {
      {"blank echo file name", "T.IND", two, "\n", 1, "", ""},
      {"blank input file name", "T.IND", two, "echo.txt\n\n", 2, "", ""},
      {"blank output file name", "T.IND", two, "echo.txt\nT.IND\n\n", 5, "", ""},
      {"501 records", "T.IND", indFile("x", Matrix(501, {1, 1})), answers("T.IND"), 3,
       "\nStorage over load        501 available        500", ""},
      {"eleven factors", "T.IND", indFile("x", {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}), answers("T.IND"), 3,
       "\nStorage over load         11 available         10", " 11 Indices \r\n"},
      {"a table of 520 cells", "T.MAT", crlf("x\n 20 26\n"), answers("T.MAT"), 3,
       "\nStorage over load        520 available        500", ""},
      {"1000 individuals", "T.IND", indFile("x", {{999, 1}, {1, 1}}), answers("T.IND"), 4,
       "\nStorage over load       1000 available        999", " Storage over load       1000 available        999"},
      {"101 levels", "T.IND", indFile("x", {{1, 101}}), answers("T.IND"), 4,
       "\nStorage over load        101 available        100", " Storage over load        101 available        100"},
      {"a negative frequency", "T.IND", indFile("x", {{1, 1}, {-3, 2}}), answers("T.IND"), 7, "",
       " \r\n Record   2 has the negative frequency         -3\r\n"},
      {"a level below 1", "T.IND", indFile("x", {{2, 1, 1}, {2, -1, 1}}), answers("T.IND"), 8, "",
       " Frequency    2 Levels  -1  1\r\n \r\n Record   2 gives factor  1 the level         -1, levels count from 1\r\n"},
      {"a level of 0", "T.IND", indFile("x", {{1, 1, 2}, {3, 2, 0}}), answers("T.IND"), 8, "",
       " \r\n Record   2 gives factor  2 the level          0, levels count from 1\r\n"},
      {"every frequency 0", "T.IND", indFile("x", {{0, 1, 2}, {0, 2, 1}}), answers("T.IND"), 6, "",
       " \r\n Every frequency is 0, there is no individual to tabulate\r\n"},
      {"a table of zeros", "T.MAT", crlf("x\n  2  2\n0 0\n0 0\n"), answers("T.MAT"), 6, "",
       " \r\n Every frequency is 0, there is no individual to tabulate\r\n"},
      {"no levels", "T.IND", indFile("x", {{4}}), answers("T.IND"), 6, "",
       " \r\n The first frequency record holds no levels\r\n"},
      {"no frequency record", "T.IND", crlf("x\n"), answers("T.IND"), 6, "",
       " \r\n The first frequency record holds no levels\r\n"},
      {"a table without columns", "T.MAT", crlf("x\n  2\n"), answers("T.MAT"), 6, "",
       " \r\n Too little data input, the table is   2 by   0\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s = crenshal(c.name, c.text, c.answers);
    EXPECT_EQ(s.run.status, c.status) << s.run.errors;
    EXPECT_NE(s.run.screen.find(c.screen), std::string::npos) << s.run.screen;
    EXPECT_NE(s.echo.find(c.echo), std::string::npos) << s.echo;
    if (c.status == 3) {
      EXPECT_EQ(s.echo.find("Storage"), std::string::npos);
    }
    EXPECT_NE(s.run.screen.find("Stop  " + std::to_string(c.status)), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(s.dir + "/out.mat"));
  }
}

// The keyboard ending at a prompt ends the run with the platform's report,
// without a hang.
TEST(Crenshal, EndOfKeyboardEndsTheRun) {
  Session s = crenshal("T.IND", indFile("x", {{1, 1}}), "echo.txt\nT.IND\n");
  EXPECT_FALSE(s.run.timedOut);
  EXPECT_EQ(s.run.status, 101) << s.run.errors;
}

}  // namespace
