#include "../../database/sql_test_connection.h"
#include "../report_test_fixture.h"
#include "report/report.h"
#include "report/report_csv_output.h"
#include "report/report_display_list_output.h"
#include "report/report_html_output.h"
#include "report/report_model_data_source.h"
#include "report/report_pdf_output.h"
#include "report/report_preview_output.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>

#include <algorithm>
#include <cmath>

using namespace TReportTestFixture;

namespace {

// Remembers every value read, to show that each row is read once, in order.
class TRecordingSource : public TReportModelDataSource
{
public:
    using TReportModelDataSource::TReportModelDataSource;
    using TReportModelDataSource::value;
    QVariant value(int column, bool *ok, int role) const override
    {
        reads.append(QStringLiteral("%1:%2").arg(row).arg(column));
        return TReportModelDataSource::value(column, ok, role);
    }
    bool next() override
    {
        ++row;
        return TReportModelDataSource::next();
    }
    mutable QStringList reads;
    int row = -1;
};

// Replaces the body's source and changes a date format in the definition hook.
class TCustomReport : public TReport
{
public:
    using TReport::TReport;
    TRecordingSource *recording = nullptr;
    QAbstractItemModel *model = nullptr;
    bool sourcesExisted = false;

protected:
    void customizeDefinition(TReportDef &definition) override
    {
        sourcesExisted = definition.dataSources.contains("rows");
        recording = new TRecordingSource(model, this);
        recording->setSettings(definition.dataSources.value("rows")->settings());
        definition.dataSources.insert("rows", recording);
        for (TReportItem *field : definition.fieldItems()) {
            if (field->value == QLatin1String("TAKEN"))
                field->dateFormat = "yyyy/MM/dd";
        }
    }
};

QList<const TReportBandInstance *> bandsOf(const QList<TReportPage> &pages, TReportNS::TBandKind kind)
{
    QList<const TReportBandInstance *> bands;
    for (const TReportPage &page : pages) {
        for (const TReportBandInstance &band : page.bands) {
            if (band.kind == kind)
                bands.append(&band);
        }
    }
    return bands;
}

QStringList textsOf(const TReportBandInstance &band)
{
    QStringList texts;
    for (const TReportElement &element : band.elements) {
        if (element.kind == TReportElement::Text)
            texts.append(element.text);
    }
    return texts;
}

// The dark pixels of a text element on the page's image: all of them, and those of the last
// two pixel columns inside its right edge, where the painter's clip cuts a glyph that runs on.
struct TInk
{
    int all = 0;
    int atTheEdge = 0;
};

TInk inkOf(const QImage &image, const TReportElement &element, double scale)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    const QRect area =
        QRectF(element.rect.topLeft() * scale, element.rect.size() * scale).toAlignedRect() & gray.rect();
    const int edge = int(std::ceil(element.rect.right() * scale)) - 1;
    TInk ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar *line = gray.constScanLine(y);
        for (int x = area.left(); x <= std::min(area.right(), edge); ++x) {
            if (line[x] < 160) {
                ++ink.all;
                ink.atTheEdge += x >= edge - 1 ? 1 : 0;
            }
        }
    }
    return ink;
}

} // namespace

class TstReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rendersEveryBandFromAModel();
    void movesBandsWholeAndCountsPerPage();
    void endlessPagesMakeOneTallPage();
    void labelsFollowTheLanguage();
    void signalsProgressInBothPasses();
    void cancelEndsTheRunWithoutAText_data();
    void cancelEndsTheRunWithoutAText();
    void brokenRunsFailWithTheirError_data();
    void brokenRunsFailWithTheirError();
    void hookAdjustsTheDefinitionAndEachRowIsReadOnce();
    void rendersFromAnSqlSource();
    void wrappedTextGrowsItsBand_data();
    void wrappedTextGrowsItsBand();
    void longTextStaysInItsField_data();
    void longTextStaysInItsField();
};

