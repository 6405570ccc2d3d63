#include "rt/qt/form_window.hpp"

#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QIcon>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QWindow>
#include <map>

#include "rt/raster.hpp"
#include "rt/qt/qtext.hpp"
#include "rt/qt/view.hpp"

namespace rt::qt {

namespace {

int buttonCode(Qt::MouseButton b) {
    switch (b) {
        case Qt::RightButton: return 2;
        case Qt::MiddleButton: return 4;
        default: return 1;
    }
}

int border(const FormDef& def) { return def.popup ? FrameModel::kPopupBorder : 0; }

// A press that a control's widget let pass on to the client area (a text edit pressed below its
// last line) still belongs to that control: only presses on the window's own surface, or on a
// disabled control, are the form's.
bool onEnabledControl(const QWidget* client, const QMouseEvent* event) {
    const QWidget* hit = client->childAt(event->position().toPoint());
    return hit && hit->isEnabled();
}

QIcon formIcon(const Bytes& name) {
    // Made once for each name: every window bears one of a few icons.
    static std::map<Bytes, QIcon> made;
    if (auto found = made.find(name); found != made.end()) return found->second;
    QIcon icon;
    for (const Bytes& n : {name, name + "_32"}) {
        Picture pic;
        if (pic.loadResource(n)) icon.addPixmap(QPixmap::fromImage(pic.data()->image));
    }
    return made.emplace(name, icon).first->second;
}

}  // namespace

// ---- client area -----------------------------------------------------------------------------

ClientArea::ClientArea(View& view, Form& form, QWidget* parent) : QWidget(parent), view_(view), form_(&form) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // the picture covers every pixel
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);  // the form itself takes the focus only from the model
}

void ClientArea::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    if (!form_) {
        p.fillRect(event->rect(), Qt::white);
        return;
    }
    const QImage& image = form_->canvas().raster().image();
    p.fillRect(event->rect(), Qt::white);  // beyond the picture of a window the user enlarged
    p.drawImage(event->rect().topLeft(), image, event->rect());
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
    if (!form_ || onEnabledControl(this, event)) return;
    const auto x = static_cast<float>(event->position().x());
    const auto y = static_cast<float>(event->position().y());
    const int button = buttonCode(event->button());
    view_.postFor(*form_, [=](Form& f) { f.userMouseDown(x, y, button); });
}

void ClientArea::mouseMoveEvent(QMouseEvent* event) {
    if (!form_) return;
    // At most one move waits in the input; it takes the latest position when it is applied.
    move_->x = static_cast<float>(event->position().x());
    move_->y = static_cast<float>(event->position().y());
    if (move_->pending) return;
    move_->pending = true;
    view_.postFor(*form_, [m = move_](Form& f) {
        m->pending = false;
        f.userMouseMove(m->x, m->y);
    });
}

void ClientArea::contextMenuEvent(QContextMenuEvent* event) {
    if (!form_ || !form_->def().pictureCopyMenu) return;
    QMenu menu(this);
    QAction* copy = menu.addAction(QString::fromUtf8(u8"画像のコピー"));
    if (menu.exec(event->globalPos()) == copy && form_)
        QGuiApplication::clipboard()->setImage(form_->canvas().raster().image());
}

void ClientArea::mouseDoubleClickEvent(QMouseEvent* event) {
    if (form_ && !onEnabledControl(this, event)) view_.postFor(*form_, [](Form& f) { f.userDoubleClick(); });
}

// ---- window ----------------------------------------------------------------------------------

FormWindow::FormWindow(View& view, Form& form)
    : QFrame(nullptr), view_(view), form_(&form), client_(new ClientArea(view, form, this)) {
    const FormDef& def = form.def();
    if (def.popup) {
        setFrameStyle(QFrame::Panel | QFrame::Raised);  // the dialog frame of a window without title
        setLineWidth(FrameModel::kPopupBorder);
    }
    const int b = border(def);
    client_->setGeometry(b, b, form.clientWidth(), form.clientHeight());
    const QSize outer(form.clientWidth() + 2 * b, form.clientHeight() + 2 * b);
    if (def.sizable) {
        resize(outer);
    } else {
        setFixedSize(outer);
    }
    applyFlags();
    setWindowIcon(formIcon(def.icon.empty() ? Bytes("cal2") : def.icon));
    showCaption();
    applyGeometry();
}

