#pragma once
// A form's top-level window and its client area, which paints the form's persistent picture and
// holds the control widgets at their pixel positions.
#include <QFrame>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "rt/forms.hpp"
#include "rt/qt/picture_damage.hpp"

namespace rt::qt {

class View;

class ClientArea : public QWidget {
public:
    ClientArea(View& view, Form& form, QWidget* parent);
    void detach() { form_ = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The form's surface shows no focus: taking or losing it repaints nothing (the surface lies
    // under every control, and a repaint of it is a repaint of the whole window).
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}

private:
    struct PendingMove {
        bool pending = false;
        float x = 0, y = 0;
    };
    View& view_;
    Form* form_;
    std::shared_ptr<PendingMove> move_ = std::make_shared<PendingMove>();
};

class FormWindow : public QFrame {
public:
    FormWindow(View& view, Form& form);

    Form* form() const { return form_; }
    ClientArea* client() const { return client_; }
    // The form is gone: the window forgets it, hides and waits to be deleted.
    void detach();

    // Repaints what changed in the form's picture since it was last painted.
    void syncPicture();
    void applyFlags();     // title bar, boxes, topmost
    void applyGeometry();  // outer rectangle from the model
    // The window stays over owner (null: over no other), which the window system is told before
    // the window is shown: it keeps the window above its owner and places it over it.
    void keepOver(QWindow* owner);
    // The window's caption as its title and as its name while minimized (the icon text), so that
    // a minimized window is still called by its caption (a screen reader, a task bar).
    void showCaption();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    View& view_;
    Form* form_;
    ClientArea* client_;
    std::uint64_t shownRevision_ = 0;
    PictureDamage damage_;
};

}  // namespace rt::qt