void TstReport::rendersEveryBandFromAModel()
{
    TScoreReport score;
    TReport &report = score.report;
    TReportDisplayListOutput output;
    QVERIFY2(score.loaded, qPrintable(report.lastErrorText()));
    report.setOutput(&output);
    QVERIFY2(report.run(), qPrintable(report.lastErrorText()));
    QVERIFY(!report.hasError());

    // Class B starts on a new page.
    const QList<TReportPage> &pages = output.pages();
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pages.at(0).size, QSizeF(QPageSize(QPageSize::A4).size(QPageSize::Point)));
    QCOMPARE(textsOf(pages.at(0).bands.at(0)).mid(0, 4),
             QStringList({"Score report", "Term 2", "Test", "Score"}));
    QCOMPARE(pages.at(0).bands.at(1).kind, TReportNS::bkReportHeader);
    QCOMPARE(pages.at(0).bands.at(1).elements.at(0).kind, TReportElement::Image);
    QCOMPARE(pages.at(0).bands.at(1).elements.at(0).image.pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(pages.at(1).bands.at(1).kind, TReportNS::bkGroupHeader);
    QCOMPARE(textsOf(pages.at(1).bands.at(1)), QStringList({"Class B"}));

    const auto details = bandsOf(pages, TReportNS::bkDetail);
    QCOMPARE(details.size(), scoreRows().size());
    for (int i = 0; i < details.size(); ++i)
        QCOMPARE(textsOf(*details.at(i)), detailTexts(scoreRows().at(i)));

    QStringList groupHeaders;
    for (const auto *band : bandsOf(pages, TReportNS::bkGroupHeader))
        groupHeaders += band->groupId + "=" + textsOf(*band).join("");
    QCOMPARE(groupHeaders, QStringList({"Class=Class A", "Student=Anna", "Student=Ben", "Class=Class B",
                                        "Student=Clara", "Student=David, Jr."}));
    QStringList groupFooters;
    for (const auto *band : bandsOf(pages, TReportNS::bkGroupFooter))
        groupFooters += textsOf(*band).join("=");
    QCOMPARE(groupFooters, QStringList({"Best=9.00", "Best=10.00", "Class total=46.25", "Best=9.50", "Best=8.00",
                                        "Class total=43.25"}));
    QCOMPARE(textsOf(*bandsOf(pages, TReportNS::bkReportFooter).at(0)), QStringList({"Rows", "12"}));

    const auto pageFooters = bandsOf(pages, TReportNS::bkPageFooter);
    QCOMPARE(pageFooters.size(), 2);
    const QString year = QString::number(QDate::currentDate().year());
    QCOMPARE(textsOf(*pageFooters.at(0)), QStringList({year, "Rows on page: 6", "1", "2"}));
    QCOMPARE(textsOf(*pageFooters.at(1)), QStringList({year, "Rows on page: 6", "2", "2"}));
}

void TstReport::movesBandsWholeAndCountsPerPage()
{
    QString xml = scoreDefinition(R"(<page size="Letter" orientation="landscape" margins="12"/>)");
    xml.replace(R"(newpage="true")", R"(newpage="false")");
    TScoreReport score(xml, 25);
    TReportDisplayListOutput output;
    QVERIFY2(score.run(output), qPrintable(score.report.lastErrorText()));
    const TReportDef &definition = *score.report.definition();

    const QList<TReportPage> &pages = output.pages();
    QVERIFY(pages.size() > 5);
    const QSizeF size(792, 612);
    const double bodyBottom = size.height() - definition.margins.bottom() - definition.pageFooter.height;
    int details = 0;
    for (const TReportPage &page : pages) {
        QCOMPARE(page.size, size);
        QCOMPARE(page.orientation, QPageLayout::Landscape);
        int pageDetails = 0;
        for (const TReportBandInstance &band : page.bands) {
            if (band.kind == TReportNS::bkPageFooter) {
                QVERIFY(qAbs(band.rect.bottom() - (size.height() - definition.margins.bottom())) < 1e-6);
                QCOMPARE(textsOf(band).at(1), QStringLiteral("Rows on page: %1").arg(pageDetails));
                QCOMPARE(textsOf(band).at(2), QString::number(page.number));
                QCOMPARE(textsOf(band).at(3), QString::number(pages.size()));
                continue;
            }
            // Every band lies whole inside the body of its page.
            QVERIFY2(band.rect.bottom() <= bodyBottom + 1e-6, qPrintable(QString::number(page.number)));
            QVERIFY(band.rect.top() >= definition.margins.top() - 1e-6);
            for (const TReportElement &element : band.elements)
                QVERIFY(band.rect.contains(element.rect.center()));
            if (band.kind == TReportNS::bkDetail)
                ++pageDetails;
        }
        details += pageDetails;
    }
    QCOMPARE(details, 25 * scoreRows().size());
}

