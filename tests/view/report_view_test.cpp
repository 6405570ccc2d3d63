// The report in the real program: PRINTER opens the print window (screenshot), a print button
// writes the page as a PDF file through QUORVEX_PRINT_PDF, read back with poppler (pdfinfo,
// pdffonts, pdfimages, pdftotext -bbox, pdftoppm); without a printer the box and the dialog come, and a
// cancelled dialog prints nothing.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <tuple>
#include <vector>

#include "program/kisodata_file.hpp"
#include "program_harness.hpp"
#include "rt/text.hpp"

namespace view_testing {
namespace {

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;
};

// The page's words with their boxes, as pdftotext -bbox reads them.
std::vector<Word> pdfWords(const QString& pdf) {
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    std::vector<Word> out;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                       m.captured(4).toDouble()});
    }
    return out;
}

// A page position (thousandths of an inch from the printable area) as PDF points from the paper's
// top-left corner.
double pt(double units) { return (units + 250) * 0.072; }

class ReportView : public ProgramViewTest {
protected:
    void SetUp() override {
        for (const char* tool : {"pdfinfo", "pdffonts", "pdfimages", "pdftotext", "pdftoppm"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " (poppler-utils) is not installed";
        ASSERT_NO_FATAL_FAILURE(startCountingQuietly());
        q.people.EDIT84->setText(rt::sj(u8"山田 花子"));
        q.program.MEASUREMENT_NAME = "Report Title";
        for (int k = 1; k <= 35; ++k)
            kisodata::rowName(q.program, k) = k <= 6 || k == 33 ? "Item" + std::to_string(k) : "";
        q.reference.REF_LOWER_MALE(1) = "10";
        q.reference.REF_UPPER_MALE(1) = "20";
        q.reference.REF_LOWER_FEMALE(1) = "10";
        q.reference.REF_UPPER_FEMALE(1) = "20";
        q.program.FACILITY_NAME = "Footer Clinic";
        for (int k = 1; k <= 6; ++k) {
            q.counting.ITEM_COUNT(k) = 10 * k;
            q.counting.bound.items[static_cast<size_t>(k)].count->setText(std::to_string(10 * k));
        }
        q.reference.REF_LOWER_MALE(2) = "10";
        q.reference.REF_LOWER_FEMALE(2) = "12";
        kisodata::optionalValueName(q.program, 1) = "Option1";
        q.program.OPTIONAL_VALUE_FIELD(1)->setText("4.2");
        q.reference.REF_LOWER_MALE(36) = "5";
        q.reference.REF_UPPER_MALE(36) = "9";
        q.program.COMMENT_NAME(1) = "Findings";
        q.images.IMAGE_SHEET_TEXT(9) = "A comment line of the first box";
        q.images.COMMENT_LINE(1) = "First comment of the record";
        q.images.COMMENT_LINE(2) = "Ends\x82";  // the first half of a character, alone
        // Two pictures: a JPEG (converted to "test1.bmp") far sharper than paper shows at its place,
        // and a BMP, each a colour of its own.
        QImage red(2400, 1800, QImage::Format_RGB32), blue(640, 480, QImage::Format_RGB32);
        red.fill(QColor(220, 30, 30));
        blue.fill(QColor(30, 30, 220));
        ASSERT_TRUE(red.save(QStringLiteral("photo.jpg"), "JPEG"));
        ASSERT_TRUE(blue.save(QStringLiteral("scan.bmp"), "BMP"));
        q.images.IMAGE_PATH(1) = "photo.jpg";
        q.images.IMAGE_PATH(3) = "scan.bmp";
        q.images.IMAGE_SHEET_TEXT(1) = "Photo caption";
    }
    void TearDown() override { qunsetenv("QUORVEX_PRINT_PDF"); }

    void clickWidget(rt::Form& form, const char* name) {
        QWidget* w = view.widget(form.control(name));
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
        runLoop();
    }
    QString pdf() const { return QDir(out.path()).filePath(QStringLiteral("report.pdf")); }

    QTemporaryDir out;
};

TEST_F(ReportView, PrintsThePageAsPdf) {
    qputenv("QUORVEX_PRINT_PDF", pdf().toLocal8Bit());
    clickWidget(*q.program.MAINFORM, "BUTTON171");
    ASSERT_NE(q.program.FORM15.get(), nullptr);
    QWidget* window = view.window(*q.program.FORM15);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    saveScreenshot(window->grab().toImage(), "report_print_window.png");
    // A close request (Alt+F4, the window manager) is not a way out: the buttons are.
    window->close();
    runLoop();
    ASSERT_NE(q.program.FORM15.get(), nullptr);
    EXPECT_TRUE(view.window(*q.program.FORM15)->isVisible());

    clickWidget(*q.program.FORM15, "BUTTON244");
    EXPECT_EQ(q.program.FORM15.get(), nullptr);
    EXPECT_TRUE(q.program.MAINFORM->enabled());
    ASSERT_TRUE(QFile::exists(pdf()));

    const QString info = run(QStringLiteral("pdfinfo"), {pdf()});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+PRINTER\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();

    // Every font embedded: the "emb" column says yes on every row.
    const QStringList fonts = run(QStringLiteral("pdffonts"), {pdf()}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(fonts.size(), 2);
    for (int i = 2; i < fonts.size(); ++i)
        EXPECT_TRUE(fonts[i].contains(QStringLiteral(" yes "))) << fonts[i].toStdString();

    // Texts where the mapping puts them.
    struct Expect {
        const char* word;
        double x, y;
    };
    const std::vector<Word> words = pdfWords(pdf());
    for (const Expect& e :
         {Expect{"Item1", 180, 4700}, Expect{"Item33", 180, 4700 + 6 * 180}, Expect{"Footer", 80, 11044},
          Expect{"Report", 2048 - 114 * 6, 140}, Expect{"Option1", 180, 2300},
          Expect{"First", 180, 180 * 7 + 4820 + 200}, Expect{"Photo", 4240, 4220 + 2572}}) {
        SCOPED_TRACE(e.word);
        const auto it = std::find_if(words.begin(), words.end(),
                                     [&](const Word& w) { return w.text == QLatin1String(e.word); });
        ASSERT_NE(it, words.end());
        EXPECT_NEAR(it->xMin, pt(e.x), 1.0);
        // The word's box starts at the glyphs' top, a little below the cell's top.
        EXPECT_NEAR(it->yMin, pt(e.y), 3.0);
    }

    // A lone first half of a character is not printed; nothing stands in for it.
    EXPECT_TRUE(std::any_of(words.begin(), words.end(), [](const Word& w) { return w.text == QLatin1String("Ends"); }));
    EXPECT_FALSE(std::any_of(words.begin(), words.end(), [](const Word& w) { return w.text.contains(QChar(0xFFFD)); }));

    // The pictures go onto the page at no more than 300 dots an inch of their printed size (3.4 x
    // 2.552 inches): the JPEG reduced to 1020 x 765, the smaller BMP as it is.
    const QStringList images =
        run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf()}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList sizes;
    for (qsizetype i = 2; i < images.size(); ++i) {
        const QStringList columns = images[i].simplified().split(QLatin1Char(' '));
        ASSERT_GT(columns.size(), 13) << images[i].toStdString();
        sizes << columns[3] + QLatin1Char('x') + columns[4];
        EXPECT_LE(columns[12].toInt(), 300) << images[i].toStdString();
        EXPECT_LE(columns[13].toInt(), 300) << images[i].toStdString();
    }
    EXPECT_EQ(sizes, (QStringList{QStringLiteral("1020x765"), QStringLiteral("640x480")}));

    // Pixels at 100 dpi: the shade beside the optional rows, the item band above its headings.
    const QString png = QDir(out.path()).filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                                     QStringLiteral("-singlefile"), pdf(), png});
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    saveScreenshot(page, "report_page.png");
    // The tables' cells at 300 dpi, to read the small range lines.
    const QString detail = QDir(out.path()).filePath(QStringLiteral("detail"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-x"), QStringLiteral("0"),
         QStringLiteral("-y"), QStringLiteral("600"), QStringLiteral("-W"), QStringLiteral("1300"),
         QStringLiteral("-H"), QStringLiteral("1300"), QStringLiteral("-singlefile"), pdf(), detail});
    saveScreenshot(QImage(detail + QStringLiteral(".png")), "report_page_tables.png");
    const auto at = [&](double x, double y) { return page.pixelColor(int(pt(x) * 100 / 72), int(pt(y) * 100 / 72)); };
    EXPECT_EQ(at(130, 2400), QColor(254, 241, 254));
    EXPECT_EQ(at(200, 4490), QColor(0, 255, 255));
    // The pictures fill their places: the JPEG the upper one, the BMP the lower one.
    const QColor photo = at(4240 + 1700, 4220 + 1276), scan = at(4240 + 1700, 7616 + 1276);
    EXPECT_GT(photo.red(), 180);
    EXPECT_LT(photo.blue(), 80);
    EXPECT_GT(scan.blue(), 180);
    EXPECT_LT(scan.red(), 80);
}

