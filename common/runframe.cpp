/*
 * Starts a run, asks for its files and ends it, with a path prefix and banner lines that live for
 * the whole run. startRun() must come first: it splits the command tail into the path and the menu
 * field, and keeps the banner that needEcho() later repeats. The need...() prompts go through
 * filnam(), which puts the path before each name and asks again until a file opens or the answer
 * is blank. Every ending goes through showStop(), and a long path is the one case that skips
 * handOver().
 */
#include "common/runframe.h"

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/process.h"

namespace mds {
namespace {

std::vector<std::string>& bannerLines() {
  static std::vector<std::string> lines;
  return lines;
}

// A blank second column means a path of at most one character, and the program then simply stops.
// Otherwise the next program gets exactly 115 characters: 60 of path, without a separator in
// column 61, and 55 of the menu field.
[[noreturn]] void handOver(int stop) {
  const MenuContext& m = menuContext();
  if (m.path.at(2) == ' ') platform::stopProgram(stop);
  std::string tail = std::string(m.path.sub(1, 60)) + std::string(m.menuf.sub(1, 55));
  platform::chainProgram("MENU.EXE", {"MENU", tail});
}

void pressReturn() {
  put(kUnitScreen, "(/,' Press return to continue',/)");
  platform::waitForKey();
  skipKeyLine();
}

void showStop(int stop) {
  // Files and pictures are written out and closed first: one that cannot be
  // ends the run with its report in place of the Stop line.
  platform::finish();
  put(kUnitScreen, "(//,' Stop ',I2,//)", {stop});
  platform::beep();
}

// Why a file prompt's answer was refused, when the name is the cause.
void explainRefusal(OpenRefusal why) {
  switch (why) {
    case OpenRefusal::NulInName:
      put(kUnitScreen, "(' Refused: a file name cannot hold a NUL byte')");
      break;
    case OpenRefusal::OpenHere:
      put(kUnitScreen, "(' Refused: the file is open in this run')");
      break;
    case OpenRefusal::ReadLater:
      put(kUnitScreen, "(' Refused: the file is to be read in this run')");
      break;
    // Other reasons get no message; filnam() still clears the name and asks again.
    default:
      break;
  }
}

}  // namespace

MenuContext& menuContext() {
  static MenuContext m;
  return m;
}

bool readCommandTail(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    tail.push_back(' ');
    tail.append(argv[i]);
  }
  // The fixed length keeps every index below valid, even without arguments: tail[0] is the leading
  // blank, 1 to 60 the path, 61 to 120 the menu field. Anything longer is dropped.
  tail.resize(121, ' ');
  MenuContext& m = menuContext();
  m.path = std::string_view(tail).substr(1, 60);
  m.menuf = std::string_view(tail).substr(61, 60);
  pthfix();
  // A blank on either side of the boundary shows that the path ends within its field. An argument
  // of 61 characters without blanks fills both places and goes on to the folder test.
  if (tail[60] == ' ' || tail[61] == ' ') return true;
  // The 60 columns are full and the text runs on: the menu program's own
  // layout for a directory of 60 characters and its menu field, or a longer
  // directory cut short, whose files would be looked for elsewhere. Only an
  // existing folder of 60 characters that is not the start of a longer
  // existing one is taken as the first.
  std::string longer = tail.substr(1, tail.find(' ', 61) - 1);
  return platform::isFolder(tail.substr(1, 60)) && !platform::isFolder(longer);
}

// Needs the path already filled in. "/data" gives a length of 5, then 6 once the separator is
// added; a full 60 columns puts it in column 61. A blank path keeps length 1, so full names then
// start with one blank, which systemName() removes.
void pthfix() {
  MenuContext& m = menuContext();
  std::int32_t i = 60;
  while (i > 1 && m.path.at(i) == ' ') --i;
  m.lpath = i;
  if (m.path.at(m.lpath) == '/') return;
  if (m.lpath > 2) {
    ++m.lpath;
    m.path.at(m.lpath) = '/';
  }
}

void startRun(int argc, char** argv, std::initializer_list<std::string_view> banner) {
  const bool pathFits = readCommandTail(argc, argv);
  // Copied, so that the lines outlast the caller's list.
  for (std::string_view line : banner) bannerLines().emplace_back(line);
  showBanner(kUnitScreen);
  if (pathFits) return;
  put(kUnitScreen,
      "(/,' The data directory is longer than 60 characters;',/,"
      "' start the program in it, without an argument',/)");
  platform::beep();
  pressReturn();
  // No hand-over: the menu program would be given the same path.
  showStop(kStopLongPath);
  platform::stopProgram(kStopLongPath);
}

