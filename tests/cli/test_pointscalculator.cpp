#include "cli/pointscalculator.h"

#include <QBuffer>
#include <QProcess>
#include <QTest>

using namespace pointscalculator;

namespace {

struct BatchRun
{
    QByteArray output;
    QByteArray errors;
    BatchSummary summary;
};

BatchRun runOnBytes(const QByteArray &input)
{
    QByteArray in = input;
    BatchRun run;
    QBuffer inDevice(&in);
    QBuffer outDevice(&run.output);
    QBuffer errDevice(&run.errors);
    inDevice.open(QIODevice::ReadOnly);
    outDevice.open(QIODevice::WriteOnly);
    errDevice.open(QIODevice::WriteOnly);
    run.summary = runBatch(inDevice, outDevice, errDevice);
    return run;
}

struct ProcessRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

ProcessRun runCli(const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.start(QStringLiteral(PONTAREL_CLI), arguments);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    ProcessRun run;
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QStringList pointsArgs(const char *gender, const char *born, const char *event, const char *result)
{
    QStringList args{u"points"_qs, u"--gender"_qs, QString::fromUtf8(gender), u"--year"_qs,
                     u"2023"_qs};
    if (born)
        args << u"--born"_qs << QString::fromUtf8(born);
    return args << QString::fromUtf8(event) << QString::fromUtf8(result);
}

} // namespace

class TestPointsCalculator : public QObject
{
    Q_OBJECT

private slots:
    void batchLine_data();
    void batchLine();
    void batchStream();
    void batchLinesAcrossBlocks();
    void batchLineLengthLimit();
    void batchByteOrderMark();
    void readYear_data();
    void readYear();
    void executableBatch();
    void executableSingle_data();
    void executableSingle();
    void executableExplain_data();
    void executableExplain();
    void executableBadArguments_data();
    void executableBadArguments();
    void executableHelp();
};

void TestPointsCalculator::batchLine_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");

