/*
 * Builds ThreadWatch and wait_until_blocked on Linux per-thread accounting.
 * getrusage(RUSAGE_THREAD) gives the calling thread's voluntary context switches,
 * /proc/thread-self/schedstat gives its time spent waiting for a core, and
 * /proc/self/task/<id>/stat gives a thread's state letter. A watch records the starting figures
 * when it is built and reports differences later, so it must be read on the thread that built it.
 */
#include "tests/window/thread_watch.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>
#include <string>
#include <thread>

namespace console::sdl {

namespace {

using namespace std::chrono_literals;

long voluntary_switches() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

// The second figure of the thread's schedstat: nanoseconds spent ready to run, waiting for a
// core.
std::chrono::nanoseconds run_delay() {
    std::ifstream schedstat("/proc/thread-self/schedstat");
    long long on_core = 0;
    long long waiting = 0;
    // If the file cannot be read, the test fails without stopping and the delay reads as zero.
    if (!(schedstat >> on_core >> waiting)) ADD_FAILURE() << "no /proc/thread-self/schedstat";
    return std::chrono::nanoseconds(waiting);
}

// The state letter of the thread `id` of this process ('S' asleep, 'R' running or ready).
char thread_state(pid_t id) {
    std::ifstream stat("/proc/self/task/" + std::to_string(id) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The search uses rfind because a thread name in parentheses may itself hold ')' or spaces;
    // the state letter sits two characters after the last ')'.
    const std::size_t name_end = line.rfind(')');
    return name_end == std::string::npos || name_end + 2 >= line.size() ? '?' : line[name_end + 2];
}

}  // namespace

ThreadWatch::ThreadWatch()
    : start_blocks_(voluntary_switches()),
      start_(std::chrono::steady_clock::now()),
      start_run_delay_(run_delay()) {}

long ThreadWatch::blocks() const {
    return voluntary_switches() - start_blocks_;
}

std::chrono::nanoseconds ThreadWatch::own_time() const {
    const auto wall = std::chrono::steady_clock::now() - start_;
    // A 300 ms wall time with 120 ms more run delay gives 180 ms.
    return wall - (run_delay() - start_run_delay_);
}

void wait_until_blocked(pid_t id) {
    const auto give_up = std::chrono::steady_clock::now() + 10s;
    int asleep = 0;
    while (asleep < 2) {
        if (std::chrono::steady_clock::now() > give_up) {
            ADD_FAILURE() << "thread " << id << " never blocked; its state: " << thread_state(id);
            return;
        }
        // Two 'S' samples in a row are needed, and any other state starts the count again.
        asleep = thread_state(id) == 'S' ? asleep + 1 : 0;
        std::this_thread::sleep_for(1ms);
    }
}

}  // namespace console::sdl
