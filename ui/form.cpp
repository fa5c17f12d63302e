// The shared form-screen navigation.
#include "ui/form.h"

#include <cstring>

#include "help/help.h"
#include "ui/feedback.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace {

bool Applies(const FormFields& form, int field) {
  return form.applies == nullptr || form.applies(field);
}

// Steps from field in direction (+1 / -1) to the first field that applies; the field itself
// when no other one does.
int Step(const FormFields& form, int field, int direction) {
  int count = form.last - form.first + 1;
  if (count <= 0) return field;
  int f = field;
  for (int k = 0; k < count; ++k) {
    f += direction;
    if (f > form.last) f = form.first;
    if (f < form.first) f = form.last;
    if (Applies(form, f)) return f;
  }
  return field;
}

}  // namespace

int FormNextField(const FormFields& form, int field) {
  return Step(form, field, +1);
}

int FormPreviousField(const FormFields& form, int field) {
  return Step(form, field, -1);
}

int FormNavigate(const FormFields& form, int key, int* field) {
  int before = *field;
  switch (key) {
    case kKeyTab:
    case kKeyEnter:
    case kKeyDown:
      *field = FormNextField(form, *field);
      break;
    case kKeyShiftTab:
    case kKeyUp:
      *field = FormPreviousField(form, *field);
      break;
    case kKeyHome:
      *field = Applies(form, form.first) ? form.first : FormNextField(form, form.first);
      break;
    case kKeyEnd:
      *field = Applies(form, form.last) ? form.last : FormPreviousField(form, form.last);
      break;
    case kKeySpace:
      break;
    case kKeyAltV:
      ShowVersionFlash();
      break;
    case kKeyF1:
      if (form.helpTopic != nullptr) {
        const char* topic = form.helpTopic(*field);
        if (topic != nullptr) ShowHelp(topic);
      }
      break;
    case kKeyEsc:
    case kKeyF10:
      return kFormLeave;
    default:
      InvalidKey();
      break;
  }
  return *field == before ? kFormStay : kFormMoved;
}

void ShowHint(const char* hint) {
  constexpr int kHintWidth = 38;  // columns 41..78
  if (hint != nullptr && strlen(hint) > kHintWidth) {
    PutText(1, 41, hint, AttrHint());
    return;
  }
  char line[kHintWidth + 1];
  size_t n = hint != nullptr ? strlen(hint) : 0;
  memset(line, ' ', kHintWidth);
  if (n > 0) memcpy(line, hint, n);
  line[kHintWidth] = '\0';
  PutText(1, 41, line, AttrHint());
}
