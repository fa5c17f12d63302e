// The settings of the configuration screens: the list, reading a value off the drawn screen, and
// taking a value as text.
#include "screens/screen_settings.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "ui/screen.h"
#include "ui/text.h"

namespace {

ScreenSetting gDropped;  // what a full list hands back, so that the caller's writes go nowhere

// text without the blanks around it, into out (size bytes).
void Trimmed(const char* text, char* out, int size) {
  // Works on a copy, cut to size - 1 characters and always terminated, so the caller's text stays
  // as it is.
  snprintf(out, static_cast<size_t>(size), "%s", text);
  TrimRight(out);
  TrimLeft(out);
}

}  // namespace

// The caller completes the entry through the returned reference. One left with neither value nor
// set counts as read-only.
ScreenSetting& AddSetting(ScreenSettingList& list, const char* name, int row, int col, int width,
                          bool shown) {
  if (list.count >= kMaxScreenSettings) {
    // Cleared for each refused entry, so nothing written for the previous one shows through. The
    // list itself stays unchanged.
    gDropped = ScreenSetting{};
    return gDropped;
  }
  ScreenSetting& s = list.items[list.count++];
  s = ScreenSetting{};
  s.name.Set(name);
  s.row = row;
  s.col = col;
  s.width = width;
  s.shown = shown;
  return s;
}

ScreenSetting& AddChoiceSetting(ScreenSettingList& list, const char* name, int row, int col,
                                const char* const* choices, int count, int16_t* value, bool shown) {
  // The width is that of the longest choice, so that reading the value off the screen covers
  // whichever is drawn: "OFF" and "AUTO" give 4.
  int width = 0;
  for (int k = 0; k < count; ++k) {
    const int n = static_cast<int>(strlen(choices[k]));
    if (n > width) width = n;
  }
  ScreenSetting& s = AddSetting(list, name, row, col, width, shown);
  // Only the pointer is kept, so the array must outlive the list. The Prompts screen uses
  // file-level arrays for this reason.
  s.choices = choices;
  s.choiceCount = count;
  s.value = value;
  return s;
}

ScreenSetting& AddTextSetting(ScreenSettingList& list, const char* name, int row, int col,
                              int width, bool shown, int (*set)(int, const char*, int), int id,
                              const char* allowed) {
  ScreenSetting& s = AddSetting(list, name, row, col, width, shown);
  // Makes SettingValueText keep leading blanks, unless the caller also marks the setting as
  // centred.
  s.text = true;
  s.set = set;
  s.id = id;
  s.allowed = allowed;
  return s;
}

// Drops leading blanks and joins runs into one: "Source <9>  Prompt" becomes "Source <9> Prompt".
// The buffer needs kSettingNameWidth + 1 bytes, and the field must have a name.
void FormSettingName(const FormField& field, char* name) {
  int n = 0;
  for (const char* p = FormFieldName(field); *p != '\0' && n < kSettingNameWidth; ++p) {
    if (*p == ' ' && (n == 0 || name[n - 1] == ' ')) continue;
    name[n++] = *p;
  }
  while (n > 0 && name[n - 1] == ' ') --n;
  name[n] = '\0';
}

void AddFormSettings(ScreenSettingList& list, std::span<const FormField> fields,
                     void (*own)(ScreenSettingList&, int field)) {
  for (int n = 0; n < static_cast<int>(fields.size()); ++n) {
    const FormField& f = fields[static_cast<size_t>(n)];
    // Unnamed entries are skipped but still counted, so own receives the true field number.
    if (FormFieldName(f) == nullptr) continue;
    // A field with its own editor goes to own even if it has a value, as Show Source does, because
    // storing it involves further rules. Without own such fields are left out.
    if (f.editor == kFormChoice && f.value != nullptr) {
      char name[kSettingNameWidth + 1];
      FormSettingName(f, name);
      AddChoiceSetting(list, name, FormFieldRow(f), f.col, f.choices, FormFieldOffered(f), f.value,
                       FormFieldShown(f));
    } else if (own != nullptr) {
      own(list, n);
    }
  }
}

bool SettingReadOnly(const ScreenSetting& setting) {
  return setting.value == nullptr && setting.set == nullptr;
}

void SettingValueText(const ScreenSetting& setting, char* text, int size) {
  if (size <= 0) return;
  char shown[kSettingValueBytes];
  if (setting.show != nullptr) {
    setting.show(setting.id, shown, sizeof shown);
  } else {
    int n = 0;
    // Without a show function the value comes from the screen cells, so the screen must be drawn
    // first.
    for (int k = 0; k < setting.width && n < kSettingValueBytes - 1; ++k) {
      uint8_t attr = 0;
      shown[n++] = ReadCell(setting.row, setting.col + k, &attr);
    }
    shown[n] = '\0';
  }
  // Leading blanks belong to a typed text, so "  AB  " gives "  AB". In a centred text they are
  // only layout, and the result is "AB".
  if (setting.text && !setting.centred) {
    snprintf(text, static_cast<size_t>(size), "%s", shown);
    TrimRight(text);
  } else {
    Trimmed(shown, text, size);
  }
}

// Blanks around the text and letter case do not matter: "german" finds the padded "German". The
// first match wins, and -1 means none.
int SettingChoiceIndex(const ScreenSetting& setting, const char* text) {
  char wanted[kSettingValueBytes];
  Trimmed(text, wanted, sizeof wanted);
  for (int k = 0; k < setting.choiceCount; ++k) {
    char choice[kSettingValueBytes];
    Trimmed(setting.choices[k], choice, sizeof choice);
    if (strcasecmp(choice, wanted) == 0) return k;
  }
  return -1;
}

int SetSettingText(const ScreenSetting& setting, const char* text) {
  if (SettingReadOnly(setting)) return kSettingNotAllowed;
  if (setting.choices != nullptr) {
    const int choice = SettingChoiceIndex(setting, text);
    if (choice < 0) return kSettingNotAllowed;
    // A set function goes before the plain value, so that the rules tied to the setting are
    // applied. Otherwise the index of the choice is stored.
    if (setting.set != nullptr) return setting.set(setting.id, text, choice);
    *setting.value = static_cast<int16_t>(choice);
    return 0;
  }
  if (setting.set == nullptr) return kSettingNotAllowed;
  // The -1 tells the set function that no choice was made and the text itself counts.
  return setting.set(setting.id, text, -1);
}

bool TextTakes(const char* text, const char* allowed) {
  for (const char* p = text; *p != '\0'; ++p) {
    // A null or empty list allows every printable character. An empty text passes in either case.
    if (allowed == nullptr || allowed[0] == '\0') {
      if (!IsPrintableChar(static_cast<unsigned char>(*p))) return false;
    } else if (strchr(allowed, *p) == nullptr) {
      return false;
    }
  }
  return true;
}