void TstReport::endlessPagesMakeOneTallPage()
{
    TScoreReport score(scoreDefinition(R"(<page size="A4" endless="true" margins="10"/>)"), 3);
    TReport &report = score.report;
    TReportDisplayListOutput output;
    QVERIFY2(score.loaded, qPrintable(report.lastErrorText()));
    report.setOutput(&output);
    QVERIFY2(report.run(), qPrintable(report.lastErrorText()));
    QCOMPARE(output.pages().size(), 1);
    const TReportPage &page = output.pages().at(0);
    QCOMPARE(bandsOf(output.pages(), TReportNS::bkDetail).size(), 3 * scoreRows().size());
    QVERIFY(page.size.height() > 841.89);
    QCOMPARE(page.size.width(), QPageSize(QPageSize::A4).size(QPageSize::Point).width());
    QCOMPARE(page.pageSize.size(QPageSize::Point), page.size);
    const TReportBandInstance &footer = page.bands.last();
    QCOMPARE(footer.kind, TReportNS::bkPageFooter);
    const TReportBandInstance &reportFooter = page.bands.at(page.bands.size() - 2);
    QVERIFY(qAbs(reportFooter.rect.bottom() - footer.rect.top()) < 1e-6);
    QVERIFY(qAbs(footer.rect.bottom() + 10 * 72 / 25.4 - page.size.height()) < 1e-6);
}

void TstReport::labelsFollowTheLanguage()
{
    TScoreReport score;
    TReport &report = score.report;
    TReportDisplayListOutput output;
    report.setLanguage("de_DE");
    QCOMPARE(report.language(), QStringLiteral("de"));
    QVERIFY2(score.loaded, qPrintable(report.lastErrorText()));
    report.setOutput(&output);
    QVERIFY(report.run());
    // Labels without a German text keep their own.
    QCOMPARE(textsOf(output.pages().at(0).bands.at(0)).mid(0, 4), QStringList({"Punktebericht", "Term 2", "Test", "Punkte"}));
}

void TstReport::signalsProgressInBothPasses()
{
    TScoreReport score(scoreDefinition(), 2);
    TReport &report = score.report;
    TReportDisplayListOutput output;
    QVERIFY2(score.loaded, qPrintable(report.lastErrorText()));
    report.setOutput(&output);
    QSignalSpy progress(&report, &TReport::pageProgress);
    QSignalSpy opening(&report, &TReport::dataSourceOpen);
    QVERIFY(report.run());
    QCOMPARE(output.pages().size(), 4);
    QList<int> pages;
    for (const QList<QVariant> &arguments : progress)
        pages.append(arguments.at(0).toInt());
    QCOMPARE(pages, QList<int>({1, 2, 3, 4, 1, 2, 3, 4}));
    QCOMPARE(opening.size(), 1);
    QCOMPARE(opening.at(0).at(0).toString(), QStringLiteral("rows"));
}

void TstReport::cancelEndsTheRunWithoutAText_data()
{
    QTest::addColumn<int>("cancelAtSignal");
    QTest::newRow("while opening") << 0;
    QTest::newRow("first pass") << 2;
    QTest::newRow("second pass") << 6;
}

