// The run frame driven as a user drives a program: answers piped in, the
// screen, the echo file, the exit status and the hand-over checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>
#include <sys/stat.h>

#include "drive.h"

namespace {

using mdstest::crlf;
using mdstest::readFile;
using mdstest::runProgram;
using mdstest::writeFile;

using mdstest::pad;

const std::string kStop0 = "\n\nPress return to continue\n\n\n\nStop  0\n\n";

// The prompt for a file and the line that names it, as the screen shows them.
std::string prompt(const std::string& title, bool old) {
  return "\n\n" + pad(title, 55) + "\nInput " + (old ? "an existing" : "a new") + " file name ";
}
std::string fileIs(const std::string& full) { return "\nFile is " + full; }

mdstest::Run probe(const std::string& dir, const std::string& input, const std::string& mode = "",
                   const std::vector<std::string>& args = {}) {
  return runProgram("frameprobe", dir, input, args, {{"MDS_PROBE", mode}}, 10.0);
}

TEST(RunFrame, WholeSessionOnTheScreenAndInTheEchoFile) {
  std::string dir = mdstest::freshDir("frame");
  writeFile(dir + "/DATA.DIS", "Heading of the data\r\n");
  mdstest::Run r = probe(dir, "DATA.DIS\necho.txt\ncopy.dis\n\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  std::string want = "\n\nFrame probe" + prompt("Input of the dissimilarities [.DIS]", true) +
                     fileIs(" " + pad("DATA.DIS", 20)) +
                     prompt("Echo of the output, provides a record of the session", false) +
                     fileIs(" " + pad("echo.txt", 20)) + "\n\nData file is identified as\n" +
                     pad("Heading of the data", 80) + "\n" + prompt("Output of the copy [.DIS]", false) +
                     fileIs(" " + pad("copy.dis", 20)) + kStop0;
  EXPECT_EQ(r.screen, want);
  EXPECT_EQ(readFile(dir + "/echo.txt"),
            crlf(" \n Frame probe\n \n Data file is identified as\n " + pad("Heading of the data", 80) + "\n \n"));
  EXPECT_EQ(readFile(dir + "/copy.dis"), crlf(pad("Heading of the data", 80) + "\n"));
  EXPECT_EQ(r.errors, "\nSTOP \n");
}

TEST(RunFrame, ExtensionWarnings) {
  struct Case {
    const char* name;
    const char* warning;  // empty: no warning
  } cases[] = {
      {"DATA", "TA "}, {"DATA.dis", ""}, {"DATA.DIS", ""}, {"DATA.Dis", "Dis"}, {"A.B.DIS", ""}, {"A.DIS.VEC", "VEC"},
  };
  for (const Case& c : cases) {
    std::string dir = mdstest::freshDir("ext");
    writeFile(dir + "/" + c.name, "x\n");
    mdstest::Run r = probe(dir, std::string(c.name) + "\n\n");
    EXPECT_EQ(r.status, 2) << c.name;
    std::string warning = std::string("\n\nWarning extension ") + c.warning + " given, while dis expected\n";
    EXPECT_EQ(r.screen.find("Warning extension") != std::string::npos, *c.warning != '\0') << c.name;
    if (*c.warning) {
      EXPECT_NE(r.screen.find(warning), std::string::npos) << c.name << r.screen;
    }
  }
}

TEST(RunFrame, BlankAnswersEndWithTheCallersStop) {
  std::string dir = mdstest::freshDir("blank");
  mdstest::Run r = probe(dir, "\n\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.screen.ends_with(prompt("Input of the dissimilarities [.DIS]", true) +
                                 "\n\nPress return to continue\n\n\n\nStop  1\n\n"))
      << r.screen;
  r = probe(dir, "\n", "stop12");
  EXPECT_EQ(r.status, 12);
  EXPECT_TRUE(r.screen.ends_with("\n\n\nStop 12\n\n")) << r.screen;
}

TEST(RunFrame, FailedOpensAskAgain) {
  std::string dir = mdstest::freshDir("again");
  writeFile(dir + "/DATA.DIS", "The data\n");
  std::filesystem::create_directory(dir + "/folder.dis");
  // A missing file, a folder, then the file under other letter cases.
  mdstest::Run r = probe(dir, "missing.dis\nfolder.dis\ndata.dis\necho\nDATA.DIS\nout\n\n");
  ASSERT_EQ(r.status, 0) << r.screen << r.errors;
  std::string title = prompt("Input of the dissimilarities [.DIS]", true);
  EXPECT_NE(r.screen.find(fileIs(" " + pad("missing.dis", 20)) + title + fileIs(" " + pad("folder.dis", 20)) + title +
                          fileIs(" " + pad("data.dis", 20))),
            std::string::npos)
      << r.screen;
  // An output that is the open input is refused with its reason and asked
  // again; the input keeps its contents.
  std::string out = prompt("Output of the copy [.DIS]", false);
  EXPECT_NE(r.screen.find(fileIs(" " + pad("DATA.DIS", 20)) + "\nRefused: the file is open in this run" + out +
                          fileIs(" " + pad("out", 20))),
            std::string::npos)
      << r.screen;
  EXPECT_EQ(readFile(dir + "/DATA.DIS"), "The data\n");
  EXPECT_EQ(readFile(dir + "/out"), crlf(pad("The data", 80) + "\n"));
}

TEST(RunFrame, AnInputClosedEarlierIsNotReplaced) {
  std::string dir = mdstest::freshDir("closed");
  writeFile(dir + "/DATA.DIS", "The data\n");
  // Another spelling of the same file is the same file.
  mdstest::Run r = probe(dir, "DATA.DIS\necho\n./DATA.DIS\nout\n\n", "closein");
  ASSERT_EQ(r.status, 0) << r.errors;
  std::string out = prompt("Output of the copy [.DIS]", false);
  EXPECT_NE(r.screen.find(fileIs(" " + pad("./DATA.DIS", 20)) + "\nRefused: the file is to be read in this run" + out +
                          fileIs(" " + pad("out", 20))),
            std::string::npos)
      << r.screen;
  EXPECT_EQ(readFile(dir + "/DATA.DIS"), "The data\n");
}

TEST(RunFrame, AnInputReadOnceMayBeTheOutput) {
  std::string dir = mdstest::freshDir("inplace");
  writeFile(dir + "/DATA.DIS", "The data\n");
  mdstest::Run r = probe(dir, "DATA.DIS\necho\nDATA.DIS\n\n", "readonce");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(r.screen.ends_with(prompt("Output of the copy [.DIS]", false) + fileIs(" " + pad("DATA.DIS", 20)) +
                                 kStop0))
      << r.screen;
  EXPECT_EQ(readFile(dir + "/DATA.DIS"), crlf(pad("The data", 80) + "\n"));
}

TEST(RunFrame, PathOfTheCommandTail) {
  std::string dir = mdstest::freshDir("path");
  std::filesystem::create_directories(dir + "/mds");
  writeFile(dir + "/mds/DATA.DIS", "In a folder\n");
  std::string menu = dir + "/MENU.EXE";
  writeFile(menu, "#!/bin/sh\nprintf '%s|' \"$0\" \"$@\" > menu-args\n");
  ::chmod(menu.c_str(), 0755);
  // The path field, then the menu field from column 62 of the tail.
  mdstest::Run r = probe(dir, "DATA.DIS\necho\nout\n\n", "", {pad("mds", 60) + "M1"});
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(r.screen.find(fileIs("mds/" + pad("DATA.DIS", 20))), std::string::npos) << r.screen;
  EXPECT_EQ(readFile(dir + "/mds/out"), crlf(pad("In a folder", 80) + "\n"));
  EXPECT_EQ(readFile(dir + "/menu-args"), "./MENU.EXE|" + pad("mds/", 60) + pad("M1", 55) + "|");
  EXPECT_EQ(r.errors, "");
}

TEST(RunFrame, PathRuleAndTheHandOverItDecides) {
  // The path field as typed, the prefix the file names get, and whether the
  // run hands over to the menu (the path's second character not blank).
  struct Case {
    std::string field;
    std::string prefix;
    bool handsOver;
  } cases[] = {
      {"x", "x", false},                            // one character: no separator, no hand-over
      {"ab", "ab", true},                           // two characters stay as they are
      {"abc", "abc/", true},                        // a separator appended
      {"abc/", "abc/", true},                       // a path ending in the separator stays
      {"  ", " ", false},                           // blanks only: the names begin with one blank
      {std::string(59, 'p'), std::string(59, 'p') + "/", true},
  };
  for (const Case& c : cases) {
    std::string dir = mdstest::freshDir("pathrule");
    std::string menu = dir + "/MENU.EXE";
    writeFile(menu, "#!/bin/sh\nprintf '%s|' \"$@\" > menu-args\n");
    ::chmod(menu.c_str(), 0755);
    std::string local = c.prefix == " " ? "" : c.prefix;
    if (local.ends_with("/")) std::filesystem::create_directories(dir + "/" + local);
    writeFile(dir + "/" + local + "DATA.DIS", "Heading\n");
    mdstest::Run r = probe(dir, "DATA.DIS\necho\nout\n\n", "", {pad(c.field, 60) + "M1"});
    EXPECT_EQ(r.status, 0) << c.field << r.errors;
    EXPECT_NE(r.screen.find(fileIs(c.prefix + pad("DATA.DIS", 20))), std::string::npos) << c.field << r.screen;
    EXPECT_EQ(readFile(dir + "/" + local + "out"), crlf(pad("Heading", 80) + "\n")) << c.field;
    if (c.handsOver) {
      EXPECT_EQ(r.errors, "") << c.field;
      EXPECT_EQ(readFile(dir + "/menu-args"), pad(c.prefix, 60) + pad("M1", 55) + "|") << c.field;
    } else {
      EXPECT_EQ(r.errors, "\nSTOP \n") << c.field;
      EXPECT_FALSE(std::filesystem::exists(dir + "/menu-args")) << c.field;
    }
  }
}

TEST(RunFrame, EndRoutinesAndTheirPause) {
  // The probe's banner, then the end: with the pause (and its blank lines)
  // or without it, and the stop number as the exit status.
  struct Case {
    const char* mode;
    int stop;
    bool pause;
  } cases[] = {{"stop12", 12, true}, {"quiet", 0, true}, {"endnow", 3, false}};
  for (const Case& c : cases) {
    mdstest::Run r = probe(mdstest::freshDir("ends"), "\n", c.mode);
    EXPECT_EQ(r.status, c.stop) << c.mode;
    std::string stop = c.stop < 10 ? "Stop  " + std::to_string(c.stop) : "Stop " + std::to_string(c.stop);
    EXPECT_EQ(r.screen, "\n\nFrame probe" + std::string(c.pause ? "\n\nPress return to continue\n" : "") +
                            "\n\n\n" + stop + "\n\n")
        << c.mode;
    EXPECT_EQ(r.errors, "\nSTOP \n") << c.mode;
  }
}

TEST(RunFrame, AnExistingOutputIsWrittenFromItsBeginning) {
  std::string dir = mdstest::freshDir("existing");
  writeFile(dir + "/DATA.DIS", "New heading\n");
  writeFile(dir + "/old.dis", "First old record\r\nSecond old record\r\nThird old record\r\n");
  mdstest::Run r = probe(dir, "DATA.DIS\necho\nold.dis\n\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  // Taken at once, without a question or a second prompt.
  EXPECT_TRUE(r.screen.ends_with(prompt("Output of the copy [.DIS]", false) + fileIs(" " + pad("old.dis", 20)) +
                                 kStop0))
      << r.screen;
  EXPECT_EQ(readFile(dir + "/old.dis"), crlf(pad("New heading", 80) + "\n"));
}

TEST(RunFrame, HandOverThatCannotBeMade) {
  std::string dir = mdstest::freshDir("chain");
  mdstest::Run r = probe(dir, "\n", "stop12", {"somewhere"});
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.errors, "CHAIN error\n");
}

TEST(RunFrame, EndOfKeyboardInputNeverHangs) {
  std::string dir = mdstest::freshDir("eof");
  // At a file prompt: the platform's report.
  mdstest::Run r = probe(dir, "");
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.status, 101);
  EXPECT_NE(r.errors.find("End of keyboard input on unit 5"), std::string::npos) << r.errors;
  // At a free-form number, after empty lines.
  r = probe(dir, "\n\n", "number");
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.status, 101);
  // The end routines' wait counts the end of input as the return key.
  for (const char* mode : {"stop12", "quiet", "endnow"}) {
    r = probe(dir, "", mode);
    EXPECT_FALSE(r.timedOut) << mode;
    EXPECT_NE(r.screen.find("Stop"), std::string::npos) << mode;
  }
  r = probe(dir, " 12.5 \n", "number");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.screen.find("\nGot   12.500    "), std::string::npos) << r.screen;
}

