#pragma once
// What lies at a settings file's place before it is read, and what the reader left there: the
// tables of the settings readers share these.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <type_traits>

#include "rt/text.hpp"
#include "support/fixture.hpp"

namespace testing_support {

struct Stored {
    enum Kind { Missing, Folder, Content } kind = Missing;
    std::string bytes;
};
inline Stored missing() { return {}; }
inline Stored folder() { return {Stored::Folder, {}}; }
inline Stored content(std::string bytes) { return {Stored::Content, std::move(bytes)}; }

// A one-field record as its writer stores it: the text blank-padded to `width`, zeros after.
inline std::string flagRecord(const std::string& text, size_t width, size_t length) {
    std::string r = text + std::string(width - text.size(), ' ');
    return r + std::string(length - r.size(), '\0');
}

inline void place(Harness& h, const std::string& file, const Stored& s) {
    if (s.kind == Stored::Folder) std::filesystem::create_directories(h.folder.path() / file);
    if (s.kind == Stored::Content) h.folder.write(file, s.bytes);
}

// The file is as the reader found it; `createdEmpty`: a missing file is left behind empty.
inline void expectUntouched(Harness& h, const std::string& file, const Stored& s, bool createdEmpty,
                            const std::string& what) {
    const auto p = h.folder.path() / file;
    switch (s.kind) {
        case Stored::Missing:
            EXPECT_EQ(std::filesystem::exists(p), createdEmpty) << what;
            if (createdEmpty) {
                EXPECT_EQ(std::filesystem::file_size(p), 0u) << what;
            }
            break;
        case Stored::Folder: EXPECT_TRUE(std::filesystem::is_directory(p)) << what; break;
        case Stored::Content: EXPECT_EQ(h.folder.read(file), s.bytes) << what; break;
    }
}

// The "ERROR" box's text for a file the program names as `programName` ("XR_SYSTEM\sound").
inline rt::Bytes fileErrorText(const std::string& programName) {
    return rt::sj(u8"ファイルに関するエラーが発生しました。") + "\r\n" + programName;
}

// Exactly one "ERROR" box naming the file when it could not be read, none otherwise.
inline void expectErrorBoxFor(const Harness& h, const std::string& programName, bool expected,
                              const std::string& what) {
    const auto& boxes = h.svc.dialogs.boxes;
    if (!expected) {
        EXPECT_TRUE(boxes.empty()) << what;
        return;
    }
    ASSERT_EQ(boxes.size(), 1u) << what;
    EXPECT_EQ(boxes[0].title, "ERROR") << what;
    EXPECT_EQ(boxes[0].text, fileErrorText(programName)) << what;
}

// One stored state of a one-flag settings file and what its reader makes of it.
struct FlagCase {
    const char* what;
    Stored stored;
    const char* flag;         // the flag as read
    int ticked = 0;           // its box afterwards, for a flag shown by one
    bool unreadable = false;  // the "ERROR" box naming the file
};

// Each case read into a fresh window `Window`: `read(q)` runs the reader, `flag(q)` is the flag it
// keeps and `box(q)` the box that shows it (none for a flag without one). The reader leaves a missing file behind empty
// and every other file as it found it.
template <class Window, class Read, class Flag, class Box = std::nullptr_t>
void expectFlagReads(const std::string& file, std::span<const FlagCase> cases, Read read, Flag flag,
                     Box box = nullptr) {
    std::string programName = file;
    std::replace(programName.begin(), programName.end(), '/', '\\');
    for (const FlagCase& c : cases) {
        Window h;
        place(h, file, c.stored);
        read(*h.q);
        EXPECT_EQ(flag(*h.q), c.flag) << c.what;
        if constexpr (!std::is_same_v<Box, std::nullptr_t>) {
            EXPECT_EQ(box(*h.q), c.ticked) << c.what;
        }
        expectUntouched(h, file, c.stored, true, c.what);
        expectErrorBoxFor(h, programName, c.unreadable, c.what);
    }
}

}  // namespace testing_support
