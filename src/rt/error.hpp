#pragma once
// Numbered run-time errors. Every failing rt operation throws rt::Error with the number the
// program's handlers test for (63 file not found, 75 access denied, 54 read past end, ...).
// An error may carry a detail text (the file and the platform's reason) for logs and test
// messages; handlers decide by the number alone.
#include <exception>
#include <string>
#include <utility>

namespace rt {

struct Error : std::exception {
    int number;
    std::string detail;  // "" or e.g. "XR_SYSTEM/KIJUN.DA: not a regular file"

    explicit Error(int n, std::string detailText = {})
        : number(n),
          detail(std::move(detailText)),
          message_("run-time error " + std::to_string(n) + (detail.empty() ? "" : ": " + detail)) {}
    // "run-time error 75: XR_SYSTEM/KIJUN.DA: not a regular file"
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

[[noreturn]] inline void raise(int number, std::string detail = {}) { throw Error(number, std::move(detail)); }

// Error numbers the program tests by name.
namespace err {
inline constexpr int InvalidCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int Subscript = 9;
inline constexpr int DivisionByZero = 11;
inline constexpr int NoResume = 19;
inline constexpr int PlatformFailure = 27;
inline constexpr int NotSupported = 28;
inline constexpr int BadSearchHandle = 50;
inline constexpr int SearchHandleOpen = 52;
inline constexpr int ReadPastEnd = 54;
inline constexpr int BadFileName = 55;
inline constexpr int NotOpen = 57;
inline constexpr int BadQuote = 58;
inline constexpr int NameTooLong = 61;
inline constexpr int FileNotFound = 63;
inline constexpr int FileExists = 64;
inline constexpr int TooManyFiles = 66;
inline constexpr int DiskFull = 67;
inline constexpr int WriteProtected = 73;
inline constexpr int AccessDenied = 75;
inline constexpr int InvalidPicture = 481;
inline constexpr int PrinterError = 482;
inline constexpr int NoWindow = 1000;
inline constexpr int DeadObject = 1017;
}  // namespace err

}  // namespace rt
