/*
 * Checks how the audio layer loads, plays into slots and frees the game's eight sound effects, and
 * how it loads the playlist's first module. Each test starts the library on the nosound driver
 * with the game's parameters, works in a scratch folder, and stops the library and empties the
 * playlist afterwards, so no loaded state carries from one test to the next. Effect loading is
 * watched through inotify to see which files are opened, and module loading is tried on missing,
 * non-module and folder entries.
 */
#include "audio/AudioLayer.h"
#include "audio/GameAudio.h"
#include "tests/audio/AudioTestSupport.h"

#include <gtest/gtest.h>
#include <mikmod.h>

#include <string>
#include <vector>

namespace {

using namespace audiotest;

// The expected opening order of loadSoundEffects, indexed by effect number.
const char* const effectNames[] = {"fanfare.wav", "min.wav",          "blip2.wav", "beep.wav",
                                   "skid.wav",    "metal_crunch.wav", "flip.wav",  "max.wav"};

class SoundLoading : public testing::Test {
  protected:
    void SetUp() override {
        ::setenv("VELDRIN_AUDIO", "nosound", 1);
        // The final setenv argument 1 overwrites any VELDRIN_AUDIO value left by an earlier test,
        // so the nosound driver is selected before the library starts.
        ASSERT_TRUE(initSound(gameMixFrequency, true, true, true, gameMusicVoices, gameEffectVoices,
                              gameBufferLength));
    }
    void TearDown() override {
        exitSound();
        setPlaylist({});
    }

