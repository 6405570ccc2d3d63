#pragma once
// The forms model: windows and their controls as data. The model is the truth: a control's text,
// check state, list items, enabled/visible flags and the focus live here. The Qt view mirrors
// them through ViewHooks and turns user input into model changes and queued events.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "rt/bytes.hpp"
#include "rt/canvas.hpp"
#include "rt/events.hpp"

namespace rt {

class Runtime;
// The tests' one way to the run-time's bookkeeping (defined in tests/support/rt_access.hpp).
struct TestAccess;

enum class Kind : std::uint8_t { Button, CheckBox, Edit, ListBox, ComboBox, Timer, Label };

struct ControlDef {
    Bytes name;  // "BUTTON169" (cp932, upper case by convention)
    Kind kind = Kind::Button;
    int x = 0, y = 0, w = 0, h = 0;  // client pixels of the form; ComboBox h = dropped-down height
    Bytes caption;                   // button/check caption, initial edit text
    Bytes accessibleName;            // what a screen reader calls it: the caption painted beside it
    FontSpec font;                   // control fonts are in points; empty face = the form's font
    Rgb text{0, 0, 0};
    Rgb back{255, 255, 255};
    bool visible = true;
    bool enabled = true;
    bool tabStop = true;
    bool multiLine = false;
    bool readOnly = false;
    bool digitsOnly = false;
    bool vScroll = false;  // a vertical scroll bar (edits scroll as their text grows anyway)
    bool hScroll = false;  // a horizontal scroll bar
    bool border = true;    // sunken edge of edits and lists
    bool checked = false;  // check boxes
    bool centred = false;  // text alignment of single-line edits
    bool rightAligned = false;
    int maxLength = 32767;    // bytes an edit takes from the user
    int imeMode = 0;          // 2 closed, 4/5 open (input method)
    int timerIntervalMs = 0;  // timers: 0 = disabled
};

// What the user may put into an edit: anything, but into a digits-only edit only the digits 0-9
// and the line break (CR LF) that Enter puts into a multi-line one. A paste holding anything else
// is refused whole: no part of it is taken.
bool acceptsTyped(const ControlDef& def, const Bytes& typed);
// The bytes that an edit from `before` to `after` put in: `after` without what it shares with
// `before` at the start and at the end.
Bytes insertedBy(const Bytes& before, const Bytes& after);
// Whether an edit from `before` to `after` keeps to acceptsTyped: an edit that is not digits-only
// takes anything, without looking at the texts (every key into the key-capture field comes here).
bool acceptsEdit(const ControlDef& def, const Bytes& before, const Bytes& after);

struct FormDef {
    Bytes name;  // "MAINFORM", "FORM7": created by name, case ignored
    Bytes caption;
    int outerWidth = 0, outerHeight = 0;
    bool centred = true;
    int x = 0, y = 0;  // outer top-left when not centred
    bool titleBar = true, systemMenu = true, minimizeBox = false, maximizeBox = false;
    bool sizable = false, popup = false;
    bool topmost = false;
    bool shownAtCreation = false;
    bool enabled = true;
    int backgroundIndex = 15;          // palette index
    FontSpec font;                     // drawing font, size in pixels
    Bytes icon;                        // resource name, e.g. "cal2"
    bool pictureCopyMenu = false;      // a context menu copies the window's picture to the clipboard
    std::vector<ControlDef> controls;  // creation order = tab order
};

// One fixed frame model shared by the view and the model: outer size = client + frame.
struct FrameModel {
    static constexpr int kLeft = 3, kRight = 3, kTop = 25, kBottom = 3;
    static constexpr int kPopupBorder = 3;
    // The client width and height a window of that definition opens with (at least 1 x 1).
    static std::pair<int, int> clientSize(const FormDef& def);
    // Where the client area begins inside the outer rectangle, across and down.
    static std::pair<int, int> clientOrigin(const FormDef& def);
};

class Form;

// What changed in the model; the view mirrors it.
enum class Aspect : std::uint8_t {
    Text,
    Check,
    Enabled,
    Visible,
    Font,
    Items,
    Selection,
    TopIndex,
    Focus,
    Geometry,
    SelectAll,
    ImeMode,
    Caption,
    Topmost,
    Active,
    Minimized,
    Pointer,
    Canvas,
    ScrollToStart
};

class ViewHooks {
public:
    virtual ~ViewHooks() = default;
    virtual void formCreated(Form& form) = 0;
    virtual void formDestroyed(Form& form) = 0;
    virtual void formChanged(Form& form, Aspect aspect) = 0;
    virtual void controlChanged(Control& control, Aspect aspect) = 0;
};

class Control {
public:
    Control(Form& form, const ControlDef& def);

