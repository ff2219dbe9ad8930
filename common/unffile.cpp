/*
 * Moves a labelled rectangular matrix to and from a file of formatted records. Both directions
 * test the caller's arrays before the first record, so a misfit ends the program with nothing
 * transferred. The reader then checks the size it finds against its limits before it touches the
 * matrix, and falls back on generated labels when the file ends among them.
 */
#include "common/unffile.h"

#include <cstddef>

#include "common/records.h"
#include "platform/process.h"

namespace mds {
namespace {

// Negative sizes become 0 here; converted directly to the unsigned type they would turn into huge
// counts.
std::size_t count(std::int32_t n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

// An n x m matrix with leading dimension ld fits the span.
bool fits(std::size_t size, std::int32_t n, std::int32_t m, std::int32_t ld) {
  if (n <= 0 || m <= 0) return true;
  // The last column needs only its n rows, not a full ld: n = 3, m = 2, ld = 5 takes 5 + 3 = 8
  // elements. With ld below n the columns would overlap.
  return ld >= n && static_cast<std::size_t>(m - 1) * count(ld) + count(n) <= size;
}

void check(bool ok, const char* what) {
  if (!ok) platform::failProgram(std::string("UNF ") + what + " beyond the caller's arrays", kStatusLayoutFault);
}

void putLabels(int unit, std::span<const Label> acronyms, std::span<const Label> halves, std::int32_t n) {
  for (std::size_t i = 0; i < count(n); ++i) put(unit, "(2A4)", {acronyms[i], halves[i]});
}

// False when the file ends first.
bool getLabels(int unit, std::span<Label> acronyms, std::span<Label> halves, std::int32_t n) {
  for (std::size_t i = 0; i < count(n); ++i)
    if (get(unit, "(2A4)", {acronyms[i], halves[i]}, kOnEnd) == Got::End) return false;
  return true;
}

}  // namespace

void putUnfFile(int unit, const Str<80>& heading, std::int32_t n, std::int32_t m, std::span<const double> d,
                std::int32_t ld, std::span<const Label> rowAcronyms, std::span<const Label> rowHalves,
                std::span<const Label> columnAcronyms, std::span<const Label> columnHalves) {
  check(fits(d.size(), n, m, ld), "values");
  check(count(n) <= rowAcronyms.size() && count(n) <= rowHalves.size(), "row labels");
  check(count(m) <= columnAcronyms.size() && count(m) <= columnHalves.size(), "column labels");
  put(unit, "(A80)", {heading});
  put(unit, "(2I3)", {n, m});
  // Row i starts at element i - 1 and steps by ld from column to column, which turns the storage
  // by columns into the file's order by rows.
  for (std::int32_t i = 1; i <= n; ++i)
    put(unit, "(G16.9)", {Out::strided(d.data() + (i - 1), count(m), count(ld))});
  putLabels(unit, rowAcronyms, rowHalves, n);
  putLabels(unit, columnAcronyms, columnHalves, m);
}

void getUnfFile(int unit, const UnfLimits& limits, Str<80>& heading, std::int32_t& n, std::int32_t& m,
                std::span<double> d, std::int32_t ld, std::span<Label> rowAcronyms, std::span<Label> rowHalves,
                std::span<Label> columnAcronyms, std::span<Label> columnHalves) {
  // N and M are not known yet, so the arrays must have room for the limits; whatever size passes
  // the tests below then fits.
  check(fits(d.size(), limits.rows, limits.columns, ld), "values");
  check(count(limits.rows) <= rowAcronyms.size() && count(limits.rows) <= rowHalves.size(), "row labels");
  check(count(limits.columns) <= columnAcronyms.size() && count(limits.columns) <= columnHalves.size(),
        "column labels");

  get(unit, "(A80)", {heading});
  put(kUnitEcho, "(/,' ',A80)", {heading});
  get(unit, "(2I3)", {n, m});
  put(kUnitEcho, "(' Data set is ',I3,' by ',I3)", {n, m});
  if (n > limits.rows) {
    putBoth("(/,' Over flow, expects ',I3,' space for ',I3)", {n, limits.rows});
    // Should end come back, the matrix and the labels are still as the caller left them, but
    // heading, n and m already hold the file's values.
    limits.end(limits.rowStop);
    return;
  }
  if (m > limits.columns) {
    putBoth("(/,' Over flow, expects ',I3,' space for ',I3)", {m, limits.columns});
    limits.end(limits.columnStop);
    return;
  }
  if (n < 1 || m < 1) {
    putBoth("(/,' Data set is ',I3,' by ',I3,', there is nothing to unfold')", {n, m});
    limits.end(limits.emptyStop);
    return;
  }
  for (std::int32_t i = 1; i <= n; ++i)
    get(unit, "(G16.9)", {In::strided(d.data() + (i - 1), count(m), count(ld))});
  // The column labels are read only after a complete set of row labels, because the records are
  // sequential. A set cut short is replaced whole: with 2 of 4 labels read, all 4 are generated.
  if (!getLabels(unit, rowAcronyms, rowHalves, n)) {
    acrtyp(rowAcronyms, rowHalves, n, 'X');
    acrtyp(columnAcronyms, columnHalves, m, 'Y');
  } else if (!getLabels(unit, columnAcronyms, columnHalves, m)) {
    acrtyp(columnAcronyms, columnHalves, m, 'Y');
  }
}

void acrtyp(std::span<Label> acronyms, std::span<Label> halves, std::int32_t n, char letter) {
  const char type[1] = {letter};
  putBoth("(' Acronyms are of type ',A1,' are being generated, insufficient or missing acronyms.')",
          {std::string_view(type, 1)});
  fillLabels(acronyms, halves, n, letter, true);
}

}  // namespace mds
