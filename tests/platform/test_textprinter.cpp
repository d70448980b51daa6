#include "platform/textprinter.h"
#include "startup/statutesprint.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>

namespace {

const PrintFont kArial12{u"Arial"_qs, 12, false, false};
const PrintFont kArial14Bold{u"Arial"_qs, 14, true, false};
const PrintFont kCourier10{u"Courier New"_qs, 10, true, false};

// A PDF in memory, A4 at 600 dots per inch, as the program writes its files.
class PdfPage
{
public:
    PdfPage()
    {
        buffer_.open(QIODevice::WriteOnly);
        pdf_.setResolution(600);
        pdf_.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        painter_.begin(&pdf_);
        printer_ = std::make_unique<ui::TextPrinter>(painter_, pdf_);
        printer_->onDraw = [this](const ui::DrawnText &run) {
            runs << run;
        };
    }
    ~PdfPage() { painter_.end(); }

    ui::TextPrinter &printer() { return *printer_; }
    QFontMetrics metrics(const PrintFont &font) { return QFontMetrics(ui::toQFont(font), &pdf_); }

    QList<ui::DrawnText> runs;

private:
    QBuffer buffer_;
    QPdfWriter pdf_{&buffer_};
    QPainter painter_;
    std::unique_ptr<ui::TextPrinter> printer_;
};

} // namespace

class TestTextPrinter : public QObject
{
    Q_OBJECT

private slots:
    void lineSteps();
    void outputFixesTheFont();
    void ownPageBreaks();
    void formFeedTabAndLineBreak();
    void underlineRunsUnderBlanks();
    void metricsOfTheDevice();
    void statutesLandOnTheirPages();
};

void TestTextPrinter::lineSteps()
{
    PdfPage page;
    ui::TextPrinter &printer = page.printer();
    const int h12 = page.metrics(kArial12).height();
    const int h14 = page.metrics(kArial14Bold).height();
    const int h10 = page.metrics(kCourier10).height();
    QVERIFY(h14 > h12);

    printer.setFont(kArial12);
    printer.write(u"Første");
    printer.endLine(); // a line of text: its height + 2
    printer.endLine(); // an empty line: the font's height
    printer.write(u"Arial ");
    printer.output();
    printer.setFont(kArial14Bold);
    printer.write(u"stor");
    printer.output();
    printer.setFont(kCourier10);
    printer.write(u"liten");
    printer.endLine(); // the tallest piece of the line sets the step
    printer.write(u"Siste");
    printer.output();

    QCOMPARE(page.runs.size(), 5);
    QCOMPARE(page.runs[0].y, 0);
    QCOMPARE(page.runs[1].y, h12 + 2 + h12);
    QCOMPARE(page.runs[2].y, page.runs[1].y); // pieces of one line share its top
    QCOMPARE(page.runs[3].y, page.runs[1].y);
    QCOMPARE(page.runs[2].x, page.metrics(kArial12).horizontalAdvance(u"Arial "_qs));
    QCOMPARE(page.runs[3].x,
             page.runs[2].x + page.metrics(kArial14Bold).horizontalAdvance(u"stor"_qs));
    QCOMPARE(page.runs[3].font, kCourier10);
    QCOMPARE(page.runs[4].y, page.runs[1].y + h14 + 2);
    QCOMPARE(page.runs[4].x, 0);
    QVERIFY(h10 != h14);
    QCOMPARE(printer.x(), page.metrics(kCourier10).horizontalAdvance(u"Siste"_qs));
}

void TestTextPrinter::outputFixesTheFont()
{
    PdfPage page;
    ui::TextPrinter &printer = page.printer();
    const QString blanks(8, u' ');

    // Output before the font change: the blanks stay in 12 points.
    printer.setFont(kArial12);
    printer.write(blanks);
    printer.output();
    printer.setFont(kArial14Bold);
    printer.write(u"TITTEL");
    printer.endLine();
    // Written but not output: the blanks take the font of the text after them.
    printer.setFont(kArial12);
    printer.write(blanks);
    printer.setFont(kArial14Bold);
    printer.write(u"TITTEL");
    printer.endLine();

    QCOMPARE(page.runs.size(), 3);
    QCOMPARE(page.runs[0].text, blanks);
    QCOMPARE(page.runs[0].font, kArial12);
    QCOMPARE(page.runs[1].x, page.metrics(kArial12).horizontalAdvance(blanks));
    QCOMPARE(page.runs[1].font, kArial14Bold);
    QCOMPARE(page.runs[2].text, blanks + u"TITTEL"_qs);
    QCOMPARE(page.runs[2].font, kArial14Bold);
    QCOMPARE(page.runs[2].x, 0);
}

