/*
 * Keeps a graphics screen in memory, as one colour number per pixel plus a grid of character
 * cells, and turns it into numbered PNG files. setmod must select a mode first, since the drawing
 * calls do nothing while the mode is null. Text goes through drawCell, which fills both the cell
 * grid and the pixels and ignores the clipping rectangle; lines go through plot, which obeys it
 * and leaves the cells alone. Both set the drawn flag, and finishPicture writes a file when it is
 * set: before a mode change and from the pause and finish hooks that setmod installs.
 */
#include "graphics.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <png.h>
#include <zlib.h>
#include <vector>

#include "console.h"
#include "font.h"
#include "process.h"

namespace platform {
namespace {

// Cells need not fill the screen: 43 rows of 8 pixels on the Hercules end at 344 of 348. Cell
// sides must stay within the 16 by 16 of Glyph, and widths must be even for writePng.
struct Mode {
  int number;
  int width, height;
  int columns, rows;
  int cellWidth, cellHeight;
};

// Screen::mode points into this table and glyphMask uses an entry's position as its index, so
// modes are passed by reference and not copied.
constexpr Mode kModes[] = {
    {kModeCga, 320, 200, 40, 25, 8, 8},
    {kModeEga, 640, 350, 80, 25, 8, 14},
    {kModeVga, 640, 480, 80, 30, 8, 16},
    {kModeHercules, 720, 348, 80, 43, 9, 8},
};

// The width of the widest mode.
constexpr int kWidest = [] {
  // Worked out at compile time because it sizes the row buffer in writePng: 720 pixels make 360
  // bytes.
  int widest = 0;
  for (const Mode& m : kModes) widest = std::max(widest, m.width);
  return widest;
}();

// The standard sixteen colours.
constexpr png_color kPalette[16] = {
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
};

// With inclusive edges the default, right -1 against left 0, is an empty rectangle.
struct Rect {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
};

struct Screen {
  const Mode* mode = nullptr;  // null in text mode
  // Row by row from the top left, with values 0 to 15; writePng packs two into a byte and relies
  // on that range.
  std::vector<std::uint8_t> pixels;
  std::vector<Cell> cells;
  Rect clip;    // pixels
  Rect window;  // cells, counted from 1
  // Counted from the screen's corner, not the window's; setcur, curcol and currow convert.
  int column = 1, row = 1;  // cursor, in screen cells
  std::uint8_t foreground = 15, background = 0;
  bool drawn = false;  // since the last picture file
};

// Made at the first call, so it does not depend on the order in which static objects of the
// program are set up.
Screen& screen() {
  static Screen s;
  return s;
}

// Kept apart from Screen because it outlives mode changes: setmod does not reset the count, so
// file numbers run on through the program.
struct Pictures {
  std::string program;
  std::string folder;
  int count = 0;
  std::string last;
  bool hooked = false;
  int unit = 0;  // the unit attached to the screen, 0 before the first
};

Pictures& pictures() {
  static Pictures p;
  return p;
}

// The low four bits keep the number inside the palette: 17 becomes 1 and -1 becomes 15.
std::uint8_t colourOf(int colour) { return static_cast<std::uint8_t>(colour & 15); }

// Coordinates are wide because a line may run far off the screen. The clipping test comes before
// the casts to unsigned, and viewpt keeps the rectangle within the screen, so the index stays in
// range.
void plot(Screen& s, long long x, long long y, std::uint8_t colour) {
  if (x < s.clip.left || x > s.clip.right || y < s.clip.top || y > s.clip.bottom) return;
  s.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.mode->width) + static_cast<std::size_t>(x)] =
      colour;
  s.drawn = true;
}

bool inWindow(const Screen& s, int column, int row) {
  return column >= s.window.left && column <= s.window.right && row >= s.window.top && row <= s.window.bottom;
}

// Double lines of the box characters, in pixels of the cell.
struct BoxLines {
  int across1, across2;  // rows of the two horizontal lines
  int down1, down2;      // columns of the two vertical lines
};

// The two lines have two empty pixels between them: an 8 by 16 cell gets rows 6 and 9 and columns
// 2 and 5.
BoxLines boxLines(const Mode& m) {
  return {m.cellHeight / 2 - 2, m.cellHeight / 2 + 1, m.cellWidth / 2 - 2, m.cellWidth / 2 + 1};
}