TEST(RunFrame, CarriageControlOnTheScreen) {
  mdstest::Run r = probe(mdstest::freshDir("control"), "", "control");
  EXPECT_EQ(r.screen, "\n\nFrame probe\nLine\rOver\n\nZero\n\fPage\nOther\n 1.000      2.000     \nBox \xC9\xCD\xBB \xC4\xB3\xDB\nPrompt? "
                      "\n\n\nStop  0\n\n");
}

TEST(RunFrame, LongNamesAreCut) {
  std::string dir = mdstest::freshDir("long");
  writeFile(dir + "/abcdefghijklmnopqrst", "x\n");
  mdstest::Run r = probe(dir, "abcdefghijklmnopqrstuvwxyz\n\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.screen.find(fileIs(" abcdefghijklmnopqrst") + "\n\nWarning extension"), std::string::npos)
      << r.screen;
}

// A data directory of 60 characters gets its separator, so every file is
// inside it; a longer one is refused at the start, before any file is
// named, and the run stops without handing over.
TEST(RunFrame, LongDataDirectories) {
  std::string dir = mdstest::freshDir("longpath");
  std::string menu = dir + "/MENU.EXE";
  writeFile(menu, "#!/bin/sh\nprintf '%s|' \"$@\" > menu-args\n");
  ::chmod(menu.c_str(), 0755);
  const std::string sixty = "parent/" + std::string(53, 'c');
  std::filesystem::create_directories(dir + "/" + sixty);
  writeFile(dir + "/" + sixty + "/DATA.DIS", "Heading\n");
  mdstest::Run r = probe(dir, "DATA.DIS\necho\nout\n\n", "", {sixty});
  ASSERT_EQ(r.status, 0) << r.errors << r.screen;
  EXPECT_NE(r.screen.find(fileIs(sixty + "/" + pad("out", 20))), std::string::npos) << r.screen;
  EXPECT_EQ(readFile(dir + "/" + sixty + "/out"), crlf(pad("Heading", 80) + "\n"));
  std::vector<std::string> inParent;
  for (const auto& e : std::filesystem::directory_iterator(dir + "/parent")) inParent.push_back(e.path().filename());
  EXPECT_EQ(inParent, std::vector<std::string>{std::string(53, 'c')});
  EXPECT_EQ(readFile(dir + "/menu-args"), pad(sixty, 60) + pad("", 55) + "|");

  // The menu program's own layout: the full path field and the menu field
  // right after it, when no longer folder of that name exists.
  mdstest::Run glued = probe(dir, "DATA.DIS\necho\nout2\n\n", "", {sixty + "M1"});
  ASSERT_EQ(glued.status, 0) << glued.errors << glued.screen;
  EXPECT_EQ(readFile(dir + "/" + sixty + "/out2"), crlf(pad("Heading", 80) + "\n"));
  EXPECT_EQ(readFile(dir + "/menu-args"), sixty + pad("M1", 55) + "|");

  // 61 and 70 characters, and 60 followed at once by more text that is a
  // folder too.
  for (const std::string& path : {sixty + "d", "parent/" + std::string(63, 'c'), pad(sixty, 60) + "M1"}) {
    std::string place = mdstest::freshDir("toolong");
    std::filesystem::create_directories(place + "/" + path);
    writeFile(place + "/" + path + "/DATA.DIS", "Heading\n");
    mdstest::Run refused = probe(place, "DATA.DIS\necho\nout\n\n", "", {path});
    EXPECT_EQ(refused.status, 99) << path << refused.errors;
    EXPECT_EQ(refused.screen, "\n\nFrame probe\n\nThe data directory is longer than 60 characters;\n"
                              "start the program in it, without an argument\n" +
                                  std::string("\n\nPress return to continue\n\n\n\nStop 99\n\n"))
        << path;
    EXPECT_EQ(refused.errors, "\nSTOP \n") << path;
    std::size_t files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(place)) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u) << path;
  }
}

