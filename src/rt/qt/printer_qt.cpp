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
#include <QPrintEngine>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>

#include "rt/error.hpp"
#include "rt/identity.hpp"
#include "rt/services.hpp"
#include "rt/text.hpp"
#include "rt/page_painter.hpp"
#include "rt/paths.hpp"
#include "rt/qt/print_job.hpp"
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

// The CUPS print engine keeps the options chosen in the print dialog's printer properties under
// this key of its own, as a list of names and values.
constexpr auto kCupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The paper a job goes out on: the one the dialog shows (A4 unless the user chose another), or
// the printer's own paper where the printer cannot take that one.
QPageLayout jobLayout(QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    const QPrinterInfo info(printer);
    const QList<QPageSize> sizes = info.supportedPageSizes();
    const bool taken = sizes.isEmpty() || std::any_of(sizes.begin(), sizes.end(), [&](const QPageSize& s) {
                           return s.isEquivalentTo(layout.pageSize());
                       });
    if (!taken && info.defaultPageSize().isValid()) layout.setPageSize(info.defaultPageSize(), layout.margins());
    return layout;
}

// The job's options: its paper named outright, so that the queue's default paper does not
// replace it, the copies and sides chosen in the dialog, and the printer properties set there
// (a property that names the paper or the sides again gives way to the ones above: the job keeps
// the first option of each setting, see sendPdfJob).
JobOptions jobOptions(QPrinter& printer, const QPageLayout& layout) {
    JobOptions options{{"media", layout.pageSize().key().toStdString()}};
    if (printer.copyCount() > 1) {
        options.emplace_back("copies", std::to_string(printer.copyCount()));
        if (printer.collateCopies()) options.emplace_back("Collate", "True");
    }
    switch (printer.duplex()) {
        case QPrinter::DuplexNone: options.emplace_back("sides", "one-sided"); break;
        case QPrinter::DuplexLongSide: options.emplace_back("sides", "two-sided-long-edge"); break;
        case QPrinter::DuplexShortSide: options.emplace_back("sides", "two-sided-short-edge"); break;
        case QPrinter::DuplexAuto: break;
    }
    if (QPrintEngine* engine = printer.printEngine()) {
        const QStringList chosen = engine->property(kCupsOptionsKey).toStringList();
        for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
            options.emplace_back(chosen[i].toStdString(), chosen[i + 1].toStdString());
    }
    return options;
}

// Whether the user opened a window of the print dialog's own (its printer properties, where the
// paper is chosen) while the dialog was up.
class PropertiesWatch : public QObject {
public:
    explicit PropertiesWatch(QDialog& dialog) : dialog_(dialog) { qApp->installEventFilter(this); }
    ~PropertiesWatch() override { qApp->removeEventFilter(this); }
    PropertiesWatch(const PropertiesWatch&) = delete;
    PropertiesWatch& operator=(const PropertiesWatch&) = delete;
    bool opened() const { return opened_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show && object != &dialog_ && qobject_cast<QDialog*>(object))
            for (QObject* up = object->parent(); up; up = up->parent())
                if (up == &dialog_) opened_ = true;
        return false;
    }

private:
    QDialog& dialog_;
    bool opened_ = false;
};

}  // namespace

// The open document; members end in reverse order: the page, then the painter, then the device,
// then the file (a PDF file without a commit removes its temporary copy; the job's spool file is
// removed once the job is sent or dropped).
struct QtPrinter::Document {
    std::unique_ptr<QSaveFile> file;        // a PDF file asked for
    std::unique_ptr<QTemporaryFile> spool;  // a job for a printer, as PDF
    std::unique_ptr<QPdfWriter> pdf;
    QPagedPaintDevice* device = nullptr;
    QPainter painter;
    std::unique_ptr<Page> page;
    int pages = 0;
    std::string printer;  // the printer the job goes to, as the dialog names it
    std::string title;
    JobOptions options;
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
    const PropertiesWatch watch(dialog);
    if (dialog.exec() != QDialog::Accepted) return 0;
    // The dialog takes the paper of the printer chosen (the queue's default paper, say Letter)
    // unless the user chooses one in its printer properties; the page is laid out for A4.
    if (!watch.opened()) printer_->setPageSize(QPageSize(QPageSize::A4));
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
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm), QPageLayout::Millimeter);
    if (!pdfPath.isEmpty()) {
        d->file = std::make_unique<QSaveFile>(pdfPath);
        if (!d->file->open(QIODevice::WriteOnly)) raise(err::AccessDenied);
        d->pdf = std::make_unique<QPdfWriter>(d->file.get());
    } else {
        // A job for a printer is written as PDF and handed to the scheduler by endDocument, which
        // then knows whether the queue took it.
        d->spool = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("quorvex-job-XXXXXX.pdf")));
        if (!d->spool->open()) raise(err::PrinterError);
        d->pdf = std::make_unique<QPdfWriter>(d->spool.get());
        layout = jobLayout(*printer_);
        d->printer = printer_->printerName().toStdString();
        d->title = qstr(title).toStdString();
        d->options = jobOptions(*printer_, layout);
    }
    d->pdf->setResolution(kPdfDpi);
    d->pdf->setPageLayout(layout);
    d->pdf->setTitle(qstr(title));
    d->pdf->setCreator(QCoreApplication::applicationName());
    d->device = d->pdf.get();
    if (!d->painter.begin(d->device)) raise(err::PrinterError);
    doc_ = std::move(d);
}

Page& QtPrinter::startPage() {
    if (!doc_) raise(err::PrinterError);
    doc_->page.reset();
    if (doc_->pages++ > 0 && !doc_->device->newPage()) raise(err::PrinterError);
    const QRectF printable = doc_->device->pageLayout().paintRect(QPageLayout::Millimeter);
    const auto mils = [](qreal mm) { return static_cast<int>(std::lround(mm / 25.4 * 1000)); };
    int width = mils(printable.width()), height = mils(printable.height());
    // A printable area smaller than the page is laid out for (another paper than A4, or wider
    // margins) takes the whole page shrunk to fit, so nothing of it is cut.
    const double scale = fitToPrintableScale(width, height);
    if (scale < 1) {
        width = kLaidOutWidthMils;
        height = kLaidOutHeightMils;
    }
    doc_->page = std::make_unique<Page>(std::make_unique<PainterPage>(doc_->painter, scale), width, height,
                                        defaultPageFont());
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
    if (d->spool) {
        if (!d->spool->flush()) raise(err::PrinterError);
        // The job counts as printed only once the queue has taken all of it.
        if (!sendPdfJob(d->printer, d->spool->fileName().toStdString(), d->title, d->options).empty())
            raise(err::PrinterError);
    }
    if (d->file && openWhenWritten_) QDesktopServices::openUrl(QUrl::fromLocalFile(d->file->fileName()));
    openWhenWritten_ = false;
}

void QtPrinter::abort() {
    if (!doc_) return;
    std::unique_ptr<Document> d = std::move(doc_);
    d->page.reset();
    d->painter.end();
    if (d->file) d->file->cancelWriting();
}

}  // namespace rt::qt
