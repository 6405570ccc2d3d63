#include "rt/qt/widgets.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "rt/canvas.hpp"
#include "rt/raster.hpp"
#include "rt/qt/accessible.hpp"
#include "rt/qt/qtext.hpp"
#include "rt/qt/view.hpp"

namespace rt::qt {

namespace {

QColor qcolour(const Rgb& c) { return QColor(c.r, c.g, c.b); }

// A key that types a character (not a control character).
bool printable(const QKeyEvent* e) {
    const QString t = e->text();
    return !t.isEmpty() && t.at(0).unicode() >= 0x20 && t.at(0).unicode() != 0x7F;
}

// Typed text the edit does not take (non-digits in a digits-only edit): the model's own rule.
bool refused(const Control& c, const QString& typed) {
    return c.def().digitsOnly && !acceptsTyped(c.def(), crlfBytes(typed));
}
// An edit of the widget's text the model would refuse (a paste of non-digits): refused here too,
// so the widget keeps showing what the model holds.
bool refusedEdit(const Control& c, const QString& before, const Bytes& after) {
    return c.def().digitsOnly && !acceptsEdit(c.def(), crlfBytes(before), after);
}

// The byte count the user may give an edit: more is refused, as the system's edit does.
bool tooLong(const Control& c, const Bytes& text) { return static_cast<long>(text.size()) > c.def().maxLength; }

// A multi-line edit's limit counts what was typed: the CR LF that Enter puts in never counts, so a
// full field still takes Enter (and its change procedure can confirm the value).
bool tooLongTyped(const Control& c, const Bytes& text) {
    size_t breaks = 0;
    for (size_t at = text.find("\r\n"); at != Bytes::npos; at = text.find("\r\n", at + 2)) ++breaks;
    return static_cast<long>(text.size() - 2 * breaks) > c.def().maxLength;
}

// Start of the last character of a cp932 text.
size_t lastCharStart(const Bytes& t) {
    size_t i = 0, last = 0;
    while (i < t.size()) {
        last = i;
        i += (isLeadByte(static_cast<unsigned char>(t[i])) && i + 1 < t.size()) ? 2 : 1;
    }
    return last;
}

bool imeOpen(int mode) { return mode != 2 && mode != 3; }  // 2 closed, 3 disabled

void applyColours(const Control& c, QWidget* w) {
    QPalette pal = w->palette();
    const QColor text = qcolour(c.textColour());
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::ButtonText, text);
    if (c.kind() == Kind::Edit || c.kind() == Kind::ListBox || c.kind() == Kind::ComboBox)
        pal.setColor(QPalette::Base, qcolour(c.def().back));
    if (c.kind() == Kind::Label) {
        pal.setColor(QPalette::Window, qcolour(c.def().back));
        w->setAutoFillBackground(true);
    }
    // A palette set again, even an equal one, makes the widget and its children polish and
    // repaint anew: set only when it differs.
    if (!w->testAttribute(Qt::WA_SetPalette) || w->palette() != pal) w->setPalette(pal);
}

// A caption wider than its button is narrowed across until it fits the button's inside, as a
// printed line too long for its frame is; its height stays. The font's stretch does the narrowing.
// The caption is measured in the font as the face is (the stretch left open, which draws as an
// unstretched one does): the same font the button shows when its caption fits, so no other font
// is loaded to measure it.
void fitCaption(QPushButton* b) {
    QFont font = b->font();
    font.setStretch(QFont::AnyStretch);
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    const int room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b).width();
    const QFontMetricsF metrics(font);
    qreal advance = 0;
    for (const QString& line : QString(b->text()).replace(QStringLiteral("&&"), QStringLiteral("&")).split(u'\n'))
        advance = std::max(advance, metrics.horizontalAdvance(line));
    const float scale = narrowingScale(static_cast<float>(advance), static_cast<float>(room));
    const int wanted = scale < 1 ? std::max(1, static_cast<int>(std::floor(scale * 100))) : QFont::AnyStretch;
    const int shown = b->font().stretch() == QFont::Unstretched ? QFont::AnyStretch : b->font().stretch();
    if (wanted == shown) return;  // a caption that fits keeps the font it has
    font.setStretch(wanted);
    b->setFont(font);
}

