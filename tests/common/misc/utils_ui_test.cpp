#include "common/misc/utils_ui.h"

#include <gtest/gtest.h>

namespace {

using UI = Tarnwick::Common::Misc::Utils::UI;

TEST(UtilsUITest, VirtualScreenSizeFollowsTheReferenceSize) {
    struct Case {
        int width, height;
        glm::vec2 size;
        const char* why;
    };
    const Case cases[] = {
        {1080, 1920, {750, 1333}, "a long screen keeps the short side at 750"},
        {1536, 2048, {1000, 1334}, "a squarer one keeps the long side; 1000.5 rounds to even"},
        {1920, 1080, {1333, 750}, "landscape swaps the sides"},
        {2048, 1536, {1334, 1000}, "landscape, squarer"},
        {750, 1125, {750, 1125}, "an aspect of exactly 1.5 counts as long"},
        {1000, 1000, {1334, 1334}, "a square screen counts as landscape"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UI::UIScreenSize(c.width, c.height), c.size) << c.why;
    }
}

}  // namespace
