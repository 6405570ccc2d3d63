// Picking pictures into the slots, the picture pass at opening, the image folder and the comment
// names (both stored in "sisetu").
#include <cerrno>
#include <filesystem>

#include "support/scripted_disk.hpp"
#include "sheet_fixture.hpp"

namespace images_test {
namespace {

namespace fs = std::filesystem;

// The messages are compared as the cp932 bytes that rt::sj produces.
const rt::Bytes kUnreadable = rt::sj(u8"画像ファイルを読み込めません。");
const rt::Bytes kTooLarge = rt::sj(u8"画像が大きすぎます（5000万画素まで）。");
const rt::Bytes kUnsupported = rt::sj(u8"この形式の画像は使用できません（JPEG・BMP のみ）。");

// A name of exactly `length` bytes for the BMP fixture, in a folder of padding.
rt::Bytes bmpPathOfLength(const fs::path& folder, size_t length) {
    const std::string file = "halves.bmp";
    // The name is the folder, one backslash and the 10-byte file name. For length 49 the folder is
    // 38 'd's: 38 + 1 + 10 = 49.
    const std::string dir(length - file.size() - 1, 'd');
    fs::create_directories(folder / dir);
    fs::copy_file(folder / file, folder / dir / file, fs::copy_options::overwrite_existing);
    return dir + "\\" + file;
}

// Slot 2 starts each round holding before.bmp. That shows whether a pick replaces it or a refusal
// leaves it alone.
TEST_F(Sheet, PickTakesAPictureOnlyWhenItIsDrawn) {
    // The copy has a JPEG's bytes, but the ".Jpg" spelling is refused as unsupported. That
    // spelling is not among the ones the chooser's filter lists.
    fs::copy_file(r.h.folder.path() / "halves.jpg", r.h.folder.path() / "halves.Jpg");
    // A BMP inside a folder named x.jpg.d is still converted to test2.bmp, so ".jpg" in the folder
    // part alone leads to conversion.
    fs::create_directories(r.h.folder.path() / "x.jpg.d");
    fs::copy_file(r.h.folder.path() / "halves.bmp", r.h.folder.path() / "x.jpg.d" / "a.bmp");
    const struct Case {
        const char* name;
        std::optional<rt::Bytes> chosen;
        bool taken;
        rt::Bytes boxTitle, boxText;  // "" no box
        // test2.bmp is the converted file for slot 2; the picture file names follow the slot
        // number.
        bool converted;               // test2.bmp written
    } cases[] = {
        {"JPEG", rt::Bytes("halves.jpg"), true, "", "", true},
        {"BMP", rt::Bytes("halves.bmp"), true, "", "", false},
        {"JPEG by a folder's name", rt::Bytes("x.jpg.d\\a.bmp"), true, "", "", true},
        {"49 bytes", bmpPathOfLength(r.h.folder.path(), 49), true, "", "", false},
        {"50 bytes", bmpPathOfLength(r.h.folder.path(), 50), false, "bad filename",
         rt::sj(u8"ファイルディスクリプタが長すぎます。\r\n短いファイルディスクリプタで登録して下さい。     "
                u8"\r\nこのファイルは登録できません。"),
         false},
        {".Jpg", rt::Bytes("halves.Jpg"), false, "bad image", kUnsupported + "\r\nhalves.Jpg", false},
        {"not a picture", rt::Bytes("not_a_picture.jpg"), false, "bad image", kUnreadable + "\r\nnot_a_picture.jpg",
         false},
        {"truncated", rt::Bytes("truncated.jpg"), false, "bad image", kUnreadable + "\r\ntruncated.jpg", false},
        {"missing", rt::Bytes("gone.jpg"), false, "bad image", kUnreadable + "\r\ngone.jpg", false},
        {"over 50 megapixels", rt::Bytes("huge.jpg"), false, "bad image", kTooLarge + "\r\nhuge.jpg", false},
        {"not representable", rt::kNameNotRepresentable, false, "bad filename",
         rt::sj(u8"ファイル名に使用できない文字が含まれています。\r\nこのファイルは登録できません。"), false},
        {"cancelled", std::nullopt, false, "", "", false},
    };
    for (const Case& c : cases) {
        q.images.IMAGE_PATH(2) = "before.bmp";
        openSheet();
        dialogs.boxes.clear();
        // Removing test2.bmp first lets exists show only a conversion made in this round.
        fs::remove(r.h.folder.path() / "test2.bmp");
        // A taken pick raises CHANGE_COUNTER by exactly 1. A cancel or a refusal leaves it
        // unchanged.
        const std::int32_t counter = q.program.CHANGE_COUNTER;
        pick(2, c.chosen);
        ASSERT_EQ(dialogs.fileChoosers.size(), 1u) << c.name;
        EXPECT_EQ(dialogs.fileChoosers[0].title, rt::sj(u8"ファイルのオープン"));
        EXPECT_EQ(dialogs.fileChoosers[0].text, "XR_SYSTEM\\");  // no image folder set
        EXPECT_EQ(dialogs.fileChoosers[0].offered,
                  rt::sj(u8"JPG_画像ファイル(*.JPG,*.jpg,*.JPEG,*.jpeg,*.bmp,*.BMP);すべてのファイル(*.*)"));
        dialogs.fileChoosers.clear();
        // The stored path is the trimmed name of the chosen file.
        EXPECT_EQ(q.images.IMAGE_PATH(2), c.taken ? rt::trim(*c.chosen) : rt::Bytes("before.bmp")) << c.name;
        EXPECT_EQ(q.program.CHANGE_COUNTER, counter + (c.taken ? 1 : 0)) << c.name;
        EXPECT_EQ(pictureDrawn(2), c.taken) << c.name;
        if (c.boxTitle.empty()) {
            EXPECT_TRUE(dialogs.boxes.empty()) << c.name;
        } else {
            ASSERT_EQ(dialogs.boxes.size(), 1u) << c.name;
            EXPECT_EQ(dialogs.boxes[0].title, c.boxTitle) << c.name;
            EXPECT_EQ(dialogs.boxes[0].text, c.boxText) << c.name;
        }
        EXPECT_EQ(exists("test2.bmp"), c.converted) << c.name;
        if (c.taken) {
            const auto texts = sheetTexts();
            // The name is drawn shortened to 36 bytes by rt::shortenCaption.
            EXPECT_NE(std::find(texts.begin(), texts.end(), rt::shortenCaption(*c.chosen, 36)), texts.end()) << c.name;
        }
        // Returning closes the sheet so that the next round's openSheet finds it closed again.
        returnFromSheet();
    }
}

TEST_F(Sheet, PickedJpegShowsItsPixelsInTheSlot) {
    openSheet();
    pick(1, "halves.jpg");
    // Left half dark, right half light, stretched over 247 x 177 at (422, 32).
    const rt::Rgb dark = sheet().canvas().pixel(440, 100);
    const rt::Rgb light = sheet().canvas().pixel(650, 100);
    EXPECT_LT(dark.r, 60);
    EXPECT_GT(light.r, 200);
    // For a JPEG, DRAWN_IMAGE_FILE names the converted slot-1 file, not the picked name.
    EXPECT_EQ(q.images.DRAWN_IMAGE_FILE, "test1.bmp");
}

TEST_F(Sheet, ConversionThatCannotBeWrittenIsReportedNotDrawn) {
    fs::create_directories(r.h.folder.path() / "test1.bmp");  // root ignores file modes: a folder in its place
    openSheet();
    pick(1, "halves.jpg");
    // The failed conversion gives one ERROR box naming test1.bmp. The path is not stored and
    // nothing is blitted.
    EXPECT_EQ(boxTitles(), std::vector<rt::Bytes>{"ERROR"});
    EXPECT_NE(dialogs.boxes[0].text.find("test1.bmp"), rt::Bytes::npos);
    EXPECT_EQ(q.images.IMAGE_PATH(1), "");
    EXPECT_FALSE(pictureDrawn(1));
    returnFromSheet();
    // At opening the failure is reported once, however many slots need the file.
    q.images.IMAGE_PATH(1) = "halves.jpg";
    dialogs.boxes.clear();
    openSheet();
    EXPECT_EQ(boxTitles(), std::vector<rt::Bytes>{"ERROR"});
}

TEST_F(Sheet, PassAtOpeningSkipsOnlyTheSlotsItCannotDraw) {
    // Because the stale test1.bmp is deleted during the pass, an old picture cannot be shown in
    // slot 1.
    r.h.folder.write("test1.bmp", "a stale picture of another patient");
    q.images.IMAGE_PATH(1) = "gone.jpg";       // missing: its name only
    q.images.IMAGE_PATH(2) = "picture.gif";    // no picture by its name: empty slot
    // The blanks around the name are trimmed. The JPEG is converted into test3.bmp and drawn.
    q.images.IMAGE_PATH(3) = "  halves.jpg ";  // drawn
    q.images.IMAGE_PATH(4) = "halves.bmp";     // drawn from its own file
    openSheet(true);
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_FALSE(exists("test1.bmp"));  // the stale picture is gone, never shown
    EXPECT_FALSE(pictureDrawn(1));
    EXPECT_FALSE(pictureDrawn(2));
    EXPECT_TRUE(pictureDrawn(3));
    EXPECT_TRUE(pictureDrawn(4));
    EXPECT_TRUE(exists("test3.bmp"));
    // No converted file is made for a missing file, for a name that is no picture, or for a BMP.
    EXPECT_FALSE(exists("test2.bmp"));
    EXPECT_FALSE(exists("test4.bmp"));
    const auto texts = sheetTexts();
    for (const char* name : {"gone.jpg", "halves.jpg", "halves.bmp"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), rt::Bytes(name)), texts.end()) << name;
    EXPECT_EQ(std::find(texts.begin(), texts.end(), rt::Bytes("picture.gif")), texts.end());
    // Slot 4 is drawn last, and DRAWN_IMAGE_FILE ends holding its own BMP name.
    EXPECT_EQ(q.images.DRAWN_IMAGE_FILE, "halves.bmp");
}

TEST_F(Sheet, ChooserStartsInTheImageFolderWithABackslashAppended) {
    for (const auto& [folder, start] :
         {std::pair{"\\photos", "\\photos\\"}, std::pair{"\\", "\\\\"}, std::pair{"  ", "XR_SYSTEM\\"}}) {
        q.program.IMAGE_FOLDER = folder;
        openSheet();
        pick(4, std::nullopt);
        ASSERT_EQ(dialogs.fileChoosers.size(), 1u);
        EXPECT_EQ(dialogs.fileChoosers[0].text, start) << folder;
        dialogs.fileChoosers.clear();
        returnFromSheet();
    }
}

TEST_F(Sheet, PressesOnFrameLinesAndGapsDoNothing) {
    openSheet();
    // Slot 1's inside runs from 421 to 669 by 31 to 209. These points lie on its frame lines at
    // 420, 670, 30 and 210, in the column gap at 680, in the row gap at 250, and on two spots of
    // the top strip away from the folder spot at 575 and the clear spot at 930.
    for (const auto& [x, y] :
         {std::pair{420.f, 100.f}, std::pair{670.f, 100.f}, std::pair{500.f, 30.f}, std::pair{500.f, 210.f},
          std::pair{680.f, 100.f}, std::pair{500.f, 250.f}, std::pair{906.f, 15.f}, std::pair{630.f, 15.f}})
        pressSheet(x, y);
    EXPECT_TRUE(dialogs.fileChoosers.empty());
    EXPECT_TRUE(dialogs.boxes.empty());
}

// Comment names and the image folder are written into "sisetu" at once, every field from memory;
// the bytes are checked against records made by Python's cp932 codec.
TEST_F(Sheet, CommentNameAndImageFolderRewriteTheFacilityRecord) {
    // The setup runs before start-up. It lays the pictures and puts the sisetu_before fixture in
    // place as XR_SYSTEM/sisetu.
    RunningProgram p{[](testing_support::Harness& h) {
        layPictures(h);
        fs::create_directories(h.folder.path() / "XR_SYSTEM");
        fs::copy_file(fs::path(QV_FIXTURES) / "images" / "sisetu_before", h.folder.path() / "XR_SYSTEM" / "sisetu",
                      fs::copy_options::overwrite_existing);
    }};
    ASSERT_TRUE(p.started);
    Quorvex& pq = *p.h.q;
    p.control("EDIT84").setText("Sato");
    // Pressing (775, 680) on the main window opens the image sheet, FORM8.
    ASSERT_TRUE(p.press(775, 680));
    ASSERT_TRUE(p.h.runLoop());
    rt::Form& s = *pq.images.FORM8;
    // A name over 50 bytes is refused and asked again with the stored name offered.
    p.h.svc.dialogs.answerInput(rt::Bytes(51, 'n'));
    p.h.svc.dialogs.answerInput(rt::sj(u8"　所見  "));
    s.control("BUTTON175").userClick();
    ASSERT_TRUE(p.h.runLoop());
    EXPECT_EQ(p.boxTitles(), std::vector<rt::Bytes>{"BAD NAME"});
    ASSERT_EQ(p.h.svc.dialogs.inputBoxes.size(), 2u);
    EXPECT_EQ(p.h.svc.dialogs.inputBoxes[0].title, rt::sj(u8"コメント名の入力"));
    EXPECT_EQ(p.h.svc.dialogs.inputBoxes[0].text, rt::sj(u8"コメント２の名称を入力して下さい。"));
    EXPECT_EQ(p.h.svc.dialogs.inputBoxes[1].offered, "");
    // The button shows the trimmed name, with the full-width blank gone.
    EXPECT_EQ(s.control("BUTTON175").text(), rt::sj(u8"所見"));
    // The folder: a name cp932 cannot hold is refused, then one is chosen.
    p.h.svc.dialogs.answerFolder(rt::kNameNotRepresentable);
    // (575, 15) is the folder spot. The first folder answer cannot be held in cp932 and is refused
    // with BAD FILENAME.
    s.userMouseDown(575, 15);
    ASSERT_TRUE(p.h.runLoop());
    EXPECT_EQ(p.h.svc.dialogs.boxes.back().title, "BAD FILENAME");
    EXPECT_EQ(p.h.svc.dialogs.boxes.back().text, rt::sj(u8"フォルダ名に使用できない文字が含まれています。"));
    p.h.svc.dialogs.answerFolder(rt::sj(u8"\\data\\画像"));
    s.userMouseDown(575, 15);
    ASSERT_TRUE(p.h.runLoop());
    EXPECT_EQ(s.control("EDIT161").text(), rt::sj(u8"\\data\\画像"));
    // After the accepted folder, the whole file must equal the sisetu_after fixture byte for byte.
    EXPECT_EQ(p.h.folder.read("XR_SYSTEM/sisetu"), p.h.folder.read("sisetu_after"));
    // Clear, answered Cancel then OK: field 8 becomes blanks.
    p.h.svc.dialogs.answer(rt::box::AnsCancel);
    // (930, 15) is the clear spot. Answering Cancel keeps the folder.
    s.userMouseDown(930, 15);
    ASSERT_TRUE(p.h.runLoop());
    EXPECT_EQ(pq.program.IMAGE_FOLDER, rt::sj(u8"\\data\\画像"));
    p.h.svc.dialogs.answer(rt::box::AnsOk);
    s.userMouseDown(930, 15);
    ASSERT_TRUE(p.h.runLoop());
    EXPECT_EQ(pq.program.IMAGE_FOLDER, "");
    EXPECT_EQ(s.control("EDIT161").text(), "");
    // Field 8 is the 100 bytes from offset 700.
    EXPECT_EQ(p.h.folder.read("XR_SYSTEM/sisetu").substr(700, 100), std::string(100, ' '));
    EXPECT_EQ(p.h.svc.dialogs.boxes.back().title, "image folder clear");
}

}  // namespace
}  // namespace images_test

