#include "engine/audio/audio_clip.hpp"

#include <array>
#include <cstring>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/core/errors.hpp"

namespace tw {

namespace {

// Format tags of the "fmt " chunk.
constexpr std::uint16_t kPcm = 1, kFloat = 3, kALaw = 6, kMuLaw = 7, kExtensible = 0xFFFE;

// WAV numbers are little-endian: bytes 34 12 give 0x1234 on any host. The casts to unsigned char
// keep bytes from 0x80 up from being sign-extended. The caller makes sure that at + 1 is inside
// `b`.
std::uint16_t u16At(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
std::uint32_t u32At(const std::string& b, std::size_t at) { return u16At(b, at) | static_cast<std::uint32_t>(u16At(b, at + 2)) << 16; }

/// The RIFF/WAVE layout: the "fmt " fields and where the samples are.
struct WavLayout {
    std::uint16_t format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    std::size_t dataAt = 0, dataBytes = 0;
};

/// Reads the chunks of `b`; the reason it is no WAV file in `why` otherwise.
std::optional<WavLayout> layoutOf(const std::string& b, std::string& why) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        why = "not a WAV file (no RIFF/WAVE header)";
        return std::nullopt;
    }
    WavLayout w;
    bool haveFormat = false, haveData = false;
    // Goes on while a chunk header of 8 bytes fits, which also keeps b.size() - body from wrapping
    // below 0. The walk ends at the first "data" chunk, so a "fmt " chunk has to come before it.
    for (std::size_t at = 12; at + 8 <= b.size() && !haveData;) {
        const std::string_view id(b.data() + at, 4);
        const std::size_t size = u32At(b, at + 4);
        const std::size_t body = at + 8;
        const std::size_t inFile = std::min(size, b.size() - body);  // a last chunk cut short keeps what is there
        if (id == "fmt ") {
            if (inFile < 16) break;
            w.format = u16At(b, body);
            w.channels = u16At(b, body + 2);
            // Capped at 2^30 so that the cast to int cannot turn negative.
            w.sampleRate = static_cast<int>(std::min<std::uint32_t>(u32At(b, body + 4), 1u << 30));
            w.bits = u16At(b, body + 14);
            if (w.format == kExtensible && inFile >= 26) w.format = u16At(b, body + 24);  // the sub-format's tag
            haveFormat = true;
        } else if (id == "data") {
            w.dataAt = body;
            w.dataBytes = inFile;
            haveData = true;
        }
        // A body of 5 bytes at 20 puts the next chunk at 26: 20 + 5 + 1 for the padding.
        at = body + size + (size & 1);  // chunks are padded to an even length
        if (at < body) break;           // a size that wraps around
    }
    if (!haveFormat || !haveData) {
        why = haveFormat ? "a WAV file without a \"data\" chunk" : "a WAV file without a \"fmt \" chunk";
        return std::nullopt;
    }
    if (w.channels < 1 || w.sampleRate < 1) {
        why = "a WAV file with " + std::to_string(w.channels) + " channels at " + std::to_string(w.sampleRate) + " Hz";
        return std::nullopt;
    }
    return w;
}

float aLaw(unsigned char v) {  // G.711
    // A-law is stored with every other bit flipped; this undoes it. 0xD5 becomes 0x80, exponent
    // and mantissa 0, and decodes to +8 / 32768: here a set top bit means positive.
    v ^= 0x55;
    const int exponent = (v >> 4) & 7, mantissa = v & 15;
    const int magnitude = exponent == 0 ? (mantissa << 4) + 8 : ((mantissa << 4) + 0x108) << (exponent - 1);
    return static_cast<float>((v & 0x80) ? magnitude : -magnitude) / 32768.0f;
}

float muLaw(unsigned char v) {  // G.711
    // Mu-law is stored inverted, and a set top bit then means negative. 0xFF becomes 0 and decodes
    // to 0x84 - 0x84 = 0; 0x00 decodes to -32124 / 32768.
    v = static_cast<unsigned char>(~v);
    const int exponent = (v >> 4) & 7, mantissa = v & 15;
    const int magnitude = (((mantissa << 3) + 0x84) << exponent) - 0x84;
    return static_cast<float>((v & 0x80) ? -magnitude : magnitude) / 32768.0f;
}

/// The sample at `p` in the layout's encoding, as a float in -1..1; nothing for an
/// encoding that is not read.
std::optional<float> sampleAt(const WavLayout& w, const char* p) {
    const auto byte = [p](int k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(p[k])); };
    switch (w.format) {
        case kPcm:
            switch (w.bits) {
                // 8-bit PCM is unsigned with silence at 128, unlike the wider sizes, which are
                // signed.
                case 8: return (static_cast<float>(byte(0)) - 128.0f) / 128.0f;
                case 16: return static_cast<float>(static_cast<std::int16_t>(byte(0) | byte(1) << 8)) / 32768.0f;
                // The three bytes fill the top of the word and the shift back down extends the
                // sign: FF FF FF becomes -1.
                case 24: return static_cast<float>(static_cast<std::int32_t>(byte(0) << 8 | byte(1) << 16 | byte(2) << 24) >> 8) / 8388608.0f;
                case 32: return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24)) / 2147483648.0);
                default: return std::nullopt;
            }
        case kFloat:
            if (w.bits == 32) {
                float f;
                // Copied because `p` need not be aligned for a float.
                std::memcpy(&f, p, 4);
                return f;
            }
            if (w.bits == 64) {
                double d;
                std::memcpy(&d, p, 8);
                return static_cast<float>(d);
            }
            return std::nullopt;
        case kALaw: return w.bits == 8 ? std::optional<float>(aLaw(static_cast<unsigned char>(p[0]))) : std::nullopt;
        case kMuLaw: return w.bits == 8 ? std::optional<float>(muLaw(static_cast<unsigned char>(p[0]))) : std::nullopt;
        default: return std::nullopt;
    }
}

