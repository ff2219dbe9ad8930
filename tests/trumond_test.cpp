// Trumond driven as a user drives it: a VEC, SHE or ALS file in a folder,
// the two names piped in, then the screen, the stop and the CSV file
// compared with the text each line must hold, and the CSV read back as a
// spreadsheet reads it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "datafiles.h"
#include "dialogue.h"
#include "drive.h"

namespace {

using mdstest::crlf;
using mdstest::pad;
using mdstest::readFile;
using mdstest::sizeRecord;
using mdstest::writeFile;

struct Row {
  std::string acronym, half;
  std::vector<double> values;
};

// A VEC file: the heading, the size record, rows of 12-character fields.
std::string vecFile(const std::string& heading, const std::string& size, const std::vector<Row>& rows) {
  std::string s = pad(heading, 80) + "\n" + size + "\n";
  for (const Row& r : rows) {
    s += pad(r.acronym, 4) + pad(r.half, 4);
    for (double v : r.values) {
      char field[32];
      if (std::snprintf(field, sizeof field, "%12.5f", v) > 12) std::snprintf(field, sizeof field, "%12.5E", v);
      s += field;
    }
    s += "\n";
  }
  return crlf(s);
}

const std::string kBanner = "\n\nTrumond: a vector file as comma-separated values";
const std::string kInputTitle = "Input of the vector [.VEC]";
const std::string kOutputTitle = "Output of the final configuration [.CSV]";

std::string identified(const std::string& heading) {
  return "\n\nInput starting vector identified as\n" + pad(heading, 80) + "\n";
}

struct Export {
  mdstest::Run run;
  std::string csv;
};

// Writes the input file and runs the program on it.
Export exportFile(const std::string& inputName, const std::string& text, const std::string& answers = "") {
  std::string dir = mdstest::freshDir("trumond");
  writeFile(dir + "/" + inputName, text);
  Export e;
  e.run = mdstest::runProgram("trumond", dir, answers.empty() ? inputName + "\nOUT.CSV\n\n" : answers);
  e.csv = readFile(dir + "/OUT.CSV");
  return e;
}

// A CSV file taken apart as a spreadsheet takes it: fields separated by
// commas, a field in double quotes may hold commas, and a doubled double
// quote inside it stands for one.
std::vector<std::vector<std::string>> readCsv(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  for (const std::string& line : mdstest::records(text)) {
    std::vector<std::string> fields(1);
    bool inQuotes = false;
    for (std::size_t k = 0; k < line.size(); ++k) {
      char c = line[k];
      if (inQuotes) {
        if (c == '"' && k + 1 < line.size() && line[k + 1] == '"') {
          fields.back() += '"';
          ++k;
        } else if (c == '"') {
          inQuotes = false;
        } else {
          fields.back() += c;
        }
      } else if (c == '"') {
        inQuotes = true;
      } else if (c == ',') {
        fields.emplace_back();
      } else {
        fields.back() += c;
      }
    }
    EXPECT_FALSE(inQuotes) << line;
    records.push_back(fields);
  }
  return records;
}

TEST(Trumond, TheLinesOfAConfiguration) {
  // The label halves keep their blanks inside the quotes; the values stand
  // in 16 columns with 9 decimals, after a comma and without quotes.
  Export e = exportFile("RED.VEC", vecFile("Test data", sizeRecord(2, 2),
                                           {{"AB", "RED", {1.5, -0.25}}, {"WXYZ", "BLUE", {0.0, 12.34567}}}));
  ASSERT_EQ(e.run.status, 0) << e.run.errors;
  EXPECT_EQ(e.run.screen, kBanner + mdstest::filePrompt(kInputTitle, true, "RED.VEC") + identified("Test data") +
                              mdstest::filePrompt(kOutputTitle, false, "OUT.CSV") + mdstest::stopLines(0));
  EXPECT_EQ(e.run.errors, "\nSTOP \n");
  EXPECT_EQ(e.csv,
            "\"Test data\"\r\n"
            "\"AB  \",\"RED \",     1.500000000,    -0.250000000\r\n"
            "\"WXYZ\",\"BLUE\",     0.000000000,    12.345670000\r\n");
  EXPECT_EQ(mdstest::records(e.csv)[0].size(), 11u);
}

TEST(Trumond, TheValuesOfARowAreCountedFromTwoToTen) {
  struct Case {
    int p;
    std::string message;
    int shown;
  };
  const std::string twelve = "\n\nInsufficient storage available  12 reset to  10\n";
  for (const Case& c : std::vector<Case>{{1, "", 2}, {2, "", 2}, {10, "", 10}, {12, twelve, 10}}) {
    Row row{"P", "", {}};
    for (int j = 1; j <= c.p; ++j) row.values.push_back(j + 0.5);
    Export e = exportFile("P.VEC", vecFile("Counts", sizeRecord(1, c.p), {row}));
    ASSERT_EQ(e.run.status, 0) << e.run.errors;
    EXPECT_EQ(e.run.screen, kBanner + mdstest::filePrompt(kInputTitle, true, "P.VEC") + identified("Counts") +
                                c.message + mdstest::filePrompt(kOutputTitle, false, "OUT.CSV") + mdstest::stopLines(0))
        << c.p;
    std::string expected = "\"P   \",\"    \"";
    for (int j = 1; j <= c.shown; ++j) {
      char field[32];
      std::snprintf(field, sizeof field, ",%16.9f", j <= c.p ? j + 0.5 : 0.0);
      expected += field;
    }
    EXPECT_EQ(mdstest::records(e.csv).at(1), expected) << c.p;
  }
}

// Rows of more than 25 values go on in records of eight blanks and up to
// 25 values each; every row is exported with its first ten values, and the
// records that continue it are not taken for rows.
TEST(Trumond, RowsThatGoOnInFurtherRecords) {
  for (int p : {25, 26, 30, 51}) {
    std::string text = pad("Wide rows", 80) + "\n" + sizeRecord(3, p) + "\n";
    for (int i = 1; i <= 3; ++i) {
      text += pad("R" + std::to_string(i), 4) + "RED ";
      for (int j = 1; j <= p; ++j) {
        if (j > 25 && j % 25 == 1) text += "\n        ";
        char field[16];
        std::snprintf(field, sizeof field, "%12.5f", 100.0 * i + j);
        text += field;
      }
      text += "\n";
    }
    Export e = exportFile("W.VEC", crlf(text));
    ASSERT_EQ(e.run.status, 0) << p << e.run.errors;
    char message[80];
    std::snprintf(message, sizeof message, "\n\nInsufficient storage available %3d reset to  10\n", p);
    EXPECT_EQ(e.run.screen, kBanner + mdstest::filePrompt(kInputTitle, true, "W.VEC") + identified("Wide rows") +
                                message + mdstest::filePrompt(kOutputTitle, false, "OUT.CSV") + mdstest::stopLines(0))
        << p;
    std::string expected = "\"Wide rows\"\r\n";
    for (int i = 1; i <= 3; ++i) {
      expected += "\"R" + std::to_string(i) + "  \",\"RED \"";
      for (int j = 1; j <= 10; ++j) {
        char field[32];
        std::snprintf(field, sizeof field, ",%16.9f", 100.0 * i + j);
        expected += field;
      }
      expected += "\r\n";
    }
    EXPECT_EQ(e.csv, expected) << p;
  }
}

// Every file the suite writes is exported whole: a SHE file of Fostrel at
// its capacity (4950 pairs), one of Quenrik at its capacity (9880 triples),
// and the most pairs a size record can count.
TEST(Trumond, ShepardFilesOfEveryLengthAreExportedWhole) {
  for (int pairs : {4950, 9880, 9999}) {
    std::string she = pad("Many pairs", 75) + " SHEP\n";
    char buf[80];
    std::snprintf(buf, sizeof buf, "%4d 3\n", pairs);
    she += buf;
    for (int i = 1; i <= pairs; ++i) {
      std::snprintf(buf, sizeof buf, "%8d%16.9f%16.9f%16.9f\n", i, 1.0 * i, 2.0, 3.0);
      she += buf;
    }
    Export e = exportFile("BIG.SHE", crlf(she));
    ASSERT_EQ(e.run.status, 0) << e.run.errors;
    EXPECT_TRUE(e.run.screen.ends_with(identified(pad("Many pairs", 75) + " SHEP") +
                                       mdstest::filePrompt(kOutputTitle, false, "OUT.CSV") + mdstest::stopLines(0)))
        << e.run.screen;
    std::vector<std::string> out = mdstest::records(e.csv);
    ASSERT_EQ(out.size(), static_cast<std::size_t>(pairs) + 1);
    std::snprintf(buf, sizeof buf, "\"    \",\"%4d\",%16.9f,     2.000000000,     3.000000000", pairs, 1.0 * pairs);
    EXPECT_EQ(out.back(), buf);
  }
}

// A size record that counts below zero is refused.
TEST(Trumond, CountsBelowZeroEndTheRun) {
  struct Case {
    const char* name;
    std::string text;
    const char* counts;
  } cases[] = {
      {"N.VEC", vecFile("Negative rows", " -1  2", {}), "  -1   2"},
      {"P.VEC", vecFile("Negative values", "  1 -2", {{"A", "", {1.0, 2.0}}}), "   1  -2"},
      {"N.SHE", crlf(pad("Negative pairs", 75) + " SHEP\n  -1 3\n"), "  -1   3"},
  };
  for (const Case& c : cases) {
    Export e = exportFile(c.name, c.text);
    EXPECT_EQ(e.run.status, 3) << c.name;
    EXPECT_TRUE(e.run.screen.ends_with(std::string("\n\nA count below zero in the size record ") + c.counts + "\n" +
                                       mdstest::stopLines(3)))
        << c.name << e.run.screen;
    EXPECT_EQ(e.csv, "") << c.name;
  }
}

TEST(Trumond, LabelsAreGeneratedOnlyWhenTheFirstRowHasNone) {
  const std::string message = "\nAcronyms are being generated, insufficient or missing acronyms.";
  struct Case {
    std::string acronym, half;
    std::string screen;
    std::string first, second;
  };
  for (const Case& c : std::vector<Case>{
           {"", "", message, "\"001I\",\"    \"", "\"002I\",\"    \""},
           {"", "RED", "", "\"    \",\"RED \"", "\"B   \",\"BLUE\""},
           {"A", "", "", "\"A   \",\"    \"", "\"B   \",\"BLUE\""},
       }) {
    Export e = exportFile(
        "L.VEC", vecFile("Labels", sizeRecord(2, 2), {{c.acronym, c.half, {1.0, 2.0}}, {"B", "BLUE", {3.0, 4.0}}}));
    ASSERT_EQ(e.run.status, 0) << e.run.errors;
    EXPECT_EQ(e.run.screen, kBanner + mdstest::filePrompt(kInputTitle, true, "L.VEC") + identified("Labels") +
                                c.screen + mdstest::filePrompt(kOutputTitle, false, "OUT.CSV") + mdstest::stopLines(0));
    std::vector<std::string> out = mdstest::records(e.csv);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].substr(0, 13), c.first);
    EXPECT_EQ(out[2].substr(0, 13), c.second);
  }
}

