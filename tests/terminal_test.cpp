// Programs in a real terminal: tmux runs them, the answers are typed with
// send-keys and the screen is read back with capture-pane.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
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

  std::string tmux(const std::string& args) const { return "tmux -L " + socket_ + " -f /dev/null " + args; }

  // Starts the program in a terminal of 100 columns by 40 rows.
  void start(const std::string& dir, const std::string& command) {
    // The pane stays after the program ends, with its exit status shown, so
    // its last screen can be read.
    shell(tmux("new-session -d -x 100 -y 40 -s t " +
               quote("cd " + quote(dir) + " && " + command + "; echo \"[exit $?]\"; sleep 30")));
  }
  void type(const std::string& text) {
    if (!text.empty()) shell(tmux("send-keys -t t -l " + quote(text)));
    shell(tmux("send-keys -t t Enter"));
  }
  std::string screen() const { return shell(tmux("capture-pane -p -t t")); }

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

TEST_F(Terminal, PromptsKeepTheCursorOnTheirLineAndPlusLinesOverprint) {
  std::string dir = mdstest::freshDir("terminal");
  mdstest::writeFile(dir + "/DATA.DIS", "Heading\n");
  start(dir, std::string(MDS_BIN_DIR) + "/frameprobe");
  waitFor("Input an existing file name");
  type("DATA.DIS");
  // The answer stands on the prompt's line, after its text; the return key
  // ends that line and the next record begins on a line of its own.
  std::string s = waitFor("Input a new file name");
  EXPECT_NE(s.find("Input an existing file name DATA.DIS\n\nFile is  DATA.DIS"), std::string::npos) << s;
  type("echo");
  waitFor("Output of the copy");
  type("copy");
  waitFor("Press return to continue");
  type("");
  s = waitFor("[exit 0]");
  EXPECT_NE(s.find("\nStop  0\n"), std::string::npos) << s;
  EXPECT_EQ(mdstest::readFile(dir + "/copy").substr(0, 7), "Heading");

  shell(tmux("kill-server"));
  start(dir, "MDS_PROBE=control " + std::string(MDS_BIN_DIR) + "/frameprobe");
  s = waitFor("Prompt?");
  // "+" sends the line back to its start: Over stands where Line stood.
  EXPECT_NE(s.find("\nOver\n"), std::string::npos) << s;
  EXPECT_EQ(s.find("Line"), std::string::npos) << s;
}

}  // namespace
