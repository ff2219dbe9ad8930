// Runs a built program as a user would: answers on its standard input, in
// a folder of its own, and collects its screen, its error output, its exit
// status and the files it leaves.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace mdstest {

struct Run {
  std::string screen;  // standard output
  std::string errors;  // standard error
  int status = -1;     // exit status; -1 when it did not end by itself
  bool timedOut = false;
};

// A fresh, empty folder under the test's temporary directory.
std::string freshDir(const std::string& tag);

// Runs bin/<program> in `dir` with `args`, `input` on standard input.
Run runProgram(const std::string& program, const std::string& dir, const std::string& input,
               const std::vector<std::string>& args = {}, const std::map<std::string, std::string>& env = {},
               double timeoutSeconds = 20.0);
// The same with standard input read from the file at `inputPath`, as a
// shell's "<" gives it.
Run runProgramOnFile(const std::string& program, const std::string& dir, const std::string& inputPath,
                     const std::vector<std::string>& args = {}, const std::map<std::string, std::string>& env = {},
                     double timeoutSeconds = 20.0);

// The same with every file that the program writes limited to `fileBytes`:
// a write beyond it fails as on a disk that is full.
Run runProgramWithFileLimit(const std::string& program, const std::string& dir, const std::string& input,
                            long fileBytes);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);
// Text with LF line ends as written with CR LF (the suite's files).
std::string crlf(const std::string& lines);
// Path of a file in tests/data.
std::string dataFile(const std::string& name);

// The text cut or padded with blanks to n characters.
inline std::string pad(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The lines of a screen or a file, each without its line end (LF or CR LF).
inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// The records of a file written with CR LF; text after the last CR LF fails
// the test.
std::vector<std::string> records(const std::string& text);

}  // namespace mdstest
