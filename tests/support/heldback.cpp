/*
 * Pins the calling thread to its current processor and switches its scheduling class; the 0 passed
 * to the Linux calls means the calling thread. Threads must share a processor before the idle
 * class can order them.
 */
#include "heldback.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <cstring>

#include <sched.h>
#endif

namespace HeldBack {

bool Supported()
{
#ifdef Q_OS_LINUX
    return true;
#else
    return false;
#endif
}

OneProcessor::OneProcessor()
{
#ifdef Q_OS_LINUX
    static_assert(sizeof(cpu_set_t) <= sizeof m_before, "room for the processor set");
    cpu_set_t before;
    if (sched_getaffinity(0, sizeof before, &before) != 0)
        return;
    // Kept as raw bytes, so the header needs no system include.
    std::memcpy(m_before, &before, sizeof before);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    m_set = sched_setaffinity(0, sizeof one, &one) == 0;
#endif
}

OneProcessor::~OneProcessor()
{
#ifdef Q_OS_LINUX
    if (!m_set)
        return;
    cpu_set_t before;
    std::memcpy(&before, m_before, sizeof before);
    sched_setaffinity(0, sizeof before, &before);
#endif
}

bool SetIdle(bool idle)
{
#ifdef Q_OS_LINUX
    // Priority 0 is the one both classes accept.
    const sched_param parameters{};
    return sched_setscheduler(0, idle ? SCHED_IDLE : SCHED_OTHER, &parameters) == 0;
#else
    Q_UNUSED(idle)
    return false;
#endif
}

} // namespace HeldBack
