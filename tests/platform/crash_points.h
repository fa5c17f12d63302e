// A run of file steps stopped at each of its steps in turn, as a kill -9 or a power cut would
// stop it: the run goes on in a child process that ends with _exit just before its k-th step
// (k = 0, 1, ...) until a run gets through to its end; after each the parent looks at what is
// on disk.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

#include "platform/dos.h"

constexpr int kChildStopped = 3;   // the child ended before a step
constexpr int kChildFinished = 4;  // the child's run got to its end

// Calls prepare, then run in a child stopped before step k, then check(k, finished), for every
// k up to the first run that finishes. refuse (optional) fails the steps it names with its
// errno in every run, as the host would. Returns the number of steps of a whole run.
inline int RunToEachCrashPoint(
    const std::function<void()>& prepare, const std::function<void()>& run,
    const std::function<void(int k, bool finished)>& check,
    const std::function<int(const char* step, const std::string& path)>& refuse = {}) {
  for (int k = 0; k < 1000; ++k) {
    prepare();
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      int steps = 0;
      DosSetStepHook([&steps, k, &refuse](const char* step, const std::string& path) {
        if (steps++ == k) _exit(kChildStopped);
        return refuse ? refuse(step, path) : 0;
      });
      run();
      _exit(kChildFinished);
    }
    EXPECT_GT(pid, 0);
    if (pid <= 0) return -1;
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    const bool exited = WIFEXITED(status);
    EXPECT_TRUE(exited &&
                (WEXITSTATUS(status) == kChildStopped || WEXITSTATUS(status) == kChildFinished))
        << "the run ended otherwise before step " << k << ", status " << status;
    if (!exited) return -1;
    const bool finished = WEXITSTATUS(status) == kChildFinished;
    check(k, finished);
    if (finished) return k;
  }
  ADD_FAILURE() << "the run never finished";
  return -1;
}