    const Bytes& name() const { return def_.name; }
    Kind kind() const { return def_.kind; }
    const ControlDef& def() const { return def_; }
    Form& form() const { return form_; }

    // Text (GETWINDOWTEXT / SETWINDOWTEXT). A program write to a single-line edit queues its
    // CHANGE event, even when the text is unchanged; a write to a multi-line edit never does.
    const Bytes& text() const { return text_; }
    void setText(const Bytes& text);

    // Check boxes: 1 ticked, 0 not. Setting raises no event.
    int check() const { return checked_ ? 1 : 0; }
    void setCheck(int value);

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool visible() const { return visible_; }
    void setVisible(bool on);

    // Control fonts: one attribute at a time, the others kept; size in points.
    const FontSpec& font() const { return font_; }
    void setFontName(const Bytes& face);
    void setFontSize(float points);
    // A face and a size set one after the other, as one change: the control never shows the new
    // face at the old size.
    void setFontFace(const Bytes& face, float points);
    void setFontBold(bool on);
    void setFontItalic(bool on);
    void setFontUnderline(bool on);
    const Rgb& textColour() const { return textColour_; }
    void setTextColour(Rgb c);

    void setSize(int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }

    void setFocus();
    bool hasFocus() const;
    void selectAll();  // SETSELTEXT 0, -1
    // LINESCROLL of a multi-line edit by -32768 lines and columns: back to its first line and
    // column. Counted, so that a mirror (and a test) sees each scroll.
    void scrollToStart();
    std::uint64_t scrollsToStart() const { return scrollsToStart_; }

    // Lists and combo boxes (0-based; -1 = no selection). Program changes raise no event.
    void clearItems();
    void addItem(const Bytes& item);
    // Replaces every entry at once (one view update however many lines); no selection.
    void setItems(std::vector<Bytes> items);
    // Counts the replacements of the whole list, so that a mirror can tell one more entry from a
    // new list of one more entry.
    std::uint64_t itemsGeneration() const { return itemsGeneration_; }
    int itemCount() const { return static_cast<int>(items_.size()); }
    const Bytes& item(int index) const;  // "" outside the list
    int selection() const { return selection_; }
    void setSelection(int index);
    int topIndex() const { return topIndex_; }
    void setTopIndex(int index);
    const std::vector<Bytes>& items() const { return items_; }

    // Timers.
    bool timerEnabled() const { return timerEnabled_; }
    void setTimerEnabled(bool on);

    int imeMode() const { return imeMode_; }

    // --- user input, as the view (or a test) delivers it -----------------------------------
    // The user changed the text (typed, deleted, pasted): the model takes it and queues CHANGE.
    // An edit that puts in what the control does not accept (acceptsTyped) is refused whole: the
    // text stays and nothing is queued.
    void userSetText(const Bytes& text);
    // The user clicked a button (ON) or a check box (toggles, then ON).
    void userClick();
    // The user chose a list or combo entry: list -> CHANGE then CLICK; combo -> CHANGE.
    void userSelect(int index);
    // The user double-clicked a list entry.
    void userDoubleClick();

    std::uint64_t serial() const { return serial_; }

private:
    friend class Form;
    void notify(Aspect a);
    void post(Ev ev);

    Form& form_;
    ControlDef def_;
    Bytes text_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    bool timerEnabled_ = false;
    int imeMode_ = 0;
    int w_ = 0, h_ = 0;
    FontSpec font_;
    Rgb textColour_{};
    std::vector<Bytes> items_;
    int selection_ = -1;
    int topIndex_ = 0;
    std::uint64_t itemsGeneration_ = 0;
    std::uint64_t scrollsToStart_ = 0;
    std::uint64_t serial_ = 0;

    // Run-time bookkeeping.
    friend class Runtime;
    friend struct TestAccess;
    // Handlers resolved when the form is created: index by Ev.
    std::array<const Procedure*, kEventKinds> procs{};
    long timerElapsedMs = 0;    // time since the last TIMER event
    bool timerPending = false;  // a TIMER record waits in the queue (one per timer at most)
};

class Form {
public:
    Form(Runtime& rt, const FormDef& def, std::uint64_t serial);
    ~Form();

    Runtime& runtime() const { return rt_; }
    const Bytes& name() const { return def_.name; }
    const FormDef& def() const { return def_; }
    std::uint64_t serial() const { return serial_; }

    // Controls by name, without regard to case. control() raises 1017 for an unknown name.
    Control* findControl(std::string_view name) const;
    Control& control(std::string_view name) const;
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    // The form's timers, in the order of its controls (a form's controls are made with it).
    const std::vector<Control*>& timers() const { return timers_; }

