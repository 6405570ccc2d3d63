#pragma once
// The real printer: the system's printers through CUPS (QPrinter's print dialog chooses the
// printer, paper and copies; the document is written as PDF and handed to the scheduler as one
// job, see print_job.hpp), or a PDF file when the caller asks for one or no printer is set up. A
// document is written to a temporary file first: an aborted or failed one leaves nothing behind,
// and a job the queue refuses is a printer error.
//
// Without a printer the dialog comes after a box saying so, offering to print to "PRINTER.pdf"
// in the current folder; that file is opened with the desktop's viewer once written. The
// environment variable <prefix>_PRINT_PDF=<file> sends every document to that file with no box
// and no dialog (tests, machines without a screen).
#include <memory>

#include "rt/printer.hpp"

class QPrinter;

namespace rt {
class Dialogs;
}

namespace rt::qt {

class View;

class QtPrinter : public Printer {
public:
    QtPrinter();
    ~QtPrinter() override;
    QtPrinter(const QtPrinter&) = delete;
    QtPrinter& operator=(const QtPrinter&) = delete;

    // The dialog's owner window comes from the view.
    void attachView(View& view) { view_ = &view; }
    // Where a document goes when no printer is set up (a native path).
    void setFallbackPdf(const std::string& path) { fallbackPdf_ = path; }
    // Where the box saying that there is no printer is shown.
    void setDialogs(Dialogs* dialogs) { dialogs_ = dialogs; }

    void setUp() override;
    int printDialog(Form* owner) override;
    void startDocument(const Bytes& title, const Bytes& pdfFile) override;
    Page& startPage() override;
    void endPage() override;
    void endDocument() override;
    void abort() override;

    struct Document;

private:
    View* view_ = nullptr;
    Dialogs* dialogs_ = nullptr;
    std::string chosenPdf_;  // the PDF file the next document goes to ("" the printer)
    bool openWhenWritten_ = false;
    std::unique_ptr<QPrinter> printer_;
    std::string fallbackPdf_;
    std::unique_ptr<Document> doc_;
};

}  // namespace rt::qt
