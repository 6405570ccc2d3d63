#include "view_harness.hpp"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "rt/gui_init.hpp"
#include "rt/text.hpp"

namespace view_testing {

namespace {

// One QApplication for the whole run; on the offscreen platform its screen is 1280 x 1024.
class QtApplication : public ::testing::Environment {
public:
    void SetUp() override {
        useSharedXServer();
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        if (platform.startsWith("offscreen") || (platform.isEmpty() && qgetenv("DISPLAY").isEmpty()))
            platform_ = rt::offscreenPlatform();
        args_ = {"view_tests"};
        if (!platform_.empty()) args_.insert(args_.end(), {"-platform", platform_.c_str()});
        argc_ = static_cast<int>(args_.size());
        app_ = std::make_unique<QApplication>(argc_, const_cast<char**>(args_.data()));
        // The real services of the suite, and the programs it starts, keep their record of boots
        // in a folder of the run's own, never in the workstation's.
        bootRecords_ = std::make_unique<QTemporaryDir>();
        qputenv("QUORVEX_BOOT_RECORD_ROOT", QFile::encodeName(bootRecords_->path()));
    }
    void TearDown() override {
        app_.reset();
        bootRecords_.reset();
    }

private:
    // The X server pass: ctest starts one Xvfb for all its tests and names the file that holds
    // the server's display number.
    static void useSharedXServer() {
        const QByteArray file = qgetenv("QV_XVFB_DISPLAY_FILE");
        if (file.isEmpty()) return;
        QFile f(QString::fromLocal8Bit(file));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "no X server display in %s\n", file.constData());
            std::exit(1);
        }
        qputenv("DISPLAY", ":" + f.readAll().trimmed());
        qputenv("QT_QPA_PLATFORM", "xcb");
        // The pass's private print scheduler (started with the server) is the printers' one.
        QFile server(QStringLiteral(QV_PRINTER_DIR "/server"));
        qputenv("CUPS_SERVER", server.open(QIODevice::ReadOnly) ? server.readAll().trimmed()
                                                                : QByteArray(QV_PRINTER_DIR "/cups.sock"));
    }

    std::string platform_;
    std::vector<const char*> args_;
    int argc_ = 0;
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<QTemporaryDir> bootRecords_;
};

[[maybe_unused]] ::testing::Environment* const kApp = ::testing::AddGlobalTestEnvironment(new QtApplication);

rt::ControlDef control(const char* name, rt::Kind kind, int x, int y, int w, int h) {
    rt::ControlDef c;
    c.name = name;
    c.kind = kind;
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = h;
    c.font.face = rt::sj(u8"ＭＳ ゴシック");
    c.font.size = 9;
    return c;
}

}  // namespace

rt::FormDef testFormDef() {
    rt::FormDef d;
    d.name = "TESTFORM";
    d.caption = rt::sj(u8"検査");
    d.outerWidth = 400;
    d.outerHeight = 300;
    d.minimizeBox = true;
    d.shownAtCreation = true;
    d.font.face = "FixedSys";
    d.font.size = 18;
    d.controls.push_back(control("BUTTON1", rt::Kind::Button, 10, 10, 80, 24));
    d.controls.back().caption = rt::sj(u8"計数");
    d.controls.push_back(control("EDIT1", rt::Kind::Edit, 10, 40, 120, 22));
    d.controls.back().maxLength = 6;
    d.controls.push_back(control("CHECK1", rt::Kind::CheckBox, 10, 70, 100, 20));
    d.controls.back().caption = "CHECK1";
    d.controls.push_back(control("LIST1", rt::Kind::ListBox, 150, 10, 120, 100));
    d.controls.push_back(control("EDIT2", rt::Kind::Edit, 300, 200, 84, 21));
    d.controls.back().visible = false;  // the key-capture field
    d.controls.push_back(control("EDIT3", rt::Kind::Edit, 10, 100, 60, 22));
    d.controls.back().digitsOnly = true;
    d.controls.back().maxLength = 4;
    d.controls.push_back(control("EDIT4", rt::Kind::Edit, 10, 130, 120, 60));
    d.controls.back().multiLine = true;
    return d;
}

ViewTest::ViewTest(bool testFormProcedures) {
    services.attachView(view);
    rt.addFormDef(def);
    if (!testFormProcedures) return;
    auto note = [this](const char* name) {
        rt.procedures().add(name, [this, name](rt::EventArgs&) { log.emplace_back(name); });
    };
    note("BUTTON1_ON");
    note("CHECK1_ON");
    note("LIST1_CLICK");
    note("TESTFORM_CLICK");
    rt.procedures().add("TESTFORM_QUERYCLOSE", [this](rt::EventArgs& a) {
        log.emplace_back("TESTFORM_QUERYCLOSE");
        closeReasons.push_back(a.reason);
        a.cancel = keepOpen ? 1 : 0;
        if (endOnClose) rt.endProgram(3);
    });
    rt.procedures().add("EDIT1_CHANGE",
                        [this](rt::EventArgs& a) { log.push_back("EDIT1_CHANGE:" + a.form->control("EDIT1").text()); });
    for (const char* name : {"EDIT3", "EDIT4"})
        rt.procedures().add(std::string(name) + "_CHANGE", [this, name](rt::EventArgs& a) {
            log.push_back(std::string(name) + "_CHANGE:" + a.form->control(name).text());
        });
    rt.procedures().add("LIST1_CHANGE", [this](rt::EventArgs& a) {
        log.push_back("LIST1_CHANGE:" + std::to_string(a.form->control("LIST1").selection()));
    });
    // The key-capture field as the counting screen uses it: a one-character text is a counted
    // key, anything else is thrown away; either way the field is emptied again.
    rt.procedures().add("EDIT2_CHANGE", [this](rt::EventArgs& a) {
        rt::Control& field = a.form->control("EDIT2");
        if (field.text().empty()) return;
        log.push_back("EDIT2_CHANGE:" + field.text());
        field.setText("");
    });
}

ViewTest::~ViewTest() = default;

rt::Form& ViewTest::openForm() {
    rt::Form& form = rt.createWindow("testform");
    settle();
    activate(form);
    log.clear();  // START and friends are not what the tests look at
    return form;
}

void ViewTest::settle() {
    for (int i = 0; i < 4; ++i) {
        rt.pump();
        rt.runPending();
    }
}

void ViewTest::activate(rt::Form& form) {
    QWidget* w = view.window(form);
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w, 60000));  // the bound only keeps a broken run from hanging
    settle();
}

std::unique_ptr<QTimer> answerNextBoxWithEnter(QString* title) {
    auto poll = std::make_unique<QTimer>();
    QObject::connect(poll.get(), &QTimer::timeout, poll.get(), [timer = poll.get(), title] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (title) *title = box->windowTitle();
        timer->stop();
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll->start(10);
    return poll;
}

::testing::AssertionResult scrollsAcrossToTheEndOf(const QAbstractScrollArea& area, const QString& line) {
    const int reach = area.horizontalScrollBar()->maximum() + area.viewport()->width();
    const int width = area.fontMetrics().horizontalAdvance(line);
    if (reach >= width) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the scroll range reaches " << reach << " px of a line " << width
                                         << " px wide";
}

std::string ViewTest::saveScreenshot(const QImage& image, const char* name) {
    // One folder per platform: the offscreen and the X server passes may run at the same time.
    const QString folder = QStringLiteral(QV_SCREENSHOT_DIR "/") + QGuiApplication::platformName();
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    EXPECT_TRUE(image.save(path));
    return path.toStdString();
}

}  // namespace view_testing
