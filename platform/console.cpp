#include "console.h"

#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

namespace platform {
namespace {

void (*pauseHook)() = nullptr;
std::string pending;  // bytes read from standard input, not yet handed out
bool inputEnded = false;

bool fillPending() {
  char buf[4096];
  for (;;) {
    ssize_t got = ::read(STDIN_FILENO, buf, sizeof buf);
    if (got > 0) {
      pending.append(buf, static_cast<size_t>(got));
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    inputEnded = true;
    return false;
  }
}

}  // namespace

void screenWrite(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void screenFlush() { std::fflush(stdout); }

bool screenIsTerminal() {
  static const bool tty = ::isatty(STDOUT_FILENO) == 1;
  return tty;
}

bool keyboardReadLine(std::string& line) {
  screenFlush();
  for (;;) {
    std::size_t nl = pending.find('\n');
    if (nl != std::string::npos) {
      line.assign(pending, 0, nl);
      pending.erase(0, nl + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    if (inputEnded || !fillPending()) {
      if (pending.empty()) return false;
      line.swap(pending);
      pending.clear();
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
  }
}

bool keyWaiting() {
  if (!pending.empty() || inputEnded) return true;
  pollfd p{STDIN_FILENO, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0;
}

void onPause(void (*fn)()) { pauseHook = fn; }

void pausing() {
  if (pauseHook) pauseHook();
}

void waitForKey() {
  pausing();
  screenFlush();
  while (!keyWaiting()) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    ::poll(&p, 1, -1);
  }
}

}  // namespace platform
