// Generated labels and the squeezing of blanks in headings.
#include "common/labels.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/console.h"

namespace {

using mds::Label;
using mds::MessageSpacing;

// What a call writes on the screen.
template <class Call>
std::string screenOf(Call call) {
  // Text still buffered from earlier is sent out before the capture starts, so it can't be taken
  // for the call's. The flush after the call is needed just as much: without it the call's own
  // text could miss the capture.
  platform::screenFlush();
  testing::internal::CaptureStdout();
  call();
  platform::screenFlush();
  return testing::internal::GetCapturedStdout();
}

const std::string kMessage = "Acronyms are being generated, insufficient or missing acronyms.";

// The two generators differ in reach: acrgen labels the single object whose number it is given,
// while acrblk labels objects 1 up to its count. Object numbers start at 1, so object 7 is element
// 6.
TEST(Labels, AcronymsAndSecondHalves) {
  std::vector<Label> acr(3, "xxxx"), half(3, "yyyy");
  std::string screen = screenOf([&] { mds::acrgen(acr, half, 1, 'X'); });
  EXPECT_EQ(screen, "\n\n" + kMessage);
  EXPECT_EQ(acr[0].view(), "001X");
  EXPECT_EQ(half[0].view(), "X   ");
  EXPECT_EQ(acr[1].view(), "xxxx");
  EXPECT_EQ(half[1].view(), "yyyy");

  // The arrays are longer than the count of 123, so the element at index 123 shows that labelling
  // stops after the last object.
  std::vector<Label> a(200, "read"), h(200, "read");
  EXPECT_EQ(screenOf([&] { mds::acrblk(a, h, 123, 'A'); }), "\n" + kMessage);
  EXPECT_EQ(a[6].view(), "007A");
  EXPECT_EQ(a[9].view(), "010A");
  EXPECT_EQ(a[122].view(), "123A");
  EXPECT_EQ(a[123].view(), "read");
  for (int i = 0; i < 123; ++i) EXPECT_EQ(h[static_cast<std::size_t>(i)].view(), "    ");
  EXPECT_EQ(h[123].view(), "read");

  // Object 7 already carries 007A and a blank second half. acrgen replaces both, and the message
  // it prints is dropped here.
  screenOf([&] { mds::acrgen(a, h, 7, 'I'); });
  EXPECT_EQ(a[6].view(), "007I");
  EXPECT_EQ(h[6].view(), "I   ");
}

TEST(Labels, MessageForms) {
  struct Case {
    MessageSpacing spacing;
    std::string screen;
  } cases[] = {
      {MessageSpacing::None, "\n" + kMessage},
      {MessageSpacing::Before, "\n\n" + kMessage},
      {MessageSpacing::After, "\n" + kMessage + "\n"},
  };
  // A count of 0 still prints the message, so the spacing can be checked apart from the labelling.
  for (const Case& c : cases) {
    std::vector<Label> a(2, "keep"), h(2, "keep");
    EXPECT_EQ(screenOf([&] { mds::acrblk(a, h, 0, 'I', c.spacing); }), c.screen);
    // No object to label: nothing changes.
    EXPECT_EQ(a[0].view(), "keep");
    EXPECT_EQ(h[0].view(), "keep");
  }
}

// A run of blanks shrinks to one blank wherever it stands, at the start and end too. Both sides
// are compared as Str<80>, so the padding is the same.
TEST(Labels, BlanksSqueezed) {
  struct Case {
    const char* text;
    const char* squeezed;
  } cases[] = {
      {"  A   B", " A B"},         {"No double blanks here", "No double blanks here"},
      {"Trailing  ", "Trailing "}, {"   ", " "},
      {"x  y    z  ", "x y z "},
  };
  for (const Case& c : cases) {
    mds::Str<80> head(c.text);
    mds::blksqz(head);
    EXPECT_EQ(head.view(), mds::Str<80>(c.squeezed).view()) << c.text;
  }
  // The long heading line, full to its end.
  std::string line(200, 'a');
  // Each group of ten becomes four blanks and six letters, which squeeze to seven characters.
  // Twenty groups give 140, and the rest of the 200 must be blank, not left-over letters.
  for (std::size_t i = 0; i < 200; i += 10) line.replace(i, 4, "    ");
  mds::Str<200> wide(line);
  mds::blksqz(wide);
  std::string want;
  for (int i = 0; i < 20; ++i) want += " aaaaaa";
  EXPECT_EQ(wide.view(), mds::Str<200>(want).view());
  EXPECT_EQ(wide.at(200), ' ');
}

TEST(LabelsDeathTest, MoreObjectsThanTheArraysHoldIsAFaultOfTheCaller) {
  // The threadsafe style starts the test program afresh for the dying child instead of going on
  // from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Four objects fit the first array but not the second, so the shorter of the two must set the
  // limit.
  std::vector<Label> a(4), h(3);
  EXPECT_EXIT(mds::acrblk(a, h, 4, 'I'), testing::ExitedWithCode(103), "beyond their arrays");
}

}  // namespace
