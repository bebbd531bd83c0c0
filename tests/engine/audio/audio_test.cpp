// Sound: clips from WAV files, audio sources and the requests they record, the listener volume,
// the outputs (silent, and the mixer behind the device output) and the "sounds" dump section.
#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/debug/state_dump.hpp"
#include "engine/scenefile/content_dir.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/engine_fixture.hpp"

namespace tw::testing {
namespace {

/// An output that writes down what reaches it (into a list that outlives the engine, whose
/// shutdown stops what still sounds).
class RecordingOutput : public AudioOutput {
public:
    explicit RecordingOutput(std::shared_ptr<std::vector<std::string>> calls) : calls_(*calls), keep_(std::move(calls)) {}
    const char* name() const override { return "recording"; }
    void play(VoiceId v, std::shared_ptr<const AudioClip> clip, float volume, bool loop) override {
        calls_.push_back("play " + std::to_string(v) + " " + clip->name + " " + std::to_string(volume) + (loop ? " loop" : ""));
    }
    void stop(VoiceId v) override { calls_.push_back("stop " + std::to_string(v)); }
    void setVolume(VoiceId v, float volume) override { calls_.push_back("volume " + std::to_string(v) + " " + std::to_string(volume)); }
    void setMasterVolume(float volume) override { calls_.push_back("master " + std::to_string(volume)); }

private:
    std::vector<std::string>& calls_;
    std::shared_ptr<std::vector<std::string>> keep_;
};

std::filesystem::path audioFolder() { return findContentDir().value() / "audio"; }

/// Writes a WAV file of 8-bit unsigned PCM.
void writeWav8(const std::filesystem::path& file, int rate, int channels, std::size_t frames) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(frames * static_cast<std::size_t>(channels));
    out << "RIFF";
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels));
    u16(static_cast<std::uint16_t>(channels));
    u16(8);
    out << "data";
    u32(bytes);
    for (std::uint32_t i = 0; i < bytes; ++i) out.put(static_cast<char>(i % 2 ? 255 : 128));
}

TEST(AudioLibraryTest, ClipsLoadWithTheirLength) {
    AudioLibrary lib(audioFolder());
    auto click = lib.load("click");
    EXPECT_EQ(click->sampleRate, 22050);
    EXPECT_EQ(click->channels, 1);
    EXPECT_NEAR(click->length(), 0.04, 1e-4);
    EXPECT_EQ(lib.load("click.wav")->frames(), click->frames());
    EXPECT_EQ(lib.load("click"), click);  // kept once loaded
    EXPECT_NEAR(lib.load("menu_music")->length(), 1.6, 1e-4);

    // Any WAV encoding SDL reads comes out as floats at the file's rate and channels.
    TempDir dir;
    writeWav8(dir.path() / "beep.wav", 8000, 2, 4000);
    auto beep = AudioLibrary(dir.path()).load("beep");
    EXPECT_EQ(beep->channels, 2);
    EXPECT_NEAR(beep->length(), 0.5, 1e-6);
    EXPECT_NEAR(beep->samples[0], 0.0f, 1e-2);
    EXPECT_NEAR(beep->samples[1], 1.0f, 1e-2);
}

TEST(AudioLibraryTest, RefusesPathsOutsideItsFolderAndFilesThatAreNoSound) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "audio");
    writeWav8(dir.path() / "outside.wav", 8000, 1, 10);
    std::ofstream(dir.path() / "audio" / "notes.wav") << "not a sound";
    std::filesystem::create_symlink(dir.path() / "outside.wav", dir.path() / "audio" / "link.wav");
    AudioLibrary lib(dir.path() / "audio");
    for (const char* bad : {"", "../outside", "/etc/passwd", "a\\b", "link", "missing", "notes"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(lib.load(bad), SceneSetupError);
    }
}

class AudioSourceTest : public EngineTest {
protected:
    AudioSourceTest() {
        engine.createScene("Test");
        audio(engine).setOutput(std::make_unique<RecordingOutput>(recorded));
        calls.clear();
    }

    AudioSource& source(const std::string& name) {
        auto& s = engine.createObject(name).addComponent<AudioSource>();
        return s;
    }
    std::vector<std::string> actions() const {
        std::vector<std::string> out;
        for (const SoundRequest& r : audio(const_cast<Engine&>(engine)).requests()) out.push_back(r.action + " " + r.clip);
        return out;
    }

    std::shared_ptr<std::vector<std::string>> recorded = std::make_shared<std::vector<std::string>>();
    std::vector<std::string>& calls = *recorded;
};

TEST_F(AudioSourceTest, PlayStopAndReplaceRecordRequestsInOrder) {
    AudioSource& s = source("Sound");
    s.clip = "click";
    s.play();
    s.clip = "level_success";
    s.volume = 0.5f;
    s.play();  // the latest request wins: it replaces the click on the same voice
    s.stop();
    EXPECT_EQ(actions(), (std::vector<std::string>{"play click", "play level_success", "stop "}));
    EXPECT_EQ(calls, (std::vector<std::string>{"play 1 click 1.000000", "play 1 level_success 0.500000", "stop 1"}));
    const SoundRequest& r = audio(engine).requests()[1];
    EXPECT_EQ(r.source, "/Sound");
    EXPECT_FLOAT_EQ(r.volume, 0.5f);
    EXPECT_FALSE(r.loop);
}

