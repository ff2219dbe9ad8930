// MAT file records as the readers take them and the writers leave them, and
// the choice between a VEC and a MAT file by name or by a look inside.
#include "common/matfile.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "capture.h"
#include "filetest.h"

namespace {

using mds::Label;
using mds::Str;
using mdstest::crlf;
using mdstest::openText;
using mdstest::pad;
using mdstest::ScreenAndEcho;
using mdstest::written;

const std::string kGenerated = "\nAcronyms are being generated, insufficient or missing acronyms.";

// Labels of a reader with room for 4 rows and 4 columns.
struct Labels {
  std::array<Label, 4> rowAcr, rowHalf, colAcr, colHalf;
  mds::MatLabels spans() { return {rowAcr, rowHalf, colAcr, colHalf}; }
};

TEST(MatFile, HeadingSizeAndFreeFormRows) {
  // The second row runs over two records and is separated by commas; the
  // third starts a new read although the record before has values left.
  openText(mds::kUnitIn, "Counts of three by four\n  3  4\n1 2 3 4\n5,6\n 7 8\n-1 0 0 0 99\n10 11 12 13\n");
  Str<80> h;
  std::int32_t n = 0, m = 0;
  mds::getMatHeading(mds::kUnitIn, h);
  mds::getMatSize(mds::kUnitIn, n, m);
  EXPECT_EQ(h.str(), pad("Counts of three by four", 80));
  EXPECT_EQ(n, 3);
  EXPECT_EQ(m, 4);
  // Stored by columns with leading dimension 5.
  std::vector<std::int32_t> x(20, -7);
  mds::getMatRows(mds::kUnitIn, x, n, m, 5);
  EXPECT_EQ(x, (std::vector<std::int32_t>{1, 5, -1, -7, -7, 2, 6, 0, -7, -7, 3, 7, 0, -7, -7, 4, 8, 0, -7, -7}));
  std::array<std::int32_t, 4> row{};
  EXPECT_EQ(mds::getMatRow(mds::kUnitIn, row.data(), 4), mds::Got::Ok);
  EXPECT_EQ(row, (std::array<std::int32_t, 4>{10, 11, 12, 13}));
  EXPECT_EQ(mds::getMatRow(mds::kUnitIn, row.data(), 4, 1, mds::kOnEnd), mds::Got::End);
  mds::closeUnit(mds::kUnitIn);

  // A hand-made size record of one field gives no columns.
  openText(mds::kUnitIn, " 12\n");
  mds::getMatSize(mds::kUnitIn, n, m);
  EXPECT_EQ(n, 12);
  EXPECT_EQ(m, 0);
  mds::closeUnit(mds::kUnitIn);
}

TEST(MatFile, LabelsReadPaddedOrGenerated) {
  Labels l;
  openText(mds::kUnitIn, "ROW1RED \nROW2\nCOLAA   \nCOLB\n");
  {
    ScreenAndEcho out;
    EXPECT_TRUE(mds::getMatLabels(mds::kUnitIn, l.spans(), 2, 2, mds::LabelFallback::Both));
    out.finish();
    EXPECT_EQ(out.screen, "");
  }
  EXPECT_EQ(l.rowAcr[0].view(), "ROW1");
  EXPECT_EQ(l.rowHalf[0].view(), "RED ");
  EXPECT_EQ(l.rowHalf[1].view(), "    ");
  EXPECT_EQ(l.colAcr[1].view(), "COLB");
  EXPECT_EQ(l.colHalf[0].view(), "A   ");
  mds::closeUnit(mds::kUnitIn);

  // The row labels of an indicator table and no column labels.
  struct Case {
    mds::LabelFallback fallback;
    mds::MessageSpacing spacing;
    std::vector<std::string> rows;
    std::string screen;
  } cases[] = {
      {mds::LabelFallback::FromThere, mds::MessageSpacing::None, {"   1", "   2"}, kGenerated},
      {mds::LabelFallback::Both, mds::MessageSpacing::None, {"001I", "002I"}, kGenerated + kGenerated},
      {mds::LabelFallback::Both, mds::MessageSpacing::After, {"001I", "002I"}, kGenerated + "\n" + kGenerated + "\n"},
  };
  for (const Case& c : cases) {
    Labels k;
    openText(mds::kUnitIn, "   1\n   2\n");
    ScreenAndEcho out;
    EXPECT_FALSE(mds::getMatLabels(mds::kUnitIn, k.spans(), 2, 3, c.fallback, c.spacing));
    out.finish();
    EXPECT_EQ(out.screen, c.screen);
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(k.rowAcr[i].view(), c.rows[i]);
      EXPECT_EQ(k.rowHalf[i].view(), "    ");
    }
    for (std::size_t j = 0; j < 3; ++j) {
      EXPECT_EQ(k.colAcr[j].view(), "00" + std::to_string(j + 1) + "A");
      EXPECT_EQ(k.colHalf[j].view(), "    ");
    }
    mds::closeUnit(mds::kUnitIn);
  }

