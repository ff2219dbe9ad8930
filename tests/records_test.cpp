// Records under layouts: what a statement writes to a file and how it
// takes records apart again, free-form reading, ends of files and errors.
#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <vector>

#include "common/layout.h"
#include "common/records.h"
#include "drive.h"

namespace {

using mds::Got;
using mds::In;
using mds::Out;
using mdstest::crlf;
using mdstest::readFile;

// Checks records in both directions, with a fresh folder for each test. For output, a statement
// goes to unit 8, the unit is closed and the file is compared as a whole. For input, a text is put
// in a file on unit 4 and successive reads take up its records in turn, so the order of the reads
// in a test matters. The serial number gives each file its own name, and the units are closed
// after the test even when it fails.
class Records : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = mdstest::freshDir("records"); }
  void TearDown() override { mds::closeAllUnits(); }

  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  // What one output statement writes on a file of its own.
  std::string written(std::string_view layout, std::initializer_list<Out> items) {
    std::string p = path("out" + std::to_string(++serial_));
    // ASSERT_TRUE needs a function returning void; here a failed open is recorded and the
    // statement still runs.
    EXPECT_TRUE(mds::openNew(8, p));
    mds::put(8, layout, items);
    mds::closeUnit(8);
    return readFile(p);
  }

  // Opens unit 4 on a file holding `text`.
  void input(const std::string& text) {
    std::string p = path("in" + std::to_string(++serial_));
    mdstest::writeFile(p, text);
    // A failure leaves only this helper, not the test that called it.
    ASSERT_TRUE(mds::openOld(4, p));
  }

  std::string dir_;
  int serial_ = 0;
};

TEST_F(Records, StopLineIsFiveRecords) {
  // Four slashes end four records and the end of the statement a fifth; a record with nothing in
  // it is written as one blank.
  EXPECT_EQ(written("(//,' Stop ',I2,//)", {0}), crlf(" \n \n Stop  0\n \n \n"));
  EXPECT_EQ(written("(//,' Stop ',I2,//)", {12}), crlf(" \n \n Stop 12\n \n \n"));
}

TEST_F(Records, ReversionTakesUpTheLastOutermostGroup) {
  std::vector<double> v(12);
  for (int i = 0; i < 12; ++i) v[i] = i + 1;
  // Each value takes 11 columns: the number right-aligned in 6, the 4 blanks G10.4 leaves for an
  // exponent, and 1X.
  std::string line1 = " ";
  for (int i = 1; i <= 9; ++i) line1 += " " + std::to_string(i) + ".000     ";
  line1 += " 10.00     ";
  // The second record is laid out by the group alone; each value's 1X
  // follows it, also after the last one.
  std::string got = written("(' ',10(G10.4,1X))", {std::span<const double>(v)});
  EXPECT_EQ(got, crlf(line1 + "\n 11.00      12.00     \n"));
  EXPECT_EQ(written("(2A4)", {"AB", "CD", "EF"}), crlf("  AB  CD\n  EF\n"));
  EXPECT_EQ(written("(G16.9)", {1.0, 2.0}), crlf("  1.00000000    \n  2.00000000    \n"));
  // No group at the outermost level: the whole layout again.
  EXPECT_EQ(written("(' X',I2)", {1, 2}), crlf(" X 1\n X 2\n"));
  // The group's repeat count holds again on reversion.
  EXPECT_EQ(written("(I1,2(I2))", {1, 2, 3, 4, 5, 6}), crlf("1 2 3\n 4 5\n 6\n"));
}

