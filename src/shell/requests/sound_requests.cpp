/*
 * Moves sound and music playback onto the window thread: the Play functions send messages to the
 * main window, and the handlers that run there play one sound effect or set and start a music slot
 * of BgmPlayer. StartSound must run before any effect plays, because it sizes the effect list as
 * the system sounds followed by the database sounds, opens DirectSound and loads every effect at
 * the option volume. StopSound releases both the DirectSound device and the music player.
 */
#include "shell/requests/sound_requests.h"

#include "foundation/report.h"
#include "gamedata/database/database.h"
#include "gamedata/global_data.h"
#include "gamedata/project/system_data.h"
#include "platform/windows/window.h"
#include "shell/app_state.h"
#include "sound/bgm_player.h"
#include "sound/sound_effects.h"

// The send is synchronous: it returns once the window thread has played effect n.
void PlaySystemSound(int n) { SendMessageA(MainWindowHandle.load(), kWmPlaySound, static_cast<WPARAM>(n), 0); }

void PlayDatabaseSound(std::int16_t n) {
    // Database sound 0 plays nothing. Sound n becomes effect n + kSystemSoundCount - 1, so
    // database sound 1 comes right after the effect index that NameSoundEffects gives to the last
    // system sound.
    if (n == 0) return;
    PlaySystemSound(n + cSystemData::kSystemSoundCount - 1);
}

void PlayStageBgm(int index, int loop) {
    // The loop flag is stored before the send because the handler reads StoryData.m_bBgmLoop when
    // it starts the stage music.
    StoryData.m_bBgmLoop = loop;
    SendMessageA(MainWindowHandle.load(), kWmPlayMusic, MusicSlot::Stage, static_cast<LPARAM>(index));
}

void OnPlaySoundRequest(WPARAM effect) { SoundEffects[static_cast<int>(effect)].Play(0); }

void OnPlayMusicRequest(WPARAM slot, LPARAM musicIndex) {
    // A slot below kSceneSlotCount plays the music the system data sets for that scene.
    // MusicSlot::Stage plays the index carried in lParam. Any other slot does nothing.
    if (slot < static_cast<WPARAM>(cSystemData::kSceneSlotCount)) {
        const int s = static_cast<int>(slot);
        const int id = SystemData.SceneBgmIds[s];
        if (id == 0) {
            BgmPlayer.Stop();
            return;
        }
        const cBgm& music = Database.Bgm[id];
        BgmPlayer.SetSlotFile(s, music.m_strFile, music.m_nVolume);
        BgmPlayer.Play(0, s, SystemData.SceneBgmKeep[s], 0, 1);
    } else if (slot == MusicSlot::Stage) {
        const int index = static_cast<int>(musicIndex);
        StoryData.m_nBgm = index;
        const cBgm& music = Database.Bgm[index];
        BgmPlayer.SetSlotFile(MusicSlot::Stage, music.m_strFile, music.m_nVolume);
        // The stage slot takes the file of entry 0 even when index 0 then stops the music, and
        // StoryData.m_nBgm records the index in both cases.
        if (index == 0) {
            BgmPlayer.Stop();
        } else {
            BgmPlayer.Play(0, MusicSlot::Stage, StoryData.m_bBgmLoop, 0, 1);
        }
    }
}

namespace {

// Effects 0 to 16 are the system sounds; n + 16 is database sound n.
void NameSoundEffects() {
    // The two ranges share one index: entry = i - (kSystemSoundCount - 1) is 0 at i =
    // kSystemSoundCount - 1, and entry <= 0 keeps a system file there. A database of Count()
    // entries therefore adds Count() - 1 effects after the system sounds.
    const int count = Database.Sound.Count() + cSystemData::kSystemSoundCount - 1;
    SoundFiles.resize(static_cast<std::size_t>(count));
    SoundEffects.resize(static_cast<std::size_t>(count));
    int i = 0;
    for (cSoundFile& file : SoundFiles) {
        const int entry = i - (cSystemData::kSystemSoundCount - 1);
        file.m_strName = entry <= 0 ? SystemData.SystemSoundFiles[i] : Database.Sound[entry].m_strFile;
        file.m_nBufferCount = 1;
        file.m_nVolume = 0;
        ++i;
    }
}

}  // namespace

bool StartSound() {
    // Full screen plays MIDI on the default port only.
    if (ScreenWindowed == 0) SystemIni.Midi_DirectMusic = 0;
    if (OptionData.m_bMusic) {
        BgmPlayer.Init(1, BgmSlotFiles.Ogg, BgmSlotFiles.Midi, kBgmSlotCount, SystemIni.Midi_DirectMusic);
    }
    NameSoundEffects();
    // A DirectSound start that fails is only logged. Start-up goes on, and StartSound still
    // returns true.
    if (!InitDirectSound(MainWindowHandle.load(), 22050, 8, 1)) {
        LogPrintf("DSInit Err");
        WriteLog("DS_Init失敗！");
    }
    const int level = OptionData.m_nVolume;
    // A volume option outside 0 to kVolumeLevelCount - 1 falls back to the volume of level 0.
    LoadSoundEffects(SoundEffects, SoundFiles, VolumeTable[level >= 0 && level < kVolumeLevelCount ? level : 0]);
    return true;
}

void StopSound() {
    ReleaseDirectSound();
    BgmPlayer.Release();
}
