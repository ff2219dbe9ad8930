// Parnow driven as a user drives it: data files in, answers piped to its
// keyboard, then its screen, echo file and file of dissimilarities compared
// with the dialogue's text and with values that R computes for the data.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/disfile.h"
#include "common/records.h"
#include "datafiles.h"
#include "dialogue.h"
#include "drive.h"
#include "reference.h"

namespace {

using mdstest::crlf;
using mdstest::expectNine;
using mdstest::pad;
using mdstest::readFile;
using mdstest::writeFile;

// Drives the parnow program with written data files and a list of answers, then checks its exit
// status, screen, echo file and out.dis. vecFile, sixDir and sixAnswers prepare the input;
// runProgram carries out a run, or runStaged where a file must change half way. The answers must
// stand in the order of the questions: echo file, measure, transpose, standardise, data files
// closed by a blank line, output file, then the measure's parameters. Two-way values are expected
// as the lower triangle by rows, (2,1), (3,1), (3,2) and so on, matrix after matrix.
const mdstest::ReferenceCases& reference() { return mdstest::referenceCases("parnow_reference.txt"); }

// A data file: its heading, then rows of the given values under the writers'
// row layout (or the printf layout of a 12-character field given),
// continued on records of 8 blanks and 25 values, then the column labels
// given.
std::string vecFile(const std::string& heading, const std::vector<std::vector<double>>& rows,
                    const std::vector<std::string>& columnLabels = {}, const char* layout = "%12.5f") {
  // The text is built with plain newlines and turned into CR LF records in one step at the end, so
  // nothing added here may carry a CR of its own.
  std::ostringstream s;
  char size[16];
  // The size record is two fields of three characters, rows then columns: 3 rows of 2 values give
  // "  3  2". The column count is taken from the first row, so the rows must all have the same
  // length; an empty list of rows gives 0 columns.
  std::snprintf(size, sizeof size, "%3zu%3zu", rows.size(), rows.empty() ? 0 : rows[0].size());
  s << pad(heading, 80) << "\n" << size << "\n";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The label fills 8 characters, four for the name and four for the second half, so row 1
    // becomes "R1  GRN ". Tests that compare labels rely on this spelling.
    s << pad("R" + std::to_string(i + 1), 4) << "GRN ";
    for (std::size_t k = 0; k < rows[i].size(); ++k) {
      // The break comes before the 26th value and not after the 25th, so a row of exactly 25
      // values leaves no empty continuation record. A row of 30 gives records of 25 and 5 values,
      // the second with 8 blanks in place of the label.
      if (k > 0 && k % 25 == 0) s << "\n        ";
      char field[32];
      // The layout is used as the printf format and must take one double. The buffer keeps 31
      // characters: 1e199 under the default %12.5f would need over 200 and be cut off, so tests
      // with extreme values pass an exponent layout such as %12.4E.
      std::snprintf(field, sizeof field, layout, rows[i][k]);
      s << field;
    }
    s << "\n";
  }
  for (const std::string& l : columnLabels) s << l << "\n";
  return crlf(s.str());
}

// Labels are 8 characters with trailing blanks, as the output file holds them, since they are
// compared whole. Some have a blank second half, so that case is covered too.
const std::vector<std::string> kSixLabels = {"ALPHRED ", "BETAGREN", "GAMMBLUE", "DELT    ", "EPSIYELL", "ZETA    "};
const std::vector<std::string> kSixColumnLabels = {"LEN RED ", "WID     ", "HGT BLUE", "MASS    "};
const std::string kSixHeading = "Six objects in four attributes, for the measures";

// Both fixtures are copied in under the one name SIX.VEC, so the answers of sixAnswers fit either
// of them.
std::string sixDir(const std::string& tag, bool columnLabels = false) {
  return mdstest::dataCopyDir(tag, columnLabels ? "parnow-sixcol.vec" : "parnow-six.vec", "SIX.VEC");
}

// The answers of a run on SIX.VEC: the echo file, the menu number (with
// what the measure asks, which it asks once the output file is named), the
// transpose and standardise answers, one data file.
std::string sixAnswers(const std::string& measure, bool transpose = false, bool standardise = false) {
  // The first line of the text is the menu number; whatever follows is held back until after
  // out.dis. "5\n0.5\n1.5" thus sends 5 to the menu, and 0.5 and 1.5 to the question about the
  // exponent. Without a newline, find gives npos, substr takes the whole text and nothing is held
  // back.
  std::size_t nl = measure.find('\n');
  std::string asked = nl == std::string::npos ? "" : measure.substr(nl + 1) + "\n";
  // The empty line after SIX.VEC ends the list of data files, and the last empty line answers the
  // closing request to press return.
  return "echo.txt\n" + measure.substr(0, nl) + "\n" + (transpose ? "Y" : "N") + "\n" + (standardise ? "Y" : "N") +
         "\nSIX.VEC\n\nout.dis\n" + asked + "\n";
}

