#pragma once

#include <functional>

#include <QtGlobal>

// POSIX only. Runs `job` in a forked child whose files cannot grow past `limit` bytes, as on a full disk:
// writes beyond it fail with EFBIG (SIGXFSZ is ignored so the child lives on to report).
// Returns the child's verdict: 1 the job returned true, 0 false, -1 the child died or
// could not be started.
int RunWithFileSizeLimit(qint64 limit, const std::function<bool()> &job);

// The "limit" rows of a full-disk test: no byte fits, `partial` bytes fit, all but the last
// byte fit (-1: the test takes it from the size of what it writes).
void AddFileSizeLimitRows(qint64 partial);

// POSIX only. While it lives, this process's files cannot grow past `limit` bytes, as on a full
// disk (SIGXFSZ ignored: a write beyond it fails with EFBIG). For a child that the test started
// for it alone: every thread of the process meets the limit.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 limit);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool IsSet() const { return m_set; }

private:
    bool m_set = false;
    qint64 m_before = -1;
    void (*m_handler)(int) = nullptr;
};