void TstReport::cancelEndsTheRunWithoutAText()
{
    QFETCH(int, cancelAtSignal);

    TScoreReport score(scoreDefinition(), 2);
    TReport &report = score.report;
    TReportDisplayListOutput output;
    QVERIFY2(score.loaded, qPrintable(report.lastErrorText()));
    report.setOutput(&output);
    int seen = 0;
    if (cancelAtSignal == 0)
        connect(&report, &TReport::dataSourceOpen, &report, &TReport::cancel);
    connect(&report, &TReport::pageProgress, &report, [&] {
        if (++seen == cancelAtSignal)
            report.cancel();
    });
    QVERIFY(!report.run());
    QVERIFY(report.hasError());
    QCOMPARE(report.lastErrorText(), QString());
    QVERIFY(seen <= qMax(cancelAtSignal, 0));
    QVERIFY(output.pages().size() < 4);

    // The next run starts afresh.
    disconnect(&report, nullptr, &report, nullptr);
    QVERIFY(report.run());
    QCOMPARE(output.pages().size(), 4);
}

void TstReport::brokenRunsFailWithTheirError_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("error");

    const QString definition = scoreDefinition();
    QTest::newRow("script error") << QString(definition).replace(R"(row.SECONDS + " s")", "row.SECONDS +* 2")
                                  << "The expression in line 32 failed: SyntaxError";
    QTest::newRow("thrown in a script") << QString(definition).replace(R"(row.SECONDS + " s")", "missing.helper()")
                                        << "The expression in line 32 failed: ReferenceError";
    QTest::newRow("unknown column") << QString(definition).replace(R"(value="TEST_NAME")", R"(value="TEST")")
                                    << "The field in line 29 reads the unknown column \"TEST\"";
    QTest::newRow("unknown group key") << QString(definition).replace(R"(key="STUDENT")", R"(key="PUPIL")")
                                       << "The group \"Student\" is keyed by the unknown column \"PUPIL\"";
    // A definition names a connection the program has opened, or fails.
    QTest::newRow("unknown connection")
        << scoreDefinition(R"(<page/>)", R"(<datasource id="rows" type="sql" connection="school">select 1 from rdb$database</datasource>)")
        << "The data source \"rows\" could not be opened: The data source \"rows\" names the unknown database connection \"school\"";
}

void TstReport::brokenRunsFailWithTheirError()
{
    QFETCH(QString, xml);
    QFETCH(QString, error);

    TScoreReport score(xml);
    TReport &report = score.report;
    TReportDisplayListOutput output;
    QVERIFY2(score.loaded, qPrintable(report.lastErrorText()));
    report.setOutput(&output);
    QVERIFY(!report.run());
    QVERIFY(report.hasError());
    QVERIFY2(report.lastErrorText().startsWith(error), qPrintable(report.lastErrorText()));
    QVERIFY(output.pages().isEmpty());
}

void TstReport::hookAdjustsTheDefinitionAndEachRowIsReadOnce()
{
    std::unique_ptr<QStandardItemModel> model(scoreModel());
    TCustomReport report;
    report.model = model.get();
    TReportDisplayListOutput output;
    QVERIFY(report.loadFromXml(scoreDefinition()));
    report.setOutput(&output);
    QVERIFY2(report.run(), qPrintable(report.lastErrorText()));
    QVERIFY(report.sourcesExisted);
    QCOMPARE(textsOf(*bandsOf(output.pages(), TReportNS::bkDetail).at(0)).at(2), QStringLiteral("2026/03/02"));

    QStringList expected;
    for (int row = 0; row < scoreRows().size(); ++row) {
        for (int column = 0; column < scoreColumns().size(); ++column)
            expected.append(QStringLiteral("%1:%2").arg(row).arg(column));
    }
    QCOMPARE(report.recording->reads, expected);

    TReport empty;
    QVERIFY(!empty.run());
    QCOMPARE(empty.lastErrorText(), QStringLiteral("No report definition is loaded."));
    QVERIFY(!empty.loadFromXml("<report/>"));
    QVERIFY(empty.hasError());
    QVERIFY(empty.definition() == nullptr);
}