    const auto row = [](const char *name, const char *input, const char *expected) {
        QTest::newRow(name) << QByteArray(input) << QByteArray(expected);
    };
    // Points of the hand-worked examples for a 2023 report.
    row("man 52, 100 m", "2\t2023\t1971\t100 m\t12.34", "827\t1\t MV50-54 \t12.34");
    row("decimal comma", "2\t2023\t1971\t100 m\t12,34", "827\t1\t MV50-54 \t12.34");
    row("typed with blanks", "2\t2023\t1971\t100 m\t 12,34 ", "827\t1\t MV50-54 \t12.34");
    row("implied decimals", "2\t2023\t1971\t100 m\t1234", "827\t1\t MV50-54 \t12.34");
    row("man senior", "2\t2023\t\t100 m\t10.50", "975\t1\t Senior \t10.50");
    row("manual 400 m", "2\t2023\t1978\t400 m\t58,3", "647\t1\t MV45-49 \t58.3");
    row("minutes", "2\t2023\t1965\t10000 m\t35:12,4", "912\t1\t MV55-59 \t35.12.4");
    row("clock time", "2\t2023\t1950\t20000m KG\t1.59.30.2", "999\t1\t MV70-74 \t1.59.30.2");
    row("shot with mark", "2\t2023\t1951\tKule(7.26)\t11.50", "789\t1\t MV70-74 \t11.50");
    row("woman long jump", "1\t2023\t1956\tLengde\t4,12", "871\t1\t KV65-69 \t4.12");
    row("non-ASCII event", "1\t2023\t1960\tH\xC3\xB8yde\t145", "1093\t1\t KV60-64 \t1.45");
    row("capped", "2\t2023\t1920\t60 m\t8.00", "2000\t1\t MV100- \t8.00");
    row("slower than B", "2\t2023\t\t100 m\t19.00", "0\t1\t Senior \t19.00");
    row("factor 0", "2\t2023\t1983\t200m HK\t30.00", "0\t0\t MV40-44 \t30.00");
    row("senior pair", "2\t2023\t1995\t80m HK\t12.00", "0\t0\t Senior \t12.00");
    row("woman 110m HK", "1\t2023\t1973\t110m HK\t15.00", "0\t0\t KV50-54 \t15.00");
    row("gender 0", "0\t2023\t1971\t100 m\t12.34", "0\t0\t MV50-54 \t12.34");
    // The event field is compared as it stands.
    row("blank before mark", "2\t2023\t1951\tKule (7.26)\t11.50", "0\t0\t MV70-74 \t11.50");
    row("trailing blank", "2\t2023\t1971\t100 m \t12.34", "0\t0\t MV50-54 \t12.34");
    // Nothing computed: the points field stays empty.
    row("empty result", "2\t2023\t1971\t100 m\t", "\t0\t MV50-54 \t");
    row("blank result", "2\t2023\t1971\t100 m\t   ", "\t0\t MV50-54 \t");
    row("non-digit result", "2\t2023\t1971\t100 m\tDNF", "\t0\t MV50-54 \tD.NF");
    row("leading point", "2\t2023\t1971\t100 m\t52", "\t0\t MV50-54 \t.52");
    // Decimals beyond hundredths are dropped, so the letter after them goes.
    row("UTF-8 result kept", "2\t2023\t1971\t100 m\t12,34\xC3\xB8",
        "827\t1\t MV50-54 \t12.34\xC3\xB8");
    row("CR before LF", "2\t2023\t1971\t100 m\t12.34\r", "827\t1\t MV50-54 \t12.34");
    row("year limits", "2\t2147483647\t-2147483648\t100 m\t", "\t0\t MV100- \t");
    row("lowest report year", "2\t-2147483648\t\t100 m\t10.50", "975\t1\t Senior \t10.50");
    row("birth year after report", "2\t2023\t2030\t100 m\t10.50", "975\t1\t Senior \t10.50");
    // The birth year goes to the scoring as text: a sign reads as 0, so the
    // age is the report year.
    row("negative birth year", "2\t2023\t-1950\t100 m\t", "\t0\t MV100- \t");
    // Any birth-year text scores as the window reads its birth-year field:
    // blanks before skipped, digits up to the first other character, none
    // read as 0. So these score as 1971, 1976 or 1920 (the class of age 100+).
    row("birth year blank before", "2\t2023\t 1971\t100 m\t12.34", "827\t1\t MV50-54 \t12.34");
    row("birth year blank after", "2\t2023\t1971 \t100 m\t12.34", "827\t1\t MV50-54 \t12.34");
    row("birth year letter after", "2\t2023\t1976a\t100 m\t19.00", "1\t1\t MV45-49 \t19.00");
    row("birth year 1920", "2\t2023\t1920\t100 m\t19.00", "1346\t1\t MV100- \t19.00");
    row("birth year letter inside", "2\t2023\t19a3\t100 m\t19.00", "1346\t1\t MV100- \t19.00");
    row("birth year blanks only", "2\t2023\t   \t100 m\t19.00", "1346\t1\t MV100- \t19.00");
    row("birth year plus", "2\t2023\t+1971\t100 m\t19.00", "1346\t1\t MV100- \t19.00");

    row("empty line", "", "error\tfor f\xC3\xA5 felt");
    row("four fields", "2\t2023\t1971\t100 m", "error\tfor f\xC3\xA5 felt");
    row("six fields", "2\t2023\t1971\t100 m\t12.34\t", "error\tfor mange felt");
    row("gender 3", "3\t2023\t1971\t100 m\t12.34", "error\tugyldig kj\xC3\xB8nn");
    row("gender with blank", " 2\t2023\t1971\t100 m\t12.34", "error\tugyldig kj\xC3\xB8nn");
    row("gender as word", "menn\t2023\t1971\t100 m\t12.34", "error\tugyldig kj\xC3\xB8nn");
    row("report year empty", "2\t\t1971\t100 m\t12.34", "error\tugyldig rapport\xC3\xA5r");
    row("report year letters", "2\t20x3\t1971\t100 m\t12.34", "error\tugyldig rapport\xC3\xA5r");
    row("report year blank", "2\t2023 \t1971\t100 m\t12.34", "error\tugyldig rapport\xC3\xA5r");
    row("report year too big", "2\t2147483648\t\t100 m\t1", "error\tugyldig rapport\xC3\xA5r");
    row("minus alone", "2\t-\t\t100 m\t1", "error\tugyldig rapport\xC3\xA5r");
}

