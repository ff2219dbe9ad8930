// The text console: the screen is standard output, the keyboard standard
// input. One reader serves the whole program, so that a test for a waiting
// key sees lines the reader has already taken in.
#pragma once

#include <string>
#include <string_view>

namespace platform {

void screenWrite(std::string_view text);
void screenFlush();
bool screenIsTerminal();

// Reads one typed line without its line end. False at the end of input.
bool keyboardReadLine(std::string& line);

// True when a key (a line, or the end of input) is waiting; nothing is taken.
bool keyWaiting();

// Waits until keyWaiting() is true.
void waitForKey();

// A function run each time the program is about to wait: for a key here, a
// pause or a beep on the clock. The graphics screen hands over its finished
// picture there.
void onPause(void (*fn)());
void pausing();

}  // namespace platform