// Comment lines longer than their frame print whole and inside it on paper: every character is in
// the PDF's text, and every glyph box ends inside the frame (the right-hand panel's line at 7680,
// the comment box's at 4000), as far from it as the line starts from the frame's left edge.
TEST_F(ReportView, LongCommentLinesPrintWholeInsideTheirFrames) {
    const QString panel50 = QStringLiteral("Panel50-") + QString(42, QLatin1Char('x'));
    const QString panel46 = QStringLiteral("Panel46-") + QString(38, QLatin1Char('y'));
    const QString box99 = QStringLiteral("Box99-") + QString(93, QLatin1Char('z'));
    q.images.IMAGE_SHEET_TEXT(10) = panel50.toStdString();
    q.images.IMAGE_SHEET_TEXT(18) = panel46.toStdString();
    q.images.COMMENT_LINE(3) = box99.toStdString();
    qputenv("QUORVEX_PRINT_PDF", pdf().toLocal8Bit());
    clickWidget(*q.program.MAINFORM, "BUTTON171");
    clickWidget(*q.program.FORM15, "BUTTON245");
    ASSERT_TRUE(QFile::exists(pdf()));

    const std::vector<Word> words = pdfWords(pdf());
    struct Line {
        const QString& text;
        double left, frameRight, inset;
    } lines[] = {{panel50, 4280, 7680, 80}, {panel46, 4280, 7680, 80}, {box99, 180, 4000, 100}};
    for (const Line& l : lines) {
        SCOPED_TRACE(l.text.toStdString());
        const auto it = std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.text == l.text; });
        const bool found = it != words.end();
        EXPECT_TRUE(found) << "the line is not on the page whole";
        if (!found) continue;
        EXPECT_NEAR(it->xMin, pt(l.left), 1.0);
        EXPECT_LE(it->xMax, pt(l.frameRight));
        EXPECT_NEAR(it->xMax, pt(l.frameRight - l.inset), 1.5);
    }
    // The upper half of the page at 100 dpi, to look at the narrowed lines.
    const QString png = QDir(out.path()).filePath(QStringLiteral("narrowed"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-H"),
         QStringLiteral("560"), QStringLiteral("-singlefile"), pdf(), png});
    saveScreenshot(QImage(png + QStringLiteral(".png")), "report_narrowed_lines.png");
}

