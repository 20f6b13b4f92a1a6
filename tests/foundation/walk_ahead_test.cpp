/*
 * Tests cWalkAhead, which records the addresses of list elements kept during one walk. At each
 * Visit of the next walk it hands back the address of the element a set distance further on.
 * WalkRemoving drives a walk the way callers must: it calls Visit once for each element before
 * deciding on it, then either erases the element or passes it to Keep. Appended announces elements
 * added between walks. A Walk that ends early leaves the addresses it never reached in the record.
 */
#include "foundation/walk_ahead.h"

#include <gtest/gtest.h>

#include <list>
#include <vector>

namespace {

// Addresses are compared rather than values: std::list elements stay where they are until erased,
// so these pointers identify the same elements across walks.
std::vector<const int*> AddressesOf(const std::list<int>& list) {
    std::vector<const int*> at;
    for (const int& element : list) at.push_back(&element);
    return at;
}

// A whole walk that removes the elements `drop` says to, recording what
// each Visit handed back.
std::vector<const void*> WalkRemoving(std::list<int>& list, cWalkAhead<int>& ahead, std::size_t distance,
                                      bool (*drop)(int)) {
    // Visit runs for every element, whether it is then erased or kept; only kept elements reach
    // Keep, and they do so in list order.
    std::vector<const void*> visited;
    cWalkAhead<int>::Walk walk(ahead, distance);
    for (auto it = list.begin(); it != list.end();) {
        visited.push_back(walk.Visit());
        if (drop(*it)) {
            // erase returns the iterator to the next element, which is why this branch does no
            // ++it.
            it = list.erase(it);
        } else {
            walk.Keep(*it);
            ++it;
        }
    }
    return visited;
}

bool DropNone(int) { return false; }
bool DropOdd(int value) { return value % 2 != 0; }

TEST(WalkAhead, AWalkLeavesTheKeptElementsInListOrderForTheNext) {
    std::list<int> list = {0, 1, 2, 3, 4, 5};
    cWalkAhead<int> ahead;
    // Nothing is known before the first walk.
    const std::vector<const void*> first = WalkRemoving(list, ahead, 2, DropOdd);
    // Nothing is recorded yet, so all six Visits give null; the kept 0, 2 and 4 become the record.
    EXPECT_EQ(first, std::vector<const void*>(6, nullptr));
    EXPECT_EQ(ahead.Addresses(), AddressesOf(list));
    // The next walk is handed the element two places ahead of each.
    const std::vector<const int*> kept = AddressesOf(list);
    const std::vector<const void*> second = WalkRemoving(list, ahead, 2, DropNone);
    // Over 0, 2, 4 with distance 2, element 0 gets the address of 4 (kept[2]); for 2 and 4 nothing
    // lies two places on, so they get null.
    EXPECT_EQ(second, (std::vector<const void*>{kept[2], nullptr, nullptr}));
    EXPECT_EQ(ahead.Addresses(), kept);
}

TEST(WalkAhead, AppendedElementsAreFetchedAheadByTheNextWalk) {
    std::list<int> list = {0, 1};
    cWalkAhead<int> ahead;
    WalkRemoving(list, ahead, 1, DropNone);
    // emplace_back returns a reference to the new element, and Appended adds its address at the
    // end of the record.
    ahead.Appended(list.emplace_back(2));
    const std::vector<const int*> all = AddressesOf(list);
    EXPECT_EQ(ahead.Addresses(), all);
    // With distance 1 over 0, 1, 2, each Visit gets the next element's address and the last one
    // gets null.
    EXPECT_EQ(WalkRemoving(list, ahead, 1, DropNone), (std::vector<const void*>{all[1], all[2], nullptr}));
}

TEST(WalkAhead, ElementsAddedUnannouncedAreLearntByTheWalk) {
    std::list<int> list = {0, 1};
    cWalkAhead<int> ahead;
    WalkRemoving(list, ahead, 1, DropNone);
    list.push_back(2);
    list.push_back(3);
    // The walk keeps the unannounced 2 and 3 through Keep, so afterwards the record matches the
    // list.
    WalkRemoving(list, ahead, 1, DropNone);
    EXPECT_EQ(ahead.Addresses(), AddressesOf(list));
}

TEST(WalkAhead, AWalkEndedEarlyKeepsTheAddressesItDidNotReach) {
    std::list<int> list = {0, 1, 2, 3};
    cWalkAhead<int> ahead;
    WalkRemoving(list, ahead, 1, DropNone);
    const std::vector<const int*> before = AddressesOf(list);
    {
        // Removes the first element and stops at the second.
        cWalkAhead<int>::Walk walk(ahead, 1);
        walk.Visit();
        list.pop_front();
        // Element 0 was visited and erased, and element 1 was visited but never kept, so both
        // leave the record, while 2 and 3 stay.
        walk.Visit();
    }
    EXPECT_EQ(ahead.Addresses(), (std::vector<const int*>{before[2], before[3]}));
    // Clear empties the record regardless of what it held.
    ahead.Clear();
    EXPECT_TRUE(ahead.Addresses().empty());
}

}  // namespace
