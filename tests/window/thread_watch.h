// What a thread of a test did, in terms that a busy machine does not change: how often it
// blocked (slept or waited), and the wall-clock time without the time it was ready to run but
// waited for a core. On a machine whose cores are all busy, giving up a time slice can cost a
// scheduler slice, and a wall-clock bound then measures the load instead of the code.
#pragma once

#include <sys/types.h>

#include <chrono>

namespace console::sdl {

// Watches the thread that makes it, from then on.
class ThreadWatch {
public:
    ThreadWatch();

    // Times the thread left its core to wait: a sleep, a timed wait, a blocking call. Giving up
    // a time slice (sched_yield) or being preempted does not count: the thread stays ready.
    long blocks() const;
    // Wall-clock time since the watch began, less the time the thread waited for a core.
    std::chrono::nanoseconds own_time() const;

private:
    long start_blocks_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::nanoseconds start_run_delay_;
};

// Returns once the thread `id` (gettid) of this process is asleep (two samples of its state 1 ms
// apart), which tells that it is in its wait when it blocks nowhere else on the way there; fails
// the test if it is not within 10 s.
void wait_until_blocked(pid_t id);

}  // namespace console::sdl
