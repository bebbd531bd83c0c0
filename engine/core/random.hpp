#pragma once
// The game's random numbers: one seeded generator per engine, so a run with --seed N repeats.
#include <cstdint>
#include <random>

namespace tw {

class Random {
public:
    explicit Random(std::uint64_t seed = 5489u) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }
    /// A float in [min, max] (inclusive), like a designer's "random range".
    float range(float min, float max) { return std::uniform_real_distribution<float>(min, max)(gen_); }
    /// An int in [min, max) (max excluded); min when the range is empty.
    int range(int min, int max) { return max <= min ? min : std::uniform_int_distribution<int>(min, max - 1)(gen_); }
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 gen_;
};

}  // namespace tw
