#pragma once
// The standard Qt widgets that stand for the model's controls, and how each mirrors the model.
// Writes from the model never produce user input: signals are blocked while mirroring.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <cstdint>
#include <vector>

#include "rt/forms.hpp"

namespace rt::qt {

class View;

// The widget for a control (null for timers), a child of the form's client area.
QWidget* createControlWidget(View& view, Control& control, QWidget* parent);
// Brings the widget in line with one aspect of the model.
void mirrorControl(const Control& control, QWidget* widget, Aspect aspect);
// Whether the widget shows the user's typing itself (a shown edit): the model's echo of the user's
// own edit is then not written back into it.
bool showsUserText(const QWidget* widget);
// Applies the form's input-method mode to the edits that have none of their own.
void mirrorImeMode(const Control& control, QWidget* widget, int formMode);

// A single-line edit. An edit the program keeps hidden (the key-capture field) still takes the
// keyboard focus, but shows nothing and lets clicks through; every key typed into it reaches the
// model as its own change, computed from the model's text when it is applied, so the widget's
// buffer never drifts from the model.
class LineEdit : public QLineEdit {
public:
    LineEdit(View& view, QWidget* parent);
    bool capturing() const { return capture_; }
    void setCapturing(bool on);
    // Types text at the cursor as the user would (Ctrl+Tab types a TAB).
    void typeText(const QString& text);
    // The model's text, shown without raising user input, whole whatever its length.
    void mirrorText(const QString& text);
    // The characters the user may type: a first guard (the exact limit counts bytes).
    void setTypingLimit(int characters);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void edited(const QString& text);      // the user changed the whole text of a shown edit
    void appendToModel(const QString& s);  // the key-capture field: one action per arrival
    void backspaceInModel();
    View& view_;
    bool capture_ = false;
    QString accepted_;  // the text last taken by the model or mirrored from it
    int typingLimit_ = 32767;
};

// A multi-line edit; line breaks are CR LF in the model.
class TextEdit : public QPlainTextEdit {
public:
    TextEdit(View& view, QWidget* parent);
    void mirrorText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void edited();
    View& view_;
    QString accepted_;
};

// A check box that the model ticks: a click asks the model, which toggles and tells the view.
class CheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override {}
};

// A list box: every entry one line, all lines one height. Where the widest line is wider than
// the list, the horizontal scroll bar shows and reaches that line's end (columns right of the
// list's edge can be scrolled into sight); each arrow step moves by about one character.
class ListBox : public QListWidget {
public:
    explicit ListBox(QWidget* parent);
    // Measures the lines from this row on; 0 when the list was filled anew.
    void measureLines(int from);
    int widestLine() const { return widest_; }

protected:
    void changeEvent(QEvent* event) override;
    void updateGeometries() override;

private:
    int advance(QChar ch);
    int widest_ = 0;
    // Each character's advance in the list's font, by its UTF-16 unit (-1 until measured). A
    // line's width is the sum: measuring ten thousand lines whole would take a third of a second.
    std::vector<std::int16_t> advances_;
};

// A drop-down list whose opening is the control's CLICK.
class ComboBox : public QComboBox {
public:
    ComboBox(View& view, QWidget* parent) : QComboBox(parent), view_(view) {}
    void showPopup() override;

private:
    View& view_;
};

}  // namespace rt::qt
