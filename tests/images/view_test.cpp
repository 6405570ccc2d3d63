// The picture view FORM11: it opens only on a picture it loaded, keeps 4:3 at least 360 wide, and
// names the slot's own file with the picture's size.
#include "images/picture_view.hpp"
#include "sheet_fixture.hpp"

namespace images_test {
namespace {

// The cases pin the rule: a width under 360 is raised to 360, and the height is the width times
// 3/4 rounded up. For example, 361 gives 270.75 and expects 271, and 363 gives 272.25 and expects
// 273. Rounding to nearest would give 272 there, and 362 (271.5) is the only case where both rules
// agree on rounding up.
TEST(PictureView, HeightFollowsTheWidthAtFourToThree) {
    const struct {
        int width, expectedWidth, expectedHeight;
    } cases[] = {{200, 360, 270}, {360, 360, 270}, {361, 361, 271}, {362, 362, 272}, {363, 363, 273},
                 {364, 364, 273}, {500, 500, 375}, {640, 640, 480}, {800, 800, 600}, {1024, 1024, 768}};
    for (const auto& c : cases) {
        const images::ViewSize size = images::viewSizeFor(c.width);
        // Streaming the input width names the failing case in the test output.
        EXPECT_EQ(size.width, c.expectedWidth) << c.width;
        EXPECT_EQ(size.height, c.expectedHeight) << c.width;
    }
}

TEST_F(Sheet, ViewShowsTheSlotsPictureWithItsNameAndSize) {
    // Slot 3's path is set before the sheet opens, and the click below must show this slot, as the
    // SHOWN_IMAGE_NO check confirms.
    q.images.IMAGE_PATH(3) = "halves.jpg";
    openSheet();
    click("BUTTON236");
    ASSERT_TRUE(q.rt.alive(q.images.FORM11));
    rt::Form& view = *q.images.FORM11;
    // While the view is open the sheet stays hidden. The close at the end must bring it back
    // visible, topmost and enabled.
    EXPECT_FALSE(sheet().visible());
    EXPECT_TRUE(view.topmost());
    EXPECT_EQ(view.caption(), "Quorvex_image");
    EXPECT_EQ(q.images.SHOWN_IMAGE_NO, "3");
    EXPECT_EQ(q.images.DRAWN_IMAGE_FILE, "test1.bmp");  // whatever the slot
    EXPECT_TRUE(exists("test1.bmp"));
    const auto texts = view.canvas().textsDrawn();
    ASSERT_FALSE(texts.empty());
    // The caption joins the slot's own file name and the picture's 64 by 48 size. The
    // multiplication sign goes through rt::sj, as every other non-ASCII text in these tests does.
    EXPECT_EQ(texts.back(), "halves.jpg /( 64" + rt::sj(u8"×") + "48 )");
    EXPECT_EQ(view.imeMode(), 2);
    // Resized by the user: the width decides.
    for (const auto& [w, h, ew, eh] :
         {std::tuple{200, 500, 360, 270}, std::tuple{500, 100, 500, 375}, std::tuple{1024, 900, 1024, 768}}) {
        // Clearing the log makes back() below the text drawn by this resize, not the one from the
        // first paint.
        view.canvas().clearLog();
        // The requested height is ignored. For example, 200 by 500 becomes 360 by 270, and 500 by
        // 100 grows to 500 by 375.
        view.userResized(w, h);
        ASSERT_TRUE(r.h.runLoop(2));
        EXPECT_EQ(view.clientWidth(), ew);
        EXPECT_EQ(view.clientHeight(), eh);
        EXPECT_EQ(view.canvas().width(), ew);
        EXPECT_EQ(view.canvas().height(), eh);
        EXPECT_EQ(view.canvas().textsDrawn().back(), "halves.jpg /( 64" + rt::sj(u8"×") + "48 )");
    }
    // A RESIZE still waiting when the view closes is dropped.
    view.userResized(700, 700);
    EXPECT_TRUE(view.userRequestClose());
    ASSERT_TRUE(r.h.runLoop(2));
    EXPECT_FALSE(q.rt.alive(q.images.FORM11));
    EXPECT_TRUE(sheet().visible());
    EXPECT_TRUE(sheet().topmost());
    EXPECT_TRUE(sheet().enabled());
    EXPECT_TRUE(boxTitles().empty());
    EXPECT_FALSE(r.h.ended());
}

TEST_F(Sheet, ViewOpensOnlyOnAPictureItLoaded) {
    // A leftover test1.bmp with junk content must not be enough to open the view.
    r.h.folder.write("test1.bmp", "a stale conversion");
    // Files larger than any machine holds at once (sparse: they take no disk).
    const bool huge = testing_support::makeHugeSparseCopy(r.h.folder.path() / "halves.jpg",
                                                          r.h.folder.path() / "huge64.jpg") &&
                      testing_support::makeHugeSparseCopy(r.h.folder.path() / "halves.bmp",
                                                          r.h.folder.path() / "huge64.bmp");
    const struct {
        const char* path;
        const char* boxTitle;  // "" no box, no view
        bool view;
    } cases[] = {{"", "", false},
                 {"gone.jpg", "bad image", false},
                 {"truncated.jpg", "bad image", false},
                 {"photo.Jpg", "bad image", false},
                 {"huge64.jpg", "bad image", false},
                 {"huge64.bmp", "bad image", false},
                 {"halves.bmp", "", true}};
    for (const auto& c : cases) {
        // makeHugeSparseCopy can fail where sparse files are not possible, so the huge cases are
        // skipped instead of failing.
        if (!huge && std::string(c.path).starts_with("huge64")) continue;
        q.images.IMAGE_PATH(1) = c.path;
        openSheet();
        // Boxes left from opening the sheet are cleared, so only the box from this click is
        // compared.
        dialogs.boxes.clear();
        click("BUTTON234");
        EXPECT_EQ(q.rt.alive(q.images.FORM11), c.view) << c.path;
        // An empty boxTitle means no box at all is expected.
        EXPECT_EQ(boxTitles(), c.boxTitle[0] ? std::vector<rt::Bytes>{c.boxTitle} : std::vector<rt::Bytes>{}) << c.path;
        EXPECT_FALSE(r.h.ended()) << c.path;
        if (c.view) {
            // Closing the view and running the loop lets the next case start with no view alive.
            EXPECT_TRUE(q.images.FORM11->userRequestClose());
            ASSERT_TRUE(r.h.runLoop());
        } else {
            EXPECT_TRUE(sheet().visible()) << c.path;
        }
        returnFromSheet();
    }
}

}  // namespace
}  // namespace images_test
