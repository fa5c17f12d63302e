// The shared form-screen navigation, the form loop and the menus.
#include "ui/form.h"

#include <cstdio>
#include <cstring>

#include "ui/editors.h"
#include "ui/feedback.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace {

// A form without an applies hook has no fields to skip.
bool Applies(const FormFields& form, int field) {
  return form.applies == nullptr || form.applies(field);
}

// Steps from field in direction (+1 / -1) to the first field that applies; the field itself
// when no other one does.
int Step(const FormFields& form, int field, int direction) {
  // The count bounds the search, so it ends even when no field applies. With fields 0 to 3, a step
  // of +1 from 3 gives 4, which wraps to 0; the fourth step is back at 3 itself.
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
  return form.next != nullptr ? form.next(field) : Step(form, field, +1);
}

int FormPreviousField(const FormFields& form, int field) {
  return form.previous != nullptr ? form.previous(field) : Step(form, field, -1);
}

// When the first field does not apply, the search goes through FormNextField, so a form's own next
// hook decides where it lands.
int FormFirstField(const FormFields& form) {
  return Applies(form, form.first) ? form.first : FormNextField(form, form.first);
}

// A form with its own previous hook is asked what comes before its first field, so that hook must
// wrap round to the end. Without one, if fields are 0 to 5 and 5 does not apply, Step goes from 0
// to 5, skips it and gives 4.
int FormLastField(const FormFields& form) {
  if (form.previous == nullptr && Applies(form, form.last)) return form.last;
  return FormPreviousField(form, FormFirstField(form));
}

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

// Moves *field in place and reports kFormMoved only when its number changed: Tab on a form with a
// single field that applies gives kFormStay. Help and leaving are just reported, for the caller to
// act on, with *field untouched.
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
  return *field == before ? kFormStay : kFormMoved;
}

