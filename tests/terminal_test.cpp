// Programs in a real terminal: tmux runs them, the answers are typed with
// send-keys and the screen is read back with capture-pane.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

#include "drive.h"

namespace {

std::string shell(const std::string& command) {
  std::string out;
  std::FILE* p = ::popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  ::pclose(p);
  return out;
}

std::string quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed: terminal tests skipped";
    socket_ = "mds-test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial_);
  }
  void TearDown() override {
    if (!socket_.empty()) shell(tmux("kill-server") + " 2>/dev/null");
  }

  std::string tmux(const std::string& args) const { return "tmux -u -L " + socket_ + " -f /dev/null " + args; }

  // Starts the program in a terminal of 100 columns by 40 rows.
  void start(const std::string& dir, const std::string& command) {
    // The pane stays after the program ends, with its exit status shown, so
    // its last screen can be read.
    shell(tmux("new-session -d -x 100 -y 40 -s t " +
               quote("cd " + quote(dir) + " && LANG=C.UTF-8 " + command + "; echo \"[exit $?]\"; sleep 30")));
  }
  void type(const std::string& text) {
    if (!text.empty()) shell(tmux("send-keys -t t -l " + quote(text)));
    shell(tmux("send-keys -t t Enter"));
  }
  std::string screen() const { return shell(tmux("capture-pane -p -t t")); }
  // The cursor's column and row, counted from 0.
  std::string cursor() const {
    std::string c = shell(tmux("display-message -p -t t '#{cursor_x} #{cursor_y}'"));
    return c.substr(0, c.find('\n'));
  }
  // The row, counted from 0, of the last screen line that holds `text`.
  int lineOf(const std::string& text) const {
    std::string s = screen();
    int row = 0, found = -1;
    for (std::size_t at = 0; at <= s.size();) {
      std::size_t end = s.find('\n', at);
      if (end == std::string::npos) end = s.size();
      if (s.substr(at, end - at).find(text) != std::string::npos) found = row;
      ++row;
      at = end + 1;
    }
    return found;
  }

  // Waits until the screen shows `text`; returns the screen. The terminal
  // keeps no trailing blanks of a line.
  std::string waitFor(const std::string& text, double seconds = 10.0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::string s;
    while (std::chrono::steady_clock::now() < end) {
      s = screen();
      if (s.find(text) != std::string::npos) return s;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "the screen never showed \"" << text << "\":\n" << s;
    return s;
  }

  std::string socket_;
  static inline int serial_ = 0;
};

TEST_F(Terminal, FostrelAtItsPrompts) {
  std::string dir = mdstest::freshDir("terminal");
  std::filesystem::copy_file(std::string(MDS_SOURCE_DIR) + "/samples/EURODIST.DIS", dir + "/EURODIST.DIS");
  start(dir, std::string(MDS_BIN_DIR) + "/fostrel");
  waitFor("Input an existing file name");
  // The cursor waits right after the prompt's text, on its line.
  EXPECT_EQ(cursor(), "28 " + std::to_string(lineOf("Input an existing file name")));
  type("EURODIST.DIS");
  // The answer stands on the prompt's line, after its text; the return key
  // ends that line and the next record begins on a line of its own.
  std::string s = waitFor("Input a new file name");
  EXPECT_NE(s.find("Input an existing file name EURODIST.DIS\n\nFile is  EURODIST.DIS"), std::string::npos) << s;
  type("fostrel.ech");
  waitFor("(optional) [.VEC]");
  type("");
  waitFor("Input an integer < 10");
  type("2");
  waitFor("Input an integer < 500");
  type("20");
  s = waitFor("Output of the final configuration [.VEC]");
  EXPECT_NE(s.find("Stress  0."), std::string::npos) << s;
  EXPECT_NE(s.find("% after  20 cycles"), std::string::npos) << s;
  type("EURO.VEC");
  waitFor("Shepard plot [.SHE]");
  type("EURO.SHE");
  waitFor("Press return to continue");
  type("");
  s = waitFor("[exit 0]");
  EXPECT_NE(s.find("\nStop  0\n"), std::string::npos) << s;
  EXPECT_EQ(mdstest::readFile(dir + "/EURO.VEC").substr(76, 4), "MDS2");
}

TEST_F(Terminal, PlusLinesOverprintAndPcCharactersShow) {
  start(mdstest::freshDir("terminal"), "MDS_PROBE=control " + std::string(MDS_BIN_DIR) + "/frameprobe");
  std::string s = waitFor("Prompt?");
  // "+" sends the line back to its start: Over stands where Line stood.
  EXPECT_NE(s.find("\nOver\n"), std::string::npos) << s;
  EXPECT_EQ(s.find("Line"), std::string::npos) << s;
  // The PC's box and block characters, as a UTF-8 terminal shows them.
  EXPECT_NE(s.find("\nBox \u2554\u2550\u2557 \u2500\u2502\u2588\n"), std::string::npos) << s;
}

TEST_F(Terminal, ControlCharactersOfADescriptionAreShownNotObeyed) {
  // A title sequence, a bell, a screen clear, a form feed, a lone carriage
  // return and a backspace: each shown as the PC's picture of it, or as ^
  // and a letter where the terminal does not speak UTF-8.
  std::string dir = mdstest::freshDir("terminal");
  mdstest::writeFile(dir + "/bevlock.dat", "CTRL.VEC\r\n");
  mdstest::writeFile(dir + "/CTRL.asc", "Title\x1b]2;HACKED\x07 \x1b[2Jred\fpage\rback\x08" "end\r\n");
  struct Case {
    const char* locale;
    const char* shown;
  } cases[] = {
      {"C.UTF-8", "Title\u2190]2;HACKED\u2022 \u2190[2Jred\u2640page\u266Aback\u25D8end"},
      {"C", "Title^[]2;HACKED^G ^[[2Jred^Lpage^Mback^Hend"},
  };
  for (const Case& c : cases) {
    start(dir, "LANG=" + std::string(c.locale) + " " + std::string(MDS_BIN_DIR) + "/bevlock");
    waitFor("Input value corresponding");
    type("1");
    std::string s = waitFor("presentation of CTRL.VEC");
    EXPECT_NE(s.find(std::string("\n") + c.shown + "\n"), std::string::npos) << c.locale << s;
    EXPECT_NE(s.find("Bevlock: descriptions"), std::string::npos) << c.locale << "the screen was cleared:\n" << s;
    EXPECT_EQ(shell(tmux("display-message -p -t t '#{pane_title}'")).find("HACKED"), std::string::npos) << c.locale;
    shell(tmux("kill-server") + " 2>/dev/null");
    // A server of its own for the next case: the one killed may not be gone yet.
    socket_ += "-next";
  }
}

}  // namespace