// The pixels of a cell that a character covers: bit x of row y (x from the
// left) of a glyph as wide as the cell; the rows below the cell are 0.
using Glyph = std::array<std::uint16_t, 16>;

// Starts blank and sets bits. Bit 0 is the leftmost pixel here, the reverse of the font's bytes,
// where it is the top bit.
Glyph makeGlyph(const Mode& m, char c) {
  Glyph g{};
  auto across = [&](int y, int x1, int x2) {
    for (int x = x1; x <= x2; ++x) g[static_cast<std::size_t>(y)] |= static_cast<std::uint16_t>(1u << x);
  };
  auto down = [&](int x, int y1, int y2) {
    for (int y = y1; y <= y2; ++y) g[static_cast<std::size_t>(y)] |= static_cast<std::uint16_t>(1u << x);
  };
  const int right = m.cellWidth - 1, bottom = m.cellHeight - 1;
  const BoxLines b = boxLines(m);
  switch (c) {
    case kBoxAcross:
      across(b.across1, 0, right);
      across(b.across2, 0, right);
      return g;
    case kBoxDown:
      down(b.down1, 0, bottom);
      down(b.down2, 0, bottom);
      return g;
    case kBoxTopLeft:
      // Corners join an outer pair of lines and an inner pair without crossing. In an 8 by 16 cell
      // the outer pair meets at column 2, row 6, and the inner at column 5, row 9.
      across(b.across1, b.down1, right);
      down(b.down1, b.across1, bottom);
      across(b.across2, b.down2, right);
      down(b.down2, b.across2, bottom);
      return g;
    case kBoxTopRight:
      // On the right-hand side the outer vertical line is down2, so the longer horizontal line
      // runs to it.
      across(b.across1, 0, b.down2);
      down(b.down2, b.across1, bottom);
      across(b.across2, 0, b.down1);
      down(b.down1, b.across2, bottom);
      return g;
    case kBoxBottomLeft:
      across(b.across2, b.down1, right);
      down(b.down1, 0, b.across2);
      across(b.across1, b.down2, right);
      down(b.down2, 0, b.across1);
      return g;
    case kBoxBottomRight:
      across(b.across2, 0, b.down2);
      down(b.down2, 0, b.across2);
      across(b.across1, 0, b.down1);
      down(b.down1, 0, b.across1);
      return g;
    default:
      break;
  }
  // Without the unsigned step, codes above 127 could turn negative. Codes that are neither box
  // characters nor in the font give a blank glyph.
  int code = static_cast<unsigned char>(c);
  if (code < kFontFirst || code > kFontLast) return g;
  const int index = code - kFontFirst;
  if (m.cellHeight == 8) {
    // Centres the five font columns: one blank column on the left in an 8-pixel cell, two in a
    // 9-pixel one.
    const int shift = (m.cellWidth - 5) / 2;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 5; ++x)
        if (kSmall[index][y] & (0x80 >> x)) g[static_cast<std::size_t>(y)] |= static_cast<std::uint16_t>(1u << (x + shift));
    return g;
  }
  // Skips the blank top row in 14-row cells, (16 - 14) / 2 = 1, and nothing in 16-row cells.
  const int first = (16 - m.cellHeight) / 2;
  for (int y = 0; y < m.cellHeight; ++y)
    for (int x = 0; x < 8; ++x)
      if (kLarge[index][y + first] & (0x80 >> x)) g[static_cast<std::size_t>(y)] |= static_cast<std::uint16_t>(1u << x);
  return g;
}

// The pixels of a glyph as bytes, 0xFF where the character covers the
// pixel and 0 elsewhere, so that a cell is drawn without a test per pixel.
// They are made once for all the codes of a mode.
using GlyphMask = std::array<std::array<std::uint8_t, 16>, 16>;

