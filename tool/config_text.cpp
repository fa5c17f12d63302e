// Writing and reading a configuration's text.
#include "tool/config_text.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "ui/password.h"
#include "ui/text.h"

namespace {

// Writes a list of setting lines as plain text or JSON, and reads the plain text back into such a
// list. Going out, both formats share one escaping routine with different escape formats, and
// scramble a secret unless clear text is asked for. Coming in, ParseText cuts each line at its
// first dot and its first " = ", then ReadValue tells by the opening characters whether the value
// is quoted, scrambled or bare. Both directions use kScrambled, so if it changed, passwords in
// texts already written would be read as bare values.
constexpr const char* kScrambled = "scrambled ";
constexpr int kPasswordBytes = 10;

bool PrintableAscii(unsigned char ch) {
  return ch >= 0x20 && ch < 0x7F;
}

// bytes in double quotes: a quote and a backslash escaped with a backslash, any other byte that
// is not printable ASCII written with escapeFormat (\xNN in the text, \u00NN in JSON).
std::string Escaped(const std::string& bytes, const char* escapeFormat) {
  std::string out = "\"";
  for (unsigned char ch : bytes) {
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += static_cast<char>(ch);
    } else if (PrintableAscii(ch)) {
      out += static_cast<char>(ch);
    } else {
      char escape[8];
      snprintf(escape, sizeof escape, escapeFormat, ch);
      out += escape;
    }
  }
  return out + "\"";
}

std::string Quoted(const std::string& bytes) {
  return Escaped(bytes, "\\x%02X");
}

// The password padded to its ten characters and scrambled, as the image keeps it, in hex.
std::string ScrambledHex(const std::string& clear) {
  char padded[kPasswordBytes + 1];
  // The format both pads and cuts: AB becomes AB and eight blanks, and a longer password loses
  // what follows its tenth character.
  snprintf(padded, sizeof padded, "%-10.10s", clear.c_str());
  char scrambled[kPasswordBytes + 1];
  ScramblePassword(padded, scrambled);
  char hex[2 * kPasswordBytes + 1];
  BytesToHex(reinterpret_cast<const uint8_t*>(scrambled), kPasswordBytes, hex);
  return std::string(kScrambled) + hex;
}

constexpr const char* kUnreadable =
    "the value cannot be read (a text is written \"...\" with \\\", \\\\ and \\xNN; a "
    "password also as scrambled and 20 hexadecimal digits)";
constexpr const char* kNulByte = "a NUL byte, which no setting holds";

bool Unquote(const std::string& written, std::string& bytes, std::string& problem) {
  bytes.clear();
  problem = kUnreadable;
  if (written.size() < 2 || written.back() != '"') return false;
  for (size_t i = 1; i + 1 < written.size(); ++i) {
    const char ch = written[i];
    if (ch == '"') return false;
    if (ch != '\\') {
      bytes += ch;
      continue;
    }
    if (i + 2 >= written.size()) return false;
    const char next = written[++i];
    if (next == '"' || next == '\\') {
      bytes += next;
    } else if (next == 'x' && i + 3 < written.size()) {
      const int byte = CheckedHexByte(written.c_str() + i + 1);
      if (byte < 0) return false;
      bytes += static_cast<char>(byte);
      i += 2;
    } else {
      return false;
    }
  }
  if (bytes.find('\0') != std::string::npos) {
    problem = kNulByte;
    return false;
  }
  return true;
}

