// The MIDI synthesizer keeps to rendering: it does not reach into the host's
// sound system from the thread that loads its SoundFont.
#include "platform/audio/synth.h"

#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Each audio driver FluidSynth has registers its settings (and probes its
// devices) when settings are made; SDL's walks SDL's own device list, which
// the player frees at its end while a SoundFont may still be loading.
TEST(Synth, SettingsMadeAfterASynthesizerProbeNoSoundDriver) {
    std::string error;
    platform::Synth::Create(&error);  // with or without a SoundFont installed

    fluid_settings_t* settings = new_fluid_settings();
    ASSERT_NE(settings, nullptr);
    for (const char* name : {"audio.sdl2.device", "audio.alsa.device", "audio.pulseaudio.device"}) {
        EXPECT_EQ(fluid_settings_get_type(settings, name), FLUID_NO_TYPE) << name;
    }
    delete_fluid_settings(settings);
}

}  // namespace
