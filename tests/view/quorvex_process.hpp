#pragma once
// Quorvex itself as a separate process, started as the run command starts it: the shipped
// templates and settings in a working folder of its own, the system folder with the sounds beside
// it, and the X server of the pass. Ended with the object if it still runs.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace view_testing {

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
    // Starts Quorvex with the test's environment and these variables on top.
    bool start(const QProcessEnvironment& extra);
    QProcess& process() { return process_; }

private:
    QTemporaryDir folder_;
    QString work_;
    QString system_;
    bool ready_ = false;
    QProcess process_;
};

}  // namespace view_testing
