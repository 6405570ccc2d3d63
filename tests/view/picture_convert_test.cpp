// Picture files to BMP: JPEG and BMP in, a BMP of the same picture out; the size known from the
// header; anything else (unreadable), or a picture too large, refused without leaving an output file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include "rt/paths.hpp"
#include "rt/picture_convert.hpp"
#include "rt/raster.hpp"

namespace {

class PictureConversion : public ::testing::Test {
protected:
    QString path(const char* name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
    rt::Bytes program(const char* name) const { return rt::programName(path(name).toStdString()); }
    void put(const char* name, const QByteArray& bytes) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The one job's result, and its picture in `made` (empty unless Done).
    static rt::PictureResult prepare(const rt::PictureJob& job, rt::Picture& made) {
        std::vector<rt::Picture> pictures;
        const rt::PictureResult result = rt::preparePictures({job}, pictures).front();
        made = pictures.front();
        return result;
    }
    // The conversion of `source` into `output`, as the program makes it.
    rt::PictureResult convert(const char* source, const char* output) const {
        rt::Picture made;
        return prepare({program(source), program(output), {}}, made);
    }
    // A red picture with a blue square in its middle.
    static QImage sample(int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::red);
        for (int y = h / 4; y < 3 * h / 4; ++y)
            for (int x = w / 4; x < 3 * w / 4; ++x) image.setPixelColor(x, y, Qt::blue);
        return image;
    }
    // The header of a BMP file claiming a size, and no pixels.
    static QByteArray bmpHeader(qint32 w, qint32 h) {
        QByteArray b(54, '\0');
        b[0] = 'B', b[1] = 'M';
        auto le32 = [&](int at, quint32 v) { qToLittleEndian(v, b.data() + at); };
        le32(2, 54);
        le32(10, 54);
        le32(14, 40);
        le32(18, static_cast<quint32>(w));
        le32(22, static_cast<quint32>(h));
        qToLittleEndian<quint16>(1, b.data() + 26);
        qToLittleEndian<quint16>(24, b.data() + 28);
        return b;
    }

