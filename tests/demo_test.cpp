// The README's demonstration: the typical road on the sample data, run as
// the demo command runs it, with every file it should leave checked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "drive.h"

namespace {

using mdstest::readFile;

TEST(Demo, TheTypicalRoadRunsOnTheSampleData) {
  std::string out = mdstest::freshDir("demo");
  std::string command = "sh " + std::string(MDS_SOURCE_DIR) + "/tools/demo " + MDS_BIN_DIR + " " + out +
                        " > " + out + ".log 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << readFile(out + ".log");
  const char* files[] = {"europe/trennow.ech", "europe/EUROCLS.VEC",    "europe/fostrel.ech",
                         "europe/EURO.VEC",    "europe/EURO.SHE",       "europe/lumbrey-001.png",
                         "europe/galtwy-001.png", "arrests/parnow.ech", "arrests/USARREST.DIS",
                         "arrests/fostrel.ech", "arrests/ARRESTS.VEC",  "arrests/ARRESTS.SHE",
                         "arrests/lumbrey-001.png"};
  for (const char* f : files) EXPECT_TRUE(std::filesystem::exists(out + "/" + f)) << f;
  std::string log = readFile(out + ".log");
  for (const char* step : {"trennow", "fostrel", "lumbrey", "galtwy", "parnow"})
    EXPECT_NE(log.find(std::string("  ") + step + ": "), std::string::npos) << step;
  std::size_t stops = 0;
  for (std::size_t at = log.find("-- Stop  0"); at != std::string::npos; at = log.find("-- Stop  0", at + 1)) ++stops;
  EXPECT_EQ(stops, 7u) << log;

  // The configurations carry their writers' tags; the classical start is
  // continued from by the non-metric run on the same data.
  EXPECT_EQ(readFile(out + "/europe/EUROCLS.VEC").substr(76, 4), " CLS");
  std::string vec = readFile(out + "/europe/EURO.VEC");
  EXPECT_EQ(vec.substr(72, 8), " 2D MDS2");
  EXPECT_EQ(vec.substr(82, 6), " 21  2");
  std::string echo = readFile(out + "/europe/fostrel.ech");
  EXPECT_NE(echo.find("Input starting vector identified as"), std::string::npos);
  EXPECT_NE(echo.find("% after 100 cycles"), std::string::npos);
  EXPECT_EQ(readFile(out + "/arrests/USARREST.DIS").substr(0, 6), "Arrest");
}

}  // namespace
