// Choice values of the configuration screens.
#include "screens/choice_field.h"

#include <cstdio>

#include "ui/editors.h"
#include "ui/screen.h"

// The fallback reads list[0] untested, so count must be at least 1.
const char* ChoiceText(const char* const* list, int count, int index) {
  return list[index >= 0 && index < count ? index : 0];
}

void PutChoice(int row, int col, const char* const* list, int count, int index) {
  PutText(row, col, ChoiceText(list, count, index), AttrNormal());
}

// The choice is shown from a local copy that holds 31 characters. The index picked replaces *value
// even when the old value was outside the list.
int EditChoice(int row, int col, const char* const* list, int count, int16_t* value) {
  char text[32];
  snprintf(text, sizeof text, "%s", ChoiceText(list, count, *value));
  int index = 0;
  const int key = PickChoice(row, col, text, list, count, &index);
  *value = static_cast<int16_t>(index);
  return key;
}
