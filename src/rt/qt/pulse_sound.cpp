#include "rt/qt/pulse_sound.hpp"

#include <pulse/pulseaudio.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "rt/qt/wave_file.hpp"

namespace rt::qt {

namespace {

// A play that waits for its sound to reach the server (the first count of a connection) is
// dropped when the sound arrives later than this: it would no longer belong to its key.
constexpr std::int64_t kPlayLateMs = 300;
// The server's sample cache takes entries of up to 16 MiB: a longer file plays its beginning.
constexpr std::size_t kLargestSample = std::size_t{16} * 1024 * 1024;
// A sound is taken for over this long after its own length (the server's and the sound card's
// delay): stopping it then asks the server nothing.
constexpr std::int64_t kTailMs = 150;

std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A wave file as it lay on disk when it was read: the same stamp again is the same sound.
struct FileStamp {
    std::string path;
    std::int64_t modifiedNs = 0;
    std::int64_t size = -1;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> stampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    std::error_code failed;
    const std::filesystem::path whole = std::filesystem::absolute(path, failed);
    return FileStamp{failed ? path : whole.string(),
                     std::int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec, st.st_size};
}

pa_sample_spec sampleFormatOf(const Wave& w) {
    pa_sample_format_t format = PA_SAMPLE_S16LE;
    switch (w.bitsPerSample) {
        case 8: format = PA_SAMPLE_U8; break;
        case 24: format = PA_SAMPLE_S24LE; break;
        case 32: format = w.floating ? PA_SAMPLE_FLOAT32LE : PA_SAMPLE_S32LE; break;
        default: break;
    }
    return pa_sample_spec{format, static_cast<std::uint32_t>(w.rate), static_cast<std::uint8_t>(w.channels)};
}

std::int64_t lengthOf(const Wave& w) {
    const auto bytesPerSecond = static_cast<std::int64_t>(w.rate) * w.channels * (w.bitsPerSample / 8);
    return static_cast<std::int64_t>(w.samples.size()) * 1000 / std::max<std::int64_t>(bytesPerSecond, 1);
}

// The sound's name in the server's sample cache, after its content: the same sound gets the same
// name in every run, so a run that ends without removing it leaves one entry, not one per run.
std::string cacheName(const Wave& w) {
    std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
    auto add = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ULL;
    };
    for (const int v : {w.channels, w.rate, w.bitsPerSample, w.floating ? 1 : 0})
        for (int i = 0; i < 4; ++i) add(static_cast<unsigned char>((v >> (8 * i)) & 0xff));
    for (const char c : w.samples) add(static_cast<unsigned char>(c));
    char name[32];
    std::snprintf(name, sizeof name, "quorvex-%016llx", static_cast<unsigned long long>(hash));
    return name;
}

}  // namespace

struct PulseSound::Server {
    // Where a sound stands with the server of this connection.
    enum class Upload { None, Going, Done, Refused };
    struct Sound {
        FileStamp stamp;
        Wave wave;
        std::string cacheName;
        std::int64_t lengthMs = 0;
        Upload upload = Upload::None;
        pa_stream* stream = nullptr;  // the upload under way
    };
    struct Alias {
        std::shared_ptr<Sound> sound;
        std::uint64_t play = 0;                    // the number of its latest play
        std::uint32_t playing = PA_INVALID_INDEX;  // the server's playing of that play
        std::int64_t startedAt = 0;                // when that play was asked for
        std::optional<std::int64_t> waitingSince;  // a play waiting for the sound to reach the server
    };
    // A play whose playing the server has yet to name (it answers in the order asked).
    struct Asked {
        std::string alias;
        std::uint64_t play = 0;
        std::weak_ptr<Sound> sound;
    };

    pa_threaded_mainloop* loop = nullptr;
    pa_proplist* playProps = nullptr;
    pa_context* context = nullptr;
    std::vector<std::shared_ptr<Sound>> sounds;
    std::map<std::string, Alias> aliases;
    std::deque<Asked> asked;
    ServerLook look;
    std::uint64_t plays = 0;

