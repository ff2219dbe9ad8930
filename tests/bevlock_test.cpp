// Bevlock driven as a user drives it: a list file 'bevlock.dat' and .asc
// description files in a folder, the menu choices piped in, then the
// screen, the stop and the record files compared to the character.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "dialogue.h"
#include "drive.h"

namespace {

using mdstest::crlf;
using mdstest::pad;
using mdstest::readFile;
using mdstest::writeFile;

const std::string kBanner = "\n\nBevlock: descriptions of the data sets";
const std::string kChoose = "\n\nInput value corresponding to selected item for description ";
const std::string kRecordTitle = "File to record the data descriptions";

using Files = std::map<std::string, std::string>;

struct Session {
  mdstest::Run run;
  std::string dir;
};

// A folder that holds the list of names (one a line) and the files given.
std::string folder(const std::vector<std::string>& names, const Files& files) {
  std::string dir = mdstest::freshDir("bevlock");
  std::string list;
  for (const std::string& n : names) list += n + "\n";
  writeFile(dir + "/bevlock.dat", crlf(list));
  for (const auto& [name, text] : files) writeFile(dir + "/" + name, text);
  return dir;
}

Session bevlock(const std::vector<std::string>& names, const Files& files, const std::string& answers) {
  Session s;
  s.dir = folder(names, files);
  s.run = mdstest::runProgram("bevlock", s.dir, answers);
  return s;
}

// The records of the menu, four entries to a record.
std::vector<std::string> menuRecords(const std::vector<std::string>& names) {
  std::vector<std::string> r;
  for (std::size_t i = 0; i < names.size(); i += 4) {
    std::string rec = " ";
    for (std::size_t k = i; k < i + 4 && k < names.size(); ++k) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%3zu", k + 1);
      rec += std::string(buf) + "  " + pad(names[k], 12) + "  ";
    }
    r.push_back(rec);
  }
  return r;
}

std::string menu(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& r : menuRecords(names)) s += "\n" + r.substr(1);
  return s + kChoose;
}

// A description of n numbered lines.
std::string description(const std::string& stem, int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += stem + " line " + std::to_string(i) + "\n";
  return crlf(s);
}

// Lines from..to of such a description as the screen shows them.
std::string shown(const std::string& stem, int from, int to) {
  std::string s;
  for (int i = from; i <= to; ++i) s += "\n" + pad(stem + " line " + std::to_string(i), 75);
  return s;
}

std::string pause(const std::string& action, const std::string& name) {
  return "\n\nPress return to " + action + " presentation of " + name + " description ";
}

// The count of copied lines, written over itself, and the blanks over it.
std::string counted(const std::string& stem, int lines) {
  std::string s;
  for (int l = 1; l <= lines; ++l) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%10d", l);
    s += "\r" + std::string(30, ' ') + stem + "  " + buf;
  }
  return s + "\r" + std::string(60, ' ');
}

// What a record file holds of an entry: its stem, then its lines.
std::string copied(const std::string& stem, int n) {
  std::string s = " \n \n ==> " + stem + " <==\n \n \n";
  for (int i = 1; i <= n; ++i) s += " " + pad(stem + " line " + std::to_string(i), 75) + "\n";
  return s;
}

std::string menuFile(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& r : menuRecords(names)) s += r + "\n";
  return s;
}

const std::vector<std::string> kNames = {"DATA.VEC", "EURO.DIS", "CITIES.DIS", "A.B.C", "SHORT.MAT", "LAST.VEC"};
const Files kFiles = {{"DATA.asc", description("DATA", 3)},     {"EURO.asc", description("EURO", 2)},
                      {"CITIES.asc", description("CITIES", 4)}, {"A.B.asc", description("A.B", 1)},
                      {"SHORT.asc", ""},                        {"LAST.asc", description("LAST", 2)}};

// The whole session of one entry shown on the screen, byte for byte.
TEST(Bevlock, WholeSessionOfOneEntry) {
  Session s = bevlock(kNames, kFiles, "3\n\n0\n\n");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_EQ(s.run.screen, kBanner + menu(kNames) + shown("CITIES", 1, 4) + pause("terminate", "CITIES.DIS") +
                              menu(kNames) + mdstest::stopLines(0));
}

// The answers 3, 3,3, 3,0 and 3,-4 show entry 3 alone; the last period
// makes the stem (A.B.C is described by A.B.asc), and an empty
// description shows only the closing pause.
TEST(Bevlock, SingleEntries) {
  const std::string third = shown("CITIES", 1, 4) + pause("terminate", "CITIES.DIS");
  for (const char* typed : {"3", "3,3", "3,0", "3,-4", "         3         0"}) {
    Session s = bevlock(kNames, kFiles, std::string(typed) + "\n\n\n\n");
    ASSERT_EQ(s.run.status, 0) << typed << s.run.errors;
    EXPECT_EQ(s.run.screen, kBanner + menu(kNames) + third + menu(kNames) + mdstest::stopLines(0)) << typed;
  }
  Session s = bevlock(kNames, kFiles, "4\n\n5\n\n\n\n");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_EQ(s.run.screen, kBanner + menu(kNames) + shown("A.B", 1, 1) + pause("terminate", "A.B.C") + menu(kNames) +
                              pause("terminate", "SHORT.MAT") + menu(kNames) + mdstest::stopLines(0));
}

