// VEC files: a configuration of N points in P dimensions, a data matrix of
// N rows by P columns, or an information vector file. The heading record
// carries the writer's tag in fixed columns, the size record starts with N
// and P in two I3 fields, then come N rows of "(2A4,25G12.5)" and,
// optionally, one "(2A4)" label record per column.
//
// The pieces below are shared by every writer and reader: the heading
// forms and tags of the writers, their size records, the rows, and the
// row layouts the readers use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/fixedtext.h"
#include "common/records.h"
#include "common/runframe.h"

namespace mds {

// A row holds at most this many values.
constexpr int kVecRowValues = 25;
// The cycle count of a size record stays readable in its I3 field.
constexpr std::int32_t kVecMostCycles = 999;

// Tags written after a prefix of the data heading by the iterative scaling
// programs, with the dimension count before them (columns 73-76).
constexpr std::string_view kTagTwoWay = "MDS2";
constexpr std::string_view kTagTriadic = "MDS3";
constexpr std::string_view kTagLeastSquares = " LSC";

// A tag that takes the heading's columns from `column` on.
struct VecTag {
  std::size_t column;
  std::string_view text;
};
constexpr VecTag kTagSpherical{71, " MDS THETA"};
constexpr VecTag kTagUnidimensional{77, "Vorn"};
constexpr VecTag kTagClassical{77, " CLS"};
constexpr VecTag kTagEigen{77, " EIG"};
constexpr VecTag kTagIndividuals{77, " IND"};
constexpr VecTag kTagAttributes{77, " ATT"};
constexpr VecTag kTagCategories{76, " Kesp"};
constexpr VecTag kTagSubset{76, " RSUB"};
constexpr VecTag kTagRandom{76, " RAND"};
constexpr VecTag kTagJoin{76, " JOIN"};
// In the 120-character headings of the Procrustes files.
constexpr VecTag kTagProcrustes{67, " PRO  "};

// The heading with the tag in its columns (the columns before are kept).
template <std::size_t N>
Str<N> taggedHeading(std::string_view heading, VecTag tag) {
  Str<N> h = heading;
  h.setSub(tag.column, tag.column + tag.text.size() - 1, tag.text);
  return h;
}

// Heading records.
// Columns 1-71 of the heading, a blank, NDIM in I2, "D", a blank, the tag.
void putScalingHeading(int unit, const Str<80>& heading, std::int32_t ndim, std::string_view tag);
// Columns 1-71, a blank, NDIM in I1, "D  UNF" and the set letter (X or Y).
void putUnfoldingHeading(int unit, const Str<80>& heading, std::int32_t ndim, std::string_view set);
// Columns 1-64, " alpha ", alpha in F4.2, " BIP" and the set letter.
void putBiplotHeading(int unit, const Str<80>& heading, double alpha, std::string_view set);
// A heading record composed in full ("(A80)", or "(A120)" for 120 characters).
void putVecHeading(int unit, std::string_view heading);

// Size records.
// "(2I3)": N and P.
void putVecSize(int unit, std::int32_t n, std::int32_t p);
// "(3I3)": N, P and the cycles done.
void putVecSize(int unit, std::int32_t n, std::int32_t p, std::int32_t cycles);
// "(3I3,G16.9)": N, P, the cycles done in all and the last step length.
void putVecSize(int unit, std::int32_t n, std::int32_t p, std::int32_t cycles, double step);

// Rows 1 to n of a matrix stored by columns with leading dimension ld:
// acronym, second half and p values per record.
void putVecRows(int unit, std::span<const Str<4>> acronyms, std::span<const Str<4>> halves, const double* x,
                std::int32_t n, std::int32_t p, std::size_t ld, std::string_view layout = "(2A4,25G12.5)");
// One "(2A4)" record per column label.
void putVecColumnLabels(int unit, std::span<const Str<4>> acronyms, std::span<const Str<4>> halves, std::int32_t p);

// WRVEC: the final configuration of a scaling run on unit 8, the heading
// built from the data heading, NDIM and the tag; no column labels.
void wrvec(const Str<80>& heading, std::int32_t n, std::int32_t ndim, std::span<const Str<4>> acronyms,
           std::span<const Str<4>> halves, const double* x, std::int32_t cycles, double step, std::size_t ld,
           std::string_view tag = kTagTwoWay);

// Reading.
// The row layouts of the readers.
constexpr std::string_view kStartRowLayout = "(A4,4X,10G12.5)";       // start configurations
constexpr std::string_view kSphereStartRowLayout = "(A4,4X,5G12.5)";  // spherical starts
constexpr std::string_view kFullRowLayout = "(2A4,25G12.5)";
// A row of more than 25 values, going on over records of 8 blanks and up to
// 25 values each (only for rows that long: it would skip a record after a
// row of 25 values or fewer).
constexpr std::string_view kLongRowLayout = "(2A4,25G12.5,/,(8X,25G12.5))";
constexpr std::string_view kPlotRowLayout = "(2A4,5G12.5)";
// The full row layout for rows of `count` values: the long form only when
// one record does not hold them.
constexpr std::string_view fullRowLayout(std::int32_t count) {
  return count > kVecRowValues ? kLongRowLayout : kFullRowLayout;
}
// The records that a row of `count` values takes under fullRowLayout.
constexpr std::int32_t vecRowRecords(std::int32_t count) {
  return count > kVecRowValues ? (count + kVecRowValues - 1) / kVecRowValues : 1;
}

Got getVecHeading(int unit, Str<80>& heading, unsigned branches = kNoBranch);
// "(2I3)".
Got getVecSize(int unit, std::int32_t& n, std::int32_t& p, unsigned branches = kNoBranch);
// "(3I3,G16.9)".
Got getVecSize(int unit, std::int32_t& n, std::int32_t& p, std::int32_t& cycles, double& step,
               unsigned branches = kNoBranch);
// One row under a layout that skips the second half (4X): the acronym and
// `count` values, each `stride` elements after the one before.
Got getVecRow(int unit, std::string_view layout, Str<4>& acronym, double* values, std::size_t count,
              std::size_t stride, unsigned branches = kNoBranch);
// One row under a layout that reads both halves.
Got getVecRow(int unit, std::string_view layout, Str<4>& acronym, Str<4>& half, double* values, std::size_t count,
              std::size_t stride, unsigned branches = kNoBranch);
Got getVecRow(int unit, std::string_view layout, Str<4>& acronym, Str<4>& half, float* values, std::size_t count,
              std::size_t stride, unsigned branches = kNoBranch);
// One row of `count` values laid out as fullRowLayout lays it out. False
// when the row does not fit that layout: one of its records ends before the
// last value it should hold, or a record that should go on with the row
// does not begin with 8 blanks (it is the next row, or the row was written
// with other record lengths).
bool getFittedVecRow(int unit, Str<4>& acronym, Str<4>& half, double* values, std::size_t count,
                     std::size_t stride);
// Passes over the records that go on with a row of `values` values after
// its first (fullRowLayout), for readers that keep only values of the first.
Got skipVecContinuations(int unit, std::int32_t values, unsigned branches = kNoBranch);
// The column labels, one "(2A4)" record each. False when the file ends
// first: the caller then generates the labels.
bool getVecColumnLabels(int unit, std::span<Str<4>> acronyms, std::span<Str<4>> halves, std::int32_t p);

// The message for a size record that counts below zero (screen only).
void putNegativeSize(std::int32_t n, std::int32_t p);
// That message and the end of the run with the stop number, where n or p
// is below zero.
void refuseNegativeSize(std::int32_t n, std::int32_t p, int stop, EndRoutine end = endrun);

// Why a starting configuration is not used (screen only); the caller then
// takes its random start. Each returns false.
// The file ended early (Got::End) or held an unreadable value (Got::Error).
bool startFileUnusable(Got got);
// The file is for another number of objects.
bool startCountMismatch(std::int32_t count, std::int32_t n);
// A row's acronym is not the data's.
bool startAcronymMismatch(const Str<4>& file, const Str<4>& data);

}  // namespace mds
