#pragma once
// What a screen reader hears of the controls: each control's name, and a drop-down list that
// gives both its caption and its entry.
class QWidget;

namespace rt {
class Control;
}

namespace rt::qt {

// Puts the drop-down lists' own accessible interface ahead of the toolkit's (call once the
// application exists: the toolkit's widget interfaces are installed with it). The toolkit's
// interface of a drop-down list names it by its entry on this platform, so the caption was lost
// as soon as an entry was chosen; ours names it by the caption and gives the entry as its value,
// its text and its selected item.
void installAccessibleInterfaces();

// Names the widget by the control's rule: a button is named by its caption, and while the caption
// is empty by the name its definition gives (its place: "Item 11"); any other control by the name
// its definition gives. Called again whenever the control's text changes.
void nameForScreenReader(const Control& control, QWidget* widget);

// Keeps the drop-down list's item list on the shown entry, so that a screen reader finds the entry
// as the list's selected item also while the list is closed.
void selectShownEntry(QWidget* dropDown);

}  // namespace rt::qt