void showBanner(int unit) {
  for (const std::string& line : bannerLines()) put(unit, "(A)", {line});
}

std::string fullName(const FileName& name) {
  const MenuContext& m = menuContext();
  return std::string(m.path.sub(1, static_cast<std::size_t>(m.lpath))) + name.str();
}

std::string systemName(const FileName& name) {
  std::string full = fullName(name);
  full.resize(usedLength(full));
  if (!full.empty() && full[0] == ' ') full.erase(0, 1);
  return full;
}

void filnam(std::string_view sw, int unit, std::string_view status, FileName& name, std::string_view title) {
  if (sameText(sw, "OFF")) return;
  bool old = sameText(status, "OLD");
  bool fresh = sameText(status, "NEW");
  Title t = title;
  for (;;) {
    if (old || fresh) put(kUnitScreen, "(/,' ',A55,/,' Input ',A,' file name ')", {t, old ? "an existing" : "a new"});
    // A name filled in by the caller is tried first without asking. After a refusal it is cleared,
    // so the next round reads the keyboard.
    if (name.blank()) get(kUnitKeys, "(A20)", {name});
    if (name.blank()) return;
    put(kUnitScreen, "(' File is ',A)", {fullName(name)});
    std::string sys = systemName(name);
    OpenRefusal why = OpenRefusal::None;
    // Any status other than "OLD" opens a new file.
    if (old ? openOld(unit, sys, &why) : openNew(unit, sys, &why)) return;
    explainRefusal(why);
    name.clear();
  }
}

Str<3> givenExtension(const FileName& name) {
  // "A.B.DAT" has its last '.' in column 4 and gives "DAT". A '.' in column 19 leaves one
  // character, padded with two blanks.
  std::size_t k = 2;
  for (std::size_t i = 20; i >= 2; --i)
    if (name.at(i) == '.') {
      k = i;
      break;
    }
  Str<3> given;
  for (std::size_t j = 1; j <= 3; ++j) given.at(j) = k + j <= 20 ? name.at(k + j) : ' ';
  return given;
}

void extensionWarning(const Str<3>& given, std::string_view lower, WarningForm form) {
  put(kUnitScreen,
      form == WarningForm::Spaced ? "(/,' Warning extension ',A,' given, while ',A,' expected',/)"
                                  : "(' Warning extension ',A,' given, while ',A,' expected')",
      {given, lower});
}

void extchk(const FileName& name, std::string_view upper, std::string_view lower, WarningForm form) {
  Str<3> given = givenExtension(name);
  if (given == upper || given == lower) return;
  extensionWarning(given, lower, form);
}

void needInput(int unit, FileName& name, std::string_view title, std::string_view ext, int stop, WarningForm form,
               EndRoutine end) {
  name.clear();
  filnam("ON ", unit, "OLD", name, title);
  // The end routine must not return, or the check below would run on a blank name.
  if (name.blank()) end(stop);
  std::string lower(ext);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  extchk(name, ext, lower, form);
}

void needOutput(int unit, FileName& name, std::string_view title, int stop, EndRoutine end) {
  name.clear();
  filnam("ON ", unit, "NEW", name, title);
  if (name.blank()) end(stop);
}

void needEcho(FileName& name, int stop, EndRoutine end) {
  needOutput(kUnitEcho, name, "Echo of the output, provides a record of the session", stop, end);
  showBanner(kUnitEcho);
}

char keyAnswer() {
  Str<1> answer;
  get(kUnitKeys, "(A1)", {answer});
  return answer.at(1);
}

char keyAnswer(char atEnd) {
  Str<1> answer;
  // A read error gives `atEnd` too, not only the end of the input.
  return get(kUnitKeys, "(A1)", {answer}, kOnBoth) == Got::Ok ? answer.at(1) : atEnd;
}

void skipKeyLine() {
  Str<1> key;
  get(kUnitKeys, "(A1)", {key}, kOnBoth);
}

void endrun(int stop) {
  platform::beep();
  endrunQuiet(stop);
}

void endrunQuiet(int stop) {
  pressReturn();
  endnow(stop);
}

void endnow(int stop) {
  showStop(stop);
  handOver(stop);
}

void endTooLarge(std::string_view message, int stop, EndRoutine end, Told told) {
  put(kUnitScreen, "(/,' ',A)", {message});
  // Told::Screen leaves unit 7 untouched, for a run whose echo file is not open.
  if (told == Told::ScreenAndEcho) put(kUnitEcho, "(/,' ',A)", {message});
  end(stop);
}

}  // namespace mds
