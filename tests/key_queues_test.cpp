/*
 * KeyQueues keeps two queues fed by the same presses. The typed queue takes a string per press. It
 * keeps the first 15 and drops later ones, and reads "" when empty. The event ring takes an
 * integer code per press and the negated code per release. It keeps the newest 8191 and reads 0
 * when empty. A press with no string goes only into the ring, and press_count counts every press.
 */
#include "console/key_queues.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using console::KeyQueues;

TEST(KeyQueues, TypeAheadKeepsItsFirstFifteen) {
    KeyQueues keys;
    for (char c = 'a'; c <= 'z'; ++c) keys.press(std::string(1, c), c);
    EXPECT_EQ(keys.typed_count(), 15u);
    EXPECT_EQ(keys.read_typed_key(), "a");
    std::string last;
    // Drains the queue until it reads "", keeping the last key read. After "a" has been read, the
    // last one must be "o", the 15th letter.
    for (std::string key; !(key = keys.read_typed_key()).empty();) last = key;
    EXPECT_EQ(last, "o");
    EXPECT_EQ(keys.read_typed_key(), "");
}

TEST(KeyQueues, EventRingKeepsItsNewest8191) {
    KeyQueues keys;
    for (int i = 1; i <= 9000; ++i) keys.press(std::nullopt, i);
    EXPECT_EQ(keys.event_count(), 8191u);
    // 9000 codes go in and the ring keeps the newest 8191, codes 810 to 9000, so the oldest it
    // reads is 810.
    EXPECT_EQ(keys.read_key_event(), 9000 - 8191 + 1);
    EXPECT_EQ(keys.typed_count(), 0u);
}

TEST(KeyQueues, QueuesAreIndependent) {
    KeyQueues keys;
    keys.press("n", 'n');
    keys.release('n');
    keys.press(std::nullopt, 0x10001);  // a lone Shift: the ring only
    EXPECT_EQ(keys.read_key_event(), 'n');
    EXPECT_EQ(keys.read_key_event(), -'n');
    EXPECT_EQ(keys.read_key_event(), 0x10001);
    EXPECT_EQ(keys.read_key_event(), 0);
    EXPECT_EQ(keys.read_typed_key(), "n");
    // Both presses are counted, including the Shift press that had no typed key.
    EXPECT_EQ(keys.press_count(), 2u);
}

}  // namespace