// A whole session, byte for byte: the menu, the transpose and standardise
// questions asked again on other answers (a blank one too), two data files, the weights asked
// for each, imaginary distances, the matrix acronyms.
TEST(Parnow, WholeSession) {
  std::string dir = mdstest::freshDir("session");
  const std::string one = "First subject";
  const std::string two = "Second subject";
  writeFile(dir + "/ONE.VEC", vecFile(one, {{0, 0}, {3, 4}, {6, 8}}));
  writeFile(dir + "/TWO.VEC", vecFile(two, {{1, 1}, {2, 2}, {4, 4}}));
  // Traced by line: 0 and 12 lie outside the menu of 1 to 11, so 2 is the third try; x is refused
  // and n taken for transpose; a blank is refused and Y taken for standardise. After out.dis come
  // the weights 1 and 1 for ONE.VEC, then 1 and -2 for TWO.VEC.
  mdstest::Run r =
      mdstest::runProgram("parnow", dir, "echo.txt\n0\n12\n2\nx\nn\n\nY\nONE.VEC\nTWO.VEC\n\nout.dis\n1\n1\n1\n-2\n\n");
  ASSERT_EQ(r.status, 0) << r.errors;

  std::string menuScreen = "\n\nSelect index number of required coefficient\n";
  std::string menuEcho = " \n Select index number of required coefficient\n \n";
  const char* texts[] = {"Euclidean distance - two way",
                         "Weighted Euclidean distance",
                         "Mahalanobis distance",
                         "City block metric",
                         "Minkowski metric",
                         "Canberra metric",
                         "Bray-Curtis",
                         "Bhattacharyya distance",
                         "Angular separation",
                         "Correlation",
                         "Euclidean distance - three way --> "};
  for (int k = 1; k <= 11; ++k) {
    // The number is right-justified in two columns, " 9" above "10". The last entry carries the
    // arrow because the answer is typed behind it on the same line.
    std::string line = pad("", k < 10 ? 1 : 0) + std::to_string(k) + " " + texts[k - 1];
    menuScreen += "\n" + line;
    menuEcho += " " + line + "\n";
  }
  const std::string transpose = "\n \nDo you wish to transpose the input data, analysis by rows is assumed [Y|N]? ";
  const std::string standardise = "\n \nDo you wish to standardize the columns [Y|N]? ";
  const std::string more = "Enter filename for more data [.VEC] or press return";
  auto inputData = [](const std::string& h) { return "\n\nInput data is " + pad(h, 80) + "\n"; };
  // The ranges are passed as finished text, so the width and the decimals of the program's numbers
  // are checked as well as their values.
  auto scalesScreen = [](const std::string& h, const char* range1, const char* range2) {
    return "\n\nScales - " + pad(h, 80) + "\n\nScales column  1 from range [" + range1 +
           "] to [0,1]\nScales column  2 from range [" + range2 + "] to [0,1]";
  };
  const std::string weights = "\n \nInput weight for dimension  1 \nInput weight for dimension  2 ";
  // Each heading is expected twice: once when the file is named, and again when it is read for
  // measuring, after the output file is known. The scales and the weights belong to that second
  // reading, so they come file by file.
  EXPECT_EQ(r.screen, "\n\nParnow: dissimilarities from data vectors" +
                          mdstest::filePrompt(mdstest::kEchoTitle, false, "echo.txt") + menuScreen + menuScreen +
                          menuScreen + transpose + transpose + standardise + standardise +
                          mdstest::filePrompt("Input the raw data file [.VEC]", true, "ONE.VEC") + inputData(one) +
                          "\nNote that additional data files may be required, for example MORVATH." +
                          mdstest::filePrompt(more, true, "TWO.VEC") + inputData(two) +
                          mdstest::fileQuestion(more, true) +
                          mdstest::filePrompt("Ouput of the dissimilarities for scaling [.DIS]", false, "out.dis") +
                          inputData(one) + "\n\nAs a universal heading adopts " + pad(one, 80) +
                          scalesScreen(one, "   0.0000,   6.0000", "   0.0000,   8.0000") + weights + inputData(two) +
                          scalesScreen(two, "   1.0000,   4.0000", "   1.0000,   4.0000") + weights +
                          "\n\nError imaginery dissimilarity generated, set as missing value.\n"
                          "\n\nAttempts to select appropriate acronyms for the data files\n\nONE. TWO. " +
                          mdstest::stopLines(0));

  auto inputEcho = [](const std::string& h) { return " \n Input data is " + pad(h, 80) + "\n \n"; };
  auto scalesEcho = [](const std::string& h, const char* range1, const char* range2) {
    return " \n Scales - " + pad(h, 80) + "\n \n Scales column  1 from range [" + range1 +
           "] to [0,1]\n Scales column  2 from range [" + range2 + "] to [0,1]\n";
  };
  // The echo file holds the menu three times, once for each time it was shown, but just the
  // accepted answer: the line of entry 11 is repeated with the 2 behind it, and the refused 0 and
  // 12 leave no trace.
  EXPECT_EQ(readFile(dir + "/echo.txt"),
            crlf(" \n Parnow: dissimilarities from data vectors\n" + menuEcho + menuEcho + menuEcho +
                 " 11 Euclidean distance - three way -->  2\n \n" + inputEcho(one) + inputEcho(two) + inputEcho(one) +
                 " \n As a universal heading adopts " + pad(one, 80) + "\n" +
                 scalesEcho(one, "   0.0000,   6.0000", "   0.0000,   8.0000") +
                 "  \n Weight for dimension  1 is    1.00\n Weight for dimension  2 is    1.00\n" + inputEcho(two) +
                 scalesEcho(two, "   1.0000,   4.0000", "   1.0000,   4.0000") +
                 "  \n Weight for dimension  1 is    1.00\n Weight for dimension  2 is   -2.00\n"
                 " \n Error imaginery dissimilarity generated, set as missing value.\n \n"
                 " \n Attempts to select appropriate acronyms for the data files\n \n ONE. TWO. \n"));

  // The first file's columns scale to 0, 0.5 and 1, so with weights 1 and 1 the values are
  // sqrt(0.25 + 0.25) = 0.7071, sqrt(2) = 1.4142 and 0.7071. In the second file both columns scale
  // to 0, 1/3 and 1; equal differences under weights 1 and -2 give negative sums such as 1/9 -
  // 2/9, and all three values become the missing value -999.
  EXPECT_EQ(readFile(dir + "/out.dis"),
            crlf(pad(one, 64) +
                 "- WEu2\n  3  2\n 0.707106781    \n  1.41421356    \n 0.707106781    \n"
                 " -999.000000    \n -999.000000    \n -999.000000    \nONE.\nTWO.\nR1  GRN \nR2  GRN \nR3  GRN \n"));
}