    ScratchFolder folder;
    // Declared after folder, so it is destroyed first: the old working directory is restored
    // before the scratch folder is removed.
    WorkingDirectory inFolder{folder.path()};
};

TEST_F(SoundLoading, EffectsLoadInOrderAndStopAtTheFirstMissing) {
    // missing runs from -1 (all eight written) to 7; for missing 3, fanfare, min and blip2 load,
    // beep.wav is absent, so loading fails and effects 3 to 7 stay null.
    for (int missing = -1; missing < soundEffectCount; ++missing) {
        SCOPED_TRACE("missing " + std::to_string(missing));
        ScratchFolder data;
        writeEffectFiles(data.sound(), missing);
        WorkingDirectory inData(data.path());
        // Created after the files are written, so the writes themselves are not recorded as opens.
        OpenWatch watch(data.sound());
        EXPECT_EQ(loadSoundEffects(), missing < 0);
        const int loaded = missing < 0 ? soundEffectCount : missing;
        std::vector<std::string> expected(effectNames, effectNames + loaded);
        EXPECT_EQ(watch.opened(), expected) << "no file after the missing one is tried";
        for (int i = 0; i < soundEffectCount; ++i)
            EXPECT_EQ(effectSamples[i] != nullptr, i < loaded) << "effect " << i;
        freeSoundEffects();
        // Freeing clears every slot, loaded or not.
        for (SAMPLE* sample : effectSamples)
            EXPECT_EQ(sample, nullptr);
    }
}

TEST_F(SoundLoading, EffectFilesAreTheGamesTable) {
    const char* const expected[] = {
        "sound\\fanfare.wav", "sound\\min.wav",          "sound\\blip2.wav", "sound\\beep.wav",
        "sound\\skid.wav",    "sound\\metal_crunch.wav", "sound\\flip.wav",  "sound\\max.wav"};
    for (int i = 0; i < soundEffectCount; ++i)
        EXPECT_STREQ(effectFiles[i], expected[i]);
    EXPECT_EQ(SFX_FANFARE, 0);
    EXPECT_EQ(SFX_MAX, 7);
}

TEST_F(SoundLoading, FreeingStopsEffectsThatStillPlay) {
    writeEffectFiles(folder.sound());
    ASSERT_TRUE(loadSoundEffects());
    for (int effect = 0; effect < soundEffectCount; ++effect)
        playEffect(effect, 255);
    // One update gets the first eight effects mixing before the ninth is started.
    updateMixer();
    // Quitting from the menu plays an effect just before the effects are
    // freed: this one has not been mixed at all yet.
    playEffect(SFX_METAL_CRUNCH, 255);
    freeSoundEffects();
    // One voice per effect, starting at firstEffectVoice.
    for (int voice = firstEffectVoice; voice < firstEffectVoice + soundEffectCount; ++voice)
        EXPECT_TRUE(Voice_Stopped(static_cast<SBYTE>(voice))) << voice;
    // Mixing on is safe: the mixer finds the freed samples' handles empty.
    for (int i = 0; i < 3; ++i)
        updateMixer();
    for (int voice = firstEffectVoice; voice <= firstEffectVoice + soundEffectCount; ++voice)
        EXPECT_TRUE(Voice_Stopped(static_cast<SBYTE>(voice))) << voice;
    playEffect(SFX_BEEP, 255); // a freed effect is null: nothing plays
    EXPECT_EQ(effectSlots[0], nullptr);
}

TEST_F(SoundLoading, EffectNumbersOutsideTheTablePlayNothing) {
    writeEffectFiles(folder.sound());
    ASSERT_TRUE(loadSoundEffects());
    // Each of these lies outside 0 to 7, and none of them fills a slot.
    for (int effect : {-1, soundEffectCount, 1000})
        playEffect(effect, 255);
    for (SAMPLE* slot : effectSlots)
        EXPECT_EQ(slot, nullptr);
    playEffect(SFX_MAX, 255);
    // After the out-of-range calls left every slot empty, a valid effect lands in slot 0.
    EXPECT_EQ(effectSlots[0], effectSamples[SFX_MAX]);
    freeSoundEffects();
}

TEST_F(SoundLoading, FirstModule) {
    writeToneModule(folder.sound() / "song.mod", "song", 1);
    std::FILE* text = std::fopen("sound/text.mod", "w");
    ASSERT_NE(text, nullptr);
    std::fputs("plain text, not a module", text);
    std::fclose(text);
    // Only entry 0 is tried: a missing first entry fails even with song.mod second, text.mod fails
    // on its content despite its extension, and "sound\\" names a folder.
    const struct {
        std::vector<std::string> entries;
        bool loads;
    } cases[] = {
        {{"sound\\song.mod"}, true},
        {{"sound\\song.mod", "sound\\gone.mod"}, true},
        {{"sound\\gone.mod", "sound\\song.mod"}, false},
        {{"sound\\text.mod"}, false},
        {{"sound\\"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries.front());
        setPlaylist(c.entries);
        EXPECT_EQ(loadFirstModule(), c.loads);
        EXPECT_EQ(currentModule != nullptr, c.loads);
        if (currentModule == nullptr)
            continue;
        // wrap and loop are off, so the module ends instead of repeating.
        EXPECT_FALSE(currentModule->wrap);
        EXPECT_FALSE(currentModule->loop);
        EXPECT_FALSE(Player_Active()) << "not started by loading";
    }
}

TEST_F(SoundLoading, NothingLoadsWhileTheLibraryIsStopped) {
    writeEffectFiles(folder.sound());
    writeToneModule(folder.sound() / "song.mod", "song", 1);
    setPlaylist({"sound\\song.mod"});
    ASSERT_TRUE(loadSoundEffects());
    ASSERT_TRUE(loadFirstModule());
    exitSound();
    EXPECT_EQ(currentModule, nullptr) << "released before the library stopped";
    for (SAMPLE* sample : effectSamples)
        EXPECT_EQ(sample, nullptr);
    // Once the library has stopped, loading fails and the per-frame calls below must do nothing.
    EXPECT_FALSE(loadSoundEffects());
    EXPECT_FALSE(loadFirstModule());
    freeSoundEffects();
    updateMixer();
    updateMusic(false);
    startPlaylistEntry(0);
    EXPECT_EQ(currentModule, nullptr);
}

} // namespace