  // A file that ends after its rows: every label generated, whatever the
  // fallback, and the labels of a reader's spare room left alone.
  for (mds::LabelFallback f : {mds::LabelFallback::Both, mds::LabelFallback::FromThere}) {
    Labels k;
    k.rowAcr[3] = "keep";
    openText(mds::kUnitIn, "");
    ScreenAndEcho out;
    EXPECT_FALSE(mds::getMatLabels(mds::kUnitIn, k.spans(), 3, 1, f));
    out.finish();
    EXPECT_EQ(out.screen, kGenerated + kGenerated);
    EXPECT_EQ(k.rowAcr[2].view(), "003I");
    EXPECT_EQ(k.rowAcr[3].view(), "keep");
    EXPECT_EQ(k.colAcr[0].view(), "001A");
    mds::closeUnit(mds::kUnitIn);
  }
}

TEST(MatFile, IndicatorTableAsWritten) {
  Str<80> heading = mds::taggedHeading<80>(std::string(80, 'h'), mds::kTagIndicator);
  EXPECT_EQ(heading.str(), std::string(72, 'h') + " CON    ");
  EXPECT_TRUE(mds::isIndicatorHeading(heading));
  EXPECT_FALSE(mds::isIndicatorHeading(mds::taggedHeading<80>("CON", mds::kTagSubset)));

  // A row of 100 individuals takes two records, 80 values and then 20.
  std::vector<std::int32_t> row(100, 0);
  for (std::size_t n = 0; n < row.size(); n += 3) row[n] = 1;
  std::string got = written(mds::kUnitOut, [&] {
    mds::putMatHeading(mds::kUnitOut, heading);
    mds::putMatSize(mds::kUnitOut, 4, 100);
    mds::putMatRow(mds::kUnitOut, mds::kIndicatorRowLayout, row.data(), row.size());
    mds::putLevelLabel(mds::kUnitOut, 1);
    mds::putLevelLabel(mds::kUnitOut, 100);
  });
  std::string first, second;
  for (std::size_t n = 0; n < 100; ++n) (n < 80 ? first : second) += row[n] ? "  1" : "  0";
  EXPECT_EQ(got, crlf(heading.str() + "\n  4100\n" + first + "\n" + second + "\n   1\n 100\n"));

  // Read back as every reader reads it.
  openText(mds::kUnitIn, got);
  Str<80> h;
  std::int32_t t = 0, n = 0;
  mds::getMatHeading(mds::kUnitIn, h);
  mds::getMatSize(mds::kUnitIn, t, n);
  std::vector<std::int32_t> back(100, 7);
  mds::getMatRow(mds::kUnitIn, back.data(), back.size());
  EXPECT_EQ(t, 4);
  EXPECT_EQ(n, 100);
  EXPECT_EQ(back, row);
  Labels l;
  ScreenAndEcho quiet;
  EXPECT_FALSE(mds::getMatLabels(mds::kUnitIn, l.spans(), 2, 3, mds::LabelFallback::FromThere));
  EXPECT_EQ(l.rowAcr[1].view(), " 100");
  mds::closeUnit(mds::kUnitIn);
}

