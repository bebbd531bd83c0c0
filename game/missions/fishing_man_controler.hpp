#pragma once
// The fisherman on the player's ship. Placed on the ship (the object with its physics body and
// collider): when the ship sails into a fishing spot (a trigger tagged "StopForFishing") the ship
// stops, its controls and camera give way to the fishing camera, and a chain of delayed calls
// walks the fisherman to his place, casts, reels in and ends; the catch is shown, the ship
// camera comes back at 13.1 s and the controls at 15.1 s:
//
//    0.1  StartWalking (first spot: the path mover walks him) or StartWalking1 (later spots:
//         only the walking animation, so he walks in place)
//    3.1  FishingIdle   4.1 IsCast (effect 9)   8.1 IsReel (effect 10)
//   13.1  EndFishing (effect 5)   15.1 wait
//
// A second spot entered while a chain runs starts a second chain beside it.
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

class WaypointMover;

class FishingManControler : public tw::Component {
    TW_COMPONENT(FishingManControler, tw::Component)
public:
    /// The fisherman's Animator (bools "IsWalking", "IsFishingIdle", "IsCasting", "IsReeling");
    /// his object carries the WaypointMover that walks him.
    tw::Ref<tw::Animator> Player;
    /// The ship's on-screen controls, hidden while fishing.
    tw::Ref<tw::GameObject> ShipControls;
    /// 0: the path to the fishing place; 1: the path taken after fishing.
    std::vector<tw::Ref<tw::GameObject>> wayPoints;
    tw::Ref<tw::GameObject> FishingCamera;
    tw::Ref<tw::GameObject> VehicleCam;
    /// The rod, shown while fishing.
    tw::Ref<tw::GameObject> Pole;
    /// The catch, shown when fishing ends.
    tw::Ref<tw::GameObject> FishesActive;

    /// The chain's steps, run by name as delayed calls.
    void StartWalking();
    void StartWalking1();
    void FishingIdle();
    void IsCast();
    void IsReel();
    void EndFishing();
    void wait();

    /// Whether a fishing spot has been entered yet.
    bool fishedBefore() const { return i != 0; }

    static void describe(tw::TypeBuilder<FishingManControler>& t);

protected:
    void start() override;
    void onTriggerEnter(tw::Collider& other) override;

private:
    WaypointMover& mover() const;
    /// Makes the ship's physics body kinematic (stopped, deaf to forces) or not.
    void holdShip(bool held);
    void setBools(bool walking, bool idle, bool casting, bool reeling);

    int i = 0;
};
