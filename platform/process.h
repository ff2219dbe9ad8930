// The end of a program: the plain stop, and the hand-over to another
// program that replaces this one.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Functions run, in order of registration, before the program ends or hands
// over; they flush and close what the program has open, and may end the
// run with failProgram when that fails.
void atFinish(void (*fn)());
// Runs those not run yet. The end routines call it before their last line.
void finish();

// Writes a line break, "STOP " and a line break on standard error and exits.
[[noreturn]] void stopProgram(int status);

// Runs the file `program` of the current directory in place of this one,
// with the argument list given, never through a shell. When it cannot be
// run: "CHAIN error" on standard error and exit status 4.
[[noreturn]] void chainProgram(const std::string& program, const std::vector<std::string>& args);

// The exit status of a run ended by a file or a picture that cannot be
// written.
constexpr int kWriteFailureStatus = 102;

// Ends the program at once with a report on standard error, after what the
// screen holds, then runs the functions of atFinish.
[[noreturn]] void failProgram(const std::string& report, int status);

}  // namespace platform