// Returns the first row that is new: the rows before it were kept.
template <class ListLike>
int mirrorItems(const Control& c, ListLike* w) {
    // Adding one entry is the common case (a list filled entry by entry): append only that one.
    // A list replaced whole (a new generation) is rebuilt in one go.
    const int have = w->count();
    const QVariant mirrored = w->property("qvItemsGeneration");
    const bool sameList = mirrored.isValid() && mirrored.toULongLong() == c.itemsGeneration();
    w->setProperty("qvItemsGeneration", QVariant::fromValue<qulonglong>(c.itemsGeneration()));
    if (sameList && c.itemCount() == have + 1) {
        w->addItem(qstr(c.item(have)));
        return have;
    }
    w->clear();
    QStringList items;
    items.reserve(c.itemCount());
    for (const Bytes& item : c.items()) items << qstr(item);
    w->addItems(items);
    return 0;
}

// Every row of a list box is as wide as the list's widest line (the view asks one row only: all
// rows are one size), so the scroll range covers that line.
class WidestLineDelegate : public QStyledItemDelegate {
public:
    explicit WidestLineDelegate(ListBox& list) : QStyledItemDelegate(&list), list_(list) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The text's margins inside a row, as the row is painted.
        const int margins = 2 * (list_.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list_) + 1);
        size.setWidth(std::max(size.width(), list_.widestLine() + margins));
        return size;
    }

private:
    ListBox& list_;
};

}  // namespace

// ---- single-line edit ------------------------------------------------------------------------

LineEdit::LineEdit(View& view, QWidget* parent) : QLineEdit(parent), view_(view) {
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) { edited(t); });
}

void LineEdit::setCapturing(bool on) {
    capture_ = on;
    setAttribute(Qt::WA_TransparentForMouseEvents, on);
    // The key-capture field shows nothing, so nothing of it is ever repainted: its blinking caret
    // would otherwise repaint the window beneath it twice a second, for as long as the program
    // counts or rests.
    if (on && parentWidget()) parentWidget()->update(geometry());
    setUpdatesEnabled(!on);
}

void LineEdit::paintEvent(QPaintEvent* event) {
    if (!capture_) QLineEdit::paintEvent(event);  // the key-capture field shows nothing
}

void LineEdit::mirrorText(const QString& text) {
    accepted_ = text;
    if (this->text() == text) return;
    const QSignalBlocker block(this);
    // The limit is the user's: a longer text that the program writes shows whole (a total of five
    // digits in a field that takes four typed ones). The widget would cut it, so its limit grows
    // to hold the text, and the byte limit still refuses typing past the field's own.
    setMaxLength(std::max<int>(typingLimit_, static_cast<int>(text.size())));
    setText(text);
}

void LineEdit::setTypingLimit(int characters) {
    typingLimit_ = std::max(1, characters);
    setMaxLength(std::max<int>(typingLimit_, static_cast<int>(text().size())));
}

void LineEdit::edited(const QString& text) {
    Control* c = view_.control(this);
    if (!c) return;
    const Bytes b = bytes(text);
    if (tooLong(*c, b) || refusedEdit(*c, accepted_, b)) {
        const int cursor = cursorPosition() - static_cast<int>(text.size() - accepted_.size());
        mirrorText(accepted_);
        setCursorPosition(std::max(0, cursor));
        return;
    }
    accepted_ = text;
    view_.postFor(*c, [b](Control& x) { x.userSetText(b); });
}

void LineEdit::appendToModel(const QString& s) {
    Control* c = view_.control(this);
    if (!c || s.isEmpty()) return;
    // A key may go in between the program's events once the field is empty again (its handler
    // took the key before): a queued run of the handler then sees it alone.
    view_.postFor(
        *c,
        [add = bytes(s)](Control& x) {
            const Bytes t = x.text() + add;
            if (!tooLong(x, t)) x.userSetText(t);
        },
        [](const Control& x) { return x.text().empty(); });
}

