/*
 * Trims a control's text, and writes today's date, trimmed, into the main window's EDIT156.
 */
#include "program/field_text.hpp"

#include "rt/text.hpp"

// field is dereferenced directly, so it must not be null.
rt::Bytes trimmed(const rt::Control* field) { return rt::trim(field->text()); }

void showTodaysDate(Quorvex& q) {
    const rt::Date today = q.rt.clock().today();
    q.program.EDIT156->setText(rt::trim(rt::dateText(today.year, today.month, today.day)));
}