// Each caption of the print window fits its button: the one wider than its button is narrowed
// across (its height kept) until it ends inside the button, the others are left as they are.
TEST_F(ReportView, ThePrintWindowsCaptionsFitTheirButtons) {
    clickWidget(*q.program.MAINFORM, "BUTTON171");
    ASSERT_NE(q.program.FORM15.get(), nullptr);
    const struct {
        const char* button;
        bool narrowed;
    } buttons[] = {{"BUTTON244", false}, {"BUTTON245", false}, {"BUTTON252", true}, {"BUTTON246", false}};
    for (const auto& b : buttons) {
        auto* button = qobject_cast<QPushButton*>(view.widget(q.program.FORM15->control(b.button)));
        ASSERT_NE(button, nullptr) << b.button;
        QStyleOptionButton option;
        option.initFrom(button);
        const int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
        EXPECT_LE(QFontMetricsF(button->font()).horizontalAdvance(button->text()), room) << b.button;
        const int stretch = button->font().stretch();  // AnyStretch (0): as the face is
        EXPECT_EQ(stretch > QFont::AnyStretch && stretch < QFont::Unstretched, b.narrowed) << b.button;
        QFont whole = button->font();
        whole.setStretch(QFont::Unstretched);
        EXPECT_EQ(QFontMetricsF(whole).horizontalAdvance(button->text()) > room, b.narrowed) << b.button;
        EXPECT_EQ(QFontInfo(button->font()).pointSizeF(), QFontInfo(whole).pointSizeF()) << b.button;
    }
    saveScreenshot(view.window(*q.program.FORM15)->grab().toImage(), "report_print_window_captions.png");
    clickWidget(*q.program.FORM15, "BUTTON246");
    EXPECT_EQ(q.program.FORM15.get(), nullptr);
}