void LineEdit::backspaceInModel() {
    if (Control* c = view_.control(this))
        view_.postFor(*c, [](Control& x) {
            if (!x.text().empty()) x.userSetText(x.text().substr(0, lastCharStart(x.text())));
        });
}

void LineEdit::typeText(const QString& s) {
    Control* c = view_.control(this);
    if (!c) return;
    if (capture_) {
        appendToModel(s);
        return;
    }
    {
        const QSignalBlocker block(this);
        insert(s);
    }
    edited(text());
}

void LineEdit::keyPressEvent(QKeyEvent* event) {
    Control* c = view_.control(this);
    if (c && printable(event) && refused(*c, event->text())) return;
    if (!capture_ || !c) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The key-capture field: each key is its own change of the model's text.
    if (event->matches(QKeySequence::Paste)) {
        appendToModel(QGuiApplication::clipboard()->text());
    } else if (event->key() == Qt::Key_Backspace) {
        backspaceInModel();
    } else if (printable(event) && !(event->modifiers() & Qt::ControlModifier)) {
        appendToModel(event->text());
    }
    event->accept();
}

void LineEdit::inputMethodEvent(QInputMethodEvent* event) {
    Control* c = view_.control(this);
    const QString commit = event->commitString();
    if (c && !commit.isEmpty() && refused(*c, commit)) {
        event->accept();
        return;
    }
    if (!capture_ || !c) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // A commit of several characters arrives as one change, as typed text of one unit does.
    appendToModel(commit);
    event->accept();
}

// ---- multi-line edit -------------------------------------------------------------------------

TextEdit::TextEdit(View& view, QWidget* parent) : QPlainTextEdit(parent), view_(view) {
    connect(this, &QPlainTextEdit::textChanged, this, [this] { edited(); });
}

void TextEdit::mirrorText(const QString& text) {
    accepted_ = text;
    if (toPlainText() == text) return;
    const QSignalBlocker block(this);
    setPlainText(text);
    // A text the program writes shows from its first line, as in a system edit: a field one line
    // high that had scrolled to the line after an Enter would look empty otherwise.
    verticalScrollBar()->setValue(0);
}

void TextEdit::edited() {
    Control* c = view_.control(this);
    if (!c) return;
    const QString text = toPlainText();
    if (text == accepted_) return;  // the layout changed, not the text
    const Bytes b = crlfBytes(text);
    if (tooLongTyped(*c, b) || refusedEdit(*c, accepted_, b)) {
        mirrorText(accepted_);
        moveCursor(QTextCursor::End);
        return;
    }
    accepted_ = text;
    view_.postFor(*c, [b](Control& x) { x.userSetText(b); });
}

void TextEdit::keyPressEvent(QKeyEvent* event) {
    Control* c = view_.control(this);
    if (c && printable(event) && refused(*c, event->text())) return;
    QPlainTextEdit::keyPressEvent(event);
}

// ---- list box --------------------------------------------------------------------------------

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTextElideMode(Qt::ElideNone);  // a list box clips a long row (rows end in blanks)
    setUniformItemSizes(true);        // one line a row: no row is measured to lay out the list
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setItemDelegate(new WidestLineDelegate(*this));
}

int ListBox::advance(QChar ch) {
    if (advances_.empty()) advances_.assign(0x10000, -1);
    std::int16_t& a = advances_[ch.unicode()];
    if (a < 0) a = static_cast<std::int16_t>(std::clamp(fontMetrics().horizontalAdvance(ch), 0, 0x7fff));
    return a;
}

void ListBox::measureLines(int from) {
    if (from == 0) widest_ = 0;
    for (int row = from; row < count(); ++row) {
        int width = 0;
        for (QChar ch : item(row)->text()) width += advance(ch);
        widest_ = std::max(widest_, width);
    }
}

void ListBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        advances_.clear();
        measureLines(0);
    }
    QListWidget::changeEvent(event);
}

