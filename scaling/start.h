// INITCF: the number of dimensions and the starting configuration, either
// from a VEC file written by an earlier run (continuing its cycle count and
// step length when it belongs to the same data) or at random.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/fixedtext.h"
#include "common/runframe.h"
#include "common/vecfile.h"
#include "scaling/arrays.h"

namespace mds {

// What differs between the start routines of the scaling programs.
struct StartForm {
  int dims;                    // dimension capacity
  bool askDimensions = true;   // false: always `dims` dimensions, no question
  // The line that confirms the dimensions (screen and echo file), with the
  // items `confirmItems` names.
  std::string_view confirmation = {};
  enum class Items { None, Objects, Dims, DimsAndObjects, ObjectsAndDims };
  Items confirmItems = Items::DimsAndObjects;
  int dimStop;                 // more dimensions than the capacity
  int emptyStop;               // fewer than one dimension
  EndRoutine end;
  std::size_t headingColumns = 72;  // compared with the data heading
  std::string_view rowLayout = kStartRowLayout;
  double tolerance;            // of the test of identical points
  bool criterion = false;      // the size record carries a criterion value
  double scale = 1.0;          // the coordinates are divided by it as read
  // Written on the screen on every way out, with `closingItems`; none when empty.
  std::string_view closing = {};
  Items closingItems = Items::None;
};

struct Start {
  int ndim = 0;
  std::int32_t carried = 0;   // cycles carried from the start file
  double step = 0.2;
  double criterion = 1e10;
};

// Reads unit 3 when the start-file name is not blank. The first n rows of
// x receive the configuration.
Start initcf(PointMatrix& x, std::int32_t n, std::span<const Str<4>> acronyms, const Str<80>& heading,
             const FileName& startName, const StartForm& form);

}  // namespace mds