    QTemporaryDir dir;
};

TEST_F(PictureConversion, JpegAndBmpBecomeABmpOfTheSamePicture) {
    struct Case {
        const char* source;
        const char* format;
        int w, h;
    };
    const Case cases[] = {{"photo.jpg", "JPEG", 120, 80}, {"scan.bmp", "BMP", 33, 17}};
    for (const Case& c : cases) {
        ASSERT_TRUE(sample(c.w, c.h).save(path(c.source), c.format)) << c.format;
        rt::Picture loaded, converted;
        ASSERT_EQ(prepare({program(c.source), "", {}}, loaded), rt::PictureResult::Done) << c.source;
        EXPECT_EQ(loaded.width(), c.w) << c.source;
        EXPECT_EQ(loaded.height(), c.h) << c.source;

        ASSERT_EQ(prepare({program(c.source), program("out.bmp"), {}}, converted), rt::PictureResult::Done);
        EXPECT_EQ(converted.width(), c.w);
        QFile out(path("out.bmp"));
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        EXPECT_TRUE(out.read(2) == "BM") << c.source;
        const QImage back(path("out.bmp"), "BMP");
        ASSERT_EQ(back.size(), QSize(c.w, c.h)) << c.source;
        const QColor middle = back.pixelColor(c.w / 2, c.h / 2), corner = back.pixelColor(1, 1);
        EXPECT_GT(middle.blue(), 200) << c.source;
        EXPECT_LT(middle.red(), 60) << c.source;
        EXPECT_GT(corner.red(), 200) << c.source;
        EXPECT_LT(corner.blue(), 60) << c.source;
    }
}

TEST_F(PictureConversion, AnythingElseIsRefusedAndLeavesNoOutput) {
    QByteArray png;
    {
        QImage image = sample(8, 8);
        ASSERT_TRUE(image.save(path("picture.png"), "PNG"));
    }
    put("notes.jpg", "these are not the pixels you are looking for");
    put("empty.bmp", "");
    QByteArray truncated = bmpHeader(64, 64);
    put("truncated.bmp", truncated);  // a header and no pixels
    const char* const sources[] = {
        "notes.jpg",     "empty.bmp",   "picture.png",  // a picture, but neither JPEG nor BMP
        "truncated.bmp", "missing.jpg",
    };
    for (const char* source : sources) {
        put("out.bmp", "an old conversion");
        EXPECT_EQ(convert(source, "out.bmp"), rt::PictureResult::Unreadable) << source;
        EXPECT_FALSE(QFile::exists(path("out.bmp"))) << source << ": a stale output is left";
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4) << "no temporary file is left";
}

TEST_F(PictureConversion, APictureTooLargeIsRefusedBeforeItIsDecoded) {
    // Headers of large pictures with almost nothing after them. Decoding them would fail (as
    // unreadable) on the missing pixels or on the decoder's own memory limit; the size refusal
    // comes first, for a load as for a conversion.
    ASSERT_TRUE(sample(16, 16).save(path("small.jpg"), "JPEG"));
    QFile small(path("small.jpg"));
    ASSERT_TRUE(small.open(QIODevice::ReadOnly));
    const QByteArray jpeg = small.readAll();
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));  // baseline frame header
    ASSERT_GT(frame, 0);
    auto jpegOfSize = [&](quint16 w, quint16 h) {
        QByteArray b = jpeg;
        qToBigEndian(h, b.data() + frame + 5);
        qToBigEndian(w, b.data() + frame + 7);
        return b;
    };
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"huge.jpg", jpegOfSize(20000, 20000)},  // 400 megapixels
        {"wide.jpg", jpegOfSize(32768, 8)},      // one side too long
        {"huge.bmp", bmpHeader(16000, 16000)},   // 256 megapixels
        {"over.bmp", bmpHeader(7072, 7071)},     // just over 50 megapixels
    };
    for (const Case& c : cases) {
        put(c.name, c.bytes);
        rt::Picture loaded;
        EXPECT_EQ(prepare({program(c.name), "", {}}, loaded), rt::PictureResult::TooLarge) << c.name;
        EXPECT_TRUE(loaded.empty()) << c.name;
        put("out.bmp", "an old conversion");
        EXPECT_EQ(convert(c.name, "out.bmp"), rt::PictureResult::TooLarge) << c.name;
        EXPECT_FALSE(QFile::exists(path("out.bmp"))) << c.name;
    }
}