// Layouts with two groups at the outermost level take up the last one on
// reversion (coordinate rows past 55 and 42 values), X without a count is
// one column, and the exponent forms meet at exponents of 99 and 100: the
// records as gfortran writes them (tests/data/reversion_oracle.f90). It
// writes no blanks for an X at the end of a record, so trailing blanks are
// not compared.
TEST_F(Records, ReversionAndExponentFormsAsTheOracleWrites) {
  std::map<std::string, std::vector<std::string>> oracle;
  std::string name;
  for (const std::string& l : mdstest::lines(readFile(mdstest::dataFile("reversion_oracle.txt")))) {
    if (l.starts_with("#"))
      name = l.substr(1);
    else
      oracle[name].push_back(l.substr(0, mds::usedLength(l)));
  }
  std::vector<double> v(60);
  for (int k = 1; k <= 60; ++k) v[k - 1] = k * 1.25 - 30.0;
  const std::vector<double> e = {0.5e99,  -0.123456789e99, 0.999994e99,  0.9999996e99, 1.0e99,         1e-99,
                                 1e-100, 0.99999996e-100, 0.5e-100,     -0.999994e-99, 0.12345678e100, 0.5e-99};
  auto values = [&](std::size_t n) { return std::span<const double>(v.data(), n); };
  struct Case {
    std::string name;
    std::string text;
  };
  const std::string tolvane = "(' Coordinates ',A4,1X,A4,5(1X,f10.3),10(/,' ',21X,5(1X,f10.3)))";
  const std::string pirrow = "(' COORDINATES ',A4,1X,A4,6(1X,F8.3),6(/,22X,6(1X,F8.3)))";
  std::vector<Case> cases;
  for (std::size_t n : {55, 56, 60})
    cases.push_back({"coordinates " + std::to_string(n), written(tolvane, {"T001", "CAT ", values(n)})});
  for (std::size_t n : {42, 43, 50})
    cases.push_back({"COORDINATES " + std::to_string(n), written(pirrow, {"P001", "BIN ", values(n)})});
  cases.push_back({"bare X", written("(A1,X,A1,2X,A1,X)", {"a", "b", "c"})});
  for (const char* d : {"D19.12", "D12.5", "G12.5", "G16.9"})
    cases.push_back({d, written("(" + std::string(d) + ")", {std::span<const double>(e)})});
  for (const Case& c : cases) {
    ASSERT_TRUE(oracle.count(c.name)) << c.name;
    std::vector<std::string> got;
    for (const std::string& r : mdstest::records(c.text)) got.push_back(r.substr(0, mds::usedLength(r)));
    EXPECT_EQ(got, oracle[c.name]) << c.name;
  }
}

TEST_F(Records, OutputStopsAtTheFirstDataDescriptorWithoutAnItem) {
  // The text ' B' is still written after the only item is used; the second I2 finds none, so ' C'
  // is not reached.
  EXPECT_EQ(written("(' A',I2,' B',I2,' C')", {1}), crlf(" A 1 B\n"));
  EXPECT_EQ(written("(' A',I2,' B')", {1}), crlf(" A 1 B\n"));
  EXPECT_EQ(written("(A)", {}), crlf(" \n"));
  EXPECT_EQ(written("(/)", {}), crlf(" \n \n"));
}

TEST_F(Records, PositioningAndText) {
  EXPECT_EQ(written("(I2,3X)", {7}), crlf(" 7   \n"));
  // T1 moves back to column 1 without erasing the B already in column 5.
  EXPECT_EQ(written("(T5,'B',T1,'A')", {}), crlf("A   B\n"));
  EXPECT_EQ(written("(18('-'))", {}), crlf(std::string(18, '-') + "\n"));
  EXPECT_EQ(written("(1H ,3HA'B,'it''s')", {}), crlf(" A'Bit's\n"));
  EXPECT_EQ(written("( 2a4 , i3 , f6.2 )", {"ab", "cd", 5, 1.5}), crlf("  ab  cd  5  1.50\n"));
  EXPECT_EQ(written("(2A4,25G12.5)", {"0001", "RED ", 1.0, -2.5}),
            crlf("0001RED   1.0000     -2.5000    \n"));
  // The slash ends an empty record first. The blank after 2.000 is the third 1X, carried out
  // before its f10.3 finds no item.
  EXPECT_EQ(written("(10(/,' ',21X,5(1X,f10.3)))", {1.0, 2.0}),
            crlf(" \n" + std::string(22, ' ') + "      1.000      2.000 \n"));
}

TEST_F(Records, RowOfAColumnMajorMatrix) {
  double x[6] = {1, 2, 3, 4, 5, 6};  // 3 rows, 2 columns
  // Starting at x[1] with a step of 3, the length of a column, takes x[1] = 2 and x[4] = 5.
  EXPECT_EQ(written("(A4,2F5.1)", {"ROW2", Out::strided(x + 1, 2, 3)}), crlf("ROW2  2.0  5.0\n"));
}

TEST_F(Records, FormattedInput) {
  // The short record "7" reads as 7, not 700: the blanks that fill up the field do not count as
  // zeros. An empty record gives 0.
  input("  7\n7\n\n");
  int a = -1, b = -1, c = -1;
  EXPECT_EQ(mds::get(4, "(I3)", {a}), Got::Ok);
  EXPECT_EQ(mds::get(4, "(I3)", {b}), Got::Ok);
  EXPECT_EQ(mds::get(4, "(I3)", {c}), Got::Ok);
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 7);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(mds::get(4, "(I3)", {a}, mds::kOnEnd), Got::End);
}