namespace images_test {
namespace {

TEST_F(Sheet, NamesAreShortenedWithoutSplittingACharacter) {
    // Cutting at 36 bytes would split the two-byte character, so it is dropped whole. That leaves
    // 35 'a's before the three-byte marker.
    const rt::Bytes straddling = rt::Bytes(35, 'a') + rt::sj(u8"画.bmp");  // the cut falls inside "画"
    q.images.IMAGE_PATH(1) = straddling;
    q.images.IMAGE_PATH(2) = "\x81.bmp";  // no cp932 character: drawn all the same
    openSheet(true);
    const auto texts = sheetTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), rt::Bytes(35, 'a') + "\xA5\xA5\xA5"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), rt::Bytes("\x81.bmp")), texts.end());
    EXPECT_TRUE(dialogs.boxes.empty());
    // A comment name of 37 bytes: the button shows 36 and "･･･", the name is kept whole.
    dialogs.answerInput(rt::Bytes(37, 'c'));
    click("BUTTON174");
    // The button shows 36 bytes and the marker, while COMMENT_NAME keeps all 37.
    EXPECT_EQ(control("BUTTON174").text(), rt::Bytes(36, 'c') + "\xA5\xA5\xA5");
    EXPECT_EQ(q.program.COMMENT_NAME(1), rt::Bytes(37, 'c'));
}