TEST(MatFile, RunTimeRowLayout) {
  struct Case {
    std::int32_t count, largest, smallest;
    std::string layout;
  } cases[] = {
      {12, 57, 0, "(12I3)"},
      {3, 9, 1, "(3I2)"},
      {3, 10, 0, "(3I3)"},
      {3, 0, 0, "(3I2)"},
      {3, -4, -9, "(3I3)"},
      {150, 99, 0, "(150I3)"},
      {5, 100, 0, "(5I4)"},
      {5, 999, 0, "(5I4)"},
      {5, 1000, 0, "(5I5)"},
      {1, 2147483647, 0, "(1I11)"},
      // Negative values keep a blank before them: -9 beside 9 needs three
      // columns, -3 beside 57 fits the width that 57 gives.
      {2, 9, -9, "(2I3)"},
      {2, 57, -3, "(2I3)"},
      {2, 57, -10, "(2I4)"},
      {2, 5, -123, "(2I5)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mds::matRowLayout(c.count, {c.largest, c.smallest}), c.layout)
        << c.count << " values from " << c.smallest << " to " << c.largest;

  // The extremes of the rows and columns in use only.
  const std::int32_t ld = 3;
  std::vector<std::int32_t> x = {4, -2, 500, 57, 8, 500};
  mds::MatRange r = mds::matRange(x.data(), 2, 2, ld);
  EXPECT_EQ(r.largest, 57);
  EXPECT_EQ(r.smallest, -2);
  r = mds::matRange(x.data(), 0, 2, ld);
  EXPECT_EQ(r.largest, 0);
  EXPECT_EQ(r.smallest, 0);
}

TEST(MatFile, RowsWrittenAtRunTimeReadBackUnchanged) {
  // Columns of a 3 x 4 matrix written as rows, then read back.
  const std::vector<std::vector<std::int32_t>> matrices = {
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9},
      {10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9},
      {57, -3, 12, -9, 0, 1, 5, 44, 3, 2, 1, 0},
      {-1, -25, -3, -100, 0, 0, 0, 0, 0, 0, 0, -7},
      {5, -123, 0, 4, 1, 2, 3, 4, 5, -1, 2, 3},
      {1000000, -99999, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7},
  };
  for (const std::vector<std::int32_t>& x : matrices) {
    mds::MatRange r = mds::matRange(x.data(), 3, 4, 3);
    std::string layout = mds::matRowLayout(3, r);
    std::string file = written(mds::kUnitOut, [&] {
      for (std::size_t j = 0; j < 4; ++j) mds::putMatRow(mds::kUnitOut, layout, x.data() + 3 * j, 3);
    });
    EXPECT_EQ(file.find('*'), std::string::npos) << file;
    openText(mds::kUnitIn, file);
    std::vector<std::int32_t> back(12, 77);
    for (std::size_t j = 0; j < 4; ++j) mds::getMatRow(mds::kUnitIn, back.data() + 3 * j, 3);
    EXPECT_EQ(back, x) << file;
    mds::closeUnit(mds::kUnitIn);
  }
}

TEST(MatFile, LabelsWritten) {
  std::array<Label, 3> acr = {"A   ", "B   ", "C   "}, half = {"RED ", "    ", "BLUE"};
  EXPECT_EQ(written(mds::kUnitOut, [&] { mds::putMatLabels(mds::kUnitOut, acr, half, 3); }),
            crlf("A   RED \nB       \nC   BLUE\n"));
}

// The kind of a file by its name, or by its third record.
TEST(MatFile, VecOrMat) {
  const std::string vecRecords = "A VEC file\n  2  2\nA       1.0000      2.0000\nB       3.0000      4.0000\n";
  const std::string matRecords = "A MAT file\n  2  2\n1 2\n3 4\n";
  auto warnings = [](const std::string& given) {
    return "\nWarning extension " + given + " given, while vec expected" + "\nWarning extension " + given +
           " given, while mat expected";
  };
  struct Case {
    std::string name;
    const std::string& text;
    mds::TableKind kind;
    std::string screen;
  } cases[] = {
      {"DATA.MAT", vecRecords, mds::TableKind::Mat, ""},
      {"data.mat", vecRecords, mds::TableKind::Mat, ""},
      {"DATA.vec", matRecords, mds::TableKind::Vec, ""},
      // Without a '.', columns 3 to 5 of the name count.
      {"MYVEC", matRecords, mds::TableKind::Vec, ""},
      {"DATA.Mat", matRecords, mds::TableKind::Mat, warnings("Mat") + "\nAssumes matrix format\n"},
      {"DATA.TXT", vecRecords, mds::TableKind::Vec, warnings("TXT") + "\nAssumes vector format\n"},
      {"DATA.TXT", matRecords, mds::TableKind::Mat, warnings("TXT") + "\nAssumes matrix format\n"},
  };
  for (const Case& c : cases) {
    openText(mds::kUnitIn, c.text);
    ScreenAndEcho out;
    EXPECT_EQ(mds::vecOrMat(mds::kUnitIn, mds::FileName(c.name)), c.kind) << c.name;
    out.finish();
    EXPECT_EQ(out.screen, c.screen) << c.name;
    // The file is read from its beginning.
    Str<80> h;
    mds::getMatHeading(mds::kUnitIn, h);
    EXPECT_EQ(h.str(), pad(c.text.substr(0, 10), 80));
    mds::closeUnit(mds::kUnitIn);
  }

  // The same check for another pair of kinds, without a look inside.
  ScreenAndEcho out;
  EXPECT_EQ(mds::kindByExtension("T.ind", "IND", "MAT"), mds::ExtensionKind::First);
  EXPECT_EQ(mds::kindByExtension("T.MAT", "IND", "MAT"), mds::ExtensionKind::Second);
  EXPECT_EQ(mds::kindByExtension("DATA.TXT", "IND", "MAT"), mds::ExtensionKind::Neither);
  out.finish();
  EXPECT_EQ(out.screen,
            "\nWarning extension TXT given, while ind expected\nWarning extension TXT given, while mat expected");
}

}  // namespace
