/*
 * Sets and names the compatibility switches through the shared row table, which is indexed by each
 * switch's enum value.
 */
#include "gamedata/project/compat_switches.h"

namespace {

using compat_switches_detail::kSwitches;

const compat_switches_detail::SwitchRow& Row(Switch which) { return kSwitches[static_cast<std::size_t>(which)]; }

}  // namespace

void SetSwitch(Switch which, int value) { SystemData.*Row(which).member = value; }
const char* SwitchName(Switch which) { return Row(which).name; }