// A PDF file that cannot be written is a print error: the box says so, no file is left, and the
// main window is back as after a print.
TEST_F(ReportView, UnwritablePdfIsAPrintError) {
    const QString target = QDir(out.path()).filePath(QStringLiteral("missing/folder/report.pdf"));
    qputenv("QUORVEX_PRINT_PDF", target.toLocal8Bit());
    clickWidget(*q.program.MAINFORM, "BUTTON171");
    ASSERT_NE(q.program.FORM15.get(), nullptr);
    QString title, text;
    int tries = 0;
    std::function<void()> answer = [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            box->accept();
        } else if (++tries < 250) {
            QTimer::singleShot(20, answer);
        }
    };
    QTimer::singleShot(20, answer);
    clickWidget(*q.program.FORM15, "BUTTON245");
    EXPECT_EQ(title, QStringLiteral("PRINT ERROR"));
    EXPECT_EQ(text, QStringLiteral("印刷中にエラーが発生したため、印刷を中止しました。"));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(q.program.FORM15.get(), nullptr);
    EXPECT_TRUE(q.program.MAINFORM->enabled());
}

TEST_F(ReportView, NoPrinterBoxThenTheDialogCancelled) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    q.people.EDIT84->setText("Name");
    clickWidget(*q.program.MAINFORM, "BUTTON171");
    ASSERT_NE(q.program.FORM15.get(), nullptr);
    QString boxTitle, boxText;
    bool dialogSeen = false;
    int tries = 0;
    // The box first, then the print dialog; each answered when it is up.
    std::function<void()> answer = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxTitle = box->windowTitle();
            boxText = box->text();
            box->accept();
        } else if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
            dialogSeen = true;
            dialog->reject();
            return;
        }
        if (++tries < 250) QTimer::singleShot(20, answer);
    };
    QTimer::singleShot(20, answer);
    clickWidget(*q.program.FORM15, "BUTTON244");
    EXPECT_EQ(boxTitle, QStringLiteral("NO PRINTER"));
    EXPECT_EQ(boxText, QStringLiteral("プリンタが見つかりません。PDFファイルに印刷できます。"));
    EXPECT_TRUE(dialogSeen);
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("PRINTER.pdf"))));
    EXPECT_EQ(q.program.FORM15.get(), nullptr);
    EXPECT_TRUE(q.program.MAINFORM->enabled());
}

}  // namespace
}  // namespace view_testing

