// Sound: clips from WAV files, audio sources and the requests they record, the listener volume,
// the outputs (silent, and the mixer behind the device output) and the "sounds" dump section.
#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.hpp"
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
    // calls_ is declared before keep_ and so is bound first, while the parameter still holds the
    // list. With the two members swapped, the pointer would already have been moved away when it
    // is dereferenced.
    explicit RecordingOutput(std::shared_ptr<std::vector<std::string>> calls) : calls_(*calls), keep_(std::move(calls)) {}
    const char* name() const override { return "recording"; }
    // std::to_string writes a float with six decimals, so a volume of 0.5 reads "0.500000" in the
    // expected lists. " loop" is added only for a looping clip.
    void play(VoiceId v, std::shared_ptr<const AudioClip> clip, float volume, bool loop) override {
        calls_.push_back("play " + std::to_string(v) + " " + clip->name + " " + std::to_string(volume) + (loop ? " loop" : ""));
    }
    void stop(VoiceId v) override { calls_.push_back("stop " + std::to_string(v)); }
    void setVolume(VoiceId v, float volume) override { calls_.push_back("volume " + std::to_string(v) + " " + std::to_string(volume)); }
    void setMasterVolume(float volume) override { calls_.push_back("master " + std::to_string(volume)); }

private:
    std::vector<std::string>& calls_;
    // Shares ownership of the list, which keeps calls_ valid even after the fixture has let go of
    // its own pointer.
    std::shared_ptr<std::vector<std::string>> keep_;
};

// value() throws when no content folder is found, so a test stops there instead of searching a
// wrong path.
std::filesystem::path audioFolder() { return findContentDir().value() / "audio"; }

/// Writes a WAV file of 8-bit unsigned PCM.
void writeWav8(const std::filesystem::path& file, int rate, int channels, std::size_t frames) {
    std::ofstream out(file, std::ios::binary);
    // Numbers are written in the machine's byte order, which matches WAV's little-endian order on
    // a little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // One byte for each sample: 4000 stereo frames make 8000 bytes.
    const auto bytes = static_cast<std::uint32_t>(frames * static_cast<std::size_t>(channels));
    out << "RIFF";
    // 36 counts what stands between the RIFF size and the samples: 4 for "WAVE", 8 + 16 for the
    // format chunk and 8 for the data chunk's header.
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
    // Even bytes are 128, the midpoint of unsigned 8-bit sound, and odd bytes are 255, its highest
    // value. In a stereo file the first channel is therefore silent and the second close to 1.
    for (std::uint32_t i = 0; i < bytes; ++i) out.put(static_cast<char>(i % 2 ? 255 : 128));
}

TEST(AudioLibraryTest, ClipsLoadWithTheirLength) {
    AudioLibrary lib(audioFolder());
    auto click = lib.load("click");
    EXPECT_EQ(click->sampleRate, 22050);
    EXPECT_EQ(click->channels, 1);
    EXPECT_NEAR(click->length(), 0.04, 1e-4);
    // The name may carry its extension and still finds the same sound.
    EXPECT_EQ(lib.load("click.wav")->frames(), click->frames());
    EXPECT_EQ(lib.load("click"), click);  // kept once loaded
    EXPECT_NEAR(lib.load("menu_music")->length(), 1.6, 1e-4);

    // A WAV file comes out as floats at the file's rate and channels.
    TempDir dir;
    writeWav8(dir.path() / "beep.wav", 8000, 2, 4000);
    auto beep = AudioLibrary(dir.path()).load("beep");
    EXPECT_EQ(beep->channels, 2);
    // 4000 frames at 8000 Hz last 0.5 s; counting samples instead of frames would give 1 s.
    EXPECT_NEAR(beep->length(), 0.5, 1e-6);
    EXPECT_NEAR(beep->samples[0], 0.0f, 1e-2);
    // Samples are interleaved, so index 1 is the second channel of the first frame. 255 becomes
    // 127/128, about 0.992, which is within the tolerance of 1.
    EXPECT_NEAR(beep->samples[1], 1.0f, 1e-2);
}

