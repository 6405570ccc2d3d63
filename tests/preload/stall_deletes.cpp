// Preloaded (LD_PRELOAD) into the real Zivedo by the deleter tests, to make it behave as it does in
// the field on a slow share or one without open-file locks:
//   QV_STALL_DELETES=<file>     its first removal of a result file waits until <file> exists, after
//                               making "<file>.held" (Zivedo then stands before its first delete);
//                               it gives up after two minutes
//   QV_REFUSE_OPEN_FILE_LOCKS=1 every lock of an open file is refused with EINVAL, as some SMB
//                               mounts refuse it; the process's record locks go through
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

template <typename F>
F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool refusesOpenFileLocks(int command) {
    const char* refuse = std::getenv("QV_REFUSE_OPEN_FILE_LOCKS");
    return refuse && *refuse == '1' && (command == F_OFD_SETLK || command == F_OFD_SETLKW || command == F_OFD_GETLK);
}

using Fcntl = int (*)(int, int, ...);

int lockCall(Fcntl call, int fd, int command, void* argument) {
    if (refusesOpenFileLocks(command)) {
        errno = EINVAL;
        return -1;
    }
    return call(fd, command, argument);
}

constexpr int kGiveUpAfterWaits = 120 * 50;  // of 20 ms: two minutes

}  // namespace

extern "C" int unlinkat(int folder, const char* path, int flags) noexcept {
    static const auto call = real<int (*)(int, const char*, int)>("unlinkat");
    static bool stalled = false;
    const char* until = std::getenv("QV_STALL_DELETES");
    if (until && !stalled && std::strstr(path, ".QV")) {
        stalled = true;
        const std::string held = std::string(until) + ".held";
        if (std::FILE* f = std::fopen(held.c_str(), "w")) std::fclose(f);
        // A test that never makes <file> (killed, its folder removed) must not leave Zivedo
        // waiting for ever: it gives up well past any test's own wait and goes on.
        const timespec pause{0, 20'000'000};
        for (int waits = 0; !exists(until) && waits < kGiveUpAfterWaits; ++waits) ::nanosleep(&pause, nullptr);
    }
    return call(folder, path, flags);
}

extern "C" int fcntl(int fd, int command, ...) {
    static const auto call = real<Fcntl>("fcntl");
    va_list args;
    va_start(args, command);
    void* argument = va_arg(args, void*);
    va_end(args);
    return lockCall(call, fd, command, argument);
}

extern "C" int fcntl64(int fd, int command, ...) {
    static const auto call = real<Fcntl>("fcntl64");
    va_list args;
    va_start(args, command);
    void* argument = va_arg(args, void*);
    va_end(args);
    return lockCall(call, fd, command, argument);
}
