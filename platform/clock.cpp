/*
 * Both waits call pausing first, even without a terminal, and flush the screen so that pending
 * output shows before the sleep.
 */
#include "clock.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "console.h"

namespace platform {

void beep() {
  pausing();
  if (!screenIsTerminal()) return;
  screenControl("\a");
  screenFlush();
  std::time_t start = std::time(nullptr);
  int changes = 0;
  std::time_t last = start;
  // The first change may come almost at once, the second about a second later, so one change would
  // not ensure an audible hold.
  while (changes < 2) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::time_t now = std::time(nullptr);
    if (now != last) {
      ++changes;
      last = now;
    }
  }
}

void waits(float seconds) {
  pausing();
  // The negated test also returns on NaN.
  if (!screenIsTerminal() || !(seconds > 0.0f)) return;
  screenFlush();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds > 3600.0f ? 3600.0f : seconds));
}

}  // namespace platform