// Descriptions are shown 22 lines at a time.
TEST(Bevlock, Paging) {
  struct Case {
    int lines;
    std::string screen;
  };
  const Case cases[] = {
      {45, shown("LONG", 1, 22) + pause("continue", "LONG.VEC") + shown("LONG", 23, 44) + pause("continue", "LONG.VEC") +
               shown("LONG", 45, 45) + pause("terminate", "LONG.VEC")},
      {22, shown("LONG", 1, 22) + pause("continue", "LONG.VEC") + pause("terminate", "LONG.VEC")},
      {21, shown("LONG", 1, 21) + pause("terminate", "LONG.VEC")},
  };
  for (const Case& c : cases) {
    Session s = bevlock({"LONG.VEC"}, {{"LONG.asc", description("LONG", c.lines)}}, "1\n\n\n\n\n\n");
    ASSERT_EQ(s.run.status, 0) << c.lines << s.run.errors;
    EXPECT_EQ(s.run.screen, kBanner + menu({"LONG.VEC"}) + c.screen + menu({"LONG.VEC"}) + mdstest::stopLines(0))
        << c.lines;
  }
  // Lines are cut to 75 characters.
  Session wide = bevlock({"W.VEC"}, {{"W.asc", crlf(std::string(80, 'w') + "\n")}}, "1\n\n\n");
  EXPECT_NE(wide.run.screen.find("\n" + std::string(75, 'w') + pause("terminate", "W.VEC")), std::string::npos);
}

// A range copies its entries into a record file named by the user, after
// the menu; the screen counts the lines of each in place.
TEST(Bevlock, RangeIntoARecordFile) {
  struct Case {
    const char* typed;
    int first, last;
  };
  for (const Case& c : {Case{"2,4", 2, 4}, Case{"         2         4", 2, 4}, Case{"5,999", 5, 6}}) {
    Session s = bevlock(kNames, kFiles, std::string(c.typed) + "\nrec.txt\n0\n\n");
    ASSERT_EQ(s.run.status, 0) << c.typed << s.run.errors;
    std::string screen = kBanner + menu(kNames) + mdstest::filePrompt(kRecordTitle, false, "rec.txt");
    std::string file = menuFile(kNames);
    const std::pair<std::string, int> entries[] = {{"DATA", 3}, {"EURO", 2}, {"CITIES", 4},
                                                   {"A.B", 1},  {"SHORT", 0}, {"LAST", 2}};
    for (int k = c.first; k <= c.last; ++k) {
      const auto& [stem, lines] = entries[k - 1];
      screen += counted(stem, lines);
      file += copied(stem, lines);
    }
    EXPECT_EQ(s.run.screen, screen + menu(kNames) + mdstest::stopLines(0)) << c.typed;
    EXPECT_EQ(readFile(s.dir + "/rec.txt"), crlf(file)) << c.typed;
  }
  // Reaching beyond the last entry from the last one is that entry alone.
  Session last = bevlock(kNames, kFiles, "6,999\n\n0\n\n");
  ASSERT_EQ(last.run.status, 0) << last.run.errors;
  EXPECT_EQ(last.run.screen, kBanner + menu(kNames) + shown("LAST", 1, 2) + pause("terminate", "LAST.VEC") +
                                 menu(kNames) + mdstest::stopLines(0));
  // A range that runs backwards copies nothing but the menu.
  Session back = bevlock(kNames, kFiles, "5,3\nrec.txt\n0\n\n");
  ASSERT_EQ(back.run.status, 0) << back.run.errors;
  EXPECT_EQ(back.run.screen, kBanner + menu(kNames) + mdstest::filePrompt(kRecordTitle, false, "rec.txt") +
                                 menu(kNames) + mdstest::stopLines(0));
  EXPECT_EQ(readFile(back.dir + "/rec.txt"), crlf(menuFile(kNames)));
}