void TestPointsCalculator::batchLine()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    const bool malformed = expected.startsWith("error\t");

    // Scored alone, and as a last line without LF.
    for (const QByteArray &text : {input + '\n', input}) {
        if (text.isEmpty())
            break; // no line at all; covered by batchStream
        const BatchRun run = runOnBytes(text);
        QCOMPARE(run.output, expected + '\n');
        QCOMPARE(run.summary.lines, 1);
        QCOMPARE(run.summary.malformed, malformed ? 1 : 0);
        QCOMPARE(run.summary.exitStatus(), malformed ? kExitFailed : kExitOk);
        QCOMPARE(run.errors.isEmpty(), !malformed);
    }
}

void TestPointsCalculator::batchStream()
{
    // A malformed line neither stops the run nor changes the lines after it;
    // its message names its line.
    const QByteArray input = "2\t2023\t1971\t100 m\t12,34\r\n"
                             "2\t2023\n"
                             "1\t2023\t1956\tLengde\t4,12\n"
                             "2\tMMXXIII\t\t100 m\t10.50\n"
                             "2\t2023\t\t100 m\t10.50";
    const BatchRun run = runOnBytes(input);
    QCOMPARE(run.output, QByteArray("827\t1\t MV50-54 \t12.34\n"
                                    "error\tfor f\xC3\xA5 felt\n"
                                    "871\t1\t KV65-69 \t4.12\n"
                                    "error\tugyldig rapport\xC3\xA5r\n"
                                    "975\t1\t Senior \t10.50\n"));
    QCOMPARE(run.errors, QByteArray("pontarel-cli: linje 2: for f\xC3\xA5 felt\n"
                                    "pontarel-cli: linje 4: ugyldig rapport\xC3\xA5r\n"));
    QCOMPARE(run.summary.lines, 5);
    QCOMPARE(run.summary.malformed, 2);
    QCOMPARE(run.summary.exitStatus(), kExitFailed);

    const BatchRun empty = runOnBytes({});
    QVERIFY(empty.output.isEmpty());
    QCOMPARE(empty.summary.lines, 0);
    QCOMPARE(empty.summary.exitStatus(), kExitOk);

    // A CR counts as part of the line end only right before LF or at the
    // very end; elsewhere it belongs to its field.
    const BatchRun innerCr = runOnBytes("2\t2023\t1971\t100 m\r\t12.34\r\n");
    QCOMPARE(innerCr.output, QByteArray("0\t0\t MV50-54 \t12.34\n"));
}

void TestPointsCalculator::batchLinesAcrossBlocks()
{
    // Far more than one read block, with lines of differing lengths, so lines
    // are cut at every possible place between blocks.
    const QByteArray lines[] = {
        "2\t2023\t1971\t100 m\t12.34\n",
        "1\t2023\t1956\tLengde\t   4,12\n",
        "2\t2023\t1951\tKule(7.26)\t11.50\n",
        "2\t2023\t\t100 m\t\n",
    };
    const QByteArray expected[] = {
        "827\t1\t MV50-54 \t12.34\n",
        "871\t1\t KV65-69 \t4.12\n",
        "789\t1\t MV70-74 \t11.50\n",
        "\t0\t Senior \t\n",
    };
    QByteArray input;
    QByteArray output;
    for (int i = 0; i < 300000; ++i) {
        input += lines[i % 4];
        output += expected[i % 4];
    }
    QVERIFY(input.size() > 3 * (1 << 20));
    const BatchRun run = runOnBytes(input);
    QCOMPARE(run.summary.lines, 300000);
    QCOMPARE(run.summary.malformed, 0);
    QVERIFY(run.output == output);
}

void TestPointsCalculator::batchLineLengthLimit()
{
    // The longest line allowed, padded with blanks in the result field, is
    // scored; one byte more is refused without being held whole.
    const QByteArray head = "2\t2023\t1971\t100 m\t12,34";
    const QByteArray longest = head + QByteArray(kMaxLineBytes - head.size(), ' ');
    const QByteArray good = "2\t2023\t\t100 m\t10.50\n";
    const BatchRun run =
        runOnBytes(longest + '\n' + longest + " \n" + good + longest + longest + longest);
    QCOMPARE(run.output, QByteArray("827\t1\t MV50-54 \t12.34\n"
                                    "error\tfor lang linje\n"
                                    "975\t1\t Senior \t10.50\n"
                                    "error\tfor lang linje\n"));
    QCOMPARE(run.errors, QByteArray("pontarel-cli: linje 2: for lang linje\n"
                                    "pontarel-cli: linje 4: for lang linje\n"));
    QCOMPARE(run.summary.lines, 4);
}

