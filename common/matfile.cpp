/*
 * Reads and writes the pieces of integer matrix files and decides which of two table formats a
 * file has. Callers take the pieces in file order: heading, size, rows, labels. Matrices lie by
 * columns, so a row is reached by starting at its first element and stepping by the leading
 * dimension. For output, the range of the values gives a field width, which goes into a layout
 * string used for the rows.
 */
#include "common/matfile.h"

#include <algorithm>

#include "common/safemath.h"
#include "platform/process.h"

namespace mds {
namespace {

// Negative counts become 0 before the cast, which would otherwise make them huge; the shorter of
// the two arrays also limits the count.
std::size_t bounded(std::int32_t n, std::size_t a, std::size_t b) {
  return std::min({static_cast<std::size_t>(std::max(n, 0)), a, b});
}

std::string lowerCase(std::string_view s) {
  std::string lower(s);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower;
}

// Takes all upper or all lower case only: MAT and mat match, Mat does not.
bool hasExtension(const Str<3>& given, std::string_view upper) { return given == upper || given == lowerCase(upper); }

bool readLabels(int unit, std::span<Label> acronyms, std::span<Label> halves, std::int32_t n) {
  std::size_t count = bounded(n, acronyms.size(), halves.size());
  for (std::size_t i = 0; i < count; ++i)
    if (get(unit, "(2A4)", {acronyms[i], halves[i]}, kOnBoth) != Got::Ok) return false;
  return true;
}

// The 64-bit argument lets the smallest 32-bit integer be negated without overflow.
std::int32_t digits(std::int64_t v) {
  std::int32_t d = 1;
  for (v = v < 0 ? -v : v; v >= 10; v /= 10) ++d;
  return d;
}

}  // namespace

bool isIndicatorHeading(const Str<80>& heading) { return heading.sub(74, 76) == "CON"; }

Got getMatHeading(int unit, Str<80>& heading, unsigned branches) { return get(unit, "(A80)", {heading}, branches); }

Got getMatSize(int unit, std::int32_t& n, std::int32_t& m, unsigned branches) {
  return get(unit, "(2I3)", {n, m}, branches);
}

Got getMatRow(int unit, std::int32_t* values, std::size_t count, std::size_t stride, unsigned branches) {
  return getFree(unit, {In::strided(values, count, stride)}, branches);
}

void getMatRows(int unit, std::span<std::int32_t> x, std::int32_t n, std::int32_t m, std::size_t ld) {
  if (n <= 0) return;
  std::size_t rows = static_cast<std::size_t>(n);
  std::size_t cols = static_cast<std::size_t>(std::max(m, 0));
  // The last element used is row n of column m, so n = 3, m = 2 and ld = 10 need 13 elements, not
  // 20. Testing cols first keeps cols - 1 from wrapping round at 0.
  if (rows > ld || (cols > 0 && (cols - 1) * ld + rows > x.size()))
    platform::failProgram("Matrix rows read beyond their array", kStatusLayoutFault);
  for (std::size_t i = 0; i < rows; ++i) getMatRow(unit, x.data() + i, cols, ld);
}

bool getMatLabels(int unit, const MatLabels& l, std::int32_t n, std::int32_t m, LabelFallback fallback,
                  MessageSpacing spacing) {
  bool rows = readLabels(unit, l.rowAcronyms, l.rowHalves, n);
  // Column labels are not tried once the row labels have run short, since they follow them in the
  // file.
  bool columns = rows && readLabels(unit, l.columnAcronyms, l.columnHalves, m);
  if (rows && columns) return true;
  // Short rows cause both sets to be generated under either fallback. When only the columns run
  // short, Both also overwrites the row labels already read, and FromThere keeps them. Each set
  // generated gives its own message.
  if (!rows || fallback == LabelFallback::Both) acrblk(l.rowAcronyms, l.rowHalves, n, 'I', spacing);
  acrblk(l.columnAcronyms, l.columnHalves, m, 'A', spacing);
  return false;
}

void putMatHeading(int unit, std::string_view heading) { put(unit, "(A80)", {heading}); }

void putMatSize(int unit, std::int32_t n, std::int32_t m) { put(unit, "(2I3)", {n, m}); }

MatRange matRange(const std::int32_t* x, std::int32_t n, std::int32_t m, std::size_t ld) {
  MatRange r;
  if (n <= 0 || m <= 0) return r;
  // Starting from an element rather than 0 lets the largest value of an all-negative matrix be
  // negative.
  r.largest = r.smallest = x[0];
  for (std::size_t j = 0; j < static_cast<std::size_t>(m); ++j)
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
      std::int32_t v = x[j * ld + i];
      r.largest = std::max(r.largest, v);
      r.smallest = std::min(r.smallest, v);
    }
  return r;
}

std::int32_t matFieldWidth(MatRange range) {
  // A largest value of 120 gives 2.08 + 2, cut to 4. A smallest value of -120 then needs 3 digits,
  // a sign and a blank, which widens the field to 5.
  std::int32_t w = toInt(slog10(static_cast<double>(range.largest)) + 2.0);
  if (range.smallest < 0) w = std::max(w, digits(range.smallest) + 2);
  return w;
}

std::string matRowLayout(std::int32_t count, MatRange range) {
  // A count below 1 is raised to 1 because the layout parser refuses a repeat count of zero. Five
  // values with a width of 4 give (5I4).
  return "(" + std::to_string(std::max(count, 1)) + "I" + std::to_string(matFieldWidth(range)) + ")";
}

void putMatRow(int unit, std::string_view layout, const std::int32_t* values, std::size_t count, std::size_t stride) {
  put(unit, layout, {Out::strided(values, count, stride)});
}

void putMatLabels(int unit, std::span<const Label> acronyms, std::span<const Label> halves, std::int32_t n) {
  std::size_t count = bounded(n, acronyms.size(), halves.size());
  for (std::size_t i = 0; i < count; ++i) put(unit, "(2A4)", {acronyms[i], halves[i]});
}

void putLevelLabel(int unit, std::int32_t level) { put(unit, "(I4)", {level}); }

ExtensionKind kindByExtension(const FileName& name, std::string_view first, std::string_view second) {
  Str<3> given = givenExtension(name);
  if (hasExtension(given, first)) return ExtensionKind::First;
  if (hasExtension(given, second)) return ExtensionKind::Second;
  for (std::string_view expected : {first, second})
    extensionWarning(given, lowerCase(expected), WarningForm::Plain);
  return ExtensionKind::Neither;
}

TableKind vecOrMat(int unit, const FileName& name) {
  switch (kindByExtension(name, "VEC", "MAT")) {
    case ExtensionKind::First:
      return TableKind::Vec;
    case ExtensionKind::Second:
      return TableKind::Mat;
    case ExtensionKind::Neither:
      break;
  }
  Str<20> record;
  // Each read overwrites the record, leaving the third: in a MAT file this follows the heading and
  // size, so it holds integers without a point. The rewind lets the caller start again from the
  // heading.
  for (int k = 0; k < 3; ++k) get(unit, "(A20)", {record});
  rewindUnit(unit);
  bool vec = record.view().find('.') != std::string_view::npos;
  put(kUnitScreen, "(A,/)", {vec ? " Assumes vector format" : " Assumes matrix format"});
  return vec ? TableKind::Vec : TableKind::Mat;
}

}  // namespace mds
