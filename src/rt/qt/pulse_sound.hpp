#pragma once
// The sounds through the desktop's sound server (PulseAudio, or PipeWire in its place). Nothing
// here waits for the server: the connection lives on the sound library's own thread, a sound is
// handed over and plays on its own, and a server that is missing or went away is looked for again
// at a later sound, at most every few seconds, so the sounds come back once the server does.
// Each wave file goes into the server's sample cache once per connection; a restarted server is
// given the files again.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace rt::qt {

// When a sound may look for the server that is missing or lost: the first sound looks, after a
// look the next one is due kLookAgainMs later.
class ServerLook {
public:
    static constexpr std::int64_t kLookAgainMs = 3000;
    bool due(std::int64_t nowMs) {
        if (last_ && nowMs - *last_ < kLookAgainMs) return false;
        last_ = nowMs;
        return true;
    }

private:
    std::optional<std::int64_t> last_;
};

class PulseSound {
public:
    PulseSound();
    ~PulseSound();
    PulseSound(const PulseSound&) = delete;
    PulseSound& operator=(const PulseSound&) = delete;

    // Gives a wave file a name (a file that cannot be read leaves the name silent). The same
    // unchanged file under any name is read and handed to the server once.
    void open(const std::string& name, const std::string& path);
    // Stops the named sound and forgets the name.
    void close(const std::string& name);
    // Plays the named sound from its start, stopping it first if it still plays. A sound the
    // server does not have yet plays as soon as it has it, unless that is too late to belong to
    // this play.
    void play(const std::string& name);
    void stop(const std::string& name);

    struct Server;  // the connection, run by the sound library's own thread

private:
    std::unique_ptr<Server> server_;
};

}  // namespace rt::qt
