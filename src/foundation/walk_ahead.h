#pragma once
// A walk over a linked list waits for each element in turn: it learns where
// the next one lies only once this one has arrived from memory. cWalkAhead
// keeps the elements' addresses in list order as the last walk left them,
// so that the next walk can have the element a few places ahead fetched
// while it works on this one, and the waits overlap.
//
// The addresses are hints for the prefetch instruction and nothing else:
// never read through, never compared, never used to pick what a walk visits
// or in which order. An element removed since the last walk leaves its
// address behind until the next walk writes the list anew, and one added
// without a word has none; either costs a fetch and nothing more, since a
// prefetch of any address is harmless.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

template <class T>
class cWalkAhead {
public:
    // An element appended to the list between two walks, so that the next
    // walk fetches it ahead as well.
    void Appended(const T& element) { m_vecAt.push_back(&element); }
    void Clear() { m_vecAt.clear(); }
    // The addresses as they stand, in list order.
    const std::vector<const T*>& Addresses() const { return m_vecAt; }

    // One walk over the list in list order, from its first element. Each
    // element is announced by Visit as the walk reaches it; the ones that
    // stay in the list are then recorded by Keep. What the walk did not
    // reach keeps its addresses.
    class Walk {
    public:
        Walk(cWalkAhead& ahead, std::size_t distance) : m_Ahead(ahead), m_nDistance(distance) {}
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        ~Walk() {
            std::vector<const T*>& at = m_Ahead.m_vecAt;
            const std::size_t reached = std::min(m_nVisited, at.size());
            if (m_nKept < reached) {
                at.erase(at.begin() + static_cast<std::ptrdiff_t>(m_nKept),
                         at.begin() + static_cast<std::ptrdiff_t>(reached));
            }
        }
        // The address of the element `distance` places past the one the walk
        // has reached, or null when none is known.
        const void* Visit() {
            const std::vector<const T*>& at = m_Ahead.m_vecAt;
            const std::size_t ahead = m_nVisited++ + m_nDistance;
            return ahead < at.size() ? at[ahead] : nullptr;
        }
        // The element the walk just visited stays in the list. Kept elements
        // are written over the visited ones, never past them, so the
        // addresses still ahead are untouched.
        void Keep(const T& element) {
            std::vector<const T*>& at = m_Ahead.m_vecAt;
            if (m_nKept < at.size()) {
                at[m_nKept] = &element;
            } else {
                at.push_back(&element);
            }
            ++m_nKept;
        }

    private:
        cWalkAhead& m_Ahead;
        std::size_t m_nDistance;
        std::size_t m_nVisited = 0;
        std::size_t m_nKept = 0;
    };

private:
    std::vector<const T*> m_vecAt;
};

// A std::list keeps its two links just before each element: a walk reads
// the forward one to find the next element.
constexpr std::ptrdiff_t kListLinkBytes = 2 * static_cast<std::ptrdiff_t>(sizeof(void*));

// Where a field (or a field of a field) of Type starts and ends, in bytes
// from the object's start, as constants. A place taken from an object at
// run time left every prefetch below a loop, in every walk's instructions;
// a constant one comes to one prefetch per cache line. g++
// lays out a class with virtual functions like any other and gives offsetof
// on it: the places are worked out between FIELD_PLACES_BEGIN and
// FIELD_PLACES_END, which quiet the warning against that.
#define FIELD_BEGIN(Type, field) static_cast<std::ptrdiff_t>(offsetof(Type, field))
#define FIELD_END(Type, field) \
    static_cast<std::ptrdiff_t>(offsetof(Type, field) + sizeof(static_cast<const Type*>(nullptr)->field))
#define FIELD_PLACES_BEGIN _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")
#define FIELD_PLACES_END _Pragma("GCC diagnostic pop")

// Asks for the cache lines holding the bytes [from, to) around `object` to
// be fetched; `from` may be negative. Always inlined: g++ takes a function
// made only of prefetches for one without effects, and drops the calls to it
// that it has not inlined before it finds that out.
[[gnu::always_inline]] inline void PrefetchBytes(const void* object, std::ptrdiff_t from, std::ptrdiff_t to) {
    if (!object) return;
    constexpr std::ptrdiff_t kLine = 64;
    const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(object);
#pragma GCC unroll 8
    for (std::ptrdiff_t at = from; at < to; at += kLine) {
        __builtin_prefetch(reinterpret_cast<const void*>(base + static_cast<std::uintptr_t>(at)));
    }
    __builtin_prefetch(reinterpret_cast<const void*>(base + static_cast<std::uintptr_t>(to - 1)));
}