// Two ranges in one run: each record file keeps what it received. A blank
// name is asked again, as is, with its reason, the name of the list or of a
// description.
TEST(Bevlock, TwoRanges) {
  Session s = bevlock(kNames, kFiles, "1,2\nfirst.txt\n3,4\n\nbevlock.dat\nDATA.asc\nsecond.txt\n0\n\n");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_EQ(readFile(s.dir + "/first.txt"), crlf(menuFile(kNames) + copied("DATA", 3) + copied("EURO", 2)));
  EXPECT_EQ(readFile(s.dir + "/second.txt"), crlf(menuFile(kNames) + copied("CITIES", 4) + copied("A.B", 1)));
  EXPECT_EQ(readFile(s.dir + "/bevlock.dat"), crlf([] {
              std::string l;
              for (const std::string& n : kNames) l += n + "\n";
              return l;
            }()));
  EXPECT_EQ(readFile(s.dir + "/DATA.asc"), description("DATA", 3));
  const std::string prompt = "\n\n" + pad(kRecordTitle, 55) + "\nInput a new file name ";
  EXPECT_NE(s.run.screen.find(prompt + prompt + "\nFile is  " + pad("bevlock.dat", 20) +
                              "\nRefused: the file is open in this run" + prompt + "\nFile is  " + pad("DATA.asc", 20) +
                              "\nRefused: the file is to be read in this run" + prompt + "\nFile is  " +
                              pad("second.txt", 20)),
            std::string::npos)
      << s.run.screen;
}

// A record-file name that is the description of any entry of the list,
// under any spelling, and one that would become a description the list
// names, is refused with its reason and asked again; the description keeps
// its lines and the copy ends.
TEST(Bevlock, ARecordFileIsNeverADescription) {
  const std::vector<std::string> names = {"DATA.VEC", "GONE.VEC", "EURO.DIS", "CITIES.DIS"};
  const Files files = {{"DATA.asc", description("DATA", 3)},
                       {"EURO.asc", description("EURO", 2)},
                       {"CITIES.asc", description("CITIES", 4)}};
  for (const char* refused : {"CITIES.asc", "./EURO.asc", "GONE.asc", "sub/../DATA.asc"}) {
    std::string dir = folder(names, files);
    std::filesystem::create_directory(dir + "/sub");
    mdstest::Run r = mdstest::runProgram("bevlock", dir, "3,4\n" + std::string(refused) + "\nrec.txt\n0\n\n", {}, {},
                                         5.0);
    ASSERT_EQ(r.status, 0) << refused << r.errors;
    EXPECT_NE(r.screen.find(mdstest::filePrompt(kRecordTitle, false, refused) +
                            "\nRefused: the file is to be read in this run" +
                            mdstest::filePrompt(kRecordTitle, false, "rec.txt") + counted("EURO", 2) +
                            counted("CITIES", 4) + menu(names)),
              std::string::npos)
        << refused << r.screen;
    for (const auto& [name, text] : files) EXPECT_EQ(readFile(dir + "/" + name), text) << refused << name;
    EXPECT_FALSE(std::filesystem::exists(dir + "/GONE.asc")) << refused;
    EXPECT_EQ(readFile(dir + "/rec.txt"), crlf(menuFile(names) + copied("EURO", 2) + copied("CITIES", 4))) << refused;
  }
}

// The bytes of descriptions and names go to a pipe and to the record file
// as they stand, control characters included.
TEST(Bevlock, ControlCharactersReachPipesAndFilesUnchanged) {
  const std::string line = "Title\x1b]2;X\x07 \x1b[31mred\fpage\rback\tend";
  const Files files = {{"CTRL.asc", crlf(line + "\n")}};
  Session s = bevlock({"CTRL.VEC"}, files, "1\n\n0\n\n");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_NE(s.run.screen.find("\n" + pad(line, 75) + pause("terminate", "CTRL.VEC")), std::string::npos);
  Session range = bevlock({"CTRL.VEC", "CTRL2.VEC"}, files, "1,2\nrec.txt\n0\n\n");
  ASSERT_EQ(range.run.status, 0) << range.run.errors;
  EXPECT_NE(readFile(range.dir + "/rec.txt").find(" " + pad(line, 75) + "\r\n"), std::string::npos);
}

// Names without a period, in column 1 alone included, and missing
// descriptions are reported and lead back to the menu; in a range they
// end the copying there.
TEST(Bevlock, EntriesWithoutADescription) {
  const std::vector<std::string> names = {"DATA.VEC", "DATA", ".VEC", "GONE.VEC", "EURO.DIS"};
  const Files files = {{"DATA.asc", description("DATA", 1)}, {"EURO.asc", description("EURO", 1)}};
  Session s = bevlock(names, files, "2\n3\n4\n\n0\n\n");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_EQ(s.run.screen, kBanner + menu(names) + "\n\nIllegal file name, no period in " + pad("DATA", 12) + "\n" +
                              menu(names) + "\n\nIllegal file name, no period in " + pad(".VEC", 12) + "\n" + menu(names) +
                              "\n\nNo descriptive file for GONE.VEC !!, press enter to continue \n" + menu(names) +
                              mdstest::stopLines(0));
  for (const char* typed : {"1,3", "1,5"}) {
    Session r = bevlock(names, files, std::string(typed) + "\nrec.txt\n0\n\n");
    ASSERT_EQ(r.run.status, 0) << typed << r.run.errors;
    EXPECT_EQ(readFile(r.dir + "/rec.txt"), crlf(menuFile(names) + copied("DATA", 1))) << typed;
    EXPECT_TRUE(r.run.screen.ends_with(counted("DATA", 1) + "\n\nIllegal file name, no period in " + pad("DATA", 12) +
                                       "\n" + menu(names) + mdstest::stopLines(0)))
        << typed;
  }
  Session gone = bevlock(names, files, "4,5\nrec.txt\n\n0\n\n");
  ASSERT_EQ(gone.run.status, 0) << gone.run.errors;
  EXPECT_EQ(readFile(gone.dir + "/rec.txt"), crlf(menuFile(names)));
}

