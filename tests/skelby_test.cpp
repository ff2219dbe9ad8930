// Skelby driven as a user drives it: a DIS or VEC file in a folder, the
// answers piped in, then the screen, the stop and the random configuration
// compared to the character. The coordinates are those the generator
// gives from the typed seeds, drawn object by object.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/random.h"
#include "common/records.h"
#include "common/vecfile.h"
#include "dialogue.h"
#include "drive.h"
#include "filetest.h"

namespace {

using mdstest::crlf;
using mdstest::pad;
using mdstest::readFile;
using mdstest::writeFile;

const std::string kBanner = "\n\nSkelby: a random starting configuration";
const std::string kInputTitle = "Prepared standard data file [.DIS or .VEC]";
const std::string kOutputTitle = "File for generated random vector [.VEC]";
const std::string kTwoWay = "\n\nDo you wish to input two way dissimilarities [Y|N]? ";
const std::string kDimension = "\n\nWhat dimension solution vector is required? (< 100) ";
const std::string kSeeds = "\n\nInput random number seeds (three integers) ";

std::string label(int i) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "L%03dH%03d", i, i);
  return buf;
}

std::vector<std::string> labels(int n) {
  std::vector<std::string> l;
  for (int i = 1; i <= n; ++i) l.push_back(label(i));
  return l;
}

// A DIS file: the heading, the size record as given, `values` values
// numbered from 1, then the label records.
std::string disFile(const std::string& size, int values, const std::vector<std::string>& l) {
  std::string s = "Dissimilarities\n" + size + "\n";
  for (int k = 1; k <= values; ++k) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%16.9f\n", k + 0.5);
    s += buf;
  }
  for (const std::string& x : l) s += x + "\n";
  return crlf(s);
}

// A VEC file of n rows of m values, rows of more than 25 values going on
// in records of eight blanks.
std::string vecFile(const std::string& heading, int n, int m) {
  char size[16];
  std::snprintf(size, sizeof size, "%3d%3d", n, m);
  std::string s = heading + "\n" + size + "\n";
  for (int i = 1; i <= n; ++i) {
    s += label(i);
    for (int j = 1; j <= m; ++j) {
      s += "  1.0000    ";
      if (j % 25 == 0 && j < m) s += "\n        ";
    }
    s += "\n";
  }
  return crlf(s);
}

// The file the generator gives: the heading tagged, N and P, and for each
// label P values drawn in turn from the seeds.
std::string expected(const std::string& heading, const std::vector<std::string>& l, int p, int ix, int iy, int iz) {
  return mdstest::written(mds::kUnitOut, [&] {
    mds::putVecHeading(mds::kUnitOut, mds::taggedHeading<80>(heading, mds::kTagRandom));
    mds::putVecSize(mds::kUnitOut, static_cast<std::int32_t>(l.size()), p);
    mds::setSeeds(ix, iy, iz);
    std::vector<double> row(static_cast<std::size_t>(p));
    for (const std::string& x : l) {
      for (double& v : row) v = mds::uniran();
      mds::put(mds::kUnitOut, mds::fullRowLayout(p), {x.substr(0, 4), x.substr(4, 4), std::span<const double>(row)});
    }
  });
}

struct Session {
  mdstest::Run run;
  std::string dir;
  std::string out;
};

Session skelby(const std::string& name, const std::string& text, const std::string& answers) {
  Session s;
  s.dir = mdstest::freshDir("skelby");
  writeFile(s.dir + "/" + name, text);
  s.run = mdstest::runProgram("skelby", s.dir, answers);
  if (std::filesystem::exists(s.dir + "/out.vec")) s.out = readFile(s.dir + "/out.vec");
  return s;
}

std::vector<std::string> records(const std::string& text) {
  std::vector<std::string> r;
  for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    r.push_back(text.substr(at, end - at));
  return r;
}

