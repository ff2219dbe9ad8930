// Pieces of the screen text that every program's dialogue shows, for
// comparing a driven program's screen byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drive.h"

namespace mdstest {

// A file prompt, up to the name typed.
inline std::string fileQuestion(const std::string& title, bool old) {
  return "\n\n" + pad(title, 55) + "\nInput " + (old ? "an existing" : "a new") + " file name ";
}

// The line that names the file typed (blank path).
inline std::string fileIs(const std::string& name) { return "\nFile is  " + pad(name, 20); }

// A file prompt, the typed name and the line that names the file.
inline std::string filePrompt(const std::string& title, bool old, const std::string& name) {
  return fileQuestion(title, old) + fileIs(name);
}

inline const std::string kEchoTitle = "Echo of the output, provides a record of the session";

// The lines of a drawing program that finds no adaptor, after the word on a
// setting that names none.
inline std::string noAdaptor(const std::string& setting) {
  return "\n" + (setting == "none" ? std::string()
                                   : "MDS_ADAPTOR \"" + setting +
                                         "\" names no adaptor: vga, ega, cga, hercules or none\n") +
         "A graphics adaptor is needed to run this program";
}

// The end of a run without its pause, without a menu to hand over to.
inline std::string stopLinesNow(int stop) {
  std::string n = std::to_string(stop);
  return "\n\n\nStop " + pad("", 2 - n.size()) + n + "\n\n";
}

// The end of a run by the end routine: the pause, then the same.
inline std::string stopLines(int stop) { return "\n\nPress return to continue\n" + stopLinesNow(stop); }

// Records written with their carriage control first, as the screen shows
// them: each after a line end, without its first character.
inline std::string onScreen(const std::vector<std::string>& records) {
  std::string s;
  for (const std::string& r : records) s += "\n" + (r.empty() ? r : r.substr(1));
  return s;
}

// The same records as a file holds them: an empty record as one blank.
inline std::string onFile(const std::vector<std::string>& records) {
  std::string s;
  for (const std::string& r : records) s += (r.empty() ? " " : r) + "\r\n";
  return s;
}

// The text with every number, and the blanks around it, taken out: the
// messages of runs whose figures differ.
inline std::string withoutNumbers(const std::string& text) {
  std::string w;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (digit(c) || c == '.' || c == '+' || c == '-' || ((c == 'E' || c == 'D') && i > 0 && digit(text[i - 1]))) {
      while (!w.empty() && w.back() == ' ') w.pop_back();
      if (w.empty() || w.back() != '#') w += '#';
    } else if (c != ' ' || w.empty() || w.back() != '#') {
      w += c;
    }
  }
  return w;
}

// A run that an answer ends: the answers (the return of the closing pause
// is added), the stop, and the message just before the closing lines.
struct StopCase {
  std::string answers;
  int stop;
  std::string message = "";
};

// Runs the program in `dir` for each case and checks its stop and the end
// of its screen.
inline void expectStops(const std::string& program, const std::string& dir, const std::vector<StopCase>& cases) {
  for (const StopCase& c : cases) {
    Run r = runProgram(program, dir, c.answers + "\n");
    EXPECT_EQ(r.status, c.stop) << c.answers;
    EXPECT_TRUE(r.screen.ends_with(c.message + stopLines(c.stop))) << c.answers << r.screen;
  }
}

// The keyboard ending before each of the answers ends the run with the
// platform's report; at the closing pause it ends the run as a return would.
inline void expectKeyboardEnds(const std::string& program, const std::string& dir,
                               const std::vector<std::string>& answers) {
  for (std::size_t given = 0; given < answers.size(); ++given) {
    std::string input;
    for (std::size_t k = 0; k < given; ++k) input += answers[k] + "\n";
    Run r = runProgram(program, dir, input);
    EXPECT_FALSE(r.timedOut) << given;
    EXPECT_EQ(r.status, 101) << given;
    EXPECT_TRUE(contains(r.errors, "End of keyboard input on unit 5")) << given << r.errors;
  }
  std::string input;
  for (const std::string& a : answers) input += a + "\n";
  EXPECT_EQ(runProgram(program, dir, input).status, 0);
}

}  // namespace mdstest