void ListBox::updateGeometries() {
    QListWidget::updateGeometries();
    // The list view steps by a whole row across; a list box by about a character.
    horizontalScrollBar()->setSingleStep(std::max(fontMetrics().averageCharWidth(), 1));
}

// ---- combo box -------------------------------------------------------------------------------

void ComboBox::showPopup() {
    if (Control* c = view_.control(this))
        view_.postFor(*c, [](Control& x) { x.form().runtime().post(x.form(), &x, Ev::Click); });
    QComboBox::showPopup();
}

// ---- creation --------------------------------------------------------------------------------

QWidget* createControlWidget(View& view, Control& control, QWidget* parent) {
    const ControlDef& def = control.def();
    QWidget* w = nullptr;
    switch (def.kind) {
        case Kind::Timer: return nullptr;
        case Kind::Button: {
            auto* b = new QPushButton(parent);
            b->setAutoDefault(false);
            QObject::connect(b, &QPushButton::clicked, b, [&view, b] {
                if (Control* c = view.control(b)) view.postFor(*c, [](Control& x) { x.userClick(); });
            });
            w = b;
            break;
        }
        case Kind::CheckBox: {
            auto* b = new CheckBox(parent);
            QObject::connect(b, &QCheckBox::clicked, b, [&view, b] {
                if (Control* c = view.control(b)) view.postFor(*c, [](Control& x) { x.userClick(); });
            });
            w = b;
            break;
        }
        case Kind::Edit:
            if (def.multiLine) {
                auto* e = new TextEdit(view, parent);
                e->setReadOnly(def.readOnly);
                e->setLineWrapMode(def.hScroll ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
                e->setVerticalScrollBarPolicy(def.vScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
                e->setHorizontalScrollBarPolicy(def.hScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
                if (!def.border) e->setFrameShape(QFrame::NoFrame);
                // A field one line high (a key or a count) shows its line from the top edge, as a
                // system edit does, instead of pushing it below the field's bottom.
                if (def.h < 30) e->document()->setDocumentMargin(0);
                e->setTabChangesFocus(false);
                w = e;
            } else {
                auto* e = new LineEdit(view, parent);
                e->setReadOnly(def.readOnly);
                e->setFrame(def.border);
                e->setTypingLimit(def.maxLength);
                e->setAlignment(def.centred        ? Qt::AlignCenter
                                : def.rightAligned ? Qt::AlignRight | Qt::AlignVCenter
                                                   : Qt::AlignLeft | Qt::AlignVCenter);
                w = e;
            }
            if (def.imeMode != 0) w->setAttribute(Qt::WA_InputMethodEnabled, imeOpen(def.imeMode));
            break;
        case Kind::ListBox: {
            auto* l = new ListBox(parent);
            l->setVerticalScrollBarPolicy(def.vScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
            if (!def.border) l->setFrameShape(QFrame::NoFrame);
            QObject::connect(l, &QListWidget::currentRowChanged, l, [&view, l](int row) {
                if (Control* c = view.control(l); c && row >= 0)
                    view.postFor(*c, [row](Control& x) { x.userSelect(row); });
            });
            QObject::connect(l, &QListWidget::itemDoubleClicked, l, [&view, l] {
                if (Control* c = view.control(l)) view.postFor(*c, [](Control& x) { x.userDoubleClick(); });
            });
            w = l;
            break;
        }
        case Kind::ComboBox: {
            // The definition's height is the dropped-down list's; the closed box is as high as its font needs.
            auto* b = new ComboBox(view, parent);
            b->setEditable(false);
            QObject::connect(b, &QComboBox::currentIndexChanged, b, [&view, b](int index) {
                if (Control* c = view.control(b); c && index >= 0)
                    view.postFor(*c, [index](Control& x) { x.userSelect(index); });
            });
            w = b;
            break;
        }
        case Kind::Label: {
            auto* l = new QLabel(parent);
            l->setTextFormat(Qt::PlainText);
            l->setAttribute(Qt::WA_TransparentForMouseEvents);  // clicks reach the form, as on a static text
            w = l;
            break;
        }
    }
    // The model moves the focus on Tab; Qt's own tab chain stays empty.
    w->setFocusPolicy(def.kind == Kind::Label ? Qt::NoFocus : Qt::ClickFocus);
    w->setGeometry(def.x, def.y, def.w, def.h);
    return w;
}

// ---- mirroring -------------------------------------------------------------------------------

bool showsUserText(const QWidget* w) {
    if (const auto* line = dynamic_cast<const LineEdit*>(w)) return !line->capturing();
    return dynamic_cast<const TextEdit*>(w) != nullptr;
}

void mirrorImeMode(const Control& control, QWidget* w, int formMode) {
    if (control.kind() == Kind::Edit && control.def().imeMode == 0)
        w->setAttribute(Qt::WA_InputMethodEnabled, imeOpen(formMode));
}

void mirrorControl(const Control& c, QWidget* w, Aspect aspect) {
    const QSignalBlocker block(w);
    auto* line = dynamic_cast<LineEdit*>(w);
    auto* text = dynamic_cast<TextEdit*>(w);
    auto* list = dynamic_cast<ListBox*>(w);
    auto* combo = dynamic_cast<QComboBox*>(w);
    switch (aspect) {
        case Aspect::Text:
            if (line) line->mirrorText(qstr(c.text()));
            else if (text) text->mirrorText(qlines(c.text()));
            else if (auto* b = dynamic_cast<QAbstractButton*>(w)) b->setText(caption(c.text()));
            else if (auto* l = dynamic_cast<QLabel*>(w)) l->setText(qstr(c.text()));
            break;
        case Aspect::Check:
            if (auto* b = dynamic_cast<QCheckBox*>(w)) b->setChecked(c.check() != 0);
            break;
        case Aspect::Enabled: w->setEnabled(c.enabled()); break;
        case Aspect::Visible:
            // A hidden single-line edit stays a focus target that shows nothing (the key-capture field).
            if (line) line->setCapturing(!c.visible());
            else w->setVisible(c.visible());
            break;
        case Aspect::Font: {
            // As with the palette: a font set again, even an equal one, costs a new polish.
            const QFont font = makeFont(c.font(), SizeUnit::Points);
            if (!w->testAttribute(Qt::WA_SetFont) || w->font() != font) w->setFont(font);
            applyColours(c, w);
            if (combo) combo->resize(c.width(), combo->sizeHint().height());  // the closed height
            break;
        }
        case Aspect::Items:
            if (list) list->measureLines(mirrorItems(c, list));
            if (combo) mirrorItems(c, combo);
            [[fallthrough]];
        case Aspect::Selection:
            if (list) list->setCurrentRow(c.selection());
            if (combo) {
                combo->setCurrentIndex(c.selection());
                selectShownEntry(combo);
            }
            break;
        case Aspect::TopIndex:
            if (list && c.topIndex() < list->count())
                list->scrollToItem(list->item(c.topIndex()), QAbstractItemView::PositionAtTop);
            break;
        case Aspect::Focus: w->setFocus(Qt::OtherFocusReason); break;
        case Aspect::Geometry: w->resize(c.width(), combo ? combo->sizeHint().height() : c.height()); break;
        case Aspect::ScrollToStart:
            // The view moves, the caret stays where the user left it.
            if (text) {
                text->verticalScrollBar()->setValue(0);
                text->horizontalScrollBar()->setValue(0);
            }
            break;
        case Aspect::SelectAll:
            if (line) line->selectAll();
            if (text) text->selectAll();
            break;
        case Aspect::ImeMode: w->setAttribute(Qt::WA_InputMethodEnabled, imeOpen(c.imeMode())); break;
        default: break;
    }
    if (aspect == Aspect::Text) nameForScreenReader(c, w);
    if (auto* button = dynamic_cast<QPushButton*>(w);
        button && (aspect == Aspect::Text || aspect == Aspect::Font || aspect == Aspect::Geometry))
        fitCaption(button);
}

}  // namespace rt::qt