TEST_F(AudioSourceTest, PlayingLastsTheClipsLengthInRealTime) {
    AudioSource& s = source("Sound");
    s.clip = "checkpoint";  // 0.6 s
    engine.time().setTimeScale(0);
    s.play();
    EXPECT_TRUE(s.isPlaying());
    frames(30);
    EXPECT_TRUE(s.isPlaying());
    frames(10);
    EXPECT_FALSE(s.isPlaying());

    s.loop = true;
    s.play();
    frames(120);
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, DisabledSourcesAreSilent) {
    AudioSource& s = source("Music");
    s.clip = "menu_music";
    s.loop = true;
    s.play();
    s.setEnabled(false);  // stops the music
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_TRUE(logged(LogLevel::Warning, "Can not play a disabled audio source: /Music"));
    EXPECT_EQ(actions(), (std::vector<std::string>{"play menu_music"}));
    EXPECT_EQ(calls.back(), "stop 1");
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenShown) {
    GameObject& zone = engine.createObject("Zone");
    zone.setActive(false);
    auto& s = zone.addComponent<AudioSource>();
    s.clip = "gameplay_music";
    s.loop = true;
    EXPECT_TRUE(actions().empty());
    zone.setActive(true);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(actions(), (std::vector<std::string>{"play gameplay_music"}));
}

TEST_F(AudioSourceTest, VolumeAndMuteChangesReachTheOutput) {
    AudioSource& s = source("Dialog");
    s.clip = "menu_music";
    s.loop = true;
    s.mute = true;
    s.play();
    EXPECT_EQ(calls.back(), "play 1 menu_music 0.000000 loop");
    EXPECT_TRUE(s.isPlaying());
    s.mute = false;
    s.volume = 0.5f;
    frames(1);
    EXPECT_EQ(calls.back(), "volume 1 0.500000");
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClip) {
    AudioSource& s = source("Intro");
    s.clip = "menu_music";
    s.play();
    s.playOneShot("click", 0.5f);
    EXPECT_EQ(calls.back(), "play 2 click 0.500000");
    s.stop();
    EXPECT_EQ(calls.back(), "stop 2");
    EXPECT_EQ(actions(), (std::vector<std::string>{"play menu_music", "playOneShot click", "stop "}));
}

TEST_F(AudioSourceTest, ListenerVolumeIsClampedRecordedAndDumped) {
    audio(engine).setListenerVolume(0);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    AudioListener::setVolume(3);
    EXPECT_EQ(audio(engine).listenerVolume(), 1.0f);
    AudioListener::setVolume(std::nanf(""));
    EXPECT_EQ(audio(engine).listenerVolume(), 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"master 0.000000", "master 1.000000"}));

    AudioSource& s = source("Sound");
    s.clip = "blast";
    s.play();
    const nlohmann::json sounds = stateDump(engine).build(engine)["sounds"];
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0]["action"], "listenerVolume");
    EXPECT_EQ(sounds[0]["volume"], 0.0);
    EXPECT_EQ(sounds[2]["clip"], "blast");
    EXPECT_EQ(sounds[2]["source"], "/Sound");
    EXPECT_EQ(sounds[2]["frame"], 0);
}

TEST_F(AudioSourceTest, RecordKeepsTheNewestRequests) {
    for (std::size_t i = 0; i < AudioSystem::kMaxRequests + 5; ++i) audio(engine).setListenerVolume(i % 2 ? 1.0f : 0.0f);
    EXPECT_EQ(audio(engine).requests().size(), AudioSystem::kMaxRequests);
    EXPECT_EQ(audio(engine).requests().back().volume, 0.0f);
}

using AudioOutputTest = EngineTest;

TEST_F(AudioOutputTest, SilentOutputIsTheDefaultAndOpensNoDevice) {
    engine.createScene("Test");
    EXPECT_STREQ(audio(engine).output().name(), "silent");
    auto& s = engine.createObject("Sound").addComponent<AudioSource>();
    s.clip = "ship_horn";
    s.play();
    frames(1);
    s.stop();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST(AudioMixerTest, MixesVoicesAtTheirVolumesUntilTheyEnd) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "ramp";
    clip->sampleRate = 100;
    clip->channels = 1;
    clip->samples = {0.1f, 0.2f, 0.3f, 0.4f};
    AudioMixer mixer(100, 2);
    mixer.setMasterVolume(0.5f);
    mixer.play(1, clip, 1.0f, false);
    mixer.play(2, clip, 0.5f, true);
    std::vector<float> out(2 * 6);
    mixer.mix(out.data(), out.size());
    // Frame 2 (0.3): 0.5 × (0.3 + 0.5 × 0.3); frame 5: only the looping voice, at its second sample.
    EXPECT_NEAR(out[4], 0.225f, 1e-6);
    EXPECT_NEAR(out[5], 0.225f, 1e-6);
    EXPECT_NEAR(out[10], 0.05f, 1e-6);
    EXPECT_EQ(mixer.voiceCount(), 1u);

    AudioMixer slow(50, 1);  // half the clip's rate: every other sample
    slow.play(1, clip, 1.0f, false);
    std::vector<float> mono(3);
    slow.mix(mono.data(), mono.size());
    EXPECT_NEAR(mono[1], 0.3f, 1e-6);
    EXPECT_EQ(slow.voiceCount(), 0u);
}

}  // namespace
}  // namespace tw::testing
