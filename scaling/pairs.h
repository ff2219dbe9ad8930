// RDPAIR: the reading of a DIS file into the list of kept dissimilarities,
// each with the code of its pair (or triple), and the objects' labels.
#pragma once

#include <cstdint>
#include <vector>

#include "common/fixedtext.h"
#include "common/runframe.h"
#include "scaling/arrays.h"

namespace mds {

// What differs between the readers of the scaling programs.
struct PairReading {
  int objects;         // object capacity
  int stop;            // more objects than the capacity
  int emptyStop;       // no dissimilarity left to scale
  EndRoutine end;
  int ways = 2;        // 2: pairs of objects; 3: triples
};

// The data of a DIS file as the fit uses them.
struct Dissimilarities {
  explicit Dissimilarities(const Capacities& cap);
  Str<80> heading;
  std::int32_t n = 0;
  std::int32_t npair = 0;  // kept values (pairs or triples)
  CodeBase base;
  std::vector<Str<4>> acronyms, halves;
  std::vector<double> delta;
  std::vector<std::int32_t> code;
};

// Reads unit 4 and shows the heading. Missing values are left out. Ends the
// run when the file has more objects than the capacity, or when no value is
// left to scale.
void rdpair(const PairReading& form, Dissimilarities& data);

}  // namespace mds
