/*
 * Reads and writes the records of a dissimilarity file, one call per section, so the caller must
 * make the calls in file order on the same unit. Only the label and acronym readers ask get to
 * report the end of the file, since those sections may be absent.
 */
#include "common/disfile.h"

#include <algorithm>

#include "common/labels.h"

namespace mds {
namespace {

// Limits a count to both spans and takes a negative n as 0: n = 10 with spans of 8 and 9 gives 8.
std::size_t bounded(std::int32_t n, std::size_t a, std::size_t b) {
  return std::min({static_cast<std::size_t>(std::max(n, 0)), a, b});
}

}  // namespace

void getDisHeading(int unit, Str<80>& heading) { get(unit, "(A80)", {heading}); }

void getDisSize(int unit, std::int32_t& n) { get(unit, "(I3)", {n}); }

void getDisSize(int unit, std::int32_t& n, std::int32_t& k) { get(unit, "(2I3)", {n, k}); }

bool getDisLabels(int unit, std::span<Str<4>> acronyms, std::span<Str<4>> halves, std::int32_t n, char letter) {
  std::size_t count = bounded(n, acronyms.size(), halves.size());
  for (std::size_t i = 0; i < count; ++i)
    if (get(unit, "(2A4)", {acronyms[i], halves[i]}, kOnEnd) == Got::End) {
      // Generated labels replace the whole set, including those already read, so the two kinds are
      // not mixed.
      acrblk(acronyms, halves, static_cast<std::int32_t>(count), letter);
      return false;
    }
  return true;
}

// Acronyms read before an early end stay in place; the rest keep the caller's contents.
bool getDisMatrixAcronyms(int unit, std::span<Str<4>> acronyms, std::int32_t k) {
  std::size_t count = bounded(k, acronyms.size(), acronyms.size());
  for (std::size_t i = 0; i < count; ++i)
    if (get(unit, "(A4)", {acronyms[i]}, kOnEnd) == Got::End) return false;
  return true;
}

void putDisHeading(int unit, std::string_view record) { put(unit, "(A)", {record}); }

void putDisSize(int unit, std::int32_t n) { put(unit, "(I3)", {n}); }

void putDisSize(int unit, std::int32_t n, std::int32_t k) { put(unit, "(2I3)", {n, k}); }

void putDisValues(int unit, std::span<const double> values) {
  for (double v : values) put(unit, "(G16.9)", {v});
}

void putDisMatrixAcronyms(int unit, std::span<const Str<4>> acronyms) {
  for (const Str<4>& a : acronyms) put(unit, "(A4)", {a});
}

void putDisLabels(int unit, std::span<const Str<4>> acronyms, std::span<const Str<4>> halves, std::int32_t n) {
  std::size_t count = bounded(n, acronyms.size(), halves.size());
  for (std::size_t i = 0; i < count; ++i) put(unit, "(2A4)", {acronyms[i], halves[i]});
}

}  // namespace mds