    Canvas& canvas() { return *canvas_; }
    int clientWidth() const { return clientW_; }
    int clientHeight() const { return clientH_; }
    // SETCLIENTSIZE: the client area takes this size (the frame follows) and the canvas with it;
    // a new size raises RESIZE.
    void setClientSize(int width, int height);
    // Outer rectangle on the screen (left, top, width, height): where the window stands, whether
    // the program or the window system (the user dragging it) put it there; the size is the
    // client area's with the frame.
    struct Rect {
        int left = 0, top = 0, width = 0, height = 0;
    };
    Rect outerRect() const;
    void moveTo(int left, int top);
    // The window system moved the window (the user dragged it): the model takes its place. No
    // event runs, and the view is not told (the window stands there already).
    void userMoved(int left, int top);

    bool visible() const { return visible_; }
    void show(bool on);
    bool enabled() const { return enabled_; }
    void enable(bool on);
    bool topmost() const { return topmost_; }
    void setTopmost(bool on);
    bool minimized() const { return minimized_; }
    void minimize();
    void restore();
    bool active() const;
    void activate();  // SETACTIVEWINDOW / SETFOREGROUNDWINDOW
    const Bytes& caption() const { return caption_; }
    void setCaption(const Bytes& caption);
    int pointer() const { return pointer_; }
    // A pointer loaded from a cursor file (program name); "" for the stock pointers.
    const Bytes& pointerFile() const { return pointerFile_; }
    void setPointer(int kind);  // 0 normal, 2 busy, 1 hand
    // The pointer from a cursor file ("XR_SYSTEM\\Hand.cur"); where the file is missing or not a
    // cursor, the platform's pointing hand stands in.
    void setPointerFromFile(const Bytes& cursorFile);
    int imeMode() const { return imeMode_; }
    void setImeMode(int mode);

    // Gives the focus to the form itself (no procedure runs for that).
    void focusSelf();

    // Keyboard routing: the next/previous visible, enabled tab stop in creation order; past the
    // last one the form itself takes the focus, and the next Tab goes on from the first.
    void tab(bool backwards);

    // The user clicked the client area outside controls (MOUSEDOWN then CLICK), moved the mouse,
    // double-clicked the form.
    void userMouseDown(float x, float y, int button = 1);
    void userMouseMove(float x, float y);
    void userDoubleClick();
    // The close box: runs QUERYCLOSE at once; true when the window may close. The close box of a
    // disabled window is out of reach (false, nothing runs).
    bool userRequestClose();
    // The user resized a sizable window to this client size: the canvas follows, RESIZE is raised.
    void userResized(int clientWidth, int clientHeight);

    // Where the current event's pointer was (CLICK position), client pixels.
    float eventX() const { return eventX_; }
    float eventY() const { return eventY_; }

    // True while the window lives; handles to its controls keep it to learn when it is gone.
    std::shared_ptr<const bool> liveness() const { return alive_; }

private:
    // Run-time bookkeeping.
    friend class Runtime;
    friend struct TestAccess;
    // Handlers resolved when the form is created: index by Ev.
    std::array<const Procedure*, kEventKinds> procs{};
    void notify(Aspect a);
    // Runs QUERYCLOSE at once with this reason; true when the window may close.
    bool closeRequest(int reason);
    float eventX_ = 0, eventY_ = 0;

    Runtime& rt_;
    FormDef def_;
    std::uint64_t serial_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<Control*> timers_;
    std::unique_ptr<Canvas> canvas_;
    int clientW_ = 0, clientH_ = 0;
    int left_ = 0, top_ = 0;
    bool visible_ = false, enabled_ = true, topmost_ = false, minimized_ = false;
    Bytes caption_;
    int pointer_ = 0;
    Bytes pointerFile_;
    int imeMode_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A window that comes and goes, as the program holds it (a window object variable): empty until a
// window is created into it, and empty again once that window is gone, never a pointer into a
// closed window. Reaching the window of an empty holder raises 1017.
class FormRef {
public:
    FormRef() = default;
    FormRef(Form& form) : alive_(form.liveness()), form_(&form) {}  // NOLINT: a holder takes a window

    Form* get() const { return form_ && *alive_ ? form_ : nullptr; }
    operator Form*() const { return get(); }  // NOLINT: where a window or none is asked for
    Form& operator*() const;
    Form* operator->() const { return &**this; }

private:
    std::shared_ptr<const bool> alive_;
    Form* form_ = nullptr;
};

// A control of a window that comes and goes, as the program holds it: it says when its window is
// gone instead of pointing into a closed window. Reaching a gone control raises 1017.
class ControlRef {
public:
    ControlRef() = default;
    explicit ControlRef(Control& control) : alive_(control.form().liveness()), control_(&control) {}

    bool gone() const { return !control_ || !*alive_; }
    Control& operator*() const;
    Control* operator->() const { return &**this; }

private:
    std::shared_ptr<const bool> alive_;
    Control* control_ = nullptr;
};

}  // namespace rt