void TstReport::rendersFromAnSqlSource()
{
    TTestDatabase database;
    QVERIFY2(database.isValid(), qPrintable(database.errorText()));
    QVERIFY(database.execute("create table G_SCORE (NUM integer not null primary key, CLASS_NAME varchar(40), "
                             "STUDENT varchar(40), TEST_NAME varchar(40), SCORE double precision, TAKEN date, "
                             "SECONDS integer)"));
    QString error;
    {
        QSqlDatabase connection = openTestConnection(database, "report_scores", &error);
        QVERIFY2(connection.isOpen(), qPrintable(error));
        QSqlQuery insert(connection);
        QVERIFY(insert.prepare("insert into G_SCORE values (:NUM, :CLASS_NAME, :STUDENT, :TEST_NAME, :SCORE, :TAKEN, :SECONDS)"));
        int number = 0;
        for (const TScoreRow &row : scoreRows()) {
            insert.bindValue(":NUM", ++number);
            insert.bindValue(":CLASS_NAME", row.className);
            insert.bindValue(":STUDENT", row.student);
            insert.bindValue(":TEST_NAME", row.test);
            insert.bindValue(":SCORE", row.score);
            insert.bindValue(":TAKEN", row.taken);
            insert.bindValue(":SECONDS", row.seconds);
            QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
        }
    }

    const QString query = "<datasource id=\"rows\" type=\"sql\" connection=\"report_scores\">select CLASS_NAME, "
                          "STUDENT, TEST_NAME, SCORE, TAKEN, SECONDS from G_SCORE order by NUM</datasource>";
    // The same definition over the table and over the model must give the same output.
    const auto render = [&query](bool sql, TReportOutput &output) {
        if (!sql) {
            TScoreReport runner(scoreDefinition(R"(<page size="A4"/>)"));
            return runner.loaded && runner.run(output);
        }
        TReport report;
        if (!report.loadFromXml(scoreDefinition(R"(<page size="A4"/>)", query)))
            return false;
        report.addParameter("title", "Term 2");
        report.setOutput(&output);
        return report.run();
    };
    TReportDisplayListOutput sqlOutput;
    QVERIFY(render(true, sqlOutput));
    TReportDisplayListOutput modelOutput;
    QVERIFY(render(false, modelOutput));
    QCOMPARE(sqlOutput.pages().size(), 2);
    QCOMPARE(sqlOutput.texts(), modelOutput.texts());

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto fileText = [](const QString &fileName) {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const auto pdfText = [](const QString &fileName) {
        QProcess process;
        process.start("pdftotext", {"-layout", fileName, "-"});
        return process.waitForFinished(60000) && process.exitCode() == 0 ? QString::fromUtf8(process.readAllStandardOutput())
                                                                        : QString();
    };
    for (const bool sql : {true, false}) {
        const QString stem = dir.filePath(sql ? "sql" : "model");
        TReportHtmlOutput html(stem + ".html");
        TReportCsvOutput csv(stem + ".csv");
        TReportPdfOutput pdf(stem + ".pdf");
        QVERIFY(render(sql, html) && render(sql, csv) && render(sql, pdf));
    }
    QVERIFY(!fileText(dir.filePath("sql.csv")).isEmpty());
    QCOMPARE(fileText(dir.filePath("sql.csv")), fileText(dir.filePath("model.csv")));
    QVERIFY(fileText(dir.filePath("sql.html")).contains("David, Jr."));
    QCOMPARE(fileText(dir.filePath("sql.html")), fileText(dir.filePath("model.html")));
    const QString sqlPdf = pdfText(dir.filePath("sql.pdf"));
    QVERIFY2(sqlPdf.contains("Class total") && sqlPdf.contains("46.25"), qPrintable(sqlPdf));
    QCOMPARE(sqlPdf, pdfText(dir.filePath("model.pdf")));
    closeTestConnection("report_scores");
}

void TstReport::wrappedTextGrowsItsBand_data()
{
    QTest::addColumn<bool>("wrap");
    QTest::newRow("wrapping") << true;
    QTest::newRow("one line") << false;
}

// A long text in a narrow field that wraps makes its detail band as tall as its lines, and
// the bands after it move down; without wrapping the band keeps its height.
void TstReport::wrappedTextGrowsItsBand()
{
    QFETCH(bool, wrap);
    QString xml = scoreDefinition();
    const QString field = QStringLiteral(R"(<field x="10" y="0" width="60" height="6" value="TEST_NAME" name="Test"/>)");
    QVERIFY(xml.contains(field));
    xml.replace(field, QStringLiteral(R"(<field %1x="10" y="0" width="40" height="6" source="expression" name="Test">)"
                                      R"(row.TEST_NAME + " in the spring term of the school year"</field>)")
                           .arg(wrap ? QStringLiteral(R"(wrap="true" )") : QString()));
    TScoreReport score(xml);
    TReportDisplayListOutput output;
    QVERIFY2(score.run(output), qPrintable(score.report.lastErrorText()));

    const double designed = 6 * 72 / 25.4;
    const auto details = bandsOf(output.pages(), TReportNS::bkDetail);
    QCOMPARE(details.size(), scoreRows().size());
    for (const TReportBandInstance *band : details) {
        const TReportElement &text = band->elements.at(0);
        QVERIFY(text.text.endsWith(QLatin1String("school year")));
        if (wrap) {
            // At least two lines of the report's 9-point text, all inside the band.
            QVERIFY2(band->rect.height() > 2 * 9.0, qPrintable(QString::number(band->rect.height())));
            QVERIFY(text.rect.bottom() <= band->rect.bottom() + 1e-6);
        } else {
            QVERIFY(qAbs(band->rect.height() - designed) < 1e-6);
        }
    }
    // No band lies over the one before it.
    for (const TReportPage &page : output.pages()) {
        for (qsizetype i = 1; i < page.bands.size(); ++i) {
            if (page.bands.at(i).kind == TReportNS::bkPageFooter)
                continue;
            QVERIFY(page.bands.at(i).rect.top() >= page.bands.at(i - 1).rect.bottom() - 1e-6);
        }
    }
}

void TstReport::longTextStaysInItsField_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("one word longer than the field") << QString(60, QLatin1Char('W'));
    QTest::newRow("words") << QStringLiteral("The test of the spring term of the school year, for the whole form");
}