// The whole dialogue and the file, byte for byte, for three objects of a
// two-way DIS file and the dimension answer 2.5.
TEST(Skelby, WholeSessionOfADisFile) {
  Session s = skelby("T.DIS", disFile("  3", 3, labels(3)), "T.DIS\ny\n2.5\nout.vec\n1 1 1\n\n");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_EQ(s.run.screen, kBanner + mdstest::filePrompt(kInputTitle, true, "T.DIS") + kTwoWay + kDimension +
                              mdstest::filePrompt(kOutputTitle, false, "out.vec") + kSeeds + mdstest::stopLines(0));
  EXPECT_EQ(s.out, expected("Dissimilarities", labels(3), 3, 1, 1, 1));
  // The first value from seeds 1, 1, 1, as G12.5 writes it.
  EXPECT_EQ(records(s.out)[2].substr(8, 12), " 0.16931E-01");
}

// The values in front of the labels: N(N-1)/2 for two-way data, N(N-1)(N-2)/6
// for triadic data; an answer other than Y or N asks again.
TEST(Skelby, ValuesSkippedBeforeTheLabels) {
  struct Case {
    int n;
    const char* answer;
    int values;
  };
  for (const Case& c : {Case{5, "Y", 10}, Case{5, "n", 10}, Case{6, "y", 15}, Case{6, "N", 20}}) {
    char size[8];
    std::snprintf(size, sizeof size, "%3d", c.n);
    Session s = skelby("T.DIS", disFile(size, c.values, labels(c.n)),
                       std::string("T.DIS\n") + c.answer + "\n2\nout.vec\n7 8 9\n\n");
    ASSERT_EQ(s.run.status, 0) << c.n << c.answer << s.run.errors;
    EXPECT_EQ(s.out, expected("Dissimilarities", labels(c.n), 2, 7, 8, 9)) << c.n << c.answer;
  }
  Session again = skelby("T.DIS", disFile("  3", 3, labels(3)), "T.DIS\nx\n\ny\n1\nout.vec\n1 1 1\n\n");
  ASSERT_EQ(again.run.status, 0) << again.run.errors;
  EXPECT_EQ(again.run.screen, kBanner + mdstest::filePrompt(kInputTitle, true, "T.DIS") + kTwoWay + kTwoWay + kTwoWay +
                                  kDimension + mdstest::filePrompt(kOutputTitle, false, "out.vec") + kSeeds +
                                  mdstest::stopLines(0));
}

// Dimension answers are counts typed as reals, at most 100; none, or an
// answer below zero, gives rows of labels alone and a size record of 0.
TEST(Skelby, DimensionAnswers) {
  struct Case {
    const char* typed;
    int p;
  };
  for (const Case& c : {Case{"3", 3}, Case{"2.5", 3}, Case{"2.05", 2}, Case{"150", 100}, Case{"0", 0},
                        Case{"0.05", 0}, Case{"-5", 0}, Case{"30", 30}}) {
    Session s = skelby("T.DIS", disFile("  3", 3, labels(3)), std::string("T.DIS\ny\n") + c.typed + "\nout.vec\n5 6 7\n\n");
    ASSERT_EQ(s.run.status, 0) << c.typed << s.run.errors;
    EXPECT_EQ(s.out, expected("Dissimilarities", labels(3), c.p, 5, 6, 7)) << c.typed;
  }
  Session none = skelby("T.DIS", disFile("  3", 3, labels(3)), "T.DIS\ny\n-5\nout.vec\n5 6 7\n\n");
  EXPECT_EQ(records(none.out)[1], "  3  0");
  EXPECT_EQ(records(none.out)[2], label(1));
}

