// The real printer writing a PDF file: texts land where the page's units put them (read back with
// pdftotext), pages follow one another, and an aborted document leaves no file.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QDir>
#include <QPrintDialog>
#include <QTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "rt/error.hpp"
#include "rt/paths.hpp"
#include "rt/qt/printer_qt.hpp"
#include "rt/runtime.hpp"
#include "view_harness.hpp"

namespace {

// One word as pdftotext reports it: its text, its box in points measured from the paper's top-left
// corner, and the page it stood on, counted from 1.
struct Word {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    int page = 0;
};

// The words of a PDF file with their boxes in points, page by page (pdftotext -bbox).
std::vector<Word> pdfWords(const QString& pdf) {
    // pdftotext -bbox writes an HTML listing to standard output ("-"). A timeout after 30 s or a
    // nonzero exit gives an empty list, so callers fail on the word count instead of hanging.
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!run.waitForFinished(30000) || run.exitCode() != 0) return {};
    const QString html = QString::fromUtf8(run.readAllStandardOutput());
    std::vector<Word> words;
    int page = 0;
    // The first alternative matches only a page's opening tag. The second captures a word's four
    // coordinates (1 to 4) and its text (5). A word matched before any page tag would keep page 0.
    static const QRegularExpression item(
        QStringLiteral("<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" "
                       "yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // Only the page alternative matches exactly "<page ". Each one advances the counter, so
        // the words of the first, second and third pages get pages 1, 2 and 3.
        if (m.captured(0) == QStringLiteral("<page ")) {
            ++page;
            continue;
        }
        words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble(), page});
    }
    return words;
}

class PdfPrinter : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP in SetUp skips the test body too, so a machine without poppler reports
        // skipped tests rather than failures.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    QString path(const char* name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
    static rt::Bytes program(const QString& path) { return rt::programName(path.toStdString()); }

    // dir is declared before printer, so the printer is destroyed first and the temporary folder
    // is removed after it.
    QTemporaryDir dir;
    rt::qt::QtPrinter printer;
};

TEST_F(PdfPrinter, TextsLandAtTheirPointOnThePage) {
    // (x, y) in thousandths of an inch from the printable area's top-left, a quarter inch in from
    // the paper's edges; font size in points.
    struct Case {
        const char* text;
        float x, y, points;
    };
    const Case cases[] = {
        {"Origin", 0, 0, 10},    {"Top", 1000, 500, 12},      {"Middle", 4000, 5800, 9},
        {"Big", 2500, 9000, 24}, {"Corner", 6500, 11000, 10},
    };
    const QString file = path("page.pdf");
    printer.startDocument("placement", program(file));
    rt::Page& page = printer.startPage();
    // The printable area is a quarter inch in from each edge, so each dimension loses 250 twice,
    // which makes 500 thousandths.
    EXPECT_EQ(page.width(), rt::kA4WidthMils - 500);
    EXPECT_EQ(page.height(), rt::kA4HeightMils - 500);
    for (const Case& c : cases) {
        page.setFontSize(c.points);
        page.drawTextAt(c.x, c.y, c.text, 0);
    }
    printer.endDocument();

    const std::vector<Word> words = pdfWords(file);
    // Words are compared by index, which relies on pdftotext listing them in the order they were
    // drawn.
    ASSERT_EQ(words.size(), std::size(cases));
    for (size_t i = 0; i < words.size(); ++i) {
        const Case& c = cases[i];
        const Word& w = words[i];
        EXPECT_EQ(w.text, QString::fromLatin1(c.text));
        // Thousandths of an inch from the printable area, plus the 250 margin, times 72/1000. For
        // "Top": (1000 + 250) / 1000 * 72 = 90 points across and (500 + 250) / 1000 * 72 = 54
        // points down.
        EXPECT_NEAR(w.xMin, (c.x + 250) / 1000 * 72, 1.0) << c.text;
        EXPECT_NEAR(w.yMin, (c.y + 250) / 1000 * 72, 1.0) << c.text;
        // The word's box is about one em high: the size is in points.
        EXPECT_NEAR(w.yMax - w.yMin, c.points, c.points * 0.25) << c.text;
    }
}

TEST_F(PdfPrinter, PagesFollowOneAnotherAndTheDrawingsOfEachStayOnIt) {
    const QString file = path("pages.pdf");
    printer.startDocument("pages", program(file));
    for (const char* text : {"first", "second", "third"}) {
        rt::Page& page = printer.startPage();
        // The box and the dashed line produce no words, so exactly three words means each page
        // carries its one text and nothing leaked onto another page.
        page.filledBox(500, 500, 3000, 1500, 0, 14);
        page.line(500, 2000, 7000, 2000, 0, rt::LineStyle::Dashed);
        page.drawTextAt(1000, 3000, text, 0);
        printer.endPage();
    }
    printer.endDocument();
    const std::vector<Word> words = pdfWords(file);
    ASSERT_EQ(words.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(words[static_cast<size_t>(i)].page, i + 1);
    EXPECT_EQ(words[2].text, QStringLiteral("third"));
}

TEST_F(PdfPrinter, AnAbortedDocumentLeavesNoFileAndAnOldOneAsItWas) {
    const QString fresh = path("aborted.pdf"), old = path("old.pdf");
    printer.startDocument("aborted", program(fresh));
    printer.startPage().drawTextAt(1000, 1000, "half", 0);
    printer.abort();
    // An abort before endDocument must not create the target at all.
    EXPECT_FALSE(QFile::exists(fresh));

    {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    printer.startDocument("over the old", program(old));
    printer.startPage().drawTextAt(1000, 1000, "half", 0);
    printer.abort();
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("kept"));
    // Only old.pdf may remain. aborted.pdf and any temporary file the printer used must both be
    // gone.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file is left";
}

TEST_F(PdfPrinter, AFileThatCannotBeWrittenIsRefusedAtTheStart) {
    // number stays 0 when nothing is thrown, so the check fails both on no error and on an error
    // whose number is 0.
    int number = 0;
    try {
        printer.startDocument("nowhere", program(path("missing/folder/x.pdf")));
    } catch (const rt::Error& e) {
        number = e.number;
    }
    EXPECT_NE(number, 0);
}

using view_testing::ViewTest;

TEST_F(ViewTest, ThePrintDialogIsModalOverItsFormAndCancelGivesZero) {
    rt::Form& form = openForm();
    bool seen = false;
    // Without a printer the box saying so comes first; it is acknowledged, then the dialog checked
    // once it is up.
    int tries = 0;
    // answer must be a std::function so it can re-arm itself. It polls every 20 ms, up to 250
    // tries (about 5 s), and accepts any message box it meets until the print dialog is the active
    // modal widget.
    std::function<void()> answer = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) box->accept();
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        if (!dialog && ++tries < 250) {
            QTimer::singleShot(20, answer);
            return;
        }
        // A failed ASSERT here only returns from the lambda. seen then stays false, which fails
        // the test afterwards.
        ASSERT_NE(dialog, nullptr);
        seen = true;
        // A dialog without a parent yields nullptr, which never equals the form's window.
        EXPECT_EQ(dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr, view.window(form));
        // Rejecting the dialog is what makes printDialog return 0.
        dialog->reject();
    };
    // A zero-delay timer fires inside the modal loop that printDialog starts. It cannot fire
    // before printDialog is called.
    QTimer::singleShot(0, answer);
    EXPECT_EQ(rt.printer().printDialog(&form), 0);
    EXPECT_TRUE(seen);
}

}  // namespace
