// Bakes the program's artwork at build time: each PNG picture decoded once here, on the build
// machine, into its raw pixels, so that the program at its start reads them as they lie in its
// resources instead of decoding the PNG files again at every start.
//
// Usage: qv_bake_artwork OUT_DIR PICTURE.png...
// Writes OUT_DIR/<name>.qvart for each picture (<name>: the file's name without ".png") and
// OUT_DIR/baked_artwork.qrc, which lists them as "baked/<name>" under the artwork's prefix, to be
// compiled without compression. A baked picture is the layout rt/canvas.cpp reads:
//   "QVART1\0\0", then width, height and the pixel format (QImage::Format) as little-endian
//   32-bit numbers, four zero bytes, then the rows top-down, 4 bytes a pixel, no padding.
// The pixels are the picture as the program holds it: converted to 32-bit RGB.
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <cstdint>
#include <cstdio>

namespace {

void put32(QByteArray& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.append(static_cast<char>((v >> shift) & 0xFF));
}

bool bake(const QString& png, const QString& outPath) {
    const QImage image = QImage(png).convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        std::fprintf(stderr, "bake_artwork: %s is not a picture\n", qPrintable(png));
        return false;
    }
    QByteArray out("QVART1\0\0", 8);
    put32(out, static_cast<std::uint32_t>(image.width()));
    put32(out, static_cast<std::uint32_t>(image.height()));
    put32(out, static_cast<std::uint32_t>(image.format()));
    put32(out, 0);
    const qsizetype rowBytes = static_cast<qsizetype>(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        out.append(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
    QFile file(outPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.flush()) {
        std::fprintf(stderr, "bake_artwork: cannot write %s\n", qPrintable(outPath));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: qv_bake_artwork OUT_DIR PICTURE.png...\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    QByteArray qrc("<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/quorvex\">\n");
    for (int i = 2; i < argc; ++i) {
        const QString png = QString::fromLocal8Bit(argv[i]);
        const QString name = QFileInfo(png).completeBaseName();
        if (!bake(png, outDir + QLatin1Char('/') + name + QStringLiteral(".qvart"))) return 1;
        qrc += "    <file alias=\"baked/" + name.toUtf8() + "\">" + name.toUtf8() + ".qvart</file>\n";
    }
    qrc += "</qresource>\n</RCC>\n";
    QFile file(outDir + QStringLiteral("/baked_artwork.qrc"));
    if (!file.open(QIODevice::WriteOnly) || file.write(qrc) != qrc.size() || !file.flush()) {
        std::fprintf(stderr, "bake_artwork: cannot write the resource list\n");
        return 1;
    }
    return 0;
}
