// The sound settings: the master switch and its two children, the settings dialog's volume
// slider and interface-sound switch, the interface click, and music zones.
#include "engine/audio/audio_system.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_events.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "game/settings/buttonclicksound.hpp"
#include "game/settings/music_on.hpp"
#include "game/settings/sound_controller.hpp"
#include "game/settings/sound_setting.hpp"
#include "tests/support/flow_fixture.hpp"

namespace tw::testing {
namespace {

class SoundControllerTest : public FlowTest {
protected:
    /// The switch with its two children, both hidden as the scene has them; it starts next frame.
    SoundController& control() {
        // The order of creation matters: "On" becomes child 0 and "Off" child 1, and the tests
        // address them by these indices through shown().
        GameObject& o = object("Sound");
        object("On", &o).setActive(false);
        object("Off", &o).setActive(false);
        auto& c = o.addComponent<SoundController>();
        // One frame lets the controller start, which is when it reads the stored choice. A
        // preference meant for the start must therefore be written before control() is called.
        frames(1);
        return c;
    }
    bool shown(SoundController& c, int child) { return c.gameObject().child(static_cast<std::size_t>(child)).activeSelf(); }
};

TEST_F(SoundControllerTest, AFreshInstallHasSoundOn) {
    SoundController& c = control();
    // With no "vol" key stored the listener is at full volume, and the start itself has to show
    // the "On" child, since both children were hidden before it.
    EXPECT_FLOAT_EQ(audio(engine).listenerVolume(), 1.0f);
    EXPECT_TRUE(shown(c, 0));
    EXPECT_FALSE(shown(c, 1));
}

TEST_F(SoundControllerTest, TheStoredChoiceIsAppliedAtStartAndTheButtonsSwitchIt) {
    // The key counts the opposite way to a volume: 1 means silent and 0 means audible, so the
    // listener ends at 0 here.
    engine.prefs().setInt("vol", 1);
    SoundController& c = control();
    EXPECT_FLOAT_EQ(audio(engine).listenerVolume(), 0.0f);
    EXPECT_TRUE(shown(c, 1));
    EXPECT_FALSE(shown(c, 0));  // left as the scene has it

    c.OnButton();
    // The default of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(engine.prefs().getInt("vol", -1), 0);
    EXPECT_FLOAT_EQ(audio(engine).listenerVolume(), 1.0f);
    EXPECT_TRUE(shown(c, 0));
    EXPECT_FALSE(shown(c, 1));
    // From here both children have to change: the button hides the one shown before as well as
    // showing its own, unlike the start, which leaves the other child alone.
    c.OffButton();
    EXPECT_EQ(engine.prefs().getInt("vol"), 1);
    EXPECT_FLOAT_EQ(audio(engine).listenerVolume(), 0.0f);
    EXPECT_FALSE(shown(c, 0));
    EXPECT_TRUE(shown(c, 1));
}

class SoundSettingTest : public FlowTest {
protected:
    SoundSettingTest() {
        GameObject& canvas = object("Canvas");
        // Two sources on one object, so that code which switches just the first one it finds fails
        // interfaceOn() and interfaceOff().
        interfaceSounds = {&canvas.addComponent<AudioSource>(), &canvas.addComponent<AudioSource>()};
        for (AudioSource* s : interfaceSounds) {
            // Without this a source could play as soon as the scene runs, and the tests that count
            // requests would see more than the click.
            s->playOnAwake = false;
            s->clip = "click";
        }
        canvas.addComponent<Buttonclicksound>();
        music = &make<AudioSource>("Music");
        slider = &make<Slider>("Volume");
        button = &make<Button>("InterfaceSounds");
        picture = &button->gameObject().addComponent<Image>();
    }
    /// A settings dialog, as a scene start makes one; it starts next frame.
    SoundSetting& dialog() {
        GameObject& o = object("Settings");
        // The object stays inactive while the component is added and its references are filled in,
        // so the dialog cannot start before they are all set. Activating it at the end lets the
        // start run in the next frame.
        o.setActive(false);
        auto& s = o.addComponent<SoundSetting>();
        s.SettingDialouge = object("Dialog");
        s.SettingDialouge->setActive(false);
        s.volumeslider = *slider;
        s.soundbtn = *button;
        s.soundon = "ui/sound_on";
        s.soundoff = "ui/sound_off";
        s.audiosources = *music;
        o.setActive(true);
        frames(1);
        return s;
    }
    bool interfaceOn() const { return interfaceSounds[0]->enabled() && interfaceSounds[1]->enabled(); }
    // Not the negation of interfaceOn(): with one source on and the other off both functions
    // return false, so a half-done switch fails either check.
    bool interfaceOff() const { return !interfaceSounds[0]->enabled() && !interfaceSounds[1]->enabled(); }

