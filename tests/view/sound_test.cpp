// The sounds through the sound server: the rule for looking for a missing server again, the wave
// files the server is given, and the count sound through a sound server of the test's own
// (PulseAudio with a null output, recorded from its monitor): heard per count, found again when the
// server comes late or restarts. The server runs in the X server pass.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdint>
#include <optional>

#include "rt/qt/pulse_sound.hpp"
#include "rt/qt/wave_file.hpp"
#include "view_harness.hpp"

namespace view_testing {
namespace {

TEST(ServerLook, TheFirstSoundLooksThenAtMostEveryFewSeconds) {
    rt::qt::ServerLook look;
    const std::int64_t every = rt::qt::ServerLook::kLookAgainMs;
    const std::pair<std::int64_t, bool> sounds[] = {
        {1000, true}, {1001, false}, {1000 + every - 1, false}, {1000 + every, true}, {1000 + 3 * every, true},
    };
    for (auto [at, looks] : sounds) EXPECT_EQ(look.due(at), looks) << "a sound at " << at << " ms";
}

QByteArray le(std::uint32_t v, int bytes) {
    QByteArray out;
    for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xff));
    return out;
}

// A wave file's bytes: a "fmt " chunk of the given tag and layout (the extensible form carries
// the tag as its sub-format), then `data`. `before` goes between the header and the "fmt " chunk.
QByteArray waveBytes(std::uint16_t tag, int channels, int rate, int bits, const QByteArray& data,
                     const QByteArray& before = {}, bool extensible = false) {
    const auto blockAlign = static_cast<std::uint32_t>(channels * bits / 8);
    QByteArray fmt = le(extensible ? 0xFFFE : tag, 2) + le(static_cast<std::uint32_t>(channels), 2) +
                     le(static_cast<std::uint32_t>(rate), 4) + le(static_cast<std::uint32_t>(rate) * blockAlign, 4) +
                     le(blockAlign, 2) + le(static_cast<std::uint32_t>(bits), 2);
    if (extensible)
        fmt += le(22, 2) + le(static_cast<std::uint32_t>(bits), 2) + le(0, 4) + le(tag, 2) + QByteArray(14, '\0');
    const QByteArray body = "WAVE" + before + "fmt " + le(static_cast<std::uint32_t>(fmt.size()), 4) + fmt + "data" +
                            le(static_cast<std::uint32_t>(data.size()), 4) + data;
    return "RIFF" + le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

// A 16-bit mono tone of 0.15 s at 44.1 kHz, loud enough to stand out of the recording.
QByteArray toneSamples() {
    const int rate = 44100, frames = rate * 15 / 100;
    QByteArray data;
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<std::int16_t>(16000 * std::sin(2 * M_PI * 1000.0 * i / rate));
        data += le(static_cast<std::uint16_t>(v), 2);
    }
    return data;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

TEST(WaveFile, UncompressedSoundIsReadAndEverythingElseStaysSilent) {
    QTemporaryDir folder;
    const QByteArray six("\x01\x02\x03\x04\x05\x06", 6);
    struct Case {
        const char* what;
        QByteArray file;
        std::optional<rt::qt::Wave> read;  // nothing: the file stays silent
    };
    const Case cases[] = {
        {"16-bit mono", waveBytes(1, 1, 44100, 16, six), rt::qt::Wave{1, 44100, 16, false, {six.begin(), six.end()}}},
        {"8-bit mono", waveBytes(1, 1, 11025, 8, six), rt::qt::Wave{1, 11025, 8, false, {six.begin(), six.end()}}},
        {"24-bit stereo", waveBytes(1, 2, 48000, 24, six), rt::qt::Wave{2, 48000, 24, false, {six.begin(), six.end()}}},
        {"32-bit floating point", waveBytes(3, 1, 22050, 32, six.left(4)),
         rt::qt::Wave{1, 22050, 32, true, {six.begin(), six.begin() + 4}}},
        {"extensible 16-bit", waveBytes(1, 1, 44100, 16, six, {}, true),
         rt::qt::Wave{1, 44100, 16, false, {six.begin(), six.end()}}},
        {"an odd chunk before the format is skipped with its padding",
         waveBytes(1, 1, 8000, 16, six, QByteArray("LIST\x03\0\0\0abc\0", 12)),
         rt::qt::Wave{1, 8000, 16, false, {six.begin(), six.end()}}},
        {"a file cut inside its data keeps its whole frames", waveBytes(1, 2, 44100, 16, six).chopped(1),
         rt::qt::Wave{2, 44100, 16, false, {six.begin(), six.begin() + 4}}},
        {"compressed (ADPCM)", waveBytes(2, 1, 44100, 4, six), std::nullopt},
        {"extensible compressed", waveBytes(2, 1, 44100, 16, six, {}, true), std::nullopt},
        {"12-bit samples", waveBytes(1, 1, 44100, 12, six), std::nullopt},
        {"not a wave file", QByteArray("RIFF\x04\0\0\0AVI ", 12), std::nullopt},
        {"no format chunk", QByteArray("RIFF\x0c\0\0\0WAVEdata\0\0\0\0", 20), std::nullopt},
        {"an empty file", QByteArray(), std::nullopt},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString path = QDir(folder.path()).filePath(QStringLiteral("%1.wav").arg(++n));
        ASSERT_TRUE(writeFile(path, c.file)) << c.what;
        const std::optional<rt::qt::Wave> read = rt::qt::readWave(path.toStdString());
        ASSERT_EQ(read.has_value(), c.read.has_value()) << c.what;
        if (!read) continue;
        EXPECT_EQ(read->channels, c.read->channels) << c.what;
        EXPECT_EQ(read->rate, c.read->rate) << c.what;
        EXPECT_EQ(read->bitsPerSample, c.read->bitsPerSample) << c.what;
        EXPECT_EQ(read->floating, c.read->floating) << c.what;
        EXPECT_EQ(read->samples, c.read->samples) << c.what;
    }
    EXPECT_FALSE(rt::qt::readWave(QDir(folder.path()).filePath(QStringLiteral("missing.wav")).toStdString()));
}

// The test's sound server (scripts/pulseaudio.sh): its own folder and socket, a null output
// "qvnull". Started and stopped as the test says; stopped for good when the object goes.
class SoundServer {
public:
    explicit SoundServer(const QString& folder) : folder_(folder) {}
    ~SoundServer() { stop(); }
    QString address() const { return QStringLiteral("unix:") + QDir(folder_).filePath(QStringLiteral("native")); }
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), address());
        return env;
    }
    bool start() { return script(QStringLiteral("start")); }
    bool stop() { return script(QStringLiteral("stop")); }
    bool run(const QString& program, const QStringList& args) const {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(program, args);
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

private:
    bool script(const QString& command) const {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QStringLiteral("bash"), {QStringLiteral(QV_SOUND_SERVER_SCRIPT), command, folder_});
        return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    QString folder_;
};

