// The main window's title, the header labels, and the captions of the counting area.
#include <cmath>
#include <cstdio>

#include "program/drawing.hpp"
#include "program/field_text.hpp"
#include "program/windows.hpp"
#include "rt/text.hpp"
#include "shell/main_face.hpp"

void paintTitleAndHeader(Quorvex& q) {
    rt::Form& main = *q.program.MAINFORM;
    rt::Canvas& c = main.canvas();
    draw::font(c, draw::mincho(), 28, true, true);
    // The title: a dark edge below right, a light edge above left, the text on top.
    draw::text(c, 29, 17, "Quorvex ", 0);
    draw::text(c, 27, 15, "Quorvex ", 7);
    draw::text(c, 28, 16, "Quorvex ", 0);

    c.setFontBold(false);
    c.setFontSize(20);
    const struct {
        float x;
        const char* text;
    } kPatientLabels[] = {{40, "Name"}, {263, "Birthday"}, {465, "Age"}, {560, "Sex"}, {650, "ID"}};
    for (const auto& l : kPatientLabels) draw::shadowed(c, l.x, 71, l.text, 1);

    for (rt::Control* caption : {q.people.BUTTON166, q.people.BUTTON167}) setMinchoFace(*caption, 12);

    c.setFontSize(16);
    draw::shadowed(c, 222, 22, " Date", 0);

    setMinchoFace(*q.program.EDIT156, 14);
    showTodaysDate(q);

    draw::shadowed(c, 40, 45, "Name Of Your Office", 0);
    draw::shadowed(c, 490, 45, "Examination", 0);
}

void paintItemAndSumLabels(Quorvex& q) {
    rt::Canvas& c = q.program.MAINFORM->canvas();
    // Item labels in four rows of eight; the column pitch is 118.5 pixels, halves rounded up.
    for (int i = 1; i <= 32; ++i) {
        const int col = (i - 1) % 8, row = (i - 1) / 8;
        char label[24];  // room for any int, which the compiler cannot rule out for i
        std::snprintf(label, sizeof label, "ITEM_%02d", i);
        draw::shadowed(c, std::floor(65 + 118.5f * static_cast<float>(col) + 0.5f), static_cast<float>(281 + 84 * row),
                       label, 0);
    }
    c.setFontBold(false);
    c.setFontItalic(true);
    c.setFontSize(14);
    for (int g = 1; g <= 3; ++g)
        draw::shadowed(c, static_cast<float>(35 + 309 * (g - 1)), 628, "SUM OF ITEM_" + std::to_string(g), 0);
    c.setFontBold(true);
    c.setFontSize(18);
    draw::shadowed(c, 31, 655, "Total", 0);
    c.setFontBold(false);
    c.setFontSize(14);
    draw::shadowed(c, 300, 655, "Message In Counting", 0);
}