const GlyphMask& glyphMask(const Mode& m, char c) {
  constexpr std::size_t kModeCount = std::size(kModes);
  static std::array<std::array<GlyphMask, 256>, kModeCount> masks;
  static std::array<bool, kModeCount> made{};
  // Holds only for a reference to an element of kModes; a copy of a Mode would give a meaningless
  // index.
  const auto k = static_cast<std::size_t>(&m - kModes);
  if (!made[k]) {
    for (std::size_t code = 0; code < 256; ++code) {
      const Glyph g = makeGlyph(m, static_cast<char>(code));
      // All 16 by 16 bytes are filled, past the cell's edge too, because drawCell combines whole
      // rows of 16.
      for (std::size_t y = 0; y < g.size(); ++y)
        for (std::size_t x = 0; x < 16; ++x) masks[k][code][y][x] = (g[y] >> x) & 1 ? 0xFF : 0;
    }
    made[k] = true;
  }
  return masks[k][static_cast<unsigned char>(c)];
}

// Puts a character into a screen cell and draws it on the screen's
// background; the cell must lie on the screen.
void drawCell(Screen& s, int column, int row, char c) {
  const Mode& m = *s.mode;
  // Columns and rows count from 1: column 3 of row 2 on a 40-column screen is cell 42.
  s.cells[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(m.columns) + static_cast<std::size_t>(column - 1)] =
      Cell{c, s.foreground, s.background};
  const GlyphMask& mask = glyphMask(m, c);
  const auto width = static_cast<std::size_t>(m.width);
  std::uint8_t* line = s.pixels.data() + static_cast<std::size_t>((row - 1) * m.cellHeight) * width +
                       static_cast<std::size_t>((column - 1) * m.cellWidth);
  const std::uint8_t ink = s.foreground;
  // Cells are eight pixels wide but on the Hercules adaptor; eight bytes
  // known at compile time are copied in one move.
  const auto cellWidth = static_cast<std::size_t>(m.cellWidth);
  for (int y = 0; y < m.cellHeight; ++y, line += width) {
    const auto& covered = mask[static_cast<std::size_t>(y)];
    std::array<std::uint8_t, 16> pixels;
    // 0xFF keeps the ink and 0 gives colour 0, so uncovered pixels are overwritten as well and
    // whatever was in the cell disappears. The background colour is recorded in the cell but does
    // not enter the pixels.
    for (std::size_t x = 0; x < pixels.size(); ++x) pixels[x] = covered[x] & ink;
    if (cellWidth == 8)
      std::memcpy(line, pixels.data(), 8);
    else
      std::memcpy(line, pixels.data(), cellWidth);
  }
  s.drawn = true;
}

std::string picturePath(int number) {
  const Pictures& p = pictures();
  // The environment wins over the folder given to namePictures; an empty value counts as unset.
  const char* env = std::getenv("MDS_PICTURES");
  std::string folder = env && *env ? env : p.folder;
  std::string program = p.program.empty() ? program_invocation_short_name : p.program;
  char serial[32];
  // At least three digits: picture 7 of program demo in folder pics is pics/demo-007.png, and
  // picture 1000 simply gets four.
  std::snprintf(serial, sizeof serial, "-%03d.png", number);
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  return folder + program + serial;
}

// Writes the screen as a PNG file; 0, or the system's error number of the
// open, a write or the close that failed. Four bits a pixel hold the sixteen
// colours, and zlib's fastest level keeps the files small enough: an
// animated run writes a picture a cycle.
int writePng(const std::string& path, const Screen& s) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return errno;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // One test covers both failures, since info stays null when png could not be made.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    std::fclose(f);
    return ENOMEM;
  }
  // libpng reports an error by jumping back here. The variables used in this branch, png, info and
  // f, must not be changed after the setjmp, or their values would be undefined after the jump.
  if (setjmp(png_jmpbuf(png))) {
    int error = errno != 0 ? errno : EIO;
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return error;
  }
  // Clears any older error number, so that a libpng failure without a system error is reported as
  // EIO and not as something unrelated.
  errno = 0;
  png_init_io(png, f);
  const Mode& m = *s.mode;
  png_set_IHDR(png, info, static_cast<png_uint_32>(m.width), static_cast<png_uint_32>(m.height), 4,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, kPalette, 16);
  png_set_compression_level(png, Z_BEST_SPEED);
  png_write_info(png, info);
  // Two pixels a byte, the left one in the high half; every mode's width is
  // even.
  std::array<std::uint8_t, kWidest / 2> row;
  const auto bytes = static_cast<std::size_t>(m.width) / 2;
  for (const std::uint8_t* p = s.pixels.data(); p < s.pixels.data() + s.pixels.size(); p += m.width) {
    // Colours 3 and 12 side by side become 0x3C.
    for (std::size_t k = 0; k < bytes; ++k) row[k] = static_cast<std::uint8_t>(p[2 * k] << 4 | p[2 * k + 1]);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The stream may still hold buffered bytes, so a full disk can first show itself at the close.
  return std::fclose(f) == 0 ? 0 : errno;
}

}  // namespace