// A VEC file gives as many coordinates as it has columns, whatever its
// heading; rows of more than 25 values are read by their first record's
// label and written on in further records; above 100 columns, 100 values.
TEST(Skelby, VectorFiles) {
  const std::string heading = pad("Rows of ones", 75) + " MDS2";
  for (int m : {4, 30, 120}) {
    Session s = skelby("T.VEC", vecFile(heading, 5, m), "T.VEC\nout.vec\n11 12 13\n\n");
    ASSERT_EQ(s.run.status, 0) << m << s.run.errors;
    EXPECT_EQ(s.run.screen, kBanner + mdstest::filePrompt(kInputTitle, true, "T.VEC") +
                                mdstest::filePrompt(kOutputTitle, false, "out.vec") + kSeeds + mdstest::stopLines(0))
        << m;
    EXPECT_EQ(s.out, expected(heading, labels(5), std::min(m, 100), 11, 12, 13)) << m;
  }
}

// Under another extension, the two warnings; then a second size field of
// 0 means a DIS file and anything else a VEC file. A name without a '.' is
// judged by its columns 3 to 5.
TEST(Skelby, KindOfFile) {
  const std::string dis = disFile("  3", 3, labels(3));
  const std::string vec = vecFile("Vectors", 3, 2);
  struct Case {
    std::string name, text, answers, between;
  };
  const std::string warned = "\nWarning extension TXT given, while vec expected"
                             "\nWarning extension TXT given, while dis expected";
  const Case cases[] = {
      {"DATA.TXT", dis, "y\n2\n", warned + "\nAssumes dissimilarity format\n" + kTwoWay + kDimension},
      {"DATA.TXT", vec, "", warned + "\nAssumes vector format\n"},
      {"data.dis", dis, "y\n2\n", kTwoWay + kDimension},
      {"MYVEC", vec, "", ""},
      {"MYDIS", dis, "y\n2\n", kTwoWay + kDimension},
  };
  for (const Case& c : cases) {
    Session s = skelby(c.name, c.text, c.name + "\n" + c.answers + "out.vec\n1 2 3\n\n");
    ASSERT_EQ(s.run.status, 0) << c.name << s.run.errors;
    EXPECT_EQ(s.run.screen, kBanner + mdstest::filePrompt(kInputTitle, true, c.name) + c.between +
                                mdstest::filePrompt(kOutputTitle, false, "out.vec") + kSeeds + mdstest::stopLines(0))
        << c.name;
    EXPECT_EQ(s.out, expected(c.text == dis ? "Dissimilarities" : "Vectors", labels(3), 2, 1, 2, 3)) << c.name;
  }
}

// Every value lies in [0, 1) with five significant digits; the same seeds
// give the same file, other seeds another.
TEST(Skelby, ValuesInTheUnitInterval) {
  std::string text = disFile(" 40", 780, labels(40));
  Session a = skelby("T.DIS", text, "T.DIS\ny\n10\nout.vec\n30000 30000 30000\n\n");
  Session b = skelby("T.DIS", text, "T.DIS\ny\n10\nout.vec\n30000 30000 30000\n\n");
  Session c = skelby("T.DIS", text, "T.DIS\ny\n10\nout.vec\n30000 30000 29999\n\n");
  ASSERT_EQ(a.run.status, 0) << a.run.errors;
  EXPECT_EQ(a.out, b.out);
  EXPECT_NE(a.out, c.out);
  std::vector<std::string> r = records(a.out);
  ASSERT_EQ(r.size(), 42u);
  for (std::size_t i = 2; i < r.size(); ++i) {
    ASSERT_EQ(r[i].size(), 8u + 10 * 12) << i;
    for (std::size_t j = 8; j < r[i].size(); j += 12) {
      std::string field = r[i].substr(j, 12);
      double v = std::stod(field);
      EXPECT_GE(v, 0.0) << field;
      EXPECT_LT(v, 1.0) << field;
      EXPECT_TRUE(field.find("E") == std::string::npos ? field.substr(8) == "    " : field[1] == '0') << field;
    }
  }
}