/// A WAV file's bytes: a "fmt " chunk of `format` (16 bytes, or 40 as WAVE_FORMAT_EXTENSIBLE
/// naming `format` as its sub-format), an odd-sized chunk the reader must step over, and
/// `data` as the "data" chunk.
std::string wavBytes(std::uint16_t format, int channels, int rate, int bits, const std::string& data, bool extensible = false) {
    std::string out;
    auto u32 = [&](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    out += "RIFF";
    u32(0);  // the reader does not rely on the RIFF size
    out += "WAVEfmt ";
    // The long form adds 24 bytes to the 16: a 2-byte size field and the 22 bytes it announces.
    u32(extensible ? 40 : 16);
    // 0xFFFE says only that the real format follows in the sub-format field, so a reader has to
    // look there.
    u16(extensible ? 0xFFFE : format);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Bytes for each second: 22050 Hz in stereo at 16 bits gives 88200. The next field is the size
    // of one frame, 4 bytes in that case.
    u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(static_cast<std::uint16_t>(bits));
    if (extensible) {
        // The 22 bytes are 2 for the valid bits, 4 for the channel mask and 16 for the sub-format,
        // whose first two bytes hold the format number.
        u16(22);
        u16(static_cast<std::uint16_t>(bits));
        u32(0);
        u16(format);
        // The length is given because the text starts with a zero byte, at which a plain C string
        // would end.
        out += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    out += "LIST";
    // The declared size leaves out the pad byte, so a reader that skips only 3 bytes would look
    // for "data" one byte too early.
    u32(3);
    out += "abc";
    out += '\0';  // the pad byte of an odd-sized chunk
    out += "data";
    u32(static_cast<std::uint32_t>(data.size()));
    out += data;
    return out;
}

// Writes the low `bytes` bytes of each value, lowest first, and drops the rest: 0x8000 in two
// bytes becomes 00 80. Unlike the float helpers below, it does not depend on the machine's byte
// order.
std::string le(std::initializer_list<std::uint32_t> values, int bytes) {
    std::string out;
    for (std::uint32_t v : values)
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

// Copies each float's four bytes as they lie in memory, which is the layout of 32-bit float WAV
// data on a little-endian host.
std::string floats(std::initializer_list<float> values) {
    std::string out;
    for (float f : values) out.append(reinterpret_cast<const char*>(&f), 4);
    return out;
}

// The same for 64-bit float data, eight bytes a value.
std::string doubles(std::initializer_list<double> values) {
    std::string out;
    for (double d : values) out.append(reinterpret_cast<const char*>(&d), 8);
    return out;
}

// One encoding to decode: the whole file, and the channels and interleaved samples expected from
// it. The name becomes part of a test name, so it must be unique and made of letters, digits or
// underscores.
struct WavCase {
    const char* name;
    std::string bytes;
    int channels;
    std::vector<float> samples;
};

// PCM is divided by half its range, so the lowest value gives exactly -1 and the highest stays
// just under 1: 0x7FFF becomes 32767/32768. 8-bit data is unsigned and has 128 taken off first, so
// 0 gives -1. 0xFFFFFF must be read as -1 in 24 bits; without its sign it would come out near 2.
// The last row has three samples for two channels, and only the one whole frame is kept.
const WavCase kWavCases[] = {
    {"Pcm8", wavBytes(1, 1, 8000, 8, le({0, 128, 255}, 1)), 1, {-1.0f, 0.0f, 127.0f / 128}},
    {"Pcm16Stereo", wavBytes(1, 2, 22050, 16, le({0x8000, 0x7FFF, 0x4000, 0}, 2)), 2, {-1.0f, 32767.0f / 32768, 0.5f, 0.0f}},
    {"Pcm24", wavBytes(1, 1, 48000, 24, le({0x800000, 0x400000, 0xFFFFFF}, 3)), 1, {-1.0f, 0.5f, -1.0f / 8388608}},
    {"Pcm32", wavBytes(1, 1, 48000, 32, le({0x80000000u, 0x40000000u}, 4)), 1, {-1.0f, 0.5f}},
    {"Float32", wavBytes(3, 1, 44100, 32, floats({0.25f, -0.75f})), 1, {0.25f, -0.75f}},
    {"Float64", wavBytes(3, 1, 44100, 64, doubles({0.125, -1.0})), 1, {0.125f, -1.0f}},
    {"ExtensiblePcm16", wavBytes(1, 1, 16000, 16, le({0x4000, 0xC000}, 2), true), 1, {0.5f, -0.5f}},
    {"ALaw", wavBytes(6, 1, 8000, 8, std::string("\xD5\x55\x2A\xAA", 4)), 1, {8.0f / 32768, -8.0f / 32768, -32256.0f / 32768, 32256.0f / 32768}},
    {"MuLaw", wavBytes(7, 1, 8000, 8, std::string("\xFF\x7F\x00\x80", 4)), 1, {0.0f, 0.0f, -32124.0f / 32768, 32124.0f / 32768}},
    {"LastFrameCutShort", wavBytes(1, 2, 8000, 16, le({0x4000, 0x4000, 0x4000}, 2)), 2, {0.5f, 0.5f}},
};

class WavEncodingTest : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavEncodingTest, ComesOutAsFloatsAtTheFilesChannels) {
    TempDir dir;
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream(dir / "s.wav", std::ios::binary) << GetParam().bytes;
    const auto clip = loadWavFile(dir / "s.wav", "s");
    EXPECT_EQ(clip->channels, GetParam().channels);
    // A wrong count ends the test here, because the loop below indexes both lists by the clip's
    // size.
    ASSERT_EQ(clip->samples.size(), GetParam().samples.size());
    for (std::size_t i = 0; i < clip->samples.size(); ++i) EXPECT_NEAR(clip->samples[i], GetParam().samples[i], 1e-6) << "sample " << i;
}

// The last argument names each run after its case, so a failure shows Pcm24 and not an index.
INSTANTIATE_TEST_SUITE_P(Encodings, WavEncodingTest, ::testing::ValuesIn(kWavCases),
                         [](const ::testing::TestParamInfo<WavCase>& p) { return std::string(p.param.name); });

TEST(AudioLibraryTest, FilesItCannotReadAreRefusedWithTheReason) {
    // Each file breaks one thing. Cutting at 36 bytes keeps the 12-byte header and the 24-byte
    // format chunk, and nothing after them. The last row gives its length, 22, because the zero
    // bytes inside would otherwise end the string early.
    const std::pair<std::string, std::string> cases[] = {
        {"not a sound", R"(sound "s": not a WAV file (no RIFF/WAVE header))"},
        {wavBytes(2, 1, 8000, 4, "\x01\x02"), R"(sound "s": a WAV encoding that is not read (format 2, 4 bits); PCM of 8, 16, 24 or 32 bits, floats of 32 or 64 bits, A-law and mu-law are)"},
        {wavBytes(1, 1, 8000, 12, "\x01\x02"), R"(sound "s": a WAV encoding that is not read (format 1, 12 bits); PCM of 8, 16, 24 or 32 bits, floats of 32 or 64 bits, A-law and mu-law are)"},
        {wavBytes(1, 0, 8000, 16, "\x01\x02"), R"(sound "s": a WAV file with 0 channels at 8000 Hz)"},
        {wavBytes(1, 1, 8000, 16, "").substr(0, 36), R"(sound "s": a WAV file without a "data" chunk)"},
        {std::string("RIFF\0\0\0\0WAVEdata\2\0\0\0ab", 22), R"(sound "s": a WAV file without a "fmt " chunk)"},
    };
    TempDir dir;
    for (const auto& [bytes, message] : cases) {
        // The same file is rewritten for each case, and truncating leaves nothing of a longer one
        // before it.
        std::ofstream(dir / "s.wav", std::ios::binary | std::ios::trunc) << bytes;
        try {
            // The message is compared in full and not just the exception type, hence the try
            // block. It quotes the sound's name as passed here, not the path of the file.
            loadWavFile(dir / "s.wav", "s");
            ADD_FAILURE() << "accepted: " << message;
        } catch (const SceneSetupError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST(AudioLibraryTest, RefusesPathsOutsideItsFolderAndFilesThatAreNoSound) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "audio");
    // This is a readable sound, so "../outside" and "link" can be refused only for where they
    // lead, not for what they hold.
    writeWav8(dir.path() / "outside.wav", 8000, 1, 10);
    std::ofstream(dir.path() / "audio" / "notes.wav") << "not a sound";
    // The link's own name looks harmless and lies inside the folder, so the library has to check
    // where it points.
    std::filesystem::create_symlink(dir.path() / "outside.wav", dir.path() / "audio" / "link.wav");
    AudioLibrary lib(dir.path() / "audio");
    for (const char* bad : {"", "../outside", "/etc/passwd", "a\\b", "link", "missing", "notes"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(lib.load(bad), SceneSetupError);
    }
}

// Puts a recording output behind the audio system, so a test can compare two views: the requests
// the system keeps, and the calls that reach the output.
class AudioSourceTest : public EngineTest {
protected:
    AudioSourceTest() {
        engine.createScene("Test");
        audio(engine).setOutput(std::make_unique<RecordingOutput>(recorded));
        // Drops whatever installing the output may have sent to it, so the lists hold only a
        // test's own calls.
        calls.clear();
    }

    AudioSource& source(const std::string& name) {
        auto& s = engine.createObject(name).addComponent<AudioSource>();
        return s;
    }
    // Joins action and clip with a space. A stop has no clip, which is why the expected text is
    // "stop " with a trailing space. The cast is needed because this method is const and audio()
    // is given a mutable engine.
    std::vector<std::string> actions() const {
        std::vector<std::string> out;
        for (const SoundRequest& r : audio(const_cast<Engine&>(engine)).requests()) out.push_back(r.action + " " + r.clip);
        return out;
    }

    // Must be declared before `calls`, which is bound to the list it points to.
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
    // Both plays use voice 1, and no stop is sent between them: replacing the clip is left to the
    // output.
    EXPECT_EQ(calls, (std::vector<std::string>{"play 1 click 1.000000", "play 1 level_success 0.500000", "stop 1"}));
    const SoundRequest& r = audio(engine).requests()[1];
    EXPECT_EQ(r.source, "/Sound");
    EXPECT_FLOAT_EQ(r.volume, 0.5f);
    EXPECT_FALSE(r.loop);
}

TEST_F(AudioSourceTest, PlayingLastsTheClipsLengthInRealTime) {
    AudioSource& s = source("Sound");
    s.clip = "checkpoint";  // 0.6 s
    // Game time stands still for the whole test, so isPlaying can only change through real time.
    engine.time().setTimeScale(0);
    s.play();
    EXPECT_TRUE(s.isPlaying());
    // 30 frames are 0.5 s, short of the clip's 0.6 s; ten more make about 0.67 s, past its end.
    frames(30);
    EXPECT_TRUE(s.isPlaying());
    frames(10);
    EXPECT_FALSE(s.isPlaying());

    s.loop = true;
    s.play();
    // Two seconds are more than three times the clip's length, so only looping can keep it
    // playing.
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
    // Disabling stops the voice at the output but records no request, so the list below holds just
    // the first play.
    s.setEnabled(false);  // stops the music
    EXPECT_FALSE(s.isPlaying());
    // On a disabled source play() logs a warning and does nothing else: no request is added, and
    // the last call stays the stop.
    s.play();
    EXPECT_TRUE(logged(LogLevel::Warning, "Can not play a disabled audio source: /Music"));
    EXPECT_EQ(actions(), (std::vector<std::string>{"play menu_music"}));
    EXPECT_EQ(calls.back(), "stop 1");
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenShown) {
    GameObject& zone = engine.createObject("Zone");
    zone.setActive(false);
    auto& s = zone.addComponent<AudioSource>();
    // The clip and the loop flag are set while the object is hidden, because showing it is what
    // starts the sound.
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
    // Muting sends volume 0 but still starts the voice, so the source counts as playing and can be
    // heard later without a restart.
    EXPECT_EQ(calls.back(), "play 1 menu_music 0.000000 loop");
    EXPECT_TRUE(s.isPlaying());
    s.mute = false;
    s.volume = 0.5f;
    // These are plain fields, so a change reaches the output only when the next frame runs.
    frames(1);
    EXPECT_EQ(calls.back(), "volume 1 0.500000");
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClip) {
    AudioSource& s = source("Intro");
    s.clip = "menu_music";
    s.play();
    s.playOneShot("click", 0.5f);
    // A one-shot gets a voice of its own, 2, and leaves the clip on voice 1 running.
    EXPECT_EQ(calls.back(), "play 2 click 0.500000");
    s.stop();
    // Stopping the source ends its one-shots too, yet it is recorded as a single request.
    EXPECT_EQ(calls.back(), "stop 2");
    EXPECT_EQ(actions(), (std::vector<std::string>{"play menu_music", "playOneShot click", "stop "}));
}

TEST_F(AudioSourceTest, ListenerVolumeIsClampedRecordedAndDumped) {
    audio(engine).setListenerVolume(0);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    // 3 is clamped to 1. The NaN after it leaves the volume at 1 and sends nothing, so the output
    // sees just two master calls.
    AudioListener::setVolume(3);
    EXPECT_EQ(audio(engine).listenerVolume(), 1.0f);
    AudioListener::setVolume(std::nanf(""));
    EXPECT_EQ(audio(engine).listenerVolume(), 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"master 0.000000", "master 1.000000"}));

    AudioSource& s = source("Sound");
    s.clip = "blast";
    s.play();
    const nlohmann::json sounds = stateDump(engine).build(engine)["sounds"];
    // Two volume changes and one play; the NaN added no entry.
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0]["action"], "listenerVolume");
    EXPECT_EQ(sounds[0]["volume"], 0.0);
    EXPECT_EQ(sounds[2]["clip"], "blast");
    EXPECT_EQ(sounds[2]["source"], "/Sound");
    // No frame has run in this test, so the request carries frame 0.
    EXPECT_EQ(sounds[2]["frame"], 0);
}