// Runs parnow with `before` on its keyboard; once its screen shows
// `marker`, calls `between`, then gives it the rest of the answers.
mdstest::Run runStaged(const std::string& dir, const std::string& before, const std::string& marker,
                       const std::function<void()>& between, const std::string& after) {
  // The program is started by hand with three pipes, because the action in `between` has to happen
  // while it waits at a question, and that needs its keyboard to stay open between two portions of
  // answers.
  std::string exe = std::string(MDS_BIN_DIR) + "/parnow";
  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) throw std::runtime_error("pipe");
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    // With the ends moved to descriptors 0, 1 and 2, the originals are closed. If the child kept
    // its copy of in[1], it would hold its own keyboard open and never see the end of input.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
    // _exit leaves the child without running the exit handlers or flushing the buffers copied from
    // the test process, which would write pending output twice. Status 127 marks a program that
    // could not be started.
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    ::execl(exe.c_str(), "parnow", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  ::signal(SIGPIPE, SIG_IGN);
  mdstest::Run run;
  // One deadline covers the whole run: both calls of collect share these 20 seconds, they do not
  // get 20 each.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool outOpen = true, errOpen = true;
  // Reads what the program writes until `done` holds or both outputs end.
  auto collect = [&](const std::function<bool()>& done) {
    char buf[4096];
    // `done` is tested before each wait, so text that has already arrived can end the loop without
    // another poll.
    while ((outOpen || errOpen) && !done()) {
      // A stream that has ended is asked for no events, while the other is still read. Both are
      // watched together because a program blocked on a full error pipe would otherwise never get
      // on with its screen.
      pollfd fds[2] = {{out[0], static_cast<short>(outOpen ? POLLIN : 0), 0},
                       {err[0], static_cast<short>(errOpen ? POLLIN : 0), 0}};
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      // A poll that returns 0 has used up the time left. The program is killed here but still
      // collected by waitpid below, so a run that hangs leaves no process behind.
      if (left.count() <= 0 || ::poll(fds, 2, static_cast<int>(left.count())) == 0) {
        run.timedOut = true;
        ::kill(pid, SIGKILL);
        return;
      }
      for (int k = 0; k < 2; ++k) {
        if (fds[k].revents == 0) continue;
        // A result of 0 is the end of the stream and a negative one an error; both close it for
        // this loop. The pipes reach their end because the parent has closed its own copies of the
        // writing ends.
        ssize_t n = ::read(fds[k].fd, buf, sizeof buf);
        if (n <= 0)
          (k == 0 ? outOpen : errOpen) = false;
        else
          (k == 0 ? run.screen : run.errors).append(buf, static_cast<std::size_t>(n));
      }
    }
  };
  auto give = [&](const std::string& text) {
    // With SIGPIPE ignored, writing to a program that has already ended returns -1 and is recorded
    // as a failure, where the signal would have killed the whole test process.
    if (::write(in[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) ADD_FAILURE() << "write";
  };
  give(before);
  // The marker is looked for in all the text gathered so far, so it is found even when two reads
  // split it.
  collect([&] { return run.screen.find(marker) != std::string::npos; });
  // After a timeout the program is gone, so the action and the remaining answers are skipped and
  // the caller sees timedOut.
  if (!run.timedOut) {
    between();
    give(after);
  }
  ::close(in[1]);
  // The keyboard is closed by now, and a condition that never holds makes the loop read until both
  // outputs end, so the last messages are not lost.
  collect([] { return false; });
  ::close(out[0]);
  ::close(err[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // The status is taken from a normal exit alone. After a signal or a timeout it keeps its initial
  // value, so it cannot be mistaken for a stop of the program's own.
  if (!run.timedOut && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

// Each matrix of the output is one of the same objects, and each data file
// is there when it is read again.
TEST(Parnow, DataFilesThatDoNotFit) {
  std::string dir = mdstest::freshDir("rows");
  writeFile(dir + "/A.VEC", vecFile("Three rows", {{0, 1}, {1, 1}, {2, 2}}));
  writeFile(dir + "/B.VEC", vecFile("Two rows", {{0, 1}, {1, 1}}));
  // The second file has two rows against three in the first. The mismatch is found while the files
  // are being named, before the output file is asked for, so out.dis must not exist afterwards.
  mdstest::Run r = mdstest::runProgram("parnow", dir, "echo.txt\n1\nN\nN\nA.VEC\nB.VEC\n\nout.dis\n\n");
  EXPECT_EQ(r.status, 8);
  const std::string rows = "\n\nError, mis-match of data rows in " + pad("Two rows", 80);
  EXPECT_NE(r.screen.find(rows + mdstest::stopLines(8)), std::string::npos) << r.screen;
  EXPECT_NE(readFile(dir + "/echo.txt").find(crlf(" \n Error, mis-match of data rows in " + pad("Two rows", 80))),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir + "/out.dis"));
  // Transposed, the columns are the objects: a different number of rows is
  // a different number of variables, and is taken.
  r = mdstest::runProgram("parnow", dir, "echo.txt\n1\nY\nN\nA.VEC\nB.VEC\n\nout.dis\n\n");
  ASSERT_EQ(r.status, 0) << r.screen;
  // One value for each matrix: the columns of A.VEC are (0,1,2) and (1,1,2), those of B.VEC (0,1)
  // and (1,1), and either pair lies a distance of 1 apart.
  mdstest::DisFile d = mdstest::readDisFile(dir + "/out.dis", 2);
  EXPECT_EQ(d.size, "  2  2");
  expectNine(d.values, {1.0, 1.0}, "transposed, three and two variables");
  writeFile(dir + "/C.VEC", vecFile("Three columns", {{0, 1, 2}, {1, 1, 2}, {2, 2, 2}}));
  r = mdstest::runProgram("parnow", dir, "echo.txt\n1\nY\nN\nA.VEC\nC.VEC\n\nout.dis\n\n");
  EXPECT_EQ(r.status, 8);
  EXPECT_NE(
      r.screen.find("\n\nError, mis-match of data columns in " + pad("Three columns", 80) + mdstest::stopLines(8)),
      std::string::npos);

  // A different number of variables is only worth a warning.
  writeFile(dir + "/D.VEC", vecFile("Three variables", {{0, 1, 0}, {1, 1, 0}, {2, 2, 2}}));
  r = mdstest::runProgram("parnow", dir, "echo.txt\n1\nN\nN\nA.VEC\nD.VEC\n\nout.dis\n\n");
  ASSERT_EQ(r.status, 0) << r.screen;
  const std::string columns = "Warning, mis-match of data columns in " + pad("Three variables", 80);
  EXPECT_NE(r.screen.find("\n\nInput data is " + pad("Three variables", 80) + "\n\n\n" + columns), std::string::npos)
      << r.screen;
  EXPECT_NE(readFile(dir + "/echo.txt").find(crlf(" \n " + columns + "\n")), std::string::npos);
  // Each matrix uses all the columns of its own file. The rows (0,1,0), (1,1,0) and (2,2,2) of the
  // second give 1, sqrt(4+1+4) = 3 and sqrt(1+1+4) = sqrt(6), not the two-column distances.
  expectNine(mdstest::readDisFile(dir + "/out.dis", 6).values,
             {1.0, std::sqrt(5.0), std::sqrt(2.0), 1.0, 3.0, std::sqrt(6.0)}, "two and three variables");

  // A file gone between the passes.
  dir = mdstest::freshDir("gone");
  writeFile(dir + "/A.VEC", vecFile("Three rows", {{0, 1}, {1, 1}, {2, 2}}));
  writeFile(dir + "/B.VEC", vecFile("Three more", {{0, 1}, {1, 1}, {3, 2}}));
  // The question for the output file appears once every data file has been read the first time, so
  // a file removed at that moment is missing when the program opens it again to measure.
  r = runStaged(
      dir, "echo.txt\n1\nN\nN\nA.VEC\nB.VEC\n\n", "Ouput of the dissimilarities",
      [&] { std::filesystem::remove(dir + "/B.VEC"); }, "out.dis\n\n");
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.status, 7);
  EXPECT_NE(r.screen.find("\n\nData file B.VEC can no longer be opened\n" + mdstest::stopLines(7)), std::string::npos)
      << r.screen;
  EXPECT_NE(readFile(dir + "/echo.txt").find(crlf(" \n Data file B.VEC can no longer be opened\n \n")),
            std::string::npos);
  // The first matrix was written before.
  EXPECT_EQ(mdstest::readDisFile(dir + "/out.dis", 3).labels, std::vector<std::string>{});
}

TEST(Parnow, SizesOutsideTheCapacity) {
  // The size record is read by position: "101  2" is 101 rows of 2 columns and "  2101" is 2 rows
  // of 101. Stop 3 stands for the rows and stop 4 for the columns, whether the number is too large
  // or too small.
  struct Case {
    const char* size;
    const char* message;
    int stop;
  } cases[] = {
      {"101  2", "Too much data input", 3},
      {"  2101", "Too much data input", 4},
      {"  0  2", "Too little data input", 3},
      {"  2 -1", "Too little data input", 4},
  };
  for (const Case& c : cases) {
    std::string dir = mdstest::freshDir("capacity");
    // The file ends after its size record, so the refusal has to come from the sizes themselves,
    // before a data row is read.
    writeFile(dir + "/BIG.VEC", crlf(pad("Sizes", 80) + "\n" + c.size + "\n"));
    mdstest::Run r = mdstest::runProgram("parnow", dir, "echo.txt\n1\nN\nN\nBIG.VEC\n");
    EXPECT_EQ(r.status, c.stop) << c.size;
    EXPECT_NE(r.screen.find("\n\nInput data is " + pad("Sizes", 80) + "\n\n" + c.message + mdstest::stopLines(c.stop)),
              std::string::npos)
        << r.screen;
  }
}

// A covariance matrix that cannot be inverted ends the run before any
// value of it is written: columns of values so large, and so close, that
// the rounding of their covariances leaves the matrix indefinite.
TEST(Parnow, MahalanobisWithoutInverse) {
  std::string dir = mdstest::freshDir("singular");
  // These values need all 12 characters of a field with two decimals. The default five decimals
  // would make them 15 wide and push the columns out of place.
  writeFile(dir + "/DUP.VEC", vecFile("Close columns",
                                      {{100000000.71, 100000000.71},
                                       {100000001.11, 100000001.12},
                                       {100000001.88, 100000001.84},
                                       {100000000.04, 100000000.07}},
                                      {}, "%12.2f"));
  mdstest::Run r = mdstest::runProgram("parnow", dir, "echo.txt\n3\nN\nN\nDUP.VEC\n\nout.dis\n\n");
  EXPECT_EQ(r.status, 9);
  EXPECT_NE(r.screen.find("\nError on matrix inversion routine is   2" + mdstest::stopLines(9)), std::string::npos)
      << r.screen;
  EXPECT_TRUE(readFile(dir + "/echo.txt").ends_with(crlf(" Error on matrix inversion routine is   2\n")));
  // The heading and the size record are already written when the inversion fails. The file stops
  // there, without values or labels.
  EXPECT_EQ(readFile(dir + "/out.dis"), crlf(pad("Close columns", 64) + "- Mah2\n  4  1\n"));
  // A column without spread has a zero pivot, which the inversion passes
  // over: its differences count for nothing.
  writeFile(dir + "/FLAT.VEC", vecFile("Flat column", {{0, 7}, {1, 7}, {3, 7}}));
  r = mdstest::runProgram("parnow", dir, "echo.txt\n3\nN\nN\nFLAT.VEC\n\nout.dis\n\n");
  ASSERT_EQ(r.status, 0) << r.screen;
  // The variance of the first column is 7/3.
  double sd = std::sqrt(7.0 / 3.0);
  // The mean of 0, 1 and 3 is 4/3 and the squared deviations sum to 14/3; divided by n - 1 = 2
  // they give 7/3. The differences 1, 3 and 2 are then divided by its root, and the flat second
  // column adds nothing.
  expectNine(mdstest::readDisFile(dir + "/out.dis", 3).values, {1.0 / sd, 3.0 / sd, 2.0 / sd}, "zero pivot");
}

// The Mahalanobis distance does not change with the unit of the data, nor
// with columns that depend on the others: their covariance matrix has a
// generalised inverse, and every one gives the distance of the independent
// columns (tests/data/parnow_reference.R). Values whose products overflow,
// or whose covariances are too small to invert, are taken in a scaled form.
TEST(Parnow, MahalanobisInAnyUnitAndOfDependentColumns) {
  using Rows = std::vector<std::vector<double>>;
  const Rows four = {{1.234, 0.512, 2.871, 0.333}, {0.876, 1.905, 1.112, 2.004}, {2.345, 0.271, 0.649, 1.518},
                     {1.777, 1.003, 2.222, 0.105}, {0.408, 2.516, 1.734, 0.927}, {1.561, 0.844, 0.387, 1.643}};
  // The added column is the first plus or minus the second, so it carries no new information. That
  // is why these cases are checked against the same reference as the four columns alone.
  auto withFifth = [&](double sign) {
    Rows r = four;
    for (auto& row : r) row.push_back(row[0] + sign * row[1]);
    return r;
  };
  struct Case {
    const char* what;
    Rows rows;
    const char* reference;
  } cases[] = {
      {"four independent columns", four, "mahalanobis_dependent"},
      {"the fifth column the first minus the second", withFifth(-1.0), "mahalanobis_dependent"},
      {"the fifth column the first plus the second", withFifth(1.0), "mahalanobis_dependent"},
      {"twin columns", {{1.3, 1.3, 2}, {2.7, 2.7, 1}, {0.4, 0.4, 5}, {3.3, 3.3, 2.5}}, "mahalanobis_twin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<double>& want = reference().at(c.reference);
    std::string screen, echo;
    // The unit 1.0 must stay first, because its screen and echo file are what the later units are
    // compared with. At 1e199 the squares lie beyond the range of doubles, and at 1e-160 they fall
    // to about 1e-320, where few digits are left.
    for (double unit : {1.0, 1e-3, 1e3, 1e199, 1e-160}) {
      SCOPED_TRACE(unit);
      Rows rows = c.rows;
      for (auto& row : rows)
        for (double& x : row) x *= unit;
      std::string dir = mdstest::freshDir("units");
      // Four decimals in exponent form keep every digit of these data in any unit, so a dependent
      // column stays exactly dependent in the file. The widest value, -1.0290E-160, just fills the
      // 12 characters.
      writeFile(dir + "/DATA.VEC", vecFile("Units", rows, {}, "%12.4E"));
      mdstest::Run r = mdstest::runProgram("parnow", dir, "echo.txt\n3\nN\nN\nDATA.VEC\n\nout.dis\n\n");
      ASSERT_EQ(r.status, 0) << r.screen;
      expectNine(mdstest::readDisFile(dir + "/out.dis", want.size()).values, want, c.what);
      if (unit == 1.0) {
        screen = r.screen;
        echo = readFile(dir + "/echo.txt");
        // The later runs are held equal to this screen, so its freedom from inversion errors has
        // to be checked here once; otherwise all of them could agree on a failure.
        EXPECT_FALSE(mdstest::contains(screen, "Error on matrix inversion")) << screen;
      } else {
        EXPECT_EQ(r.screen, screen);
        EXPECT_EQ(readFile(dir + "/echo.txt"), echo);
      }
    }
  }
}

// The files of Mahalanobis runs, byte for byte as they were written when
// dependent columns got the generalised inverse (tests/data/speed_fixtures.py):
// forty rows whose last column is the sum of two others, and fifty rows of
// independent columns, whose files are those of the program before.
TEST(Parnow, TheFilesOfTheMahalanobisFixturesStayTheSame) {
  for (const char* data : {"parnow-fixture", "parnow-fixture-full"}) {
    SCOPED_TRACE(data);
    std::string dir = mdstest::dataCopyDir("fixture", std::string(data) + ".vec");
    mdstest::Run r = mdstest::runProgram("parnow", dir, "echo.txt\n3\nN\nN\nDATA.VEC\n\nout.dis\n\n");
    ASSERT_EQ(r.status, 0) << r.screen;
    // Whole files are compared, so the heading, the labels and the last printed digit count, and
    // even a change in the order of summation can show up here.
    EXPECT_EQ(readFile(dir + "/out.dis"), readFile(mdstest::dataFile(std::string(data) + "-mah.dis")));
    EXPECT_EQ(readFile(dir + "/echo.txt"), readFile(mdstest::dataFile(std::string(data) + "-mah.lst")));
  }
}

TEST(Parnow, EveryMeasureAgainstIndependentValues) {
  // The answers after the menu number go through sixAnswers: measure 2 takes four weights, one for
  // each column of SIX.VEC, and in "5\n0.5\n1.5" the 0.5 is refused before 1.5 is used.
  struct Case {
    const char* answers;  // the menu number and the measure's own answers
    const char* reference;
    const char* acronym;
  } cases[] = {
      {"1", "euclidean", "Euc2"},
      {"2\n0.5\n2\n1\n3", "weighted", "WEu2"},
      {"2\n1\n-5\n1\n1", "weighted_negative", "WEu2"},
      {"3", "mahalanobis", "Mah2"},
      {"4", "cityblock", "Cit2"},
      {"5\n3", "minkowski3", "Min2"},
      {"5\n0.5\n1.5", "minkowski1.5", "Min2"},
      {"6", "canberra", "Can2"},
      {"7", "braycurtis", "Bra2"},
      {"8", "bhattacharyya", "Bha2"},
      {"9", "angular", "Ang2"},
      {"10", "correlation", "Cor2"},
      {"11", "triadic", "Euc3"},
  };
  for (const Case& c : cases) {
    std::string dir = sixDir("measure");
    mdstest::Run r = mdstest::runProgram("parnow", dir, sixAnswers(c.answers));
    ASSERT_EQ(r.status, 0) << c.reference << r.errors;
    const std::vector<double>& want = reference().at(c.reference);
    // The number of values comes from the reference, because it depends on the measure: six
    // objects make 6 x 5 / 2 = 15 pairs, while the three-way distance has a value for each triple.
    mdstest::DisFile d = mdstest::readDisFile(dir + "/out.dis", want.size());
    // The heading is padded to 64 characters before the dash and the acronym, so the acronym
    // starts at a fixed place whatever the length of the title.
    EXPECT_EQ(d.heading, pad(kSixHeading, 64) + "- " + c.acronym) << c.reference;
    EXPECT_EQ(d.size, "  6  1");
    expectNine(d.values, want, c.reference);
    EXPECT_EQ(d.labels, kSixLabels) << c.reference;
  }
}

TEST(Parnow, MeasuresThatAskTheirParameters) {
  // The weights: a blank line, then one prompt per column on the screen and
  // one line per weight on the echo file; the imaginary values reported once.
  std::string dir = sixDir("weights");
  mdstest::Run r = mdstest::runProgram("parnow", dir, sixAnswers("2\n1\n-5\n1\n1"));
  ASSERT_EQ(r.status, 0);
  const std::string imaginary = "\n\nError imaginery dissimilarity generated, set as missing value.\n";
  EXPECT_NE(r.screen.find("\n \nInput weight for dimension  1 \nInput weight for dimension  2 "
                          "\nInput weight for dimension  3 \nInput weight for dimension  4 "),
            std::string::npos)
      << r.screen;
  // Several pairs turn imaginary under the weight of -5, yet the message must appear once; the
  // second search starts one character further on to find a repeat. Were the first search to fail,
  // npos + 1 wraps to 0 and the second one simply starts at the beginning.
  std::size_t at = r.screen.find(imaginary);
  EXPECT_NE(at, std::string::npos);
  EXPECT_EQ(r.screen.find(imaginary, at + 1), std::string::npos);
  std::string echo = readFile(dir + "/echo.txt");
  EXPECT_NE(echo.find(crlf("  \n Weight for dimension  1 is    1.00\n Weight for dimension  2 is   -5.00\n"
                           " Weight for dimension  3 is    1.00\n Weight for dimension  4 is    1.00\n")),
            std::string::npos)
      << echo;
  EXPECT_NE(echo.find(crlf(" \n Error imaginery dissimilarity generated, set as missing value.\n \n")),
            std::string::npos);

  // The exponent: asked again below 1, echoed once it is taken.
  dir = sixDir("lambda");
  // The limit itself is accepted: 0.5 and 0.99 are refused and 1 is taken, which gives three
  // prompts on the screen and a single echoed value.
  r = mdstest::runProgram("parnow", dir, sixAnswers("5\n0.5\n0.99\n1"));
  ASSERT_EQ(r.status, 0);
  const std::string prompt = "\n\nInput lamda for the Minkowski metric (lamda > 1) ";
  EXPECT_NE(r.screen.find(prompt + prompt + prompt + mdstest::stopLines(0)), std::string::npos) << r.screen;
  echo = readFile(dir + "/echo.txt");
  EXPECT_NE(echo.find(crlf(" \n Input lamda for the Minkowski metric (lamda > 1) \n   1.00000000    \n")),
            std::string::npos)
      << echo;
}

TEST(Parnow, EquivalentMeasures) {
  auto values = [](const std::string& answers, bool standardise = false) {
    std::string dir = sixDir("same");
    mdstest::Run r = mdstest::runProgram("parnow", dir, sixAnswers(answers, false, standardise));
    EXPECT_EQ(r.status, 0) << answers;
    return mdstest::readDisFile(dir + "/out.dis", 15).values;
  };
  // Unit weights must reproduce the Euclidean values exactly, and so must an exponent of 1 those
  // of the city block; an exponent of 2 is compared within a tolerance, since its powers and roots
  // may round differently.
  std::vector<double> euclidean = values("1");
  EXPECT_EQ(values("2\n1\n1\n1\n1"), euclidean);
  EXPECT_EQ(values("5\n1"), values("4"));
  expectNine(values("5\n2"), euclidean, "lambda 2");
  // Scaling a column to [0,1] is a shift and a division, which the inverse covariance matrix
  // cancels, so standardising must leave the Mahalanobis distance as it was.
  expectNine(values("3", true), values("3"), "Mahalanobis of standardised columns");
  expectNine(values("1", true), reference().at("euclidean_scaled"), "standardised columns");
}

TEST(Parnow, TransposedData) {
  // With column labels: the columns are the objects and keep their labels.
  std::string dir = sixDir("transposed", true);
  // Four columns become the objects, so 4 x 3 / 2 = 6 values are expected, followed by the column
  // labels instead of the row labels.
  mdstest::Run r = mdstest::runProgram("parnow", dir, sixAnswers("1", true));
  ASSERT_EQ(r.status, 0);
  mdstest::DisFile d = mdstest::readDisFile(dir + "/out.dis", 6);
  EXPECT_EQ(d.size, "  4  1");
  expectNine(d.values, reference().at("euclidean_transposed"), "transposed");
  EXPECT_EQ(d.labels, kSixColumnLabels);
  EXPECT_EQ(r.screen.find("Acronyms are being generated"), std::string::npos);

  // Without them: generated labels, and the message on the screen.
  dir = sixDir("generated");
  r = mdstest::runProgram("parnow", dir, sixAnswers("10", true));
  ASSERT_EQ(r.status, 0);
  d = mdstest::readDisFile(dir + "/out.dis", 6);
  expectNine(d.values, reference().at("correlation_transposed"), "correlation of the columns");
  EXPECT_EQ(d.labels, (std::vector<std::string>{"001A    ", "002A    ", "003A    ", "004A    "}));
  EXPECT_NE(r.screen.find("\n\nAcronyms are being generated, insufficient or missing acronyms.\n\nPress return"),
            std::string::npos)
      << r.screen;
  // The notice about generated labels belongs to the screen and must not reach the echo file.
  EXPECT_EQ(readFile(dir + "/echo.txt").find("Acronyms"), std::string::npos);
  // Correlation of rows is questioned, once, on the screen.
  EXPECT_EQ(r.screen.find("Usually correlation"), std::string::npos);
  // The remark about correlation is tied to analysis by rows: the transposed run above must not
  // show it, and this one must.
  r = mdstest::runProgram("parnow", sixDir("rows"), sixAnswers("10"));
  EXPECT_NE(r.screen.find("\n\nUsually correlation is employed to examine the attributes.\n"
                          "Rerun the programme if the data needs transposing.\n"),
            std::string::npos);

  // A 4 x 3 file transposed: 3 objects.
  dir = mdstest::freshDir("fourbythree");
  writeFile(dir + "/SMALL.VEC", vecFile("Small", {{0, 0, 1}, {3, 0, 1}, {0, 4, 1}, {0, 0, 1}}));
  r = mdstest::runProgram("parnow", dir, "echo.txt\n1\nY\nN\nSMALL.VEC\n\nout.dis\n\n");
  ASSERT_EQ(r.status, 0);
  d = mdstest::readDisFile(dir + "/out.dis", 3);
  EXPECT_EQ(d.size, "  3  1");
  // The columns are (0,3,0,0), (0,0,4,0) and (1,1,1,1): sqrt(9+16) = 5, sqrt(1+4+1+1) = sqrt(7)
  // and sqrt(1+1+9+1) = sqrt(12).
  expectNine(d.values, {5.0, std::sqrt(7.0), std::sqrt(12.0)}, "4 x 3 transposed");
  EXPECT_EQ(d.labels, (std::vector<std::string>{"001A    ", "002A    ", "003A    "}));
}

TEST(Parnow, StandardisedColumns) {
  std::string dir = sixDir("scaled");
  mdstest::Run r = mdstest::runProgram("parnow", dir, sixAnswers("1", false, true));
  ASSERT_EQ(r.status, 0);
  const char* ranges[] = {"1 from range [   0.9000,   4.4000]", "2 from range [   0.7000,   5.6000]",
                          "3 from range [   0.5000,   6.2000]", "4 from range [   0.6000,   7.1000]"};
  std::string screen, echo;
  // The four range lines are joined in column order, so the search fails if one is missing, out of
  // order or separated by other text.
  for (const char* range : ranges) {
    screen += std::string("\nScales column  ") + range + " to [0,1]";
    echo += std::string(" Scales column  ") + range + " to [0,1]\n";
  }
  EXPECT_NE(r.screen.find(screen), std::string::npos) << r.screen;
  EXPECT_NE(readFile(dir + "/echo.txt").find(crlf(echo)), std::string::npos);
  // A column without range becomes 0.
  dir = mdstest::freshDir("flat");
  writeFile(dir + "/FLAT.VEC", vecFile("Flat", {{2, 1}, {2, 4}, {2, 5}}));
  r = mdstest::runProgram("parnow", dir, "echo.txt\n4\nN\nY\nFLAT.VEC\n\nout.dis\n\n");
  ASSERT_EQ(r.status, 0);
  // The second column, 1, 4 and 5, scales to 0, 0.75 and 1, which gives city block distances of
  // 0.75, 1 and 0.25. The first column has a range of 0 and must contribute nothing, rather than
  // the NaN of a division by zero.
  expectNine(mdstest::readDisFile(dir + "/out.dis", 3).values, {0.75, 1.0, 0.25}, "flat column");
}

// Three subjects' files: three matrices of the same objects, and their
// acronyms taken where the file names differ.
TEST(Parnow, SeveralDataFiles) {
  std::string dir = mdstest::freshDir("subjects");
  writeFile(dir + "/SUBJ01.VEC", vecFile("Subject one", {{0, 0}, {3, 4}, {6, 8}}));
  writeFile(dir + "/SUBJ02.VEC", vecFile("Subject two", {{0, 0}, {1, 0}, {1, 1}}));
  writeFile(dir + "/SUBJ03.VEC", vecFile("Subject three", {{5, 5}, {5, 5}, {2, 1}}));
  mdstest::Run r =
      mdstest::runProgram("parnow", dir, "echo.txt\n11\nN\nN\nSUBJ01.VEC\nSUBJ02.VEC\nSUBJ03.VEC\n\nout.dis\n\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  mdstest::DisFile d = mdstest::readDisFile(dir + "/out.dis", 3);
  EXPECT_EQ(d.heading, pad("Subject one", 64) + "- Euc3");
  EXPECT_EQ(d.size, "  3  3");
  // Three objects form a single triple, so each matrix holds one value: the root of the sum of its
  // three squared distances. For the first file these are 25, 100 and 25.
  expectNine(d.values, {std::sqrt(25.0 + 100.0 + 25.0), std::sqrt(1.0 + 1.0 + 2.0), std::sqrt(0.0 + 25.0 + 25.0)},
             "three triadic matrices");
  // The file names first differ in their sixth character, and the four characters ending there
  // become the matrix acronym: SUBJ01.VEC gives BJ01. The matrix acronyms stand before the object
  // labels.
  EXPECT_EQ(d.labels, (std::vector<std::string>{"BJ01", "BJ02", "BJ03", "R1  GRN ", "R2  GRN ", "R3  GRN "}));
  const std::string acronyms =
      "\n\nAttempts to select appropriate acronyms for the data files\n\nBJ01 BJ02 BJ03 \n\nPress return";
  EXPECT_NE(r.screen.find(acronyms), std::string::npos) << r.screen;
  EXPECT_NE(r.screen.find("\n\nAs a universal heading adopts " + pad("Subject one", 80)), std::string::npos);
  EXPECT_NE(r.screen.find(
                mdstest::filePrompt("Input the raw data file [.VEC]", true, "SUBJ01.VEC") + "\n\nInput data is " +
                pad("Subject one", 80) + "\n\nNote that additional data files may be required, for example MORVATH." +
                mdstest::filePrompt("Enter filename for more data [.VEC] or press return", true, "SUBJ02.VEC") +
                "\n\nInput data is " + pad("Subject two", 80) + "\n" +
                mdstest::filePrompt("Enter filename for more data [.VEC] or press return", true, "SUBJ03.VEC")),
            std::string::npos)
      << r.screen;
  EXPECT_NE(readFile(dir + "/echo.txt")
                .find(crlf(" \n Attempts to select appropriate acronyms for the data files\n \n BJ01 BJ02 BJ03 \n")),
            std::string::npos);

  // The same file twice: no position tells them apart.
  dir = mdstest::freshDir("twice");
  writeFile(dir + "/SUBJ01.VEC", vecFile("Subject one", {{0, 0}, {3, 4}}));
  r = mdstest::runProgram("parnow", dir, "echo.txt\n5\nN\nY\nSUBJ01.VEC\nSUBJ01.VEC\n\nout.dis\n2\n3\n\n");
  ASSERT_EQ(r.status, 0);
  d = mdstest::readDisFile(dir + "/out.dis", 2);
  EXPECT_EQ(d.size, "  2  2");
  // Both columns scale to 0 and 1, so the two differences are 1 and 1. An exponent of 2 gives
  // sqrt(2) for the first matrix and 3 gives the cube root of 2 for the second, which shows that
  // the answers are not shared.
  expectNine(d.values, {std::sqrt(2.0), std::cbrt(2.0)}, "one value per matrix, each its own exponent");
  EXPECT_EQ(d.labels, (std::vector<std::string>{"SUBJ", "SUBJ", "R1  GRN ", "R2  GRN "}));
  EXPECT_NE(r.screen.find("\n\nFailed to locate suitable acronyms in file headings!!\n\nSUBJ SUBJ "),
            std::string::npos);
  // The exponent is asked once for each file, the scales shown for each.
  const std::string prompt = "\n\nInput lamda for the Minkowski metric (lamda > 1) ";
  std::size_t first = r.screen.find(prompt);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(r.screen.find(prompt, first + 1), std::string::npos);
  EXPECT_NE(r.screen.find("\n\nScales - " + pad("Subject one", 80) + "\n\nScales column  1"), std::string::npos);
}

TEST(Parnow, ListOfDataFiles) {
  std::string dir = mdstest::freshDir("list");
  std::string answers = "echo.txt\n1\nN\nN\n\n";  // a blank first name asks again
  for (int f = 1; f <= 11; ++f) {
    std::string name = "F" + std::to_string(f) + ".VEC";
    // The second point is (1, f), so file f has the distance sqrt(1 + f * f), and the values show
    // in which order the files were read.
    writeFile(dir + "/" + name, vecFile("File " + std::to_string(f), {{0, 0}, {1, static_cast<double>(f)}}));
    answers += name + "\n";
  }
  mdstest::Run r = mdstest::runProgram("parnow", dir, answers + "\n");
  // The eleventh name ends the run as soon as it is entered, so the question for the output file
  // must not appear on the screen.
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.screen.find("\nFile is  F11.VEC             \nToo many files required" + mdstest::stopLines(2)),
            std::string::npos)
      << r.screen;
  EXPECT_EQ(r.screen.find("Ouput"), std::string::npos);
  std::string title = "Input the raw data file [.VEC]";
  EXPECT_NE(r.screen.find("\n\n" + pad(title, 55) + "\nInput an existing file name \n\n" + pad(title, 55)),
            std::string::npos);

  // Ten files are taken; their acronyms are one line.
  std::string ten = answers.substr(0, answers.find("F11.VEC"));
  r = mdstest::runProgram("parnow", dir, ten + "\nout.dis\n\n");
  ASSERT_EQ(r.status, 0) << r.screen;
  mdstest::DisFile d = mdstest::readDisFile(dir + "/out.dis", 10);
  EXPECT_EQ(d.size, "  2 10");
  for (int f = 1; f <= 10; ++f) EXPECT_NEAR(d.values[static_cast<std::size_t>(f - 1)], std::sqrt(1.0 + f * f), 1e-7);
  // The names already differ in their second character, so there are not four characters to end
  // there, and the first four are taken: F1.V and F10. with its dot.
  EXPECT_EQ(d.labels[0], "F1.V");
  EXPECT_EQ(d.labels[9], "F10.");
  EXPECT_NE(r.screen.find("\nF1.V F2.V F3.V F4.V F5.V F6.V F7.V F8.V F9.V F10.\n"), std::string::npos) << r.screen;
}

TEST(Parnow, NegativeValuesStopMeasuresSixToEight) {
  for (const char* measure : {"6", "7", "8"}) {
    std::string dir = mdstest::freshDir("negative");
    writeFile(dir + "/NEG.VEC", vecFile("Negative", {{1, 2}, {3, -0.5}}));
    mdstest::Run r =
        mdstest::runProgram("parnow", dir, std::string("echo.txt\n") + measure + "\nN\nN\nNEG.VEC\n\nout.dis\n\n");
    EXPECT_EQ(r.status, 6) << measure;
    // The warning comes right after the measure is chosen, before any data are known. The run
    // stops with 6 later, when the -0.5 in the file is met.
    EXPECT_NE(r.screen.find("\n \nMeasure will not cope with negative values\n \nDo you wish to transpose"),
              std::string::npos)
        << r.screen;
    EXPECT_NE(r.screen.find("\n \nNegative values inappropriate for this measure.\nProgramme terminated.\n " +
                            mdstest::stopLines(6)),
              std::string::npos)
        << r.screen;
    std::string echo = readFile(dir + "/echo.txt");
    EXPECT_NE(echo.find(crlf("  \n Measure will not cope with negative values\n")), std::string::npos);
    EXPECT_NE(echo.find(crlf("  \n Negative values inappropriate for this measure.\n Programme terminated.\n  \n")),
              std::string::npos);
  }
  // Other measures take negative values.
  std::string dir = mdstest::freshDir("negativeok");
  writeFile(dir + "/NEG.VEC", vecFile("Negative", {{1, 2}, {4, -2}}));
  mdstest::Run r = mdstest::runProgram("parnow", dir, "echo.txt\n1\nN\nN\nNEG.VEC\n\nout.dis\n\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(mdstest::readDisFile(dir + "/out.dis", 1).values, std::vector<double>{5.0});
  EXPECT_EQ(r.screen.find("cope"), std::string::npos);
}

// Rows of more than 25 values continue on further records; each row's
// label is on its first record.
TEST(Parnow, LongRows) {
  std::vector<std::vector<double>> rows;
  for (int i = 1; i <= 3; ++i) rows.push_back(std::vector<double>(30, i));
  // The changed value is the 30th, on the second record of its row. A reader that dropped
  // continuation records would give equal columns and miss the 8.5 and 7.5 in the distances below.
  rows[2][29] = 9.5;  // the last value of a continuation record counts
  std::vector<std::string> columns;
  for (int k = 1; k <= 30; ++k) columns.push_back("C" + pad(std::to_string(k), 3) + "BLUE");
  std::string dir = mdstest::freshDir("long");
  writeFile(dir + "/LONG.VEC", vecFile("Long rows", rows, columns));
  mdstest::Run r = mdstest::runProgram("parnow", dir, "echo.txt\n1\nN\nN\nLONG.VEC\n\nout.dis\n\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  mdstest::DisFile d = mdstest::readDisFile(dir + "/out.dis", 3);
  double s30 = std::sqrt(30.0);
  expectNine(d.values, {s30, std::sqrt(29.0 * 4.0 + 8.5 * 8.5), std::sqrt(29.0 + 7.5 * 7.5)}, "rows of 30 values");
  EXPECT_EQ(d.labels, (std::vector<std::string>{"R1  GRN ", "R2  GRN ", "R3  GRN "}));

  // Transposed, the column labels follow the continued rows.
  r = mdstest::runProgram("parnow", dir, "echo.txt\n1\nY\nN\nLONG.VEC\n\nout.dis\n\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  // Thirty columns make 30 x 29 / 2 = 435 pairs, and the last one, index 434, is columns 30 and
  // 29. These differ in the third row alone, by 9.5 - 3 = 6.5, while columns 1 and 2 are
  // identical.
  d = mdstest::readDisFile(dir + "/out.dis", 435);
  EXPECT_EQ(d.size, " 30  1");
  EXPECT_EQ(d.labels, columns);
  EXPECT_NEAR(d.values[0], 0.0, 1e-12);   // columns 2 and 1
  EXPECT_NEAR(d.values[434], 6.5, 1e-8);  // columns 30 and 29
}

// The file is read by the classical scaling program, which recovers the
// points whose coordinates were the data (centred, each axis up to its sign).
TEST(Parnow, ClassicalScalingRecoversThePoints) {
  std::string dir = mdstest::freshDir("totrennow");
  const std::vector<std::vector<double>> points = {{0, 0}, {8, 0}, {0, 6}, {8, 6}, {4, 3}};
  writeFile(dir + "/POINTS.VEC", vecFile("Rectangle and its centre", points));
  mdstest::Run r = mdstest::runProgram("parnow", dir, "echo.txt\n1\nN\nN\nPOINTS.VEC\n\nout.dis\n\n");
  ASSERT_EQ(r.status, 0);
  r = mdstest::runProgram("trennow", dir, "out.dis\necho2.txt\ny\nout.vec\n\n");
  ASSERT_EQ(r.status, 0) << r.screen << r.errors;
  std::istringstream vec(readFile(dir + "/out.vec"));
  std::string line;
  std::getline(vec, line);
  // The line keeps its CR because getline removes just the newline. The program's own mark is set
  // at the end of an 80-character heading, behind the one written by parnow.
  EXPECT_EQ(line, pad(pad("Rectangle and its centre", 64) + "- Euc2", 76) + " CLS\r");
  std::getline(vec, line);
  EXPECT_EQ(line, "  5  2\r");
  // The centroid is (4, 3). The squares along the first axis sum to 4 x 16 = 64 and along the
  // second to 4 x 9 = 36, so the order of the axes is fixed and their signs alone are left open.
  const double centred[5][2] = {{-4, -3}, {4, -3}, {-4, 3}, {4, 3}, {0, 0}};
  double sign[2] = {0, 0};
  for (int i = 0; i < 5; ++i) {
    std::getline(vec, line);
    ASSERT_GE(line.size(), 32u);
    EXPECT_EQ(line.substr(0, 8), pad("R" + std::to_string(i + 1), 4) + "GRN ");
    for (int k = 0; k < 2; ++k) {
      double x = std::strtod(line.substr(8 + 12 * static_cast<std::size_t>(k), 12).c_str(), nullptr);
      // The first nonzero coordinate of an axis settles its sign, and every later point must
      // follow it. A point mirrored on its own therefore still fails.
      if (sign[k] == 0 && centred[i][k] != 0) sign[k] = (x < 0) == (centred[i][k] < 0) ? 1 : -1;
      EXPECT_NEAR(x, sign[k] * centred[i][k], 1e-4) << "point " << i + 1 << ", axis " << k + 1;
    }
  }
}

// The labels of the objects are those of the last data file: its row
// labels, or its column labels when the data are transposed, generated when
// that file has none although an earlier one has.
TEST(Parnow, LabelsOfTheLastFile) {
  // vecFile's rows are labelled R1 GRN, R2 GRN, ...; the second file's
  // rows get labels of their own.
  auto relabelled = [](std::string file, const std::vector<std::string>& labels) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
      // The newline in front ties the match to the start of a record, and the new labels must be 8
      // characters long too, or the values behind them would shift out of their fields.
      std::string from = "\n" + pad("R" + std::to_string(i + 1), 4) + "GRN ";
      file.replace(file.find(from), from.size(), "\n" + labels[i]);
    }
    return file;
  };
  std::string dir = mdstest::freshDir("lastlabels");
  writeFile(dir + "/FIRST.VEC", vecFile("First", {{0, 0}, {3, 4}, {6, 8}}, {"XONE    ", "XTWO    "}));
  writeFile(dir + "/SECOND.VEC",
            relabelled(vecFile("Second", {{1, 1}, {2, 2}, {4, 4}}, {"YONERED ", "YTWOBLUE"}),
                       {"LAST1   ", "LAST2GRN", "LAST3   "}));
  writeFile(dir + "/BARE.VEC", vecFile("Bare", {{1, 1}, {2, 2}, {4, 4}}));
  // The counts cover both matrices: three rows give 3 pairs twice, 6 values, and two columns give
  // 1 pair twice, 2 values.
  struct Case {
    const char* answers;
    std::size_t values;
    std::vector<std::string> labels;  // after the two matrix acronyms
  } cases[] = {
      {"echo.txt\n1\nN\nN\nFIRST.VEC\nSECOND.VEC\n\nout.dis\n\n", 6, {"LAST1   ", "LAST2GRN", "LAST3   "}},
      {"echo.txt\n1\nY\nN\nFIRST.VEC\nSECOND.VEC\n\nout.dis\n\n", 2, {"YONERED ", "YTWOBLUE"}},
      {"echo.txt\n1\nY\nN\nFIRST.VEC\nBARE.VEC\n\nout.dis\n\n", 2, {"001A    ", "002A    "}},
  };
  for (const Case& c : cases) {
    // The cases share one directory, so the output of the case before is removed; otherwise a
    // stale out.dis could pass the checks for a run that wrote nothing.
    std::filesystem::remove(dir + "/out.dis");
    std::filesystem::remove(dir + "/echo.txt");
    mdstest::Run r = mdstest::runProgram("parnow", dir, c.answers);
    ASSERT_EQ(r.status, 0) << c.answers << r.screen;
    mdstest::DisFile d = mdstest::readDisFile(dir + "/out.dis", c.values);
    // The check has to end the test here, since begin() + 2 on a shorter list would be undefined.
    ASSERT_GE(d.labels.size(), 2u) << c.answers;
    EXPECT_EQ(std::vector<std::string>(d.labels.begin() + 2, d.labels.end()), c.labels) << c.answers;
  }
}

// A file of three matrices read back as the three-way reader reads it.
TEST(Parnow, SeveralMatricesReadBack) {
  std::string dir = mdstest::freshDir("readback");
  writeFile(dir + "/SUBJ01.VEC", vecFile("Subject one", {{0, 0}, {3, 4}, {6, 8}}));
  writeFile(dir + "/SUBJ02.VEC", vecFile("Subject two", {{0, 0}, {1, 0}, {1, 1}}));
  writeFile(dir + "/SUBJ03.VEC", vecFile("Subject three", {{5, 5}, {5, 5}, {2, 1}}));
  mdstest::Run r =
      mdstest::runProgram("parnow", dir, "echo.txt\n4\nN\nN\nSUBJ01.VEC\nSUBJ02.VEC\nSUBJ03.VEC\n\nout.dis\n\n");
  ASSERT_EQ(r.status, 0);
  ASSERT_TRUE(mds::openOld(mds::kUnitIn, dir + "/out.dis"));
  mds::Str<80> heading;
  std::int32_t n = 0, k = 0;
  // The unit is read in sequence, so the calls must follow the layout of the file: heading, size,
  // k matrices, matrix acronyms, object labels.
  mds::getDisHeading(mds::kUnitIn, heading);
  mds::getDisSize(mds::kUnitIn, n, k);
  EXPECT_EQ(heading, pad("Subject one", 64) + "- Cit2");
  ASSERT_EQ(n, 3);
  ASSERT_EQ(k, 3);
  std::vector<double> values;
  for (int m = 0; m < k; ++m)
    mds::getTwoWayValues(mds::kUnitIn, n, [&](std::int32_t, std::int32_t, double v) { values.push_back(v); });
  EXPECT_EQ(values, (std::vector<double>{7, 14, 7, 1, 2, 1, 0, 7, 7}));
  // The arrays have three places each, which is enough because n and k were both asserted to be 3
  // above.
  std::array<mds::Str<4>, 3> matrices, acronyms, halves;
  EXPECT_TRUE(mds::getDisMatrixAcronyms(mds::kUnitIn, matrices, k));
  EXPECT_TRUE(mds::getDisLabels(mds::kUnitIn, acronyms, halves, n));
  mds::closeUnit(mds::kUnitIn);
  EXPECT_EQ(matrices[0], "BJ01");
  EXPECT_EQ(matrices[2], "BJ03");
  // The reader splits a label into halves of four characters, so "R3  GRN " comes back as R3 and
  // GRN.
  EXPECT_EQ(acronyms[2], "R3");
  EXPECT_EQ(halves[2], "GRN");
}

// The file is read by the two-way non-metric scaling program, which finds a
// configuration in the points' own two dimensions without stress.
TEST(Parnow, NonMetricScalingReadsTheFile) {
  std::string dir = mdstest::freshDir("tofostrel");
  writeFile(dir + "/POINTS.VEC", vecFile("Seven points", {{0, 0}, {8, 0}, {0, 6}, {8, 6}, {4, 3}, {2, 5}, {7, 1}}));
  mdstest::Run r = mdstest::runProgram("parnow", dir, "echo.txt\n1\nN\nN\nPOINTS.VEC\n\nout.dis\n\n");
  ASSERT_EQ(r.status, 0);
  // The blank third answer names no starting configuration; the 2 after it is the number of
  // dimensions, which matches the plane the points were taken from, so a perfect fit exists.
  r = mdstest::runProgram("fostrel", dir, "out.dis\necho2.txt\n\n2\n50\nout.vec\nout.she\n\n");
  ASSERT_EQ(r.status, 0) << r.screen << r.errors;
  std::string echo = readFile(dir + "/echo2.txt");
  EXPECT_NE(echo.find(crlf(" Data file is identified as\n " + pad(pad("Seven points", 64) + "- Euc2", 80) + "\n")),
            std::string::npos)
      << echo;
  EXPECT_NE(echo.find(crlf(" for  7 individuals\n")), std::string::npos);
  EXPECT_NE(echo.find(crlf(" Stress   0% after")), std::string::npos) << echo;
  std::istringstream vec(readFile(dir + "/out.vec"));
  std::string line;
  std::getline(vec, line);
  std::getline(vec, line);
  EXPECT_EQ(line.substr(0, 6), "  7  2");
  for (int i = 1; i <= 7; ++i) {
    std::getline(vec, line);
    EXPECT_EQ(line.substr(0, 8), pad("R" + std::to_string(i), 4) + "GRN ");
  }
}

// The keyboard may end at any question: the platform's report ends the run.
TEST(Parnow, EndOfKeyboardInput) {
  // Each list breaks off at another question, including those asked again after a refused answer,
  // such as the exponent after 0.5. A program that kept asking at the end of input would run into
  // the timeout checked below.
  const char* answers[] = {"echo.txt\n",
                           "echo.txt\n0\n",
                           "echo.txt\n1\nx\n",
                           "echo.txt\n1\nN\n",
                           "echo.txt\n1\nN\nN\n\n",
                           "echo.txt\n1\nN\nN\nSIX.VEC\n",
                           "echo.txt\n2\nN\nN\nSIX.VEC\n\nout.dis\n1\n",
                           "echo.txt\n5\nN\nN\nSIX.VEC\n\nout.dis\n0.5\n"};
  for (const char* a : answers) {
    mdstest::Run r = mdstest::runProgram("parnow", sixDir("eof"), a);
    EXPECT_FALSE(r.timedOut) << a;
    EXPECT_EQ(r.status, 101) << a;
    // The report is looked for on the error stream, not on the screen, where the dialogue goes.
    EXPECT_NE(r.errors.find("End of keyboard input"), std::string::npos) << a;
  }
}

}  // namespace
