/*
 * Writes and reads VEC files record by record; a file comes out right only when the calls follow
 * its order: heading, size, rows, column labels. wrvec makes the first three of these calls for a
 * scaling result. Matrices are stored by columns, so a row travels with the leading dimension as
 * its stride. Most readers hand the caller's branches to get and return its outcome, while
 * getFittedVecRow and getVecColumnLabels reduce it to a bool.
 */
#include "common/vecfile.h"

#include <algorithm>
#include <vector>

namespace mds {

// The record fills 71 + 1 + 2 + 2 + 4 = 80 columns, so the last nine columns of the data heading
// give way and the tag starts at column 77.
void putScalingHeading(int unit, const Str<80>& heading, std::int32_t ndim, std::string_view tag) {
  put(unit, "(A71,' ',I2,'D ',A4)", {heading, ndim, tag});
}

void putUnfoldingHeading(int unit, const Str<80>& heading, std::int32_t ndim, std::string_view set) {
  put(unit, "(A71,' ',I1,'D  UNF',A1)", {heading, ndim, set});
}

// The fields take 64 + 7 + 4 + 4 + 1 = 80 columns, which leaves less of the heading than the other
// forms do.
void putBiplotHeading(int unit, const Str<80>& heading, double alpha, std::string_view set) {
  put(unit, "(A64,' alpha ',F4.2,' BIP',A1)", {heading, alpha, set});
}

void putVecHeading(int unit, std::string_view heading) { put(unit, "(A)", {heading}); }

void putVecSize(int unit, std::int32_t n, std::int32_t p) { put(unit, "(2I3)", {n, p}); }

// A run of 1200 cycles is recorded as 999, so a reader that gets 999 back cannot take it as the
// exact count.
void putVecSize(int unit, std::int32_t n, std::int32_t p, std::int32_t cycles) {
  put(unit, "(3I3)", {n, p, std::min(cycles, kVecMostCycles)});
}

void putVecSize(int unit, std::int32_t n, std::int32_t p, std::int32_t cycles, double step) {
  put(unit, "(3I3,G16.9)", {n, p, std::min(cycles, kVecMostCycles), step});
}

// Row i + 1 starts at x + i and steps by ld: with ld 100 the third row is x[2], x[102], x[202].
// The row count is cut to the label arrays, but x is not checked and must hold n rows and p
// columns.
void putVecRows(int unit, std::span<const Str<4>> acronyms, std::span<const Str<4>> halves, const double* x,
                std::int32_t n, std::int32_t p, std::size_t ld, std::string_view layout) {
  std::size_t rows = std::min({static_cast<std::size_t>(std::max(n, 0)), acronyms.size(), halves.size()});
  std::size_t values = static_cast<std::size_t>(std::max(p, 0));
  for (std::size_t i = 0; i < rows; ++i)
    put(unit, layout, {acronyms[i], halves[i], Out::strided(x + i, values, ld)});
}

void putVecColumnLabels(int unit, std::span<const Str<4>> acronyms, std::span<const Str<4>> halves,
                        std::int32_t p) {
  std::size_t cols = std::min({static_cast<std::size_t>(std::max(p, 0)), acronyms.size(), halves.size()});
  for (std::size_t j = 0; j < cols; ++j) put(unit, "(2A4)", {acronyms[j], halves[j]});
}

void wrvec(const Str<80>& heading, std::int32_t n, std::int32_t ndim, std::span<const Str<4>> acronyms,
           std::span<const Str<4>> halves, const double* x, std::int32_t cycles, double step, std::size_t ld,
           std::string_view tag) {
  putScalingHeading(kUnitOut, heading, ndim, tag);
  putVecSize(kUnitOut, n, ndim, cycles, step);
  putVecRows(kUnitOut, acronyms, halves, x, n, ndim, ld);
}

Got getVecHeading(int unit, Str<80>& heading, unsigned branches) { return get(unit, "(A80)", {heading}, branches); }

Got getVecSize(int unit, std::int32_t& n, std::int32_t& p, unsigned branches) {
  return get(unit, "(2I3)", {n, p}, branches);
}

Got getVecSize(int unit, std::int32_t& n, std::int32_t& p, std::int32_t& cycles, double& step, unsigned branches) {
  return get(unit, "(3I3,G16.9)", {n, p, cycles, step}, branches);
}

Got getVecRow(int unit, std::string_view layout, Str<4>& acronym, double* values, std::size_t count,
              std::size_t stride, unsigned branches) {
  return get(unit, layout, {acronym, In::strided(values, count, stride)}, branches);
}

Got getVecRow(int unit, std::string_view layout, Str<4>& acronym, Str<4>& half, double* values, std::size_t count,
              std::size_t stride, unsigned branches) {
  return get(unit, layout, {acronym, half, In::strided(values, count, stride)}, branches);
}

Got getVecRow(int unit, std::string_view layout, Str<4>& acronym, Str<4>& half, float* values, std::size_t count,
              std::size_t stride, unsigned branches) {
  return get(unit, layout, {acronym, half, In::strided(values, count, stride)}, branches);
}

// Reads the whole row with a single get, whose item list alternates the leads of the further
// records with their values. With 60 values there are (60 - 1) / 25 = 2 leads, and the records
// hold 25, 25 and 10 values; with 25 values there are none. The caller's labels and values may
// already be overwritten when the result is false.
bool getFittedVecRow(int unit, Str<4>& acronym, Str<4>& half, double* values, std::size_t count,
                     std::size_t stride) {
  const auto perRecord = static_cast<std::size_t>(kVecRowValues);
  // The 8 columns before the values of each further record, read to see
  // that they are blank.
  std::vector<Str<8>> leads(count > perRecord ? (count - 1) / perRecord : 0);
  std::vector<In> items{acronym, half, In::strided(values, std::min(count, perRecord), stride)};
  for (std::size_t r = 0; r < leads.size(); ++r) {
    // The item refers to the element of leads that the read fills, so leads has its full size
    // before the list is built and must not grow afterwards.
    items.emplace_back(leads[r]);
    const std::size_t first = (r + 1) * perRecord;
    items.push_back(In::strided(values + first * stride, std::min(count - first, perRecord), stride));
  }
  get(unit, leads.empty() ? kFullRowLayout : "(2A4,25G12.5,/,(A8,25G12.5))", items);
  // lastReadShort tells of the latest read on the unit, so it is asked before any other read
  // there. With no leads, all_of is true and the length alone decides.
  return !lastReadShort(unit) && std::ranges::all_of(leads, [](const Str<8>& lead) { return lead.blank(); });
}

Got skipVecContinuations(int unit, std::int32_t values, unsigned branches) {
  Str<1> skipped;
  // Starts at 1 because the caller has read the first record: 60 values take three records, so two
  // are passed over. One character is enough, as each get consumes a whole record.
  for (std::int32_t r = 1; r < vecRowRecords(values); ++r)
    if (Got got = get(unit, "(A1)", {skipped}, branches); got != Got::Ok) return got;
  return Got::Ok;
}

bool getVecColumnLabels(int unit, std::span<Str<4>> acronyms, std::span<Str<4>> halves, std::int32_t p) {
  std::size_t cols = std::min({static_cast<std::size_t>(std::max(p, 0)), acronyms.size(), halves.size()});
  // Labels read before the end stay in the arrays, so after false the two spans may be partly
  // filled.
  for (std::size_t j = 0; j < cols; ++j)
    if (get(unit, "(2A4)", {acronyms[j], halves[j]}, kOnEnd) == Got::End) return false;
  return true;
}

void putNegativeSize(std::int32_t n, std::int32_t p) {
  put(kUnitScreen, "(/,' A count below zero in the size record ',2I4,/)", {n, p});
}

void refuseNegativeSize(std::int32_t n, std::int32_t p, int stop, EndRoutine end) {
  // Zero passes this test; a reader that cannot work with an empty matrix has to test for that
  // itself.
  if (n >= 0 && p >= 0) return;
  putNegativeSize(n, p);
  end(stop);
}

// The constant false lets a caller report and give up in one return statement. Any outcome other
// than End gets the message about an unreadable value.
bool startFileUnusable(Got got) {
  if (got == Got::End)
    put(kUnitScreen,
        "(/,' Starting vector ends before its last record',/,' ***** ERROR ***** starting vector initialised')");
  else
    put(kUnitScreen,
        "(/,' Starting vector holds a value that cannot be read',/,' ***** ERROR ***** starting vector initialised')");
  return false;
}

// The caller has already compared the counts; this only reports them, the file's first and the
// data's second.
bool startCountMismatch(std::int32_t count, std::int32_t n) {
  put(kUnitScreen,
      "(/,' Individuals in vector ',I3,' do not match those in data ',I3,/,"
      "' ***** ERROR ***** starting vector initialised')",
      {count, n});
  return false;
}

bool startAcronymMismatch(const Str<4>& file, const Str<4>& data) {
  put(kUnitScreen,
      "(/,' Acronyms in vector do not match those is data ',A4,1X,A4,/,"
      "' ***** ERROR ***** starting vector initialised')",
      {file, data});
  return false;
}

}  // namespace mds