// A list of 100 names is taken whole; a 101st ends the run before the
// menu. The list is looked for in the data directory.
TEST(Bevlock, TheList) {
  std::vector<std::string> hundred;
  for (int i = 1; i <= 100; ++i) hundred.push_back("SET" + std::to_string(i) + ".VEC");
  Session s = bevlock(hundred, {}, "100\n\n0\n\n");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_EQ(s.run.screen, kBanner + menu(hundred) + "\n\nNo descriptive file for SET100.VEC !!, press enter to continue \n" +
                              menu(hundred) + mdstest::stopLines(0));
  hundred.push_back("ONE.MORE");
  Session over = bevlock(hundred, {}, "\n");
  EXPECT_EQ(over.run.status, 1);
  EXPECT_EQ(over.run.screen, kBanner + "\nToo many file names provided" + mdstest::stopLines(1));
  // An empty list offers nothing: every choice is beyond it.
  Session empty = bevlock({}, {}, "1\n\n");
  EXPECT_EQ(empty.run.status, 2);
  EXPECT_EQ(empty.run.screen, kBanner + "\n" + kChoose + mdstest::stopLines(2));
  // Started with the data directory, from another folder; the end hands
  // over to the menu program, which is not there.
  std::string elsewhere = mdstest::freshDir("bevlock-elsewhere");
  mdstest::Run r = mdstest::runProgram("bevlock", elsewhere, "2\n\n0\n\n", {folder(kNames, kFiles) + "/"});
  EXPECT_EQ(r.status, 4) << r.errors;
  EXPECT_NE(r.errors.find("CHAIN error"), std::string::npos);
  EXPECT_NE(r.screen.find(menu(kNames) + shown("EURO", 1, 2) + pause("terminate", "EURO.DIS")), std::string::npos);
  mdstest::Run none = mdstest::runProgram("bevlock", elsewhere, "\n");
  EXPECT_EQ(none.status, 3);
  EXPECT_EQ(none.screen, kBanner + "\n\nNo data file for this programme !!\nRun from the directory that contains the data.\n" +
                             mdstest::stopLines(3));
}

// The choices that end the run: none, zero or below (stop 0), beyond the
// list (stop 2); a blank inside a number's field is ignored, so 3 5 in the
// first ten columns is 35.
TEST(Bevlock, ChoicesThatEnd) {
  struct Case {
    const char* typed;
    int stop;
  };
  for (const Case& c : {Case{"", 0}, Case{"0", 0}, Case{"-2,3", 0}, Case{"7", 2}, Case{"3 5", 2}, Case{"    1 5", 2}}) {
    Session s = bevlock(kNames, kFiles, std::string(c.typed) + "\n\n");
    EXPECT_EQ(s.run.status, c.stop) << c.typed << s.run.errors;
    EXPECT_EQ(s.run.screen, kBanner + menu(kNames) + mdstest::stopLines(c.stop)) << c.typed;
  }
}

// The keyboard may end at any question: the menu choice, the record-file
// prompt and every pause end the run with the platform's report.
TEST(Bevlock, EndOfKeyboardInput) {
  const std::vector<std::string> names = {"LONG.VEC", "GONE.VEC"};
  const Files files = {{"LONG.asc", description("LONG", 30)}};
  for (const char* typed : {"", "1\n", "1\n\n", "1,2\n", "1,2\n\n", "2\n"}) {
    Session s = bevlock(names, files, typed);
    EXPECT_FALSE(s.run.timedOut) << typed;
    EXPECT_EQ(s.run.status, 101) << typed;
    EXPECT_NE(s.run.errors.find("End of keyboard input"), std::string::npos) << typed;
  }
  Session s = bevlock(names, files, "0\n");
  EXPECT_EQ(s.run.status, 0) << s.run.errors;
  Session bad = bevlock(names, files, "x\n");
  EXPECT_EQ(bad.run.status, 101);
  EXPECT_NE(bad.run.errors.find("Unreadable value"), std::string::npos) << bad.run.errors;
}

}  // namespace
