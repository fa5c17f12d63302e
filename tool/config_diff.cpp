// The settings that differ between two configurations.
#include "tool/config_diff.h"

#include <cstdio>

namespace {

// Linear search by exact, case-sensitive key: the first match wins, and null means the key is
// absent. The pointer refers into text.
const SettingLine* Find(const ConfigText& text, const std::string& key) {
  for (const SettingLine& line : text) {
    if (SettingKey(line) == key) return &line;
  }
  return nullptr;
}

}  // namespace

int PrintDifferences(const ConfigText& before, const ConfigText& after, bool passwords) {
  auto value = [&](const SettingLine* line) {
    return line == nullptr ? std::string("(none)") : FormatValue(*line, passwords);
  };
  int differ = 0;
  for (const SettingLine& line : before) {
    const SettingLine* other = Find(after, SettingKey(line));
    // Formatted values are compared, so what decides a difference is exactly what gets printed. A
    // key missing from after falls through and prints as "(none)".
    if (other != nullptr && value(other) == value(&line)) continue;
    printf("%s: %s -> %s\n", SettingKey(line).c_str(), value(&line).c_str(), value(other).c_str());
    ++differ;
  }
  for (const SettingLine& line : after) {
    // Keys in both lists were settled by the first pass, so this one adds only those new in after.
    if (Find(before, SettingKey(line)) != nullptr) continue;
    printf("%s: %s -> %s\n", SettingKey(line).c_str(), value(nullptr).c_str(),
           value(&line).c_str());
    ++differ;
  }
  return differ;
}
