#include "rt/qt/printer_qt.hpp"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <cmath>

#include "rt/error.hpp"
#include "rt/identity.hpp"
#include "rt/services.hpp"
#include "rt/text.hpp"
#include "rt/page_painter.hpp"
#include "rt/paths.hpp"
#include "rt/qt/qtext.hpp"
#include "rt/qt/view.hpp"

namespace rt::qt {

namespace {

// Resolution of the PDF files written (dots per inch).
constexpr int kPdfDpi = 1200;
// A PDF page's printable area lies a quarter inch (250 page units) in from the paper's edges, as
// on a printer, so that a page drawn for a printer lands at the same place on paper.
constexpr qreal kPdfMarginMm = 6.35;

bool printerSetUp() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

}  // namespace

// The open document; members end in reverse order: the page, then the painter, then the device,
// then the file (which without a commit removes its temporary copy).
struct QtPrinter::Document {
    std::unique_ptr<QSaveFile> file;  // PDF only
    std::unique_ptr<QPdfWriter> pdf;
    QPagedPaintDevice* device = nullptr;
    QPainter painter;
    std::unique_ptr<Page> page;
    int pages = 0;
};

QtPrinter::QtPrinter() = default;
QtPrinter::~QtPrinter() { abort(); }

void QtPrinter::setUp() {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPageSize(QPageSize(QPageSize::A4));
    printer_->setPageOrientation(QPageLayout::Portrait);
}

int QtPrinter::printDialog(Form* owner) {
    if (!printer_) setUp();
    chosenPdf_.clear();
    openWhenWritten_ = false;
    const QByteArray forced = qgetenv(identity().variable("PRINT_PDF").c_str());
    if (!forced.isEmpty()) {
        chosenPdf_ = forced.toStdString();
        return 1;
    }
    const bool noPrinter = !printerSetUp();
    if (noPrinter) {
        if (dialogs_)
            dialogs_->messageBox(owner, "NO PRINTER", sj(u8"プリンタが見つかりません。PDFファイルに印刷できます。"),
                                 box::Ok, box::IconInformation);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(QDir::current().absoluteFilePath(QStringLiteral("PRINTER.pdf")));
    }
    QWidget* parent = nullptr;
    if (view_) {
        view_->syncPictures();
        parent = owner ? view_->window(*owner) : nullptr;
        if (parent && !parent->isVisible()) parent = nullptr;
    }
    QPrintDialog dialog(printer_.get(), parent);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted) return 0;
    if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty()) {
        chosenPdf_ = printer_->outputFileName().toStdString();
        openWhenWritten_ = noPrinter;
    }
    return 1;
}

void QtPrinter::startDocument(const Bytes& title, const Bytes& pdfFile) {
    abort();  // a document left open is dropped, never sent half done
    if (!printer_ && pdfFile.empty()) setUp();
    auto d = std::make_unique<Document>();
    // The PDF file asked for, the file chosen in the print dialog, or the service's own file when
    // there is no printer.
    QString pdfPath;
    if (!pdfFile.empty()) pdfPath = QString::fromStdString(nativePath(pdfFile));
    else if (!chosenPdf_.empty()) pdfPath = QString::fromStdString(chosenPdf_);
    else if (!printerSetUp()) pdfPath = QString::fromStdString(fallbackPdf_);
    if (!pdfPath.isEmpty()) {
        d->file = std::make_unique<QSaveFile>(pdfPath);
        if (!d->file->open(QIODevice::WriteOnly)) raise(err::AccessDenied);
        d->pdf = std::make_unique<QPdfWriter>(d->file.get());
        d->pdf->setResolution(kPdfDpi);
        d->pdf->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                                          QPageLayout::Millimeter));
        d->pdf->setTitle(qstr(title));
        d->pdf->setCreator(QCoreApplication::applicationName());
        d->device = d->pdf.get();
    } else {
        printer_->setDocName(qstr(title));
        d->device = printer_.get();
    }
    if (!d->painter.begin(d->device)) raise(err::PrinterError);
    doc_ = std::move(d);
}

Page& QtPrinter::startPage() {
    if (!doc_) raise(err::PrinterError);
    doc_->page.reset();
    if (doc_->pages++ > 0 && !doc_->device->newPage()) raise(err::PrinterError);
    const QRectF printable = doc_->device->pageLayout().paintRect(QPageLayout::Millimeter);
    const auto mils = [](qreal mm) { return static_cast<int>(std::lround(mm / 25.4 * 1000)); };
    doc_->page = std::make_unique<Page>(std::make_unique<PainterPage>(doc_->painter), mils(printable.width()),
                                        mils(printable.height()), defaultPageFont());
    return *doc_->page;
}

void QtPrinter::endPage() {
    if (doc_) doc_->page.reset();
}

void QtPrinter::endDocument() {
    if (!doc_) return;
    std::unique_ptr<Document> d = std::move(doc_);
    d->page.reset();
    if (!d->painter.end()) raise(err::PrinterError);
    if (d->file && !d->file->commit()) raise(err::PrinterError);
    if (!d->file && printer_->printerState() == QPrinter::Error) raise(err::PrinterError);
    if (d->file && openWhenWritten_) QDesktopServices::openUrl(QUrl::fromLocalFile(d->file->fileName()));
    openWhenWritten_ = false;
}

void QtPrinter::abort() {
    if (!doc_) return;
    std::unique_ptr<Document> d = std::move(doc_);
    d->page.reset();
    if (!d->file) printer_->abort();
    d->painter.end();
    if (d->file) d->file->cancelWriting();
}

}  // namespace rt::qt