void TestPointsCalculator::batchByteOrderMark()
{
    const QByteArray bom = "\xEF\xBB\xBF";
    const QByteArray line = "2\t2023\t1971\t100 m\t12.34\n";
    const QByteArray scored = "827\t1\t MV50-54 \t12.34\n";
    QCOMPARE(runOnBytes(bom + line + line).output, scored + scored);
    // Only at the very start: later it is part of the gender field.
    QCOMPARE(runOnBytes(line + bom + line).output,
             scored + QByteArray("error\tugyldig kj\xC3\xB8nn\n"));
    QCOMPARE(runOnBytes(bom).output, QByteArray());
    QCOMPARE(runOnBytes("\xEF\xBB").output, QByteArray("error\tfor f\xC3\xA5 felt\n"));
}

void TestPointsCalculator::readYear_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("year");

    QTest::newRow("year") << QByteArray("2023") << true << 2023;
    QTest::newRow("leading zeros") << QByteArray("002023") << true << 2023;
    QTest::newRow("zero") << QByteArray("0") << true << 0;
    QTest::newRow("negative") << QByteArray("-5") << true << -5;
    QTest::newRow("max") << QByteArray("2147483647") << true << 2147483647;
    QTest::newRow("min") << QByteArray("-2147483648") << true << int(-2147483648LL);
    QTest::newRow("above max") << QByteArray("2147483648") << false << 0;
    QTest::newRow("below min") << QByteArray("-2147483649") << false << 0;
    QTest::newRow("huge") << QByteArray("99999999999999999999999") << false << 0;
    QTest::newRow("empty") << QByteArray() << false << 0;
    QTest::newRow("minus only") << QByteArray("-") << false << 0;
    QTest::newRow("plus") << QByteArray("+2023") << false << 0;
    QTest::newRow("double minus") << QByteArray("--1") << false << 0;
    QTest::newRow("leading blank") << QByteArray(" 2023") << false << 0;
    QTest::newRow("trailing blank") << QByteArray("2023 ") << false << 0;
    QTest::newRow("decimal") << QByteArray("2023.0") << false << 0;
    QTest::newRow("letter") << QByteArray("2o23") << false << 0;
}

void TestPointsCalculator::readYear()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(int, year);
    std::int32_t bytesYear = 7;
    QCOMPARE(pointscalculator::readYear(QByteArrayView(text), bytesYear), valid);
    std::int32_t textYear = 7;
    const QString utf16 = QString::fromLatin1(text);
    QCOMPARE(pointscalculator::readYear(QStringView(utf16), textYear), valid);
    if (valid) {
        QCOMPARE(bytesYear, year);
        QCOMPARE(textYear, year);
    }
}

void TestPointsCalculator::executableBatch()
{
    const QByteArray good = "2\t2023\t1971\t100 m\t12,34\n2\t2023\t1956\tHoyde\t1.45\n";
    const ProcessRun clean = runCli({u"points"_qs}, good);
    QCOMPARE(clean.exitCode, kExitOk);
    QCOMPARE(clean.out, QByteArray("827\t1\t MV50-54 \t12.34\n0\t0\t MV65-69 \t1.45\n"));
    QVERIFY(clean.err.isEmpty());

    const ProcessRun bad = runCli({u"points"_qs}, "2\t2023\t1971\n" + good);
    QCOMPARE(bad.exitCode, kExitFailed);
    QCOMPARE(bad.out, QByteArray("error\tfor f\xC3\xA5 felt\n"
                                 "827\t1\t MV50-54 \t12.34\n0\t0\t MV65-69 \t1.45\n"));
    QCOMPARE(bad.err, QByteArray("pontarel-cli: linje 1: for f\xC3\xA5 felt\n"));
}

