/*
 * Decides by name whether a path is a JPEG or a BMP, prepares the pictures of several requests in
 * one batch, and puts failures into message boxes. loadImages makes one job for each request of a
 * picture type and notes which request each job came from. It runs all jobs through
 * rt::preparePictures, then scatters the results and pictures back to the request positions.
 * loadImage is the one-request case. DRAWN_IMAGE_FILE ends as the file the last request draws.
 */
#include "images/picture_kit.hpp"

#include "program/file_error.hpp"
#include "rt/picture_convert.hpp"
#include "rt/text.hpp"

namespace images {

namespace {

// A mark counts anywhere in the path, not only as its ending.
bool holdsAny(const rt::Bytes& path, std::initializer_list<const char*> marks) {
    for (const char* mark : marks)
        if (path.find(mark) != rt::Bytes::npos) return true;
    return false;
}

// Unreadable breaks out to the shared return, which also catches any value no case names.
ImageLoad fromResult(rt::PictureResult r) {
    switch (r) {
        case rt::PictureResult::Done: return ImageLoad::Loaded;
        case rt::PictureResult::TooLarge: return ImageLoad::TooLarge;
        case rt::PictureResult::NotWritten: return ImageLoad::NotWritten;
        case rt::PictureResult::Unreadable: break;
    }
    return ImageLoad::Unreadable;
}

}  // namespace

ImageType imageType(const rt::Bytes& path) {
    if (holdsAny(path, {".jpg", ".JPG", ".JPEG", ".jpeg"})) return ImageType::Jpeg;
    if (holdsAny(path, {".BMP", ".bmp"})) return ImageType::Bmp;
    return ImageType::Unsupported;
}

// slotBmpFile(3) gives "test3.bmp".
rt::Bytes slotBmpFile(int n) { return "test" + std::to_string(n) + ".bmp"; }

std::vector<ImageLoad> loadImages(Quorvex& q, const std::vector<ImageRequest>& requests,
                                  std::vector<rt::Picture>& pictures) {
    // Requests that get no job keep Unsupported.
    std::vector<ImageLoad> outcomes(requests.size(), ImageLoad::Unsupported);
    std::vector<rt::PictureJob> jobs;
    std::vector<size_t> jobOf;  // the request of each job
    rt::Bytes drawn;            // the file the request draws: its path, or a JPEG's BMP
    for (size_t i = 0; i < requests.size(); ++i) {
        const ImageRequest& r = requests[i];
        const rt::Bytes path = rt::trim(r.path);
        // Set before the type is known, so an unsupported last request still leaves its trimmed
        // path in DRAWN_IMAGE_FILE.
        drawn = path;
        switch (imageType(path)) {
            case ImageType::Unsupported: continue;
            case ImageType::Jpeg:
                // The conversion hands over the picture it decoded: no second read of the file.
                jobs.push_back({path, r.bmpFile, r.drawnAt});
                drawn = r.bmpFile;
                break;
            // A BMP job has an empty conversion target, so nothing is written for it.
            case ImageType::Bmp: jobs.push_back({path, "", r.drawnAt}); break;
        }
        // Only requests with a job are pushed, so jobs[j] belongs to requests[jobOf[j]].
        jobOf.push_back(i);
    }
    // An empty request list leaves DRAWN_IMAGE_FILE as it was.
    if (!requests.empty()) q.images.DRAWN_IMAGE_FILE = drawn;
    std::vector<rt::Picture> made;
    // results and made are read by job index, in the order of jobs.
    const std::vector<rt::PictureResult> results = rt::preparePictures(jobs, made);
    // Every slot starts as a default picture, and a request without a job keeps it.
    pictures.assign(requests.size(), rt::Picture());
    for (size_t j = 0; j < jobs.size(); ++j) {
        outcomes[jobOf[j]] = fromResult(results[j]);
        pictures[jobOf[j]] = made[j];
    }
    return outcomes;
}

ImageLoad loadImage(Quorvex& q, const rt::Bytes& path, const rt::Bytes& bmpFile, rt::Picture& picture,
                    rt::PictureSize drawnAt) {
    std::vector<rt::Picture> made;
    // The request list has exactly one element, so front() is always there.
    const ImageLoad outcome = loadImages(q, {{path, bmpFile, drawnAt}}, made).front();
    picture = made.front();
    return outcome;
}

void showImageBox(Quorvex& q, rt::Form* owner, ImageLoad what, const rt::Bytes& path, const rt::Bytes& bmpFile) {
    const char8_t* reason = nullptr;
    switch (what) {
        case ImageLoad::Loaded: return;
        // A conversion that could not be written is reported under the BMP name, not under the
        // picture's path.
        case ImageLoad::NotWritten: reportFileError(q, bmpFile, owner); return;
        case ImageLoad::Unsupported: reason = u8"この形式の画像は使用できません（JPEG・BMP のみ）。"; break;
        case ImageLoad::TooLarge: reason = u8"画像が大きすぎます（5000万画素まで）。"; break;
        case ImageLoad::Unreadable: reason = u8"画像ファイルを読み込めません。"; break;
    }
    // The box text is the reason, converted by rt::sj, then CR LF, then the trimmed path.
    q.rt.messageBox(owner, "bad image", rt::sj(reason) + "\r\n" + rt::trim(path), rt::box::Ok,
                    rt::box::IconInformation);
}

void showUnrepresentableFileBox(Quorvex& q, rt::Form* owner) {
    q.rt.messageBox(owner, "bad filename",
                    rt::sj(u8"ファイル名に使用できない文字が含まれています。\r\nこのファイルは登録できません。"),
                    rt::box::Ok, rt::box::IconInformation);
}

rt::Bytes trimRight(const rt::Bytes& text) {
    size_t end = 0;  // just past the last character that is no blank
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A lead byte in the last position has no partner, so it counts as one byte.
        const size_t width = rt::isLeadByte(c) && i + 1 < text.size() ? 2 : 1;
        // The only two-byte blank is the pair 0x81 0x40. Example: "ab " followed by 0x81 0x40
        // leaves end at 2, which gives "ab".
        const bool blank = c == ' ' || (width == 2 && c == 0x81 && text[i + 1] == 0x40);
        i += width;
        // end moves past every non-blank, so blanks between words stay and only the trailing run
        // is cut.
        if (!blank) end = i;
    }
    return text.substr(0, end);
}

}  // namespace images
