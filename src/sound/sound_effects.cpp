#include "sound/sound_effects.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "foundation/paths.h"
#include "foundation/report.h"
#include "platform/audio/device.h"
#include "platform/audio/pcm.h"
#include "platform/threads/threads.h"
#include "sound/wave_file.h"

cVector<cSoundFile> SoundFiles;
cVector<cSoundEffect> SoundEffects;

const int VolumeTable[kVolumeLevelCount] = {-10000, -3000, -2000, -1300, -800, -500, -300, -150, -80, -30, 0};

namespace {

struct DirectSoundState {
    bool present = false;
    HWND window = nullptr;
    // Kept by LoadSoundEffects so that the release finds the effects.
    cVector<cSoundEffect>* effects = nullptr;
    cVector<cSoundFile>* files = nullptr;
};

DirectSoundState g_ds;

// One effect the loader reads, with the volume it is loaded at.
struct EffectLoad {
    cSoundEffect* effect;
    const cSoundFile* file;
    int volume;
};

// The effects are read on a thread of their own while start-up goes on and
// the first frame is drawn; every use of an effect waits for it first, so
// nothing of an effect is touched on two threads at once.
struct EffectLoader {
    std::mutex mutex;
    HANDLE thread = nullptr;
    std::atomic<bool> busy{false};
    // Raised when the sound goes away before every effect is read: a game
    // that ends during start-up does not wait to convert what it will never
    // play.
    std::atomic<bool> abandon{false};
    std::vector<EffectLoad> loads;

    ~EffectLoader() { Wait(); }
    void Wait() {
        if (!busy.load()) return;
        std::lock_guard<std::mutex> lock(mutex);
        if (!thread) return;
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
        thread = nullptr;
        loads.clear();
        busy.store(false);
    }
    static unsigned Run(void* self) {
        auto* loader = static_cast<EffectLoader*>(self);
        for (const EffectLoad& l : loader->loads) {
            if (loader->abandon.load()) break;
            l.effect->LoadNow(l.file->m_strName, l.file->m_nBufferCount, l.volume);
        }
        return 0;
    }
};

EffectLoader g_loader;

}  // namespace

void WaitForSoundEffects() { g_loader.Wait(); }

bool DirectSoundPresent() { return g_ds.present; }

bool InitDirectSound(HWND window, int, int, int) {
    if (!platform::OpenAudioDevice()) {
        WriteLog("DIRECTSOUNDCREATE_ERR!");
        return false;
    }
    g_ds.present = true;
    g_ds.window = window;
    g_ds.effects = nullptr;
    g_ds.files = nullptr;
    return true;
}

bool CreateSoundBuffer(platform::SoundVoice& voice, const std::string& name) {
    if (!g_ds.present) return true;
    // An effect without a file is one the project left empty: no sound, and
    // nothing to report.
    if (name.empty()) return false;
    WAVEFILE wave;
    if (!ReadWaveFile(name, wave)) {
        LogPrintfBoth("%s の読み込みに失敗しました！", ShownPath(name).c_str());
        return false;
    }
    auto samples = platform::ConvertPcm(wave.format, wave.data.data(), wave.data.size());
    if (!samples) {
        // A file the mixer cannot take is as silent as one that cannot be
        // read: the run report says so.
        LogPrintfBoth("%s生成失敗！", name.c_str());
        return false;
    }
    voice = platform::SoundVoice::FromBuffer(std::move(samples));
    return true;
}

bool cSoundEffect::Load(const std::string& name, int count, int volume) {
    WaitForSoundEffects();
    return LoadNow(name, count, volume);
}

bool cSoundEffect::LoadNow(const std::string& name, int count, int volume) {
    if (!g_ds.present) return true;
    ClearBuffers();
    m_bBufferArray = true;
    if (count < 1) {
        WriteLogF("%sのメモリ確保失敗！", name.c_str());
        return false;
    }
    m_Buffers.resize(static_cast<std::size_t>(count));
    if (!CreateSoundBuffer(m_Buffers.front(), name)) return false;
    for (auto it = m_Buffers.begin() + 1; it != m_Buffers.end(); ++it) {
        *it = m_Buffers.front().Duplicate();
        if (!*it) {
            WriteLogF("%sのメモリ共用バッファの生成失敗！", name.c_str());
            return false;
        }
    }
    m_nBufferCount = count;
    m_strName = name;
    if (volume != 0) {
        for (int j = 0; j < count; ++j) SetLoadedVolume(j, volume, 0);
    }
    return true;
}

