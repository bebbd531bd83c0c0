#pragma once
// Implemented by a pedal of the on-screen control set: one control value from -1 (full brake
// and reverse) through 0 to 1 (full throttle). The control set reads it every frame.
class CarPedalInput {
public:
    virtual ~CarPedalInput() = default;
    virtual float pedalInput() const = 0;
};
