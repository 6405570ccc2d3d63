#pragma once
// Quorvex itself as a separate process, started as the run command starts it: the shipped
// templates and settings in a working folder of its own, the system folder with the sounds beside
// it, and the X server of the pass. Ended with the object if it still runs.
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <utility>

#include "rt/forms.hpp"

namespace view_testing {

// The middle of a main-window control in the window's client area, in the screen's pixels when
// the screen is scaled by `scale`.
QPoint middleOf(const char* control, double scale = 1);
// The middle of a control in the client area of a window of its definition.
QPoint middleOf(const rt::FormDef& form, const char* control, double scale = 1);

// Starts `program` in `process` as the user uid:gid, without the starter's supplementary groups;
// as it is where uid:gid is the starter's own.
void startAsUser(QProcess& process, unsigned uid, unsigned gid, const QString& program,
                 const QStringList& arguments = {});

class QuorvexProcess {
public:
    QuorvexProcess();
    ~QuorvexProcess();
    QuorvexProcess(const QuorvexProcess&) = delete;
    QuorvexProcess& operator=(const QuorvexProcess&) = delete;

    // Whether the folders were laid out.
    bool ready() const { return ready_; }
    // A file of the working folder (the data folder's settings are below it, in XR_SYSTEM).
    QString workFile(const QString& name) const;
    // The folder that holds the working and system folders (for the test's own files).
    QString folder() const { return folder_.path(); }
    // The Windows folder of its world (QUORVEX_SYSTEM_ROOT).
    QString systemFolder() const { return system_; }
    // The folder that stands for the workstation's own disk below which it keeps its record of
    // boots (QUORVEX_BOOT_RECORD_ROOT), so that no test writes into the real one.
    QString bootRecordRoot() const { return machine_; }
    // Quorvex runs as this user (a compositor that refuses root runs its clients so), from
    // `program`, a copy of the program that user can run, with its companion programs beside it:
    // the folders are handed to it before the start.
    void runAs(unsigned uid, unsigned gid, const QString& program) {
        user_ = {uid, gid};
        program_ = program;
    }
    // The desktop's opener (xdg-open) a stand-in that only writes down what it was asked to
    // open, for the help page: found first on the PATH of `env` (Quorvex's, for start). False
    // when it could not be laid out.
    bool openerStandsIn(QProcessEnvironment& env);
    // What the opener was asked to open, one a line.
    QStringList opened() const;
    // Starts Quorvex with the test's environment and these variables on top.
    bool start(const QProcessEnvironment& extra);
    QProcess& process() { return process_; }

private:
    QTemporaryDir folder_;
    QString work_;
    QString system_;
    QString machine_;
    bool ready_ = false;
    std::optional<std::pair<unsigned, unsigned>> user_;
    QString program_;
    QProcess process_;
};

}  // namespace view_testing
