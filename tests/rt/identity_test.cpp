// The run-time serves the program whose identity main gives it: the pictures come from that
// program's resources, and a program without pictures finds none.
#include "rt/identity.hpp"

#include <gtest/gtest.h>

#include "rt/canvas.hpp"

namespace {

// Gives the run-time another identity for one test and the suites' own back afterwards.
struct OtherIdentity {
    explicit OtherIdentity(rt::Identity other) : saved(rt::identity()) { rt::setIdentity(std::move(other)); }
    ~OtherIdentity() { rt::setIdentity(saved); }
    rt::Identity saved;
};

TEST(Identity, PicturesComeFromTheProgramsOwnResources) {
    rt::Picture panel;
    ASSERT_TRUE(panel.loadResource("PNEL5")) << "Quorvex's artwork is linked into the suite";
    EXPECT_GT(panel.width(), 0);
    EXPECT_FALSE(rt::Picture().loadResource("nosuchpicture"));
    {
        OtherIdentity zivedo({"Zivedo", "QUORVEX", ".local/share/quorvex-system", "", "readme.txt"});
        EXPECT_FALSE(rt::Picture().loadResource("pnel5")) << "a program without pictures has none";
    }
    {
        OtherIdentity other({"Other", "OTHER", ".other", ":/other", ""});
        EXPECT_FALSE(rt::Picture().loadResource("pnel5")) << "nor does another program see Quorvex's";
    }
    EXPECT_TRUE(rt::Picture().loadResource("pnel5"));
}

}  // namespace
