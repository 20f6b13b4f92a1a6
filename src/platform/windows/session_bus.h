#pragma once
// The D-Bus session bus at the start of the window backend. SDL asks for the
// session bus while it starts its video (to hold off the screensaver, and
// for input methods). Without an address in the environment the D-Bus
// library asks dbus-launch for one: it forks the player and tries to run
// dbus-launch from every folder of PATH. Where dbus-launch is not installed
// that never finds a bus and SDL goes on without one, yet the fork slows the
// start: it copies the page tables of a large process,
// and afterwards every page the player writes faults once more to undo the
// copy-on-write sharing.
#include <functional>
#include <string>

namespace platform {

// Contract: true when no session bus can ever be found by launching one: no
// address is given (busAddress null) and no dbus-launch is found where the
// D-Bus library looks for it (its own folder /usr/bin, then each folder of
// path; an unset path searches /bin and /usr/bin). isExecutable tells whether
// a host file may be run.
bool SessionBusLaunchHopeless(const char* busAddress, const char* path,
                              const std::function<bool(const std::string&)>& isExecutable);

// While it lives, a session bus that could never be found is not looked
// for: when SessionBusLaunchHopeless holds for this process, the address is
// set to one that no client can use, so the lookup fails at once instead of
// forking. Its end leaves the environment as it was (programs started later
// look for themselves). Made before other threads read the environment.
class HopelessBusLookupOff {
public:
    HopelessBusLookupOff();
    ~HopelessBusLookupOff();
    HopelessBusLookupOff(const HopelessBusLookupOff&) = delete;
    HopelessBusLookupOff& operator=(const HopelessBusLookupOff&) = delete;

private:
    bool m_set = false;
};

}  // namespace platform
