// UNF files: one rectangular matrix of dissimilarities between N row
// objects and M column objects, for metric unfolding. The heading "(A80)",
// N and M "(2I3)", the N x M values one "(G16.9)" record each, row by row
// (d(1,1), d(1,2), ..., d(N,M)), then the N row labels and the M column
// labels, one "(2A4)" record each. There is no missing-value code: every
// value is a dissimilarity, negative ones included.
//
// Both sides hold the matrix by columns with a leading dimension of their
// own, and the labels of rows and of columns as two arrays of halves.
#pragma once

#include <cstdint>
#include <span>

#include "common/fixedtext.h"
#include "common/labels.h"
#include "common/runframe.h"

namespace mds {

// The writer's limit (rows and columns) and the reader's.
constexpr std::int32_t kUnfWriterLimit = 120;
constexpr std::int32_t kUnfReaderLimit = 110;

// Writes the whole file on the unit: the heading as it stands, N and M, the
// values of d (n x m, leading dimension ld) and the labels.
void putUnfFile(int unit, const Str<80>& heading, std::int32_t n, std::int32_t m, std::span<const double> d,
                std::int32_t ld, std::span<const Label> rowAcronyms, std::span<const Label> rowHalves,
                std::span<const Label> columnAcronyms, std::span<const Label> columnHalves);

// What the reader accepts, and how it ends the run beyond that.
struct UnfLimits {
  std::int32_t rows;
  std::int32_t columns;
  int rowStop;     // more rows than the limit
  int columnStop;  // more columns (tested only when the rows passed)
  int emptyStop;   // no rows or no columns
  EndRoutine end;
};

// Reads the file on the unit into the caller's arrays (d with leading
// dimension ld; room for the limits). The heading and the size go to the
// echo file. A size beyond the limits, or below one row or one column, ends
// the run with its message. A file that ends among the labels has them generated: both
// sets when it ends within the row labels, the column labels when it ends
// within those.
void getUnfFile(int unit, const UnfLimits& limits, Str<80>& heading, std::int32_t& n, std::int32_t& m,
                std::span<double> d, std::int32_t ld, std::span<Label> rowAcronyms, std::span<Label> rowHalves,
                std::span<Label> columnAcronyms, std::span<Label> columnHalves);

// ACRTYP: replaces all n labels by generated ones, object i getting its
// three digits and the letter, the second half the letter and three
// blanks; says so on the screen and the echo file.
void acrtyp(std::span<Label> acronyms, std::span<Label> halves, std::int32_t n, char letter);

}  // namespace mds
