// The frame of every run: the command tail and the menu context, the file
// prompt, the extension check, the echo file, and the two ways a run ends,
// with the hand-over to the menu program.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/fixedtext.h"
#include "common/records.h"

namespace mds {

using FileName = Str<20>;

// An end routine, for shared routines that end the run with their
// caller's stop number.
using EndRoutine = void (*)(int);
using Title = Str<55>;

struct MenuContext {
  std::int32_t lpath = 1;  // used length of the path
  Str<61> path;            // prefix of every file name: the 60 columns of the path field and its separator
  Str<60> menuf;           // handed back to the menu program unchanged
};

// The stop of a run whose data directory does not fit the path field.
constexpr int kStopLongPath = 99;

// The run's menu context, filled once at the start.
MenuContext& menuContext();

// Fills the menu context from the command tail: a blank, then the
// arguments joined by blanks, cut or padded to 121 characters. False when
// the path runs on past its 60 columns into the menu field: a directory
// longer than 60 characters, unless the 60 columns name a folder and the
// longer text does not (a menu field right after a full path field).
bool readCommandTail(int argc, char** argv);
void pthfix();

// The start of every main routine: the command tail, the path, and the
// banner on the screen. A data directory longer than the path field ends
// the run there, with kStopLongPath and no hand-over.
void startRun(int argc, char** argv, std::initializer_list<std::string_view> banner);
// The banner again, on the echo file once it is open.
void showBanner(int unit);

// The full name of a file: the path followed by the 20-character name.
std::string fullName(const FileName& name);
// The same as the system sees it: without the name's trailing blanks and
// without the one leading blank that a blank path leaves.
std::string systemName(const FileName& name);

// Prompts for a file and opens it on the unit: status "OLD" or "NEW".
// Returns with the file open, or with the name blank and nothing opened.
void filnam(std::string_view sw, int unit, std::string_view status, FileName& name, std::string_view title);

// The three characters after the name's last '.' (a '.' in column 1 is not
// looked for); columns 3 to 5 when there is none.
Str<3> givenExtension(const FileName& name);

enum class WarningForm { Spaced, Plain };
// The warning that the given extension is not the expected one (lower
// case), with or without a blank line on each side.
void extensionWarning(const Str<3>& given, std::string_view lower, WarningForm form);
// Warns when the name's extension is not the expected one.
void extchk(const FileName& name, std::string_view upper, std::string_view lower,
            WarningForm form = WarningForm::Spaced);

// Answers typed at the keyboard, read with "(A1)". keyAnswer: the line's
// first character (a blank for an empty line); at the end of the keyboard
// input the platform's report ends the run, or `atEnd` is returned.
// skipKeyLine: a line not examined, the end of the input passing too.
char keyAnswer();
char keyAnswer(char atEnd);
void skipKeyLine();

// The end of a run. endrun: beep, "Press return to continue", wait for a
// key, the Stop line, beep, then the hand-over or the plain stop.
// endrunQuiet: the same without the first beep. endnow: without the pause.
[[noreturn]] void endrun(int stop);
[[noreturn]] void endrunQuiet(int stop);
[[noreturn]] void endnow(int stop);

enum class Told { ScreenAndEcho, Screen };
// The message that values are too large for the run, on a line after a
// blank one, then the end of the run with the stop number.
void endTooLarge(std::string_view message, int stop, EndRoutine end = endrun, Told told = Told::ScreenAndEcho);

// The common prompts: a blank answer ends the run with the stop number.
// An existing data file, followed by the extension check (upper case given).
void needInput(int unit, FileName& name, std::string_view title, std::string_view ext, int stop,
               WarningForm form = WarningForm::Spaced, EndRoutine end = endrun);
// A new file.
void needOutput(int unit, FileName& name, std::string_view title, int stop, EndRoutine end = endrun);
// The echo file on unit 7, with the banner written to it.
void needEcho(FileName& name, int stop, EndRoutine end = endrun);

}  // namespace mds
