/*
 * Draws a configuration of points as text on a graphics screen and prepares what the drawing
 * needs. Bounds taken from the data can be widened or reset in a dialogue, and colour names become
 * codes that drawPoints decodes later. A picture depends on order: plotSetup fills the layout,
 * drawFrame writes the texts and axes, and the points follow, since they find occupied cells by
 * comparing the screen with a background character. Frame and points must be given the same layout
 * and bounds, or the points no longer agree with the tick values.
 */
#include "common/plotkit.h"

#include <algorithm>
#include <cmath>

#include "common/records.h"
#include "common/safemath.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graphics.h"

namespace mds {

// Index k - 1 holds the name of colour number k, so "RED " at index 3 is colour 4. It carries a
// blank because names are compared as labels of four characters.
const std::array<Label, kColourCount> kColourNames = {"BLUE", "GREE", "CYAN", "RED ", "MAGE", "BROW", "LGRA", "DGRA",
                                                     "LBLU", "LGRE", "LCYA", "LRED", "LMAG", "YELL", "WHIT"};

namespace {

template <typename T>
void extent(std::span<const T> values, float& low, float& high) {
  // Empty input gives the range 0 to 0. Values are narrowed to float before they are compared, so
  // doubles that differ only beyond float precision count as equal.
  low = high = values.empty() ? 0.0f : static_cast<float>(values[0]);
  for (std::size_t i = 1; i < values.size(); ++i) {
    float v = static_cast<float>(values[i]);
    if (v > high) high = v;
    if (v < low) low = v;
  }
}

template <typename T>
void findRange(std::span<const T> values, float& low, float& high) {
  extent(values, low, high);
  if (high - low <= 0.1f) {
    put(kUnitScreen, "(' Range too narrow, automatic adjustment used')");
    widenZeroRange(low, high);
  }
}

Label upperCase(const Label& s) {
  Label u = s;
  for (std::size_t i = 1; i <= Label::size(); ++i)
    if (u.at(i) >= 'a' && u.at(i) <= 'z') u.at(i) = static_cast<char>(u.at(i) - 'a' + 'A');
  return u;
}

Label colourCode(int k) {
  // The marks fill positions 1 and 2, the digits 3 and 4: colour 7 becomes ^^07 and colour 12
  // ^^12, the form that colourNumber reads back.
  Label code = "^^";
  code.at(3) = static_cast<char>('0' + k / 10);
  code.at(4) = static_cast<char>('0' + k % 10);
  return code;
}

bool isCode(const Label& s) { return s.at(1) == '^' && s.at(2) == '^'; }

// Step 1 for the rows, step 2 for the columns: names of free colours.
void takeNamed(std::span<Label> names, bool (&taken)[kColourCount + 1]) {
  for (int k = 1; k <= kColourCount; ++k) {
    // The test comes before the labels are gone through, so equal names within one set share a
    // code, while a name that an earlier set used stays a text for takeFree. With RED among both
    // rows and columns, the rows get ^^04 and the column is given another colour.
    if (taken[k]) continue;
    for (Label& n : names)
      if (upperCase(n) == kColourNames[static_cast<std::size_t>(k - 1)]) {
        n = colourCode(k);
        taken[k] = true;
      }
  }
}

constexpr std::string_view kResetLayout = "(' Resets colour \"',A4,'\" as \"',A4,'\"',A)";
constexpr std::string_view kSpacedResetLayout = "(/,' Resets colour \"',A4,'\" as \"',A4,'\"',A)";

// Every text that is not yet a code gets the highest free colour.
void takeFree(std::span<Label> names, bool (&taken)[kColourCount + 1], std::string_view ending,
              std::string_view layout = kResetLayout) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (isCode(names[i])) continue;
    // The search runs down from 15: with 15 and 13 taken, the next two texts get 14 and 12.
    int k = kColourCount;
    while (k >= 1 && taken[k]) --k;
    // With all 15 colours in use the label shares colour 15, because drawPoints needs a code with
    // digits in every label.
    if (k < 1) {
      put(kUnitScreen, "(' Too many colours required')");
      k = kColourCount;
    }
    taken[k] = true;
    // The copy is needed because the loop below overwrites names[i] itself, after which later
    // labels with the same text would no longer match. Texts are compared exactly here, so two
    // unknown names that differ in case get separate colours.
    const Label old = names[i];
    put(kUnitScreen, layout, {old, kColourNames[static_cast<std::size_t>(k - 1)], ending});
    for (Label& n : names)
      if (n.view() == old.view()) n = colourCode(k);
  }
}

}  // namespace

