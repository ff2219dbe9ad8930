/*
 * Asks for the number of cycles and ends the run when it exceeds the capacity. Reading and
 * checking are separate steps, so a program can put another question between them; askCycles does
 * both at once.
 */
#include "scaling/cycles.h"

#include "common/records.h"
#include "common/safemath.h"

namespace mds {

int readCycles(int capacity) {
  put(kUnitScreen, "(/,' How many cycles are required? Input an integer < ',I3,' ')", {capacity});
  double answer = 0.0;
  getFree(kUnitKeys, {answer});
  return typedCount(answer);
}

void checkCycles(int ncyc, int capacity, int stop, EndRoutine end) {
  if (ncyc <= capacity) return;
  putBoth("(/,' Required level ',I3,' Space available for ',I3)", {ncyc, capacity});
  end(stop);
}

int askCycles(int capacity, int stop, EndRoutine end) {
  const int ncyc = readCycles(capacity);
  checkCycles(ncyc, capacity, stop, end);
  return ncyc;
}

}  // namespace mds