// A wrapping text longer than its field is shown whole within the field and not cut by its
// edge: on lines that break within a word too long for the field, its band grown to hold them.
void TstReport::longTextStaysInItsField()
{
    QFETCH(QString, text);
    QString xml = scoreDefinition();
    const QString field = QStringLiteral(R"(<field x="10" y="0" width="60" height="6" value="TEST_NAME" name="Test"/>)");
    QVERIFY(xml.contains(field));
    xml.replace(field,
                QStringLiteral(R"(<field wrap="true" x="10" y="0" width="40" height="6" source="expression" name="Test">"%1"</field>)")
                    .arg(text));
    TScoreReport layout(xml);
    TReportDisplayListOutput pages;
    QVERIFY2(layout.run(pages), qPrintable(layout.report.lastErrorText()));
    TScoreReport drawn(xml);
    TReportPreviewOutput preview;
    QVERIFY2(drawn.run(preview), qPrintable(drawn.report.lastErrorText()));

    constexpr double dotsPerInch = 150;
    const QImage image = preview.renderPage(0, dotsPerInch);
    int details = 0;
    for (const TReportBandInstance &band : pages.pages().at(0).bands) {
        if (band.kind != TReportNS::bkDetail)
            continue;
        ++details;
        const TReportElement &element = band.elements.at(0);
        QCOMPARE(element.text, text);
        const TInk ink = inkOf(image, element, dotsPerInch / 72.0);
        QVERIFY2(ink.all > 0, "the text is drawn");
        QVERIFY2(ink.atTheEdge == 0, qPrintable(QStringLiteral("%1 dark pixels at the field's edge").arg(ink.atTheEdge)));
        // At least two lines of the report's 9-point text, in its band.
        QVERIFY2(band.rect.height() > 2 * 9.0 && element.rect.bottom() <= band.rect.bottom() + 1e-6,
                 qPrintable(QString::number(band.rect.height())));
    }
    QVERIFY(details > 0);
}

QTEST_MAIN(TstReport)
#include "tst_report.moc"
