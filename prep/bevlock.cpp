// Bevlock: the descriptions of the data sets that come with the suite. The
// list file 'bevlock.dat' in the data directory names the data-set files;
// they are offered as a numbered menu, and the description of a chosen
// entry (the file of its name up to the last period, with ".asc") is paged
// on the screen, or those of a range of entries copied to a record file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixedtext.h"
#include "common/records.h"
#include "common/runframe.h"
#include "platform/clock.h"
#include "platform/console.h"

using namespace mds;

namespace {

constexpr int kStopDone = 0;
constexpr int kStopTooMany = 1;
constexpr int kStopBeyond = 2;
constexpr int kStopNoList = 3;

constexpr std::int32_t kMaxNames = 100;
// Description lines shown before each pause.
constexpr std::int32_t kPage = 22;
// The description file; there is no echo file.
constexpr int kUnitDescription = 7;

using DataSetName = Str<12>;

struct List {
  std::array<DataSetName, kMaxNames> names;
  std::int32_t nf = 0;
  std::vector<Out> menu;  // the pairs of number and name of every entry
};

// The position of the name's last period, looked for from position 12 down
// to 2; 0 when there is none.
std::size_t lastPeriod(const DataSetName& name) {
  for (std::size_t j = 12; j >= 2; --j)
    if (name.at(j) == '.') return j;
  return 0;
}

// The description file of a name that has a period: its stem and ".asc".
FileName descriptionOf(const DataSetName& name) {
  return FileName(std::string(name.sub(1, lastPeriod(name) - 1)) + ".asc");
}

void readList(List& l) {
  const FileName listName = "bevlock.dat";
  if (!openOld(kUnitIn, systemName(listName))) {
    put(kUnitScreen, "(/,' No data file for this programme !!',/,' Run from the directory that contains the data.',/)");
    endrunQuiet(kStopNoList);
  }
  DataSetName name;
  while (get(kUnitIn, "(A12)", {name}, kOnEnd) == Got::Ok) {
    if (l.nf == kMaxNames) {
      putFree(kUnitScreen, {"Too many file names provided"});
      endrunQuiet(kStopTooMany);
    }
    l.names[static_cast<std::size_t>(l.nf++)] = name;
  }
  // The list stays open and every description is to be read, so that no
  // record file replaces one of them.
  for (std::int32_t i = 1; i <= l.nf; ++i) {
    const DataSetName& entry = l.names[static_cast<std::size_t>(i - 1)];
    l.menu.emplace_back(i);
    l.menu.emplace_back(entry);
    if (lastPeriod(entry) != 0) readLater(systemName(descriptionOf(entry)));
  }
}

void showMenu(const List& l, int unit) { put(unit, "((' ',4(I3,2X,A12,2X)))", l.menu); }

// A line typed at the keyboard, not examined.
void waitForReturn() {
  platform::waitForKey();
  keyAnswer();
}

void pause(std::string_view action, std::string_view name) {
  put(kUnitScreen, "(/,' Press return to ',A,' presentation of ',A,' description ')", {action, name});
  waitForReturn();
}

// The position of the last character of the name that is not a blank,
// looked for from position 12 down to 2.
std::size_t lastNonBlank(const DataSetName& name) {
  std::size_t j = 12;
  while (j > 1 && name.at(j) == ' ') --j;
  return j;
}

// Shows or copies the description of one entry; false when the entry has
// none, which drops the rest of a range.
bool describe(const DataSetName& name, bool range, int out) {
  const std::string_view shown = name.sub(1, lastNonBlank(name));
  const std::size_t period = lastPeriod(name);
  if (period == 0) {
    put(kUnitScreen, "(/,' Illegal file name, no period in ',A,/)", {name});
    return false;
  }
  const std::string_view stem = name.sub(1, period - 1);
  if (!openOld(kUnitDescription, systemName(descriptionOf(name)))) {
    put(kUnitScreen, "(/,' No descriptive file for ',A,' !!, press enter to continue ',/)", {shown});
    platform::beep();
    waitForReturn();
    return false;
  }
  if (range) put(kUnitOut, "(//,' ==> ',A,' <==',//)", {stem});
  Str<75> line;
  std::int32_t l = 0;
  while (get(kUnitDescription, "(A75)", {line}, kOnEnd) == Got::Ok) {
    ++l;
    // The count of lines copied runs in place on the screen.
    if (range) put(kUnitScreen, "('+',30X,A,2X,I10)", {stem, l});
    put(out, "(1X,A75)", {line});
    if (!range && l >= kPage) {
      l = 0;
      pause("continue", shown);
    }
  }
  closeUnit(kUnitDescription);
  if (range)
    put(kUnitScreen, "('+',60X)");
  else
    pause("terminate", shown);
  return true;
}

// The record file of a range. The file of an earlier range is closed
// first, with all it received.
void openRecordFile() {
  closeUnit(kUnitOut);
  FileName record;
  while (record.blank()) filnam("ON ", kUnitOut, "NEW", record, "File to record the data descriptions");
}

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Bevlock: descriptions of the data sets"});
  static List list;
  readList(list);
  for (;;) {
    showMenu(list, kUnitScreen);
    put(kUnitScreen, "(/,' Input value corresponding to selected item ','for description ')");
    std::int32_t isel = 0, ilast = 0;
    get(kUnitKeys, "(2I10)", {isel, ilast});
    if (isel <= 0) endrunQuiet(kStopDone);
    if (isel > list.nf) endrunQuiet(kStopBeyond);
    if (ilast < 0) ilast = 0;
    if (ilast > list.nf) ilast = list.nf;
    if (ilast == 0) ilast = isel;
    const bool range = ilast != isel;
    int out = kUnitScreen;
    if (range) {
      openRecordFile();
      out = kUnitOut;
      showMenu(list, kUnitOut);
    }
    for (std::int32_t k = isel; k <= ilast; ++k)
      if (!describe(list.names[static_cast<std::size_t>(k - 1)], range, out)) break;
  }
}
