// The sound-effect service: which clip and volume each number plays, the latest request
// replacing the one playing, the "Sound" key muting everything, and the status keys.
#include <map>
#include <memory>

#include "tests/support/flow_fixture.hpp"

namespace tw::testing {
namespace {

/// What each voice of the output is playing now.
class VoiceOutput : public AudioOutput {
public:
    // The map is shared because the audio system takes ownership of the output itself: the test
    // keeps its own pointer and reads the voices through it after the output has been moved away.
    explicit VoiceOutput(std::shared_ptr<std::map<VoiceId, std::string>> voices) : voices_(std::move(voices)) {}
    const char* name() const override { return "voices"; }
    // Playing on a voice overwrites its entry and stopping erases it, so the map's size is the
    // number of voices sounding at that moment, not the number of requests made.
    void play(VoiceId v, std::shared_ptr<const AudioClip> clip, float, bool) override { (*voices_)[v] = clip->name; }
    void stop(VoiceId v) override { voices_->erase(v); }
    void setVolume(VoiceId, float) override {}
    void setMasterVolume(float) override {}

private:
    std::shared_ptr<std::map<VoiceId, std::string>> voices_;
};

class SoundManagerTest : public FlowTest {
protected:
    SoundManagerTest() : manager(services()) {}
    SoundManager& manager;
};

TEST_F(SoundManagerTest, EachNumberPlaysItsClipAtItsVolumeOnTheOneSource) {
    struct Effect {
        int id;
        const char* clip;
        float volume;
    };
    // Number 3 has no row because it stops the source instead of playing a clip. The other numbers
    // from 0 to 13 make 13 rows.
    const Effect table[] = {{0, "click", 1},         {1, "level_success", 1},  {2, "level_fail", 1},   {4, "robot_convert", 0.5f},
                            {5, "happy_feelings", 1}, {6, "great", 1},          {7, "what_are_u_doing", 1}, {8, "blast", 1},
                            {9, "fishing_cast", 1},   {10, "fishing_reel", 1},  {11, "ship_horn", 1},    {12, "checkpoint", 1},
                            {13, "hull_hit", 1}};
    for (const Effect& e : table) {
        manager.PlaySound(e.id);
        frames(1);
        const auto plays = requests();
        ASSERT_FALSE(plays.empty()) << e.id;
        EXPECT_EQ(plays.back().clip, e.clip) << e.id;
        EXPECT_FLOAT_EQ(plays.back().volume, e.volume) << e.id;
        EXPECT_FALSE(plays.back().loop) << e.id;
        EXPECT_EQ(plays.back().source, "/SoundManager") << e.id;
    }
    // One play request per row and no extra ones. The service's own table must have the same size,
    // so an effect added there without a row here fails the test.
    EXPECT_EQ(requests().size(), std::size(table));
    EXPECT_EQ(SoundManager::effects().size(), std::size(table));

    // Numbers below, just above and far above the table are ignored: the count stays at 13, with
    // no request of any kind added.
    for (int id : {-1, 14, 99}) manager.PlaySound(id);
    frames(1);
    EXPECT_EQ(audio(engine).requests().size(), std::size(table));
}

TEST_F(SoundManagerTest, NumberThreeStopsTheSource) {
    manager.PlaySound(1);
    frames(1);
    manager.PlaySound(3);
    // No frame runs between the call and this check, so the stop has to be recorded within the
    // call itself.
    EXPECT_EQ(requests("stop").size(), 1u);
    EXPECT_FALSE(manager.SoundAudioSource->isPlaying());
}

TEST_F(SoundManagerTest, TheLatestRequestReplacesTheClipStillPlaying) {
    auto voices = std::make_shared<std::map<VoiceId, std::string>>();
    audio(engine).setOutput(std::make_unique<VoiceOutput>(voices));
    manager.PlaySound(1);
    // Both requests fall in the same frame. A single voice may remain, and it must hold the second
    // clip; a service that layered its effects would leave two entries here.
    manager.PlaySound(2);
    frames(1);
    ASSERT_EQ(voices->size(), 1u);
    EXPECT_EQ(voices->begin()->second, "level_fail");
    manager.PlaySound(12);
    frames(1);
    ASSERT_EQ(voices->size(), 1u);
    EXPECT_EQ(voices->begin()->second, "checkpoint");
}

TEST_F(SoundManagerTest, WithSoundMutedNothingPlaysNotEvenTheStop) {
    engine.prefs().setInt("Sound", 1);
    // The range includes 3, so the stop is covered as well: the unfiltered request list must stay
    // empty, since a muted service returns before it touches the source.
    for (int id = 0; id <= 12; ++id) manager.PlaySound(id);
    frames(2);
    EXPECT_TRUE(audio(engine).requests().empty());
}

TEST_F(SoundManagerTest, StatusOperationsWriteTheirKeys) {
    manager.StopMusic();
    manager.StopSound();
    EXPECT_EQ(engine.prefs().getInt("MusicStatus"), 1);
    EXPECT_EQ(engine.prefs().getInt("SoundStatus"), 1);
    manager.StartSound();
    // StartSound puts the key back to 0. The check for 1 above shows that the key really changed
    // and that this is not just a missing key read as 0.
    EXPECT_EQ(engine.prefs().getInt("SoundStatus"), 1 - 1);
}

}  // namespace
}  // namespace tw::testing
