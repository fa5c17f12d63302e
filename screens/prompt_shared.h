// What the Prompts, More Prompts and Source Specific Character Sets screens share: the names of
// the languages and character sets, how a prompt text is edited and shown, the prompt-memory
// gauge, and leaving with F2.
#pragma once

// ---- Names ----

constexpr int kLanguageNameWidth = 19;
constexpr int kCharSetNameWidth = 16;

// The name of a prompt language (0..22) as the list shows it, padded to 19 characters; the
// sixteenth entry names the language of the pager's character ROM.
const char* LanguageName(int language);
// The name of a national character set (0..10), padded to 16 characters. "Norwegian" reads
// "Danish/Norwegian" while the screens of the per-source character sets show it so.
const char* NationalSetName(int set);
// The names of the first three source character sets (0..2), padded to 16 characters.
const char* SourceSetName(int sourceSet);
constexpr const char* kDanishNorwegian = "Danish/Norwegian";

// Shows "Norwegian" as "Danish/Norwegian" (on) or as itself (off); returns how it was shown.
bool ShowDanishNorwegian(bool on);

// ---- Prompt texts ----

// Prompt-text mode for the current configuration: on (except on the type with per-source
// character sets, which enforces its alphabet), the language, the Thai spacing limit of the
// pager type, and the script the texts are in. Called again whenever the language may have
// changed.
void StartPromptTextMode();
void StopPromptTextMode();
// The characters a prompt field takes (prompt-text mode takes every printable one) and whether
// letters are stored as capitals.
const char* PromptAllowedCharacters();
bool PromptUpcase();
// Writes a prompt text at (row, col), padded with blanks to width, in the normal role, and marks
// it with the script of the prompt language (a Latin one: no mark).
void PutPromptText(int row, int col, const char* text, int width);

// ---- The prompt memory ----

// The gauge at row 4: the per cent used and the bytes left at (4, 66), the bar at 41..65.
void DrawPromptGauge(int used, int capacity);
// With Latin prompts: draws the gauge and answers 0 when the custom prompts overflow the
// prompt area (after message -58 when showMessage is set), else 1. Ideographic prompts: 1.
int PromptMemoryGauge(bool showMessage);

// ---- Leaving ----

// F2 programs the pager (after prompt-text mode is off, so that the password and serial-number
// entries follow their own rules); returns the key the screen returns. Other keys come back.
int LeavePromptScreenWith(int key);
