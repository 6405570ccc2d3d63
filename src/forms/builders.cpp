#include "forms/forms.hpp"

namespace forms {

rt::ControlDef placed(const char* name, rt::Kind kind, int x, int y, int w, int h,
                      const rt::Bytes& caption) {
    rt::ControlDef d;
    d.name = name;
    d.kind = kind;
    d.x = x;
    d.y = y;
    d.w = w;
    d.h = h;
    d.caption = caption;
    return d;
}

rt::ControlDef checkBox(const char* name, int x, int y, int w, int h, const char* caption) {
    return placed(name, rt::Kind::CheckBox, x, y, w, h, caption);
}

rt::ControlDef edit(const char* name, int x, int y, int w, int h) {
    return placed(name, rt::Kind::Edit, x, y, w, h, "");
}

rt::ControlDef button(const char* name, int x, int y, int w, int h, const rt::Bytes& caption) {
    return placed(name, rt::Kind::Button, x, y, w, h, caption);
}

rt::ControlDef timer(const char* name, int intervalMs) {
    rt::ControlDef d = placed(name, rt::Kind::Timer, 0, 0, 0, 0, "");
    d.visible = false;
    d.tabStop = false;
    d.timerIntervalMs = intervalMs;
    return d;
}

void addQuorvexForms(rt::Runtime& rt) {
    rt.addFormDef(mainform());
    rt.addFormDef(form7());
    rt.addFormDef(form3());
    rt.addFormDef(form12());
}

}  // namespace forms
