#include "rt/picture_convert.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <thread>

#include "rt/disk.hpp"
#include "rt/error.hpp"
#include "rt/files.hpp"
#include "rt/gui_init.hpp"
#include "rt/paths.hpp"
#include "rt/posix_file.hpp"
#include "rt/raster.hpp"

// After <cstdio>: the JPEG decoder's header needs FILE.
#include <jpeglib.h>

namespace rt {

bool pictureTooLarge(PictureSize size) {
    return size.width > kMaxPictureSide || size.height > kMaxPictureSide ||
           static_cast<long long>(size.width) * size.height > kMaxPicturePixels;
}

namespace {

// ---- the cores ---------------------------------------------------------------------------------

// Runs task(0) .. task(count - 1) at the same time on at most as many threads as the machine has
// cores, the calling thread among them, and returns when every one has ended. The tasks raise
// nothing. A thread that cannot be started leaves its share to the others.
void runAtOnce(size_t count, const std::function<void(size_t)>& task) {
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < count; i = next++) task(i);
    };
    const size_t threads = std::min<size_t>(count, std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> helpers;
    try {
        helpers.reserve(threads);
        while (helpers.size() + 1 < threads) helpers.emplace_back(work);
    } catch (const std::exception&) {
        // No thread (or no memory) for more helpers: the ones running and this one do the rest.
    }
    work();
    for (std::thread& helper : helpers) helper.join();
}

// ---- reading -------------------------------------------------------------------------------------

// The picture's kind and size from its header. Anything but a JPEG or BMP picture -> 481, unless
// `anyKind` (a picture file is loaded in any kind the decoder reads).
PictureSize readHeader(QImageReader& reader, bool anyKind) {
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (!anyKind && format != "jpeg" && format != "bmp") raise(err::InvalidPicture);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) raise(err::InvalidPicture);
    return {size.width(), size.height()};
}

// The whole file at the platform path `path`; a file larger than any picture needs is refused (7)
// before a byte of it is read.
Bytes readPictureFile(const std::string& path) {
    const posix::Fd fd = posix::openFile(path, O_RDONLY);
    const off_t length = posix::fileSize(fd);
    if (length > kMaxPictureFileBytes) raise(err::OutOfMemory, path + ": larger than any picture");
    return posix::readAt(fd, 0, static_cast<size_t>(length));
}

// Whether a JPEG's entropy-coded data ends: an end-of-image marker after its last scan header. (A
// 0xFF inside the scan data is always followed by 0x00, so the marker cannot appear by chance.)
bool jpegComplete(const Bytes& bytes) {
    const size_t lastScan = bytes.rfind("\xFF\xDA", Bytes::npos, 2);
    return lastScan != Bytes::npos && bytes.find("\xFF\xD9", lastScan + 2, 2) != Bytes::npos;
}