TEST_F(Records, TextFieldsAndShortRecords) {
  input(std::string(60, 'x') + "\r\n  12345678\nABCD\n");
  mds::Str<80> head;
  mds::Str<4> last4, first2;
  mds::get(4, "(A80)", {head});
  EXPECT_EQ(head.view(), std::string(60, 'x') + std::string(20, ' '));
  // A field wider than the variable gives its last characters, so 10 columns leave "5678"; a
  // narrower one is filled with blanks on the right.
  mds::get(4, "(A10)", {last4});
  EXPECT_EQ(last4.view(), "5678");
  mds::get(4, "(A2)", {first2});
  EXPECT_EQ(first2.view(), "AB  ");
}

TEST_F(Records, NumericInputFields) {
  // Without a point, the layout's decimals are counted off from the right: 5 under G16.9 is 5e-9,
  // and 3 under G12.5 is 3e-5. A point in the field overrides them, so 1.5E+02 under F9.2 is 150.
  input("    5\n  5.0,3\n 1.5E+02    2\n");
  double g = 0, h = 0;
  mds::get(4, "(G16.9)", {g});
  EXPECT_DOUBLE_EQ(g, 0.000000005);
  mds::get(4, "(2G12.5)", {g, h});  // the comma ends the first field early
  EXPECT_DOUBLE_EQ(g, 5.0);
  EXPECT_DOUBLE_EQ(h, 0.00003);
  int n = 0;
  mds::get(4, "(F9.2,I4)", {g, n});
  EXPECT_DOUBLE_EQ(g, 150.0);
  EXPECT_EQ(n, 2);
}

TEST_F(Records, InputReversionReadsNewRecords) {
  input("AAAABBBB\nCCCCDDDD\n    1.5    2.5\n    3.5\n");
  mds::Str<4> l[4];
  mds::get(4, "(2A4)", {l[0], l[1], l[2], l[3]});
  EXPECT_EQ(l[2].view(), "CCCC");
  double v[3];
  // Two values use up the layout, so the third comes from the next record.
  mds::get(4, "(2F7.1)", {std::span<double>(v)});
  EXPECT_DOUBLE_EQ(v[0], 1.5);
  EXPECT_DOUBLE_EQ(v[1], 2.5);
  EXPECT_DOUBLE_EQ(v[2], 3.5);
}

TEST_F(Records, EndAndErrorBranches) {
  input("12x\n");
  int n = 0;
  EXPECT_EQ(mds::get(4, "(I3)", {n}, mds::kOnError), Got::Error);
  // The failed read has used up its record, so the next one meets the end.
  EXPECT_EQ(mds::get(4, "(I3)", {n}, mds::kOnEnd), Got::End);
  input("  1\n");
  // The first I3 succeeds; the slash then moves past the only record.
  EXPECT_EQ(mds::get(4, "(I3,/,I3)", {n, n}, mds::kOnEnd), Got::End);
}

TEST_F(Records, LineEndsAndTheDosEndMark) {
  input("A\r\nB\nC\x1a");
  mds::Str<1> s;
  std::string seen;
  while (mds::get(4, "(A1)", {s}, mds::kOnEnd) == Got::Ok) seen += s.view();
  EXPECT_EQ(seen, "ABC");
  input("A\r\nB\r\n\x1a");
  seen.clear();
  while (mds::get(4, "(A1)", {s}, mds::kOnEnd) == Got::Ok) seen += s.view();
  EXPECT_EQ(seen, "AB");
  // A mark inside a record ends it and the file there.
  input("A\nB\r\x1a" "C\nD\n");
  seen.clear();
  while (mds::get(4, "(A1)", {s}, mds::kOnEnd) == Got::Ok) seen += s.view();
  EXPECT_EQ(seen, "AB");
}

// A record written after records read back from the same file lands after
// them, and reading goes on past it (to the record after it, or the end of
// the file), not from what was read ahead before the write.
TEST_F(Records, WritingAfterReadingGoesOnFromTheRecordsRead) {
  ASSERT_TRUE(mds::openNew(8, path("scratch")));
  for (const char* text : {"AAAA", "BBBB", "CCCC", "DDDD"}) mds::put(8, "(A)", {text});
  mds::rewindUnit(8);
  mds::Str<4> s;
  mds::get(8, "(A4)", {s});
  mds::get(8, "(A4)", {s});
  EXPECT_EQ(s.view(), "BBBB");
  mds::put(8, "(A)", {"XXXX"});
  if (mds::get(8, "(A4)", {s}, mds::kOnEnd) == Got::Ok) {
    EXPECT_EQ(s.view(), "DDDD");
  }
  mds::rewindUnit(8);
  std::string seen;
  for (int k = 0; k < 3; ++k)
    if (mds::get(8, "(A4)", {s}, mds::kOnEnd) == Got::Ok) seen += s.view();
  EXPECT_EQ(seen, "AAAABBBBXXXX");
}

