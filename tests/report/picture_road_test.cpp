// The image sheet and the report take a picture by one road: for every kind of picture path the
// sheet's slot and the report's place are drawn alike, or left blank alike.
#include <filesystem>
#include <fstream>

#include "images/sheet_fixture.hpp"
#include "support/fixture.hpp"

namespace report_test {
namespace {

using images_test::Sheet;
using PictureRoad = Sheet;

TEST_F(PictureRoad, SheetAndReportDrawTheSamePictures) {
    namespace fs = std::filesystem;
    const fs::path folder = r.h.folder.path();
    fs::copy_file(folder / "halves.bmp", folder / "halves.gif");  // a picture under a name that is none
    std::ofstream(folder / "empty.bmp").flush();
    fs::create_directory(folder / "folder.bmp");
    struct Case {
        const char* path;
        bool drawn;
    };
    std::vector<Case> cases = {
        {"halves.bmp", true},     {"halves.jpg", true},   {"not_a_picture.jpg", false},
        {"truncated.jpg", false}, {"missing.bmp", false}, {"empty.bmp", false},
        {"folder.bmp", false},    {"halves.gif", false},  {"  halves.jpg  ", true},
    };
    if (testing_support::makeHugeSparseCopy(folder / "halves.jpg", folder / "huge64.jpg"))
        cases.push_back({"huge64.jpg", false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        q.images.IMAGE_PATH(1) = c.path;
        openSheet(true);
        EXPECT_EQ(pictureDrawn(1), c.drawn) << "on the sheet";
        returnFromSheet();
        ASSERT_FALSE(sheetOpen());

        testing_support::ScriptedPrinter& printer = r.h.svc.printer;
        printer.printed.clear();
        r.control("BUTTON171").userClick();  // PRINTER
        ASSERT_TRUE(r.h.runLoop());
        ASSERT_NE(q.program.FORM15, nullptr);
        printer.answerDialog(1);
        q.program.FORM15->control("BUTTON244").userClick();  // with the pictures
        ASSERT_TRUE(r.h.runLoop());
        ASSERT_EQ(printer.printed.size(), 1u);
        bool printed = false;
        for (const auto& page : printer.printed[0].pages)
            for (const rt::DrawOp& op : page)
                printed = printed || (op.kind == rt::DrawOp::Kind::Blit && op.x == 4240 && op.y == 4220);
        EXPECT_EQ(printed, c.drawn) << "on the report";
    }
}

}  // namespace
}  // namespace report_test
