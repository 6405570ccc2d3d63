// What a screen reader hears: every field, list, chooser and box of the main window, the result
// window and the print window carries the caption painted beside it as its accessible name, and
// none is called by its control name ("CHECK45"); a button its caption, or its place while the
// caption is empty; a drop-down list both its caption and its entry.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTimer>
#include <vector>

#include "forms/item_controls.hpp"
#include "program_harness.hpp"
#include "rt/text.hpp"

namespace view_testing {
namespace {

QString accessibleName(QWidget* w) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QString();
}

// What the accessibility layer announces while this lives: each event's object and kind, and a
// value change's new value. The toolkit hands on no event at all unless a screen reader's bridge is
// live (`live()`); on the offscreen platform, and on a desktop without one, nothing is heard.
class Announcements {
public:
    Announcements() {
        heard().clear();
        previous_ = QAccessible::installUpdateHandler(record);
    }
    ~Announcements() { QAccessible::installUpdateHandler(previous_); }
    static bool live() { return QAccessible::isActive(); }
    Announcements(const Announcements&) = delete;
    Announcements& operator=(const Announcements&) = delete;

    // Whether the object's new value was announced as `value`.
    bool valueAnnounced(const QObject* object, const QString& value) const {
        for (const Heard& h : heard())
            if (h.object == object && h.kind == QAccessible::ValueChanged && h.value == value) return true;
        return false;
    }

private:
    struct Heard {
        const QObject* object;
        QAccessible::Event kind;
        QString value;
    };
    static std::vector<Heard>& heard() {
        static std::vector<Heard> all;
        return all;
    }
    static void record(QAccessibleEvent* event) {
        QString value;
        if (event->type() == QAccessible::ValueChanged)
            value = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
        heard().push_back({event->object(), event->type(), value});
    }
    QAccessible::UpdateHandler previous_ = nullptr;
};

// The entry a screen reader finds as the drop-down list's selected item: the selected child of its
// list of entries ("" when none is selected).
QString selectedItem(QAccessibleInterface* dropDown) {
    for (int i = 0; i < dropDown->childCount(); ++i) {
        QAccessibleInterface* list = dropDown->child(i);
        if (!list) continue;
        for (int k = 0; k < list->childCount(); ++k)
            if (QAccessibleInterface* item = list->child(k); item && item->state().selected)
                return item->text(QAccessible::Name);
    }
    return {};
}

// The entry as the drop-down list's text (what a reader reads of it as text).
QString textOf(QAccessibleInterface* face) {
    QAccessibleTextInterface* text = face->textInterface();
    return text ? text->text(0, text->characterCount()) : QString();
}

class AccessibleNames : public ProgramViewTest {
protected:
    void SetUp() override {
        startProgram();
        activate(*q.program.MAINFORM);
        q.counting.SOUND_ON = "0";
    }
    // Every control a screen reader reaches has a name of its own: buttons (named by their caption,
    // or their place while it is empty) and the fields that show nothing but take the focus too.
    // Only what is hidden from it is passed over.
    void expectEveryControlNamed(rt::Form& form) {
        int named = 0;
        for (const auto& c : form.controls()) {
            if (c->kind() == rt::Kind::Timer) continue;  // no widget
            QWidget* w = view.widget(*c);
            ASSERT_NE(w, nullptr) << c->name();
            if (w->isHidden()) continue;
            const QString name = accessibleName(w);
            EXPECT_FALSE(name.trimmed().isEmpty()) << c->name() << " has no accessible name";
            EXPECT_NE(name, QString::fromStdString(c->name())) << c->name() << " is called by its control name";
            ++named;
        }
        EXPECT_GT(named, 0);
    }
    QString nameOf(rt::Form& form, const char* control) { return accessibleName(view.widget(form.control(control))); }
    QAccessibleInterface* faceOf(rt::Form& form, const std::string& control) {
        return QAccessible::queryAccessibleInterface(view.widget(form.control(control)));
    }
};

TEST_F(AccessibleNames, TheMainWindowsControlsAreNamedByTheirPaintedCaptions) {
    rt::Form& main = *q.program.MAINFORM;
    expectEveryControlNamed(main);
    const struct {
        const char* control;
        const char* name;
    } samples[] = {{"EDIT84", "Name"},           {"EDIT2", "ITEM_01 count"},    {"EDIT5", "ITEM_01 %"},
                   {"EDIT67", "ITEM_32 %"},      {"EDIT71", "Total"},           {"CHECK42", "graph on"},
                   {"CHECK45", "SUM OF ITEM %"}, {"CHECK46", "SUM OF ITEM Co"}, {"EDIT68", "SUM OF ITEM_1"},
                   {"COMBO3", "Sound"},          {"CHECK33", "Sound On"},       {"EDIT72", "Optional value 1"}};
    for (const auto& s : samples) EXPECT_EQ(nameOf(main, s.control), QString::fromUtf8(s.name)) << s.control;
    EXPECT_EQ(accessibleName(view.window(main)), QStringLiteral("Quorvex"));
    // Minimized (as after an export hands its file to the desktop) the window keeps its name.
    main.minimize();
    runLoop();
    EXPECT_TRUE(view.window(main)->isMinimized());
    EXPECT_EQ(accessibleName(view.window(main)), QStringLiteral("Quorvex"));
    main.restore();
    runLoop();
    EXPECT_EQ(accessibleName(view.window(main)), QStringLiteral("Quorvex"));
}

TEST_F(AccessibleNames, TheResultAndPrintWindowsControlsAreNamed) {
    q.people.EDIT84->setText("Name");
    QWidget* open = view.widget(q.program.MAINFORM->control("BUTTON168"));
    QTest::mouseClick(open, Qt::LeftButton);
    runLoop();
    ASSERT_NE(q.results.FORM10.get(), nullptr);
    expectEveryControlNamed(*q.results.FORM10);
    EXPECT_EQ(nameOf(*q.results.FORM10, "EDIT171"), QStringLiteral("検索"));
    EXPECT_EQ(nameOf(*q.results.FORM10, "CHECK39"), QStringLiteral("表示件数 100"));
    QTest::mouseClick(view.widget(q.results.FORM10->control("BUTTON229")), Qt::LeftButton);
    runLoop();
    ASSERT_EQ(q.results.FORM10.get(), nullptr);

    QTest::mouseClick(view.widget(q.program.MAINFORM->control("BUTTON171")), Qt::LeftButton);
    runLoop();
    ASSERT_NE(q.program.FORM15.get(), nullptr);
    expectEveryControlNamed(*q.program.FORM15);
    EXPECT_EQ(nameOf(*q.program.FORM15, "CHECK44"), QStringLiteral("カウントされていない項目を空白で印刷する。"));
    QTest::mouseClick(view.widget(q.program.FORM15->control("BUTTON246")), Qt::LeftButton);
    runLoop();
}

// A name button is named by its place while its caption is empty, by its caption once the operator
// names the item, and by its place again when the name is cleared.
TEST_F(AccessibleNames, ANameButtonIsNamedByItsPlaceUntilItHasACaption) {
    rt::Form& main = *q.program.MAINFORM;
    const struct {
        std::string button;
        const char* place;
    } buttons[] = {{forms::buttonName(forms::itemControls(11).nameButton), "Item 11"},
                   {forms::buttonName(forms::itemControls(1).nameButton), "Item 1"},
                   {forms::buttonName(143), "Optional value 5"},
                   {forms::buttonName(forms::groupNameButton(2)), "SUM OF ITEM 2"}};
    for (const auto& b : buttons) {
        rt::Control& button = main.control(b.button);
        for (const char* caption : {"", " "}) {
            button.setText(caption);
            EXPECT_EQ(accessibleName(view.widget(button)), QString::fromUtf8(b.place))
                << b.button << " '" << caption << "'";
        }
        button.setText("WBC");
        EXPECT_EQ(accessibleName(view.widget(button)), QStringLiteral("WBC")) << b.button;
        button.setText("");
        EXPECT_EQ(accessibleName(view.widget(button)), QString::fromUtf8(b.place)) << b.button;
    }
}

// A drop-down list gives a screen reader its caption as its name and the entry as its value, its
// text and its selected item, when the program shows an entry and after the operator chooses
// another; the new entry is announced.
TEST_F(AccessibleNames, ADropDownListGivesBothItsCaptionAndItsEntry) {
    rt::Form& main = *q.program.MAINFORM;
    const struct {
        const char* control;
        const char* caption;
    } lists[] = {{"COMBO1", "Doctor"}, {"COMBO2", "Technician"}, {"COMBO3", "Sound"}};
    for (const auto& l : lists) {
        rt::Control& control = main.control(l.control);
        auto* box = qobject_cast<QComboBox*>(view.widget(control));
        ASSERT_NE(box, nullptr) << l.control;
        const Announcements announcements;
        control.setItems({"", "Alpha", "Beta"});
        QAccessibleInterface* face = faceOf(main, l.control);
        ASSERT_NE(face, nullptr) << l.control;
        EXPECT_EQ(face->role(), QAccessible::ComboBox) << l.control;
        EXPECT_EQ(face->text(QAccessible::Name), QString::fromUtf8(l.caption)) << l.control << " with no entry";
        EXPECT_EQ(face->text(QAccessible::Value), QString()) << l.control << " with no entry";

        control.setSelection(1);  // the program shows an entry
        EXPECT_EQ(face->text(QAccessible::Name), QString::fromUtf8(l.caption)) << l.control;
        EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("Alpha")) << l.control;
        EXPECT_EQ(textOf(face), QStringLiteral("Alpha")) << l.control;
        EXPECT_EQ(selectedItem(face), QStringLiteral("Alpha")) << l.control;

        box->setCurrentIndex(2);  // the operator chooses "Beta" from the opened list
        runLoop();
        ASSERT_EQ(control.selection(), 2) << l.control;
        EXPECT_EQ(face->text(QAccessible::Name), QString::fromUtf8(l.caption)) << l.control << " after a choice";
        EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("Beta")) << l.control << " after a choice";
        EXPECT_EQ(textOf(face), QStringLiteral("Beta")) << l.control << " after a choice";
        EXPECT_EQ(selectedItem(face), QStringLiteral("Beta")) << l.control << " after a choice";
        if (Announcements::live()) {
            EXPECT_TRUE(announcements.valueAnnounced(box, QStringLiteral("Beta"))) << l.control;
        }
    }
}

}  // namespace
}  // namespace view_testing
