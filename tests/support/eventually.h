#pragma once
// Waits for a condition that another thread brings about, polling every
// millisecond for two minutes at least: a loaded machine or a sanitizer
// build only makes the wait longer, and a fault fails the test instead of
// hanging it.
#include "platform/threads/clock.h"

template <class Pred>
bool Eventually(Pred pred, int ms = 120000) {
    for (int i = 0; i < ms; ++i) {
        if (pred()) return true;
        Sleep(1);
    }
    return pred();
}
