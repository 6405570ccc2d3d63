#include "rt/qt/accessible.hpp"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QItemSelectionModel>

#include "rt/forms.hpp"
#include "rt/qt/qtext.hpp"
#include "rt/qt/widgets.hpp"

namespace rt::qt {

namespace {

// A drop-down list of the program's windows as a screen reader reads it: named by the caption
// painted beside it, its entry as its value and as its text (read-only), and the list of entries
// as its one child, in which the shown entry is the selected item. The toolkit's interface here
// names the list by its entry, so the caption went once an entry was chosen. A change of entry is
// left to the toolkit's own value-change event for the list.
class DropDownAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit DropDownAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? entry() : QAccessibleWidget::text(t);
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == box()->view() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }

    // Opening the list is what a click on it does (the control's CLICK runs).
    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction()) box()->showPopup();
        else QAccessibleWidget::doAction(action);
    }

    // The entry as read-only text: no caret, no selection of characters.
    QString text(int start, int end) const override { return entry().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(entry().size()); }
    void selection(int /*selectionIndex*/, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int /*start*/, int /*end*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*start*/, int /*end*/) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    QRect characterRect(int /*offset*/) const override { return {}; }
    int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    void scrollToSubstring(int /*start*/, int /*end*/) override {}
    QString attributes(int /*offset*/, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
    QString entry() const { return box()->currentText(); }
};

QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
    // The program's drop-down lists carry no meta-object of their own: they are asked for as a
    // QComboBox. Other drop-down lists (the print dialog's) keep the toolkit's interface.
    if (className != QLatin1String("QComboBox")) return nullptr;
    auto* box = dynamic_cast<ComboBox*>(object);
    return box ? new DropDownAccessible(box) : nullptr;
}

}  // namespace

void installAccessibleInterfaces() { QAccessible::installFactory(interfaceFor); }

void nameForScreenReader(const Control& control, QWidget* widget) {
    const bool captioned = control.kind() == Kind::Button && !trim(control.text()).empty();
    // An empty accessible name lets the toolkit name a button by its caption.
    const QString name = captioned ? QString() : qstr(control.def().accessibleName);
    if (widget->accessibleName() != name) widget->setAccessibleName(name);
}

void selectShownEntry(QWidget* dropDown) {
    auto* box = dynamic_cast<QComboBox*>(dropDown);
    if (!box) return;
    QItemSelectionModel* chosen = box->view()->selectionModel();
    const QModelIndex entry = box->model()->index(box->currentIndex(), box->modelColumn(), box->rootModelIndex());
    if (entry.isValid()) chosen->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
    else chosen->clear();
}

}  // namespace rt::qt
