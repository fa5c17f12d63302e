// The shared form-screen navigation.
#include "ui/form.h"

#include <cstring>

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
  // Wraps at both ends and takes at most count steps, so it ends even when no field applies. With
  // fields 0 to 3, going forward from 3 tries 0, 1, 2 and then 3 itself.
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
  // A form's own next function replaces Step entirely, so it must skip fields that don't apply by
  // itself.
  return form.next != nullptr ? form.next(field) : Step(form, field, +1);
}

int FormPreviousField(const FormFields& form, int field) {
  return form.previous != nullptr ? form.previous(field) : Step(form, field, -1);
}

int FormFirstField(const FormFields& form) {
  return Applies(form, form.first) ? form.first : FormNextField(form, form.first);
}

int FormLastField(const FormFields& form) {
  // Without a previous function the highest number is the last field. Otherwise it is found by
  // going back once from the first, which wraps: with fields 0 to 5 and 5 not applying, Step tries
  // 5 and settles on 4.
  if (form.previous == nullptr && Applies(form, form.last)) return form.last;
  return FormPreviousField(form, FormFirstField(form));
}

// Lists the keys for which FormNavigate below may change the field; the two must be kept in step.
bool FormMovingKey(int key) {
  switch (key) {
    case kKeyTab:
    case kKeyEnter:
    case kKeyDown:
    case kKeyShiftTab:
    case kKeyUp:
    case kKeyHome:
    case kKeyEnd:
      return true;
    default:
      return false;
  }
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
      *field = FormFirstField(form);
      break;
    case kKeyEnd:
      *field = FormLastField(form);
      break;
    // Space is accepted without effect, since PickChoice has already changed the value by the time
    // it returns this key.
    case kKeySpace:
      break;
    case kKeyAltV:
      ShowVersionFlash();
      break;
    case kKeyF1:
      return kFormHelp;
    case kKeyEsc:
    case kKeyF10:
      return kFormLeave;
    default:
      InvalidKey();
      break;
  }
  // Compares field numbers, so Tab on a form with a single usable field reports kFormStay.
  return *field == before ? kFormStay : kFormMoved;
}

void ShowHint(const char* hint) {
  constexpr int kHintWidth = 38;  // columns 41..78
  // A hint too long for the line buffer is written directly and runs past column 78.
  if (hint != nullptr && strlen(hint) > kHintWidth) {
    PutText(1, 41, hint, AttrHint());
    return;
  }
  char line[kHintWidth + 1];
  size_t n = hint != nullptr ? strlen(hint) : 0;
  // Padding to the full width wipes the rest of a longer earlier hint: "Enter Serial Number" is
  // followed by 19 blanks. A null hint clears the line.
  memset(line, ' ', kHintWidth);
  if (n > 0) memcpy(line, hint, n);
  line[kHintWidth] = '\0';
  PutText(1, 41, line, AttrHint());
}
