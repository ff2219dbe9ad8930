// The information vector of the mixed-type programs: a VEC file whose rows
// are individuals and whose columns are attributes of four kinds. Each
// column's type comes from the second half of its label record or, where
// that holds no type word, from its values, and where the values cannot
// tell, from the user.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/fixedtext.h"
#include "common/labels.h"
#include "prep/colmatrix.h"

namespace mds {

enum class ColumnType : std::uint8_t { Bin, Cts, Ord, Cat };

// The three-letter code: BIN, CTS, ORD or CAT.
std::string_view typeCode(ColumnType t);
// Continuous and ordinal columns are compared by their differences, binary
// and categorical ones by equality.
inline bool quantitative(ColumnType t) { return t == ColumnType::Cts || t == ColumnType::Ord; }

struct InfoVector {
  InfoVector(std::int32_t rowCapacity, std::int32_t columnCapacity);

  std::int32_t nmax;  // capacities
  std::int32_t mmax;
  Str<80> heading;
  std::int32_t n = 0;  // individuals
  std::int32_t m = 0;  // attributes
  ColumnMatrix x;      // n by m, leading dimension nmax
  std::vector<Label> rowAcronyms, rowHalves;
  std::vector<Label> columnAcronyms, columnHalves;  // the second half holds the type word
  std::vector<ColumnType> type;
};

// What differs between the programs that read an information vector.
struct InfoForm {
  std::string_view rowEcho;     // each row as it is read
  std::string_view columnLine;  // a column's number, label and type
  std::string_view rangeLine;   // a column's range as it is scaled
  int stopBounds;               // beyond the capacities
  int stopTooLittle;            // no individual or no attribute
};

// UPCASE: the letters a to z of the word in capitals.
void upcase(Str<4>& word);
// LJUST: the word without its leading blanks, filled with blanks on the
// right; an all-blank word stays as it is.
void ljust(Str<4>& word);

// RDVEC: the information vector from the file open on unit 4, each row shown
// on the screen and the echo file as it is read. Rows of more than 25
// values go on over records of 8 blanks and 25 values each. A file with too
// few column labels gets generated ones for every column.
void rdvec(InfoVector& iv, const InfoForm& form);

// COLTYP: the type of every column, from its type word or by AUTTYP.
void coltyp(InfoVector& iv);
// AUTTYP: the type of column k from its values: CTS when one is
// fractional, BIN when they are whole and run from 0 to 1, otherwise ORD or
// CAT as the user answers.
ColumnType auttyp(const InfoVector& iv, std::int32_t k);

// Each column with its labels and type, on the screen, then on the echo
// file, after a blank line.
void showColumnTypes(const InfoVector& iv, const InfoForm& form);

// TYPLST: the types present, in the order in which they first appear.
struct TypeList {
  std::array<ColumnType, 4> list{};
  std::int32_t count = 0;
  bool holds(ColumnType t) const;
  bool holdsQuantitative() const;
};
TypeList typlst(const InfoVector& iv);

// A column's smallest and largest value among those that `counts` takes
// (all when it is null); 0 and 0 when it takes none.
struct ColumnRange {
  double low = 0.0;
  double high = 0.0;
};
using ValueTest = bool (*)(double);
ColumnRange columnRange(const InfoVector& iv, std::int32_t k, ValueTest counts = nullptr);

// STDCOL: every CTS and ORD column mapped onto [0, 1], each range reported
// after a blank line on the screen and the echo file. Only the values that
// `counts` takes are looked at and mapped. A column without range becomes 0.
void stdcol(InfoVector& iv, const InfoForm& form, ValueTest counts = nullptr);

}  // namespace mds