// Both texts are copied. The count goes on, so a new name starts with the next number, not with 1.
void namePictures(std::string_view program, std::string_view folder) {
  pictures().program = program;
  pictures().folder = folder;
}

void finishPicture() {
  Screen& s = screen();
  if (!s.mode || !s.drawn) return;
  // Cleared before the write, so a call that comes in again while a failure is being handled
  // returns at the test above.
  s.drawn = false;
  Pictures& p = pictures();
  std::string path = picturePath(++p.count);
  if (int error = writePng(path, s)) {
    std::string unit = p.unit > 0 ? " on unit " + std::to_string(p.unit) : "";
    failProgram("Picture cannot be written" + unit + " (" + path + "), picture " + std::to_string(p.count) + ": " +
                    std::strerror(error),
                kWriteFailureStatus);
  }
  p.last = path;
  // Goes to standard error, keeping it out of the program's own text on standard output.
  std::fprintf(stderr, "Picture written to %s\n", path.c_str());
  std::fflush(stderr);
}

void txtmod() {
  // Must come before the mode is cleared, as finishPicture returns at once without one.
  finishPicture();
  screen().mode = nullptr;
}

namespace {

struct AdaptorName {
  std::string_view name;
  int cls;
};
// Names must be lower case without spaces, the form namedAdaptor compares. The empty name makes an
// unset variable mean VGA.
constexpr AdaptorName kAdaptorNames[] = {{"", kAdaptorVga},
                                         {"none", kAdaptorNone},
                                         {"cga", kAdaptorCga},
                                         {"ega", kAdaptorEga},
                                         {"vga", kAdaptorVga},
                                         {"hercules", kAdaptorHercules}};

std::string adaptorSetting() {
  const char* env = std::getenv("MDS_ADAPTOR");
  return env ? env : "";
}

// The class the setting names, -1 for none of the names.
int namedAdaptor(const std::string& setting) {
  // Spaces are dropped wherever they stand and only A to Z are folded, so " V ga" matches vga
  // whatever the locale.
  std::string name;
  for (char c : setting)
    if (c != ' ') name.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
  for (const AdaptorName& a : kAdaptorNames)
    if (name == a.name) return a.cls;
  return -1;
}

}  // namespace

// The maximum raises the -1 of an unknown name to kAdaptorNone; unknownAdaptorSetting lets a
// caller tell the two apart.
int adaptr() { return std::max(namedAdaptor(adaptorSetting()), kAdaptorNone); }

// Gives the text as the user set it. Empty is unambiguous, because an empty setting is itself a
// known one.
std::string unknownAdaptorSetting() {
  const std::string setting = adaptorSetting();
  return namedAdaptor(setting) < 0 ? setting : std::string();
}

void setmod(int mode) {
  Screen& s = screen();
  // The old picture is written while its mode and pixels still belong together.
  finishPicture();
  s.mode = nullptr;
  // Only the low byte counts, so 256 more selects the same mode. A number not in the table leaves
  // the screen in text mode.
  for (const Mode& m : kModes)
    if (m.number == (mode & 0xFF)) s.mode = &m;
  if (!s.mode) return;
  Pictures& p = pictures();
  // Registered once per run, at the first graphics mode; a program that stays in text mode
  // installs no hooks.
  if (!p.hooked) {
    p.hooked = true;
    onPause(finishPicture);
    atFinish(finishPicture);
  }
  const Mode& m = *s.mode;
  s.pixels.assign(static_cast<std::size_t>(m.width) * static_cast<std::size_t>(m.height), 0);
  s.cells.assign(static_cast<std::size_t>(m.columns) * static_cast<std::size_t>(m.rows), Cell{});
  s.clip = {0, 0, m.width - 1, m.height - 1};
  s.window = {1, 1, m.columns, m.rows};
  s.column = s.row = 1;
  s.foreground = 15;
  s.background = 0;
  // A freshly cleared screen gives no picture until something is drawn on it.
  s.drawn = false;
}

