/*
 * Checks version parsing, version comparison and the stored GDPR consent flag. The version tests
 * work on plain values, while the consent test reads and writes the preferences of the fixture's
 * runtime.
 */
#include "common/misc/utils_app.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/prefs/preferences.h"
#include "tests/support/runtime_fixture.h"

namespace {

using App = Tarnwick::Common::Misc::Utils::App;

TEST(UtilsAppTest, ParseVersionKeepsMajorAndMinor) {
    struct Case {
        const char* text;
        glm::ivec3 version;
    };
    // The third number is dropped, so v2.10.3 becomes (2, 10, 0). Spaces around a part and a word
    // after a space are tolerated, whereas "1.2-rc" in the next test is refused.
    const Case cases[] = {
        {"1.5", {1, 5, 0}},
        {"v2.10.3", {2, 10, 0}},
        {"1.5 beta", {1, 5, 0}},
        {" 3 . 04 ", {3, 4, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(App::ParseVersion(c.text), c.version) << c.text;
    }
}

TEST(UtilsAppTest, ParseVersionRefusesTextWithoutTwoIntegerParts) {
    for (const char* text : {"", "1", "beta", "a.b", "1.", ".2", "1.2-rc"}) {
        EXPECT_THROW(App::ParseVersion(text), std::invalid_argument) << text;
    }
}

TEST(UtilsAppTest, AVersionIsPlayableWhenItIsTheNeededOneOrLater) {
    struct Case {
        glm::ivec3 needed;
        glm::ivec3 app;
        bool playable;
    };
    // The first differing part decides: 1.4.9 is below 1.5.0 although 9 is greater than 0.
    const Case cases[] = {
        {{1, 5, 0}, {1, 5, 0}, true},  {{1, 5, 0}, {2, 0, 0}, true},  {{1, 5, 0}, {1, 6, 0}, true},
        {{1, 5, 0}, {1, 4, 9}, false}, {{2, 0, 0}, {1, 9, 9}, false}, {{1, 5, 1}, {1, 5, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(App::IsVersionPlayable(c.needed, c.app), c.playable);
    }
}

using UtilsGdprConsentTest = testing_support::RuntimeFixture;

TEST_F(UtilsGdprConsentTest, ReadsTrueOnlyForAStoredOne) {
    EXPECT_FALSE(App::GdprConsent());
    App::SetGdprConsent(true);
    EXPECT_TRUE(App::GdprConsent());
    EXPECT_EQ(engine::Preferences(Rt()).GetInt("GDPRConsent"), 1);
    App::SetGdprConsent(false);
    EXPECT_FALSE(App::GdprConsent());
    // Refusing consent stores a value instead of removing the key, so a refusal can be told from
    // no answer yet.
    EXPECT_TRUE(engine::Preferences(Rt()).HasKey("GDPRConsent"));
    engine::Preferences(Rt()).SetInt("GDPRConsent", 2);
    EXPECT_FALSE(App::GdprConsent());
}

}  // namespace
