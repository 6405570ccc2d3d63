// Pointers: the stock shapes, and a pointer read from a cursor file with its hot spot.
#include <QBuffer>
#include <QImage>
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

}  // namespace
}  // namespace view_testing
