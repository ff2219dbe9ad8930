// A small program on the run frame, for the frame's tests. MDS_PROBE picks
// what it does after the banner.
#include <cstdlib>
#include <string>

#include "common/records.h"
#include "common/runframe.h"

using namespace mds;

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Frame probe"});
  const char* env = std::getenv("MDS_PROBE");
  std::string mode = env ? env : "";
  if (mode == "stop12") endrun(12);
  if (mode == "endnow") endnow(3);
  if (mode == "quiet") endrunQuiet(0);
  if (mode == "control") {
    put(kUnitScreen, "(' Line')");
    put(kUnitScreen, "('+Over')");
    put(kUnitScreen, "('0Zero')");
    put(kUnitScreen, "('1Page')");
    put(kUnitScreen, "('XOther',/,' ',10(G10.4,1X))", {1.0, 2.0});
    put(kUnitScreen, "(A)", {" Box \xC9\xCD\xBB \xC4\xB3\xDB"});
    put(kUnitScreen, "(' Prompt? ')");
    endnow(0);
  }
  if (mode == "number") {
    double x = 0;
    put(kUnitScreen, "(/,' Number? ')");
    getFree(kUnitKeys, {x});
    put(kUnitScreen, "(' Got ',G12.5)", {x});
    endrun(0);
  }
  FileName data, echo, out;
  needInput(kUnitIn, data, "Input of the dissimilarities [.DIS]", "DIS", 1);
  needEcho(echo, 2);
  Str<80> head;
  if (get(kUnitIn, "(A80)", {head}, kOnEnd) == Got::End) endrun(4);
  putBoth("(/,' Data file is identified as',/,' ',A80,/)", {head});
  if (mode == "values") {
    double x = 0;
    while (get(kUnitIn, "(G16.9)", {x}, kOnEnd) == Got::Ok) continue;
    endrun(0);
  }
  // The input closed, to be read again or read once only.
  if (mode == "closein") readAgainLater(kUnitIn);
  if (mode == "closein" || mode == "readonce") closeUnit(kUnitIn);
  needOutput(kUnitOut, out, "Output of the copy [.DIS]", 3);
  put(kUnitOut, "(A80)", {head});
  endrun(0);
}
