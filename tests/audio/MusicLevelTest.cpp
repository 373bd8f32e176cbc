#include "audio/AudioLayer.h"
#include "tests/audio/AudioTestSupport.h"

#include <gtest/gtest.h>
#include <mikmod.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

using namespace audiotest;

// The generated modules and effects of the ready-to-run folder, played as the
// game plays them and measured in the disk writer's file.
const std::filesystem::path runDir = VELDRIN_RUN_DIR;
const char* const moduleFiles[] = {"lotus.mod", "bamboo.mod", "mist.mod"};

constexpr int defaultMusicVolume = 32; // what setup offers
constexpr int highestVolume = 128;     // the mixer's scale ends here
// The volumes the game plays each effect at, by SoundEffect.
constexpr int effectVolumes[soundEffectCount] = {255, 255, 255, 200, 255, 255, 150, 255};
// A module plays once in well under this many updates (about 5 minutes).
constexpr int maxUpdates = 1600;
constexpr int fullScale = 32767;

double dbfs(double level) {
    return 20 * std::log10(level / 32768.0);
}

// What the disk writer wrote while `play` ran between the start and the end
// of the library, the modules and effects addressed as the game does.
template <typename Play> std::vector<std::int16_t> recorded(int musicVolume, Play play) {
    const ScratchFolder scratch;
    const auto out = scratch.path() / "out.wav";
    {
        const WorkingDirectory inRunFolder(runDir);
        EXPECT_TRUE(startDiskWriter(out));
        setMusicVolume(musicVolume);
        setSfxVolume(highestVolume);
        play();
        exitSound();
    }
    return readWavSamples(out);
}

// A module from start to end.
std::vector<std::int16_t> playModule(const std::string& file, int musicVolume) {
    return recorded(musicVolume, [&] {
        setPlaylist({"sound\\" + file});
        ASSERT_TRUE(loadFirstModule()) << file;
        Player_Start(currentModule);
        for (int update = 0; update < maxUpdates && Player_Active(); ++update)
            updateMixer();
        EXPECT_FALSE(Player_Active()) << file << " still plays";
        setPlaylist({});
    });
}

// One effect at the volume the game gives it, to its end.
std::vector<std::int16_t> playEffectAlone(int effect) {
    return recorded(highestVolume, [&] {
        ASSERT_TRUE(loadSoundEffects());
        playEffect(effect, effectVolumes[effect]);
        for (int update = 0; update < 20; ++update)
            updateMixer();
        freeSoundEffects();
    });
}

// At the default music volume each module, from start to end, measures about
// -26 dBFS RMS (it was -30 to -33 dBFS before the modules were mastered).
// -20 dBFS is out of reach: the highest volume is four times (12 dB) as loud,
// so the music would measure -8 dBFS there, and with room for the loudest
// effect (next test) its peaks could stand only about 6 dB above its RMS;
// these modules' peaks stand about 11 dB above it.
TEST(MusicLevel, IsLoudEnoughAtTheDefaultVolume) {
    for (const char* file : moduleFiles) {
        const auto samples = playModule(file, defaultMusicVolume);
        ASSERT_GT(samples.size(), 44100u * 2 * 60) << file << " plays a minute or more";
        const double rms = dbfs(rmsLevel(samples, 0, samples.size()));
        std::printf("%s at volume %d: RMS %.1f dBFS, peak %.1f dBFS\n", file, defaultMusicVolume,
                    rms, dbfs(peakLevel(samples)));
        EXPECT_NEAR(rms, -26.0, 1.5) << file;
    }
}

// At the highest music volume the loudest moment of every module and the peak
// of the loudest effect together stay below full scale, wherever the effect
// falls: nothing clips.
TEST(MusicLevel, MusicAndAnyEffectStayBelowFullScaleAtTheHighestVolume) {
    int loudestEffect = 0;
    for (int effect = 0; effect < soundEffectCount; ++effect) {
        const auto samples = playEffectAlone(effect);
        ASSERT_FALSE(samples.empty()) << "effect " << effect;
        loudestEffect = std::max(loudestEffect, peakLevel(samples));
    }
    ASSERT_GT(loudestEffect, 1000) << "the effects are heard";
    for (const char* file : moduleFiles) {
        const auto samples = playModule(file, highestVolume);
        ASSERT_FALSE(samples.empty()) << file;
        const int peak = peakLevel(samples);
        std::printf("%s at volume %d: peak %.1f dBFS, with the loudest effect %.1f dBFS\n", file,
                    highestVolume, dbfs(peak), dbfs(peak + loudestEffect));
        EXPECT_LT(peak + loudestEffect, fullScale) << file;
    }
}

} // namespace
