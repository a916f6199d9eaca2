/*
 * The window thread calls press, release and count_press, while the game thread reads and waits.
 * One mutex guards both queues, the press counter and the shut-down flag. The condition variable
 * wakes waiters after presses and after shut-down, and notifications go out only once the lock is
 * released.
 */
#include "console/key_queues.h"

namespace console {

void KeyQueues::press(const std::optional<std::string>& typed, int code) {
    {
        std::lock_guard lock(mutex_);
        // A typed key is dropped when the buffer already holds 15, but its code still goes to the
        // ring, which drops its oldest event instead.
        if (typed && typed_.size() < type_ahead_capacity) typed_.push_back(*typed);
        if (events_.size() == key_event_capacity) events_.pop_front();
        events_.push_back(code);
        // The counter rises for every press, including one whose typed key was dropped, so
        // wait_for_press_after still sees it.
        ++presses_;
    }
    changed_.notify_all();
}

// No notification here: no waiter's condition depends on a release.
void KeyQueues::release(int code) {
    std::lock_guard lock(mutex_);
    if (events_.size() == key_event_capacity) events_.pop_front();
    events_.push_back(-code);
}

void KeyQueues::count_press() {
    {
        std::lock_guard lock(mutex_);
        ++presses_;
    }
    changed_.notify_all();
}

std::string KeyQueues::read_typed_key() {
    std::lock_guard lock(mutex_);
    if (typed_.empty()) return {};
    std::string key = std::move(typed_.front());
    typed_.pop_front();
    return key;
}

int KeyQueues::read_key_event() {
    std::lock_guard lock(mutex_);
    if (events_.empty()) return 0;
    const int code = events_.front();
    events_.pop_front();
    return code;
}

void KeyQueues::discard_typed_keys() {
    std::lock_guard lock(mutex_);
    typed_.clear();
}

std::size_t KeyQueues::typed_count() const {
    std::lock_guard lock(mutex_);
    return typed_.size();
}

std::size_t KeyQueues::event_count() const {
    std::lock_guard lock(mutex_);
    return events_.size();
}

std::uint64_t KeyQueues::press_count() const {
    std::lock_guard lock(mutex_);
    return presses_;
}

void KeyQueues::wait_for_typed(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // The predicate also catches a key that arrived before the wait began; on timeout the call
    // simply returns and the caller checks the buffer itself.
    changed_.wait_for(lock, timeout, [&] { return shut_down_ || !typed_.empty(); });
}

void KeyQueues::wait_for_press_after(std::uint64_t seen, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // `seen` is a press_count() taken earlier, so a press made between that read and this wait
    // ends the wait at once.
    changed_.wait_for(lock, timeout, [&] { return shut_down_ || presses_ > seen; });
}

void KeyQueues::shut_down() {
    {
        std::lock_guard lock(mutex_);
        shut_down_ = true;
    }
    changed_.notify_all();
}

}  // namespace console
