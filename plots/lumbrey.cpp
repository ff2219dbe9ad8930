// Lumbrey: the first two coordinates of a configuration drawn on the
// graphics screen, each point as its acronym in its colour. The two halves
// of a two-set solution are drawn in one picture. The user resets the
// plotting bounds between pictures.
#include <array>
#include <cstdint>
#include <span>

#include "common/fixedtext.h"
#include "common/labels.h"
#include "common/plotframe.h"
#include "common/plotkit.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/vecfile.h"

using namespace mds;

namespace {

constexpr int kMaxPoints = 200;

// Stop numbers.
constexpr int kStopDone = 0;
constexpr int kStopNoVector = 1;
constexpr int kStopNoAdaptor = 2;
constexpr int kStopTooMany = 3;

struct PlottingRecord {
  std::int32_t n = 0;
  std::array<float, 2 * kMaxPoints> xy{};  // the first coordinates, then the second
  PlotBounds bounds;
  PlotLayout layout;
  Heading heading;
  std::array<Label, kMaxPoints> acronyms, colours;
};

PlottingRecord rec;

// The tags of the first halves of two-set solutions: biplots, unfoldings,
// alternating least squares. The ALS tag stands in columns 78-80.
bool secondHalfFollows(const Heading& heading) {
  const std::string_view code = heading.sub(77, 79);
  return code == "BIP" || code == "UNF" || code == "ALS" || heading.sub(78, 80) == "ALS";
}

// Reads the first VEC file from unit 4 and, after the first half of a
// two-set solution, the second; returns the count of the first file's
// points.
std::int32_t rdvecs(Str<3>& code) {
  rec.n = 0;
  Heading first;
  std::int32_t n1 = 0;
  for (int file = 1;; ++file) {
    Heading heading;
    getVecHeading(kUnitIn, heading);
    code = heading.sub(77, 79);
    const bool twoSets = secondHalfFollows(heading);
    if (file == 2) {
      if (heading.sub(1, 76) != first.sub(1, 76))
        put(kUnitScreen, "(/,' Caution headings do not appear to match!!',/)");
      heading.at(80) = ' ';
    } else {
      first = heading;
    }
    hdjust(heading);
    put(kUnitScreen, "(/,' Input vector identified as',/,' ',A80,/)", {heading});
    rec.heading = heading;
    std::int32_t rows = 0, dims = 0;
    getVecSize(kUnitIn, rows, dims);
    const std::int32_t count = rows > 0 ? rows : 0;
    if (rec.n + count > kMaxPoints) {
      putFree(kUnitScreen, {"Too much data input"});
      endnow(kStopTooMany);
    }
    for (std::int32_t i = 0; i < count; ++i, ++rec.n) {
      const auto k = static_cast<std::size_t>(rec.n);
      getVecRow(kUnitIn, kPlotRowLayout, rec.acronyms[k], rec.colours[k], &rec.xy[k], 2, kMaxPoints);
      skipVecContinuations(kUnitIn, dims);
    }
    put(kUnitScreen, "('+Number of individuals ',I3,' solution in ',I1,' dimensions')", {rows, dims});
    if (file == 2) return n1;
    n1 = count;
    if (!twoSets) return n1;
    closeUnit(kUnitIn);
    FileName second;
    filnam("ON ", kUnitIn, "OLD", second, "Input the second vector for plotting [.VEC]");
    if (second.blank()) return n1;
    extchk(second, "VEC", "vec");
  }
}

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Lumbrey: plot of a configuration"});
  namePictures("lumbrey");
  FileName name;
  needInput(kUnitIn, name, "Input the vector for plotting [.VEC]", "VEC", kStopNoVector, WarningForm::Spaced, endnow);
  Str<3> code;
  const std::int32_t n1 = rdvecs(code);
  const auto n = static_cast<std::size_t>(rec.n);
  const std::span<const float> x(rec.xy.data(), n), y(rec.xy.data() + kMaxPoints, n);
  PlotBounds dialogue;
  range(x, dialogue.xlo, dialogue.xhi);
  range(y, dialogue.ylo, dialogue.yhi);
  for (;;) {
    const char reply = bounds(dialogue, code == "MDS");
    if (reply == 'S' || reply == 's') endnow(kStopDone);
    rec.bounds = widened(dialogue);
    std::span<Label> colours(rec.colours.data(), n);
    colour(colours.first(static_cast<std::size_t>(n1)), colours.subspan(static_cast<std::size_t>(n1)),
           n1 < rec.n ? " in the first vector" : "", " in the second vector");
    pictureCycle(rec.layout, endnow, kStopNoAdaptor, [&] {
      pltfrm(rec.layout, rec.bounds, rec.heading,
             {x, y, std::span<const Label>(rec.acronyms.data(), n), std::span<const Label>(rec.colours.data(), n)},
             false);
    });
  }
}