bool cSoundEffect::HasVoice(int index) const {
    return index >= 0 && index < m_nBufferCount && static_cast<std::size_t>(index) < m_Buffers.size() &&
           m_Buffers[static_cast<std::size_t>(index)];
}

bool cSoundEffect::HasBufferArray() const {
    WaitForSoundEffects();
    return m_bBufferArray;
}

const std::string& cSoundEffect::Name() const {
    WaitForSoundEffects();
    return m_strName;
}

int cSoundEffect::BufferCount() const {
    WaitForSoundEffects();
    return m_nBufferCount;
}

const platform::SoundVoice* cSoundEffect::Buffer(int index) const {
    WaitForSoundEffects();
    return HasVoice(index) ? &m_Buffers[static_cast<std::size_t>(index)] : nullptr;
}

void cSoundEffect::Play(DWORD flags) {
    if (!g_ds.present) return;
    WaitForSoundEffects();
    if (!HasVoice(m_nNext)) return;
    platform::SoundVoice& voice = m_Buffers[static_cast<std::size_t>(m_nNext)];
    voice.Stop();
    voice.SetPosition(0);
    voice.Play((flags & DSBPLAY_LOOPING) != 0);
    if (++m_nNext >= m_nBufferCount) m_nNext = 0;
}

int cSoundEffect::SetVolume(int buffer, int volume, int relative) {
    WaitForSoundEffects();
    return SetLoadedVolume(buffer, volume, relative);
}

int cSoundEffect::SetLoadedVolume(int buffer, int volume, int relative) {
    if (!g_ds.present || !HasVoice(buffer)) return 0;
    platform::SoundVoice& voice = m_Buffers[static_cast<std::size_t>(buffer)];
    long v = volume;
    if (relative) v += voice.Volume();
    v = std::clamp(v, platform::kSilentVolume, 0L);
    voice.SetVolume(v);
    return static_cast<int>(v);
}

void cSoundEffect::Release() {
    WaitForSoundEffects();
    ClearBuffers();
}

void cSoundEffect::ClearBuffers() {
    // The duplicates go before the buffer they share.
    while (m_Buffers.size() > 1) m_Buffers.pop_back();
    m_Buffers.clear();
    m_bBufferArray = false;
    m_nBufferCount = 0;
    m_nNext = 0;
}

int LoadSoundEffects(cVector<cSoundEffect>& effects, cVector<cSoundFile>& files, int volume) {
    WaitForSoundEffects();
    g_ds.effects = &effects;
    g_ds.files = &files;
    if (!g_ds.present) return 1;
    std::vector<EffectLoad> loads;
    int i = 0;
    for (cSoundEffect& effect : effects) {
        if (!effect.HasBufferArray()) {
            const cSoundFile& file = files[i];
            // Tried from now on, whatever the load gives.
            effect.m_bBufferArray = true;
            loads.push_back({&effect, &file, volume != 0 ? volume : file.m_nVolume});
        }
        ++i;
    }
    if (loads.empty()) return 1;
    std::lock_guard<std::mutex> lock(g_loader.mutex);
    g_loader.loads = std::move(loads);
    g_loader.thread = BeginThread(EffectLoader::Run, &g_loader, nullptr);
    if (g_loader.thread) {
        g_loader.busy.store(true);
    } else {
        // No thread to spare: the effects are read here and now.
        EffectLoader::Run(&g_loader);
        g_loader.loads.clear();
    }
    return 1;
}

void ReleaseDirectSound() {
    g_loader.abandon.store(true);
    WaitForSoundEffects();
    g_loader.abandon.store(false);
    if (!g_ds.present) return;
    if (g_ds.effects) {
        for (cSoundEffect& effect : *g_ds.effects) effect.Release();
    }
    platform::CloseAudioDevice();
    g_ds = DirectSoundState{};
}