// Used only to name the unit in the message when a picture cannot be written.
void scrunt(int unit) { pictures().unit = unit; }

// Applies to cells written later; nothing is repainted. setmod resets both colours, so a choice
// made before it is lost.
void txtbg(int colour) { screen().background = colourOf(colour); }

void txtfg(int colour) { screen().foreground = colourOf(colour); }

void viewpt(int x1, int y1, int x2, int y2) {
  Screen& s = screen();
  if (!s.mode) return;
  // Corners may come in any order and are cut to the screen: 400 and -5 on a 320-pixel width give
  // 0 to 319. A rectangle wholly outside ends up with its edges crossed, and plot then draws
  // nothing.
  s.clip.left = std::max(0, std::min(x1, x2));
  s.clip.right = std::min(s.mode->width - 1, std::max(x1, x2));
  s.clip.top = std::max(0, std::min(y1, y2));
  s.clip.bottom = std::min(s.mode->height - 1, std::max(y1, y2));
}

void border(int flag) {
  Screen& s = screen();
  if (!s.mode || (flag & 0xFF) == 0) return;
  Rect& w = s.window;
  drawCell(s, w.left, w.top, kBoxTopLeft);
  drawCell(s, w.right, w.top, kBoxTopRight);
  drawCell(s, w.left, w.bottom, kBoxBottomLeft);
  drawCell(s, w.right, w.bottom, kBoxBottomRight);
  for (int c = w.left + 1; c < w.right; ++c) {
    drawCell(s, c, w.top, kBoxAcross);
    drawCell(s, c, w.bottom, kBoxAcross);
  }
  for (int r = w.top + 1; r < w.bottom; ++r) {
    drawCell(s, w.left, r, kBoxDown);
    drawCell(s, w.right, r, kBoxDown);
  }
  // The window shrinks inside the frame, 1 to 80 becoming 2 to 79, but only if it is at least
  // three cells each way; otherwise it would become empty. The cursor below uses the new edges,
  // since w refers to the window itself.
  if (w.right - w.left >= 2 && w.bottom - w.top >= 2) w = {w.left + 1, w.top + 1, w.right - 1, w.bottom - 1};
  s.column = w.left;
  s.row = w.top;
}

void txtwin(int left, int top, int right, int bottom) {
  Screen& s = screen();
  if (!s.mode) return;
  Rect w{std::max(1, left), std::max(1, top), std::min(s.mode->columns, right), std::min(s.mode->rows, bottom)};
  // A window with nothing left after the cut is ignored: the old window and the cursor stay.
  if (w.left > w.right || w.top > w.bottom) return;
  s.window = w;
  s.column = w.left;
  s.row = w.top;
}

void clrwin() {
  Screen& s = screen();
  if (!s.mode) return;
  // Spaces are drawn as ordinary cells, so lines under the window go too, whatever the clipping
  // rectangle. A frame outside the shrunken window survives.
  for (int r = s.window.top; r <= s.window.bottom; ++r)
    for (int c = s.window.left; c <= s.window.right; ++c) drawCell(s, c, r, ' ');
  s.column = s.window.left;
  s.row = s.window.top;
}

void setcur(int column, int row) {
  Screen& s = screen();
  if (!s.mode) return;
  // Wide arithmetic keeps extreme arguments from overflowing. With the window starting at column
  // 10, column 3 is screen column 12; a position outside the window leaves the cursor where it
  // was.
  long long c = static_cast<long long>(s.window.left) + column - 1;
  long long r = static_cast<long long>(s.window.top) + row - 1;
  if (c < s.window.left || c > s.window.right || r < s.window.top || r > s.window.bottom) return;
  s.column = static_cast<int>(c);
  s.row = static_cast<int>(r);
}