void FormWindow::showCaption() {
    if (!form_) return;
    const QString caption = qstr(form_->caption());
    setWindowTitle(caption);
    setWindowIconText(caption);
}

void FormWindow::detach() {
    form_ = nullptr;
    client_->detach();
    hide();
}

void FormWindow::syncPicture() {
    if (!form_) return;
    const std::uint64_t revision = form_->canvas().revision();
    if (revision == shownRevision_) return;
    shownRevision_ = revision;
    Raster& raster = form_->canvas().raster();
    const QImage& picture = raster.image();  // paints what waits, which the touched part counts
    client_->update(damage_.changedSince(picture, raster.takeTouched()));
}

void FormWindow::applyFlags() {
    if (!form_) return;
    const FormDef& def = form_->def();
    Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint;
    if (def.popup || !def.titleBar) {
        f |= Qt::FramelessWindowHint;
    } else {
        f |= Qt::WindowTitleHint;
        if (def.systemMenu) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (def.minimizeBox) f |= Qt::WindowMinimizeButtonHint;
        if (def.maximizeBox) f |= Qt::WindowMaximizeButtonHint;
    }
    if (form_->topmost()) f |= Qt::WindowStaysOnTopHint;
    const Qt::WindowFlags had = windowFlags();
    if (f == had) return;
    // A shown window that only enters or leaves the topmost band is told so where it stands: it
    // keeps its picture and its place, and entering the band brings it to the front of the others.
    if ((f ^ had) == Qt::WindowStaysOnTopHint && isVisible() && windowHandle()) {
        overrideWindowFlags(f);
        windowHandle()->setFlags(f);
        if (form_->topmost() && !isMinimized() && QGuiApplication::platformName() != QLatin1String("offscreen"))
            raise();
        return;
    }
    // Changing the flags of a shown window hides it; show it again as it was.
    const bool shown = isVisible();
    setWindowFlags(f);
    if (shown) form_->minimized() ? showMinimized() : show();
}

void FormWindow::keepOver(QWindow* owner) {
    if (!windowHandle()) create();
    if (windowHandle()->transientParent() != owner) windowHandle()->setTransientParent(owner);
}

void FormWindow::applyGeometry() {
    if (!form_) return;
    const Form::Rect r = form_->outerRect();
    move(r.left, r.top);
    // A sizable window whose client size the program set: the frame follows.
    const QSize inside(form_->clientWidth(), form_->clientHeight());
    if (form_->def().sizable && inside != client_->size()) {
        const int b = border(form_->def());
        client_->setGeometry(b, b, inside.width(), inside.height());
        resize(inside.width() + 2 * b, inside.height() + 2 * b);
    }
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The view never closes a model form: the program decides, through its close request, and
    // destroys the form when it agrees. A window hidden by the view gets here only when Qt
    // closes everything at exit.
    event->ignore();
    if (form_) view_.closeRequested(*form_);
}

void FormWindow::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (form_ && (event->type() == QEvent::WindowStateChange || event->type() == QEvent::ActivationChange))
        view_.windowStateFollows(*form_);
}

bool FormWindow::event(QEvent* event) {
    // A move the program did not ask for (the user dragged the window): the model follows. The
    // program's own moves find the model there already.
    if (event->type() == QEvent::Move && form_ && !isMinimized()) {
        const Form::Rect r = form_->outerRect();
        if (pos() != QPoint(r.left, r.top)) view_.windowStateFollows(*form_);
    }
    // Resizing by the user (sizable windows only) is the form's RESIZE.
    if (event->type() == QEvent::Resize && event->spontaneous() && form_ && form_->def().sizable) {
        const int b = border(form_->def());
        const QSize inside(width() - 2 * b, height() - 2 * b);
        if (inside != client_->size()) {
            client_->setGeometry(b, b, inside.width(), inside.height());
            const int w = inside.width(), h = inside.height();
            view_.postFor(*form_, [w, h](Form& f) { f.userResized(w, h); });
        }
    }
    return QFrame::event(event);
}

}  // namespace rt::qt