TEST(Trumond, HeadingsAndValuesAtTheEdges) {
  // A blank heading keeps its first character; an 80-character heading is
  // written whole; values outside F16.9 take the exponent form.
  Export e = exportFile("E.VEC", vecFile("", sizeRecord(1, 3), {{"BIG", "", {999999.5, 1000000.0, -99999.9}}}));
  ASSERT_EQ(e.run.status, 0) << e.run.errors;
  EXPECT_EQ(e.csv, "\" \"\r\n\"BIG \",\"    \",999999.500000000, 1.000000000E+06,-99999.900000000\r\n");
  std::string full(80, 'H');
  e = exportFile("F.VEC", vecFile(full, sizeRecord(1, 2), {{"N", "", {-100000.0, 0.5}}}));
  ASSERT_EQ(e.run.status, 0) << e.run.errors;
  EXPECT_EQ(e.csv, "\"" + full + "\"\r\n\"N   \",\"    \",-1.000000000E+05,     0.500000000\r\n");
}

TEST(Trumond, QuotesInsideTheFieldsAreDoubled) {
  // A spreadsheet reads a doubled quote inside a quoted field as one quote;
  // a single one would end the field.
  Export e = exportFile("Q.VEC", vecFile("Say \"hi\"", sizeRecord(1, 2), {{"A\"B", "\"", {1.0, 2.0}}}));
  ASSERT_EQ(e.run.status, 0) << e.run.errors;
  EXPECT_EQ(e.csv, "\"Say \"\"hi\"\"\"\r\n\"A\"\"B \",\"\"\"   \",     1.000000000,     2.000000000\r\n");
  std::vector<std::vector<std::string>> records = readCsv(e.csv);
  EXPECT_EQ(records[0], std::vector<std::string>{"Say \"hi\""});
  EXPECT_EQ(records[1], (std::vector<std::string>{"A\"B ", "\"   ", "     1.000000000", "     2.000000000"}));
}