void TestTextPrinter::ownPageBreaks()
{
    PdfPage page;
    ui::TextPrinter &printer = page.printer();
    printer.setFont(kArial12);
    const int step = page.metrics(kArial12).height() + 2;
    const int height = printer.pageHeight();
    // A line begins at k x step as long as that is not below two steps above
    // the bottom.
    const int perPage = (height - 2 * step) / step + 1;
    for (int i = 0; i < 2 * perPage + 3; ++i) {
        printer.write(QString::number(i));
        printer.endLine();
    }
    QCOMPARE(page.runs.size(), 2 * perPage + 3);
    for (int i = 0; i < page.runs.size(); ++i) {
        const ui::DrawnText &run = page.runs[i];
        QCOMPARE(run.page, 1 + i / perPage);
        QCOMPARE(run.y, (i % perPage) * step);
        QVERIFY(run.y <= height - 2 * step);
    }
    QCOMPARE(printer.pageNumber(), 3);
    QVERIFY(printer.ok());
}

void TestTextPrinter::formFeedTabAndLineBreak()
{
    PdfPage page;
    ui::TextPrinter &printer = page.printer();
    printer.setFont(kArial12);
    const QFontMetrics metrics = page.metrics(kArial12);
    const int stop = 8 * metrics.averageCharWidth();

    printer.write(u"a\tb");
    printer.endLine();
    printer.write(u"x\f");
    printer.output();
    QCOMPARE(printer.pageNumber(), 2);
    QCOMPARE(printer.y(), 0);
    printer.endLine(); // the new page opens with an empty line
    printer.write(u"y\r\nz");
    printer.output();

    QCOMPARE(page.runs.size(), 5);
    QCOMPARE(page.runs[0].text, u"a"_qs);
    QCOMPARE(page.runs[1].text, u"b"_qs);
    QCOMPARE(page.runs[1].x, stop);
    QCOMPARE(page.runs[2].text, u"x"_qs);
    QCOMPARE(page.runs[2].page, 1);
    QCOMPARE(page.runs[3].text, u"y"_qs);
    QCOMPARE(page.runs[3].page, 2);
    QCOMPARE(page.runs[3].y, metrics.height());
    QCOMPARE(page.runs[4].text, u"z"_qs);
    QCOMPARE(page.runs[4].y, 2 * metrics.height() + 2);
}

void TestTextPrinter::underlineRunsUnderBlanks()
{
    QImage image(800, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    int pages = 1;
    {
        QPainter painter(&image);
        ui::TextPrinter printer(painter, image.size(), [&pages] { return ++pages, true; });
        printer.setFont({u"Courier New"_qs, 10, true, false});
        printer.write(u"Dato:");
        printer.output();
        printer.setFont({u"Courier New"_qs, 10, true, true});
        printer.write(QString(11, u' '));
        printer.output();
        printer.setFont({u"Courier New"_qs, 10, true, false});
        printer.write(QString(4, u' '));
        printer.endLine();
    }
    const QFontMetrics metrics(ui::toQFont({u"Courier New"_qs, 10, true, false}), &image);
    const int start = metrics.horizontalAdvance(u"Dato:"_qs);
    const int end = start + metrics.horizontalAdvance(QString(11, u' '));
    const auto darkInColumn = [&image, &metrics](int x) {
        for (int y = 0; y < metrics.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 128)
                return true;
        }
        return false;
    };
    for (int x = start + 1; x < end - 1; ++x)
        QVERIFY2(darkInColumn(x), qPrintable(u"no underline at x = %1"_qs.arg(x)));
    for (int x = end + 1; x < end + metrics.horizontalAdvance(QString(4, u' ')); ++x)
        QVERIFY2(!darkInColumn(x), qPrintable(u"underline past its blanks at x = %1"_qs.arg(x)));
    QCOMPARE(pages, 1);
}