void vecrng(std::span<const float> values, float& low, float& high) { extent(values, low, high); }
void range(std::span<const double> values, float& low, float& high) { findRange(values, low, high); }
void range(std::span<const float> values, float& low, float& high) { findRange(values, low, high); }

PlotBounds widened(const PlotBounds& b) {
  // Both widths are taken from the bounds as given: 0 to 10 becomes -1 to 11, and a zero width
  // stays zero.
  const float h = (b.xhi - b.xlo) / 10.0f;
  const float v = (b.yhi - b.ylo) / 10.0f;
  return {b.xlo - h, b.xhi + h, b.ylo - v, b.yhi + v};
}

bool finiteBounds(const PlotBounds& b) {
  return std::isfinite(b.xlo) && std::isfinite(b.xhi) && std::isfinite(b.ylo) && std::isfinite(b.yhi);
}

// Asks until a reply settles the matter: an unknown key or unreadable numbers leave the switch but
// not the loop, and the question returns with the bounds unchanged. The reply keeps the case in
// which it was typed, so callers must accept both.
char bounds(PlotBounds& b, bool ratioOnNo) {
  for (;;) {
    put(kUnitScreen,
        "(/,2(' ',A,' plotting bounds are ',2(F9.4,1X),/),/,' Do you wish to reset these values ',"
        "' X(axis), Y(axis), B(oth), N(o) or S(top) ? ')",
        {"X-axis", b.xlo, b.xhi, "Y-axis", b.ylo, b.yhi});
    const char r = keyAnswer('s');
    switch (r) {
      case 'N':
      case 'n':
        if (ratioOnNo) pltrat(b);
        return r;
      case 'S':
      case 's':
        return r;
      case 'B':
      case 'b': {
        put(kUnitScreen,
            "(' Plot ratio will be ignored. ',/,' Input values [x1,x2], [y1,y2] as comma separated values.',/)");
        // Input goes to a copy because getFree may have stored some values before it meets a bad
        // one. The copy starts from the present bounds, so a null value between commas keeps the
        // old number.
        PlotBounds typed = b;
        Got got = getFree(kUnitKeys, {typed.xlo, typed.xhi, typed.ylo, typed.yhi}, kOnBoth);
        if (got == Got::End) return 's';
        if (got == Got::Ok) {
          b = typed;
          return r;
        }
        break;
      }
      case 'X':
      case 'x':
      case 'Y':
      case 'y': {
        const bool across = r == 'X' || r == 'x';
        put(kUnitScreen, "(' Plot ratio will be imposed.',' Input values ',A,' as comma separated values.',/)",
            {across ? "[x1,x2]" : "[y1,y2]"});
        PlotBounds typed = b;
        Got got = across ? getFree(kUnitKeys, {typed.xlo, typed.xhi}, kOnBoth)
                         : getFree(kUnitKeys, {typed.ylo, typed.yhi}, kOnBoth);
        if (got == Got::End) return 's';
        if (got == Got::Ok) {
          b = typed;
          // pltrat widens one of the two pairs, which can be the pair just typed, so the final
          // bounds may be wider than the input.
          pltrat(b);
          return r;
        }
        break;
      }
      default:
        break;
    }
  }
}

void colour(std::span<Label> rows, std::span<Label> columns, std::string_view rowEnding,
            std::string_view columnEnding) {
  bool taken[kColourCount + 1] = {};
  // Names are matched in both sets before free colours are given out; otherwise an unknown row
  // name could use up a colour that a column asks for by name. Rows go first and so win a name
  // that both sets use.
  takeNamed(rows, taken);
  takeNamed(columns, taken);
  takeFree(rows, taken, rowEnding);
  takeFree(columns, taken, columnEnding);
}

void colset(std::span<Label> names, bool lineBefore) {
  bool taken[kColourCount + 1] = {};
  takeNamed(names, taken);
  takeFree(names, taken, "", lineBefore ? kSpacedResetLayout : kResetLayout);
}

// Expects a finished code: ^^12 gives 10 * 1 + 2 = 12. Other text gives a meaningless number.
int colourNumber(const Label& code) { return 10 * (code.at(3) - '0') + (code.at(4) - '0'); }

