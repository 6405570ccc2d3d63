// The floor of the start-up probe: the least a Qt program does to count a key on screen. One window
// of the main window's size, two count fields where items 1 and 2 have theirs, "1" adds to the
// first. No settings, no pictures, no controls: what Qt itself costs to start, connect to the
// X server, load a font and paint, against which our own start-up is read.
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

namespace {

class FloorWindow : public QWidget {
public:
    FloorWindow() {
        setWindowTitle(QStringLiteral("Quorvex floor"));
        setFixedSize(1024, 800);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(192, 192, 192));
        for (int item = 0; item < 2; ++item) {
            const QRect field(35 + 119 * item, 322, 49, 21);
            p.fillRect(field, Qt::white);
            p.drawText(field, Qt::AlignRight | Qt::AlignVCenter, QString::number(item == 0 ? count_ : 0));
        }
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->text() != QStringLiteral("1")) return QWidget::keyPressEvent(e);
        ++count_;
        update(35, 322, 49, 21);
    }

private:
    int count_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FloorWindow window;
    window.show();
    return QApplication::exec();
}