// A typed name holding a NUL byte is refused with its reason and asked
// again: the system would see only the part before it.
TEST(RunFrame, ANameHoldingANulByteIsAskedAgain) {
  std::string dir = mdstest::freshDir("nul");
  writeFile(dir + "/DATA.DIS", "The data\n");
  const std::string nulIn("DATA.DIS\0x", 10), nulOut("OUT\0PUT.DIS", 11);
  mdstest::Run r = probe(dir, nulIn + "\nDATA.DIS\necho\n" + nulOut + "\nout\n\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::string refusal = "\nRefused: a file name cannot hold a NUL byte";
  EXPECT_NE(r.screen.find(fileIs(" " + pad(nulIn, 20)) + refusal + prompt("Input of the dissimilarities [.DIS]", true) +
                          fileIs(" " + pad("DATA.DIS", 20))),
            std::string::npos)
      << r.screen;
  EXPECT_NE(r.screen.find(fileIs(" " + pad(nulOut, 20)) + refusal + prompt("Output of the copy [.DIS]", false) +
                          fileIs(" " + pad("out", 20))),
            std::string::npos)
      << r.screen;
  EXPECT_FALSE(std::filesystem::exists(dir + "/OUT"));
  EXPECT_EQ(readFile(dir + "/out"), crlf(pad("The data", 80) + "\n"));
}

// The report of a value that cannot be read names the record that holds
// it, its control bytes shown; the end of the input names the record that
// is missing.
TEST(RunFrame, ReadReportsNameTheirRecord) {
  struct Case {
    const char* mode;
    std::string answers, data, report;
  } cases[] = {
      {"values", "DATA.DIS\necho\n", "Heading\n1.0\n2.0\n3x\n4\n",
       "Unreadable value on unit 4 (DATA.DIS), record 4: \"3x\""},
      {"values", "DATA.DIS\necho\n", std::string("Heading\n1.0\n3\0x\x1b\n", 17),
       "Unreadable value on unit 4 (DATA.DIS), record 3: \"3^@x^[\""},
      {"number", "\n\nab\n", "", "Unreadable value on unit 5 (keyboard), record 3: \"ab\""},
      {"number", "\n\n", "", "End of keyboard input on unit 5 (keyboard), record 3"},
  };
  for (const Case& c : cases) {
    std::string dir = mdstest::freshDir("report");
    writeFile(dir + "/DATA.DIS", c.data);
    mdstest::Run r = probe(dir, c.answers, c.mode);
    EXPECT_EQ(r.status, 101) << c.report;
    EXPECT_EQ(r.errors, c.report + "\n");
  }
}

// Answers written on a PC end in CR LF: piped or read from a file, they
// are the answers without the CR.
TEST(RunFrame, AnswersEndingInCrLf) {
  for (bool fromFile : {false, true}) {
    std::string dir = mdstest::freshDir("crlf");
    writeFile(dir + "/DATA.DIS", "Heading\r\n");
    const std::string answers = crlf("DATA.DIS\necho\nout\n\n");
    writeFile(dir + "/answers", answers);
    mdstest::Run r = fromFile ? mdstest::runProgramOnFile("frameprobe", dir, dir + "/answers", {}, {{"MDS_PROBE", ""}})
                              : probe(dir, answers);
    ASSERT_EQ(r.status, 0) << fromFile << r.errors;
    EXPECT_TRUE(r.screen.ends_with(prompt("Output of the copy [.DIS]", false) + fileIs(" " + pad("out", 20)) + kStop0))
        << fromFile << r.screen;
    EXPECT_EQ(readFile(dir + "/out"), crlf(pad("Heading", 80) + "\n")) << fromFile;
    writeFile(dir + "/number", " 12.5 \r\n\r\n");
    r = fromFile ? mdstest::runProgramOnFile("frameprobe", dir, dir + "/number", {}, {{"MDS_PROBE", "number"}})
                 : probe(dir, " 12.5 \r\n\r\n", "number");
    EXPECT_EQ(r.status, 0) << fromFile << r.errors;
    EXPECT_NE(r.screen.find("\nGot   12.500    "), std::string::npos) << fromFile << r.screen;
  }
}

// A scripted run through the menu: aldrum takes its answers, hands over to
// the menu program (here trennow, under the name MENU.EXE), and that finds
// its own answers after aldrum's, piped or in a file. Trennow in turn hands
// over to itself, which finds the input at its end.
TEST(RunFrame, AnswersForTheMenuProgramSurviveTheHandOver) {
  for (bool fromFile : {false, true}) {
    std::string dir = mdstest::freshDir("menu");
    std::filesystem::create_directory(dir + "/data");
    std::filesystem::copy_file(std::string(MDS_BIN_DIR) + "/trennow", dir + "/MENU.EXE");
    const std::string answers = "Y\naldrum.ech\ntowns.dis\nFour towns\n4\n3\n4\n5\n6\n8\n10\nA\nB\nC\nD\n\n"
                                "towns.dis\ntrennow.ech\ny\ntowns.vec\n\n";
    writeFile(dir + "/answers", answers);
    mdstest::Run r = fromFile ? mdstest::runProgramOnFile("aldrum", dir, dir + "/answers", {"data"})
                              : mdstest::runProgram("aldrum", dir, answers, {"data"});
    EXPECT_EQ(r.status, 101) << fromFile << r.errors;
    EXPECT_EQ(r.errors, "End of keyboard input on unit 5 (keyboard), record 1\n") << fromFile;
    EXPECT_NE(r.screen.find("\n\nTrennow: classical scaling\n"), std::string::npos) << fromFile << r.screen;
    const std::vector<std::string> vec = mdstest::lines(readFile(dir + "/data/towns.vec"));
    ASSERT_EQ(vec.size(), 6u) << fromFile;
    EXPECT_EQ(vec[0].substr(0, 10), "Four towns") << fromFile;
    EXPECT_NE(readFile(dir + "/data/trennow.ech").find(" " + pad("Four towns", 80)), std::string::npos) << fromFile;
  }
}

}  // namespace
