// The real programs keep the record of the boots they ran under on the workstation's own disk
// (QUORVEX_BOOT_RECORD_ROOT, else /var/tmp), never in the Windows folder of their world, which may
// lie in a home shared over the network or copied with a cloned disk.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "quorvex_process.hpp"
#include "rt/identity.hpp"
#include "rt/qt/services_qt.hpp"
#include "support/scripted.hpp"

namespace view_testing {
namespace {

// This user's record below `root`, where the programs keep it.
QString recordBelow(const QString& root) {
    return QDir(root).filePath(QStringLiteral("quorvex-boots-%1/BOOTS.DAT").arg(::geteuid()));
}

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return QDir().mkpath(QFileInfo(path).path()) && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Sets an environment variable for as long as it lives, and puts the one before back.
class Variable {
public:
    Variable(const char* name, const QString& value) : name_(name) {
        if (const char* was = ::getenv(name)) before_ = was;
        ::setenv(name, QFile::encodeName(value).constData(), 1);
    }
    ~Variable() {
        if (before_) ::setenv(name_, before_->c_str(), 1);
        else ::unsetenv(name_);
    }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

private:
    const char* name_;
    std::optional<std::string> before_;
};

// Quorvex, as it starts, adds this boot to the record below the workstation's folder for it, in a
// folder only this user may change; the Windows folder of its world holds none.
TEST(BootRecordOfTheRealProgram, QuorvexRecordsItsBootAtStartOnTheWorkstationsOwnDisk) {
    QuorvexProcess quorvex;
    ASSERT_TRUE(quorvex.ready());
    ASSERT_TRUE(quorvex.start({}));
    const QString record = recordBelow(quorvex.bootRecordRoot());
    const QByteArray thisBoot = QByteArray::fromStdString(rt::thisBoot()) + '\n';
    EXPECT_TRUE(QTest::qWaitFor([&] { return contentOf(record) == thisBoot; }, 60000)) << "the record holds this boot";
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(QFileInfo(record).path()).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_FALSE(QFile::exists(QDir(quorvex.systemFolder()).filePath(QStringLiteral("BOOTS.DAT"))));
}

// A disk cloned while its workstation ran, with the home shared between the two: the record in
// the home holds the other's running boot. The clone's real services take their proof from the
// record on its own disk only: the other's save under way is another workstation's, the clone's
// own boot before its restart still its own past.
TEST(BootRecordOfTheRealProgram, ACloneSharingTheHomeTakesNoPastFromIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString home = folder.filePath(QStringLiteral("home/.local/share/quorvex-system"));
    const QString disk = folder.filePath(QStringLiteral("disk"));
    ASSERT_TRUE(writeFile(QDir(home).filePath(QStringLiteral("BOOTS.DAT")), "boot-other\n"));
    ASSERT_TRUE(QDir().mkpath(disk));
    ASSERT_TRUE(writeFile(recordBelow(disk), "boot-before\n"));
    ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(recordBelow(disk)).path()).constData(), 0700), 0);
    const Variable world("QUORVEX_SYSTEM_ROOT", home), own("QUORVEX_BOOT_RECORD_ROOT", disk);

    rt::qt::RealServices clone;
    rt::Env& env = *clone.services().env;
    const rt::ProcessMark self = env.thisProcess();
    const std::vector<rt::Bytes> parts = testing_support::startPartsOf(self);
    ASSERT_EQ(parts.size(), 5u);
    if (parts[3].empty()) GTEST_SKIP() << "no machine id here: no past is ever proven";
    const long long booted = std::stoll(parts[4]);
    const auto markOf = [&](const rt::Bytes& boot) {
        return rt::ProcessMark{self.host, 4242, boot + "/1234/" + parts[2] + "/" + parts[3] + "/" + parts[4]};
    };
    const struct {
        const char* maker;
        rt::Bytes boot;
        rt::ProcessPlace place;
    } cases[] = {
        {"the other workstation, saving", "boot-other", rt::ProcessPlace::Elsewhere},
        {"the clone before its restart", "boot-before", rt::ProcessPlace::BeforeRestart},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maker);
        // Begun 90 s before the clone's boot by the clone's clock.
        EXPECT_EQ(rt::processPlace(markOf(c.boot), booted - 90, self, env.earlierBoots()), c.place);
    }
    EXPECT_EQ(contentOf(QDir(home).filePath(QStringLiteral("BOOTS.DAT"))), "boot-other\n") << "left as it was";
}

}  // namespace
}  // namespace view_testing