    Server() {
        loop = pa_threaded_mainloop_new();
        if (!loop) return;
        pa_threaded_mainloop_set_name(loop, "quorvex-sound");
        if (pa_threaded_mainloop_start(loop) < 0) {
            pa_threaded_mainloop_free(loop);
            loop = nullptr;
            return;
        }
        playProps = pa_proplist_new();
        pa_proplist_sets(playProps, PA_PROP_MEDIA_ROLE, "event");
    }
    ~Server() {
        if (!loop) return;
        // The library's thread ends first; what is left is then undone on this one.
        pa_threaded_mainloop_stop(loop);
        dropContext();
        pa_threaded_mainloop_free(loop);
        pa_proplist_free(playProps);
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    bool connected() const { return context && pa_context_get_state(context) == PA_CONTEXT_READY; }

    // Whether the server takes sounds now. When it does not and a look is due, a new connection is
    // begun on the library's thread (reading the client settings, connecting), never here.
    bool ready(std::int64_t now) {
        if (connected()) return true;
        if (look.due(now)) pa_mainloop_api_once(pa_threaded_mainloop_get_api(loop), &Server::lookNow, this);
        return false;
    }

    static void lookNow(pa_mainloop_api* api, void* self) {
        auto* server = static_cast<Server*>(self);
        server->dropContext();
        server->context = pa_context_new(api, "Quorvex");
        if (!server->context) return;
        pa_context_set_state_callback(server->context, &Server::onContextState, server);
        // Never a server started for us: that would wait for it. A failure shows in the state.
        pa_context_connect(server->context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
    }

    void dropContext() {
        if (!context) return;
        forgetConnection();
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_disconnect(context);
        pa_context_unref(context);
        context = nullptr;
    }

    // The connection ended: nothing is on a server any more, nothing plays.
    void forgetConnection() {
        for (auto& sound : sounds) {
            releaseUpload(*sound);
            sound->upload = Upload::None;
        }
        for (auto& [name, alias] : aliases) {
            alias.playing = PA_INVALID_INDEX;
            alias.waitingSince.reset();
        }
        asked.clear();
    }

    static void onContextState(pa_context* c, void* self) {
        auto* server = static_cast<Server*>(self);
        if (c != server->context) return;
        const pa_context_state_t state = pa_context_get_state(c);
        if (state == PA_CONTEXT_READY) {
            for (auto& sound : server->sounds) server->upload(*sound);
        } else if (!PA_CONTEXT_IS_GOOD(state)) {
            server->forgetConnection();
        }
    }

    // Hands a sound to the server's sample cache, unless it is there or on its way.
    void upload(Sound& sound) {
        if (!connected() || sound.upload != Upload::None) return;
        const pa_sample_spec sampleFormat = sampleFormatOf(sound.wave);
        const std::size_t frame = pa_frame_size(&sampleFormat);
        const std::size_t length = std::min(sound.wave.samples.size(), kLargestSample / frame * frame);
        pa_stream* stream = length > 0 ? pa_stream_new(context, sound.cacheName.c_str(), &sampleFormat, nullptr)
                                       : nullptr;
        if (!stream) {
            sound.upload = Upload::Refused;
            return;
        }
        pa_stream_set_state_callback(stream, &Server::onUploadState, this);
        sound.stream = stream;
        sound.upload = Upload::Going;
        if (pa_stream_connect_upload(stream, length) < 0) {
            releaseUpload(sound);
            sound.upload = Upload::Refused;
        }
    }

    static void releaseUpload(Sound& sound) {
        if (!sound.stream) return;
        pa_stream_set_state_callback(sound.stream, nullptr, nullptr);
        pa_stream_unref(sound.stream);
        sound.stream = nullptr;
    }

    static void onUploadState(pa_stream* stream, void* self) {
        auto* server = static_cast<Server*>(self);
        Sound* sound = nullptr;
        for (auto& s : server->sounds)
            if (s->stream == stream) sound = s.get();
        if (!sound) return;
        switch (pa_stream_get_state(stream)) {
            case PA_STREAM_READY: {
                // The server asked for the whole sound at once.
                const std::size_t length = pa_stream_writable_size(stream);
                pa_stream_write(stream, sound->wave.samples.data(), std::min(length, sound->wave.samples.size()),
                                nullptr, 0, PA_SEEK_RELATIVE);
                pa_stream_finish_upload(stream);
                return;
            }
            case PA_STREAM_TERMINATED:
                releaseUpload(*sound);
                sound->upload = Upload::Done;
                server->playWaiting(*sound);
                return;
            case PA_STREAM_FAILED:
                // Refused by this server (too long, a layout it does not take): not offered again
                // until the next connection.
                releaseUpload(*sound);
                sound->upload = Upload::Refused;
                return;
            default: return;
        }
    }

    // The sound reached the server: the plays that waited for it play now, unless too late.
    void playWaiting(const Sound& sound) {
        const std::int64_t now = nowMs();
        for (auto& [name, alias] : aliases) {
            if (alias.sound.get() != &sound || !alias.waitingSince) continue;
            if (now - *std::exchange(alias.waitingSince, std::nullopt) <= kPlayLateMs) start(name, alias, now);
        }
    }

    void start(const std::string& name, Alias& alias, std::int64_t now) {
        alias.play = ++plays;
        alias.startedAt = now;
        if (pa_operation* op = pa_context_play_sample_with_proplist(context, alias.sound->cacheName.c_str(), nullptr,
                                                                    PA_VOLUME_NORM, playProps, &Server::onPlaying,
                                                                    this)) {
            pa_operation_unref(op);
            asked.push_back(Asked{name, alias.play, alias.sound});
        }
    }

    static void onPlaying(pa_context* c, std::uint32_t index, void* self) {
        auto* server = static_cast<Server*>(self);
        if (c != server->context || server->asked.empty()) return;
        const Asked asked = std::move(server->asked.front());
        server->asked.pop_front();
        if (index == PA_INVALID_INDEX) {
            // The server no longer has the sound (taken out of its cache): given again at the next play.
            if (auto sound = asked.sound.lock(); sound && sound->upload == Upload::Done) sound->upload = Upload::None;
            return;
        }
        auto it = server->aliases.find(asked.alias);
        if (it != server->aliases.end() && it->second.play == asked.play) it->second.playing = index;
        else server->kill(index);  // stopped, closed or played again before the server answered
    }

    void kill(std::uint32_t playing) {
        if (playing == PA_INVALID_INDEX || !connected()) return;
        if (pa_operation* op = pa_context_kill_sink_input(context, playing, nullptr, nullptr)) pa_operation_unref(op);
    }

    // A counted key stops the sound of the key before; one that is over needs no word to the server.
    void stopPlaying(Alias& alias, std::int64_t now) {
        const std::uint32_t playing = std::exchange(alias.playing, PA_INVALID_INDEX);
        if (now - alias.startedAt <= alias.sound->lengthMs + kTailMs) kill(playing);
        alias.play = ++plays;  // a play the server has yet to answer is stopped when it does
        alias.waitingSince.reset();
    }

    void closeAlias(const std::string& name) {
        auto it = aliases.find(name);
        if (it == aliases.end()) return;
        stopPlaying(it->second, nowMs());
        aliases.erase(it);
    }

    std::shared_ptr<Sound> cached(const FileStamp& stamp) const {
        for (const auto& sound : sounds)
            if (sound->stamp == stamp) return sound;
        return nullptr;
    }

    // A newly read sound joins the cache; the sounds no name uses any more leave it (and the
    // server's), so a sound chosen anew does not pile up.
    void keep(const std::shared_ptr<Sound>& sound) {
        std::erase_if(sounds, [this](const std::shared_ptr<Sound>& old) {
            if (old.use_count() > 1) return false;
            releaseUpload(*old);
            if (old->upload == Upload::Done && connected())
                if (pa_operation* op = pa_context_remove_sample(context, old->cacheName.c_str(), nullptr, nullptr))
                    pa_operation_unref(op);
            return true;
        });
        sounds.push_back(sound);
        upload(*sound);
    }
};

namespace {
// Holds the library's lock for one call from the program's thread.
class Locked {
public:
    explicit Locked(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
    ~Locked() { pa_threaded_mainloop_unlock(loop_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    pa_threaded_mainloop* loop_;
};
}  // namespace

PulseSound::PulseSound() = default;
PulseSound::~PulseSound() = default;

void PulseSound::open(const std::string& name, const std::string& path) {
    // The library's thread starts with the first sound: a program with its sounds off never has one.
    if (!server_) server_ = std::make_unique<Server>();
    Server& server = *server_;
    if (!server.loop) return;
    const std::optional<FileStamp> stamp = stampOf(path);
    std::shared_ptr<Server::Sound> sound;
    {
        Locked lock(server.loop);
        server.closeAlias(name);
        if (stamp) sound = server.cached(*stamp);
    }
    if (!stamp) return;
    if (!sound) {
        // Read while the library's thread goes on.
        std::optional<Wave> wave = readWave(path);
        if (!wave) return;
        std::string named = cacheName(*wave);
        const std::int64_t lengthMs = lengthOf(*wave);
        sound = std::make_shared<Server::Sound>(Server::Sound{*stamp, std::move(*wave), std::move(named), lengthMs});
    }
    Locked lock(server.loop);
    if (!server.cached(*stamp)) server.keep(sound);
    server.aliases[name].sound = sound;
    server.ready(nowMs());
}

void PulseSound::close(const std::string& name) {
    if (!server_ || !server_->loop) return;
    Locked lock(server_->loop);
    server_->closeAlias(name);
}

void PulseSound::play(const std::string& name) {
    if (!server_ || !server_->loop) return;
    Server& server = *server_;
    Locked lock(server.loop);
    auto it = server.aliases.find(name);
    if (it == server.aliases.end()) return;
    Server::Alias& alias = it->second;
    const std::int64_t now = nowMs();
    server.stopPlaying(alias, now);
    if (server.ready(now) && alias.sound->upload == Server::Upload::Done) {
        server.start(name, alias, now);
        return;
    }
    // Not on the server yet: it plays when it gets there in time.
    alias.waitingSince = now;
    server.upload(*alias.sound);
}

void PulseSound::stop(const std::string& name) {
    if (!server_ || !server_->loop) return;
    Locked lock(server_->loop);
    if (auto it = server_->aliases.find(name); it != server_->aliases.end()) server_->stopPlaying(it->second, nowMs());
}

}  // namespace rt::qt
