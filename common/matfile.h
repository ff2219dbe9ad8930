// MAT files: an information matrix of integers, N rows by M columns. After
// the heading and the size record (N in columns 1-3, M in columns 4-6)
// come the N rows, each read with one free-form read of its M values, so
// that a row may take several records and a new row starts a new read.
// Then N row labels and M column labels, one per record in its first 8
// characters (acronym, second half). Labels are optional: a reader that
// meets the end of the file among them generates labels.
//
// The pieces below serve every writer and reader: the indicator tag, the
// size record, the rows, the writers' row layouts, the labels, and the
// choice between a VEC and a MAT file made by the programs that take both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/fixedtext.h"
#include "common/labels.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/vecfile.h"

namespace mds {

// The tag of the indicator tables, in columns 73-80 of their heading.
constexpr VecTag kTagIndicator{73, " CON    "};
// Columns 74-76 hold CON: the file is an indicator table.
bool isIndicatorHeading(const Str<80>& heading);

// Reading.
Got getMatHeading(int unit, Str<80>& heading, unsigned branches = kNoBranch);
// "(2I3)": N and M (M is 0 when the record has one field).
Got getMatSize(int unit, std::int32_t& n, std::int32_t& m, unsigned branches = kNoBranch);
// One row: a free-form read of `count` integers, each `stride` elements
// after the one before.
Got getMatRow(int unit, std::int32_t* values, std::size_t count, std::size_t stride = 1, unsigned branches = kNoBranch);
// Rows 1 to n of an n x m matrix stored by columns with leading dimension
// ld in x.
void getMatRows(int unit, std::span<std::int32_t> x, std::int32_t n, std::int32_t m, std::size_t ld);

// What a reader does when the file ends among the labels.
enum class LabelFallback {
  Both,       // every row and every column label is generated
  FromThere,  // the set that ran short is generated, and the columns after short rows
};

struct MatLabels {
  std::span<Label> rowAcronyms;
  std::span<Label> rowHalves;
  std::span<Label> columnAcronyms;
  std::span<Label> columnHalves;
};

// n row labels, then m column labels, "(2A4)" one per record. Generated
// labels take the letter I for rows and A for columns, with the message
// spaced as the program has it. False when the file ended first.
bool getMatLabels(int unit, const MatLabels& labels, std::int32_t n, std::int32_t m, LabelFallback fallback,
                  MessageSpacing spacing = MessageSpacing::None);

// Writing.
void putMatHeading(int unit, std::string_view heading);
void putMatSize(int unit, std::int32_t n, std::int32_t m);

// The indicator tables' rows: 80 values a record, a longer row continued
// on the next records.
constexpr std::string_view kIndicatorRowLayout = "(80I3)";

// The extremes of an n x m matrix stored by columns; both 0 when it is empty.
struct MatRange {
  std::int32_t largest = 0;
  std::int32_t smallest = 0;
};
MatRange matRange(const std::int32_t* x, std::int32_t n, std::int32_t m, std::size_t ld);

// The field width of rows written with a layout built at run time: one more
// than the digits of the largest value, INT(log10(LARGEST) + 2), where the
// logarithm of a value that is not positive counts as 0. A negative value
// that would not keep a blank before it in that width (its sign counted)
// widens the field to do so.
std::int32_t matFieldWidth(MatRange range);
// "(" count "I" width ")": count values per record, each in the width.
std::string matRowLayout(std::int32_t count, MatRange range);

void putMatRow(int unit, std::string_view layout, const std::int32_t* values, std::size_t count,
               std::size_t stride = 1);
// "(2A4)", one label a record.
void putMatLabels(int unit, std::span<const Label> acronyms, std::span<const Label> halves, std::int32_t n);
// The row label of an indicator table: its level number, "(I4)".
void putLevelLabel(int unit, std::int32_t level);

// The choice of the reading.
enum class ExtensionKind { First, Second, Neither };
// Which of two extensions (given in upper case, taken in either case) the
// name has. On neither, "(' Warning extension ',A,' given, while ',A,'
// expected')" on the screen, once with each extension in lower case.
ExtensionKind kindByExtension(const FileName& name, std::string_view first, std::string_view second);

enum class TableKind { Vec, Mat };
// A VEC or a MAT file on the unit, by its name's extension; under any other
// extension by its third record, which is a VEC file's when one of its
// first 20 characters is a '.'. The file is left at its beginning.
TableKind vecOrMat(int unit, const FileName& name);

}  // namespace mds