void hdjust(Heading& heading) { blksqz(heading); }

std::int32_t boxLength(const PlotLayout& layout, float right, float left, float top, float bottom, std::int32_t across,
                       std::int32_t down) {
  // One of across and down is 1 and the other 0, which picks columns and width or rows and height.
  // A box from 20 to 90 per cent on 80 columns holds 70 / 100 * 80 = 56 characters; the 0.5 rounds
  // to the nearest whole cell.
  const float cells = static_cast<float>(layout.columns * across + layout.rows * down);
  return toInt(((right - left) * static_cast<float>(across) + (bottom - top) * static_cast<float>(down)) / 100.0f *
                   cells +
               0.5f);
}

void txtbox(const PlotLayout& layout, float right, float left, float top, float bottom, std::int32_t across,
            std::int32_t down, std::string_view text, bool clearEnds) {
  const std::int32_t used = std::max<std::int32_t>(1, static_cast<std::int32_t>(usedLength(text)));
  const std::int32_t box = boxLength(layout, right, left, top, bottom, across, down);
  // The text's own size is in the minimum for the empty text, whose used length was raised to 1;
  // without it the loop would read past its end.
  const std::int32_t k = std::min({used, box, static_cast<std::int32_t>(text.size())});
  const std::int32_t half = k / 2;
  // The start lies half the text before the centre, along the writing direction alone. Ten
  // characters between 20 and 90 per cent of 80 columns start at 55 * 80 / 100 - 5 + 0.5, cut to
  // column 39.
  const std::int32_t column = toInt((right + left) / 2.0f * static_cast<float>(layout.columns) / 100.0f -
                                    static_cast<float>(half * across) + 0.5f);
  const std::int32_t row = toInt((top + bottom) / 2.0f * static_cast<float>(layout.rows) / 100.0f -
                                 static_cast<float>(half * down) + 0.5f);
  // The blanks at the ends only where they fall on the screen: a cursor
  // move outside the window would leave the cursor on another cell.
  const auto blank = [&](std::int32_t c, std::int32_t r) {
    if (c < 1 || r < 1 || c > layout.columns || r > layout.rows) return;
    platform::setcur(c, r);
    platform::putch(' ', 1);
  };
  if (clearEnds) blank(column - across, row - down);
  platform::setcur(column, row);
  for (std::int32_t i = 1; i <= k; ++i) {
    platform::putch(text[static_cast<std::size_t>(i - 1)], 1);
    // The step starts from where the cursor stands after the write, so neighbouring cells are
    // filled only if putch leaves it on the cell just written.
    const int r = platform::currow();
    const int c = platform::curcol();
    platform::setcur(c + across, r + down);
  }
  if (clearEnds) blank(column + k * across, row + k * down);
}

void headingBox(const PlotLayout& layout, std::string_view heading, TextPlacement placement) {
  const Margins& m = layout.margins;
  txtbox(layout, static_cast<float>(100 - m.f), static_cast<float>(m.d + m.e + placement.headingShift), 1.0f,
         static_cast<float>(m.a), 1, 0, heading, placement.clearEnds);
}

void drawFrame(const PlotLayout& layout, const PlotBounds& bounds, const Heading& heading, std::string_view across,
               std::string_view down, TextPlacement placement) {
  const Margins& m = layout.margins;
  platform::scrunt(kUnitOut2);
  platform::txtbg(2);
  platform::txtfg(layout.colour);
  platform::viewpt(1, 1, layout.maxX, layout.maxY);
  platform::border(1);
  // The text window covers the whole grid before a text is placed, since txtbox counts its cells
  // from 1 over the full columns and rows.
  platform::txtwin(1, 1, layout.columns, layout.rows);
  const auto pc = [](std::int32_t v) { return static_cast<float>(v); };
  headingBox(layout, heading, placement);
  txtbox(layout, pc(100 - m.f), pc(m.d + m.e), pc(100 - m.c), 100.0f, 1, 0, Heading(across), placement.clearEnds);
  txtbox(layout, pc(m.d), 1.0f, pc(m.a), pc(100 - m.b - m.c), 0, 1, Heading(down), placement.clearEnds);
  axfrm(layout);
  axtick(layout, bounds);
}

