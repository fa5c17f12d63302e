// The shared form-screen navigation.
#include "ui/form.h"

#include <cstring>

#include "platform/headless.h"
#include "screen_fixture.h"
#include "ui/keyboard.h"

namespace {

// True means that the field takes part in the navigation, so here the even fields are the ones
// reached.
bool SkipOdd(int field) {
  return field % 2 == 0;
}

using FormTest = ColourScreen;

// Tab, Enter and Down step forward, and 5 wraps to 1. Home on the first field reports a stay, not
// a move, because the field does not change. Space also stays and, unlike an unknown key, makes no
// beep.
TEST_F(FormTest, MovesWithWrap) {
  const FormFields form{1, 5, nullptr, nullptr};
  const struct {
    int from, key, to, result;
  } cases[] = {
      {1, kKeyTab, 2, kFormMoved},      {5, kKeyEnter, 1, kFormMoved}, {3, kKeyDown, 4, kFormMoved},
      {1, kKeyShiftTab, 5, kFormMoved}, {2, kKeyUp, 1, kFormMoved},    {4, kKeyHome, 1, kFormMoved},
      {2, kKeyEnd, 5, kFormMoved},      {3, kKeySpace, 3, kFormStay},  {3, kKeyEsc, 3, kFormLeave},
      {3, kKeyF10, 3, kFormLeave},      {1, kKeyHome, 1, kFormStay},
  };
  for (const auto& c : cases) {
    int field = c.from;
    EXPECT_EQ(FormNavigate(form, c.key, &field), c.result) << c.from << " " << c.key;
    EXPECT_EQ(field, c.to) << c.from << " " << c.key;
  }
  EXPECT_EQ(HeadlessBeeps(), 0);
}

// The search goes on past fields that do not apply, across the wrap too: 6 steps over the end to
// 0. In the form from 1 to 7 neither end applies, so Home settles on 2 and End on 6.
TEST_F(FormTest, SkipsFieldsThatDoNotApply) {
  const FormFields form{0, 6, SkipOdd, nullptr};
  int field = 2;
  FormNavigate(form, kKeyTab, &field);
  EXPECT_EQ(field, 4);
  field = 6;
  FormNavigate(form, kKeyDown, &field);
  EXPECT_EQ(field, 0);
  FormNavigate(form, kKeyUp, &field);
  EXPECT_EQ(field, 6);
  const FormFields odd{1, 7, SkipOdd, nullptr};  // first and last do not apply
  FormNavigate(odd, kKeyHome, &field);
  EXPECT_EQ(field, 2);
  FormNavigate(odd, kKeyEnd, &field);
  EXPECT_EQ(field, 6);
}

// Each unknown key beeps once and leaves the field alone.
TEST_F(FormTest, OtherKeysGiveInvalidKey) {
  const FormFields form{0, 3, nullptr, nullptr};
  int field = 1;
  EXPECT_EQ(FormNavigate(form, 'q', &field), kFormStay);
  EXPECT_EQ(FormNavigate(form, kKeyF7, &field), kFormStay);
  EXPECT_EQ(field, 1);
  EXPECT_EQ(HeadlessBeeps(), 2);
}

TEST_F(FormTest, AltVFlashesTheVersion) {
  const FormFields form{0, 3, nullptr, nullptr};
  PutText(4, 41, "status   ", 0x1A);
  int field = 0;
  uint32_t before = HeadlessTime();
  // The flash covers the status text for a while, then puts back both its characters and its
  // colour.
  EXPECT_EQ(FormNavigate(form, kKeyAltV, &field), kFormStay);
  EXPECT_GE(HeadlessTime() - before, 100u);
  EXPECT_EQ(HeadlessText(4, 41, 9), "status   ");
  EXPECT_EQ(HeadlessAttr(4, 41), 0x1A);
}

TEST_F(FormTest, F1AsksForTheFieldsTopic) {
  const FormFields form{0, 3, nullptr};
  int field = 2;
  // The field is left unchanged so that the caller can tell which topic to show.
  EXPECT_EQ(FormNavigate(form, kKeyF1, &field), kFormHelp);
  EXPECT_EQ(field, 2);
  EXPECT_EQ(HeadlessBeeps(), 0);
}

// A screen's own order: 3, 1, 4 and round again; Home is the first field, End the one before
// it in that order.
int OwnNext(int field) {
  // Any field other than 3 and 1 leads to 3, which closes the round after 4.
  return field == 3 ? 1 : field == 1 ? 4 : 3;
}
// The exact reverse of OwnNext: 4 to 1, 1 to 3, 3 to 4.
int OwnPrevious(int field) {
  return field == 4 ? 1 : field == 1 ? 3 : 4;
}

// With an order of its own the form's 3 and 4 are its ends, not a range: field 1 lies outside them
// and is still reached.
TEST_F(FormTest, FollowsAScreensOwnOrder) {
  const FormFields form{3, 4, nullptr, OwnNext, OwnPrevious};
  const struct {
    int from, key, to;
  } cases[] = {
      {3, kKeyTab, 1}, {1, kKeyDown, 4},     {4, kKeyEnter, 3}, {3, kKeyUp, 4},
      {1, kKeyUp, 3},  {4, kKeyShiftTab, 1}, {1, kKeyHome, 3},  {1, kKeyEnd, 4},
  };
  for (const auto& c : cases) {
    int field = c.from;
    FormNavigate(form, c.key, &field);
    EXPECT_EQ(field, c.to) << c.from << " " << c.key;
  }
}

// The box is 38 columns wide, 41 to 78: twelve characters and 26 blanks. The bar in column 79
// shows that the padding stops there.
TEST_F(FormTest, HintIsPaddedOverTheHintBox) {
  PutText(1, 41, "a much longer hint from before......", 0x1A);
  PutChar(1, 79, '|', 0x1A);
  ShowHint("Enter digits");
  EXPECT_EQ(HeadlessText(1, 41, 38), "Enter digits                          ");
  EXPECT_EQ(HeadlessChar(1, 79), '|');
}

}  // namespace
