#pragma once
// The scripted printer: keeps each page's draw log in page units (thousandths of an inch, font
// sizes in points), answers the print dialog from a script, and can be told to fail at the n-th
// drawing call of a document as a printer that went off line would.
#include <deque>
#include <memory>
#include <vector>

#include "rt/printer.hpp"

namespace testing_support {

struct PrintedDocument {
    rt::Bytes title, pdfFile;
    std::vector<std::vector<rt::DrawOp>> pages;  // each page's draw log, in order
};

class ScriptedPrinter : public rt::Printer {
public:
    // The next print dialog answers with this (1 print, 0 cancelled). An unscripted dialog fails
    // the test and answers 0.
    void answerDialog(int answer) { dialogAnswers_.push_back(answer); }
    // The n-th drawing call of the next documents (counted from 1) raises rt::err::PrinterError;
    // 0 never fails.
    void failAtDrawCall(int n) { failAt_ = n; }
    // Text advance on the scripted page: half an em per byte (a double-byte character is one em).
    static float advance(const rt::FontSpec& font, const rt::Bytes& text);

    void setUp() override { ++setUps; }
    int printDialog(rt::Form* owner) override;
    void startDocument(const rt::Bytes& title, const rt::Bytes& pdfFile) override;
    rt::Page& startPage() override;
    void endPage() override;
    void endDocument() override;
    void abort() override;

    std::vector<PrintedDocument> printed;  // documents sent, in order
    PrintedDocument current;               // the document being drawn: its finished pages
    bool documentOpen = false;
    int setUps = 0, dialogsShown = 0, aborted = 0;
    // The surface of the open page, null between pages.
    rt::Page* page() const { return page_.get(); }

private:
    std::deque<int> dialogAnswers_;
    int failAt_ = 0, drawCalls_ = 0;
    std::unique_ptr<rt::Page> page_;
    friend class ScriptedPageBack;
};

}  // namespace testing_support
