#pragma once

#include <functional>

#include <QString>

// POSIX only. A step of a test run in a child process made as the test needs: under a file
// size limit, or as a user whom permissions stop (tests run as root in CI, and root passes
// every permission check).

// The user "nobody": no groups, only the rights that everyone has.
constexpr unsigned NobodyId = 65534;

// Runs `job` in a forked child once `prepare` has made it as the test needs. Returns the
// child's verdict: 1 the job returned true, 0 false, -1 the child died or `prepare` failed.
int RunInChild(const std::function<bool()> &prepare, const std::function<bool()> &job);

// RunInChild as nobody.
int RunAsNobody(const std::function<bool()> &job);

// Whether the system has a user with NobodyId, to whom a test can drop its rights.
bool NobodyExists();

// Starts this test program again as nobody to run only the test function `function`, with
// HOME, the XDG folders and TMPDIR in `folder`, which it gives to nobody. What the run reads
// (the program, its translations, the sanitizers' suppressions) is copied into `folder` first,
// so the checkout may sit where nobody cannot enter; `folder`'s own parents must let nobody
// through. Returns the test program's exit code (0 when the function passed), -1 when it could
// not start or did not end normally.
int RunTestAsNobody(const QString &function, const QString &folder);

// Starts this test program again to run only the test function `function` (a data tag after a
// colon), with the environment variable `variable` set to 1. Returns its exit code (0 when the
// function passed), -1 when it could not start or did not end normally.
int RunTestInChild(const QString &function, const QString &variable);
