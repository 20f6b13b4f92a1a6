#pragma once
// Sound effects: every effect is loaded once at start-up into a sample
// buffer shared by its voices (buffer 0 and its duplicates). The files are
// read and checked as the effects are loaded; their samples are converted to
// the mixer's format on a thread of their own while start-up goes on, and
// any use of an effect waits until they are. Playing an effect stops,
// rewinds and starts its next voice, so a repeated effect restarts instead
// of overlapping. One volume level applies to all.
#include <string>
#include <vector>

#include "foundation/checked_containers.h"
#include "platform/audio/mixer.h"
#include "platform/win_types.h"

struct WAVEFILE;

// The play flag that loops an effect.
constexpr DWORD DSBPLAY_LOOPING = 0x1;

// The file an effect is loaded from.
struct cSoundFile {
    std::string m_strName;  // internal path relative to the game folder
    int m_nBufferCount = 1;
    int m_nVolume = 0;  // hundredths of a decibel
};

class cSoundEffect {
public:
    // true when loaded, or when there is no sound device (nothing loaded).
    bool Load(const std::string& name, int count, int volume);
    // The two halves of a load, as the effects loader does them, without
    // waiting for its conversions: Read marks the effect tried and reads and
    // checks its file (a failure is reported); Convert makes its voices.
    bool Read(const std::string& name, int count, WAVEFILE& wave);
    bool Convert(const std::string& name, int count, int volume, const WAVEFILE& wave);
    void Play(DWORD flags);
    // Sets one voice's volume, added to its current one when relative is
    // set; clamped to -10000 .. 0 and returned. 0 without a sound device or
    // such a voice.
    int SetVolume(int buffer, int volume, int relative);
    void Release();

    // true once a load was tried: a failed effect is not loaded again.
    // These wait for the effects loader, as every use of an effect does.
    bool HasBufferArray() const;
    const std::string& Name() const;
    int BufferCount() const;
    // One voice of the effect (tests); null when it was not loaded.
    const platform::SoundVoice* Buffer(int index) const;

private:
    bool HasVoice(int index) const;
    // SetVolume as the loader does it: without waiting for it.
    int SetLoadedVolume(int buffer, int volume, int relative);
    void ClearBuffers();

    std::string m_strName;
    std::vector<platform::SoundVoice> m_Buffers;
    bool m_bBufferArray = false;
    int m_nBufferCount = 0;
    int m_nNext = 0;
};

// Index 0 to 16 the system sounds, n + 16 entry n of the sound database.
extern cVector<cSoundFile> SoundFiles;
extern cVector<cSoundEffect> SoundEffects;

// Effect volume by the options' level 0 to 10, in hundredths of a decibel.
constexpr int kVolumeLevelCount = 11;
extern const int VolumeTable[kVolumeLevelCount];

// Opens the sound device; false (and every sound operation then does
// nothing) when there is none. The format arguments describe the primary
// buffer a caller asks for; the mixer keeps its own format.
bool InitDirectSound(HWND window, int samplesPerSec, int bitsPerSample, int channels);
// Loads every effect that was not tried yet, with volume, or each file's
// own volume when volume is 0. Every file is read and checked before it
// returns: one that cannot be played is in the run report by then, and its
// effect stays silent. The samples are converted on the effects loader's
// thread; the effects must stay as they are until it is done
// (WaitForSoundEffects). 1.
int LoadSoundEffects(cVector<cSoundEffect>& effects, cVector<cSoundFile>& files, int volume);
// Waits until the effects loader has converted every effect it was given.
void WaitForSoundEffects();
// Frees every effect and closes the device.
void ReleaseDirectSound();
bool DirectSoundPresent();