// Several pictures made together: each fails alone, each is held at the size it is drawn at while
// keeping its own size, and the files end as if the jobs had run one after the other (the later
// conversion into a file wins, a failed one leaves the file empty, a load of a file an earlier job
// writes sees that job's picture). No temporary file is left.
TEST_F(PictureConversion, PicturesMadeTogetherChangeTheFilesAsOneAfterTheOther) {
    ASSERT_TRUE(sample(120, 80).save(path("a.jpg"), "JPEG"));
    ASSERT_TRUE(sample(33, 17).save(path("b.bmp"), "BMP"));
    put("notes.jpg", "not a picture");
    put("out.bmp", "an old conversion");
    struct Case {
        const char* name;
        std::vector<rt::PictureJob> jobs;
        std::vector<rt::PictureResult> results;
        std::vector<int> widths;  // of the pictures made
        QSize out;                // the size of the picture left in out.bmp; 0 x 0: no such file
    };
    using R = rt::PictureResult;
    const rt::Bytes a = program("a.jpg"), b = program("b.bmp"), notes = program("notes.jpg"), out = program("out.bmp");
    const rt::Bytes refused = program("b?.jpg"), tooLong = program("a.jpg") + rt::Bytes(260, 'x');
    const Case cases[] = {
        {"the later conversion wins",
         {{a, out, {30, 20}}, {notes, program("other.bmp"), {}}, {b, out, {}}, {b, "", {10, 0}}},
         {R::Done, R::Unreadable, R::Done, R::Done},
         {120, 0, 33, 33},
         QSize(33, 17)},
        {"a failed last conversion leaves no file",
         {{a, out, {}}, {notes, out, {}}},
         {R::Done, R::Unreadable},
         {120, 0},
         QSize(0, 0)},
        {"a load after the conversion into its file",
         {{a, out, {}}, {out, "", {}}},
         {R::Done, R::Done},
         {120, 120},
         QSize(120, 80)},
        // A source whose name is refused ('?', longer than 260 bytes) fails like an unreadable one:
        // the file it converts into is emptied all the same.
        {"a refused source name clears the old picture", {{refused, out, {}}}, {R::Unreadable}, {0}, QSize(0, 0)},
        {"a refused source name after a conversion into its file",
         {{a, out, {}}, {tooLong, out, {}}},
         {R::Done, R::Unreadable},
         {120, 0},
         QSize(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<rt::Picture> pictures;
        EXPECT_EQ(rt::preparePictures(c.jobs, pictures), c.results);
        ASSERT_EQ(pictures.size(), c.jobs.size());
        for (size_t i = 0; i < c.jobs.size(); ++i) {
            EXPECT_EQ(pictures[i].empty(), c.results[i] != R::Done) << i;
            EXPECT_EQ(pictures[i].width(), c.widths[i]) << i;  // its own size, however much it holds
            if (pictures[i].empty()) continue;
            EXPECT_TRUE(pictures[i].sharpAt(c.jobs[i].drawnAt)) << i;
            EXPECT_EQ(pictures[i].sharpAt({}), c.jobs[i].drawnAt == rt::PictureSize{}) << i;
        }
        EXPECT_EQ(QImage(path("out.bmp"), "BMP").size(), c.out);
        EXPECT_FALSE(QFile::exists(path("other.bmp")));
        EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*qvtmp*")}, QDir::Files).isEmpty());
    }
}

// One photograph in several slots (the same file held at the same size by jobs that write no BMP
// file) is decoded once, and each job still gets a picture of its own with the very pixels it
// gets alone; one that fails fails for each. A job that writes the BMP file, or reads by another
// rule (a load takes any picture kind) or holds another size, makes its own.
TEST_F(PictureConversion, APictureAskedForByManyJobsIsTheSameForEach) {
    ASSERT_TRUE(sample(120, 80).save(path("a.jpg"), "JPEG"));
    put("notes.jpg", "not a picture");
    const rt::Bytes a = program("a.jpg"), notes = program("notes.jpg"), out = program("out.bmp");
    using R = rt::PictureResult;
    const std::vector<rt::PictureJob> jobs = {
        {a, out, {30, 20}}, {notes, out, {}},   {a, out, {30, 20}}, {notes, out, {}},
        {a, "", {30, 20}},  {a, out, {60, 40}}, {a, out, {30, 20}}, {a, out, {30, 20}},
    };
    std::vector<rt::Picture> pictures;
    EXPECT_EQ(rt::preparePictures(jobs, pictures),
              (std::vector<R>{R::Done, R::Unreadable, R::Done, R::Unreadable, R::Done, R::Done, R::Done, R::Done}));
    ASSERT_EQ(pictures.size(), jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) {
        SCOPED_TRACE(i);
        // The job alone: the last one writes the BMP file; the others run before a conversion that
        // replaces their file, as they do here.
        std::vector<rt::PictureJob> alone = {jobs[i]};
        if (i + 1 < jobs.size()) alone.push_back({a, out, {}});
        std::vector<rt::Picture> lone;
        const R result = rt::preparePictures(alone, lone).front();
        EXPECT_EQ(pictures[i].empty(), result != R::Done);
        if (pictures[i].empty()) continue;
        EXPECT_EQ(pictures[i].data()->image, lone.front().data()->image);
        for (size_t k = 0; k < i; ++k) {
            if (pictures[k].empty()) continue;
            EXPECT_NE(pictures[i].data()->image.cacheKey(), pictures[k].data()->image.cacheKey()) << k;
        }
    }
    EXPECT_EQ(QImage(path("out.bmp"), "BMP").size(), QSize(120, 80));
}

}  // namespace
