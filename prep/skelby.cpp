// Skelby: a starting configuration of uniform random coordinates for the
// objects of a VEC or DIS file, written as a VEC file. Each object's label
// is copied from the input; the coordinates are drawn from three seeds typed
// by the user. No rows are stored, so the objects have no capacity.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/fixedtext.h"
#include "common/labels.h"
#include "common/matfile.h"
#include "common/random.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/safemath.h"
#include "common/vecfile.h"

using namespace mds;

namespace {

constexpr int kStopDone = 0;
constexpr int kStopNoInput = 1;
constexpr int kStopNoOutput = 2;
constexpr int kStopLabels = 3;
constexpr int kStopNegative = 4;

constexpr std::int32_t kMaxCoordinates = 100;

struct Input {
  Str<80> heading;
  std::int32_t n = 0;  // objects
  std::int32_t f = 0;  // the size record's second field: columns of a VEC file
  std::int32_t p = 0;  // coordinates to draw for each object
  // The records of the input from one label to the next.
  std::int32_t recordsPerObject = 1;
};

bool vectorFile(const FileName& name, std::int32_t f) {
  switch (kindByExtension(name, "VEC", "DIS")) {
    case ExtensionKind::First:
      return true;
    case ExtensionKind::Second:
      return false;
    case ExtensionKind::Neither:
      break;
  }
  put(kUnitScreen, f != 0 ? "(' Assumes vector format',/)" : "(' Assumes dissimilarity format',/)");
  return f != 0;
}

// The values in front of the labels: two-way or triadic, as the user says.
std::int64_t askValues(std::int64_t n) {
  for (;;) {
    put(kUnitScreen, "(/,' Do you wish to input two way dissimilarities',' [Y|N]? ')");
    const char c = keyAnswer();
    if (c == 'Y' || c == 'y') return n * (n - 1) / 2;
    if (c == 'N' || c == 'n') return n * (n - 1) * (n - 2) / 6;
  }
}

// A dimension below zero draws no coordinate, as 0 does.
std::int32_t askDimensions() {
  put(kUnitScreen, "(/,' What dimension solution vector is required?',' (< ',i3,') ')", {kMaxCoordinates});
  double x = 0.0;
  getFree(kUnitKeys, {x});
  return std::clamp(typedCount(x), 0, kMaxCoordinates);
}

// One value a record, read and not kept.
void skipValues(std::int64_t count) {
  double value = 0.0;
  for (std::int64_t k = 0; k < count; ++k) getFree(kUnitIn, {value});
}

// The objects, and the columns of a VEC file, cannot be fewer than none.
void refuseNegative(const Input& in, bool vector) {
  if (vector || in.n < 0) refuseNegativeSize(in.n, in.f, kStopNegative);
}

// The records of the input up to the next label, then the label.
bool nextLabel(std::int32_t skip, Label& acronym, Label& half) {
  Str<1> skipped;
  for (std::int32_t r = 0; r < skip; ++r)
    if (get(kUnitIn, "(A1)", {skipped}, kOnEnd) == Got::End) return false;
  return get(kUnitIn, "(2A4)", {acronym, half}, kOnEnd) == Got::Ok;
}

void writeRows(const Input& in) {
  std::array<double, kMaxCoordinates> values{};
  std::span<const double> row(values.data(), static_cast<std::size_t>(in.p));
  const std::string_view layout = fullRowLayout(in.p);
  Label acronym, half;
  for (std::int32_t i = 1; i <= in.n; ++i) {
    if (!nextLabel(i == 1 ? 0 : in.recordsPerObject - 1, acronym, half)) {
      put(kUnitScreen, "(//,' Insufficient acronyms to copy',//)");
      endrun(kStopLabels);
    }
    for (double& v : std::span(values).first(static_cast<std::size_t>(in.p))) v = uniran();
    put(kUnitOut, layout, {acronym, half, row});
  }
}

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Skelby: a random starting configuration"});
  FileName input, output;
  filnam("ON ", kUnitIn, "OLD", input, "Prepared standard data file [.DIS or .VEC]");
  if (input.blank()) endrun(kStopNoInput);
  Input in;
  getVecHeading(kUnitIn, in.heading);
  getVecSize(kUnitIn, in.n, in.f);
  const bool vector = vectorFile(input, in.f);
  refuseNegative(in, vector);
  if (vector) {
    in.p = std::min(in.f, kMaxCoordinates);
    in.recordsPerObject = vecRowRecords(in.f);
  } else {
    std::int64_t values = askValues(in.n);
    in.p = askDimensions();
    skipValues(values);
  }
  needOutput(kUnitOut, output, "File for generated random vector [.VEC]", kStopNoOutput);
  putVecHeading(kUnitOut, taggedHeading<80>(in.heading, kTagRandom));
  putVecSize(kUnitOut, in.n, in.p);
  put(kUnitScreen, "(/,' Input random number seeds (three integers) ')");
  RandomState& seeds = randomState();
  getFree(kUnitKeys, {seeds.ix, seeds.iy, seeds.iz});
  writeRows(in);
  endrun(kStopDone);
}