// The hint is padded with blanks to 38 columns so that it wipes a longer one shown before: a hint
// of 10 characters is followed by 28 blanks. Null clears the area.
void ShowHint(const char* hint) {
  constexpr int kHintWidth = 38;  // columns 41..78
  // A longer hint would overrun line, so it is written directly and runs past column 78.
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

// The hook wins over the fixed label, so a label can follow the current data; the result may be
// null, which DrawFormLabels skips.
const char* FormFieldLabel(const FormField& field) {
  return field.labelNow != nullptr ? field.labelNow() : field.label;
}

const char* FormFieldName(const FormField& field) {
  return field.name != nullptr ? field.name : FormFieldLabel(field);
}

int FormFieldRow(const FormField& field) {
  return field.rowNow != nullptr ? field.rowNow() : field.row;
}

int FormFieldOffered(const FormField& field) {
  return field.offered != nullptr ? field.offered() : field.count;
}

bool FormFieldShown(const FormField& field) {
  return field.shown == nullptr || field.shown();
}

// Without a hook of its own, a field is available exactly when it is shown.
bool FormFieldAvailable(const FormField& field) {
  return field.available != nullptr ? field.available() : FormFieldShown(field);
}

void DrawFormLabels(std::span<const FormField> fields) {
  for (const FormField& f : fields) {
    const char* label = FormFieldLabel(f);
    // A hidden field keeps its label if it has an off text, since DrawFormValues puts that text in
    // place of the value.
    if (label == nullptr || (!FormFieldShown(f) && f.off == nullptr)) continue;
    PutText(FormFieldRow(f), f.labelCol, label,
            f.labelRole != nullptr ? f.labelRole() : AttrNormal());
  }
}

// A shown field gives its choice or its text, a hidden one its off text; a null text or an empty
// off text leaves the cells as they are. The put hook draws shown and off texts alike, but does
// not get choice values.
void DrawFormValues(std::span<const FormField> fields) {
  for (const FormField& f : fields) {
    const int row = FormFieldRow(f);
    const bool shown = FormFieldShown(f);
    const char* text = shown ? f.text : f.off;
    if (shown && f.choices != nullptr && f.value != nullptr) {
      // Looks in the full list of count choices, not just those offered now, so a stored value
      // that is no longer offered still shows as itself.
      PutNormal(row, f.col, ChoiceAt(f.choices, f.count, *f.value));
    } else if (text == nullptr || (!shown && *text == '\0')) {
      continue;
    } else if (f.put != nullptr) {
      f.put(row, f.col, text, f.width);
    } else if (!shown) {
      PutNormal(row, f.col, text);
    } else {
      char padded[81];
      // Padding to the field's width wipes the tail of a longer value drawn before; the buffer
      // cuts the result at 80 characters.
      snprintf(padded, sizeof padded, "%-*s", f.width, text);
      PutNormal(row, f.col, padded);
    }
  }
}

int EditFormField(const FormField& field) {
  const int row = FormFieldRow(field);
  if (field.editor == kFormText) {
    return EditText(row, field.col, field.text, field.allowed, field.width, field.upcase, true,
                    true);
  }
  // Passes the number offered now, which may be less than count, so the choices held back must
  // stand at the end of the list.
  return PickChoiceIndex(row, field.col, field.choices, FormFieldOffered(field), field.value);
}

// Runs one field's editor at a time and passes its key through the form's own hook, then help and
// version, then leaving, and last the moves. The order matters: ownKey can override any key, and a
// key that leaving claims ends the form even if it is a moving key.
int RunForm(const Form& form, int field) {
  for (;;) {
    // Gets the field by pointer, so it may pick another one before the editor starts.
    if (form.prepare != nullptr) form.prepare(&field);
    int key = form.edit != nullptr ? form.edit(field) : EditFormField(form.fields[field]);
    if (form.ownKey != nullptr) {
      // The hook may change both field and key. kFormKeyTaken starts the loop again, kFormKeyOn
      // lets the possibly changed key go on below, and any other value becomes the form's result.
      const int own = form.ownKey(&field, &key);
      if (own == kFormKeyTaken) continue;
      if (own != kFormKeyOn) return own;
    }
    // PickChoice hands Space back after changing the choice, so it is no invalid key here; the
    // same field is edited again.
    if (key == kKeySpace) continue;
    if (key == kKeyF1) {
      const char* topic = form.topic != nullptr ? form.topic(field) : form.fields[field].help;
      if (topic != nullptr) form.help(topic);
      continue;
    }
    if (key == kKeyAltV) {
      ShowVersionFlash();
      continue;
    }
    if (key == kKeyEsc || key == kKeyF10 || (form.leaving != nullptr && form.leaving(key))) {
      // The leave hook can refuse by returning kFormKeyTaken, having set field to the one to go
      // back to; without a hook the key itself is the result.
      const int result = form.leave != nullptr ? form.leave(&field, key) : key;
      if (result != kFormKeyTaken) return result;
      continue;
    }
    if (!FormMovingKey(key)) {
      InvalidKey();
      continue;
    }
    // A move hook replaces FormNavigate altogether, so form.moves is not used then.
    if (form.move != nullptr) {
      field = form.move(field, key);
    } else {
      FormNavigate(form.moves, key, &field);
    }
  }
}

namespace {

void DrawMenuTexts(const Menu& menu) {
  // Shared texts are drawn first, so the menu's own lines win where both use the same cells.
  if (menu.shared != nullptr) DrawMenuTexts(*menu.shared);
  for (const MenuText& line : menu.lines) PutText(line.row, line.col, line.text, AttrNormal());
  for (const MenuText& c : menu.captions) PutText(c.row, c.col, c.text, AttrTitle());
}

}  // namespace

void DrawMenu(const Menu& menu) {
  DrawMainFrame();
  PutText(4, 1, menu.breadcrumb, AttrBreadcrumb());
  DrawMenuTexts(menu);
  PutText(1, 41, menu.hint, AttrHint());
  if (menu.drawMore != nullptr) menu.drawMore();
}

// The answer hook sees each key before F1 and Alt-V are handled, so a menu can give these its own
// meaning. kFormKeyTaken waits for the next key, kFormKeyOn falls through to the defaults, and
// other values end the menu.
int RunMenu(const Menu& menu, int (*answer)(int key), int (*help)(const char* topic), bool redraw) {
  DrawMenu(menu);
  for (bool first = true;; first = false) {
    // The first pass is left out because the menu was drawn just before the loop.
    if (redraw && !first) DrawMenu(menu);
    const int key = GetKey();
    const int result = answer(key);
    if (result == kFormKeyTaken) continue;
    if (result != kFormKeyOn) return result;
    if (key == kKeyF1) {
      help(menu.help);
    } else if (key == kKeyAltV) {
      ShowVersionFlash();
    } else {
      InvalidKey();
    }
  }
}