namespace view_testing {
namespace {

// The report printed through the print dialog to a real queue: the private print scheduler that
// the X server pass starts (scripts/cupsd.sh) with its PDF-writing queue QVPDF, which writes each
// job it prints into the scheduler's folder. Each test puts the queue into the state it needs and
// back. The offscreen pass has no scheduler: there these tests are skipped; in the X server pass a
// missing scheduler fails them, unless the pass runs as a user the queue's writer refuses
// (scripts/cupsd.sh says so in the scheduler's folder).
class PrintQueue : public ReportView {
protected:
    void SetUp() override {
        if (qgetenv("CUPS_SERVER").isEmpty()) GTEST_SKIP() << "the print queue is tried in the X server pass";
        if (QFile unavailable(QStringLiteral(QV_PRINTER_DIR "/unavailable")); unavailable.open(QIODevice::ReadOnly))
            GTEST_SKIP() << unavailable.readAll().trimmed().toStdString();
        ASSERT_TRUE(QFile::exists(QStringLiteral(QV_PRINTER_DIR "/server")))
            << "the private print scheduler is not running (scripts/cupsd.sh start " QV_PRINTER_DIR ")";
        ReportView::SetUp();
        if (IsSkipped()) FAIL() << "a part of the print test is missing";
        ASSERT_TRUE(queue({QStringLiteral("cupsenable"), QStringLiteral("QVPDF")}));
        ASSERT_TRUE(queue({QStringLiteral("cupsaccept"), QStringLiteral("QVPDF")}));
        ASSERT_TRUE(paper("A4"));
        printedBefore = printed().size();
    }
    void TearDown() override {
        queue({QStringLiteral("cupsaccept"), QStringLiteral("QVPDF")});
        paper("A4");
        ReportView::TearDown();
    }
    static bool queue(QStringList command) {
        QProcess p;
        p.start(command.takeFirst(), command);
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    static bool paper(const char* size) {
        return queue({QStringLiteral("lpadmin"), QStringLiteral("-p"), QStringLiteral("QVPDF"), QStringLiteral("-o"),
                      QStringLiteral("PageSize=") + QLatin1String(size)});
    }
    // The PDF files the queue has written, oldest first.
    static QStringList printed() {
        QDir dir(QStringLiteral(QV_PRINTER_DIR "/out"));
        QStringList files;
        for (const QFileInfo& f :
             dir.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed))
            files << f.absoluteFilePath();
        return files;
    }
    // The file the queue wrote for the job printed last (waits for the queue, a bounded number of
    // tries); empty when none came.
    QString waitForPrintout() {
        for (int i = 0; i < 600 && printed().size() <= printedBefore; ++i) QTest::qWait(100);
        const QStringList files = printed();
        if (files.size() <= printedBefore) return {};
        // The writer names the file first and fills it after: wait until it reads as a PDF.
        for (int i = 0; i < 300 && run(QStringLiteral("pdfinfo"), {files.last()}).isEmpty(); ++i) QTest::qWait(100);
        return files.last();
    }
    // Presses a print button of the print window and answers what comes: the print dialog with
    // Print (after `chooseInDialog`), a box with OK (its title kept in boxTitle).
    void printThroughTheDialog(std::function<void(QPrintDialog&)> chooseInDialog = {}) {
        clickWidget(*q.program.MAINFORM, "BUTTON171");
        ASSERT_NE(q.program.FORM15.get(), nullptr);
        choose = std::move(chooseInDialog);
        tries = 0;
        QTimer::singleShot(20, &answerer, [this] { answer(); });
        clickWidget(*q.program.FORM15, "BUTTON245");
        runLoop();
    }
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
            dialogSeen = true;
            if (choose) choose(*dialog);
            dialog->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxTitle = box->windowTitle();
            box->accept();
            return;
        }
        if (++tries < 500) QTimer::singleShot(20, &answerer, [this] { answer(); });
    }
    // The document of the job sent last, as the scheduler keeps it.
    static QString lastSpooled() {
        const QFileInfoList files = QDir(QStringLiteral(QV_PRINTER_DIR "/spool"))
                                        .entryInfoList({QStringLiteral("d*")}, QDir::Files,
                                                       QDir::Name | QDir::Reversed);
        return files.isEmpty() ? QString() : files.first().absoluteFilePath();
    }
    // The page size pdfinfo reads, e.g. "595.276 x 841.89 pts (A4)".
    static QString pageSize(const QString& file) {
        static const QRegularExpression size(QStringLiteral("Page size:\\s+([^\\n]*)\\n"));
        return size.match(run(QStringLiteral("pdfinfo"), {file})).captured(1);
    }

    qsizetype printedBefore = 0;
    bool dialogSeen = false;
    QString boxTitle;
    std::function<void(QPrintDialog&)> choose;
    int tries = 0;
    QObject answerer;  // the answers' timers end with the test
};

// An accepting queue prints the page on A4, the footer on it; the queue's own default paper (Letter)
// changes nothing, since the job names its paper.
TEST_F(PrintQueue, ThePagePrintsOnA4WhateverTheQueuesDefaultPaper) {
    for (const char* queueDefault : {"A4", "Letter"}) {
        SCOPED_TRACE(queueDefault);
        ASSERT_TRUE(paper(queueDefault));
        printedBefore = printed().size();
        dialogSeen = false;
        boxTitle.clear();
        printThroughTheDialog();
        EXPECT_TRUE(dialogSeen);
        EXPECT_EQ(boxTitle, QString());
        EXPECT_EQ(q.program.FORM15.get(), nullptr);
        EXPECT_TRUE(q.program.MAINFORM->enabled());
        const QString file = waitForPrintout();
        ASSERT_FALSE(file.isEmpty()) << "the queue printed nothing";
        EXPECT_TRUE(pageSize(file).endsWith(QStringLiteral("(A4)"))) << pageSize(file).toStdString();
        // The document as the queue took it (the writer's own PDF keeps no text to read): the
        // footer stands on the page.
        const QString spooled = lastSpooled();
        EXPECT_TRUE(pageSize(spooled).endsWith(QStringLiteral("(A4)"))) << pageSize(spooled).toStdString();
        const std::vector<Word> words = pdfWords(spooled);
        const auto footer = std::find_if(words.begin(), words.end(),
                                         [](const Word& w) { return w.text == QLatin1String("Footer"); });
        ASSERT_NE(footer, words.end()) << "the footer is not on the page";
        EXPECT_LT(footer->yMin, 842);  // on the page, from the queue's printable area down
    }
}