// The input ends before N labels: the rows written so far stay in the file.
TEST(Skelby, InsufficientLabels) {
  Session s = skelby("T.DIS", disFile("  4", 6, labels(2)), "T.DIS\ny\n2\nout.vec\n1 1 1\n\n");
  EXPECT_EQ(s.run.status, 3);
  EXPECT_TRUE(s.run.screen.ends_with(kSeeds + "\n\n\nInsufficient acronyms to copy\n\n" + mdstest::stopLines(3)))
      << s.run.screen;
  std::string whole = expected("Dissimilarities", labels(2), 2, 1, 1, 1);
  whole.replace(whole.find("\r\n") + 2, 6, "  4  2");
  EXPECT_EQ(s.out, whole);
  // A VEC file whose last row lacks its continuation record still has all
  // its labels; one that lacks a row does not.
  std::string cut = vecFile("Cut", 3, 30);
  Session wide = skelby("T.VEC", cut.substr(0, cut.rfind("        ")), "T.VEC\nout.vec\n1 1 1\n\n");
  EXPECT_EQ(wide.run.status, 0) << wide.run.errors;
  std::string short_ = vecFile("Cut", 3, 30);
  short_.replace(short_.find("  3 30"), 6, "  4 30");
  Session missing = skelby("T.VEC", short_, "T.VEC\nout.vec\n1 1 1\n\n");
  EXPECT_EQ(missing.run.status, 3);
  EXPECT_EQ(records(missing.out).size(), 2u + 3 * 2);
}

TEST(Skelby, Stops) {
  const std::string dis = disFile("  3", 3, labels(3));
  std::string negative = vecFile("Negative", 2, 2);
  negative.replace(negative.find("  2  2"), 6, "  2 -2");
  struct Case {
    const char* what;
    std::string name, text, answers;
    int stop;
    std::string message;
  };
  const Case cases[] = {
      {"no input", "T.DIS", dis, "\n", 1, ""},
      {"no output", "T.DIS", dis, "T.DIS\ny\n2\n\n", 2, "\n\n" + pad(kOutputTitle, 55) + "\nInput a new file name "},
      {"negative columns", "T.VEC", negative, "T.VEC\n", 4, "\n\nA count below zero in the size record    2  -2\n"},
      {"negative objects", "T.DIS", disFile(" -3", 0, {}), "T.DIS\n", 4,
       "\n\nA count below zero in the size record   -3   0\n"},
  };
  for (const Case& c : cases) {
    Session s = skelby(c.name, c.text, c.answers + "\n");
    EXPECT_EQ(s.run.status, c.stop) << c.what << s.run.errors;
    EXPECT_TRUE(s.run.screen.ends_with(c.message + mdstest::stopLines(c.stop))) << c.what << s.run.screen;
  }
}

// The keyboard may end at any question: the platform's report ends the
// run; at the last pause it counts as the return key.
TEST(Skelby, EndOfKeyboardInput) {
  const std::string dis = disFile("  3", 3, labels(3));
  for (const char* a : {"", "T.DIS\n", "T.DIS\nx\n", "T.DIS\ny\n", "T.DIS\ny\n2\n", "T.DIS\ny\n2\nout.vec\n"}) {
    Session s = skelby("T.DIS", dis, a);
    EXPECT_FALSE(s.run.timedOut) << a;
    EXPECT_EQ(s.run.status, 101) << a;
    EXPECT_NE(s.run.errors.find("End of keyboard input"), std::string::npos) << a;
  }
  Session s = skelby("T.DIS", dis, "T.DIS\ny\n2\nout.vec\n1 2 3\n");
  EXPECT_EQ(s.run.status, 0) << s.run.errors;
  // The file may end among the values that are skipped.
  Session cut = skelby("T.DIS", disFile("  3", 2, {}), "T.DIS\ny\n2\n");
  EXPECT_EQ(cut.run.status, 101);
  EXPECT_NE(cut.run.errors.find("End of file on unit 4"), std::string::npos) << cut.run.errors;
}

}  // namespace
