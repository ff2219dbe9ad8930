// The question for the number of cycles that the iterative scaling programs
// ask after the start.
#pragma once

#include "common/runframe.h"

namespace mds {

// The prompt with the capacity, and the count typed as a real, INT(x + 0.9).
int readCycles(int capacity);
// Ends the run through `end` with the stop number, after the capacity
// message, when the count is above the capacity (the capacity itself is
// accepted).
void checkCycles(int ncyc, int capacity, int stop, EndRoutine end);
// Both in turn.
int askCycles(int capacity, int stop, EndRoutine end);

}  // namespace mds