// Records the null output's monitor (16-bit mono at 44.1 kHz) and finds the tones in it.
class Recorder {
public:
    explicit Recorder(const SoundServer& server) {
        parec_.setProcessEnvironment(server.environment());
        parec_.start(QStringLiteral("parec"),
                     {QStringLiteral("-d"), QStringLiteral("qvnull.monitor"), QStringLiteral("--raw"),
                      QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"), QStringLiteral("--channels=1"),
                      QStringLiteral("--latency-msec=10")});
        parec_.waitForStarted(60000);
    }
    ~Recorder() {
        parec_.kill();
        parec_.waitForFinished(10000);
    }
    // How much is recorded so far: tones are looked for after such a mark.
    qsizetype mark() {
        take();
        return recorded_.size() / 2;
    }
    // The tones heard after the mark: runs of loud 10 ms stretches, apart by at least 50 ms of quiet.
    int tonesAfter(qsizetype from) {
        take();
        constexpr qsizetype stretch = 441;
        int tones = 0, quiet = 5;
        for (qsizetype at = from; (at + stretch) * 2 <= recorded_.size(); at += stretch) {
            bool loud = false;
            for (qsizetype i = at; i < at + stretch && !loud; ++i) {
                const auto v = static_cast<std::int16_t>((static_cast<unsigned char>(recorded_[2 * i + 1]) << 8) |
                                                         static_cast<unsigned char>(recorded_[2 * i]));
                loud = std::abs(v) > 8000;
            }
            if (loud && quiet >= 5) ++tones;
            quiet = loud ? 0 : quiet + 1;
        }
        return tones;
    }
    // Waits (generously) until the recording is live: a tone played straight to the output is
    // heard. A recorder still starting hears nothing, so the tone is played again until it does;
    // it returns once that tone is over.
    bool live(const SoundServer& server, const QString& tone) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000 && parec_.state() == QProcess::Running) {
            const qsizetype from = mark();
            if (!server.run(QStringLiteral("paplay"), {QStringLiteral("--device=qvnull"), tone})) return false;
            for (int i = 0; i < 40 && tonesAfter(from) == 0; ++i) QTest::qWait(50);
            if (tonesAfter(from) > 0) {
                QTest::qWait(600);  // past the tone's end: a mark taken now sees none of it
                return true;
            }
        }
        return false;
    }
    bool waitForTones(qsizetype from, int tones) {
        QElapsedTimer waited;
        waited.start();
        while (tonesAfter(from) < tones && waited.elapsed() < 30000) QTest::qWait(50);
        return tonesAfter(from) >= tones;
    }

