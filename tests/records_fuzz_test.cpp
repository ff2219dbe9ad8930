// Random records fed to formatted and free-form reads: every read ends with
// values, the end of the file or an error, never a crash or a hang.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/records.h"
#include "drive.h"

namespace {

// Each round writes four random records to a file, reads them up to six times through layouts
// taken in rotation, then rewinds and reads them again in free form. Both passes take an end or an
// error as a result; only the end breaks a pass off, so reading goes on after an error. The
// generator's seed is constant, so the rounds come out the same on a repeated run.
std::string randomRecord(std::mt19937& rng) {
  static const std::string alphabet = "0123456789 +-.,eEdD/*'\"\tABxyz\r";
  // Both bounds are inclusive, hence the size less 1; a length of 0 gives an empty record.
  std::uniform_int_distribution<int> len(0, 60), pick(0, static_cast<int>(alphabet.size()) - 1);
  std::string rec;
  for (int n = len(rng); n > 0; --n) rec.push_back(alphabet[pick(rng)]);
  return rec;
}

TEST(RecordsFuzz, ReadsEndWithValuesEndOrError) {
  std::mt19937 rng(12345);
  std::string dir = mdstest::freshDir("fuzz");
  const char* layouts[] = {"(2A4,25G12.5)", "(I3)", "(2I3)", "(A80)", "(F10.3,I2,/,G16.9)", "(3(I2,1X),F6.2)",
                           "(T5,I4,2X,A4)", "(8X,25G12.5)"};
  for (int round = 0; round < 300; ++round) {
    std::string text;
    for (int r = 0; r < 4; ++r) text += randomRecord(rng) + "\n";
    std::string path = dir + "/f";
    mdstest::writeFile(path, text);
    ASSERT_TRUE(mds::openOld(4, path));
    mds::Str<4> a, b;
    mds::Str<80> head;
    double v[25] = {};
    int n[3] = {};
    double x = 0, y = 0;
    for (int k = 0; k < 6; ++k) {
      // The starting layout moves on with the round: round 7 takes layout 7, then 0 to 4.
      const char* layout = layouts[(round + k) % 8];
      std::string l = layout;
      mds::Got got;
      if (l == "(2A4,25G12.5)")
        got = mds::get(4, layout, {a, b, std::span<double>(v)}, mds::kOnBoth);
      else if (l == "(8X,25G12.5)")
        got = mds::get(4, layout, {std::span<double>(v)}, mds::kOnBoth);
      else if (l == "(A80)")
        got = mds::get(4, layout, {head}, mds::kOnBoth);
      else if (l == "(T5,I4,2X,A4)")
        got = mds::get(4, layout, {n[0], a}, mds::kOnBoth);
      else if (l == "(F10.3,I2,/,G16.9)")
        got = mds::get(4, layout, {x, n[0], y}, mds::kOnBoth);
      else if (l == "(3(I2,1X),F6.2)")
        got = mds::get(4, layout, {std::span<int>(n), x}, mds::kOnBoth);
      else
        got = mds::get(4, layout, {std::span<int>(n, l == "(2I3)" ? 2 : 1)}, mds::kOnBoth);
      if (got == mds::Got::End) break;
    }
    // The formatted pass may have reached the end, so the free-form pass has to start from the
    // first record again.
    mds::rewindUnit(4);
    for (int k = 0; k < 6; ++k) {
      mds::Got got = (round % 2 == 0) ? mds::getFree(4, {x, y, n[0], a}, mds::kOnBoth)
                                      : mds::getFree(4, {std::span<double>(v, 5)}, mds::kOnBoth);
      if (got == mds::Got::End) break;
    }
    mds::closeUnit(4);
  }
}

}  // namespace