void TestPointsCalculator::executableSingle_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");

    QTest::newRow("electronic") << pointsArgs("menn", "1971", "100 m", "12,34")
                                << u"827 poeng  MV50-54  (elektronisk tid)\n"_qs;
    QTest::newRow("manual") << pointsArgs("menn", "1978", "400 m", "58,3")
                            << u"647 poeng  MV45-49  (manuell tid)\n"_qs;
    QTest::newRow("senior, no --born") << pointsArgs("menn", nullptr, "100 m", "10.50")
                                       << u"975 poeng  Senior  (elektronisk tid)\n"_qs;
    QTest::newRow("shot with weight")
        << pointsArgs("menn", "1951", "Kule", "11,50") << u"789 poeng  MV70-74  Vekt: 4\n"_qs;
    QTest::newRow("mark in the event text")
        << pointsArgs("menn", "1951", "Kule(7.26)", "11.50") << u"789 poeng  MV70-74  Vekt: 4\n"_qs;
    QTest::newRow("women's high jump")
        << pointsArgs("kvinner", "1960", "Høyde", "1,45") << u"1093 poeng  KV60-64\n"_qs;
    QTest::newRow("capped") << pointsArgs("menn", "1920", "60 m", "8.00")
                            << u">2000 poeng  MV100-  (elektronisk tid)\n"_qs;
    QTest::newRow("no table")
        << pointsArgs("menn", "1983", "200m HK", "30.00")
        << u"0 poeng  MV40-44  (elektronisk tid)  Det finnes ikke tabell for klasse MV40-44 i "
           u"denne øvelsen\n"_qs;
    QTest::newRow("--born read as a whole number") << pointsArgs("menn", " 1971 ", "100 m", "12,34")
                                                   << u"827 poeng  MV50-54  (elektronisk tid)\n"_qs;
    QTest::newRow("--born of blanks") << pointsArgs("menn", "   ", "100 m", "19.00")
                                      << u"1346 poeng  MV100-  (elektronisk tid)\n"_qs;
    QTest::newRow("options after the event")
        << (QStringList{u"points"_qs, u"100 m"_qs, u"--year=2023"_qs, u"12,34"_qs, u"--born"_qs,
                        u"1971"_qs, u"--gender=menn"_qs})
        << u"827 poeng  MV50-54  (elektronisk tid)\n"_qs;
}

void TestPointsCalculator::executableSingle()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    const ProcessRun run = runCli(arguments);
    QCOMPARE(run.exitCode, kExitOk);
    QCOMPARE(QString::fromUtf8(run.out), expected);
    QVERIFY(run.err.isEmpty());
}

void TestPointsCalculator::executableExplain_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("steps");

    // Each step a club official checks, with the value worked out by hand.
    QTest::newRow("electronic time")
        << pointsArgs("menn", "1971", "100 m", "12,34")
        << QStringList{u"Renset tekst:       12.34\n"_qs,
                       u"Lest prestasjon:    12.34 s\n"_qs,
                       u"Tidtaking:          elektronisk"_qs,
                       u"Aldersklasse:       4  MV50-54"_qs,
                       u"Aldersfaktor:       0.9031 (9031 / 10000)\n"_qs,
                       u"Aldersjustert:      12.34 × 0.9031 = 11.144254 s\n"_qs,
                       u"Avrundet:           11.15 s"_qs,
                       u"A, B, C:            25.4347, 18, 1.81\n"_qs,
                       u"= 827.99"_qs,
                       u"Poeng:              827"_qs,
                       u"\n827 poeng  MV50-54  (elektronisk tid)\n"_qs};
    QTest::newRow("manual time")
        << pointsArgs("menn", "1978", "400 m", "58.3")
        << QStringList{u"Lest prestasjon:    58.3 s\n"_qs,
                       u"Tidtaking:          manuell: til tideler 58.3 s, tillegg 0.14 s, gir "
                       u"58.44 s\n"_qs,
                       u"Aldersfaktor:       0.9208"_qs, u"Avrundet:           53.82 s"_qs,
                       u"Poeng:              647"_qs};
    QTest::newRow("jump in centimetres")
        << pointsArgs("kvinner", "1956", "Lengde", "4,12")
        << QStringList{
               u"Lest prestasjon:    4.12 m\n"_qs,         u"I centimeter:       412 cm\n"_qs,
               u"Aldersfaktor:       1.4736"_qs,           u"Avrundet:           607 cm"_qs,
               u"0.188807 × (607 − 210)^1.41 = 871.59"_qs, u"Poeng:              871"_qs};
    QTest::newRow("cap") << pointsArgs("menn", "1920", "60 m", "8.00")
                         << QStringList{u"Avrundet:           4.04 s"_qs, u"over 2000, så 2000"_qs,
                                        u"Poeng:              2000"_qs};
    QTest::newRow("senior pair") << pointsArgs("menn", "1995", "80m HK", "12.00")
                                 << QStringList{u"Beregning:          ingen"_qs,
                                                u"Poeng:              0"_qs};
}

