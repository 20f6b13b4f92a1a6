#pragma once
// Keeps copies of the global data objects a test writes and puts them back
// when the test's scope is left, also after a failed ASSERT, so the next
// case of the same binary starts from what this one found.
#include <tuple>

template <class... T>
class SavedGlobals {
public:
    explicit SavedGlobals(T&... objects) : m_live(objects...), m_copies(objects...) {}
    SavedGlobals(const SavedGlobals&) = delete;
    SavedGlobals& operator=(const SavedGlobals&) = delete;
    ~SavedGlobals() { m_live = m_copies; }

private:
    std::tuple<T&...> m_live;
    std::tuple<T...> m_copies;
};