TEST_F(AudioSourceTest, RecordKeepsTheNewestRequests) {
    // Volumes alternate so that no two calls in a row ask for the same one. The last i is
    // kMaxRequests + 4, which is even for an even limit, hence the final 0.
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
    // SDL reports no audio subsystem in use, even after a clip was played and stopped.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST(AudioMixerTest, MixesVoicesAtTheirVolumesUntilTheyEnd) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "ramp";
    clip->sampleRate = 100;
    clip->channels = 1;
    clip->samples = {0.1f, 0.2f, 0.3f, 0.4f};
    // Mixer and clip share a rate of 100, so each output frame takes one clip sample and copies it
    // to both channels.
    AudioMixer mixer(100, 2);
    mixer.setMasterVolume(0.5f);
    mixer.play(1, clip, 1.0f, false);
    mixer.play(2, clip, 0.5f, true);
    std::vector<float> out(2 * 6);
    // The count is in floats, not frames: 12 floats are 6 stereo frames, two more than the clip
    // has.
    mixer.mix(out.data(), out.size());
    // Frame 2 (0.3): 0.5 × (0.3 + 0.5 × 0.3); frame 5: only the looping voice, at its second sample.
    EXPECT_NEAR(out[4], 0.225f, 1e-6);
    EXPECT_NEAR(out[5], 0.225f, 1e-6);
    // Output frame 5 wraps to clip sample 1: 0.2 × 0.5 for the voice × 0.5 for the master gives
    // 0.05.
    EXPECT_NEAR(out[10], 0.05f, 1e-6);
    // Voice 1 ran out after four frames and was dropped; the looping one remains.
    EXPECT_EQ(mixer.voiceCount(), 1u);

    AudioMixer slow(50, 1);  // half the clip's rate: every other sample
    slow.play(1, clip, 1.0f, false);
    std::vector<float> mono(3);
    // Each output frame advances two clip samples: 0.1, then 0.3, then past the end, which removes
    // the voice.
    slow.mix(mono.data(), mono.size());
    EXPECT_NEAR(mono[1], 0.3f, 1e-6);
    EXPECT_EQ(slow.voiceCount(), 0u);
}

}  // namespace
}  // namespace tw::testing
