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

// An effect whose file was read and checked when the effects were loaded,
// waiting for its samples to be converted to the mixer's format.
struct EffectConversion {
    cSoundEffect* effect;
    std::string name;
    int count;
    int volume;
    WAVEFILE wave;
};

// The conversion to the mixer's rate, the slow part of an effect, runs on a
// thread of its own while start-up goes on and the first frame is drawn;
// every use of an effect waits for it first, so nothing of an effect is
// touched on two threads at once. The files were read and checked before
// it starts, so a file that cannot be played is reported at its load.
struct EffectConverter {
    std::mutex mutex;
    HANDLE thread = nullptr;
    std::atomic<bool> busy{false};
    // Raised when the sound goes away before every effect is converted: a
    // game that ends during start-up does not wait to convert what it will
    // never play.
    std::atomic<bool> abandon{false};
    std::vector<EffectConversion> work;

    ~EffectConverter() { Wait(); }
    void Wait() {
        if (!busy.load()) return;
        std::lock_guard<std::mutex> lock(mutex);
        if (!thread) return;
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
        thread = nullptr;
        work.clear();
        busy.store(false);
    }
    static unsigned Run(void* self) {
        auto* converter = static_cast<EffectConverter*>(self);
        for (const EffectConversion& c : converter->work) {
            if (converter->abandon.load()) break;
            c.effect->Convert(c.name, c.count, c.volume, c.wave);
        }
        return 0;
    }
};

EffectConverter g_converter;

// The file of an effect read and checked; false, with its line in the run
// report, when it cannot be played.
bool ReadSoundFile(const std::string& name, WAVEFILE& wave) {
    // An effect without a file is one the project left empty: no sound, and
    // nothing to report.
    if (name.empty()) return false;
    if (ReadWaveFile(name, wave)) return true;
    LogPrintfBoth("%s の読み込みに失敗しました！", ShownPath(name).c_str());
    return false;
}

}  // namespace

void WaitForSoundEffects() { g_converter.Wait(); }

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

bool cSoundEffect::Load(const std::string& name, int count, int volume) {
    WaitForSoundEffects();
    if (!g_ds.present) return true;
    WAVEFILE wave;
    return Read(name, count, wave) && Convert(name, count, volume, wave);
}

bool cSoundEffect::Read(const std::string& name, int count, WAVEFILE& wave) {
    ClearBuffers();
    m_bBufferArray = true;
    if (count < 1) {
        WriteLogF("%sのメモリ確保失敗！", name.c_str());
        return false;
    }
    return ReadSoundFile(name, wave);
}

bool cSoundEffect::Convert(const std::string& name, int count, int volume, const WAVEFILE& wave) {
    auto samples = platform::ConvertPcm(wave.format, wave.data.data(), wave.data.size());
    if (!samples) {
        // A file the mixer cannot take is as silent as one that cannot be
        // read: the run report says so.
        LogPrintfBoth("%s生成失敗！", name.c_str());
        return false;
    }
    m_Buffers.resize(static_cast<std::size_t>(count));
    m_Buffers.front() = platform::SoundVoice::FromBuffer(std::move(samples));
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
    std::vector<EffectConversion> work;
    int i = 0;
    for (cSoundEffect& effect : effects) {
        // A tried effect is not read again, whatever its load gave.
        if (!effect.HasBufferArray()) {
            const cSoundFile& file = files[i];
            EffectConversion c{&effect, file.m_strName, file.m_nBufferCount, volume != 0 ? volume : file.m_nVolume, {}};
            if (effect.Read(c.name, c.count, c.wave)) work.push_back(std::move(c));
        }
        ++i;
    }
    if (work.empty()) return 1;
    std::lock_guard<std::mutex> lock(g_converter.mutex);
    g_converter.work = std::move(work);
    g_converter.thread = BeginThread(EffectConverter::Run, &g_converter, nullptr);
    if (g_converter.thread) {
        g_converter.busy.store(true);
    } else {
        // No thread to spare: the effects are converted here and now.
        EffectConverter::Run(&g_converter);
        g_converter.work.clear();
    }
    return 1;
}

void ReleaseDirectSound() {
    g_converter.abandon.store(true);
    WaitForSoundEffects();
    g_converter.abandon.store(false);
    if (!g_ds.present) return;
    if (g_ds.effects) {
        for (cSoundEffect& effect : *g_ds.effects) effect.Release();
    }
    platform::CloseAudioDevice();
    g_ds = DirectSoundState{};
}
