// The program's artwork: each picture's pixels are baked at build time, and the picture the
// program draws is exactly its PNG file decoded.
#include <gtest/gtest.h>

#include <QImage>
#include <QResource>
#include <QString>

#include "rt/canvas.hpp"
#include "rt/raster.hpp"

namespace {

TEST(Artwork, EveryPictureIsBakedAndDrawnAsItsPngFile) {
    for (const char* name : {"pnel3", "pnel5", "cal2", "cal2_32"}) {
        SCOPED_TRACE(name);
        const QString baked = QStringLiteral(":/quorvex/baked/") + QLatin1String(name);
        const QResource resource(baked);
        ASSERT_TRUE(resource.isValid()) << "no baked pixels";
        EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression);
        rt::Picture picture;
        ASSERT_TRUE(picture.loadResource(name));
        const QImage png =
            QImage(QStringLiteral(":/quorvex/pictures/") + QLatin1String(name)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(png.isNull());
        EXPECT_EQ(picture.data()->image, png);
        // Drawn where they lie in the program: no copy is made at start.
        EXPECT_EQ(picture.data()->image.constBits(), resource.data() + 24);
        EXPECT_EQ(picture.width(), png.width());
        EXPECT_EQ(picture.height(), png.height());
    }
}

}  // namespace
