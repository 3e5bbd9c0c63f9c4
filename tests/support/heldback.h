#pragma once

// Ordering threads without sleeping, on Linux: a thread of the idle scheduling class that
// shares its one processor with a normal thread runs only while that thread sleeps, and is
// preempted the moment it wakes it. Elsewhere nothing changes and Supported() is false.
namespace HeldBack {

bool Supported();

// While it lives, the thread that made it runs on the processor it was on (and the threads it
// starts meanwhile inherit that).
class OneProcessor
{
public:
    OneProcessor();
    ~OneProcessor();
    OneProcessor(const OneProcessor &) = delete;
    OneProcessor &operator=(const OneProcessor &) = delete;

    bool IsSet() const { return m_set; }

private:
    bool m_set = false;
    unsigned char m_before[128] = {};
};

// Puts the calling thread in the idle class, or back in the normal one; false if refused.
bool SetIdle(bool idle);

} // namespace HeldBack