void TestTextPrinter::metricsOfTheDevice()
{
    PdfPage page;
    ui::TextPrinter &printer = page.printer();
    // A4 less 10 mm margins at 600 dots per inch (A4 is held in points, so a
    // few units of rounding).
    QVERIFY(qAbs(printer.pageWidth() - qRound(190 / 25.4 * 600)) <= 10);
    QVERIFY(qAbs(printer.pageHeight() - qRound(277 / 25.4 * 600)) <= 10);

    printer.setFont(kCourier10);
    const QFontMetrics courier = page.metrics(kCourier10);
    QCOMPARE(printer.textExtent(u"12345"_qs),
             QSize(courier.horizontalAdvance(u"12345"_qs), courier.height()));
    QCOMPARE(printer.averageCharWidth(), courier.averageCharWidth());
    QCOMPARE(printer.pageMetrics().charactersPerLine,
             printer.pageWidth() / courier.averageCharWidth());
    QCOMPARE(printer.pageMetrics(kArial12),
             pageMetrics(printer.pageHeight(), printer.pageWidth(), page.metrics(kArial12).height(),
                         page.metrics(kArial12).averageCharWidth()));
    QCOMPARE(printer.font(), kCourier10); // measuring another font leaves the current one
    // The probe's extent is the font's height.
    QCOMPARE(printer.textExtent(pageMetricsProbe()).height(), courier.height());
}

void TestTextPrinter::statutesLandOnTheirPages()
{
    QStringList lines{u" "_qs, u"  STATUTTER FOR VETERANSERIENE"_qs};
    for (int i = 1; i <= 130; ++i)
        lines << (i == 70 ? u"  KONKURRANSEREGLER"_qs : u"  punkt %1"_qs.arg(i));

    PdfPage page;
    ui::TextPrinter &printer = page.printer();
    const PageMetrics metrics = printer.pageMetrics(statutesprint::bodyFont());
    const PrintPieces pieces = statutesprint::statutesLayout(lines, metrics);
    ui::play(printer, pieces);

    // The layout's form feeds are the only page breaks: the budget keeps every
    // page inside the device's own limit.
    const QList<QStringList> pages = formFeedPages(pieces);
    QCOMPARE(printer.pageNumber(), pages.size());
    QVERIFY(pages.size() >= 3);

    const QFontMetrics body = page.metrics(statutesprint::bodyFont());
    const QString indent(metrics.charactersPerLine / 12, u' ');
    const int indentWidth = body.horizontalAdvance(indent);
    for (int number = 1; number <= pages.size(); ++number) {
        QList<ui::DrawnText> onPage;
        for (const ui::DrawnText &run : page.runs) {
            if (run.page == number)
                onPage << run;
        }
        QVERIFY(!onPage.isEmpty());
        int textTop = 0;
        if (number == 1) {
            QCOMPARE(onPage[0].text, indent);
            QCOMPARE(onPage[0].y, body.height()); // below the empty first line
            QCOMPARE(onPage[1].font, statutesprint::titleFont());
            QCOMPARE(onPage[1].x, indentWidth);
            textTop = onPage[1].y + page.metrics(statutesprint::titleFont()).height() + 2;
            onPage.remove(0, 2);
        } else {
            // An empty line, the number line, two empty lines.
            QCOMPARE(onPage[0].text,
                     QString(8 * indent.size() % 256, u' ') + u"- %1 -"_qs.arg(number));
            QCOMPARE(onPage[0].y, body.height());
            textTop = onPage[0].y + body.height() + 2 + 2 * body.height();
            onPage.remove(0, 1);
        }
        // Then each text line as its indentation and its text, a step apart.
        QCOMPARE(onPage.size() % 2, 0);
        for (int i = 0; i < onPage.size(); i += 2) {
            QCOMPARE(onPage[i].text, indent);
            QCOMPARE(onPage[i + 1].x, indentWidth);
            QCOMPARE(onPage[i].y, textTop + (i / 2) * (body.height() + 2));
            QCOMPARE(onPage[i + 1].font, statutesprint::bodyFont());
        }
        for (int i = 2; i < onPage.size(); ++i)
            QVERIFY(!onPage[i].text.contains(u"KONK"_qs)); // only ever first on its page
    }
}

QTEST_MAIN(TestTextPrinter)
#include "test_textprinter.moc"
