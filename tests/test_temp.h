// Temporary files of the tests live under $TMPDIR (the test command gives every run a private
// one and checks that the tests leave it empty), else under /tmp.
#pragma once
#include <stdlib.h>

#include <string>

inline std::string TestTempRoot() {
  const char* dir = getenv("TMPDIR");
  return dir != nullptr && dir[0] != '\0' ? dir : "/tmp";
}

// A new directory named prefix-XXXXXX in the temporary folder; "" when it cannot be made.
inline std::string MakeTestDirectory(const char* prefix) {
  std::string pattern = TestTempRoot() + "/" + prefix + "-XXXXXX";
  return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}
