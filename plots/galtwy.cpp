// Galtwy: the Shepard diagram of a scaling solution on the graphics screen,
// each pair a small star at (dissimilarity, distance) and the disparities a
// line through the points in file order. An ALS file's pairs belong to
// numbered subjects: after the picture of all of them, single subjects are
// drawn on request. The pairs are not kept: each picture reads the file
// twice, for the bounds and to draw.
#include <cstdint>
#include <span>
#include <string_view>

#include "common/fixedtext.h"
#include "common/labels.h"
#include "common/plotframe.h"
#include "common/plotkit.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/safemath.h"
#include "common/shefile.h"
#include "platform/graphics.h"

using namespace mds;

namespace {

// Stop numbers.
constexpr int kStopDone = 0;
constexpr int kStopNoFile = 1;
constexpr int kStopNoAdaptor = 2;
constexpr int kStopOverflow = 3;

constexpr std::int32_t kAllSubjects = 999;
constexpr int kSubjectList = 20;

// Kinds of the size record.
constexpr std::int32_t kKindAls = kAlsKind;
constexpr std::int32_t kKindShe = kSheKind;

struct DiagramRecord {
  PlotBounds bounds;
  PlotLayout layout;
};

DiagramRecord diagram;

struct Pair {
  float delta = 0.0f;      // dissimilarity
  float second = 0.0f;     // distance, or the ALS file's d hat
  float disparity = 0.0f;  // SHE files only
  std::int32_t subject = 0;
};

Pair readPair(std::int32_t kind) {
  Pair p;
  Str<8> code;
  if (kind == kKindShe) {
    double delta = 0.0, d = 0.0, dhat = 0.0;
    getShePair(kUnitIn, code, delta, d, dhat);
    p.delta = static_cast<float>(delta);
    p.second = static_cast<float>(d);
    p.disparity = static_cast<float>(dhat);
  } else {
    get(kUnitIn, kAlsPairLayout, {code, p.delta, p.second, p.subject});
  }
  return p;
}

// Whether a pair is drawn.
bool subjsl(std::int32_t kind, std::int32_t subj, std::int32_t subject) {
  return kind == kKindShe || subj == kAllSubjects || subj == subject;
}

// Records of pairs that are read: those of the two kinds known.
std::int32_t pairRecords(std::int32_t nrec, std::int32_t kind) {
  return kind == kKindAls || kind == kKindShe ? nrec : 0;
}

// The heading of a single subject's picture: "Subj", the number in two
// columns, then the file's heading less its last 8 columns.
void prefixSubject(Heading& heading, std::int32_t subj) {
  Heading shifted;
  shifted.setSub(9, 80, heading.sub(1, 72));
  shifted.setSub(1, 8, "Subj");
  if (subj >= 0 && subj <= 99) {
    if (subj / 10 != 0) shifted.at(6) = static_cast<char>('0' + subj / 10);
    shifted.at(7) = static_cast<char>('0' + subj % 10);
  } else if (subj >= -9 && subj <= -1) {
    shifted.at(6) = '-';
    shifted.at(7) = static_cast<char>('0' - subj);
  } else {
    shifted.setSub(6, 7, "**");
  }
  heading = shifted;
}

struct PixelScale {
  float sx, ox, sy, oy;
  int px(float u) const { return toInt(u * sx + ox); }
  int py(float v) const { return toInt(v * sy + oy); }
};

// A star of four strokes, each a hundredth of its axis range long.
void pointStar(float x, float y, const PixelScale& s) {
  const PlotBounds& b = diagram.bounds;
  const float rx = (b.xhi - b.xlo) / 200.0f;
  const float ry = (b.yhi - b.ylo) / 200.0f;
  const int colour = diagram.layout.colour;
  platform::txtfg(colour);
  platform::drline(s.px(x - rx), s.py(y), s.px(x + rx), s.py(y), colour);
  platform::drline(s.px(x), s.py(y - ry), s.px(x), s.py(y + ry), colour);
  platform::drline(s.px(x + rx), s.py(y + ry), s.px(x - rx), s.py(y - ry), colour);
  platform::drline(s.px(x + rx), s.py(y - ry), s.px(x - rx), s.py(y + ry), colour);
}

// The bounds of the picture of the pairs that subj selects, read from
// unit 4's pair records on.
PlotBounds pairBounds(std::int32_t kind, std::int32_t pairs, std::int32_t subj) {
  float xmin = 999.0f, ymin = 999.0f, xmax = 0.0f, ymax = 0.0f;
  for (std::int32_t r = 1; r <= pairs; ++r) {
    const Pair p = readPair(kind);
    if (!subjsl(kind, subj, p.subject)) continue;
    if (p.delta < xmin) xmin = p.delta;
    if (p.delta > xmax) xmax = p.delta;
    if (p.second < ymin) ymin = p.second;
    if (p.second > ymax) ymax = p.second;
    if (kind != kKindAls) {
      if (p.disparity < ymin) ymin = p.disparity;
      if (p.disparity > ymax) ymax = p.disparity;
    }
  }
  PlotBounds b = widened({xmin, xmax, ymin, ymax});
  widenZeroRange(b.xlo, b.xhi);
  widenZeroRange(b.ylo, b.yhi);
  return b;
}

// Values beyond the range of the plotting record end the run before a
// picture is begun: the bounds of all pairs cover every picture's.
void checkRange() {
  Heading heading;
  get(kUnitIn, "(A80)", {heading});
  std::int32_t nrec = 0, kind = 0;
  getSheSize(kUnitIn, nrec, kind);
  const bool finite = finiteBounds(pairBounds(kind, pairRecords(nrec, kind), kAllSubjects));
  rewindUnit(kUnitIn);
  if (finite) return;
  endTooLarge("The values are too large to plot, the diagram overflows", kStopOverflow, endnow, Told::Screen);
}

// Draws the diagram of the pairs that subj selects, from unit 4's heading
// on; for an ALS file, subj becomes the subject of the last pair record.
void fitdgm(std::int32_t& subj) {
  Heading heading;
  get(kUnitIn, "(A80)", {heading});
  if (subj != kAllSubjects) prefixSubject(heading, subj);
  blksqz(heading);
  std::int32_t nrec = 0, kind = 0;
  getSheSize(kUnitIn, nrec, kind);
  const std::int32_t pairs = pairRecords(nrec, kind);

  PlotBounds& b = diagram.bounds;
  b = pairBounds(kind, pairs, subj);

  const PlotLayout& l = diagram.layout;
  drawFrame(l, b, heading, "delta ij", kind == kKindAls ? "d hat" : "d & d hat");
  const PlotBox box = plotBox(l);
  const float x1 = static_cast<float>(box.x1), x2 = static_cast<float>(box.x2);
  const float y1 = static_cast<float>(box.y1), y2 = static_cast<float>(box.y2);
  PixelScale s{};
  s.sx = sdiv(x2 - x1, b.xhi - b.xlo);
  s.ox = x1 - b.xlo * s.sx;
  s.sy = sdiv(y1 - y2, b.yhi - b.ylo);
  s.oy = y2 - b.ylo * s.sy;

  rewindUnit(kUnitIn);
  get(kUnitIn, "(A80)", {heading});
  getSheSize(kUnitIn, nrec, kind);
  platform::txtfg(l.colour);
  int lastX = 0, lastY = 0;
  std::int32_t lastSubject = subj;
  for (std::int32_t r = 1; r <= pairs; ++r) {
    const Pair p = readPair(kind);
    lastSubject = p.subject;
    if (!subjsl(kind, subj, p.subject)) continue;
    pointStar(p.delta, p.second, s);
    if (kind == kKindAls) continue;
    const int px = s.px(p.delta), py = s.py(p.disparity);
    if (r != 1) platform::drline(lastX, lastY, px, py, l.colour);
    lastX = px;
    lastY = py;
  }
  if (kind == kKindAls && pairs > 0) subj = lastSubject;
}

// The subjects to draw, typed in six-column fields; blank fields read 0.
std::int32_t askSubjects(std::int32_t subjects, std::int32_t (&list)[kSubjectList]) {
  for (;;) {
    put(kUnitScreen,
        "(' Would you like to see any of the ',I2,' subjects ?',/,' Input the subject numbers [20I6], skips on null ',/)",
        {subjects});
    for (std::int32_t& s : list) s = 0;
    Got got = get(kUnitKeys, "(20I6)", {std::span<std::int32_t>(list)}, kOnBoth);
    if (got == Got::Error) continue;
    std::int32_t k = 0;
    if (got == Got::Ok)
      for (std::int32_t i = 1; i <= kSubjectList; ++i)
        if (list[i - 1] != 0) k = i;
    return k;
  }
}

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Galtwy: Shepard diagram"});
  namePictures("galtwy");
  FileName name;
  filnam("ON ", kUnitIn, "OLD", name, "Input the vector for plotting [.SHE]");
  if (name.blank()) endnow(kStopNoFile);
  const Str<3> given = givenExtension(name);
  if (!(given == "ALS" || given == "als")) extchk(name, "SHE", "she");
  Heading heading;
  get(kUnitIn, "(A80)", {heading});
  blksqz(heading);
  put(kUnitScreen, "(/,' Input file identified as',/,' ',A80,/)", {heading});
  rewindUnit(kUnitIn);
  checkRange();

  pressReturnToPlot();
  const int adaptor = enterPlotting(endnow, kStopNoAdaptor);
  std::int32_t subj = kAllSubjects;
  plotSetup(adaptor, diagram.layout);
  fitdgm(subj);
  closePicture(true);
  if (subj <= 1 || subj == kAllSubjects) endnow(kStopDone);

  std::int32_t list[kSubjectList];
  const std::int32_t k = askSubjects(subj, list);
  if (k == 0) endnow(kStopDone);
  for (std::int32_t i = 0; i < k; ++i) {
    rewindUnit(kUnitIn);
    subj = list[i];
    plotSetup(adaptor, diagram.layout);
    fitdgm(subj);
    closePicture(false);
  }
  endnow(kStopDone);
}
