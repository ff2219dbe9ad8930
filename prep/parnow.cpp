// Parnow: dissimilarities between the rows of one or more files of data
// vectors (or between their columns, when the data are transposed), by one
// of eleven measures, written as one file of dissimilarities that holds one
// matrix for each data file.
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "common/disfile.h"
#include "common/fixedtext.h"
#include "common/labels.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/vecfile.h"
#include "prep/datamatrix.h"
#include "prep/measures.h"
#include "prep/measurewrite.h"
#include "prep/menu.h"

using namespace mds;

namespace {

constexpr int kStopNoEcho = 1;
constexpr int kStopTooManyFiles = 2;
constexpr int kStopRows = 3;
constexpr int kStopColumns = 4;
constexpr int kStopNoOutput = 5;
constexpr int kStopNegative = 6;
constexpr int kStopReopen = 7;
constexpr int kStopObjects = 8;
constexpr int kStopInversion = 9;
// 10: a dissimilarity beyond the range, kStopMeasureOverflow of writeMeasure.

constexpr std::int32_t kMaxFiles = 10;
// The rows, or the columns when the data are transposed.
constexpr std::int32_t kMaxObjects = std::max(kMaxDataRows, kMaxDataColumns);

// The layout of a data row: the label columns skipped, then the values,
// continued on further records of 8 blanks and up to 25 values each.
constexpr const char* kRowLayout = "(8X,25G12.5)";

struct Answers {
  Measure measure = kEuclidean;
  bool transpose = false;
  bool standardise = false;
};

struct Inputs {
  std::array<FileName, kMaxFiles> names;
  std::int32_t count = 0;
  std::int32_t firstColumns = 0;  // the first file's column count
  std::int32_t objects = 0;       // the first file's number of objects
};

struct Labels {
  std::array<Label, kMaxObjects> acronyms;
  std::array<Label, kMaxObjects> halves;
};

void menuHeading(int unit) { put(unit, "(/,' Select index number of required coefficient',/)"); }

std::string_view measureName(std::int32_t k) { return kMeasureNames[static_cast<std::size_t>(k - 1)].menu; }

bool refusesNegatives(Measure m) { return m == kCanberra || m == kBrayCurtis || m == kBhattacharyya; }

void warnOfNegatives() {
  for (int unit : {kUnitScreen, kUnitEcho}) {
    putFree(unit, {" "});
    putFree(unit, {"Measure will not cope with negative values"});
  }
}

// Only Y and N, in either case, are taken.
bool askYesNo(std::initializer_list<Out> question) {
  for (;;) {
    put(kUnitScreen, "(' ',A,A)", {" "});
    put(kUnitScreen, "(' ',A,A)", question);
    const char c = keyAnswer();
    if (c == 'Y' || c == 'y') return true;
    if (c == 'N' || c == 'n') return false;
  }
}

// The heading and the size record of a data file on unit 4, within the
// capacity of the data matrix.
void readSizes(Str<80>& heading, std::int32_t& n, std::int32_t& m) {
  getVecHeading(kUnitIn, heading);
  putBoth("(/,' Input data is ',A80,/)", {heading});
  getVecSize(kUnitIn, n, m);
  if (n > kMaxDataRows || n < 1) {
    putFree(kUnitScreen, {n < 1 ? "Too little data input" : "Too much data input"});
    endrun(kStopRows);
  }
  if (m > kMaxDataColumns || m < 1) {
    putFree(kUnitScreen, {m < 1 ? "Too little data input" : "Too much data input"});
    endrun(kStopColumns);
  }
}

// Every matrix of the output must be one of the same objects.
void checkObjects(const Answers& a, const Inputs& in, const Str<80>& heading, std::int32_t n, std::int32_t m) {
  if ((a.transpose ? m : n) == in.objects) return;
  putBoth(
      a.transpose ? "(/,' Error, mis-match of data columns in ',A80)" : "(/,' Error, mis-match of data rows in ',A80)",
      {heading});
  endrun(kStopObjects);
}

// The first pass: the names of the data files, each file's sizes checked.
Inputs askInputs(const Answers& a) {
  Inputs in;
  for (;;) {
    std::int32_t nf = in.count + 1;
    FileName name;
    if (nf == 2)
      put(kUnitScreen, "(' ',A,A)", {"Note that additional data files may be required, for example", " MORVATH."});
    filnam("ON ", kUnitIn, "OLD", name,
           nf == 1 ? "Input the raw data file [.VEC]" : "Enter filename for more data [.VEC] or press return");
    if (name.blank()) {
      if (nf == 1) continue;
      return in;
    }
    if (nf > kMaxFiles) {
      putFree(kUnitScreen, {"Too many files required"});
      endrun(kStopTooManyFiles);
    }
    extchk(name, "VEC", "vec");
    in.names[static_cast<std::size_t>(nf - 1)] = name;
    in.count = nf;
    Str<80> heading;
    std::int32_t n = 0;
    std::int32_t m = 0;
    readSizes(heading, n, m);
    if (nf == 1) {
      in.firstColumns = m;
      in.objects = a.transpose ? m : n;
    }
    checkObjects(a, in, heading, n, m);
    // The second pass reads the file again.
    readAgainLater(kUnitIn);
    closeUnit(kUnitIn);
  }
}

std::int32_t recordsPerRow(std::int32_t m) { return (m + kVecRowValues - 1) / kVecRowValues; }

void readRows(DataMatrix& d) {
  for (std::int32_t i = 1; i <= d.n; ++i)
    get(kUnitIn, kRowLayout, {In::strided(&d(i, 1), static_cast<std::size_t>(d.m), DataMatrix::kLd)});
}

void negchk(const DataMatrix& d) {
  if (!anyNegative(d)) return;
  for (int unit : {kUnitScreen, kUnitEcho}) {
    putFree(unit, {" "});
    putFree(unit, {"Negative values inappropriate for this measure."});
    putFree(unit, {"Programme terminated."});
    putFree(unit, {" "});
  }
  endrun(kStopNegative);
}

// The second pass: each data file read again and its matrix written.
void writeMatrices(const Answers& a, const Inputs& in, DataMatrix& d, MeasureWork& work) {
  for (std::int32_t f = 1; f <= in.count; ++f) {
    const FileName& name = in.names[static_cast<std::size_t>(f - 1)];
    if (!openOld(kUnitIn, systemName(name))) {
      putBoth("(/,' Data file ',A,' can no longer be opened',/)", {name.trimmed()});
      endrun(kStopReopen);
    }
    Str<80> heading;
    readSizes(heading, d.n, d.m);
    checkObjects(a, in, heading, d.n, d.m);
    if (d.m != in.firstColumns) putBoth("(/,' Warning, mis-match of data columns in ',A80)", {heading});
    if (f == 1) {
      std::int32_t ways = a.measure == kTriadic ? 3 : 2;
      put(kUnitOut, "(A64,'- ',A3,I1)",
          {heading, kMeasureNames[static_cast<std::size_t>(a.measure - 1)].acronym, ways});
      if (in.count > 1) putBoth("(/,' As a universal heading adopts ',A80)", {heading});
    }
    readRows(d);
    if (refusesNegatives(a.measure)) negchk(d);
    if (a.measure == kCorrelation && !a.transpose && f == 1)
      put(kUnitScreen,
          "(/,' Usually correlation is employed to examine the',' attributes.',/,"
          "' Rerun the programme if the data needs transposing.')");
    if (a.transpose) transp(d);
    if (f == 1) putDisSize(kUnitOut, d.n, in.count);
    if (a.standardise) {
      if (in.count > 1) putBoth("(/,' Scales - ',A,/)", {heading});
      scale1(d);
    }
    if (writeMeasure(a.measure, d.view(), work) != 0) endrun(kStopInversion);
    if (f != in.count) closeUnit(kUnitIn);
  }
}

// LABRD1: the row labels of the data file on unit 4, from the first record
// of each row.
void labrd1(Labels& l, std::int32_t n, std::int32_t m) {
  rewindUnit(kUnitIn);
  Str<1> skipped;
  get(kUnitIn, "(A1)", {skipped});
  get(kUnitIn, "(A1)", {skipped});
  for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
    get(kUnitIn, "(2A4)", {l.acronyms[i], l.halves[i]});
    for (std::int32_t r = 1; r < recordsPerRow(m); ++r) get(kUnitIn, "(A1)", {skipped});
  }
}

