// Writes the game's sound effects, music loops and ambience loops as small WAV files (mono,
// 16-bit, 22050 Hz): tones, jingles and noises made from sines, simple envelopes and a
// fixed-seed noise source, so every run writes the same files.
//
//     tw_wavgen OUTPUT_FOLDER
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTau = 2 * std::numbers::pi;

using Samples = std::vector<double>;

/// A small xorshift generator: the same noise on every run and machine.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    double next() {  // -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

std::size_t count(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }

/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

/// Attack–decay envelope: rises over `attack` seconds, then falls exponentially with `decay`.
double envelope(double t, double attack, double decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

/// Fades the first and last `seconds` to silence, so a sound starts and ends without a click.
void fadeEdges(Samples& s, double seconds) {
    const std::size_t n = std::min(count(seconds), s.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const double g = static_cast<double>(i) / static_cast<double>(n);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

/// Adds a bell-like tone at `start` seconds: a sine with a softer octave above it.
void addTone(Samples& s, double start, double length, double freq, double gain, double decay) {
    const std::size_t from = count(start), n = count(length);
    for (std::size_t i = 0; i < n && from + i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double release = std::min(1.0, (length - t) / 0.01);  // a 10 ms tail to silence
        const double v = std::sin(kTau * freq * t) + 0.3 * std::sin(kTau * 2 * freq * t);
        s[from + i] += gain * envelope(t, 0.005, decay) * release * v;
    }
}

/// A sequence of notes of equal length, each a decaying tone.
Samples melody(const std::vector<int>& notes, double step, double last, double gain, double decay) {
    Samples s(count(step * static_cast<double>(notes.size() - 1) + last), 0.0);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const bool final = i + 1 == notes.size();
        if (notes[i] > 0) addTone(s, step * static_cast<double>(i), final ? last : step, note(notes[i]), gain, final ? last / 3 : decay);
    }
    return s;
}

/// `seconds` of sound whose sample at time t is f(t), computed in time order.
template <class F>
Samples render(double seconds, F f) {
    Samples s(count(seconds));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = f(static_cast<double>(i) / kRate);
    return s;
}

Samples click() {
    Noise noise(7);
    return render(0.04, [&](double t) { return std::exp(-t / 0.006) * (0.7 * std::sin(kTau * 2200 * t) + 0.3 * noise.next()); });
}

Samples blast() {
    Noise noise(11);
    double low = 0;
    return render(0.9, [&](double t) {
        low += 0.08 * (noise.next() - low);  // a one-pole low-pass: a dull roar
        const double rumble = std::sin(kTau * (55 - 25 * t) * t);
        return envelope(t, 0.004, 0.22) * (2.2 * low + 0.5 * rumble);
    });
}

/// A hull striking a quay: a dull knock that drops in pitch, over a short crack of noise.
Samples hullHit() {
    Noise noise(23);
    double low = 0;
    return render(0.45, [&](double t) {
        low += 0.3 * (noise.next() - low);
        const double knock = std::sin(kTau * (120 - 140 * t) * t);
        return envelope(t, 0.002, 0.09) * (0.9 * knock + 0.6 * low) + std::exp(-t / 0.012) * 0.35 * noise.next();
    });
}

Samples horn() {
    return render(1.2, [](double t) {
        double v = 0;
        for (int h = 1; h <= 6; ++h) v += std::sin(kTau * 110.0 * h * t + 0.3 * h) / h;  // a reedy, low tone
        return 0.45 * std::min({1.0, t / 0.08, (1.2 - t) / 0.25}) * v;
    });
}

Samples chime() {
    Samples s(count(0.6), 0.0);
    addTone(s, 0.0, 0.6, note(88), 0.35, 0.15);   // E7
    addTone(s, 0.08, 0.52, note(95), 0.3, 0.14);  // B7
    return s;
}

/// A swish: noise whose brightness and loudness rise and fall.
Samples cast() {
    Noise noise(23);
    double low = 0;
    return render(0.5, [&](double t) {
        const double shape = std::sin(std::numbers::pi * t / 0.5);
        low += (0.05 + 0.4 * shape) * (noise.next() - low);
        return 0.9 * shape * shape * low;
    });
}

/// A ratchet: short clicks, 22 a second.
Samples reel() {
    Noise noise(31);
    return render(0.8, [&](double time) {
        const double t = std::fmod(time, 1.0 / 22);
        return std::exp(-t / 0.003) * (0.5 * noise.next() + 0.4 * std::sin(kTau * 1500 * t));
    });
}

/// A warbling rise.
Samples robot() {
    return render(0.5, [](double t) {
        return 0.4 * std::min(1.0, (0.5 - t) / 0.05) * std::sin(kTau * (200 + 600 * t) * t + 3 * std::sin(kTau * 30 * t));
    });
}

/// A rising, questioning tone.
Samples question() {
    return render(0.5, [](double t) {
        const double freq = 330 * (1 + 0.4 * t * t / 0.25) * (1 + 0.02 * std::sin(kTau * 6 * t));
        return 0.4 * std::min({1.0, t / 0.02, (0.5 - t) / 0.05}) * std::sin(kTau * freq * t);
    });
}

// Ambience loops. A loop is a bed of sound with no seam (rendered a little longer than the loop
// and its tail faded into its head) with events on top that wrap past the end to the start.

/// `seconds` of f(t) as a loop without a seam: f is rendered `fade` seconds longer and that tail
/// is faded (at equal power) into the head.
template <class F>
Samples seamless(double seconds, double fade, F f) {
    Samples s = render(seconds + fade, f);
    const std::size_t n = count(seconds), m = s.size() - n;
    for (std::size_t i = 0; i < m; ++i) {
        const double g = static_cast<double>(i) / static_cast<double>(m);
        s[i] = s[i] * std::sqrt(g) + s[n + i] * std::sqrt(1 - g);
    }
    s.resize(n);
    return s;
}

/// Adds `event` into the loop `s` from `start` seconds on, wrapping past the end to the start.
void addWrapped(Samples& s, double start, const Samples& event) {
    const std::size_t from = count(start);
    for (std::size_t i = 0; i < event.size(); ++i) s[(from + i) % s.size()] += event[i];
}

/// A whistled note gliding from `from` to `to` Hz over `length` seconds, with a vibrato of
/// `wobble` Hz; it swells in and out.
Samples chirp(double from, double to, double length, double gain, double wobble) {
    double phase = 0;
    return render(length, [=](double t) mutable {
        const double freq = from + (to - from) * t / length + 0.03 * from * std::sin(kTau * wobble * t);
        phase += kTau * freq / kRate;
        const double shape = std::sin(std::numbers::pi * t / length);
        return gain * shape * shape * (std::sin(phase) + 0.15 * std::sin(2 * phase));
    });
}

/// Day birds over rustling leaves: quick rising calls in runs, two-note whistles and trills.
Samples jungleBirds() {
    constexpr double kLength = 8.0;
    Noise noise(41), leaves(43);
    double low = 0;
    Samples s = seamless(kLength, 0.5, [&](double t) {
        low += 0.03 * (leaves.next() - low);
        return 0.25 * (0.7 + 0.3 * std::sin(kTau * t / 4)) * low;  // the breeze in the leaves
    });
    auto between = [&](double a, double b) { return a + (b - a) * (noise.next() + 1) / 2; };
    for (double at = 0.2; at < kLength; at += between(0.9, 1.6)) {
        const double gain = between(0.08, 0.2);
        switch (static_cast<int>(between(0, 3))) {
            case 0:  // a run of quick rising calls
                for (int k = 0, n = static_cast<int>(between(3, 6)); k < n; ++k) {
                    const double base = between(2600, 3400);
                    addWrapped(s, at + 0.1 * k, chirp(base, base * 1.35, 0.06, gain, 0));
                }
                break;
            case 1: {  // a two-note whistle, high then lower
                const double base = between(1700, 2100);
                addWrapped(s, at, chirp(base, base * 1.05, 0.22, gain, 5));
                addWrapped(s, at + 0.28, chirp(base * 0.8, base * 0.75, 0.3, gain, 5));
                break;
            }
            default:  // a trill
                addWrapped(s, at, chirp(between(3000, 3600), between(2800, 3200), 0.6, gain * 0.8, 18));
                break;
        }
    }
    return s;
}

/// A harbour in town: the rumble of traffic with cars passing, water lapping at the quay, a ship's
/// horn far off, a car horn and a gull.
Samples cityHarbour() {
    constexpr double kLength = 8.0;
    Noise traffic(53), water(59);
    double rumble = 0, lapLow = 0, lapHigh = 0;
    Samples s = seamless(kLength, 0.6, [&](double t) {
        rumble += 0.012 * (traffic.next() - rumble);
        const double passing = 0.6 + 0.4 * std::pow(std::sin(std::numbers::pi * t / 2.0), 2);  // a car every 2 s
        const double w = water.next();
        lapLow += 0.02 * (w - lapLow);
        lapHigh += 0.2 * (w - lapHigh);
        const double lap = std::pow(0.5 + 0.5 * std::sin(kTau * 0.55 * t), 3);  // a wave every 1.8 s
        return 0.9 * passing * rumble + 0.35 * lap * (lapHigh - lapLow);
    });
    addWrapped(s, 2.0, render(2.4, [](double t) {  // the far ship's horn: low and soft
        double v = 0;
        for (int h = 1; h <= 4; ++h) v += std::sin(kTau * 82.0 * h * t) / (h * h);
        return 0.12 * std::min({1.0, t / 0.3, (2.4 - t) / 0.6}) * v;
    }));
    for (double at : {6.1, 6.35}) addWrapped(s, at, render(0.16, [](double t) {  // a car horn down the road
        const double v = std::sin(kTau * 415 * t) + 0.5 * std::sin(kTau * 523 * t);
        return 0.05 * std::min({1.0, t / 0.01, (0.16 - t) / 0.02}) * v;
    }));
    for (double at : {7.0, 7.45}) addWrapped(s, at, chirp(1900, 1200, 0.35, 0.06, 9));  // a gull
    return s;
}

/// Rain: a hiss of many drops with single drops pattering near by.
Samples rain() {
    constexpr double kLength = 4.0;
    Noise hiss(61), drops(67);
    double low = 0, body = 0;
    Samples s = seamless(kLength, 0.4, [&](double) {
        const double n = hiss.next();
        low += 0.5 * (n - low);
        body += 0.05 * (n - body);
        return 0.18 * (n - low) + 0.25 * body;  // bright hiss over a soft roar
    });
    auto between = [&](double a, double b) { return a + (b - a) * (drops.next() + 1) / 2; };
    for (double at = 0; at < kLength; at += between(0.01, 0.06)) {
        const double freq = between(1800, 4500), gain = between(0.02, 0.08);
        addWrapped(s, at, render(0.03, [=](double t) { return gain * std::exp(-t / 0.004) * std::sin(kTau * freq * t); }));
    }
    return s;
}

/// A music loop: a bass line and a melody over `beats` beats; it ends where it began.
Samples loop(const std::vector<int>& bass, const std::vector<int>& tune, double beat) {
    Samples s(count(beat * static_cast<double>(bass.size())), 0.0);
    for (std::size_t i = 0; i < bass.size(); ++i) addTone(s, beat * static_cast<double>(i), beat, note(bass[i]), 0.3, beat / 2);
    const double half = beat / 2;
    for (std::size_t i = 0; i < tune.size(); ++i)
        if (tune[i] > 0) addTone(s, half * static_cast<double>(i), half, note(tune[i]), 0.18, half / 2);
    return s;
}

void writeWav(const std::filesystem::path& file, Samples s) {
    const double peak = std::max(1e-9, std::abs(*std::max_element(s.begin(), s.end(), [](double a, double b) { return std::abs(a) < std::abs(b); })));
    const double gain = std::min(1.0, 0.9 / peak);  // never clip
    std::vector<std::uint8_t> bytes;
    auto u16 = [&](std::uint32_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(t[i]));
    };
    const auto dataBytes = static_cast<std::uint32_t>(s.size() * 2);
    tag("RIFF");
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);  // bytes per second
    u16(2);          // bytes per frame
    u16(16);         // bits per sample
    tag("data");
    u32(dataBytes);
    for (double v : s) {
        const long q = std::lround(std::clamp(v * gain, -1.0, 1.0) * 32767.0);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

struct Sound {
    const char* name;
    std::function<Samples()> make;
    double edgeFade;  // seconds faded in and out at both ends; 0 for loops, which end at rest
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tw_wavgen OUTPUT_FOLDER\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const std::vector<Sound> sounds = {
        {"click", click, 0.002},
        {"level_success", [] { return melody({72, 76, 79, 84}, 0.11, 0.45, 0.5, 0.12); }, 0.002},
        {"level_fail", [] { return melody({67, 66, 65, 61}, 0.22, 0.6, 0.5, 0.2); }, 0.002},
        {"blast", blast, 0.002},
        {"ship_horn", horn, 0.002},
        {"checkpoint", chime, 0.002},
        {"hull_hit", hullHit, 0.002},
        {"fishing_cast", cast, 0.002},
        {"fishing_reel", reel, 0.002},
        {"robot_convert", robot, 0.002},
        {"happy_feelings", [] { return melody({67, 72, 76, 79, 84}, 0.09, 0.4, 0.45, 0.1); }, 0.002},
        {"great", [] { return melody({76, 83}, 0.12, 0.3, 0.5, 0.1); }, 0.002},
        {"what_are_u_doing", question, 0.002},
        {"menu_music", [] { return loop({48, 55, 57, 53}, {72, 0, 76, 79, 81, 79, 76, 74}, 0.4); }, 0},
        {"gameplay_music", [] { return loop({45, 45, 52, 50}, {69, 72, 76, 72, 74, 77, 76, 0}, 0.375); }, 0},
        {"jungle_birds", jungleBirds, 0},
        {"city_harbour", cityHarbour, 0},
        {"rain", rain, 0},
    };
    try {
        std::filesystem::create_directories(dir);
        for (const Sound& sound : sounds) {
            Samples s = sound.make();
            if (sound.edgeFade > 0) fadeEdges(s, sound.edgeFade);
            writeWav(dir / (std::string(sound.name) + ".wav"), std::move(s));
        }
    } catch (const std::exception& e) {
        std::cerr << "tw_wavgen: " << e.what() << "\n";
        return 1;
    }
    std::cout << "tw_wavgen: wrote " << sounds.size() << " sounds to " << dir.string() << "\n";
    return 0;
}