// The fields that Python's csv module reads from the CSV file of
// tests/data/trumond-towns.vec (tests/data/trumond_fields.py made them),
// one record a line, the fields separated by tabs.
std::vector<std::vector<std::string>> pythonFields() {
  std::vector<std::vector<std::string>> records;
  std::istringstream in(readFile(mdstest::dataFile("trumond-towns.fields")));
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    records.push_back(fields);
  }
  return records;
}

TEST(Trumond, ASpreadsheetReadsTheFileBack) {
  std::string vec = readFile(mdstest::dataFile("trumond-towns.vec"));
  Export e = exportFile("TOWNS.VEC", vec);
  ASSERT_EQ(e.run.status, 0) << e.run.errors;
  std::vector<std::vector<std::string>> records = readCsv(e.csv);
  EXPECT_EQ(records, pythonFields());
  // Every value of the VEC file comes back to nine decimals, every label
  // with its blanks.
  std::vector<std::string> in = mdstest::records(vec);
  ASSERT_EQ(records.size(), in.size() - 1);
  EXPECT_EQ(records[0][0], in[0].substr(0, in[0].find_last_not_of(' ') + 1));
  for (std::size_t i = 2; i < in.size(); ++i) {
    const std::vector<std::string>& r = records[i - 1];
    ASSERT_EQ(r.size(), 6u) << i;
    EXPECT_EQ(r[0], in[i].substr(0, 4));
    EXPECT_EQ(r[1], in[i].substr(4, 4));
    for (std::size_t j = 0; j < 4; ++j) {
      double given = std::strtod(in[i].substr(8 + 12 * j, 12).c_str(), nullptr);
      EXPECT_EQ(r[2 + j].size(), 16u);
      EXPECT_NEAR(std::strtod(r[2 + j].c_str(), nullptr), given, 5e-10 * (1.0 + std::fabs(given))) << i << j;
    }
  }
}

