// A configuration as text: one line per setting, "Screen.Field = value", grouped by screen in
// the configuration editor's order. The archive's comment and the pager's identity come first
// ("Archive.Comment 1", "Pager.Type", "Pager.Character ROM", "Pager.Memory"); the image bytes
// that no setting reproduces come last ("Image.Byte 746 = FE over 39": the byte is FE where the
// settings alone give 39).
//
// A value is written as the screen shows it: a choice bare, a typed text in double quotes with
// \" \\ and \xNN for a quote, a backslash and a byte that is not printable ASCII. A password is
// written as the archive keeps it, "scrambled" and the hexadecimal bytes, unless asked for in
// clear.
#pragma once
#include <string>
#include <vector>

struct SettingLine {
  std::string screen;   // "Code", "Pager", "Image"
  std::string field;    // "Inventory Control No."
  std::string value;    // the value's bytes, unquoted
  bool quoted = false;  // a typed text
  bool secret = false;  // a password: the value holds its bytes in clear
  // Why the setting is kept in the image bytes rather than set from the text (a value the screen
  // does not take, ...): the line is then written as a comment, for reading only.
  std::string kept;
  int lineNumber = 0;  // in the text it was read from
};

using ConfigText = std::vector<SettingLine>;

// Screen and field as the line names them: "Code.Code A".
std::string SettingKey(const SettingLine& line);

// ---- Writing ----

// The value as a line holds it (quoted, escaped, a password scrambled unless clear).
std::string FormatValue(const SettingLine& line, bool clearPasswords);
// "Screen.Field = value" lines, each ending in a line feed; a kept setting's line is a comment
// ("# Screen.Field = value" and why).
std::string FormatText(const ConfigText& text, bool clearPasswords);
// bytes as a JSON string, in its double quotes.
std::string JsonString(const std::string& bytes);
// One JSON object: {"Screen": {"Field": "value", ...}, ...} in the order of the lines.
std::string FormatJson(const ConfigText& text, bool clearPasswords);

// ---- Reading ----

// Parses text into lines; blank lines and lines starting with "#" are passed over. A line that
// cannot be read (not a setting, a value that cannot be read, a NUL byte anywhere) is an error
// "line N: ..." in errors (the others are still read).
ConfigText ParseText(const std::string& text, std::vector<std::string>& errors);

// The bytes of a value as written (a quoted text unquoted, a scrambled password in clear).
// False when it is malformed (an escape that is not one, a digit that is not hexadecimal, a NUL
// byte, digits that no password scrambles to), with what is wrong in *problem.
bool ReadValue(const std::string& written, std::string& bytes, bool& quoted,
               std::string* problem = nullptr);
