// The key window in the model: opened from the "keyboard" spot, what it shows, the Enter ring
// through its fields, the closed input method, and CANCEL.
#include <algorithm>

#include "keys/key_window.hpp"
#include "keys_fixture.hpp"
#include "program/kisodata_file.hpp"
#include "rt/canvas.hpp"

namespace keys_test {
namespace {

using namespace forms;

constexpr int kBlack = 0, kGrey = 1, kWhite = 15;  // palette indexes

class KeyWindow : public KeysProgram {
protected:
    // Whether a text was drawn at (x, y) in that palette colour since the log was last cleared.
    bool drawn(const rt::Bytes& text, float x, float y, int colour) {
        const auto& log = keyWindow().canvas().log();
        return std::any_of(log.begin(), log.end(), [&](const rt::DrawOp& op) {
            return op.kind == rt::DrawOp::Kind::Text && op.text == text && op.x == x && op.y == y &&
                   op.colour == colour;
        });
    }
    // The focused control's name, or "" when the focus is elsewhere.
    rt::Bytes focused() {
        const rt::Control* c = h.rt->focusedControl();
        return c ? c->name() : rt::Bytes();
    }
};

TEST(KeyWindowLabels, TrimmedNamesCutAtACharacterBoundaryOrTheItemNumber) {
    const struct {
        const char* what;
        rt::Bytes name;
        int item;
        rt::Bytes label;
        bool named;
    } cases[] = {
        {"blanks around", "  ABC  ", 1, "ABC", true},
        {"seven bytes", "ABCDEFG", 2, "ABCDEFG", true},
        {"longer", "LYMPHOCYTE", 3, "LYMPHOC", true},
        {"full-width", rt::sj(u8"好中球桿状核"), 4, rt::sj(u8"好中球"), true},
        {"full-width after one byte", rt::sj(u8"A好中球桿"), 5, rt::sj(u8"A好中球"), true},
        {"a character straddling the cut", rt::sj(u8"AB好中球"), 6, rt::sj(u8"AB好中"), true},
        {"half-width kana", rt::sj(u8"ｱｲｳｴｵｶｷｸ"), 8, rt::sj(u8"ｱｲｳｴｵｶｷ"), true},
        {"empty", "", 7, "ITEM_07", false},
        {"blanks only", rt::sj(u8"　 　"), 9, "ITEM_09", false},
        {"empty, two digits", "", 10, "ITEM_10", false},
        {"the last item", "", 32, "ITEM_32", false},
    };
    for (const auto& c : cases) {
        const keys::ItemLabel label = keys::itemLabel(c.name, c.item);
        EXPECT_EQ(label.text, c.label) << c.what;
        EXPECT_EQ(label.named, c.named) << c.what;
    }
}

TEST_F(KeyWindow, OpensOverTheHeldMainWindowWithTheStoredKeys) {
    kisodata::itemName(q.program, 1) = "  LYMPHOCYTE ";
    kisodata::itemName(q.program, 7) = rt::sj(u8"　");
    q.keys.ADD_KEY(1) = "a";
    q.keys.SUBTRACT_KEY(1) = "";
    q.keys.ADD_KEY(32) = "\x82";  // the first byte of a full-width key, as stored
    q.keys.SUBTRACT_KEY(32) = "~";
    main().setTopmost(true);
    openKeyWindow();

    ASSERT_TRUE(h.rt->alive(q.keys.FORM4));
    rt::Form& w = keyWindow();
    EXPECT_EQ(w.caption(), "Quorvex_keyboard");
    EXPECT_TRUE(w.visible());
    EXPECT_TRUE(w.topmost());
    EXPECT_EQ(h.rt->activeForm(), &w);
    EXPECT_EQ(w.pointer(), 0);
    EXPECT_EQ(w.imeMode(), 2);
    EXPECT_FALSE(main().enabled());
    EXPECT_FALSE(main().topmost());
    EXPECT_EQ(main().pointer(), 0);
    EXPECT_TRUE(boxTitles().empty());

    EXPECT_EQ(w.control("BUTTON161").text(), "CANCEL");
    EXPECT_EQ(w.control("BUTTON162").text(), "RECORD");
    for (const char* b : {"BUTTON161", "BUTTON162"}) {
        EXPECT_EQ(w.control(b).font().size, 18) << b;
        EXPECT_TRUE(w.control(b).font().italic) << b;
    }
    // Every field shows its key as stored, in the 16 point face; nothing was trimmed or moved on.
    EXPECT_EQ(addField(1).text(), "a");
    EXPECT_EQ(subtractField(1).text(), "");
    EXPECT_EQ(addField(2).text(), "2");  // the template's keys
    EXPECT_EQ(subtractField(2).text(), "w");
    EXPECT_EQ(addField(32).text(), "\x82");
    EXPECT_EQ(subtractField(32).text(), "~");
    for (int n = kFirstKeyField; n <= kLastKeyField; ++n) EXPECT_EQ(field(n).font().size, 16) << n;

    // The painted texts: each a white shadow, then the text (the title's shadow two pixels off).
    EXPECT_TRUE(drawn("keyboard", 292, 5, kWhite));
    EXPECT_TRUE(drawn("keyboard", 290, 3, kGrey));
    EXPECT_TRUE(drawn("LYMPHOC", 31, 65, kWhite));
    EXPECT_TRUE(drawn("LYMPHOC", 30, 64, kBlack));
    EXPECT_TRUE(drawn("ITEM_07", 30, 232, kGrey));
    EXPECT_TRUE(drawn("ITEM_32", 540, 260, kGrey));
    for (int x : {113, 283, 453, 623}) {
        EXPECT_TRUE(drawn(rt::sj(u8"＋  －"), static_cast<float>(x), 42, kBlack)) << x;
        EXPECT_TRUE(drawn(rt::sj(u8"＋  －"), static_cast<float>(x + 1), 43, kWhite)) << x;
    }
    const rt::Bytes note = rt::sj(u8"　* 各アイテムに対応するキーを入力して下さい。 ");
    EXPECT_EQ(note.size(), 47u);
    EXPECT_TRUE(drawn(note, 30, 299, kBlack));
    EXPECT_TRUE(drawn(note, 31, 300, kWhite));
    // The fonts: the title 32 high, bold and italic; labels 18 italic; headers 18 upright; note 16.
    for (const rt::DrawOp& op : w.canvas().log()) {
        if (op.kind != rt::DrawOp::Kind::Text) continue;
        if (op.text == "keyboard") {
            EXPECT_EQ(op.font, (rt::FontSpec{op.font.face, 32, true, true, false}));
        }
        if (op.text == "LYMPHOC") {
            EXPECT_EQ(op.font, (rt::FontSpec{op.font.face, 18, false, true, false}));
        }
        if (op.text == note) {
            EXPECT_EQ(op.font, (rt::FontSpec{op.font.face, 16, false, false, false}));
        }
    }
}

TEST_F(KeyWindow, EnterTrimsTheFieldAndMovesOn) {
    const struct {
        const char* what;
        rt::Bytes typed;
        rt::Bytes left;  // the field's text afterwards
        bool movesOn;
    } cases[] = {
        {"a key and Enter", "a\r\n", "a", true},
        {"several characters", "ab\r\n", "ab", true},
        {"blanks around", " b \r\n", "b", true},
        {"full-width blanks", rt::sj(u8"　c　") + "\r\n", "c", true},
        {"Enter first", "\r\nd", "d", true},
        {"only the first break goes", "e\r\nf\r\n", "ef\r\n", true},
        {"a full-width character", rt::sj(u8"あ") + "\r\n", rt::sj(u8"あ"), true},
        {"Enter alone", "\r\n", "", true},
        {"no Enter: left as typed", " g ", " g ", false},
    };
    openKeyWindow();
    for (const auto& c : cases) {
        rt::Control& f = addField(5);
        f.setText("");
        typeInto(f, c.typed);
        EXPECT_EQ(f.text(), c.left) << c.what;
        EXPECT_EQ(focused(), c.movesOn ? "EDIT102" : "EDIT94") << c.what;
    }
}

TEST_F(KeyWindow, SixtyFourEntersFromTheFirstFieldComeBackToIt) {
    // The ring: add key 1, subtract key 1, add key 2, ..., subtract key 32, and round again.
    std::vector<rt::Bytes> ring;
    for (int i = 1; i <= kKeyItems; ++i) {
        ring.push_back(editName(addKeyField(i)));
        ring.push_back(editName(subtractKeyField(i)));
    }
    openKeyWindow();
    field(kFirstKeyField).setFocus();
    settle();
    for (size_t step = 0; step < ring.size(); ++step) {
        ASSERT_EQ(focused(), ring[step]) << step;
        rt::Control& at = *h.rt->focusedControl();
        at.userSetText(at.text() + "\r\n");
        settle();
    }
    EXPECT_EQ(focused(), "EDIT90");
}

TEST_F(KeyWindow, TabVisitsTheButtonsThenTheFieldsByNumber) {
    openKeyWindow();
    keyWindow().control(kKeyCancelButton).setFocus();
    settle();
    std::vector<rt::Bytes> visited = {focused()};
    for (int step = 0; step < 66; ++step) {
        keyWindow().tab(false);
        settle();
        visited.push_back(focused());
    }
    EXPECT_EQ(visited[1], "BUTTON162");
    EXPECT_EQ(visited[2], "EDIT90");
    EXPECT_EQ(visited[3], "EDIT91");
    EXPECT_EQ(visited[10], "EDIT98");
    EXPECT_EQ(visited[65], "EDIT153");
    EXPECT_EQ(visited[66], "");  // past the last field the window itself holds the focus
    keyWindow().tab(false);
    settle();
    EXPECT_EQ(focused(), "BUTTON161");
}

TEST_F(KeyWindow, EveryKeyFieldClosesTheInputMethodWhenItTakesTheFocus) {
    openKeyWindow();
    for (int n = kFirstKeyField; n <= kLastKeyField; ++n) {
        keyWindow().setImeMode(4);  // the operator opened the input method
        field(n).setFocus();
        settle();
        EXPECT_EQ(keyWindow().imeMode(), 2) << n;
    }
    // Typing without Enter closes it too, in EDIT90 as in every other field.
    keyWindow().setImeMode(4);
    field(90).userSetText("x");
    settle();
    EXPECT_EQ(keyWindow().imeMode(), 2);
}

TEST_F(KeyWindow, CancelDropsTheTypedKeys) {
    const rt::Bytes stored = h.folder.read("XR_SYSTEM/KEYBOAD");
    const rt::Bytes assigned = q.keys.ASSIGNED_KEYS;
    const rt::Bytes caption = item(1).add->text();
    main().setTopmost(true);
    openKeyWindow();
    typeInto(addField(1), "z\r\n");
    typeInto(subtractField(3), "y");
    keyWindow().setImeMode(4);
    cancel();

    EXPECT_FALSE(h.rt->alive(q.keys.FORM4));
    EXPECT_EQ(q.keys.ADD_KEY(1), "1");
    EXPECT_EQ(q.keys.ASSIGNED_KEYS, assigned);
    EXPECT_EQ(h.folder.read("XR_SYSTEM/KEYBOAD"), stored);
    EXPECT_EQ(item(1).add->text(), caption);
    // The main window takes the keyboard again, not topmost; the focus events queued for the
    // first key field found no window and did nothing.
    EXPECT_TRUE(main().enabled());
    EXPECT_TRUE(main().visible());
    EXPECT_FALSE(main().topmost());
    EXPECT_EQ(h.rt->activeForm(), &main());
    EXPECT_EQ(h.rt->focusedControl(), q.counting.bound.key);
    EXPECT_EQ(q.counting.KEYBOARD_MODE, 1);
    EXPECT_EQ(main().imeMode(), 2);
    EXPECT_TRUE(boxTitles().empty());
    // The next key counts at once, with the old key.
    typeAtMain("1z");
    EXPECT_EQ(q.counting.ITEM_COUNT(1), 1);
    // The next opening shows the stored keys again.
    openKeyWindow();
    EXPECT_EQ(addField(1).text(), "1");
    EXPECT_EQ(subtractField(3).text(), q.keys.SUBTRACT_KEY(3));
}

TEST_F(KeyWindow, ClosingTwiceFindsNoWindowTheSecondTime) {
    openKeyWindow();
    rt::Control& cancelButton = keyWindow().control(kKeyCancelButton);
    cancelButton.setFocus();
    cancelButton.userClick();
    cancelButton.userClick();  // a second press queued before the first ran
    settle();
    EXPECT_FALSE(h.rt->alive(q.keys.FORM4));
    EXPECT_TRUE(main().enabled());
    EXPECT_EQ(h.rt->focusedControl(), q.counting.bound.key);
    EXPECT_TRUE(boxTitles().empty());
}

}  // namespace
}  // namespace keys_test
