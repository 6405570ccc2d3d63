/*
 * Holds the program's side of each window: setters store a value and, through notify, tell the
 * runtime's view (when there is one) which aspect changed, while the user* methods record what the
 * user did and post events to the runtime. A Form owns its Controls, keeps a second list of those
 * that are timers, and owns a Canvas sized to its client area. Each Form and Control looks up one
 * procedure per event kind by its name when it is built. FormRef and ControlRef raise DeadObject
 * instead of reaching a form or control that is gone.
 */
#include "rt/forms.hpp"

#include <algorithm>
#include <cctype>
#include <tuple>

#include "rt/error.hpp"
#include "rt/runtime.hpp"
#include "rt/text.hpp"

namespace rt {

namespace {

// Only a single-line edit posts Change when its text is set by the program.
bool isSingleLineEdit(const Control& c) { return c.kind() == Kind::Edit && !c.def().multiLine; }

// What the frame adds to the client area, across and down.
int frameWidth(const FormDef& def) {
    // A popup has the same border on both sides; any other form adds the left and right frame.
    return def.popup ? 2 * FrameModel::kPopupBorder : FrameModel::kLeft + FrameModel::kRight;
}
int frameHeight(const FormDef& def) {
    return def.popup ? 2 * FrameModel::kPopupBorder : FrameModel::kTop + FrameModel::kBottom;
}

// A window's start along one axis of the screen moved onto the available area: a window that
// fits there lies wholly on it; one longer than the area begins where the area begins, so that
// its title bar and top strip can be reached.
int keptOn(int start, int length, int areaStart, int areaLength) {
    // For example, start 900, length 300, area 0..1000 gives min(900, 700) = 700. With length 1200
    // it gives min(900, -200) = -200, then max(0, -200) = 0, the area's start.
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

}  // namespace

// ---- Control ---------------------------------------------------------------------------------

Control::Control(Form& form, const ControlDef& def)
    : form_(form),
      def_(def),
      text_(def.caption),
      checked_(def.checked),
      enabled_(def.enabled),
      visible_(def.visible),
      timerEnabled_(def.kind == Kind::Timer && def.timerIntervalMs > 0),
      imeMode_(def.imeMode),
      w_(def.w),
      h_(def.h),
      font_(def.font),
      textColour_(def.text),
      serial_(form.runtime().nextSerial()) {
    // When the definition leaves the face empty or the size zero, the form's face and size are
    // used.
    if (font_.face.empty()) font_.face = form.def().font.face;
    if (font_.size == 0) font_.size = form.def().font.size;
    for (int e = 0; e < kEventKinds; ++e) procs[e] = form.runtime().procedures().find(def_.name, static_cast<Ev>(e));
}

// Without a view only the stored state changes; nothing is shown again.
void Control::notify(Aspect a) {
    if (auto* v = form_.runtime().view()) v->controlChanged(*this, a);
}

void Control::post(Ev ev) { form_.runtime().post(form_, this, ev); }

void Control::setText(const Bytes& text) {
    // A label already showing the text has nothing to show again (the pointer hints write theirs
    // ten times a second, mostly unchanged); a field's Change comes on every write.
    if (kind() == Kind::Label && text == text_) return;
    text_ = text;
    notify(Aspect::Text);
    // A multi-line edit gets no Change from the program's writes.
    if (isSingleLineEdit(*this)) post(Ev::Change);
}

void Control::setCheck(int value) {
    // Any non-zero value checks the box.
    checked_ = value != 0;
    notify(Aspect::Check);
}

void Control::setEnabled(bool on) {
    // An unchanged value sends no notice. setVisible does the same.
    if (enabled_ == on) return;
    enabled_ = on;
    notify(Aspect::Enabled);
}

void Control::setVisible(bool on) {
    if (visible_ == on) return;
    visible_ = on;
    notify(Aspect::Visible);
}

void Control::setFontName(const Bytes& face) {
    font_.face = face;
    notify(Aspect::Font);
}
void Control::setFontSize(float points) {
    font_.size = points;
    notify(Aspect::Font);
}
void Control::setFontFace(const Bytes& face, float points) {
    font_.face = face;
    font_.size = points;
    notify(Aspect::Font);
}
void Control::setFontBold(bool on) {
    font_.bold = on;
    notify(Aspect::Font);
}
void Control::setFontItalic(bool on) {
    font_.italic = on;
    notify(Aspect::Font);
}
void Control::setFontUnderline(bool on) {
    font_.underline = on;
    notify(Aspect::Font);
}
// The text colour is reported as a Font change.
void Control::setTextColour(Rgb c) {
    textColour_ = c;
    notify(Aspect::Font);
}

void Control::setSize(int w, int h) {
    w_ = w;
    h_ = h;
    notify(Aspect::Geometry);
}

void Control::setFocus() { form_.runtime().moveFocus(this, nullptr); }

bool Control::hasFocus() const { return form_.runtime().focusedControl() == this; }

void Control::selectAll() { notify(Aspect::SelectAll); }

void Control::scrollToStart() {
    // Counts every request, even repeated ones.
    ++scrollsToStart_;
    notify(Aspect::ScrollToStart);
}

void Control::clearItems() { setItems({}); }

void Control::setItems(std::vector<Bytes> items) {
    items_ = std::move(items);
    // A whole new list clears the selection (-1), scrolls to the top and bumps itemsGeneration_.
    // addItem leaves all three as they are.
    selection_ = -1;
    topIndex_ = 0;
    ++itemsGeneration_;
    notify(Aspect::Items);
}

void Control::addItem(const Bytes& item) {
    items_.push_back(item);
    notify(Aspect::Items);
}

const Bytes& Control::item(int index) const {
    static const Bytes none;
    // An index out of range yields a shared empty Bytes rather than raising.
    if (index < 0 || index >= itemCount()) return none;
    return items_[static_cast<size_t>(index)];
}

void Control::setSelection(int index) {
    // Any index out of range, -1 included, clears the selection.
    selection_ = (index >= 0 && index < itemCount()) ? index : -1;
    notify(Aspect::Selection);
}

void Control::setTopIndex(int index) {
    // With 5 items, 9 becomes 4. An empty list keeps the top at 0.
    topIndex_ = std::clamp(index, 0, std::max(0, itemCount() - 1));
    notify(Aspect::TopIndex);
}

void Control::setTimerEnabled(bool on) {
    // A timer whose interval is 0 or less stays off. Its elapsed count restarts either way.
    timerEnabled_ = on && def_.timerIntervalMs > 0;
    timerElapsedMs = 0;
}

bool acceptsTyped(const ControlDef& def, const Bytes& typed) {
    // Only digits, CR and LF pass a digits-only field. Empty input passes.
    if (!def.digitsOnly) return true;
    return std::all_of(typed.begin(), typed.end(),
                       [](char b) { return (b >= '0' && b <= '9') || b == '\r' || b == '\n'; });
}

// Finds the bytes an edit put in by trimming the common head and tail. For example, "1234" to
// "12a34" gives head 2 and tail 2, so "a". A deletion such as "123" to "13" gives head 1 and tail
// 1, so "", which is accepted. Limiting the tail to most - head keeps head and tail from
// overlapping.
Bytes insertedBy(const Bytes& before, const Bytes& after) {
    const size_t most = std::min(before.size(), after.size());
    size_t head = 0;
    while (head < most && before[head] == after[head]) ++head;
    size_t tail = 0;
    while (tail < most - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
    return after.substr(head, after.size() - head - tail);
}

bool acceptsEdit(const ControlDef& def, const Bytes& before, const Bytes& after) {
    return !def.digitsOnly || acceptsTyped(def, insertedBy(before, after));
}

void Control::userSetText(const Bytes& text) {
    // A rejected edit is dropped silently: the text stays as it was and no Change is posted.
    if (!acceptsEdit(def_, text_, text)) return;
    text_ = text;
    notify(Aspect::Text);
    post(Ev::Change);
}

void Control::userClick() {
    if (kind() == Kind::CheckBox) {
        // The box toggles before On is posted, so the On handler finds the new state.
        checked_ = !checked_;
        notify(Aspect::Check);
    }
    post(Ev::On);
}

void Control::userSelect(int index) {
    if (index < 0 || index >= itemCount()) return;
    selection_ = index;
    notify(Aspect::Selection);
    post(Ev::Change);
    // A list box posts Click after Change. Other kinds post only Change.
    if (kind() == Kind::ListBox) post(Ev::Click);
}

void Control::userDoubleClick() { post(Ev::DblClick); }

// ---- Form ------------------------------------------------------------------------------------

std::pair<int, int> FrameModel::clientSize(const FormDef& def) {
    // Even an outer size smaller than the frame yields a client area of at least 1×1.
    return {std::max(def.outerWidth - frameWidth(def), 1), std::max(def.outerHeight - frameHeight(def), 1)};
}

std::pair<int, int> FrameModel::clientOrigin(const FormDef& def) {
    return def.popup ? std::pair{kPopupBorder, kPopupBorder} : std::pair{kLeft, kTop};
}

Form::Form(Runtime& rt, const FormDef& def, std::uint64_t serial)
    : rt_(rt), def_(def), serial_(serial), enabled_(def.enabled), topmost_(def.topmost), caption_(def.caption) {
    std::tie(clientW_, clientH_) = FrameModel::clientSize(def);
    canvas_ = std::make_unique<Canvas>(clientW_, clientH_, def.backgroundIndex, def.font);
    for (int e = 0; e < kEventKinds; ++e) procs[e] = rt.procedures().find(def.name, static_cast<Ev>(e));
    controls_.reserve(def.controls.size());
    for (const ControlDef& cd : def.controls) {
        controls_.push_back(std::make_unique<Control>(*this, cd));
        // timers_ holds pointers into controls_. The Control objects never move, since each is
        // held by unique_ptr.
        if (controls_.back()->kind() == Kind::Timer) timers_.push_back(controls_.back().get());
    }
    if (def.centred) {
        // Centred on the screen, each division dropping its fraction, and kept on the screen's
        // available area.
        const ScreenArea area = rt.env().availableArea();
        // Each half is truncated on its own. For example, screen width 1024 and outer width 301
        // give 512 - 150 = 362, which is then kept on the available area.
        left_ = keptOn(rt.env().screenWidth() / 2 - def.outerWidth / 2, def.outerWidth, area.left, area.width);
        top_ = keptOn(rt.env().screenHeight() / 2 - def.outerHeight / 2, def.outerHeight, area.top, area.height);
    } else {
        left_ = def.x;
        top_ = def.y;
    }
}

// Clears the flag alive_ points to, so a reference that shares it can tell the form is gone.
Form::~Form() { *alive_ = false; }

Form& FormRef::operator*() const {
    Form* form = get();
    if (!form) raise(err::DeadObject);
    return *form;
}

Control& ControlRef::operator*() const {
    if (gone()) raise(err::DeadObject);
    return *control_;
}

// The name is compared ignoring case, and the first match is returned.
Control* Form::findControl(std::string_view name) const {
    for (const auto& c : controls_)
        if (sameNameIgnoringCase(c->name(), name)) return c.get();
    return nullptr;
}

Control& Form::control(std::string_view name) const {
    Control* c = findControl(name);
    // An unknown name raises DeadObject, the same as a control that is gone.
    if (!c) raise(err::DeadObject);
    return *c;
}

// The outer rectangle is derived from the current client size, so it follows resizes.
Form::Rect Form::outerRect() const { return {left_, top_, clientW_ + frameWidth(def_), clientH_ + frameHeight(def_)}; }

void Form::moveTo(int left, int top) {
    left_ = left;
    top_ = top;
    notify(Aspect::Geometry);
}

void Form::userMoved(int left, int top) {
    // No notice is sent: the position came from the user's own move.
    left_ = left;
    top_ = top;
}

void Form::notify(Aspect a) {
    if (auto* v = rt_.view()) v->formChanged(*this, a);
}

void Form::show(bool on) {
    visible_ = on;
    notify(Aspect::Visible);
}

void Form::enable(bool on) {
    enabled_ = on;
    notify(Aspect::Enabled);
}

void Form::setTopmost(bool on) {
    topmost_ = on;
    notify(Aspect::Topmost);
}

void Form::minimize() {
    minimized_ = true;
    // A minimized form stops being the active one. A Resize event follows.
    if (rt_.activeForm() == this) rt_.setActiveForm(nullptr);
    notify(Aspect::Minimized);
    rt_.post(*this, nullptr, Ev::Resize);
}

void Form::restore() {
    // Restoring a form that is not minimized posts no Resize.
    if (!minimized_) return;
    minimized_ = false;
    notify(Aspect::Minimized);
    rt_.post(*this, nullptr, Ev::Resize);
}

bool Form::active() const { return rt_.activeForm() == this && !minimized_; }

void Form::activate() {
    if (minimized_) restore();
    rt_.setActiveForm(this);
}

void Form::setCaption(const Bytes& caption) {
    caption_ = caption;
    notify(Aspect::Caption);
}

void Form::setPointer(int kind) {
    // Returns early only when the same kind is set and no cursor file is in use. Otherwise any
    // file is dropped.
    if (pointer_ == kind && pointerFile_.empty()) return;
    pointer_ = kind;
    pointerFile_.clear();
    notify(Aspect::Pointer);
}

void Form::setPointerFromFile(const Bytes& cursorFile) {
    if (pointer_ == 1 && pointerFile_ == cursorFile) return;
    pointer_ = 1;
    pointerFile_ = cursorFile;
    notify(Aspect::Pointer);
}

void Form::setImeMode(int mode) {
    // Modes outside 0..8 are ignored.
    if (mode < 0 || mode > 8) return;
    imeMode_ = mode;
    notify(Aspect::ImeMode);
}

void Form::focusSelf() { rt_.moveFocus(nullptr, this); }

void Form::tab(bool backwards) {
    auto focusable = [](const Control& c) {
        return c.visible() && c.enabled() && c.def().tabStop && c.kind() != Kind::Timer && c.kind() != Kind::Label;
    };
    const int n = static_cast<int>(controls_.size());
    int from = -1;  // the form itself
    // When focus is not on one of this form's controls, the walk starts from the form itself.
    if (Control* f = rt_.focusedControl(); f && &f->form() == this) {
        for (int i = 0; i < n; ++i)
            if (controls_[static_cast<size_t>(i)].get() == f) from = i;
    }
    // Walk the ring "form, control 0 .. n-1" in the chosen direction.
    const int ring = n + 1;
    // For example, with 3 controls and focus on control 1, pos is 2. Forward step 1 reaches
    // position 3, which is control 2.
    int pos = from + 1;  // ring position: 0 = the form
    for (int step = 1; step <= ring; ++step) {
        // The double modulo keeps backward steps in range. For example, with pos 0 and ring 4, (-1
        // % 4 + 4) % 4 = 3.
        int next = ((backwards ? pos - step : pos + step) % ring + ring) % ring;
        // The form's own position is always reached within one turn of the ring, so a form with no
        // focusable control focuses itself.
        if (next == 0) {
            focusSelf();
            return;
        }
        Control& c = *controls_[static_cast<size_t>(next - 1)];
        if (focusable(c)) {
            c.setFocus();
            return;
        }
    }
}

void Form::userMouseDown(float x, float y, int button) {
    eventX_ = x;
    eventY_ = y;
    EventArgs a;
    a.x = x;
    a.y = y;
    a.button = button;
    // One press posts MouseDown and then Click, both with the same arguments.
    rt_.post(*this, nullptr, Ev::MouseDown, a);
    rt_.post(*this, nullptr, Ev::Click, a);
}

void Form::userMouseMove(float x, float y) {
    EventArgs a;
    a.x = x;
    a.y = y;
    rt_.post(*this, nullptr, Ev::MouseMove, a);
}

void Form::userDoubleClick() { rt_.post(*this, nullptr, Ev::DblClick); }

// A disabled form refuses the user's close.
bool Form::userRequestClose() { return enabled_ && closeRequest(kCloseByUser); }

bool Form::closeRequest(int reason) {
    // Without a QueryClose procedure, closing is always allowed. Otherwise the handler runs at
    // once and may set cancel to refuse.
    if (!procs[static_cast<int>(Ev::QueryClose)]) return true;
    EventArgs a;
    a.reason = reason;
    rt_.runAtOnce(*this, Ev::QueryClose, a);
    return a.cancel == 0;
}

void Form::setClientSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Sizes are clamped to at least 1, and an unchanged size does nothing.
    if (width == clientW_ && height == clientH_) return;
    clientW_ = width;
    clientH_ = height;
    canvas_->resize(width, height);
    notify(Aspect::Geometry);
    rt_.post(*this, nullptr, Ev::Resize);
}

void Form::userResized(int clientWidth, int clientHeight) {
    // Unlike setClientSize, this sends no notice and always resizes and posts Resize, even when
    // the size is unchanged.
    clientW_ = std::max(clientWidth, 1);
    clientH_ = std::max(clientHeight, 1);
    canvas_->resize(clientW_, clientH_);
    rt_.post(*this, nullptr, Ev::Resize);
}

}  // namespace rt
