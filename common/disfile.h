// DIS files: the dissimilarities among N objects. After the heading and the
// size record (N, and for several matrices their number K) come the values,
// one "(G16.9)" record each: two-way, d(i, j) for i = 2..N and j = 1..i-1;
// triadic, d(i, j, k) for i = 3..N, j = 2..i-1, k = 1..j-1; K two-way
// matrices one after the other. Then, when K > 1, the K matrix acronyms,
// and last the N labels. A value below zero is missing.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/fixedtext.h"
#include "common/records.h"

namespace mds {

inline bool missingDissimilarity(double v) { return v < 0.0; }

// Reading.
// The heading, "(A80)": a longer record is cut, a shorter one padded.
void getDisHeading(int unit, Str<80>& heading);
// The size record of the one-matrix readers, "(I3)".
void getDisSize(int unit, std::int32_t& n);
// The size record with the number of matrices, "(2I3)" (k is 0 when the
// record has one field).
void getDisSize(int unit, std::int32_t& n, std::int32_t& k);

// Reads the values of one two-way matrix for n objects and calls
// f(i, j, value) for each, objects i > j counted from 1.
template <class F>
void getTwoWayValues(int unit, std::int32_t n, F&& f) {
  for (std::int32_t i = 2; i <= n; ++i)
    for (std::int32_t j = 1; j < i; ++j) {
      double v = 0.0;
      get(unit, "(G16.9)", {v});
      f(i, j, v);
    }
}

// The same for triadic values, f(i, j, k, value) with i > j > k.
template <class F>
void getTriadicValues(int unit, std::int32_t n, F&& f) {
  for (std::int32_t i = 3; i <= n; ++i)
    for (std::int32_t j = 2; j < i; ++j)
      for (std::int32_t k = 1; k < j; ++k) {
        double v = 0.0;
        get(unit, "(G16.9)", {v});
        f(i, j, k, v);
      }
}

// The labels of objects 1 to n, "(2A4)" one per record. When the file ends
// before the last, all n labels are generated (ACRBLK with the letter) and
// the result is false.
bool getDisLabels(int unit, std::span<Str<4>> acronyms, std::span<Str<4>> halves, std::int32_t n,
                  char letter = 'I');
// The matrix acronyms of a file of k matrices, "(A4)" one per record; false
// when the file ends first (the caller has its own remedy).
bool getDisMatrixAcronyms(int unit, std::span<Str<4>> acronyms, std::int32_t k);

// Writing.
// The heading record as the writer composed it, written as it stands.
void putDisHeading(int unit, std::string_view record);
void putDisSize(int unit, std::int32_t n);
void putDisSize(int unit, std::int32_t n, std::int32_t k);
// Values in file order, one record each.
void putDisValues(int unit, std::span<const double> values);
void putDisMatrixAcronyms(int unit, std::span<const Str<4>> acronyms);
void putDisLabels(int unit, std::span<const Str<4>> acronyms, std::span<const Str<4>> halves, std::int32_t n);

}  // namespace mds