TEST_F(Sheet, ACommentNameTheRecordCannotStoreIsNeitherShownNorKept) {
    // ENOSPC is scripted for write 1 during the click, then cleared with (0, 0) before any check.
    testing_support::ScriptedDisk disk;
    openSheet(true);
    const rt::Bytes caption = control("BUTTON175").text(), name = q.program.COMMENT_NAME(2);
    dialogs.answerInput("Unstored");
    disk.failNthWrite(1, ENOSPC);
    click("BUTTON175");
    disk.failNthWrite(0, 0);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().title, "ERROR");
    // When the write fails, the button caption and the name in memory both stay as they were
    // before the click.
    EXPECT_EQ(control("BUTTON175").text(), caption);
    EXPECT_EQ(q.program.COMMENT_NAME(2), name);
}

// An empty sisetu is written out at 1200 bytes, with the folder in field 8 at offset 700.
TEST_F(Sheet, AFolderIsStoredEvenIntoAnEmptyFacilityFile) {
    RunningProgram p{[](testing_support::Harness& h) { h.folder.write("XR_SYSTEM/sisetu", ""); }};
    ASSERT_TRUE(p.started);
    p.control("EDIT84").setText("Sato");
    ASSERT_TRUE(p.press(775, 680));
    ASSERT_TRUE(p.h.runLoop());
    p.h.svc.dialogs.answerFolder(rt::Bytes("\\pictures"));
    p.h.q->images.FORM8->userMouseDown(575, 15);
    ASSERT_TRUE(p.h.runLoop());
    const std::string stored = p.h.folder.read("XR_SYSTEM/sisetu");
    ASSERT_EQ(stored.size(), 1200u);
    EXPECT_EQ(stored.substr(700, 100), "\\pictures" + std::string(91, ' '));
}

TEST_F(Sheet, APastedTextOfTheEditsWholeLengthSplitsIntoAllItsLines) {
    openSheet();
    rt::Bytes text;
    int lines = 0;
    // Whole 12-byte lines are added while the total stays within 32765. That is 2730 lines, or
    // 32760 bytes, and 7 'z's then make 32767.
    while (text.size() + 12 <= 32765) {
        text += "0123456789\r\n";
        ++lines;
    }
    text += rt::Bytes(32767 - text.size(), 'z');
    ASSERT_EQ(text.size(), 32767u);
    type("EDIT163", text);
    const rt::Control& list = control("LIST8");
    ASSERT_EQ(list.itemCount(), lines + 1);
    EXPECT_EQ(list.item(0), "0123456789");
    // The last item holds the 7 'z's: 32767 - 12 * 2730 = 7.
    EXPECT_EQ(list.item(lines), "\n" + rt::Bytes(32767 - 12 * static_cast<size_t>(lines), 'z') + "\r");
}

}  // namespace
}  // namespace images_test
