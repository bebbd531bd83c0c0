/*
 * Copies the vehicle's speed and gear into the dashboard's fields, then onto the labels, on each
 * late update; without a vehicle the last values stay.
 */
#include "kits/carcontroller/car_dashboard.hpp"

#include <cmath>

namespace {

std::string gearOf(const CarController& car) {
    if (!car.engineRunning) return "N";
    return car.direction() < 0 ? "R" : "D";
}

}  // namespace

void CarDashboard::lateUpdate() {
    const CarController* car = vehicle.get();
    if (car == nullptr) return;
    speed = std::abs(car->speedKmh());
    gear = gearOf(*car);
    if (tw::Text* label = speedText.get()) label->text = std::to_string(static_cast<int>(std::lround(speed)));
    if (tw::Text* label = gearText.get()) label->text = gear;
}
