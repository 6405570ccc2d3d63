#pragma once
// Where the pointer is, in the pixels and places of the forms' rectangles (`Form::outerRect`: the
// toolkit's device-independent pixels, the frame as the frame model has it).
//
// Over one of the program's windows the place comes from what the toolkit itself reports of the
// pointer there: its position in that window, which every window system gives (a Wayland desktop
// gives no other), taken from the form's own rectangle, so that it falls on the same control
// whatever the screen's scale and whatever frame the desktop draws. Elsewhere the screen's pointer
// position stands in, in the toolkit's pixels.
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>

namespace rt::qt {

class FormWindow;

class PointerPlace : public QObject {
public:
    // Follows the pointer over every window of the application.
    PointerPlace();
    ~PointerPlace() override;
    PointerPlace(const PointerPlace&) = delete;
    PointerPlace& operator=(const PointerPlace&) = delete;

    // The pointer's position from the X server, in its own pixels (no question to the server at
    // rest); empty or false: the toolkit is asked.
    std::function<bool(int&, int&)> serverPosition;

    void position(int& x, int& y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<FormWindow> over_;  // the form's window the pointer was last seen over
    QPointF at_;                 // where in that window
};

}  // namespace rt::qt
