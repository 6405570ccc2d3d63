// The count sound against a private sound server (scripts/pulseaudio.sh in a temporary folder),
// through the program's own sound path (rt::qt::PulseSound, as a counted key's "close wave1",
// "open ... alias wave1", "play wave1" do):
// - from the play to the tone's first loud sample in a recording of the server's null output
//   (which renders a little ahead of the clock: a figure near zero, even a few milliseconds below,
//   means the tone went out at once; a real sound card adds its own buffer); the first count of a
//   connection (connecting and giving the file to the server included) apart from the rest;
// - how long a count's sound commands keep the calling thread (the key's own time), with the
//   server there, missing, and frozen (stopped with SIGSTOP, so it takes connections and answers
//   nothing);
// - after the server restarted, how soon a count is heard again (counting every 300 ms).
// Usage: qv_sound_probe [PLAYS] (default 20, 300 ms apart). Needs pulseaudio and pulseaudio-utils.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "rt/qt/pulse_sound.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRate = 44100;
constexpr double kNotHeard = 1e9;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void put(std::ofstream& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A 0.1 s 1 kHz tone, 16-bit mono.
void writeTone(const std::string& path) {
    const int frames = kRate / 10;
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    put(out, static_cast<std::uint32_t>(36 + frames * 2), 4);
    out << "WAVEfmt ";
    put(out, 16, 4), put(out, 1, 2), put(out, 1, 2), put(out, kRate, 4), put(out, kRate * 2, 4), put(out, 2, 2);
    put(out, 16, 2);
    out << "data";
    put(out, static_cast<std::uint32_t>(frames * 2), 4);
    for (int i = 0; i < frames; ++i)
        put(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(16000 * std::sin(2 * M_PI * 1000.0 * i / kRate))),
            2);
}

// Records the null output's monitor with parec (10 ms of latency asked, as the tests record) on a
// thread of its own and finds where each tone begins in the recording. A sample's time is the
// recording's start plus its place in it; the start is the earliest that every read allows (data
// cannot arrive before it was recorded), so delivery in bursts does not blur the figures. What
// remains is parec's own steady delay, a few milliseconds, which the figures leave in.
class Recorder {
public:
    Recorder() {
        int pipe[2];
        if (::pipe(pipe) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(pipe[1], 1);
            if (const int quiet = ::open("/dev/null", O_WRONLY); quiet >= 0)
                ::dup2(quiet, 2);  // its farewell at a restart
            ::close(pipe[0]);
            ::close(pipe[1]);
            ::execlp("parec", "parec", "-d", "qvnull.monitor", "--raw", "--format=s16le", "--rate=44100",
                     "--channels=1", "--latency-msec=10", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipe[1]);
        fd_ = pipe[0];
        if (pid_ > 0) thread_ = std::thread([this] { run(); });
    }
    ~Recorder() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    bool ok() const { return pid_ > 0; }
    std::vector<Clock::time_point> onsets() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<Clock::time_point> at;
        for (const std::int64_t frame : onsets_)
            at.push_back(*start_ + std::chrono::microseconds(frame * 1'000'000 / kRate));
        return at;
    }

private:
    void run() {
        std::vector<std::int16_t> chunk(441);
        int quiet = kRate;
        std::int64_t frames = 0;  // recorded so far
        for (;;) {
            const ssize_t got = ::read(fd_, chunk.data(), chunk.size() * 2);
            if (got <= 0) return;
            const Clock::time_point now = Clock::now();
            const auto n = static_cast<std::size_t>(got) / 2;
            std::lock_guard<std::mutex> lock(mutex_);
            for (std::size_t i = 0; i < n; ++i) {
                const bool loud = std::abs(chunk[i]) > 8000;
                if (loud && quiet > kRate / 20) onsets_.push_back(frames + static_cast<std::int64_t>(i));
                quiet = loud ? 0 : quiet + 1;
            }
            frames += static_cast<std::int64_t>(n);
            const Clock::time_point start = now - std::chrono::microseconds(frames * 1'000'000 / kRate);
            if (!start_ || start < *start_) start_ = start;
        }
    }
    pid_t pid_ = -1;
    int fd_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::int64_t> onsets_;  // the first frame of each tone
    std::optional<Clock::time_point> start_;
};

// A counted key's sound commands; returns how long they kept this thread.
Clock::duration count(rt::qt::PulseSound& sound, const std::string& tone) {
    const Clock::time_point start = Clock::now();
    sound.close("wave1");
    sound.open("wave1", tone);
    sound.play("wave1");
    return Clock::now() - start;
}

