// Pointers: the stock shapes, a pointer read from a cursor file with its hot spot, and where the
// pointer is.
#include <QBuffer>
#include <QCursor>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "support/fixture.hpp"
#include "view_harness.hpp"

namespace view_testing {
namespace {

// A 16 x 16 cursor file with its hot spot at (3, 4), written the way cursor editors do: an icon
// whose type is 2 and whose entries carry the hot spot in place of the plane and bit counts.
std::string cursorFileBytes() {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "ICO"));
    bytes[2] = 2;
    bytes[6 + 4] = 3;
    bytes[6 + 5] = 0;
    bytes[6 + 6] = 4;
    bytes[6 + 7] = 0;
    return bytes.toStdString();
}

TEST_F(ViewTest, PointersFollowTheModel) {
    testing_support::TempFolder folder;
    folder.write("XR_SYSTEM/Hand.cur", cursorFileBytes());
    folder.write("XR_SYSTEM/Broken.cur", "not a cursor");
    rt::Form& form = openForm();
    QWidget* window = view.window(form);

    form.setPointer(2);
    EXPECT_EQ(window->cursor().shape(), Qt::WaitCursor);
    form.setPointerFromFile("XR_SYSTEM\\Hand.cur");
    EXPECT_EQ(window->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(window->cursor().hotSpot(), QPoint(3, 4));
    form.setPointer(0);
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
    // Without a readable cursor file the platform's pointing hand stands in.
    for (const char* missing : {"XR_SYSTEM\\Broken.cur", "XR_SYSTEM\\None.cur"}) {
        form.setPointerFromFile(missing);
        EXPECT_EQ(window->cursor().shape(), Qt::PointingHandCursor) << missing;
    }
}

// Where the pointer is, as the program asks (`Env::cursorPos`): over a window, its place in the
// form's own rectangle, the frame counted as the frame model has it whatever frame the desktop
// draws (a window with a title bar: none of its own here), so that it falls on the same control
// on every desktop and at every scale.
TEST_F(ViewTest, ThePointerOverAWindowIsPlacedInItsFormsRectangle) {
    rt::FormDef popupDef = testFormDef();
    popupDef.name = "POPUPFORM";
    popupDef.popup = true;
    rt.addFormDef(popupDef);
    rt::Form& titled = openForm();
    rt::Form& popup = rt.createWindow("POPUPFORM");
    popup.moveTo(titled.outerRect().left + titled.outerRect().width + 20, titled.outerRect().top);
    settle();
    const struct {
        rt::Form* form;
        QPoint inClient;  // where the pointer rests in the client area
        QPoint expected;  // from the form's outer top-left
    } cases[] = {
        {&titled, {0, 0}, {3, 25}},
        {&titled, {100, 40}, {103, 65}},
        {&popup, {0, 0}, {3, 3}},
        {&popup, {100, 40}, {103, 43}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form->def().name + " " + std::to_string(c.inClient.x()) + "," + std::to_string(c.inClient.y()));
        QCursor::setPos(view.clientArea(*c.form)->mapToGlobal(c.inClient));
        int x = 0, y = 0;
        const rt::Form::Rect r = c.form->outerRect();
        for (int pass = 0; pass < 200 && QPoint(x - r.left, y - r.top) != c.expected; ++pass) {
            QTest::qWait(5);
            rt.env().cursorPos(x, y);
        }
        EXPECT_EQ(x - r.left, c.expected.x());
        EXPECT_EQ(y - r.top, c.expected.y());
    }
}

}  // namespace
}  // namespace view_testing