// The clear password of its scrambled bytes in hex: only bytes that the scrambling of a
// password gives (scrambled again, the clear password gives the same digits back).
bool Unscramble(const std::string& hex, std::string& bytes, std::string& problem) {
  problem = "a scrambled password is 20 hexadecimal digits";
  if (hex.size() != 2 * kPasswordBytes) return false;
  char scrambled[kPasswordBytes + 1];
  for (int k = 0; k < kPasswordBytes; ++k) {
    const int byte = CheckedHexByte(hex.c_str() + 2 * k);
    if (byte < 0) return false;
    scrambled[k] = static_cast<char>(byte);
  }
  scrambled[kPasswordBytes] = '\0';
  char clear[kPasswordBytes + 1];
  UnscramblePassword(scrambled, clear);
  TrimRight(clear);
  if (strcasecmp(ScrambledHex(clear).c_str(), (kScrambled + hex).c_str()) != 0) {
    problem = "the digits are not a password as the archive scrambles one";
    return false;
  }
  bytes = clear;
  return true;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string JsonString(const std::string& bytes) {
  return Escaped(bytes, "\\u%04X");
}

std::string SettingKey(const SettingLine& line) {
  return line.screen + "." + line.field;
}

// Scrambling comes before quoting: a secret is written without quotes unless it is wanted in
// clear, and then line.quoted decides.
std::string FormatValue(const SettingLine& line, bool clearPasswords) {
  if (line.secret && !clearPasswords) return ScrambledHex(line.value);
  return line.quoted ? Quoted(line.value) : line.value;
}

std::string FormatText(const ConfigText& text, bool clearPasswords) {
  std::string out;
  for (const SettingLine& line : text) {
    const std::string setting = SettingKey(line) + " = " + FormatValue(line, clearPasswords);
    if (line.kept.empty()) {
      out += setting + "\n";
    } else {
      // The leading # makes ParseText pass over the line when the text is read back.
      out += "# " + setting + "   (kept in the image bytes: " + line.kept + ")\n";
    }
  }
  return out;
}

std::string FormatJson(const ConfigText& text, bool clearPasswords) {
  std::string out = "{";
  std::string screen;
  bool first = true;
  for (const SettingLine& line : text) {
    // An object is closed as soon as a line names another screen, so the lines of a screen must
    // stand together; a screen that came back later would open a second object under the same
    // name.
    if (first || line.screen != screen) {
      if (!first) out += "\n  },";
      out += "\n  " + JsonString(line.screen) + ": {";
      screen = line.screen;
      first = true;
    } else {
      out += ",";
    }
    const std::string value =
        line.secret && !clearPasswords ? ScrambledHex(line.value) : line.value;
    out += "\n    " + JsonString(line.field) + ": " + JsonString(value);
    first = false;
  }
  if (!text.empty()) out += "\n  }";
  return out + "\n}\n";
}

bool ReadValue(const std::string& written, std::string& bytes, bool& quoted, std::string* problem) {
  std::string why;
  quoted = !written.empty() && written[0] == '"';
  bool read = true;
  if (quoted) {
    read = Unquote(written, bytes, why);
  } else if (written.rfind(kScrambled, 0) == 0) {
    quoted = true;
    read = Unscramble(Trimmed(written.substr(strlen(kScrambled))), bytes, why);
  } else {
    bytes = written;
  }
  if (problem != nullptr) *problem = why;
  return read;
}

ConfigText ParseText(const std::string& text, std::vector<std::string>& errors) {
  ConfigText lines;
  size_t at = 0;
  int number = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string raw = Trimmed(text.substr(at, end - at));
    at = end + 1;
    ++number;
    if (raw.empty() || raw[0] == '#') continue;
    const size_t equals = raw.find(" = ");
    const size_t dot = raw.find('.');
    if (equals == std::string::npos || dot == std::string::npos || dot > equals) {
      errors.push_back("line " + std::to_string(number) +
                       ": not a setting (\"Screen.Field = value\")");
      continue;
    }
    if (raw.find('\0') != std::string::npos) {
      errors.push_back("line " + std::to_string(number) + ": " + kNulByte);
      continue;
    }
    SettingLine line;
    line.screen = raw.substr(0, dot);
    line.field = Trimmed(raw.substr(dot + 1, equals - dot - 1));
    line.lineNumber = number;
    std::string problem;
    if (!ReadValue(Trimmed(raw.substr(equals + 3)), line.value, line.quoted, &problem)) {
      errors.push_back("line " + std::to_string(number) + ": " + SettingKey(line) + ": " + problem);
      continue;
    }
    lines.push_back(line);
  }
  return lines;
}
