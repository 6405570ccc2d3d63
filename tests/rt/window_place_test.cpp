// Where a centred window opens: in the middle of the screen, and on the screen's available area
// (the screen without the desktop's panels), its title bar and top strip within reach where the
// window is larger than that area.
#include <gtest/gtest.h>

#include <optional>

#include "rt/runtime.hpp"
#include "support/scripted.hpp"

namespace {

struct PlaceCase {
    const char* what;
    int screenWidth, screenHeight;
    std::optional<rt::ScreenArea> available;
    int outerWidth, outerHeight;
    int left, top;  // where it opens
};

TEST(WindowPlace, ACentredWindowOpensOnTheAvailableAreaWithItsTopLeftCornerWithinReach) {
    const PlaceCase cases[] = {
        {"fits: the middle of the screen, fractions dropped", 1280, 1024, std::nullopt, 1018, 772, 131, 126},
        {"an odd size: each half drops its fraction", 1281, 1025, std::nullopt, 1017, 771, 132, 127},
        {"taller than the screen by 4", 1366, 768, std::nullopt, 1018, 772, 174, 0},
        {"a screen scaled to 200 % (2560 x 1440)", 1280, 720, std::nullopt, 1018, 772, 131, 0},
        {"wider and taller than the screen", 800, 600, std::nullopt, 1018, 772, 0, 0},
        {"under a panel at the top", 1366, 768, rt::ScreenArea{0, 30, 1366, 738}, 1018, 772, 174, 30},
        {"fits, but the middle of the screen reaches under a panel at the top", 1280, 800,
         rt::ScreenArea{0, 60, 1280, 740}, 1018, 700, 131, 60},
        {"fits, but the middle reaches under a panel at the bottom", 1280, 800, rt::ScreenArea{0, 0, 1280, 740}, 1018,
         700, 131, 40},
        {"beside a panel at the left, too wide for what is left", 1280, 1024, rt::ScreenArea{300, 0, 980, 1024}, 1018,
         772, 300, 126},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::ScriptedServices svc;
        svc.env.width = c.screenWidth;
        svc.env.height = c.screenHeight;
        svc.env.available = c.available;
        rt::Runtime rt{svc.services(), "Quorvex"};
        rt::FormDef def;
        def.name = "BIGFORM";
        def.outerWidth = c.outerWidth;
        def.outerHeight = c.outerHeight;
        rt.addFormDef(def);
        const rt::Form::Rect r = rt.createWindow("BIGFORM").outerRect();
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.top, c.top);
        EXPECT_EQ(r.width, c.outerWidth);
        EXPECT_EQ(r.height, c.outerHeight);
    }
}

}  // namespace