namespace {

// The mapping onto a screen of `across` by `down` units, cells or pixels.
CellScale scaleOnto(std::int32_t across, std::int32_t down, const Margins& m, const PlotBounds& b) {
  // The right strip is subtracted twice. With 80 columns, d + e = 20 and f = 10, x from 0 to 10
  // gets 4.8 cells a unit from offset 16, so x = 10 falls on column 64 while the box ends at 72.
  const float sx = sdiv(static_cast<float>(across * (100 - (m.d + m.e) - 2 * m.f)), (b.xhi - b.xlo) * 100.0f);
  const float ox = static_cast<float>(across * (m.d + m.e)) / 100.0f - b.xlo * sx;
  // The difference is ylo - yhi, so the scale is negative: rows count downwards while y grows
  // upwards. yhi lands at the lower edge of the top strip.
  const float sy = sdiv(static_cast<float>(down * (100 - m.a - m.b - m.c)), (b.ylo - b.yhi) * 100.0f);
  const float oy = static_cast<float>(down * m.a) / 100.0f - b.yhi * sy;
  return {sx, ox, sy, oy};
}

}  // namespace

CellScale cellScale(const PlotLayout& layout, const PlotBounds& b) {
  return scaleOnto(layout.columns, layout.rows, layout.margins, b);
}

CellScale pixelScale(const PlotLayout& layout, const PlotBounds& b) {
  return scaleOnto(layout.maxX, layout.maxY, layout.margins, b);
}

void writeMarked(std::string_view text, char background) {
  for (const char c : text) {
    // Since the cursor stays put, blanks inside an acronym close up: "A B" appears as AB.
    if (c == ' ') continue;
    platform::putch(platform::getch() == background ? c : '*', 1);
    platform::setcur(platform::curcol() + 1, platform::currow());
  }
}

char drawPoints(const PlotLayout& layout, const PlotBounds& b, const PlotPoints& points, bool echo) {
  const CellScale cell = cellScale(layout, b);
  // The middle cell is sampled before a point is written. On a picture that already holds points
  // it may be occupied, so further points should go through the overload that takes the background
  // found earlier.
  platform::setcur(cell.column((b.xlo + b.xhi) / 2.0f), cell.row((b.ylo + b.yhi) / 2.0f));
  const char background = platform::getch();
  drawPoints(layout, b, points, echo, background);
  return background;
}

void drawPoints(const PlotLayout& layout, const PlotBounds& b, const PlotPoints& points, bool echo,
                char background) {
  const CellScale cell = cellScale(layout, b);
  if (echo) putFree(kUnitEcho);
  const std::size_t n = std::min({points.x.size(), points.y.size(), points.acronyms.size(), points.codes.size()});
  for (std::size_t i = 0; i < n; ++i) {
    const float x = points.x[i], y = points.y[i];
    // Written as a negated test so that a NaN coordinate, which fails every comparison, is skipped
    // too.
    if (!(x >= b.xlo && x <= b.xhi && y >= b.ylo && y <= b.yhi)) continue;
    platform::txtfg(colourNumber(points.codes[i]));
    if (echo) put(kUnitEcho, "(' Coordinates for ',a4,' are ',f12.6,1x,f12.6)", {points.acronyms[i], x, y});
    // When placeCursor refuses a cell the cursor is still at its old place, and writing would mark
    // the wrong cell.
    if (placeCursor(cell.column(x), cell.row(y))) writeMarked(points.acronyms[i].view(), background);
  }
}

char pltfrm(const PlotLayout& layout, const PlotBounds& bounds, const Heading& heading, const PlotPoints& points,
            bool echo) {
  drawFrame(layout, bounds, heading);
  return drawPoints(layout, bounds, points, echo);
}

void pressReturnToPlot() {
  put(kUnitScreen, "(/,' Press return to commence and terminate plotting',/)");
  platform::waitForKey();
  skipKeyLine();
}

void closePicture(bool pause) {
  platform::beep();
  if (pause) platform::waits(1.0f);
  platform::waitForKey();
  skipKeyLine();
  // Text mode comes after the key, as the change of mode ends the display of the picture.
  platform::txtmod();
}

void pictureCycle(PlotLayout& layout, EndRoutine end, int noAdaptor, const std::function<void()>& draw,
                  const FrameStyle& style) {
  pressReturnToPlot();
  const int adaptor = enterPlotting(end, noAdaptor);
  // The set-up fills the caller's layout before draw runs, so draw can refer to that same object
  // for its margins and grid.
  plotSetup(adaptor, layout, style);
  draw();
  closePicture(true);
}

}  // namespace mds