int curcol() { return screen().column - screen().window.left + 1; }

int currow() { return screen().row - screen().window.top + 1; }

void putch(char c, int count) {
  Screen& s = screen();
  if (!s.mode || !inWindow(s, s.column, s.row)) return;
  // The run stops at the window's right edge without wrapping, and the cursor does not move. A
  // count of zero or less draws nothing.
  for (int k = 0; k < count && s.column + k <= s.window.right; ++k) drawCell(s, s.column + k, s.row, c);
}

char getch() {
  const Screen& s = screen();
  if (!s.mode) return ' ';
  // Reads the cell grid, not the pixels, so a line drawn across the character does not change the
  // answer.
  return cellAt(s.column, s.row).ch;
}

void drline(int x1, int y1, int x2, int y2, int colour) {
  Screen& s = screen();
  if (!s.mode) return;
  const std::uint8_t ink = colourOf(colour);
  // Widened first, because the difference of two ints may not fit in an int.
  long long ax = x1, ay = y1, bx = x2, by = y2;
  const long long dx = bx > ax ? bx - ax : ax - bx;
  const long long dy = by > ay ? by - ay : ay - by;
  const bool acrossMajor = dx >= dy;
  // Drawn from the end with the smaller major coordinate, so that a line and
  // its reverse give the same pixels.
  if (acrossMajor ? ax > bx : ay > by) {
    std::swap(ax, bx);
    std::swap(ay, by);
  }
  const long long major = acrossMajor ? dx : dy;
  const long long minor = acrossMajor ? dy : dx;
  const long long minorStep = acrossMajor ? (by >= ay ? 1 : -1) : (bx >= ax ? 1 : -1);
  const long long start = acrossMajor ? ax : ay;
  const long long low = acrossMajor ? s.clip.left : s.clip.top;
  const long long high = acrossMajor ? s.clip.right : s.clip.bottom;
  // Only the steps whose major coordinate lies in the clipping rectangle.
  const long long first = std::max(0LL, low - start);
  // Limits the loop to the screen's extent however long the line is; the minor coordinate is left
  // to plot to check.
  const long long last = std::min(major, high - start);
  for (long long i = first; i <= last; ++i) {
    long long offset = 0;
    // A line whose ends coincide has no length to divide by and is a single point.
    if (major > 0) {
      // The nearest minor coordinate, halves rounded away from the start.
      using Wide = __int128;
      // From (0,0) to (4,2) the offsets for i = 0 to 4 are 0, 1, 1, 2, 2. The doubled product of
      // two 32-bit spans can exceed 64 bits, hence the wider type.
      offset = static_cast<long long>((Wide{2} * i * minor + major) / (Wide{2} * major));
    }
    const long long along = start + i;
    const long long side = (acrossMajor ? ay : ax) + minorStep * offset;
    if (acrossMajor)
      plot(s, along, side, ink);
    else
      plot(s, side, along, ink);
  }
}

bool inGraphicsMode() { return screen().mode != nullptr; }
int screenWidth() { return screen().mode ? screen().mode->width : 0; }
int screenHeight() { return screen().mode ? screen().mode->height : 0; }
int textColumns() { return screen().mode ? screen().mode->columns : 0; }
int textRows() { return screen().mode ? screen().mode->rows : 0; }

int pixelAt(int x, int y) {
  const Screen& s = screen();
  // Checked against the whole screen, not the clipping rectangle; -1 cannot be mistaken for a
  // colour.
  if (!s.mode || x < 0 || y < 0 || x >= s.mode->width || y >= s.mode->height) return -1;
  return s.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.mode->width) + static_cast<std::size_t>(x)];
}

Cell cellAt(int column, int row) {
  const Screen& s = screen();
  // Outside the screen or in text mode the answer is a default Cell, so getch needs no range check
  // of its own.
  if (!s.mode || column < 1 || row < 1 || column > s.mode->columns || row > s.mode->rows) return Cell{};
  return s.cells[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(s.mode->columns) +
                 static_cast<std::size_t>(column - 1)];
}

// Refers to the stored path, which changes with the next picture; empty until one has been
// written.
const std::string& lastPicture() { return pictures().last; }

}  // namespace platform
