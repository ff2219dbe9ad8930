// SHE file records.
#include <gtest/gtest.h>

#include <array>

#include "common/shefile.h"
#include "filetest.h"

namespace {

using mds::Str;
using mdstest::crlf;
using mdstest::written;

TEST(SheFile, PairsAsWritten) {
  // The tag takes columns 76 to 80 whatever the heading holds there, so the old ending gives way
  // to SHEP.
  Str<80> heading(std::string(75, 'h').append("  2D MDS2"));
  std::array<std::int32_t, 2> code = {33, 12770};
  // Values carry nine significant digits, so the decimals shrink as the number grows: 10.0000000
  // but 1234567.00. The small 0.001 goes over to an exponent.
  std::array<double, 2> delta = {2.5, 10.0}, d = {1.25, 0.001}, dhat = {1.5, 1234567.0};
  std::string got = written(mds::kUnitOut2, [&] { mds::wrshe(heading, 2, code, delta, d, dhat); });
  EXPECT_EQ(got, crlf(std::string(75, 'h') + " SHEP\n"
                      "   2 3\n"
                      "      33  2.50000000      1.25000000      1.50000000    \n"
                      "   12770  10.0000000     0.100000000E-02  1234567.00    \n"));
}

TEST(SheFile, NoPairs) {
  Str<80> heading = "Short";
  // Empty lists still give a heading and a size record with count 0.
  std::string got = written(mds::kUnitOut2, [&] { mds::wrshe(heading, 0, {}, {}, {}, {}); });
  EXPECT_EQ(got, crlf("Short" + std::string(70, ' ') + " SHEP\n   0 3\n"));
}

TEST(SheFile, ReadBack) {
  mdstest::openText(mds::kUnitIn, "   1 3\n      33  2.50000000      1.25000000      1.50000000    \n");
  std::int32_t records = 0, kind = 0;
  // The size record must be read first, since reading moves the unit on to the pairs.
  ASSERT_EQ(mds::getSheSize(mds::kUnitIn, records, kind), mds::Got::Ok);
  EXPECT_EQ(records, 1);
  EXPECT_EQ(kind, mds::kSheKind);
  Str<8> code;
  double delta = 0, d = 0, dhat = 0;
  ASSERT_EQ(mds::getShePair(mds::kUnitIn, code, delta, d, dhat), mds::Got::Ok);
  // The code comes back as text with its leading blanks.
  EXPECT_EQ(code.str(), "      33");
  EXPECT_EQ(delta, 2.5);
  EXPECT_EQ(d, 1.25);
  EXPECT_EQ(dhat, 1.5);
  mds::closeUnit(mds::kUnitIn);
}

}  // namespace