// LABRD2: the column labels that follow the rows; generated when the file
// has too few.
void labrd2(Labels& l, std::int32_t n) {
  if (!getVecColumnLabels(kUnitIn, l.acronyms, l.halves, n))
    acrblk(l.acronyms, l.halves, n, 'A', MessageSpacing::Before);
}

// The acronym of each matrix: the first four characters of the file names
// that differ, at one position, from those of the first file in every
// other file.
void writeMatrixAcronyms(const Inputs& in) {
  putBoth("(/,' Attempts to select appropriate acronyms for the data files',/)");
  const FileName& first = in.names[0];
  std::size_t position = 0;
  for (std::size_t p = 1; p <= 17 && position == 0; ++p) {
    bool differ = true;
    for (std::int32_t f = 2; f <= in.count; ++f)
      if (in.names[static_cast<std::size_t>(f - 1)].sub(p, p + 3) == first.sub(p, p + 3)) differ = false;
    if (differ) position = p;
  }
  if (position == 0) {
    putBoth("(/,' Failed to locate suitable acronyms in file headings!!',/)");
    position = 1;
  }
  std::array<Label, kMaxFiles> acronyms;
  for (std::size_t f = 0; f < static_cast<std::size_t>(in.count); ++f)
    acronyms[f] = in.names[f].sub(position, position + 3);
  std::span<const Label> used(acronyms.data(), static_cast<std::size_t>(in.count));
  putBoth("((10(' ',A4)))", {used});
  putDisMatrixAcronyms(kUnitOut, used);
}

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Parnow: dissimilarities from data vectors"});
  FileName echo, output;
  needEcho(echo, kStopNoEcho);
  Answers a;
  a.measure = static_cast<Measure>(askMenu({menuHeading, kMeasureCount, measureName}));
  if (refusesNegatives(a.measure)) warnOfNegatives();
  a.transpose = askYesNo({"Do you wish to transpose the input data,", " analysis by rows is assumed [Y|N]? "});
  put(kUnitEcho, "(A80)");
  a.standardise = askYesNo({"Do you wish to standardize the columns [Y|N]? "});
  Inputs in = askInputs(a);
  needOutput(kUnitOut, output, "Ouput of the dissimilarities for scaling [.DIS]", kStopNoOutput);
  DataMatrix d;
  MeasureWork work;
  writeMatrices(a, in, d, work);
  Labels labels;
  if (a.transpose)
    labrd2(labels, d.n);
  else
    labrd1(labels, d.n, d.m);
  if (in.count > 1) writeMatrixAcronyms(in);
  putDisLabels(kUnitOut, labels.acronyms, labels.halves, d.n);
  endrun(0);
}
