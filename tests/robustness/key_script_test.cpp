// The in-memory console's script, which every test here relies on for the timing of keys and
// clock changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/memory_console.h"

namespace {

// Regression: presses and clock changes were appended behind releases due later, and the script
// holds back everything behind its first entry not yet due, so they took effect too late.
TEST(KeyScript, EntriesTakeEffectAtTheirOwnTime) {
    {
        SCOPED_TRACE("keys typed 1 ms apart, faster than their releases");
        console::MemoryConsole console;
        console.set_key_gap(1);
        console.type("abc");
        console.idle(100);
        std::vector<std::string> arrivals;
        try {
            for (;;) {
                const std::string key = console.read_typed_key();
                if (!key.empty())
                    arrivals.push_back(key + " at " + std::to_string(console.now_ms()));
            }
        } catch (const console::ScriptEnded&) {
        }
        EXPECT_EQ(arrivals, (std::vector<std::string>{"a at 1", "b at 2", "c at 3"}));
        std::vector<int> events;
        for (int event; (event = console.keys().read_key_event()) != 0;) events.push_back(event);
        EXPECT_EQ(events, (std::vector<int>{'a', 'b', 'c', -'a', -'b', -'c'}));
    }
    {
        SCOPED_TRACE("the clock set forward an hour at the time of a key");
        console::MemoryConsole console;  // noon
        console.type("a");               // pressed at 40 ms, released at 55 ms
        console.jump_clock(3'600'000);   // at 40 ms too
        console.idle(100);
        while (console.read_typed_key().empty()) {
        }
        EXPECT_EQ(console.now_ms(), 40);
        EXPECT_EQ(console.seconds_since_midnight(0.001), 46'800'040 / 1000.0);
    }
}

}  // namespace
