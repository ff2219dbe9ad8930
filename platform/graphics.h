// The graphics screen. Each graphics mode has a screen in memory: a plane of
// pixels holding colour numbers 0 to 15 and a plane of character cells
// holding each cell's character and colours. Lines change only the pixels;
// characters change both planes. A finished picture is written as a PNG
// file: when the program waits for a key, pauses, beeps or leaves graphics
// mode, if anything was drawn since the last file.
//
// Pixels count from the top left corner, y downwards; text cells count from
// 1. Colours are taken modulo 16. Every write is clipped to the screen, so
// any coordinates are safe.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Adaptor classes that adaptr() reports.
constexpr int kAdaptorNone = 0;
constexpr int kAdaptorCga = 2;
constexpr int kAdaptorEga = 3;
constexpr int kAdaptorVga = 4;
constexpr int kAdaptorHercules = 5;

// Graphics modes of setmod().
constexpr int kModeCga = 4;        // 320 x 200, 40 x 25 cells
constexpr int kModeEga = 16;       // 640 x 350, 80 x 25 cells
constexpr int kModeVga = 18;       // 640 x 480, 80 x 30 cells
constexpr int kModeHercules = 32;  // 720 x 348, 80 x 43 cells

// Box-drawing characters that border() writes.
constexpr char kBoxTopLeft = static_cast<char>(0xC9);
constexpr char kBoxTopRight = static_cast<char>(0xBB);
constexpr char kBoxBottomLeft = static_cast<char>(0xC8);
constexpr char kBoxBottomRight = static_cast<char>(0xBC);
constexpr char kBoxAcross = static_cast<char>(0xCD);
constexpr char kBoxDown = static_cast<char>(0xBA);

// Text mode again: the picture on the screen, if any, is finished.
void txtmod();
// The adaptor class, from the setting MDS_ADAPTOR (none, cga, ega, vga or
// hercules, in any case), read anew at each call; vga when it is not set,
// and no graphics for a value that names none of these.
int adaptr();
// The setting MDS_ADAPTOR when it names none of the adaptors; empty
// otherwise.
std::string unknownAdaptorSetting();
// A graphics mode (low byte of the number); the screen is cleared, the text
// window and the clipping rectangle are the whole screen, the cursor is at
// the top left. Any other number leaves the screen in text mode.
void setmod(int mode);
// Attaches a unit to the screen. Nothing is ever written to it.
void scrunt(int unit);

// Colours of the characters written later. As on the PC's graphics modes,
// a character is drawn on the screen's background, colour 0: the text
// background colour is only kept with the cell, since a coloured cell would
// hide characters of its own colour.
void txtbg(int colour);
void txtfg(int colour);

// Lines are clipped to the rectangle (corners in any order), within the
// screen.
void viewpt(int x1, int y1, int x2, int y2);

// With a flag whose low byte is not 0: double-line box characters around the
// text window, which then shrinks by one cell on each side; cursor at its
// top left. A window too small to shrink keeps its size.
void border(int flag);
// The text window, in screen cells, cut to the screen; cursor at its top
// left. A window that is empty after the cut is refused.
void txtwin(int left, int top, int right, int bottom);
// The window's cells blanked; cursor at the top left.
void clrwin();

// Cursor moves, in cells of the text window; a position outside the window
// leaves the cursor where it was.
void setcur(int column, int row);
int curcol();
int currow();

// The character drawn at the cursor cell in the current colours, and in the
// cells after it for a count above 1, up to the window's right edge. The
// cursor stays.
void putch(char c, int count);
// The character at the cursor cell.
char getch();

// The pixels of the straight line from (x1, y1) to (x2, y2), both ends
// included, that lie in the clipping rectangle. A line and its reverse cover
// the same pixels.
void drline(int x1, int y1, int x2, int y2, int colour);

// The pictures of this run are files <program>-001.png, -002.png, ... in the
// folder (the current folder when it is empty). The setting MDS_PICTURES,
// when not empty, names the folder instead. Each file written is reported
// on standard error.
void namePictures(std::string_view program, std::string_view folder);
// Writes the picture on the screen when anything was drawn since the last
// file.
void finishPicture();

// The screen as it stands, for checks.
bool inGraphicsMode();
int screenWidth();
int screenHeight();
int textColumns();
int textRows();
// The colour at a pixel; -1 outside the screen or in text mode.
int pixelAt(int x, int y);
struct Cell {
  char ch = ' ';
  std::uint8_t foreground = 15;
  std::uint8_t background = 0;
};
// A cell of the screen (not of the window); a blank cell outside it.
Cell cellAt(int column, int row);
// The path of the last picture written, empty before the first.
const std::string& lastPicture();

}  // namespace platform