// A queue that refuses jobs is a print error: the box says so, nothing is printed, and the screen
// is back as after a print.
TEST_F(PrintQueue, AQueueThatRefusesTheJobIsAPrintError) {
    ASSERT_TRUE(queue({QStringLiteral("cupsreject"), QStringLiteral("QVPDF")}));
    printThroughTheDialog();
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(boxTitle, QStringLiteral("PRINT ERROR"));
    EXPECT_EQ(q.program.FORM15.get(), nullptr);
    EXPECT_TRUE(q.program.MAINFORM->enabled());
    EXPECT_EQ(printed().size(), printedBefore);
}

// Options saved for the default destination with lpoptions: the user's default queue, or a printer
// instance (its queue with options of its own), which the dialog offers. The job goes to the queue
// with the saved options under the dialog's own; a saved paper or sides, under whatever name lpoptions
// keeps it, never replaces the A4 the page is laid out for, or the dialog's sides. The print library
// reads the saved options from HOME and CUPS_SERVERROOT, whose places it takes once, at its first
// call in the process: the test points both at a folder of its own before anything prints (ctest
// runs each test in a process of its own) and writes the saved options there for each row; the
// folder goes with the test.
class PrintWithSavedOptions : public PrintQueue {
protected:
    void SetUp() override {
        if (qgetenv("CUPS_SERVER").isEmpty()) GTEST_SKIP() << "the print queue is tried in the X server pass";
        ASSERT_TRUE(settings.isValid());
        for (const char* name : {"HOME", "CUPS_SERVERROOT"}) {
            saved.emplace_back(name, qEnvironmentVariableIsSet(name), qgetenv(name));
            qputenv(name, QFile::encodeName(settings.path()));
        }
        PrintQueue::SetUp();
    }
    void TearDown() override {
        PrintQueue::TearDown();
        for (const auto& [name, set, value] : saved)
            if (set) qputenv(name, value);
            else qunsetenv(name);
    }
    // Makes `destination` the default with `options` saved for it, and nothing else saved.
    bool saveForDestination(const QString& destination, const QStringList& options) {
        for (const char* file : {"lpoptions", ".cups/lpoptions"})
            QFile::remove(QDir(settings.path()).filePath(QLatin1String(file)));
        QStringList save{QStringLiteral("lpoptions"), QStringLiteral("-p"), destination};
        for (const QString& option : options) save << QStringLiteral("-o") << option;
        return queue(save) && queue({QStringLiteral("lpoptions"), QStringLiteral("-d"), destination});
    }
    // The scheduler's records of its jobs (their control files), oldest first.
    static QFileInfoList jobRecords() {
        return QDir(QStringLiteral(QV_PRINTER_DIR "/spool"))
            .entryInfoList({QStringLiteral("c*")}, QDir::Files, QDir::Name);
    }
    // The record of the job sent last, which the scheduler writes a moment after the job came in
    // (waits a bounded number of tries); empty when none came.
    QByteArray waitForJobRecord() const {
        for (int i = 0; i < 600 && jobRecords().size() <= recordsBefore; ++i) QTest::qWait(100);
        const QFileInfoList records = jobRecords();
        QFile file(records.isEmpty() ? QString() : records.last().absoluteFilePath());
        return records.size() > recordsBefore && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // An attribute's value in a job record (IPP: a tag, the name's length and the name, the
    // value's length and the value); empty when the job has no such attribute.
    static QByteArray attribute(const QByteArray& record, const char* name) {
        const QByteArray key = QByteArray(1, '\0') + static_cast<char>(std::strlen(name)) + name;
        const qsizetype at = record.indexOf(key);
        const qsizetype value = at + key.size() + 2;
        if (at < 0 || value > record.size()) return {};
        return record.mid(value, static_cast<uchar>(record[value - 2]) * 256 + static_cast<uchar>(record[value - 1]));
    }

    QTemporaryDir settings;
    std::vector<std::tuple<const char*, bool, QByteArray>> saved;
    qsizetype recordsBefore = 0;
};

struct SavedOptionCase {
    const char* destination;  // the default destination, the options saved for it
    const char* option;       // saved beside a draft print quality: name=value
};

TEST_F(PrintWithSavedOptions, TheSavedOptionsApplyButThePageStaysA4WithItsLastLine) {
    const SavedOptionCase cases[] = {
        {"QVPDF", "PageSize=Letter"},
        {"QVPDF", "PageRegion=Letter"},
        {"QVPDF", "media=Letter"},
        {"QVPDF", "Duplex=DuplexNoTumble"},
        {"QVPDF/letterpaper", "PageSize=Letter"},
        {"QVPDF/letterpaper", "PageRegion=Letter"},
        {"QVPDF/letterpaper", "media=Letter"},
        {"QVPDF/letterpaper", "Duplex=DuplexNoTumble"},
    };
    // One row's failure stops that row only.
    const auto row = [this](const SavedOptionCase& c) {
        const QString destination = QLatin1String(c.destination), option = QLatin1String(c.option);
        ASSERT_TRUE(saveForDestination(destination, {QStringLiteral("print-quality=3"), option}));
        ASSERT_EQ(QPrinterInfo::defaultPrinterName(), destination)
            << "the print library read its settings before the test pointed it at its own";
        printedBefore = printed().size();
        recordsBefore = jobRecords().size();
        boxTitle.clear();
        QString offered;
        printThroughTheDialog([&](QPrintDialog& dialog) { offered = dialog.printer()->printerName(); });
        EXPECT_EQ(offered, destination);
        ASSERT_EQ(boxTitle, QString()) << boxTitle.toStdString();
        const QString printout = waitForPrintout();
        ASSERT_FALSE(printout.isEmpty()) << "the queue printed nothing";

        // The job: the saved print quality applies; the paper and sides are the dialog's, and the
        // saved option under another name is not in it.
        const QByteArray job = waitForJobRecord();
        ASSERT_FALSE(job.isEmpty()) << "the scheduler keeps no record of the job";
        EXPECT_EQ(attribute(job, "print-quality"), QByteArray("\0\0\0\3", 4));  // saved: draft
        EXPECT_EQ(attribute(job, "media"), QByteArray("A4"));
        EXPECT_EQ(attribute(job, "sides"), QByteArray("one-sided"));
        const QByteArray savedName = option.section(QLatin1Char('='), 0, 0).toLatin1();
        if (savedName != "media") {
            EXPECT_EQ(attribute(job, savedName.constData()), QByteArray());
        }

        // The printed page is A4 and the report's last line (the footer) is on it where it stands in
        // the document sent. The writer's PDF keeps the glyphs, not their letters: a word of the
        // printout covers the middle of each footer word sent.
        EXPECT_TRUE(pageSize(printout).endsWith(QStringLiteral("(A4)"))) << pageSize(printout).toStdString();
        const std::vector<Word> sent = pdfWords(lastSpooled()), printedWords = pdfWords(printout);
        int footerWords = 0;
        for (const Word& w : sent) {
            if (w.text != QLatin1String("Footer") && w.text != QLatin1String("Clinic")) continue;
            ++footerWords;
            const double x = (w.xMin + w.xMax) / 2, y = (w.yMin + w.yMax) / 2;
            EXPECT_TRUE(
                std::any_of(printedWords.begin(), printedWords.end(),
                            [&](const Word& p) { return p.xMin <= x && x <= p.xMax && p.yMin <= y && y <= p.yMax; }))
                << w.text.toStdString() << " at " << x << ", " << y << " is not on the printed page";
        }
        EXPECT_EQ(footerWords, 2) << "the footer is in the document sent";
    };
    for (const SavedOptionCase& c : cases) {
        SCOPED_TRACE(std::string(c.destination) + " saved with " + c.option);
        row(c);
    }
}

}  // namespace
}  // namespace view_testing
