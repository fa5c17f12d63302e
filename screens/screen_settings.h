// The values of a configuration screen as settings that can be named, shown and set without
// running the screen: each screen describes its own fields (its labels, where it draws each
// value, which values it shows for the pager and configuration in memory, the choices it offers
// and how a typed value is taken with the screen's own checks), and the archive tool (tool/)
// reads and sets configurations through these descriptions.
//
// A value is read as the screen shows it: the screen is drawn (its Draw function), and the cells
// at the value's place are read back. A value the screen shows in a pop-up instead has a show
// function of its own.
#pragma once
#include <cstdint>
#include <span>

#include "ui/fixed_text.h"
#include "ui/form.h"

constexpr int kSettingNameWidth = 47;
constexpr int kMaxScreenSettings = 128;
constexpr int kSettingValueBytes = 128;  // a value as text, its terminator included

// The answer of a setter for a text the setting does not take (the caller then names what it
// takes: its choices or its allowed text). A setter otherwise answers 0 or a MessageCode.
constexpr int kSettingNotAllowed = 1;

struct ScreenSetting {
  FixedText<kSettingNameWidth> name;  // the label the screen shows for the value
  int row = 0, col = 0, width = 0;    // where the screen draws the value
  bool shown = false;                 // drawn for the pager type and configuration in memory
  bool text = false;                  // a typed text rather than one of a list of choices
  bool secret = false;                // a password
  bool centred = false;  // the screen centres the text: shown without the blanks around it
  const char* const* choices = nullptr;  // the texts the screen offers, in its order
  int choiceCount = 0;
  int16_t* value = nullptr;  // a plain choice: the index of the text taken is stored here
  // The screen's own setter, for what is not a plain choice: with choices it gets the index of
  // the text taken, else the text. 0, a MessageCode or kSettingNotAllowed.
  int (*set)(int id, const char* text, int choice) = nullptr;
  int id = 0;                     // the screen's number for the field, handed to set and show
  const char* allowed = nullptr;  // what a typed text may be
  // The value as the screen shows it when that is not at (row, col) of the drawn screen.
  void (*show)(int id, char* text, int size) = nullptr;
};
// A setting with neither value nor set is the pager's own (a serial number, a partition that
// only the program flow sets): it is shown, and never set from text.

struct ScreenSettingList {
  const char* breadcrumb = nullptr;  // the screen's, as its frame shows it ("Main:Code;")
  ScreenSetting items[kMaxScreenSettings];
  int count = 0;
};

// Appends a setting (a full list drops it); the caller fills in the rest of what it is.
ScreenSetting& AddSetting(ScreenSettingList& list, const char* name, int row, int col, int width,
                          bool shown);
// Appends a choice whose index is stored in *value; its width is that of the longest choice.
ScreenSetting& AddChoiceSetting(ScreenSettingList& list, const char* name, int row, int col,
                                const char* const* choices, int count, int16_t* value, bool shown);
// Appends a typed text of width characters that set takes.
ScreenSetting& AddTextSetting(ScreenSettingList& list, const char* name, int row, int col,
                              int width, bool shown, int (*set)(int, const char*, int), int id,
                              const char* allowed);

// A field's setting is named by its name (ui/form.h's FormFieldName), its blanks taken as one and
// none at the ends; name holds kSettingNameWidth + 1 bytes.
void FormSettingName(const FormField& field, char* name);

// Appends the settings of a form's fields in their order: a choice field with its name and
// value as a plain choice (the choices the pager offers); every other named field is handed to own
// (field number, nullptr: left out), which appends what the screen makes of it.
void AddFormSettings(ScreenSettingList& list, std::span<const FormField> fields,
                     void (*own)(ScreenSettingList&, int field) = nullptr);

// The setting is the pager's own: shown, never set.
bool SettingReadOnly(const ScreenSetting& setting);

// The value as the screen shows it (the screen drawn before): a choice or a centred text
// without the blanks around it, another text without its trailing blanks. text holds size
// bytes.
void SettingValueText(const ScreenSetting& setting, char* text, int size);

// The choice whose text, without the blanks around it, is text (letters in either case), or -1.
int SettingChoiceIndex(const ScreenSetting& setting, const char* text);

// Sets the value from text as the screen would take it: 0, a MessageCode or kSettingNotAllowed.
int SetSettingText(const ScreenSetting& setting, const char* text);

// True when every character of text is one of allowed (nullptr or "": any printable one).
bool TextTakes(const char* text, const char* allowed);
