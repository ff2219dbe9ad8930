// Labels generated for files with too few label records, and headings
// tidied for display.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/fixedtext.h"

namespace mds {

using Label = Str<4>;

// Where the message that labels are being generated has its blank line.
enum class MessageSpacing { None, Before, After };

// The labels of objects 1 to n without a message: the acronym of object i
// is its three digits and the letter, the second half the letter and three
// blanks (letterHalf) or four blanks.
void fillLabels(std::span<Label> acronyms, std::span<Label> halves, std::int32_t n, char letter, bool letterHalf);

// Labels objects 1 to n: the acronym of object i is its three digits and the
// letter (7 and "I" give 007I), the second half the letter and three blanks.
// Every one of the n labels is overwritten; the message goes to the screen
// after a blank line.
void acrgen(std::span<Label> acronyms, std::span<Label> halves, std::int32_t n, char letter);

// As acrgen, with blank second halves and the message spaced as the
// program has it.
void acrblk(std::span<Label> acronyms, std::span<Label> halves, std::int32_t n, char letter,
            MessageSpacing spacing = MessageSpacing::None);

// Collapses every run of blanks to one blank, in place; the text keeps its
// length, blank-filled at the end.
void blksqz(char* text, std::size_t length);
template <std::size_t N>
void blksqz(Str<N>& text) {
  blksqz(text.data(), N);
}

}  // namespace mds
