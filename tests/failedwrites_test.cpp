// Files and pictures that cannot be written. Each output of each program is
// sent in turn to /dev/full, which takes no byte; each picture to a folder
// where it cannot be written; a file is cut short by a disk that fills. Every
// such run must end with the write failure's status 102 and a report on
// standard error naming the unit, the file and the first record lost, never
// with "Stop  0".
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/records.h"
#include "dialogue.h"
#include "drive.h"

namespace {

using mdstest::contains;
using mdstest::readFile;
using mdstest::writeFile;

constexpr int kWriteFailure = 102;

// A file the run finds in its folder: a copy, or a text of the test's own.
struct Input {
  std::string name;
  std::string copyOf;
  std::string text;
};

Input sample(const std::string& name) { return {name, std::string(MDS_SOURCE_DIR) + "/samples/" + name, ""}; }
Input data(const std::string& name, const std::string& file) { return {name, mdstest::dataFile(file), ""}; }
Input text(const std::string& name, const std::string& content) { return {name, "", content}; }

std::string folderWith(const std::string& tag, const std::vector<Input>& inputs) {
  std::string dir = mdstest::freshDir(tag);
  for (const Input& in : inputs) {
    if (in.copyOf.empty())
      writeFile(dir + "/" + in.name, in.text);
    else
      std::filesystem::copy_file(in.copyOf, dir + "/" + in.name);
  }
  return dir;
}

// Six objects of triadic dissimilarities, one value for each triple.
std::string triadicDis() {
  std::string s = "Six objects in triples\n  6\n";
  char buf[32];
  for (int a = 3; a <= 6; ++a)
    for (int b = 2; b < a; ++b)
      for (int c = 1; c < b; ++c) {
        std::snprintf(buf, sizeof buf, "%16.6f\n", 1.0 + (7 * a + 3 * b + 5 * c) % 11);
        s += buf;
      }
  return mdstest::crlf(s);
}

// Four rows by three columns for unfolding; the labels are generated.
std::string unfolding() {
  return mdstest::crlf(
      "Four by three\n  4  3\n"
      " 1.000000000E+00\n 2.000000000E+00\n 3.500000000E+00\n 2.500000000E+00\n 1.000000000E+00\n"
      " 2.000000000E+00\n 3.000000000E+00\n 2.500000000E+00\n 1.000000000E+00\n 2.000000000E+00\n"
      " 3.000000000E+00\n 2.500000000E+00\n");
}

// Four pairs for a Shepard diagram.
std::string shepard() {
  return mdstest::crlf(mdstest::pad("Four pairs", 75) +
                       " SHEP\n   4 3\n"
                       "       1     1.000000000     0.900000000     1.000000000\n"
                       "       2     2.000000000     2.200000000     2.000000000\n"
                       "       3     3.000000000     2.800000000     3.000000000\n"
                       "       4     4.000000000     4.100000000     4.000000000\n");
}

// A dialogue of one program that ends at its normal stop 0 with every
// output given. Each answer to a prompt for a new file is written
// {unit:name}: a row of the table is one such answer, given as /dev/full
// while the others stay ordinary names. A dialogue that draws has a row
// more for each folder where its first picture cannot be written.
struct Dialogue {
  std::string program;
  std::string form;  // which of a program's dialogues, when it has two
  std::vector<Input> inputs;
  std::string answers;
  bool draws = false;
};

const Dialogue kDialogues[] = {
    {"fostrel", "", {sample("EURODIST.DIS")}, "EURODIST.DIS\n{7:echo.lst}\n\n2\n20\n{8:out.vec}\n{9:out.she}\n\n"},
    {"quenrik", "", {text("tri.dis", triadicDis())}, "tri.dis\n{7:echo.lst}\n\n2\n10\n{8:out.vec}\n{9:out.she}\n\n"},
    {"jarvond", "", {sample("EURODIST.DIS")}, "EURODIST.DIS\n{7:echo.lst}\n\n10\n{8:out.vec}\n{9:out.she}\n\n"},
    {"harnock", "", {sample("EURODIST.DIS")}, "EURODIST.DIS\n{7:echo.lst}\n\n2\n5\n0\n\n\n{8:out.vec}\n{9:out.she}\n", true},
    {"nesbrin", "", {sample("EURODIST.DIS")}, "EURODIST.DIS\n{7:echo.lst}\n\n2\n10\n{8:out.vec}\n\n"},
    {"trennow", "", {sample("EURODIST.DIS")}, "EURODIST.DIS\n{7:echo.lst}\ny\n{8:out.vec}\n\n"},
    {"yarbeck", "", {sample("EURODIST.DIS")}, "EURODIST.DIS\n{7:echo.lst}\n\n2\n2\n{8:out.vec}\n\n"},
    {"drisket", "", {text("data.unf", unfolding())}, "data.unf\n{7:echo.lst}\n{8:x.vec}\n{9:y.vec}\n-1\n-1\n-1\n\n"},
    {"morvath",
     "",
     {data("data.dis", "morvath_known.dis")},
     "data.dis\n{7:echo.lst}\n-1\n5\n2\n\n\n\ny\n{8:ind.vec}\n{9:att.vec}\n\n"},
    {"wendrel",
     "",
     {data("target.vec", "wendrel-target.vec"), data("mobile.vec", "wendrel-mobile.vec")},
     "{7:echo.lst}\ntarget.vec\nmobile.vec\n{8:out.vec}\n\n"},
    {"ostmire", "", {data("data.mat", "ostmire-smoke.mat")}, "data.mat\n{7:echo.lst}\ny\n{8:ind.vec}\ny\n{9:att.vec}\n\n"},
    {"tolvane",
     "",
     {data("data.vec", "tolvane-mixed.vec")},
     "data.vec\n{7:echo.lst}\nY\n1.5\n0.5\n2\n2\n1\nx\nY\n{8:ind.dis}\n{8:att.dis}\n\n"},
    {"parnow", "", {sample("USARREST.VEC")}, "{7:echo.lst}\n1\nN\nY\nUSARREST.VEC\n\n{8:out.dis}\n\n"},
    {"pirrow", "", {data("data.vec", "pirrow-mixed.vec")}, "data.vec\n{7:echo.lst}\n{8:out.dis}\nx\ncat\nx\nY\n\n"},
    {"dunvale",
     "",
     {data("data.mat", "dunvale-binary.mat")},
     "data.mat\n{7:echo.lst}\n1\n{8:ind.dis}\n{9:att.dis}\n\n"},
    {"aldrum", "", {}, "Y\n{7:echo.lst}\n{8:out.dis}\nThree towns\n3\n1\n2\n3\nA\nB\nC\n\n"},
    {"crenshal", "", {data("data.mat", "ostmire-smoke.mat")}, "{7:echo.lst}\ndata.mat\n{8:out.mat}\n\n"},
    {"ferrish", "", {sample("USARREST.VEC")}, "{7:echo.lst}\nUSARREST.VEC\n\n{8:out.unf}\n\n"},
    {"orlamb", "vec", {data("data.vec", "sellick-eight.vec")}, "data.vec\n{8:out.vec}\n\n"},
    {"orlamb", "mat", {data("data.mat", "ostmire-smoke.mat")}, "data.mat\n{8:out.mat}\n\n"},
    {"trumond", "", {sample("USARREST.VEC")}, "USARREST.VEC\n{8:out.csv}\n\n"},
    {"welbric", "", {sample("USARREST.VEC")}, "USARREST.VEC\nUSARREST.VEC\n{8:out.vec}\n\n"},
    {"bevlock",
     "",
     {text("bevlock.dat", mdstest::crlf("DATA.VEC\nEURO.DIS\n")),
      text("DATA.asc", mdstest::crlf("data line 1\ndata line 2\n")), text("EURO.asc", mdstest::crlf("euro line 1\n"))},
     "1,2\n{8:record.lst}\n\n\n\n0\n\n"},
    {"zelmont", "", {data("data.vec", "zelmont-plane.vec")}, "data.vec\n{7:echo.lst}\n     2\ny\ny\n{8:out.vec}\n\n"},
    {"hobkirt", "vec", {sample("USARREST.VEC")}, "USARREST.VEC\n{8:out.vec}\n1 2 3\n10\n\n"},
    {"hobkirt", "mat", {data("data.mat", "ostmire-smoke.mat")}, "data.mat\n{8:out.mat}\n1 2 3\n3\n\n"},
    {"skelby", "", {sample("USARREST.VEC")}, "USARREST.VEC\n{8:out.vec}\n1 1 1\n\n"},
    {"gristel", "", {data("data.vec", "gristel-small.vec")}, "data.vec\n{7:echo.lst}\nn\nn\n2\nN\n\n\nS\n", true},
    {"kalvern",
     "",
     {data("data.vec", "kalvern-known.vec")},
     "data.vec\n{7:echo.lst}\n\nY\n\nn\nN\n\n\n\n\n\n\n\n",
     true},
    {"lumbrey", "", {data("data.vec", "sellick-eight.vec")}, "data.vec\nN\n\n\nS\n", true},
    {"galtwy", "", {text("data.she", shepard())}, "data.she\n\n\n", true},
    {"sellick",
     "",
     {data("data.vec", "sellick-eight.vec")},
     "data.vec\n{7:echo.lst}\ny\n0.5\ny\n{8:x.vec}\n{9:y.vec}\n\n"},
};

void PrintTo(const Dialogue& d, std::ostream* os) { *os << d.program << (d.form.empty() ? "" : " " + d.form); }

struct Output {
  int unit;
  std::string name;
};

// The outputs of a dialogue in the order it asks for them.
std::vector<Output> outputs(const Dialogue& d) {
  std::vector<Output> out;
  for (std::size_t at = d.answers.find('{'); at != std::string::npos; at = d.answers.find('{', at + 1)) {
    std::size_t colon = d.answers.find(':', at), end = d.answers.find('}', at);
    out.push_back({std::stoi(d.answers.substr(at + 1, colon - at - 1)), d.answers.substr(colon + 1, end - colon - 1)});
  }
  return out;
}

// The answers with output k given as /dev/full (none for k past the last).
std::string answers(const Dialogue& d, std::size_t k) {
  std::string s;
  std::size_t from = 0, index = 0;
  for (std::size_t at = d.answers.find('{'); at != std::string::npos; at = d.answers.find('{', at + 1), ++index) {
    std::size_t colon = d.answers.find(':', at), end = d.answers.find('}', at);
    s += d.answers.substr(from, at - from) + (index == k ? "/dev/full" : d.answers.substr(colon + 1, end - colon - 1));
    from = end + 1;
  }
  return s + d.answers.substr(from);
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A folder for the pictures where none can be written, made in `dir`, and
// the reason the system gives. Permissions do not stop the superuser.
struct Unwritable {
  const char* what;
  std::string (*make)(const std::string& dir, const std::string& program);
  const char* reason;
  bool bySuperuserToo = true;
};

const Unwritable kFolders[] = {
    {"a missing folder", [](const std::string& dir, const std::string&) { return dir + "/missing"; },
     "No such file or directory"},
    {"a folder under a plain file",
     [](const std::string& dir, const std::string&) {
       writeFile(dir + "/plain", "not a folder\n");
       return dir + "/plain/pictures";
     },
     "Not a directory"},
    {"a read-only folder",
     [](const std::string& dir, const std::string&) {
       std::filesystem::create_directory(dir + "/locked");
       ::chmod((dir + "/locked").c_str(), 0555);
       return dir + "/locked";
     },
     "Permission denied", false},
    {"a full device",
     [](const std::string& dir, const std::string& program) {
       std::filesystem::create_directory(dir + "/full");
       std::filesystem::create_symlink("/dev/full", dir + "/full/" + program + "-001.png");
       return dir + "/full";
     },
     "No space left on device"},
};

// The run of each output in turn on /dev/full.
void expectOutputsLost(const Dialogue& d, const std::vector<Output>& outs) {
  for (std::size_t k = 0; k < outs.size(); ++k) {
    const std::string what = d.program + " with " + outs[k].name + " on /dev/full";
    mdstest::Run r = mdstest::runProgram(d.program, folderWith(d.program, d.inputs), answers(d, k));
    EXPECT_FALSE(r.timedOut) << what;
    EXPECT_EQ(r.status, kWriteFailure) << what << r.screen << r.errors;
    EXPECT_TRUE(contains(r.screen, "Input a new file name " + mdstest::fileIs("/dev/full"))) << what << r.screen;
    EXPECT_FALSE(contains(r.screen, "Stop  0")) << what << r.screen;
    EXPECT_TRUE(contains(r.errors, "Record cannot be written on unit " + std::to_string(outs[k].unit) +
                                       " (/dev/full), record 1: No space left on device\n"))
        << what << r.errors;
  }
}

// The run with the pictures sent to each folder where none can be written.
void expectPicturesLost(const Dialogue& d, const std::vector<Output>& outs) {
  for (const Unwritable& f : kFolders) {
    if (!f.bySuperuserToo && ::geteuid() == 0) continue;
    const std::string what = d.program + " drawing into " + f.what;
    const std::string dir = folderWith(d.program, d.inputs);
    const std::string folder = f.make(dir, d.program);
    mdstest::Run r = mdstest::runProgram(d.program, dir, answers(d, outs.size()), {}, {{"MDS_PICTURES", folder}});
    EXPECT_FALSE(r.timedOut) << what;
    EXPECT_EQ(r.status, kWriteFailure) << what << r.screen << r.errors;
    EXPECT_FALSE(contains(r.screen, "Stop  0")) << what << r.screen;
    EXPECT_TRUE(contains(r.errors, "Picture cannot be written on unit 9 (" + folder + "/" + d.program +
                                       "-001.png), picture 1: " + f.reason + "\n"))
        << what << r.errors;
  }
}

class WritesThatFail : public testing::TestWithParam<Dialogue> {};

TEST_P(WritesThatFail, EndTheRunWithTheWriteFailure) {
  const Dialogue& d = GetParam();
  const std::vector<Output> outs = outputs(d);
  // The dialogue as it stands ends at stop 0, asks for no new file beyond
  // those of the table and draws only when the table says so.
  mdstest::Run whole = mdstest::runProgram(d.program, folderWith(d.program, d.inputs), answers(d, outs.size()));
  ASSERT_EQ(whole.status, 0) << whole.screen << whole.errors;
  ASSERT_TRUE(contains(whole.screen, "\n\n\nStop  0\n\n")) << whole.screen;
  EXPECT_EQ(occurrences(whole.screen, "Input a new file name "), outs.size()) << whole.screen;
  EXPECT_EQ(contains(whole.errors, "Picture written to " + d.program + "-001.png\n"), d.draws) << whole.errors;

  expectOutputsLost(d, outs);
  if (d.draws) expectPicturesLost(d, outs);
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, WritesThatFail, testing::ValuesIn(kDialogues),
                         [](const testing::TestParamInfo<Dialogue>& p) {
                           return p.param.program + (p.param.form.empty() ? "" : "_" + p.param.form);
                         });

// Every program of the suite, and only those, has its dialogue in the table.
TEST(FailedWrites, EveryProgramIsInTheTable) {
  std::set<std::string> tabled, programs;
  for (const Dialogue& d : kDialogues) tabled.insert(d.program);
  std::istringstream names(MDS_PROGRAMS);
  for (std::string name; names >> name;) programs.insert(name);
  EXPECT_EQ(tabled, programs);
}

// A disk that fills while Fostrel writes: the file is cut where the disk
// was full, and the run ends with a report naming the first record that did
// not reach it, the records before it written whole.
TEST(FailedWrites, AFileCutShortByAFullDisk) {
  const std::string answersGiven = "EURODIST.DIS\necho.lst\n\n2\n20\nout.vec\nout.she\n\n";
  const std::string complete = folderWith("fostrel", {sample("EURODIST.DIS")});
  ASSERT_EQ(mdstest::runProgram("fostrel", complete, answersGiven).status, 0);
  struct Case {
    long bytes;
    int unit;
    std::string file;
  } cases[] = {{700, 8, "out.vec"}, {8192, 9, "out.she"}};
  for (const Case& c : cases) {
    const std::string full = readFile(complete + "/" + c.file);
    ASSERT_GT(full.size(), static_cast<std::size_t>(c.bytes)) << c.file;
    const std::string dir = folderWith("fostrel", {sample("EURODIST.DIS")});
    mdstest::Run r = mdstest::runProgramWithFileLimit("fostrel", dir, answersGiven, c.bytes);
    EXPECT_EQ(r.status, kWriteFailure) << c.bytes << r.errors;
    EXPECT_FALSE(contains(r.screen, "Stop  0")) << c.bytes << r.screen;
    const std::string kept = full.substr(0, static_cast<std::size_t>(c.bytes));
    EXPECT_EQ(readFile(dir + "/" + c.file), kept) << c.bytes;
    const std::size_t written = occurrences(kept, "\r\n");
    EXPECT_TRUE(contains(r.errors, "Record cannot be written on unit " + std::to_string(c.unit) + " (" + c.file +
                                       "), record " + std::to_string(written + 1) + ": File too large\n"))
        << c.bytes << r.errors;
    EXPECT_EQ(readFile(dir + "/echo.lst"), readFile(complete + "/echo.lst")) << c.bytes;
  }
}

// A run that ends on a record it cannot read, its echo file on /dev/full:
// the echo's records are lost as the run ends, which is reported after the
// read failure, and the run keeps the read failure's status.
TEST(FailedWrites, ALossFoundAsTheRunEndsForAnotherFailureIsReportedToo) {
  const std::string dir = folderWith("trennow", {text("short.dis", mdstest::crlf("Short\n  5\n 1.0\n 2.0\n"))});
  mdstest::Run r = mdstest::runProgram("trennow", dir, "short.dis\n/dev/full\n");
  EXPECT_EQ(r.status, 101) << r.errors;
  EXPECT_TRUE(contains(r.errors, "End of file on unit 4 (short.dis), record 5\n"
                                 "Record cannot be written on unit 7 (/dev/full), record 1: No space left on device\n"))
      << r.errors;
}

// A file larger than what is gathered for one write: the run ends at the
// write that fails, in the middle of the file, naming the first record that
// did not reach it.
TEST(FailedWrites, ALargeFileEndsTheRunAtTheWriteThatFails) {
  const std::string path = mdstest::freshDir("large") + "/out.dat";
  constexpr long kLimit = 100000;
  // 80 characters and the line end: the records before this one fit whole.
  constexpr long kFirstLost = kLimit / 82 + 1;
  const auto writeOnAFillingDisk = [&] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{kLimit, kLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    mds::openNew(mds::kUnitOut, path);
    for (std::int32_t i = 1; i <= 2000; ++i) mds::put(mds::kUnitOut, "(I8,72X)", {i});
    std::_Exit(0);
  };
  EXPECT_EXIT(writeOnAFillingDisk(), testing::ExitedWithCode(kWriteFailure),
      "Record cannot be written on unit 8 ." + path + "., record " + std::to_string(kFirstLost) + ": File too large");
  const std::string kept = readFile(path);
  EXPECT_EQ(kept.size(), static_cast<std::size_t>(kLimit));
  EXPECT_EQ(kept.substr(0, 82), "       1" + std::string(72, ' ') + "\r\n");
}

}  // namespace