/// Decodes `count` samples of `sampleBytes` each from `from` into `to`. 16-bit PCM, the common
/// case, has a loop of its own with the same arithmetic as sampleAt; the rest go through it.
void decodeSamples(const WavLayout& w, const char* from, std::size_t sampleBytes, float* to, std::size_t count) {
    if (w.format == kPcm && w.bits == 16) {
        for (std::size_t i = 0; i < count; ++i, from += 2) {
            const auto lo = static_cast<std::uint32_t>(static_cast<unsigned char>(from[0]));
            const auto hi = static_cast<std::uint32_t>(static_cast<unsigned char>(from[1]));
            to[i] = static_cast<float>(static_cast<std::int16_t>(lo | hi << 8)) / 32768.0f;
        }
        return;
    }
    for (std::size_t i = 0; i < count; ++i, from += sampleBytes) to[i] = *sampleAt(w, from);
}

/// The whole of `file`, read at once; false when it cannot be read.
bool readWhole(const std::filesystem::path& file, std::uintmax_t bytes, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.resize(static_cast<std::size_t>(bytes));
    in.read(out.data(), static_cast<std::streamsize>(out.size()));
    out.resize(static_cast<std::size_t>(in.gcount()));  // a file cut short since its size was read
    return !in.bad();
}

}  // namespace

std::shared_ptr<AudioClip> loadWavFile(const std::filesystem::path& file, std::string name) {
    const auto refuse = [&](const std::string& why) { return SceneSetupError("sound \"" + name + "\": " + why); };
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file, ec);
    if (ec) throw refuse("cannot read " + file.string());
    if (bytes > kMaxAudioFileBytes) throw refuse("the file is larger than 64 MiB");
    std::string b;
    if (!readWhole(file, bytes, b)) throw refuse("cannot read " + file.string());

    std::string why;
    const std::optional<WavLayout> w = layoutOf(b, why);
    if (!w) throw refuse(why);
    const std::size_t sampleBytes = static_cast<std::size_t>((w->bits + 7) / 8);
    const std::array<char, 8> probe{};
    if (sampleBytes == 0 || !sampleAt(*w, probe.data()))
        throw refuse("a WAV encoding that is not read (format " + std::to_string(w->format) + ", " + std::to_string(w->bits) +
                     " bits); PCM of 8, 16, 24 or 32 bits, floats of 32 or 64 bits, A-law and mu-law are");

    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = w->sampleRate;
    clip->channels = w->channels;
    const std::size_t frameBytes = sampleBytes * static_cast<std::size_t>(w->channels);
    const std::size_t frames = w->dataBytes / frameBytes;  // a last frame cut short is dropped
    clip->samples.resize(frames * static_cast<std::size_t>(w->channels));
    decodeSamples(*w, b.data() + w->dataAt, sampleBytes, clip->samples.data(), clip->samples.size());
    return clip;
}

}  // namespace tw
