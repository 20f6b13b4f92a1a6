/*
 * Checks when a launch of the session bus counts as hopeless, and how the guard that turns the
 * hopeless lookup off treats the bus address variable. The first test drives the decision from a
 * table, with a predicate that answers from each case's launcher set instead of from the file
 * system, so only the case's address, PATH and launchers decide. The other two tests change the
 * real environment, and KeptVariable puts each changed variable back when the test ends.
 */
#include "platform/windows/session_bus.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <set>
#include <string>

namespace {

// A null address or path means that variable is unset; what only labels a failing case.
struct LookupCase {
    const char* what;
    const char* address;
    const char* path;
    std::set<std::string> launchers;  // where a dbus-launch can be run
    bool hopeless;
};

// A case is hopeless only when no address is given and no launcher matches /usr/bin, a folder of
// PATH, ./ for an empty PATH entry such as the one between the colons of "/a::/b", or /bin when
// PATH is unset.
const LookupCase kCases[] = {
    {"an address is given", "unix:path=/run/bus", "/a:/b", {}, false},
    {"the library's own folder holds it", nullptr, "/a:/b", {"/usr/bin/dbus-launch"}, false},
    {"a folder of PATH holds it", nullptr, "/a:/b", {"/b/dbus-launch"}, false},
    {"an empty PATH entry is the working folder", nullptr, "/a::/b", {"./dbus-launch"}, false},
    {"an unset PATH searches /bin", nullptr, nullptr, {"/bin/dbus-launch"}, false},
    {"nowhere on PATH", nullptr, "/a:/b", {"/c/dbus-launch"}, true},
    {"nowhere on the default path", nullptr, nullptr, {"/a/dbus-launch"}, true},
    {"a file of another name", nullptr, "/a", {"/a/dbus-launcher"}, true},
};

// The variable as it stands, put back when the test ends.
class KeptVariable {
public:
    // The value is copied, since the pointer getenv returns may not survive a later setenv or
    // unsetenv.
    explicit KeptVariable(const char* name) : m_name(name) {
        const char* v = std::getenv(name);
        m_had = v != nullptr;
        if (v) m_value = v;
    }
    // A variable that was absent is unset again rather than left set to an empty string.
    ~KeptVariable() {
        if (m_had) setenv(m_name, m_value.c_str(), 1);
        else unsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had = false;
    std::string m_value;
};

}  // namespace

TEST(SessionBusLaunch, HopelessOnlyWithoutAddressAndWithoutLauncher) {
    for (const LookupCase& c : kCases) {
        // Only the exact full file name counts, so "/a/dbus-launcher" finds nothing.
        const auto executable = [&](const std::string& file) { return c.launchers.count(file) != 0; };
        EXPECT_EQ(platform::SessionBusLaunchHopeless(c.address, c.path, executable), c.hopeless) << c.what;
    }
}

TEST(SessionBusLaunch, AGivenAddressIsLeftAsItIs) {
    KeptVariable address("DBUS_SESSION_BUS_ADDRESS");
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nowhere", 1);
    {
        // With an address already set, the guard changes nothing, either while it lives or after
        // it ends.
        platform::HopelessBusLookupOff off;
        EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/nowhere");
    }
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/nowhere");
}

TEST(SessionBusLaunch, AnUnusableAddressStandsOnlyWhileTheLookupIsOff) {
    KeptVariable address("DBUS_SESSION_BUS_ADDRESS");
    KeptVariable path("PATH");
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // PATH then names only a folder that does not exist, so only /usr/bin can offer a launcher.
    setenv("PATH", "/nonexistent-folder-of-the-test", 1);
    // The library's own folder is the host's: whether it holds a launcher
    // decides.
    const bool launcherInstalled = access("/usr/bin/dbus-launch", X_OK) == 0;
    {
        platform::HopelessBusLookupOff off;
        const char* during = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        // With a launcher on the host, the address stays unset; without one, the guard writes
        // "disabled:" for as long as it lives.
        if (launcherInstalled) {
            EXPECT_EQ(during, nullptr);
        } else {
            ASSERT_NE(during, nullptr);
            EXPECT_STREQ(during, "disabled:");
        }
    }
    // The guard unsets the variable again because it was unset when the guard began.
    EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "the environment is as it was";
}
