#pragma once
// The real view on the real services, with a small test form: a button, a single-line edit of 6
// bytes, a check box, a list, a hidden key-capture edit, a digits-only edit of 4 bytes and a
// multi-line edit. Procedures record what ran in `log`.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QEvent>
#include <QImage>
#include <QString>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "rt/qt/services_qt.hpp"
#include "rt/qt/view.hpp"
#include "rt/runtime.hpp"

namespace view_testing {

// Presses Enter in the next message box as soon as it is open, while the returned timer lives.
// With `title`, the box's title is written there first.
[[nodiscard]] std::unique_ptr<QTimer> answerNextBoxWithEnter(QString* title = nullptr);

// Whether the area's horizontal scroll range brings the end of `line`, in the area's font, into
// sight.
::testing::AssertionResult scrollsAcrossToTheEndOf(const QAbstractScrollArea& area, const QString& line);

// Counts the events of one kind an object receives while the counter lives.
class EventCounter : public QObject {
public:
    EventCounter(QObject* watched, QEvent::Type kind) : watched_(watched), kind_(kind) {
        watched_->installEventFilter(this);
    }
    ~EventCounter() override { watched_->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == kind_;
        return false;
    }

private:
    QObject* watched_;
    QEvent::Type kind_;
};

// The test form: outer 400 x 300, so a client area of 394 x 272 in the fixed frame model.
rt::FormDef testFormDef();

class ViewTest : public ::testing::Test {
protected:
    // `testFormProcedures`: the test form's procedures are registered (a program of its own, such
    // as Quorvex, registers its procedures instead: one name is registered once).
    explicit ViewTest(bool testFormProcedures = true);
    ~ViewTest() override;

    // Creates and shows the test form, makes it the active window.
    rt::Form& openForm();
    // Takes the window messages and applies the input, as the loop does, a few times over.
    void settle();
    // Makes the form's window the active one (the keyboard rules act only there).
    void activate(rt::Form& form);
    QWidget* widget(rt::Form& form, const char* name) { return view.widget(form.control(name)); }
    // Saves an image into the screenshot folder; returns the path.
    std::string saveScreenshot(const QImage& image, const char* name);

    rt::FormDef def = testFormDef();
    rt::qt::RealServices services;
    rt::Runtime rt{services.services(), "QVTEST"};
    rt::qt::View view{rt};
    std::vector<std::string> log;   // "BUTTON1_ON", "EDIT1_CHANGE:ab", ...
    bool keepOpen = true;           // TESTFORM_QUERYCLOSE's answer
    bool endOnClose = false;        // TESTFORM_QUERYCLOSE ends the program
    std::vector<int> closeReasons;  // why each TESTFORM_QUERYCLOSE ran
};

}  // namespace view_testing