// A unit rewound after records read from it is written again from its
// start, as a scratch file rewritten in every cycle is.
TEST_F(Records, RewindingAfterRecordsReadWritesFromTheStart) {
  const std::string p = path("cycles");
  ASSERT_TRUE(mds::openNew(8, p));
  for (const char* text : {"AAAA", "BBBB", "CCCC"}) mds::put(8, "(A)", {text});
  mds::rewindUnit(8);
  mds::Str<4> s;
  mds::get(8, "(A4)", {s});
  mds::rewindUnit(8);
  mds::put(8, "(A)", {"XXXX"});
  mds::rewindUnit(8);
  mds::get(8, "(A4)", {s});
  EXPECT_EQ(s.view(), "XXXX");
  mds::closeUnit(8);
  EXPECT_EQ(readFile(p).substr(0, 6), crlf("XXXX\n"));
}

TEST_F(Records, FreeFormInput) {
  input("  12.5  \n3,4\n/\n1,,3\n2*7 9\n\n\n  8\n5 x\n1.5\n'it''s' plain\n4*\n");
  double a = -1, b = -1, c = -1;
  mds::getFree(4, {a});
  EXPECT_DOUBLE_EQ(a, 12.5);
  mds::getFree(4, {a, b});
  EXPECT_DOUBLE_EQ(a, 3);
  EXPECT_DOUBLE_EQ(b, 4);
  mds::getFree(4, {a, b});  // a slash alone leaves both
  EXPECT_DOUBLE_EQ(a, 3);
  EXPECT_DOUBLE_EQ(b, 4);
  mds::getFree(4, {a, b, c});  // a null value in the middle
  EXPECT_DOUBLE_EQ(a, 1);
  EXPECT_DOUBLE_EQ(b, 4);
  EXPECT_DOUBLE_EQ(c, 3);
  // 2*7 stands for two values of 7, which leaves 9 for the third item.
  mds::getFree(4, {a, b, c});
  EXPECT_DOUBLE_EQ(a, 7);
  EXPECT_DOUBLE_EQ(b, 7);
  EXPECT_DOUBLE_EQ(c, 9);
  mds::getFree(4, {a});  // empty records are passed over
  EXPECT_DOUBLE_EQ(a, 8);
  int n = 0;
  // Each failed read uses up its record: x stops this one, 1.5 the next, and the text record
  // follows.
  EXPECT_EQ(mds::getFree(4, {n, n}, mds::kOnError), Got::Error);
  EXPECT_EQ(mds::getFree(4, {n}, mds::kOnError), Got::Error);  // integers take no point
  mds::Str<6> t1, t2;
  mds::getFree(4, {t1, t2});
  EXPECT_EQ(t1.view(), "it's  ");
  EXPECT_EQ(t2.view(), "plain ");
  a = b = 5;
  mds::getFree(4, {a, b});  // r* alone: nulls
  EXPECT_DOUBLE_EQ(a, 5);
  EXPECT_EQ(mds::getFree(4, {a}, mds::kOnEnd), Got::End);
}

TEST_F(Records, EveryLayoutTheSuiteUsesParses) {
  // Layout strings as they stand in the programs' dialogues and files.
  std::string list = readFile(mdstest::dataFile("layouts.txt"));
  std::size_t start = 0, count = 0;
  while (start < list.size()) {
    std::size_t end = list.find('\n', start);
    // On a last line without a line end, end is npos and the length runs past the text; substr
    // cuts it there.
    std::string text = list.substr(start, end - start);
    start = end == std::string::npos ? list.size() : end + 1;
    if (text.empty()) continue;
    mds::Layout layout;
    std::string error;
    EXPECT_TRUE(mds::parseLayout(text, layout, error)) << text << ": " << error;
    ++count;
  }
  // Guards against a list that is empty or cut short, which would pass with little checked.
  EXPECT_GT(count, 100u);
}

TEST(Layouts, FaultsAreRefused) {
  // In "(3H a)" the count of 3 takes in the closing parenthesis as text, so the layout stays open.
  const char* bad[] = {"", "A4", "(A4", "(I)", "(F6)", "(Q3)", "('open)", "(3H a)", "(A4))"};
  for (const char* text : bad) {
    mds::Layout layout;
    std::string error;
    EXPECT_FALSE(mds::parseLayout(text, layout, error)) << text;
  }
}

}  // namespace