private:
    void take() { recorded_ += parec_.readAllStandardOutput(); }
    QProcess parec_;
    QByteArray recorded_;
};

// What the server's sample cache is told, as `pactl subscribe` reports it: each sound given to the
// server is one event on a sample.
class SampleWatch {
public:
    explicit SampleWatch(const SoundServer& server) {
        pactl_.setProcessEnvironment(server.environment());
        pactl_.start(QStringLiteral("pactl"), {QStringLiteral("subscribe")});
        pactl_.waitForStarted(60000);
        QTest::qWait(300);  // subscribed before anything happens
    }
    ~SampleWatch() {
        pactl_.kill();
        pactl_.waitForFinished(10000);
    }
    int events() {
        seen_ += pactl_.readAllStandardOutput();
        return static_cast<int>(seen_.count("on sample"));
    }

private:
    QProcess pactl_;
    QByteArray seen_;
};

// The count sound through a server of the test's own; the program's sound server is that one.
class CountSound : public ViewTest {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QV_XVFB_DISPLAY_FILE")) GTEST_SKIP() << "runs in the X server pass";
        ASSERT_TRUE(writeFile(tonePath, waveBytes(1, 1, 44100, 16, toneSamples())));
        qputenv("PULSE_SERVER", server.address().toLocal8Bit());
    }
    void TearDown() override {
        media.command("close wave1");
        qunsetenv("PULSE_SERVER");
    }
    // A counted key's sound commands.
    void count() {
        media.command("close wave1");
        media.command("open \"" + tone + "\" alias wave1");
        media.command("play wave1 notify");
    }
    // Counts every few hundred milliseconds until the recording hears it; false when it is not
    // heard within a minute.
    bool countUntilHeard(Recorder& recorder) {
        const qsizetype from = recorder.mark();
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000) {
            count();
            QTest::qWait(400);
            if (recorder.tonesAfter(from) > 0) return true;
        }
        return false;
    }

    QTemporaryDir folder;
    QString tonePath = QDir(folder.path()).filePath(QStringLiteral("count.wav"));
    std::string tone = tonePath.toStdString();
    SoundServer server{QDir(folder.path()).filePath(QStringLiteral("pulse"))};
    rt::Media& media = rt.media();
};

TEST_F(CountSound, IsHeardOncePerCountAndPerSearchHitFromTheFirstCountOn) {
    ASSERT_TRUE(server.start());
    Recorder recorder(server);
    ASSERT_TRUE(recorder.live(server, tonePath));
    SampleWatch samples(server);
    const qsizetype from = recorder.mark();
    for (int i = 0; i < 3; ++i) {
        count();
        QTest::qWait(600);
    }
    for (int i = 0; i < 2; ++i) {
        media.playFile(tone);
        QTest::qWait(600);
    }
    EXPECT_TRUE(recorder.waitForTones(from, 5));
    QTest::qWait(600);
    EXPECT_EQ(recorder.tonesAfter(from), 5) << "three counts and two hits";
    EXPECT_EQ(samples.events(), 1) << "the file is given to the server once";
}

TEST_F(CountSound, ComesBackWhenTheServerComesLateOrRestarts) {
    // No server at the first counts: they go on silently.
    for (int i = 0; i < 3; ++i) count();

    // The server comes: a later count is heard.
    ASSERT_TRUE(server.start());
    {
        Recorder recorder(server);
        ASSERT_TRUE(recorder.live(server, tonePath));
        EXPECT_TRUE(countUntilHeard(recorder)) << "heard once the server is there";
    }

    // The server restarts while the program runs: the counts are heard again, the file given
    // to the new server.
    ASSERT_TRUE(server.stop());
    count();
    ASSERT_TRUE(server.start());
    {
        Recorder recorder(server);
        ASSERT_TRUE(recorder.live(server, tonePath));
        EXPECT_TRUE(countUntilHeard(recorder)) << "heard again after the restart";
    }
}

}  // namespace
}  // namespace view_testing
