// Continuing a run in place: every program that starts from a VEC file of
// an earlier run may write its result over that file, since it has read it
// whole and does not read it again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue.h"
#include "drive.h"
#include "scalingruns.h"

namespace {

using mdstest::contains;
using mdstest::readFile;

struct Program {
  const char* name;
  bool triadic;
  // The answers of a run from the start file named (blank for none) with
  // the given cycles, its results written as run.vec (and att.vec).
  std::string (*answers)(const std::string& start, const std::string& cycles);
  const char* outputTitle;
};

std::string twoWay(const std::string& start, const std::string& cycles) {
  return "data.dis\necho.txt\n" + start + "\n2\n" + cycles + "\nrun.vec\nrun.she\n\n";
}
std::string sphere(const std::string& start, const std::string& cycles) {
  return "data.dis\necho.txt\n" + start + "\n" + cycles + "\nrun.vec\nrun.she\n\n";
}
std::string animated(const std::string& start, const std::string& cycles) {
  return "data.dis\necho.txt\n" + start + "\n2\n" + cycles + "\n0\n\n\nrun.vec\nrun.she\n";
}
std::string sammon(const std::string& start, const std::string& cycles) {
  return "data.dis\necho.txt\n" + start + "\n2\n" + cycles + "\nrun.vec\n\n";
}
std::string line(const std::string& start, const std::string& cycles) {
  // The restarts are asked for only without a start file.
  return "data.dis\necho.txt\n" + start + "\n" + (start.empty() ? "3\n" : "") + cycles + "\nrun.vec\n\n";
}
std::string threeWay(const std::string& start, const std::string& cycles) {
  const std::string att = start.empty() ? "" : "att.vec";
  return "data.dis\necho.txt\n0\n" + cycles + "\n2\n" + start + "\n" + att + "\n" + att + "\ny\nrun.vec\natt.vec\n\n";
}

const Program kPrograms[] = {
    {"fostrel", false, twoWay, "Output of the final configuration [.VEC]"},
    {"harnock", false, animated, "Output of the final configuration [.VEC]"},
    {"quenrik", true, twoWay, "Output of the final configuration [.VEC]"},
    {"jarvond", false, sphere, "Output of the final configuration [.VEC]"},
    {"nesbrin", false, sammon, "Output of the final configuration [.VEC]"},
    {"yarbeck", false, line, "Output of the final configuration [.VEC]"},
    {"morvath", false, threeWay, "Output of the individuals solution configuration [.VEC]"},
};

TEST(ContinuingInPlace, TheStartFileTakesTheResult) {
  for (const Program& p : kPrograms) {
    std::string dir = mdstest::freshDir(std::string("inplace-") + p.name);
    if (std::string(p.name) == "morvath")
      mdstest::writeFile(dir + "/data.dis", readFile(mdstest::dataFile("morvath_known.dis")));
    else
      mdstest::writeFile(dir + "/data.dis", mdstest::uniformDis("Continued in place", 7, 3, p.triadic ? 3 : 2).text());
    mdstest::Run first = mdstest::runProgram(p.name, dir, p.answers("", "4"), {}, {{"MDS_ADAPTOR", "vga"}});
    ASSERT_EQ(first.status, 0) << p.name << first.errors;
    const int earlier = mdstest::parseVec(readFile(dir + "/run.vec")).cycles;
    ASSERT_GT(earlier, 0) << p.name;

    mdstest::Run next = mdstest::runProgram(p.name, dir, p.answers("run.vec", "3"), {}, {{"MDS_ADAPTOR", "vga"}});
    ASSERT_EQ(next.status, 0) << p.name << next.errors << next.screen;
    // The start file was taken as the output at once, and now holds the
    // configuration of the run continued from it, its cycles counted on.
    const std::string question = mdstest::fileQuestion(p.outputTitle, false);
    EXPECT_TRUE(contains(next.screen, question + mdstest::fileIs("run.vec"))) << p.name << next.screen;
    EXPECT_FALSE(contains(next.screen, "Refused")) << p.name;
    const int total = mdstest::parseVec(readFile(dir + "/run.vec")).cycles;
    EXPECT_GT(total, earlier) << p.name;
    EXPECT_LE(total, earlier + 3) << p.name;
  }
}

// A file the run still has open is refused, with the reason.
TEST(ContinuingInPlace, TheOpenDataFileIsRefused) {
  std::string dir = mdstest::freshDir("inplace-open");
  mdstest::writeFile(dir + "/data.dis", mdstest::uniformDis("Open data", 7, 3).text());
  mdstest::Run r = mdstest::runProgram("fostrel", dir, "data.dis\necho.txt\n\n2\n3\ndata.dis\nrun.vec\nrun.she\n\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::string question = mdstest::fileQuestion("Output of the final configuration [.VEC]", false);
  EXPECT_TRUE(contains(r.screen, question + mdstest::fileIs("data.dis") + "\nRefused: the file is open in this run" +
                                     question + mdstest::fileIs("run.vec")))
      << r.screen;
  EXPECT_EQ(readFile(dir + "/data.dis"), mdstest::uniformDis("Open data", 7, 3).text());
}

}  // namespace