struct Figures {
    std::vector<double> v;
    void add(double x) { v.push_back(x); }
    std::string text(const char* unit) {
        if (v.empty()) return "none";
        std::sort(v.begin(), v.end());
        char out[160];
        std::snprintf(out, sizeof out, "min %.3f, median %.3f, max %.3f %s (%zu)", v.front(), v[v.size() / 2], v.back(),
                      unit, v.size());
        return out;
    }
};

bool server(const std::string& command, const std::string& dir) {
    const std::string line = "bash " QV_SOUND_SERVER_SCRIPT " " + command + " " + dir + " >/dev/null";
    return std::system(line.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int plays = argc > 1 ? std::max(2, std::atoi(argv[1])) : 20;
    char folder[] = "/tmp/qv-sound-probe.XXXXXX";
    if (!::mkdtemp(folder)) return 2;
    const std::string dir = folder, tone = dir + "/tone.wav", pulse = dir + "/pulse";
    writeTone(tone);
    ::setenv("PULSE_SERVER", ("unix:" + pulse + "/native").c_str(), 1);
    const auto gap = std::chrono::milliseconds(300);

    Figures missing;
    {
        rt::qt::PulseSound sound;
        for (int i = 0; i < plays; ++i) {
            missing.add(ms(count(sound, tone)) * 1000);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    std::printf("no server: a count's sound commands keep the key %s\n", missing.text("us").c_str());

    if (!server("start", pulse)) {
        std::fprintf(stderr, "the sound server did not start\n");
        return 1;
    }
    int status = 0;
    {
        Recorder recorder;
        if (!recorder.ok()) {
            std::fprintf(stderr, "cannot start parec\n");
            server("stop", pulse);
            return 1;
        }
        // The recorder warms up, and the output settles at the recorder's latency.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        rt::qt::PulseSound sound;
        std::vector<Clock::time_point> played;
        Figures held;
        for (int i = 0; i < plays; ++i) {
            played.push_back(Clock::now());
            const double took = ms(count(sound, tone)) * 1000;
            if (i > 0) held.add(took);
            std::this_thread::sleep_for(gap);
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const std::vector<Clock::time_point> onsets = recorder.onsets();
        Figures later;
        double first = kNotHeard;
        int heard = 0;
        for (std::size_t i = 0; i < played.size(); ++i) {
            for (const Clock::time_point at : onsets) {
                // The tone nearest its play: the null output renders a little ahead of the clock,
                // so a tone played at once may show a few milliseconds before its play.
                if (at < played[i] - gap / 2 || at > played[i] + gap / 2) continue;
                ++heard;
                if (i == 0) first = ms(at - played[i]);
                else later.add(ms(at - played[i]));
                break;
            }
        }
        std::printf("server there: %d of %d counts heard (%zu tones recorded)\n", heard, plays, onsets.size());
        if (first == kNotHeard) std::printf("  first count of the connection: not heard\n");
        else std::printf("  first count of the connection: play to sound %.1f ms\n", first);
        std::printf("  later counts: play to sound %s\n", later.text("ms").c_str());
        std::printf("  a count's sound commands keep the key %s\n", held.text("us").c_str());
        if (heard != plays || onsets.size() != static_cast<std::size_t>(plays)) status = 1;

        // Frozen: takes connections, answers nothing.
        std::ifstream pidFile(pulse + "/pid");
        pid_t pid = 0;
        pidFile >> pid;
        Figures frozen;
        if (pid > 0 && ::kill(pid, SIGSTOP) == 0) {
            rt::qt::PulseSound fresh;  // its connection hangs half-way
            for (int i = 0; i < plays; ++i) {
                frozen.add(ms(count(sound, tone)) * 1000);
                frozen.add(ms(count(fresh, tone)) * 1000);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            ::kill(pid, SIGCONT);
        }
        std::printf("frozen server: a count's sound commands keep the key %s\n", frozen.text("us").c_str());

        // Restarted: counting on every 300 ms, the sound comes back.
        if (!server("stop", pulse) || !server("start", pulse)) {
            std::fprintf(stderr, "the sound server did not restart\n");
            return 1;
        }
        const Clock::time_point back = Clock::now();
        Recorder again;
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const Clock::time_point counting = Clock::now();
        double heardAfter = kNotHeard;
        while (heardAfter == kNotHeard && Clock::now() - counting < std::chrono::seconds(20)) {
            const Clock::time_point at = Clock::now();
            count(sound, tone);
            std::this_thread::sleep_for(gap);
            for (const Clock::time_point onset : again.onsets())
                if (onset > at - gap / 2) heardAfter = ms(at - back) / 1000;
        }
        if (heardAfter == kNotHeard) {
            std::printf("restarted server: not heard again within 20 s\n");
            status = 1;
        } else {
            std::printf("restarted server: heard again at the count %.1f s after the server was back\n", heardAfter);
        }
    }
    server("stop", pulse);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return status;
}
