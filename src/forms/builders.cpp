#include "forms/forms.hpp"

namespace forms {

rt::ControlDef checkBox(const char* name, int x, int y, int w, int h, const char* caption) {
    rt::ControlDef d;
    d.name = name;
    d.kind = rt::Kind::CheckBox;
    d.x = x;
    d.y = y;
    d.w = w;
    d.h = h;
    d.caption = caption;
    return d;
}

rt::ControlDef timer(const char* name, int intervalMs) {
    rt::ControlDef d;
    d.name = name;
    d.kind = rt::Kind::Timer;
    d.visible = false;
    d.tabStop = false;
    d.timerIntervalMs = intervalMs;
    return d;
}

rt::ControlDef edit(const char* name, int x, int y, int w, int h) {
    rt::ControlDef d;
    d.name = name;
    d.kind = rt::Kind::Edit;
    d.x = x;
    d.y = y;
    d.w = w;
    d.h = h;
    return d;
}

rt::ControlDef button(const char* name, int x, int y, int w, int h, const rt::Bytes& caption) {
    rt::ControlDef d;
    d.name = name;
    d.kind = rt::Kind::Button;
    d.x = x;
    d.y = y;
    d.w = w;
    d.h = h;
    d.caption = caption;
    return d;
}

void addQuorvexForms(rt::Runtime& rt) {
    rt.addFormDef(mainform());
    rt.addFormDef(form7());
    rt.addFormDef(form3());
    rt.addFormDef(form12());
}

}  // namespace forms