    std::vector<AudioSource*> interfaceSounds;
    AudioSource* music = nullptr;
    Slider* slider = nullptr;
    Button* button = nullptr;
    Image* picture = nullptr;
};

TEST_F(SoundSettingTest, AFreshInstallHasInterfaceSoundsOffAndTheDialogSourceAtHalf) {
    // Time is stopped first so that the scale of 1 checked below can only come from the dialog's
    // start.
    engine.time().setTimeScale(0.0);
    SoundSetting& s = dialog();
    EXPECT_EQ(engine.time().timeScale(), 1.0);
    EXPECT_TRUE(interfaceOff());
    EXPECT_EQ(picture->sprite, "ui/sound_off");
    // Nothing is stored yet, so the preference reads 0, as the first message shows. The start then
    // uses 0.5 in its place, and the source gets that volume.
    EXPECT_FLOAT_EQ(music->volume, 0.5f);
    EXPECT_TRUE(logged(LogLevel::Info, "Slider playerpref0"));
    EXPECT_TRUE(logged(LogLevel::Info, "Slider vslue0.5"));
    s.ShowDialogue();
    EXPECT_TRUE(s.SettingDialouge->activeSelf());
}

TEST_F(SoundSettingTest, TheInterfaceSwitchFlipsEverySourceOnTheCanvasAndItsPicture) {
    SoundSetting& s = dialog();
    // The fresh start left the switch off, so the first flip stores 1 and enables both sources,
    // and the second one below stores 0 and disables them.
    s.SoundOnOff();
    EXPECT_EQ(engine.prefs().getInt("SoundOnOff"), 1);
    EXPECT_TRUE(interfaceOn());
    EXPECT_EQ(picture->sprite, "ui/sound_on");
    EXPECT_TRUE(logged(LogLevel::Info, "clic0"));
    EXPECT_TRUE(logged(LogLevel::Info, "clic1"));

    engine.find("Canvas")->getComponent<Buttonclicksound>()->ClickSound();
    // Both sources are enabled, yet one click makes a single play request.
    EXPECT_EQ(requests().size(), 1u);
    s.SoundOnOff();
    EXPECT_EQ(engine.prefs().getInt("SoundOnOff", -1), 0);
    EXPECT_TRUE(interfaceOff());
    EXPECT_EQ(picture->sprite, "ui/sound_off");
    engine.find("Canvas")->getComponent<Buttonclicksound>()->ClickSound();  // silent while off
    EXPECT_EQ(requests().size(), 1u);
    // The click has to notice that its source is disabled before it plays: a request refused by
    // the audio system with a warning would also leave the count at 1.
    EXPECT_FALSE(logged(LogLevel::Warning, "Can not play"));
}

TEST_F(SoundSettingTest, TheSliderVolumeIsKeptForTheNextStart) {
    // 0.5 is also the volume of a fresh install, so that round alone could not show that the
    // stored value is read. 0.2 can.
    for (float position : {0.5f, 0.2f}) {
        SoundSetting& s = dialog();
        slider->setNormalizedValue(position);
        s.SliderValue();
        EXPECT_FLOAT_EQ(engine.prefs().getFloat("volumevaluefromslider"), position);
        EXPECT_FLOAT_EQ(music->volume, position);
        // The volume is moved away from the expected value, so the check after the next start
        // passes only if that start writes it again.
        music->volume = 1.0f;
        dialog();  // the next start, as after a restart
        EXPECT_FLOAT_EQ(music->volume, position);
    }
}

TEST_F(SoundSettingTest, WithoutACanvasTheStartStopsAtTheInterfaceSounds) {
    engine.destroy(*engine.find("Canvas"));
    // The destruction needs this frame to take effect; otherwise the dialog could still find the
    // canvas when it starts.
    frames(1);
    dialog();
    // This shows the order of the start: the volume is applied before the canvas is looked up,
    // while the button's picture is set after it and so stays empty.
    EXPECT_FLOAT_EQ(music->volume, 0.5f);
    EXPECT_TRUE(logged(LogLevel::Error, "missing object named Canvas"));
    EXPECT_EQ(picture->sprite, "");
}

class MusicZoneTest : public FlowTest {};

TEST_F(MusicZoneTest, ThePlayersVehicleSwitchesTheZonesMusicOnAndOff) {
    auto& zone = make<MusicOn>("Zone");
    auto& trigger = zone.gameObject().addComponent<BoxCollider>();
    trigger.isTrigger = true;
    auto& music = make<AudioSource>("ZoneMusic");
    // The music starts hidden, so the first check shows that the gull changed nothing, and the one
    // after it that the ship did.
    music.gameObject().setActive(false);
    zone.music = music;
    auto& ship = make<BoxCollider>("Ship");
    auto& gull = make<BoxCollider>("Gull");
    // The tag is what tells the two colliders apart for the zone; the gull keeps its default one.
    ship.gameObject().setTag("PlayerC");
    frames(1);

    // The events are sent directly instead of moving the colliders, so no physics step is needed
    // and the effect is visible as soon as the call returns.
    dispatchTrigger(engine, TriggerPhase::Enter, trigger, gull);
    EXPECT_FALSE(music.gameObject().activeSelf());
    dispatchTrigger(engine, TriggerPhase::Enter, trigger, ship);
    EXPECT_TRUE(music.gameObject().activeSelf());
    // The gull leaves while the ship is still inside. The exit has to test the tag just as the
    // entry does, or the music would stop here.
    dispatchTrigger(engine, TriggerPhase::Exit, trigger, gull);
    EXPECT_TRUE(music.gameObject().activeSelf());
    dispatchTrigger(engine, TriggerPhase::Exit, trigger, ship);
    EXPECT_FALSE(music.gameObject().activeSelf());
}

}  // namespace
}  // namespace tw::testing
