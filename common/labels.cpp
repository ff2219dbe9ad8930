/*
 * Builds four-character labels for numbered objects and squeezes runs of blanks in text. Both
 * announcing entry points go through one helper, which writes its screen message first and then
 * calls the plain filler, so the message appears even when n is 0.
 */
#include "common/labels.h"

#include <algorithm>

#include "common/records.h"
#include "platform/process.h"

namespace mds {
namespace {

void generate(std::span<Label> acronyms, std::span<Label> halves, std::int32_t n, char letter, bool letterHalf,
              MessageSpacing spacing) {
  switch (spacing) {
    case MessageSpacing::None:
      put(kUnitScreen, "(' Acronyms are being generated, insufficient or',' missing acronyms.')");
      break;
    case MessageSpacing::Before:
      put(kUnitScreen, "(/,' Acronyms are being generated, insufficient or',' missing acronyms.')");
      break;
    case MessageSpacing::After:
      put(kUnitScreen, "(' Acronyms are being generated, insufficient or',' missing acronyms.',/)");
      break;
  }
  fillLabels(acronyms, halves, n, letter, letterHalf);
}

}  // namespace

void fillLabels(std::span<Label> acronyms, std::span<Label> halves, std::int32_t n, char letter, bool letterHalf) {
  // The sign is tested first because the cast would turn a negative n into a huge count; such an n
  // labels nothing.
  if (n > 0 && (static_cast<std::size_t>(n) > acronyms.size() || static_cast<std::size_t>(n) > halves.size()))
    platform::failProgram("Labels generated beyond their arrays", kStatusLayoutFault);
  for (std::int32_t i = 1; i <= n; ++i) {
    // Three digits: objects from 1000 on take the last three of theirs.
    Label& a = acronyms[static_cast<std::size_t>(i - 1)];
    // For i = 1234 the quotients 12, 123 and 1234 end in 2, 3 and 4, giving 234.
    a.at(1) = static_cast<char>('0' + i / 100 % 10);
    a.at(2) = static_cast<char>('0' + i / 10 % 10);
    a.at(3) = static_cast<char>('0' + i % 10);
    a.at(4) = letter;
    Label& h = halves[static_cast<std::size_t>(i - 1)];
    h.clear();
    if (letterHalf) h.at(1) = letter;
  }
}

void acrgen(std::span<Label> acronyms, std::span<Label> halves, std::int32_t n, char letter) {
  generate(acronyms, halves, n, letter, true, MessageSpacing::Before);
}

void acrblk(std::span<Label> acronyms, std::span<Label> halves, std::int32_t n, char letter, MessageSpacing spacing) {
  generate(acronyms, halves, n, letter, false, spacing);
}

void blksqz(char* text, std::size_t length) {
  std::size_t used = length;
  std::size_t i = 0;
  while (i + 1 < used) {
    if (text[i] == ' ' && text[i + 1] == ' ') {
      // The blank at i stays and i does not move, so a run of three blanks loses one on this pass
      // and one on the next.
      std::copy(text + i + 2, text + used, text + i + 1);
      text[used - 1] = ' ';
      // Without this the blanks added at the end would match as a pair forever.
      --used;
    } else {
      ++i;
    }
  }
}

}  // namespace mds
