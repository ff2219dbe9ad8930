// The speaker and the clock. Both act only when the screen is a terminal, so
// that scripted runs and their tests never wait.
#pragma once

namespace platform {

// The bell, held until the clock's second has changed twice.
void beep();
// Returns once the given number of seconds has passed.
void waits(float seconds);

}  // namespace platform
