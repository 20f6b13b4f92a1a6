// slow_stage DIR FILE COPIES: makes the stage file FILE (a path inside the
// game) of the game in DIR take a while to load, for the checks that need a
// load in progress: its placed blocks are written COPIES more times, each
// copy on its original's cell, so the stage plays as before. The stage is
// read and written as the player reads it, against the game's own data.
#include <cstdio>
#include <string>

#include "foundation/data_record.h"
#include "gamedata/global_data.h"
#include "gamedata/live_data_limits.h"
#include "gamedata/project/player_files.h"
#include "platform/files/files.h"

namespace {

int Fail(const std::string& what) {
    std::fprintf(stderr, "slow_stage: %s\n", what.c_str());
    return 1;
}

// The project data the stage's references are checked against.
bool LoadProject() {
    DataVersion = kDataVersion;
    StripCRFlag = 1;
    NewerFileFlag = 0;
    InstallLiveDataLimits();
    return Database.LoadAll() && SystemData.LoadFile(PathTable[kPathSystem]) &&
           CommonPalette.LoadFile(PathTable[kPathCommonPalette]);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: slow_stage DIR FILE COPIES\n");
        return 2;
    }
    int copies = 0;
    try {
        copies = std::stoi(argv[3]);
    } catch (...) { copies = -1; }
    if (copies < 0) return Fail(std::string("not a number of copies: ") + argv[3]);
    if (!platform::SetCurrentDirectoryInternal(platform::InternalPath(argv[1]))) {
        return Fail(std::string("no folder ") + argv[1]);
    }
    if (!LoadProject()) return Fail(std::string("cannot read the game's data in ") + argv[1]);
    const std::string file = platform::InternalPath(argv[2]);
    if (LoadedStage.LoadFile(file) != 1) return Fail("cannot read " + file);
    const cVector<cBlockDef> blocks = LoadedStage.m_vPlacedBlocks;
    for (int i = 0; i < copies; ++i) {
        for (const cBlockDef& block : blocks) LoadedStage.m_vPlacedBlocks.push_back(block);
    }
    if (!LoadedStage.SaveFile(file)) return Fail("cannot write " + file);
    return 0;
}
