#include "quorvex_process.hpp"

#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <gtest/gtest.h>

#include "forms/forms.hpp"

namespace view_testing {

QPoint middleOf(const char* control, double scale) { return middleOf(forms::mainform(), control, scale); }

QPoint middleOf(const rt::FormDef& form, const char* control, double scale) {
    for (const rt::ControlDef& c : form.controls)
        if (c.name == control)
            return {static_cast<int>(std::lround((c.x + c.w / 2.0) * scale)),
                    static_cast<int>(std::lround((c.y + c.h / 2.0) * scale))};
    ADD_FAILURE() << form.name << " has no " << control;
    return {};
}

void startAsUser(QProcess& process, unsigned uid, unsigned gid, const QString& program, const QStringList& arguments) {
    // When uid:gid is already the effective user, the program starts as it is. Otherwise setpriv
    // switches the real and effective ids and drops the supplementary groups before running it.
    if (uid == ::geteuid() && gid == ::getegid()) {
        process.start(program, arguments);
        return;
    }
    process.start(QStringLiteral("setpriv"),
                  QStringList{QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(gid),
                              QStringLiteral("--clear-groups"), program} +
                      arguments);
}

namespace {

// Copies every file of one folder into another.
bool copyFiles(const QString& from, const QString& to) {
    QDir().mkpath(to);
    // QFile::copy does not overwrite, so an existing target counts as a failure. The first failure
    // stops the loop and leaves the earlier copies in place.
    for (const QString& name : QDir(from).entryList(QDir::Files))
        if (!QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name))) return false;
    return true;
}

// Hands a folder and everything below it to a user.
bool handOver(const QString& folder, unsigned uid, unsigned gid) {
    if (::chown(QFile::encodeName(folder).constData(), uid, gid) != 0) return false;
    // lchown below the top folder changes symbolic links themselves, not what they point to. The
    // iterator includes hidden entries and every subfolder.
    QDirIterator below(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (below.hasNext())
        if (::lchown(QFile::encodeName(below.next()).constData(), uid, gid) != 0) return false;
    return true;
}

}  // namespace

// folder_ is declared first, so it already exists when the other paths are built from its path.
QuorvexProcess::QuorvexProcess()
    : work_(QDir(folder_.path()).filePath(QStringLiteral("work"))),
      system_(QDir(folder_.path()).filePath(QStringLiteral("system"))),
      machine_(QDir(folder_.path()).filePath(QStringLiteral("machine"))),
      program_(QStringLiteral(QV_QUORVEX_PROGRAM)) {
    // The && chain stops at the first step that fails, leaving ready_ false.
    ready_ = folder_.isValid() && copyFiles(QStringLiteral(QV_RESOURCES "/templates"), work_) &&
             copyFiles(QStringLiteral(QV_RESOURCES "/xr_system"), QDir(work_).filePath(QStringLiteral("XR_SYSTEM"))) &&
             copyFiles(QStringLiteral(QV_RESOURCES "/media"), QDir(system_).filePath(QStringLiteral("media"))) &&
             QDir().mkpath(QDir(system_).filePath(QStringLiteral("TEMP"))) && QDir().mkpath(machine_);
}

QuorvexProcess::~QuorvexProcess() {
    if (process_.state() != QProcess::NotRunning) {
        // Waiting after the kill keeps the QProcess from being destroyed while its child still
        // runs.
        process_.kill();
        process_.waitForFinished(10000);
    }
}

QString QuorvexProcess::workFile(const QString& name) const { return QDir(work_).filePath(name); }

bool QuorvexProcess::openerStandsIn(QProcessEnvironment& env) {
    const QString bin = QDir(folder_.path()).filePath(QStringLiteral("bin"));
    QFile f(bin + QStringLiteral("/xdg-open"));
    if (!QDir().mkpath(bin) || !f.open(QIODevice::WriteOnly)) return false;
    // The script appends its first argument as a line to "opened", beside itself in bin.
    f.write("#!/bin/sh\necho \"$1\" >>\"$(dirname \"$0\")/opened\"\n");
    if (!f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther))
        return false;
    // PATH becomes bin followed by the system folders only. The caller's own PATH is not kept.
    env.insert(QStringLiteral("PATH"), bin + QStringLiteral(":/usr/bin:/bin"));
    return true;
}

QStringList QuorvexProcess::opened() const {
    QFile f(QDir(folder_.path()).filePath(QStringLiteral("bin/opened")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    // SkipEmptyParts drops the empty piece after the last newline. A missing file, meaning nothing
    // was opened, gives an empty list.
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool QuorvexProcess::start(const QProcessEnvironment& extra) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORVEX_SYSTEM_ROOT"), system_);
    env.insert(QStringLiteral("QUORVEX_PROGRAM_DIR"), QFileInfo(program_).path());
    env.insert(QStringLiteral("QUORVEX_BOOT_RECORD_ROOT"), machine_);
    env.insert(QStringLiteral("HOME"), folder_.path());
    // extra is inserted last, so its variables override both the system ones and the folder
    // variables set above.
    env.insert(extra);
    process_.setProcessEnvironment(env);
    process_.setWorkingDirectory(work_);
    // The child's output and errors go straight to the test's own streams.
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    if (user_) {
        // The tree is handed over before the start, so the other user can write to it. A failed
        // hand-over returns false without starting anything.
        if (!handOver(folder_.path(), user_->first, user_->second)) return false;
        startAsUser(process_, user_->first, user_->second, program_);
    } else {
        process_.start(program_, {});
    }
    return process_.waitForStarted(30000);
}

}  // namespace view_testing
