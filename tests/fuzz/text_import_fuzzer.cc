// libFuzzer target for the text importer: any bytes as a text. A text the import refuses
// leaves nothing in the folder of the archive it would have written; a text it takes writes an
// archive that reads back, whose text (as show gives it) names the pager the text named and
// imports again to the very same archive.
#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/batch.h"
#include "tool/config_build.h"
#include "tool/config_files.h"
#include "tool/config_text.h"

namespace {

std::string gDir;  // the folder the archives are written to, empty between inputs

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

std::vector<std::string> Entries() {
  std::vector<std::string> names;
  DIR* d = opendir(gDir.c_str());
  Check(d != nullptr);
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(d);
  return names;
}

std::string Bytes(const std::string& path) {
  std::string bytes, error;
  Check(ReadBounded(path, bytes, error));
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PlatformStartBatch();
  const char* tmp = getenv("TMPDIR");
  std::string pattern =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/vantic-text-fuzz-XXXXXX";
  Check(mkdtemp(pattern.data()) != nullptr);
  gDir = pattern;
  atexit([] {
    for (const std::string& name : Entries()) unlink((gDir + "/" + name).c_str());
    rmdir(gDir.c_str());
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string raw(reinterpret_cast<const char*>(data), size);
  const std::string out = gDir + "/OUT";
  std::vector<std::string> errors;
  const int result = ImportText(raw, nullptr, out, errors);
  if (result != 0) {
    Check(result == 1 && !errors.empty());
    Check(Entries().empty());
    return 0;
  }
  Check(errors.empty());
  LoadedConfig loaded;
  std::string error;
  Check(LoadConfigFile(out, loaded, error));
  std::vector<std::string> unused;
  for (const SettingLine& line : ParseText(raw, unused)) {
    if (SettingKey(line) == "Pager.Type") {
      Check(line.value == std::to_string(loaded.identity.PagerType));
    }
  }
  const std::string shown = FormatText(ConfigurationText(loaded), false);
  const std::string again = gDir + "/AGAIN";
  Check(ImportText(shown, nullptr, again, errors) == 0);
  Check(Bytes(again) == Bytes(out));
  unlink(again.c_str());
  unlink(out.c_str());
  return 0;
}
