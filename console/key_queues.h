// The two key queues: the type-ahead buffer (15 typed keys; a press that finds it full is
// dropped) and the key event ring (8,191 presses and releases; the oldest is dropped when full).
// The window side fills them from its own thread; the game thread reads them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace console {

inline constexpr std::size_t type_ahead_capacity = 15;
inline constexpr std::size_t key_event_capacity = 8191;

class KeyQueues {
public:
    // A key press: `typed` goes to the type-ahead buffer when the key gives a typed key; `code`
    // always goes to the ring.
    void press(const std::optional<std::string>& typed, int code);
    // A key release: the ring only, as the negated code.
    void release(int code);
    // A press that goes into neither queue (one the window keeps for itself): it still counts
    // for press_count().
    void count_press();

    std::string read_typed_key();  // "" when empty
    int read_key_event();          // 0 when empty
    void discard_typed_keys();
    std::size_t typed_count() const;
    std::size_t event_count() const;

    // Number of presses so far, typed or not; wait_for_keypress watches it.
    std::uint64_t press_count() const;

    // Waits until the type-ahead buffer is non-empty, `timeout` passes or the queues shut down.
    void wait_for_typed(std::chrono::milliseconds timeout);
    // Waits until press_count() exceeds `seen`, `timeout` passes or the queues shut down.
    void wait_for_press_after(std::uint64_t seen, std::chrono::milliseconds timeout);

    // Wakes every waiter for good: the waits return at once from then on.
    void shut_down();

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> typed_;
    std::deque<int> events_;
    std::uint64_t presses_ = 0;
    bool shut_down_ = false;
};

}  // namespace console
