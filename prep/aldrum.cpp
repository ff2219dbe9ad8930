// Aldrum: a file of dissimilarities typed at the keyboard. Every answer goes
// to the file as soon as it is typed, and the session to the echo file.
#include <cstdint>

#include "common/fixedtext.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/safemath.h"

using namespace mds;

namespace {

constexpr int kStopNoEcho = 1;
constexpr int kStopNoOutput = 2;

// Fewer objects than the kind's number (a pair or a triple) leave no
// dissimilarity, more do not fit the size record.
constexpr std::int32_t kMaxObjects = 999;

enum Kind : std::int32_t { kTwoWay = 2, kTriadic = 3 };

// A second blank answer ends the run.
Kind askKind() {
  std::int32_t blanks = 0;
  for (;;) {
    put(kUnitScreen, "(/,' Do you wish to generate two way dissimilarities',' [Y|N]? ')");
    const char c = keyAnswer();
    if (c == 'Y' || c == 'y') return kTwoWay;
    if (c == 'N' || c == 'n') return kTriadic;
    if (c == ' ' && ++blanks == 2) endrun(0);
  }
}

void copyHeading() {
  putBoth("(' Input the heading ')");
  Str<80> heading;
  get(kUnitKeys, "(A80)", {heading});
  put(kUnitEcho, "(' ',A80)", {heading});
  put(kUnitOut, "(A80)", {heading});
}

// The count is typed as a real number and taken as INT(x + 0.9), in the
// precision it was typed in.
std::int32_t askObjects(Kind kind) {
  const std::int32_t fewest = kind;
  for (;;) {
    putBoth("(/,' Input the number of individuals, as an integer ')");
    float x = 0.0f;
    getFree(kUnitKeys, {x});
    float rounded = x + 0.9f;
    std::int32_t n = toInt(rounded);
    put(kUnitEcho, "(' ',I2)", {n});
    if (n >= fewest && n <= kMaxObjects) {
      put(kUnitOut, "(I3)", {n});
      return n;
    }
    putBoth("(' The number of individuals must lie between ',I1,' and ',I3)", {fewest, kMaxObjects});
  }
}

// One value as typed, echoed and written at once.
void copyValue(float& d) {
  getFree(kUnitKeys, {d});
  put(kUnitEcho, "(' ',F10.4)", {d});
  put(kUnitOut, "(G16.9)", {d});
}

void copyValues(Kind kind, std::int32_t n) {
  std::int32_t count = kind == kTwoWay ? n * (n - 1) / 2 : n * (n - 1) * (n - 2) / 6;
  put(kUnitScreen, "(/,' Note that you will have to input ',I3,' dissimilarities, one to a line !!',/)", {count});
  float d = 0.0f;
  if (kind == kTwoWay) {
    for (std::int32_t i = 2; i <= n; ++i)
      for (std::int32_t j = 1; j < i; ++j) {
        putBoth("(' Input d(',I2,',',I2,') ')", {i, j});
        copyValue(d);
      }
    return;
  }
  for (std::int32_t i = 3; i <= n; ++i)
    for (std::int32_t j = 2; j < i; ++j)
      for (std::int32_t k = 1; k < j; ++k) {
        putBoth("(' Input d(',I2,',',I2,',',I2,') ')", {i, j, k});
        copyValue(d);
      }
}

void copyLabels(std::int32_t n) {
  for (std::int32_t i = 1; i <= n;) {
    putBoth("(' Input acronym and colour for individual ',I2,' \"2A4\" ')", {i});
    Str<4> acronym;
    Str<4> colour;
    get(kUnitKeys, "(2A4)", {acronym, colour});
    put(kUnitEcho, "(' ',A4,1X,A4)", {acronym, colour});
    if (acronym.blank()) {
      put(kUnitScreen, "(' A null acronym is unacceptable')");
      continue;
    }
    put(kUnitOut, "(2A4)", {acronym, colour});
    ++i;
  }
}

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Aldrum: dissimilarities typed at the keyboard"});
  Kind kind = askKind();
  FileName echo, output;
  needEcho(echo, kStopNoEcho);
  needOutput(kUnitOut, output, "Output of the dissimilarities for MDS programme [.DIS]", kStopNoOutput);
  copyHeading();
  std::int32_t n = askObjects(kind);
  copyValues(kind, n);
  copyLabels(n);
  endrun(0);
}