// A value field of a data file as a number: the exponent form of three
// digits has no letter before its sign.
double fieldValue(std::string field) {
  const std::size_t sign = field.find_last_of("+-");
  if (sign != std::string::npos && sign > field.find_first_not_of(' ') && field.find('E') == std::string::npos)
    field.insert(sign, "E");
  return std::strtod(field.c_str(), nullptr);
}

// The numbers read back from a file of tab-separated values, one record a
// line.
std::vector<std::vector<double>> numbersOf(const std::string& text) {
  std::vector<std::vector<double>> rows;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    rows.emplace_back();
    for (double v; fields >> v;) rows.back().push_back(v);
  }
  return rows;
}

// Values that F16.9 cannot hold (one million and more, minus one hundred
// thousand and less) are written in an exponent form that keeps their
// digits; Python's float() and R's read.csv read them back as the values
// of the input file (tests/data/trumond_numbers.py and .R read the CSV
// files committed beside them). Values the field holds keep their form.
TEST(Trumond, ValuesBeyondTheFixedFieldKeepTheirDigits) {
  struct Case {
    const char* input;
    const char* csv;
    std::size_t width;  // of the input's value fields
    std::size_t first;  // column of the first value field
  } cases[] = {{"trumond-large.vec", "trumond-large-vec", 12, 8}, {"trumond-large.she", "trumond-large-she", 16, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const std::string input = readFile(mdstest::dataFile(c.input));
    Export e = exportFile(c.input, input);
    ASSERT_EQ(e.run.status, 0) << e.run.errors;
    const std::string csv = readFile(mdstest::dataFile(std::string(c.csv) + ".csv"));
    EXPECT_EQ(e.csv, csv);
    const std::vector<std::string> in = mdstest::records(input);
    const std::vector<std::vector<std::string>> out = readCsv(e.csv);
    const auto python = numbersOf(readFile(mdstest::dataFile(std::string(c.csv) + ".python")));
    const auto r = numbersOf(readFile(mdstest::dataFile(std::string(c.csv) + ".r")));
    ASSERT_EQ(python.size(), in.size() - 2);
    ASSERT_EQ(r.size(), in.size() - 2);
    for (std::size_t i = 2; i < in.size(); ++i) {
      const std::size_t row = i - 2;
      const std::size_t values = out[i - 1].size() - 2;
      ASSERT_EQ(values, (in[i].size() - c.first) / c.width) << row;
      for (std::size_t j = 0; j < values; ++j) {
        const double v = fieldValue(in[i].substr(c.first + c.width * j, c.width));
        const std::string& field = out[i - 1][2 + j];
        char want[32];
        if (v >= 1.0e6 || v <= -1.0e5) {
          std::snprintf(want, sizeof want, std::fabs(v) >= 1e100 ? "%16.8E" : "%16.9E", v);
          EXPECT_EQ(field, want) << row << " " << j;
          EXPECT_EQ(python[row].at(j), v) << row << " " << j;
          EXPECT_EQ(r[row].at(j), v) << row << " " << j;
        } else {
          std::snprintf(want, sizeof want, "%16.9f", v);
          EXPECT_EQ(field, want) << row << " " << j;
          EXPECT_NEAR(python[row].at(j), v, 5e-10) << row << " " << j;
          EXPECT_NEAR(r[row].at(j), v, 5e-10) << row << " " << j;
        }
      }
    }
  }
}

// A record of fields of their own widths.
std::string fields(const std::vector<std::string>& f) {
  std::string s;
  for (const std::string& x : f) s += x;
  return s + "\n";
}

TEST(Trumond, ThePairsOfShepardAndSubjectFilesKeepTheirValues) {
  // A SHE pair: the code in the two label halves, dissimilarity, distance
  // and disparity in full.
  std::string she = pad("Cloud of twenty", 75) + " SHEP\n   2 3\n";
  she += fields({"      33", "      2.50000000", "      1.25000000", "      1.50000000"});
  she += fields({"    1027", " 0.123456789E-01", "      12.3456789", "    123456.789  "});
  Export e = exportFile("C.SHE", crlf(she));
  ASSERT_EQ(e.run.status, 0) << e.run.errors;
  EXPECT_EQ(e.csv,
            "\"Cloud of twenty                                                             SHEP\"\r\n"
            "\"    \",\"  33\",     2.500000000,     1.250000000,     1.500000000\r\n"
            "\"    \",\"1027\",     0.012345679,    12.345678900,123456.789000000\r\n");
  // An ALS pair: dissimilarity, d hat, and the subject as a third value.
  std::string als = pad("Three subjects", 76) + " ALS\n   2 2\n";
  als += fields({"PAIR0001", "     0.750000000", "      1.50000000", " 1"});
  als += fields({"PAIR0002", "      3.00000000", "     -2.00000000", "12"});
  e = exportFile("S.ALS", crlf(als));
  ASSERT_EQ(e.run.status, 0) << e.run.errors;
  EXPECT_EQ(mdstest::records(e.csv).at(1), "\"PAIR\",\"0001\",     0.750000000,     1.500000000,     1.000000000");
  EXPECT_EQ(mdstest::records(e.csv).at(2), "\"PAIR\",\"0002\",     3.000000000,    -2.000000000,    12.000000000");
  // Without its tag a file is read as a VEC file, and the I4 count of the
  // size record is cut into two I3 fields.
  std::string untagged = pad("Untagged", 80) + "\n   1 3\nAB  CD        1.0000      2.0000\n";
  e = exportFile("U.VEC", crlf(untagged));
  ASSERT_EQ(e.run.status, 0) << e.run.errors;
  EXPECT_EQ(e.csv, "\"Untagged\"\r\n");
}

TEST(Trumond, StopsAndShortFiles) {
  Export e = exportFile("A.VEC", vecFile("A", sizeRecord(1, 2), {{"A", "", {1.0, 2.0}}}), "\n");
  EXPECT_EQ(e.run.status, 1);
  EXPECT_EQ(e.run.screen,
            kBanner + "\n\n" + pad(kInputTitle, 55) + "\nInput an existing file name " + mdstest::stopLines(1));
  e = exportFile("A.VEC", vecFile("A", sizeRecord(1, 2), {{"A", "", {1.0, 2.0}}}), "A.VEC\n\n");
  EXPECT_EQ(e.run.status, 2);
  EXPECT_TRUE(e.run.screen.ends_with("\nInput a new file name " + mdstest::stopLines(2)));
  // A file with fewer rows than its size record says.
  e = exportFile("A.VEC", vecFile("A", sizeRecord(3, 2), {{"A", "", {1.0, 2.0}}}));
  EXPECT_EQ(e.run.status, 101);
  EXPECT_NE(e.run.errors.find("End of file on unit 4"), std::string::npos) << e.run.errors;
  // A name with another extension is warned of and read as a VEC file.
  e = exportFile("A.TXT", vecFile("A", sizeRecord(1, 2), {{"A", "", {1.0, 2.0}}}));
  ASSERT_EQ(e.run.status, 0) << e.run.errors;
  EXPECT_NE(e.run.screen.find("File is  A.TXT               \n\nWarning extension TXT given, while vec expected\n"),
            std::string::npos);
}

}  // namespace
