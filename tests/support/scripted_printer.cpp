/*
 * A test printer that stands in for rt::Printer. startDocument opens a document and first discards
 * any open one. startPage gives out a Page drawn through ScriptedPageBack, and endPage files that
 * page's draw log into current. endDocument moves current into printed. Print dialogs take their
 * answers from a queue in the order they were scripted.
 */
#include "support/scripted_printer.hpp"

#include <gtest/gtest.h>

#include "rt/error.hpp"

namespace testing_support {

class ScriptedPageBack : public rt::DrawBack {
public:
    explicit ScriptedPageBack(ScriptedPrinter& printer) : printer_(printer) {}
    float textAdvance(const rt::FontSpec& font, const rt::Bytes& text) override {
        return ScriptedPrinter::advance(font, text);
    }
    void draw(const rt::DrawOp&, const rt::DrawArea&, const rt::Picture*) override {
        // One draw counter runs across all pages of a document and is reset only by startDocument.
        // A failAt_ of 0 never matches, because the counter is at least 1 after the increment.
        if (++printer_.drawCalls_ == printer_.failAt_) rt::raise(rt::err::PrinterError);
    }

private:
    ScriptedPrinter& printer_;
};

float ScriptedPrinter::advance(const rt::FontSpec& font, const rt::Bytes& text) {
    // A size of 0 or less falls back to 10. For example, size 12 gives an em of 12*1000/72 ≈ 166.7
    // thousandths, so 4 bytes advance 4*166.7/2 ≈ 333.3.
    const float em = (font.size > 0 ? font.size : 10) * 1000.0f / 72.0f;
    return static_cast<float>(text.size()) * em / 2;
}

int ScriptedPrinter::printDialog(rt::Form*) {
    ++dialogsShown;
    if (dialogAnswers_.empty()) {
        ADD_FAILURE() << "a print dialog was shown that the test did not answer";
        return 0;
    }
    const int answer = dialogAnswers_.front();
    dialogAnswers_.pop_front();
    return answer;
}

void ScriptedPrinter::startDocument(const rt::Bytes& title, const rt::Bytes& pdfFile) {
    // A document left open is dropped and counted in aborted, not sent.
    abort();
    current = {title, pdfFile, {}};
    documentOpen = true;
    drawCalls_ = 0;
}

rt::Page& ScriptedPrinter::startPage() {
    if (!documentOpen) rt::raise(rt::err::PrinterError);
    // Closing the previous page first keeps its log in current.pages.
    if (page_) endPage();
    page_ = std::make_unique<rt::Page>(std::make_unique<ScriptedPageBack>(*this), rt::kA4WidthMils, rt::kA4HeightMils,
                                       rt::defaultPageFont());
    return *page_;
}

void ScriptedPrinter::endPage() {
    if (!page_) return;
    current.pages.push_back(page_->log());
    page_.reset();
}

void ScriptedPrinter::endDocument() {
    if (!documentOpen) return;
    endPage();
    printed.push_back(std::move(current));
    current = {};
    documentOpen = false;
}

void ScriptedPrinter::abort() {
    if (!documentOpen) return;
    page_.reset();
    current = {};
    documentOpen = false;
    ++aborted;
}

}  // namespace testing_support