void TestPointsCalculator::executableExplain()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, steps);
    const ProcessRun run = runCli(arguments << u"--explain"_qs);
    QCOMPARE(run.exitCode, kExitOk);
    const QString out = QString::fromUtf8(run.out);
    for (const QString &step : steps) {
        if (!out.contains(step))
            QFAIL(qPrintable(u"missing «%1» in:\n%2"_qs.arg(step, out)));
    }
}

void TestPointsCalculator::executableBadArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("nothing") << QStringList{} << u"kommandoen mangler"_qs;
    QTest::newRow("unknown command") << QStringList{u"poeng"_qs} << u"ukjent kommando «poeng»"_qs;
    QTest::newRow("unknown option")
        << (pointsArgs("menn", "1971", "100 m", "12.34") << u"--fast"_qs)
        << u"ukjent valg «--fast»"_qs;
    QTest::newRow("gender") << pointsArgs("m", "1971", "100 m", "12.34")
                            << u"ugyldig --gender «m»"_qs;
    QTest::newRow("year") << QStringList{u"points"_qs, u"--gender"_qs, u"menn"_qs, u"--year"_qs,
                                         u"20x3"_qs,   u"100 m"_qs,    u"12.34"_qs}
                          << u"ugyldig --year «20x3»"_qs;
    QTest::newRow("no year") << QStringList{u"points"_qs, u"--gender"_qs, u"menn"_qs, u"100 m"_qs,
                                            u"12.34"_qs}
                             << u"--year mangler"_qs;
    QTest::newRow("value missing")
        << QStringList{u"points"_qs, u"100 m"_qs, u"12.34"_qs, u"--gender"_qs}
        << u"--gender mangler en verdi"_qs;
    QTest::newRow("twice") << (pointsArgs("menn", "1971", "100 m", "12.34") << u"--year=2022"_qs)
                           << u"--year er gitt mer enn én gang"_qs;
    QTest::newRow("event name unquoted") << pointsArgs("menn", "1971", "100", "m") << u"ukjent"_qs;
    QTest::newRow("too many") << (pointsArgs("menn", "1971", "100", "m") << u"12.34"_qs)
                              << u"for mange argumenter"_qs;
    QTest::newRow("result missing") << QStringList{u"points"_qs, u"--gender"_qs, u"menn"_qs,
                                                   u"--year"_qs, u"2023"_qs,     u"100 m"_qs}
                                    << u"ØVELSE og RESULTAT mangler"_qs;
    QTest::newRow("unknown event")
        << pointsArgs("menn", "1971", "100m", "12.34") << u"ukjent øvelse «100m»"_qs;
    QTest::newRow("result not a number")
        << pointsArgs("menn", "1971", "100 m", "DNF") << u"resultatet «DNF» gir ingen poeng"_qs;
}

void TestPointsCalculator::executableBadArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const ProcessRun run = runCli(arguments);
    QCOMPARE(run.exitCode, kExitUsage);
    QVERIFY(run.out.isEmpty());
    const QString err = QString::fromUtf8(run.err);
    QVERIFY2(err.startsWith(u"pontarel-cli: "_qs) && err.contains(message), qPrintable(err));
}

void TestPointsCalculator::executableHelp()
{
    for (const QStringList &arguments :
         {QStringList{u"--help"_qs}, QStringList{u"points"_qs, u"-h"_qs},
          QStringList{u"points"_qs, u"--gender"_qs, u"x"_qs, u"--help"_qs}}) {
        const ProcessRun run = runCli(arguments);
        QCOMPARE(run.exitCode, kExitOk);
        QVERIFY(run.err.isEmpty());
        const QString help = QString::fromUtf8(run.out);
        // Both forms, their fields and the event names.
        for (const QString &part :
             {u"pontarel-cli points --gender kvinner|menn --year ÅR [--born FØDSELSÅR]"_qs,
              u"[--explain]"_qs, u"pontarel-cli points < inndata"_qs,
              u"kjønn  rapportår  fødselsår  øvelse  resultat"_qs,
              u"poeng  tabellFinnes  klasse  renset resultat"_qs, u"\"20000m KG\""_qs,
              u"\"Vektkast\""_qs, u"\"Tresteg u.t.\""_qs}) {
            QVERIFY2(help.contains(part), qPrintable(part));
        }
    }
}

QTEST_GUILESS_MAIN(TestPointsCalculator)
#include "test_pointscalculator.moc"
