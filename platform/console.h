// The text console: the screen is standard output, the keyboard standard
// input. One reader serves the whole program, so that a test for a waiting
// key sees lines the reader has already taken in. It takes nothing past the
// line it hands out, so a program that replaces this one finds the rest of
// the input where the user left it.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Text: on a terminal the control bytes 1 to 31 other than the line feed
// are shown as visible characters, and on a UTF-8 terminal the PC's
// characters above 127 as such; a file or a pipe gets the bytes unchanged.
void screenWrite(std::string_view text);
// Line ends, form feeds and the bell, sent as they stand.
void screenControl(std::string_view codes);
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
