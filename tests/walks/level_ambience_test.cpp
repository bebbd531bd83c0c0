// The sound of each level's surroundings in the real gameplay scene: birds in the jungle, the
// harbour and its traffic in the city, and rain where it rains, each a loop without a seam.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "tests/support/level_run_fixture.hpp"

namespace tw::testing {
namespace {

struct AmbienceCase {
    int level;
    std::set<std::string> looping;  // the surroundings' clips that play, looped
};
void PrintTo(const AmbienceCase& c, std::ostream* os) { *os << "level " << c.level; }

class LevelAmbience : public LevelRun, public ::testing::WithParamInterface<AmbienceCase> {};

TEST_P(LevelAmbience, PlaysTheSurroundingsOfTheLevelInSeamlessLoops) {
    const AmbienceCase c = GetParam();
    open(c.level, kCloseObjective + "wait 1\n");
    ASSERT_TRUE(playScript(3.0));
    std::set<std::string> looping;
    for (const SoundRequest& r : audio(engine()).requests())
        if (r.action == "play" && r.source.rfind("/Weather/", 0) == 0 && r.loop) looping.insert(r.clip);
    EXPECT_EQ(looping, c.looping);

    for (const std::string& name : looping) {
        SCOPED_TRACE(name);
        const auto clip = audio(engine()).library().load(name);
        ASSERT_GT(clip->length(), 3.0) << "long enough not to be heard repeating at once";
        // The end runs on into the start: the step there is like the clip's own steps.
        const std::vector<float>& s = clip->samples;
        double steps = 0, rms = 0;
        for (std::size_t i = 1; i < s.size(); ++i) steps += std::abs(s[i] - s[i - 1]);
        for (float v : s) rms += v * v;
        rms = std::sqrt(rms / static_cast<double>(s.size()));
        EXPECT_LE(std::abs(s.front() - s.back()), 4 * steps / static_cast<double>(s.size() - 1));
        EXPECT_GT(rms, 0.01) << "audible";
    }
    finish();
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelAmbience,
                         ::testing::Values(AmbienceCase{1, {"jungle_birds"}}, AmbienceCase{2, {"city_harbour", "rain"}},
                                           AmbienceCase{7, {"jungle_birds", "rain"}}, AmbienceCase{8, {"city_harbour"}}));

}  // namespace
}  // namespace tw::testing
