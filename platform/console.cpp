#include "console.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

void (*pauseHook)() = nullptr;
std::string pending;  // bytes read from standard input, not yet handed out
bool inputEnded = false;

// Standard input read from a regular file: a block at a time, with the file
// offset set back to the end of each line handed out. From a pipe or a
// terminal nothing can be put back, so those are read a byte at a time.
bool inputSeekable() {
  static const bool yes = [] {
    struct stat st {};
    return ::fstat(STDIN_FILENO, &st) == 0 && S_ISREG(st.st_mode);
  }();
  return yes;
}

bool fillPending() {
  char buf[4096];
  const std::size_t want = inputSeekable() ? sizeof buf : 1;
  for (;;) {
    ssize_t got = ::read(STDIN_FILENO, buf, want);
    if (got > 0) {
      pending.append(buf, static_cast<size_t>(got));
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    inputEnded = true;
    return false;
  }
}

// What was read past the line just handed out goes back to the file.
void giveBackUnread() {
  if (pending.empty() || !inputSeekable()) return;
  if (::lseek(STDIN_FILENO, -static_cast<off_t>(pending.size()), SEEK_CUR) != -1) pending.clear();
}

// The PC's character set above 127, as a UTF-8 terminal shows it.
constexpr char16_t kPcCharacters[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The PC's pictures of the control bytes 1 to 31.
constexpr char16_t kPcControls[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

// Whether the terminal's locale speaks UTF-8.
bool terminalSpeaksUtf8() {
  static const bool yes = [] {
    const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    for (const char* name : names) {
      const char* v = std::getenv(name);
      if (v != nullptr && *v != '\0') {
        std::string s(v);
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s.find("utf-8") != std::string::npos || s.find("utf8") != std::string::npos;
      }
    }
    return false;
  }();
  return yes;
}

void putUtf8(unsigned c) {
  if (c < 0x800) {
    std::fputc(static_cast<int>(0xC0 | (c >> 6)), stdout);
  } else {
    std::fputc(static_cast<int>(0xE0 | (c >> 12)), stdout);
    std::fputc(static_cast<int>(0x80 | ((c >> 6) & 0x3F)), stdout);
  }
  std::fputc(static_cast<int>(0x80 | (c & 0x3F)), stdout);
}

}  // namespace

void screenWrite(std::string_view text) {
  if (!screenIsTerminal()) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return;
  }
  const bool utf8 = terminalSpeaksUtf8();
  for (char ch : text) {
    auto b = static_cast<unsigned char>(ch);
    if (b >= 1 && b < 0x20 && b != '\n') {
      // A control byte would move the cursor, ring or reset the terminal.
      if (utf8) {
        putUtf8(kPcControls[b]);
      } else {
        std::fputc('^', stdout);
        std::fputc(b + '@', stdout);
      }
    } else if (b >= 0x80 && utf8) {
      putUtf8(kPcCharacters[b - 0x80]);
    } else {
      std::fputc(b, stdout);
    }
  }
}

void screenControl(std::string_view codes) { std::fwrite(codes.data(), 1, codes.size(), stdout); }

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
      giveBackUnread();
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
  // End of input counts as a key, since keyboardReadLine then answers without blocking.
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
  // A signal can cut poll short, so the state is tested again after each wake.
  while (!keyWaiting()) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    ::poll(&p, 1, -1);
  }
}

}  // namespace platform
