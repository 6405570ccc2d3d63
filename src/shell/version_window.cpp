// The version window FORM12: the program's name and version, the readme, and the inquiry mail.
#include "shell/version_window.hpp"

#include "program/drawing.hpp"
#include "program/windows.hpp"
#include "results/results.hpp"
#include "rt/identity.hpp"
#include "rt/text.hpp"

namespace {

// The contact line "e-mail：" + address counts as a link over 8 pixels per byte.
bool onMailLink(Quorvex& q, float x, float y) {
    const float right = 24 + static_cast<float>(q.shell.INQUIRY_ADDRESS.size() + 8) * 8;
    return 24 < x && x < right && 160 < y && y < 176;
}

// Mail links carry their text as UTF-8, every byte but the unreserved ones percent-encoded.
rt::Bytes percentEncoded(const rt::Bytes& text, const char* alsoKept = "") {
    static const char* const kHex = "0123456789ABCDEF";
    const rt::Bytes kept = rt::Bytes("-._~") + alsoKept;
    rt::Bytes out;
    for (const unsigned char c : rt::toUtf8(text)) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           kept.find(static_cast<char>(c)) != rt::Bytes::npos;
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

void underlinedText(rt::Canvas& c, float x, float y, const rt::Bytes& s, int colour) {
    c.setColor(colour);
    c.setFontUnderline(true);
    c.setPosition(x, y);
    c.print(s);
    c.setFontUnderline(false);
}

constexpr ControlCaption kCaptions[] = {{"BUTTON248", 16, u8"Readme.txt"}, {"BUTTON239", 16, u8"O  K"}};

}  // namespace

namespace shell {

rt::Bytes inquiryMailLink(Quorvex& q) {
    const ShellState& s = q.shell;
    const rt::Bytes subject = "Quorvex ver." + rt::trim(s.PROGRAM_VERSION) + rt::sj(u8" 問い合わせ");
    return "mailto:" + percentEncoded(rt::trim(s.INQUIRY_ADDRESS), "@") +
           "?Subject=" + percentEncoded(rt::trim(subject)) +
           "&body=" + percentEncoded(rt::sj(u8"ＯＳ ：  ") + s.OS_NAME);
}

}  // namespace shell

void FORM12_START(Quorvex& q) {
    rt::Form& form = *q.shell.FORM12;
    captionControls(form, kCaptions, CaptionFace::AsDefined);
    rt::Canvas& c = form.canvas();
    rt::Picture panel;
    panel.loadResource("pnel5");
    c.stretchBlt(0, 0, 400, 260, panel, 0, 0, 620, 380);

    const rt::Bytes contact = rt::sj(u8"e-mail：") + q.shell.INQUIRY_ADDRESS;
    c.setFontSize(14);
    underlinedText(c, 25, 161, contact, 7);
    underlinedText(c, 24, 160, contact, 1);
    c.setColor(0);

    draw::font(c, draw::mincho(), 58, true, true);
    draw::embossed(c, 30, 30, "Quorvex");
    c.setFontSize(30);
    draw::embossed(c, 225, 85, "Ver." + rt::trim(q.shell.PROGRAM_VERSION));
    c.setFontSize(20);
    draw::embossed(c, 75, 120, rt::sj(u8"お問い合わせは下記まで"));
}

void BUTTON239_ON(Quorvex& q) {
    if (rt::Form* form = q.shell.FORM12) form->setImeMode(2);
    closeIntoMainWindow(q, q.shell.FORM12, KeyField::Focused);
}

void BUTTON248_ON(Quorvex& q) {
    rt::Form& main = *q.program.MAINFORM;
    if (q.rt.alive(q.shell.FORM12)) q.rt.destroyWindow(q.shell.FORM12);
    main.enable(true);
    main.activate();
    main.minimize();
    try {
        q.rt.shell().open(rt::identity().helpFile);
    } catch (const rt::Error&) {
        // No program of our own follows a readme that cannot be shown.
    }
}

void FORM12_MOUSEMOVE(Quorvex& q, rt::EventArgs& a) { q.shell.FORM12->setPointer(onMailLink(q, a.x, a.y) ? 1 : 0); }

// The inquiry mail: the offer to save comes first (Cancel keeps the program and this window);
// then the mail program gets the link and Quorvex ends.
void FORM12_MOUSEDOWN(Quorvex& q, rt::EventArgs& a) {
    if (!onMailLink(q, a.x, a.y)) return;
    if (SAVE_ON_CLOSE(q, q.shell.FORM12) == SaveOffer::KeepRunning) return;
    rt::Form& main = *q.program.MAINFORM;
    // Every later step is passed over when it fails; the program ends in any case.
    const auto step = [](auto&& f) {
        try {
            f();
        } catch (const rt::Error&) {
        }
    };
    step([&] { q.rt.destroyWindow(q.shell.FORM12); });
    step([&] {
        main.enable(true);
        main.setTopmost(false);
        main.minimize();
        q.rt.waitTicks(5);
    });
    rt::Bytes mailLink;
    step([&] { mailLink = shell::inquiryMailLink(q); });
    step([&] {
        q.rt.waitTicks(2);
        q.rt.shell().open(mailLink);
        q.rt.waitTicks(5);
    });
    q.rt.waitTicks(5);
    q.rt.endProgram(0);
}
