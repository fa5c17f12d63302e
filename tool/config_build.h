// A configuration and its text, both ways: the text of a configuration (what `show` and `export`
// write), and a configuration built from a text over a base (what `import` writes).
#pragma once
#include <string>
#include <vector>

#include "tool/config_files.h"
#include "tool/config_text.h"

// The settings of the configuration in memory (Shared), screen by screen in the editor's order,
// each as its screen shows it; the settings a screen does not show for this pager and
// configuration are left out.
ConfigText SettingsText();

// The whole text of a configuration: the comment and the pager identity, the settings, and the
// image bytes that the settings alone do not give back over the factory image of the type.
// (Leaves the configuration in memory opened from loaded.)
ConfigText ConfigurationText(const LoadedConfig& loaded);

// Builds the configuration of text over base (nullptr: the factory image of the text's pager
// type) into memory, as the screens would take each value, and encodes it into Shared.image:
// true when every line was taken, the checks of the screens found nothing that keeps a screen
// from being left, and the image written gives every setting back as it was set. Otherwise
// false, with one message per fault in errors ("line N: Screen.Field: ..."). comment receives
// the text's comment lines (ten).
bool BuildConfiguration(const ConfigText& text, const LoadedConfig* base,
                        std::vector<std::string>& comment, std::vector<std::string>& errors);

// The import of a text (the bytes of a text file): parsed, built over base (nullptr: the factory
// image of its Pager.Type) and written to out as an archive, with the text's comment lines (a
// text without any keeps the comment of its base). 0 when written; 1 when refused, every fault
// in errors and nothing written; 2 when the archive could not be written (the message in errors,
// out as it was).
int ImportText(const std::string& raw, const LoadedConfig* base, const std::string& out,
               std::vector<std::string>& errors);