// What is kept of the picture for drawing it at `drawnAt`: the picture, or a copy reduced to that
// size in one smooth pass (each pixel of the copy averages the pixels it stands for).
QImage heldFor(const QImage& picture, PictureSize drawnAt) {
    const QSize held = heldSize(picture.size(), drawnAt);
    if (held == picture.size()) return picture;
    QImage reduced = picture.scaled(held, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (reduced.isNull()) raise(err::OutOfMemory);
    return reduced;
}

// A picture file read and checked: its bytes, and a reader over them that has read its header.
struct Source {
    Bytes content;
    QByteArray bytes;
    QBuffer buffer;
    QImageReader reader;
    PictureSize size;
    bool jpeg = false;
};

// Reads the file at `path` and checks the picture against the limits from its header. A
// conversion takes JPEG and BMP files only, and no truncated JPEG.
void openSource(Source& s, const std::string& path, bool converting) {
    s.content = readPictureFile(path);
    s.bytes = QByteArray::fromRawData(s.content.data(), static_cast<qsizetype>(s.content.size()));
    s.buffer.setBuffer(&s.bytes);
    s.buffer.open(QIODevice::ReadOnly);
    s.reader.setDevice(&s.buffer);
    s.size = readHeader(s.reader, !converting);
    if (pictureTooLarge(s.size)) raise(err::OutOfMemory);
    s.jpeg = s.reader.format() == "jpeg";
    if (converting && s.jpeg && !jpegComplete(s.content)) raise(err::InvalidPicture);
}

// The picture decoded whole, or with `drawnAt` straight at the size it is held at (a JPEG decodes
// a reduced picture at a fraction of the cost).
QImage decode(Source& s, std::optional<PictureSize> drawnAt) {
    s.reader.setAllocationLimit(kPictureAllocationLimitMb);
    const QSize own(s.size.width, s.size.height);
    if (drawnAt && heldSize(own, *drawnAt) != own) s.reader.setScaledSize(heldSize(own, *drawnAt));
    const QImage image = s.reader.read();
    if (image.isNull()) raise(err::InvalidPicture);
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    if (pixels.isNull()) raise(err::OutOfMemory);
    return pixels;
}

// ---- a JPEG read row by row ----------------------------------------------------------------------

// The JPEG decoder's way out of a failure: back to the call that started the step.
struct JpegFailure {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

[[noreturn]] void jpegFailed(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->back, 1); }
void jpegMessage(j_common_ptr, int) {}  // damaged data shows as pixels, as with the other decoder

// A colour or grey JPEG read top-down as rows of blue, green, red bytes. Every step that calls
// the decoder comes back to itself on a failure (no object of ours lies between).
class JpegRows {
public:
    explicit JpegRows(const Bytes& content) : content_(content) {
        info_.err = jpeg_std_error(&failure_.manager);
        failure_.manager.error_exit = jpegFailed;
        failure_.manager.emit_message = jpegMessage;
    }
    ~JpegRows() {
        if (created_) jpeg_destroy_decompress(&info_);
    }
    JpegRows(const JpegRows&) = delete;
    JpegRows& operator=(const JpegRows&) = delete;

    // False when the picture is of a kind not read this way (CMYK, say) or damaged. The decoder is
    // made here, after the way back is set, since making it can fail too (memory).
    bool start() {
        if (setjmp(failure_.back)) return false;
        jpeg_create_decompress(&info_);
        created_ = true;
        jpeg_mem_src(&info_, reinterpret_cast<const unsigned char*>(content_.data()),
                     static_cast<unsigned long>(content_.size()));
        jpeg_read_header(&info_, TRUE);
        if (info_.jpeg_color_space != JCS_YCbCr && info_.jpeg_color_space != JCS_GRAYSCALE &&
            info_.jpeg_color_space != JCS_RGB)
            return false;
        info_.out_color_space = JCS_EXT_BGR;
        jpeg_start_decompress(&info_);
        return info_.output_components == 3;
    }
    int width() const { return static_cast<int>(info_.output_width); }
    int height() const { return static_cast<int>(info_.output_height); }
    // Reads `count` rows into `rows`; false when the data is damaged.
    bool read(unsigned char** rows, int count) {
        if (setjmp(failure_.back)) return false;
        for (int done = 0; done < count;)
            done += static_cast<int>(jpeg_read_scanlines(&info_, rows + done, static_cast<JDIMENSION>(count - done)));
        return true;
    }

private:
    const Bytes& content_;
    jpeg_decompress_struct info_{};
    JpegFailure failure_{};
    bool created_ = false;
};

// The steps of one job, so that a caller can tell a picture that could not be read from an output
// that could not be written.
enum class Step { ClearOutput, ReadSource, WriteOutput };

// ---- writing -------------------------------------------------------------------------------------

// A 24-bit BMP file: the 54-byte header, then the rows from the bottom up, each blue, green, red
// per pixel and padded to four bytes. (Qt's own writer takes several times as long over a
// 12-megapixel picture.)
size_t bmpRowBytes(int width) { return (static_cast<size_t>(width) * 3 + 3) / 4 * 4; }

Bytes bmpHeader(int w, int h) {
    const size_t pixels = bmpRowBytes(w) * static_cast<size_t>(h);
    Bytes header(54, '\0');
    auto put16 = [&](size_t at, unsigned v) {
        header[at] = static_cast<char>(v & 0xFF);
        header[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    };
    auto put32 = [&](size_t at, std::uint32_t v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    header[0] = 'B';
    header[1] = 'M';
    put32(2, static_cast<std::uint32_t>(54 + pixels));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(w));
    put32(22, static_cast<std::uint32_t>(h));
    put16(26, 1);
    put16(28, 24);
    put32(34, static_cast<std::uint32_t>(pixels));
    put32(38, 2835);  // 72 dots an inch
    put32(42, 2835);
    return header;
}

// The picture as a BMP file at `path`, written a slice of rows at a time.
void writeBmp(const std::string& path, const QImage& image) {
    posix::writeNewFile(path, [&](const posix::Fd& fd) {
        const int w = image.width(), h = image.height();
        const size_t row = bmpRowBytes(w);
        posix::writeAll(fd, bmpHeader(w, h));
        constexpr size_t kSliceBytes = 1 << 20;
        const int rowsPerSlice = static_cast<int>(std::max<size_t>(1, kSliceBytes / row));
        Bytes slice;
        for (int bottom = h - 1; bottom >= 0; bottom -= rowsPerSlice) {
            const int rows = std::min(rowsPerSlice, bottom + 1);
            slice.assign(row * static_cast<size_t>(rows), '\0');
            for (int k = 0; k < rows; ++k) {
                const auto* src = reinterpret_cast<const QRgb*>(image.constScanLine(bottom - k));
                auto* dst = reinterpret_cast<unsigned char*>(slice.data() + row * static_cast<size_t>(k));
                for (int x = 0; x < w; ++x) {
                    const QRgb c = src[x];
                    dst[0] = static_cast<unsigned char>(qBlue(c));
                    dst[1] = static_cast<unsigned char>(qGreen(c));
                    dst[2] = static_cast<unsigned char>(qRed(c));
                    dst += 3;
                }
            }
            posix::writeAll(fd, slice);
        }
        return true;
    });
}

// A JPEG converted row by row: its BMP file written at `path` a strip of rows at a time, straight
// from the decoder in the file's own byte order (the whole picture is never held), and the picture
// kept for drawing at `drawnAt` sampled from the rows on the way: every n-th pixel of every
// n-th row, at least twice the held size, then one smooth pass. False, and nothing written,
// when the JPEG is not read this way (a CMYK picture, damaged data): the caller decodes it whole.
bool convertJpegRows(const Source& s, const std::string& path, PictureSize drawnAt, QImage& held, Step& step) {
    JpegRows jpeg(s.content);
    if (!jpeg.start()) return false;
    const int w = jpeg.width(), h = jpeg.height();
    const size_t row = bmpRowBytes(w);
    const QSize target = heldSize(QSize(w, h), drawnAt);
    const int every = std::max(1, std::min(w / (2 * target.width()), h / (2 * target.height())));
    QImage sampled((w + every - 1) / every, (h + every - 1) / every, QImage::Format_RGB32);
    if (sampled.isNull()) raise(err::OutOfMemory);
    constexpr int kStripRows = 32;
    Bytes strip(row * kStripRows, '\0');
    std::array<unsigned char*, kStripRows> rows{};
    step = Step::WriteOutput;
    const bool written = posix::writeNewFile(path, [&](const posix::Fd& fd) {
        // The file's room taken at once: the strips arrive from its end to its start, which the
        // file system otherwise serves several times slower. (Without the call it still works.)
        (void)::fallocate(fd.get(), 0, 0, static_cast<off_t>(54 + row * static_cast<size_t>(h)));
        posix::writeAll(fd, bmpHeader(w, h));
        for (int top = 0; top < h; top += kStripRows) {
            const int count = std::min(kStripRows, h - top);
            strip.resize(row * static_cast<size_t>(count));
            auto* base = reinterpret_cast<unsigned char*>(strip.data());
            // The strip's rows from the bottom up, as the file holds them.
            for (int k = 0; k < count; ++k)
                rows[static_cast<size_t>(k)] = base + row * static_cast<size_t>(count - 1 - k);
            if (!jpeg.read(rows.data(), count)) return false;
            for (int k = 0; k < count; ++k) {
                const int y = top + k;
                if (y % every != 0) continue;
                const unsigned char* src = rows[static_cast<size_t>(k)];
                auto* dst = reinterpret_cast<QRgb*>(sampled.scanLine(y / every));
                for (int x = 0, to = 0; x < w; x += every, ++to, src += std::ptrdiff_t{3} * every)
                    dst[to] = qRgb(src[2], src[1], src[0]);
            }
            posix::writeAll(fd, strip, static_cast<off_t>(54 + row * static_cast<size_t>(h - top - count)));
        }
        return true;
    });
    step = Step::ReadSource;
    if (!written) return false;
    held = heldFor(sampled, drawnAt);
    return true;
}

// ---- the jobs ------------------------------------------------------------------------------------

// One job on its way: its files' platform paths (resolved on the calling thread), and what came
// of it: the failing step's error number (0: done), the picture's size and what is held of it.
struct Work {
    const PictureJob* job = nullptr;
    std::string source, output, temporary;  // output "": a load
    bool ready = false;                     // its output resolved and its old output removed
    bool superseded = false;                // a later job of its run converts into the same file
    const Work* sameAs = nullptr;           // an earlier job of its run that makes the same picture
    Step step = Step::ClearOutput;
    int error = 0;
    PictureSize size;
    QImage held;
};

void fail(Work& w, int number) {
    w.error = number;
    w.held = QImage();
}

// Calling thread: the job's files as platform paths (nothing on the disk changes). A source name
// that is refused fails the job, whose output is then still emptied as a conversion's is.
void resolve(Work& w, size_t index) {
    try {
        w.step = Step::ClearOutput;
        if (!w.job->bmpFile.empty()) {
            checkFileName(w.job->bmpFile);
            w.output = nativePath(w.job->bmpFile);
            w.temporary = w.output + "." + std::to_string(index + 1) + ".qvtmp";
        }
        w.ready = true;
        w.step = Step::ReadSource;
        checkFileName(w.job->source);
        w.source = nativePath(w.job->source);
    } catch (const Error& e) {
        fail(w, e.number);
    }
}

// Calling thread, before the job's source is read: its old output is removed.
void clearOutput(Work& w) {
    if (!w.ready || w.output.empty()) return;
    try {
        posix::removeIfPresent(w.output);
    } catch (const Error& e) {
        w.ready = false;
        w.step = Step::ClearOutput;
        fail(w, e.number);
    }
}

// Whether the job writes a BMP file (a conversion that no later job of its run replaces); the
// others only decode.
bool writes(const Work& w) { return !w.output.empty() && !w.superseded; }

// Whether job b makes the very picture that the earlier job a of its run makes: the same file (no
// job of a run writes a file another reads), read by the same rule (a conversion's or a load's)
// and held at the same size, neither writing a BMP file. Such a picture is decoded once.
bool samePicture(const Work& a, const Work& b) {
    return a.ready && b.ready && a.error == 0 && b.error == 0 && !writes(a) && !writes(b) && a.source == b.source &&
           a.output.empty() == b.output.empty() && a.job->drawnAt == b.job->drawnAt;
}

// A job that makes the same picture as an earlier one takes that one's outcome, with pixels of its
// own: each picture stays a picture of its own wherever it is drawn (a document holds each
// picture drawn on it once).
void takeOutcome(Work& w, const Work& made) {
    w.step = made.step;
    w.size = made.size;
    if (made.error != 0) return fail(w, made.error);
    w.held = made.held.copy();
    if (w.held.isNull() && !made.held.isNull()) fail(w, err::OutOfMemory);
}

// On a worker: the picture read, decoded, kept for drawing and written as a BMP file under its
// temporary name. Whatever fails is the job's own error.
void make(Work& w) {
    try {
        w.step = Step::ReadSource;
        Source source;
        openSource(source, w.source, !w.output.empty());
        w.size = source.size;
        // Only a BMP file to be written needs the whole picture; a JPEG goes into it row by row.
        if (writes(w) && source.jpeg && convertJpegRows(source, w.temporary, w.job->drawnAt, w.held, w.step)) return;
        QImage picture = decode(source, writes(w) ? std::nullopt : std::optional<PictureSize>(w.job->drawnAt));
        w.held = heldFor(picture, w.job->drawnAt);
        if (writes(w)) {
            w.step = Step::WriteOutput;
            writeBmp(w.temporary, picture);
        }
    } catch (const Error& e) {
        fail(w, e.number);
    } catch (const std::exception&) {
        fail(w, err::OutOfMemory);  // memory (or a thread's resources) ran out for this picture
    }
}

// After the workers (calling thread, in the jobs' order): the BMP file, emptied before the job
// started, takes the job's picture; it stays empty when the job failed or a later job replaces
// it. A temporary file that does not become the BMP file is removed, whatever the reason.
void place(Work& w) {
    if (!w.ready || w.output.empty()) return;
    const bool wanted = w.error == 0 && !w.superseded;
    if (wanted && posix::disk().rename(w.temporary, w.output) == 0) return;
    const int e = errno;
    posix::disk().remove(w.temporary);
    if (!wanted) return;
    w.step = Step::WriteOutput;
    fail(w, errorFromErrno(e, true));
}

// Whether job b must wait for job a (earlier): one writes the file the other reads.
bool dependsOn(const Work& a, const Work& b) {
    return (!a.output.empty() && a.output == b.source) || (!b.output.empty() && b.output == a.source);
}

// The jobs in runs: the jobs of one run go at once, and a job that reads a file an earlier job
// of its run writes (or writes one it reads) starts the next run.
std::vector<Work> runJobs(const std::vector<PictureJob>& jobs) {
    ensureGuiApplication();
    std::vector<Work> work(jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) {
        work[i].job = &jobs[i];
        resolve(work[i], i);
    }
    const auto at = [&](size_t i) { return work.begin() + static_cast<std::ptrdiff_t>(i); };
    size_t first = 0;
    while (first < work.size()) {
        size_t end = first + 1;
        while (end < work.size() &&
               std::none_of(at(first), at(end), [&](const Work& e) { return dependsOn(e, work[end]); }))
            ++end;
        for (size_t i = first; i < end; ++i) clearOutput(work[i]);
        // A BMP file that a later job of the run replaces is not written at all.
        for (size_t i = first; i < end; ++i)
            for (size_t j = i + 1; j < end; ++j)
                work[i].superseded |= work[i].ready && work[j].ready && !work[i].output.empty() &&
                                      work[j].output == work[i].output;
        // A picture asked for more than once (a photograph in several slots) is decoded once.
        for (size_t i = first; i < end; ++i)
            for (size_t k = first; k < i && !work[i].sameAs; ++k)
                if (!work[k].sameAs && samePicture(work[k], work[i])) work[i].sameAs = &work[k];
        runAtOnce(end - first, [&](size_t i) {
            Work& w = work[first + i];
            if (w.ready && w.error == 0 && !w.sameAs) make(w);
        });
        for (size_t i = first; i < end; ++i)
            if (work[i].sameAs) takeOutcome(work[i], *work[i].sameAs);
        for (size_t i = first; i < end; ++i) place(work[i]);
        first = end;
    }
    return work;
}

PictureResult resultOf(const Work& w) {
    if (w.error == 0) return PictureResult::Done;
    if (w.step != Step::ReadSource) return PictureResult::NotWritten;
    return w.error == err::OutOfMemory ? PictureResult::TooLarge : PictureResult::Unreadable;
}

}  // namespace

std::vector<PictureResult> preparePictures(const std::vector<PictureJob>& jobs, std::vector<Picture>& pictures) {
    std::vector<Work> work = runJobs(jobs);
    std::vector<PictureResult> results;
    pictures.assign(jobs.size(), Picture());
    for (size_t i = 0; i < work.size(); ++i) {
        results.push_back(resultOf(work[i]));
        if (work[i].error != 0) continue;
        const Bytes& name = jobs[i].bmpFile.empty() ? jobs[i].source : jobs[i].bmpFile;
        pictures[i].assign(std::make_shared<Picture::Data>(
            Picture::Data{std::move(work[i].held), name, QSize(work[i].size.width, work[i].size.height)}));
    }
    return results;
}

PictureResult Picture::load(const Bytes& name, PictureSize drawnAt) {
    release();
    std::vector<Picture> made;
    const PictureResult result = preparePictures({PictureJob{name, "", drawnAt}}, made).front();
    *this = made.front();
    return result;
}

Picture Picture::reducedTo(PictureSize drawnAt) const {
    if (empty()) return *this;
    try {
        QImage held = heldFor(d_->image, drawnAt);
        if (held.size() == d_->image.size()) return *this;
        Picture reduced;
        reduced.assign(std::make_shared<Data>(Data{std::move(held), d_->name, d_->size}));
        return reduced;
    } catch (const Error&) {
        return *this;
    } catch (const std::bad_alloc&) {
        return *this;
    }
}

}  // namespace rt
