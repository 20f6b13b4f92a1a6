#include "platform/windows/session_bus.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace platform {

namespace {

constexpr const char* kAddressVariable = "DBUS_SESSION_BUS_ADDRESS";
// An address of a transport no D-Bus library knows: the lookup fails
// without trying anything.
constexpr const char* kUnusableAddress = "disabled:";
constexpr const char* kLauncher = "dbus-launch";
// Where the D-Bus library runs dbus-launch from before it searches PATH.
constexpr const char* kLibraryFolder = "/usr/bin";
// The search path of an environment without PATH.
constexpr const char* kDefaultPath = "/bin:/usr/bin";

bool LauncherIn(std::string_view folder, const std::function<bool(const std::string&)>& isExecutable) {
    // An empty entry of PATH is the working folder.
    std::string file = folder.empty() ? std::string(".") : std::string(folder);
    file += '/';
    file += kLauncher;
    return isExecutable(file);
}

}  // namespace

bool SessionBusLaunchHopeless(const char* busAddress, const char* path,
                              const std::function<bool(const std::string&)>& isExecutable) {
    if (busAddress) return false;
    if (LauncherIn(kLibraryFolder, isExecutable)) return false;
    std::string_view rest = path ? path : kDefaultPath;
    for (;;) {
        const std::size_t colon = rest.find(':');
        if (LauncherIn(rest.substr(0, colon), isExecutable)) return false;
        if (colon == std::string_view::npos) return true;
        rest.remove_prefix(colon + 1);
    }
}

HopelessBusLookupOff::HopelessBusLookupOff() {
    const auto executable = [](const std::string& file) { return access(file.c_str(), X_OK) == 0; };
    if (!SessionBusLaunchHopeless(std::getenv(kAddressVariable), std::getenv("PATH"), executable)) return;
    m_set = setenv(kAddressVariable, kUnusableAddress, 0) == 0;
}

HopelessBusLookupOff::~HopelessBusLookupOff() {
    if (m_set) unsetenv(kAddressVariable);
}

}  // namespace platform
