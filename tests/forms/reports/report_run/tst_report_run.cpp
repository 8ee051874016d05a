/*
 * Runs the report module end to end against a database copy filled with fixture rows, and compares
 * what comes out as preview pages, PDF text and CSV bytes. A test fills a params object and then
 * takes one of three routes: through a shown preview whose dialogs are answered by polling
 * helpers, through a display list that keeps the laid-out pages for measuring, or straight to a
 * CSV file. The database, the temporary folder and the program settings are shared by the tests,
 * so a test that changes rows or settings has to put them back even when it fails half way.
 */
#include "application/settings/program_settings.h"
#include "content/reports/report_params.h"
#include "content/reports/report_type_list.h"
#include "core/task_result.h"
#include "forms/reports/ncreport_preview_window_kd.h"
#include "forms/reports/report_run.h"
#include "report/ncreport_evaluator_kd.h"
#include "report/report_display_list_output.h"
#include "report/report_printer_output.h"

#include "../report_dialog_answerer.h"
#include "../report_pdf_text.h"
#include "../report_run_cases.h"
#include "message_box_catcher.h"
#include "packaged_test_database.h"
#include "report_fixture.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFontMetricsF>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>

#include <tuple>

namespace {

// What a preview showed before it was closed.
struct TShown
{
    // Counts the previews that appeared, so a test can tell none from one and one from several;
    // pages and title are overwritten by each new preview.
    int windows = 0;
    int pages = 0;
    QString title;
};

// A file that cannot be opened yields a marker instead of an empty array, so a comparison tells a
// missing file from an empty one.
QByteArray fileBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Replaces what the file held. The result is true when the file opened and write accepted the full
// length, so a short write counts as a failure.
bool writeFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The texts of the pages that hold one of the names (of the detail rows alone with detailOnly)
// are shown whole: each on one line within its column, or wrapped onto lines that its row
// holds; shown gets the name of every such text.
void verifyNamesFitOrWrap(const TReportDisplayListOutput &pages, const QStringList &names, QStringList &shown,
                          bool detailOnly = false)
{
    // A failed check below leaves this helper but not the test that called it, so callers look at
    // QTest::currentTestFailed() before they go on. They also have to look at shown: pages without
    // a matching text pass here.
    for (const TReportPage &page : pages.pages()) {
        for (const TReportBandInstance &band : page.bands) {
            // Headers and footers can repeat a class name or a title in a wider field; with
            // detailOnly such a copy neither fails the check nor counts as shown.
            if (detailOnly && band.kind != TReportNS::bkDetail)
                continue;
            for (const TReportElement &element : band.elements) {
                // Gives the first candidate, in the order of names, that the text contains. An
                // element that holds two of the names is therefore recorded under the earlier one
                // alone.
                const QString name = [&] {
                    for (const QString &candidate : names) {
                        if (element.text.contains(candidate))
                            return candidate;
                    }
                    return QString();
                }();
                if (element.kind != TReportElement::Text || name.isEmpty())
                    continue;
                // Recorded before measuring, so the list tells that the text was found, not that
                // it fitted.
                shown << name;
                // The engine's fonts are sized in layout units (points) by their pixel size.
                QFont font(element.fontFamily);
                font.setPixelSize(element.fontSize);
                font.setBold(element.bold);
                font.setItalic(element.italic);
                // Hinting would round glyph advances to whole pixels, and the measured width would
                // then drift from a layout made in fractional units.
                font.setHintingPreference(QFont::PreferNoHinting);
                const QFontMetricsF metrics(font);
                // The rectangle has the column's width and a practically unlimited height, so the
                // result is what the text needs. In a column 100 wide, an unwrapped text of 130
                // comes back 130 wide and fails on width; a wrapped one comes back with more lines
                // and is judged on height. A single word wider than the column still exceeds the
                // width, as wrapping breaks between words.
                const QRectF needed =
                    metrics.boundingRect(QRectF(0, 0, element.rect.width(), 1e6),
                                         int(element.alignment) | (element.wordWrap ? Qt::TextWordWrap : 0), element.text);
                // Three conditions: the text fits the width and the height of its element, and the
                // element ends within its band, which catches a field that grew while its row did
                // not. The 0.01 absorbs floating-point rounding.
                QVERIFY2(needed.width() <= element.rect.width() + 0.01 && needed.height() <= element.rect.height() + 0.01
                             && element.rect.bottom() <= band.rect.bottom() + 0.01,
                         qPrintable(QStringLiteral("\"%1\" needs %2 x %3, has %4 x %5")
                                        .arg(element.text)
                                        .arg(needed.width())
                                        .arg(needed.height())
                                        .arg(element.rect.width())
                                        .arg(element.rect.height())));
            }
        }
    }
}

} // namespace

// Qt Test calls initTestCase once, then each slot once per row of its _data function, with cleanup
// after each of these runs. A failing QVERIFY or QCOMPARE returns from the function it stands in,
// which is why restoring work is put into scope guards or done before the first check.
class TstReportRun : public QObject
{
    Q_OBJECT

private:
    // Declared ahead of mDb, so it is destroyed after it: the database handle goes first and the
    // folder holding the database file is removed last.
    QTemporaryDir mTemp;
    QSqlDatabase mDb;

    // Params of one report type with every choice at its default.
    std::unique_ptr<TReportParams> params(int type)
    {
        // Each call builds a fresh object, so choices set by one test do not reach the next. The
        // caller owns it and must keep it alive while a TReportRun made from its pointer is in
        // use.
        auto result = std::make_unique<TReportParams>(nullptr, QStringLiteral("US"), 800);
        result->type = type;
        return result;
    }

    // Runs the preview; action runs on the shown window, which is closed afterwards.
    bool preview(TReportParams &p, TTaskResult &result, TShown &shown,
                 const std::function<void(NCReportPreviewWindowKD *)> &action = {})
    {
        // The handler works from timers, so it acts while an event loop runs inside the preview
        // call below. It captures shown and action by reference, which holds because it is
        // destroyed when this function returns.
        TReportWindowHandler answerer([&](QWidget *window) {
            auto *preview = qobject_cast<NCReportPreviewWindowKD *>(window);
            if (!preview)
                return;
            // The page count and title are read before the action and the closing, while the
            // window is still as the run left it.
            ++shown.windows;
            shown.pages = preview->pageCount();
            shown.title = preview->windowTitle();
            if (action)
                action(preview);
            // Without this the modal preview would stay open and the test would not get past the
            // call below.
            preview->close();
        });
        // The value is that of the preview call itself; a failure inside action, such as a PDF
        // that could not be written, does not turn it to false.
        return p.preview(result, nullptr);
    }

    // The pages of the report that p builds, as the engine lays them out.
    void layOut(TReportParams &p, TReportDisplayListOutput &pages)
    {
        TTaskResult result;
        // This has to come first, as it fills the report definition in p that is loaded two steps
        // later.
        QVERIFY2(p.buildQuery(result), qPrintable(result.message()));
        TReportRun run(&p);
        QVERIFY2(run.loadFromXml(p.reportXml), qPrintable(run.lastErrorText()));
        // Set before the run, so that the laid-out pages are collected in the caller's object,
        // where their elements can be measured, and no window is opened.
        run.setOutput(&pages);
        // As with the checks above, a failure returns to the calling test, which must stop by
        // itself or it would examine incomplete pages.
        QVERIFY2(run.run(), qPrintable(run.lastErrorText()));
    }

private Q_SLOTS:
    // The order matters: the fixture statements are obtained, the database copy is opened, the
    // statements are run on it, and only then is the report data read, so that it is read from a
    // database that already holds the fixture. If this function fails, Qt Test skips the test
    // functions.
    void initTestCase()
    {
        QVERIFY(mTemp.isValid());
        QString error;
        // An empty list is taken as a failure, with the reason in error; going on without fixture
        // rows would make the later tests fail for misleading reasons.
        const QStringList fixture = TReportFixture::statements(&error);
        QVERIFY2(!fixture.isEmpty(), qPrintable(error));
        mDb = openPackagedDatabaseCopy(mTemp.filePath("reports.fdb"), QStringLiteral("koldar5"), &error);
        QVERIFY2(mDb.isOpen(), qPrintable(error));
        for (const QString &statement : fixture)
            QVERIFY2(TPackagedTestDatabase::run(mDb, statement), qPrintable(statement));
        TTaskResult result;
        QVERIFY2(TReportData::readDB(result, mDb), qPrintable(result.message()));
        // The name passed here is the one that previewAndPdf expects at the start of the preview's
        // title.
        TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
        // English is the base state for the whole run, since the tests compare English titles and
        // messages. languageCode changes it for a moment and sets it back.
        TProgramSettings::instance()->mLangCurrent = QStringLiteral("en_US");
        TProgramSettings::instance()->mLangRhythm = 1;
    }

    // Runs after each test and each data row, also after a failed one, so the print callback
    // installed by printToPdfPrinter cannot answer for a later test.
    void cleanup() { TReportPrinterOutput::setPrintDialog({}); }

    // The expected figures fit a page width of 930 for portrait and 1270 for landscape, times the
    // scale, limited to 90 % of the screen. Landscape on 1280: the limit is 1152, and 1152 / 1270
    // gives 90 %. Portrait at 1.5 on 1280: 930 * 1.5 = 1395 exceeds 1152, and 1152 / 1395 = 0.8258
    // gives 82, cut rather than rounded. On 1920 both orientations fit, so the zoom is 100.
    void previewSize_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("zoom");
        QTest::newRow("portrait on 1920") << 1920 << 1.0 << 0 << 930 << 100;
        QTest::newRow("landscape on 1280") << 1280 << 1.0 << 1 << 1152 << 90;
        QTest::newRow("landscape on 1920") << 1920 << 1.0 << 1 << 1270 << 100;
        QTest::newRow("portrait at 1.5 on 1280") << 1280 << 1.5 << 0 << 1152 << 82;
    }

    void previewSize()
    {
        QFETCH(int, screen);
        QFETCH(double, scale);
        QFETCH(int, orientation);
        QFETCH(int, width);
        QFETCH(int, zoom);
        // Both are output arguments; starting from 0, which no row expects, shows that the call
        // really set them.
        int minimumWidth = 0;
        int percent = 0;
        TReportRun::previewWidthAndZoom(screen, scale, orientation, minimumWidth, percent);
        QCOMPARE(minimumWidth, width);
        QCOMPARE(percent, zoom);
    }

    void languageCode_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("report");
        QTest::newRow("English") << "en_US" << "";
        QTest::newRow("German") << "de_DE" << "de";
    }

    // Shows that a run takes its language when it is constructed: the setting is already back to
    // English when language() is asked, and the German row still has to give "de".
    void languageCode()
    {
        QFETCH(QString, program);
        QFETCH(QString, report);
        TProgramSettings::instance()->mLangCurrent = program;
        TReportParams p(nullptr, "US", 800);
        TReportRun run(&p);
        // Put back before the first check, because a failing QCOMPARE returns at once and would
        // leave the other tests running in the wrong language.
        TProgramSettings::instance()->mLangCurrent = QStringLiteral("en_US");
        QCOMPARE(run.language(), report);
        QVERIFY(qobject_cast<NCReportEvaluatorKD *>(run.evaluator()));
    }

    // Each report written here runs to the preview and, saved as PDF from it, holds its
    // title and the fixture's names.
    void previewAndPdf_data() { TReportRunCases::addAuthoredReports(); }

    // The preview shows the report, its PDF command writes the file through the answered dialog,
    // and the text is then read back from that file. So one pass covers the query, the layout and
    // the export.
    void previewAndPdf()
    {
        QFETCH(int, type);
        QFETCH(int, subType);
        QFETCH(int, classNum);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        auto p = params(type);
        p->subType = subType;
        p->classNum = classNum;
        // Set for the one report type that lists inactivity; the other types get 0.
        p->inactiveKind = type == int(Reports::Type::ListNoActivity) ? 1 : 0;
        p->syllabusDetails = type == int(Reports::Type::ListSyllabusDetails);
        // One syllabus is chosen and one explicitly not, so a report that ignored the choice can
        // be noticed through the expected and absent words.
        p->syllabusRhythmUs = {{TReportFixture::SyllabusUs, true}, {TReportFixture::SyllabusUk, false}};
        const QString pdf = mTemp.filePath(QStringLiteral("report_%1_%2.pdf").arg(type).arg(subType));
        // Holds a single name: a second file dialog would be cancelled and would add a second
        // title, which the comparison of titles below would catch.
        TReportDialogAnswerer files({pdf});
        TTaskResult result;
        TShown shown;
        // The PDF is saved from within the shown preview, before it is closed. By the time this
        // call returns the file is finished and can be read.
        QVERIFY2(preview(*p, result, shown, [](NCReportPreviewWindowKD *window) { window->printPDF(); }),
                 qPrintable(result.message()));
        QCOMPARE(shown.windows, 1);
        QCOMPARE(shown.title, QStringLiteral("Zentoria Report Preview"));
        QVERIFY(shown.pages >= 1);
        QCOMPARE(files.titles, QStringList{"Save PDF File"});

        QString error;
        const QString text = TReportPdf::text(pdf, &error);
        // Checked apart from the words so that a failure of the reading tool is reported with its
        // own error, and not as a missing word.
        QVERIFY2(!text.isEmpty(), qPrintable(error));
        for (const QString &word : expected)
            QVERIFY2(text.contains(word), qPrintable(word + " not in: " + text));
        for (const QString &word : absent)
            QVERIFY2(!text.contains(word), qPrintable(word + " in: " + text));
        // The PDF comes from a run of its own, so its length is compared with the preview's. An
        // unreadable file gives -1, which cannot match because at least one page was required
        // above.
        QCOMPARE(TReportPdf::pageCount(pdf), shown.pages);
    }

    // The overall results of one test with the students who have not attempted it: such a
    // student reads "No attempt", without a score, a time or a grading.
    void testOverallShowsWhoHasNotAttempted()
    {
        auto p = params(int(Reports::Type::TestOverall));
        p->subType = Reports::TestOverallSingle;
        p->classNum = TReportFixture::ClassB;
        p->testNum = TReportFixture::TestKeys;
        // The choice under test: it brings in the members of the class who have no attempt of this
        // test.
        p->includeNotAttempted = true;
        const QString pdf = mTemp.filePath(QStringLiteral("not_attempted.pdf"));
        TReportDialogAnswerer files({pdf});
        TTaskResult result;
        TShown shown;
        QVERIFY2(preview(*p, result, shown, [](NCReportPreviewWindowKD *window) { window->printPDF(); }),
                 qPrintable(result.message()));
        QCOMPARE(files.titles, QStringList{"Save PDF File"});
        QString error;
        const QString text = TReportPdf::text(pdf, &error);
        QVERIFY2(!text.isEmpty(), qPrintable(error));
        // Dan is the last student of the class, the page's footer after him.
        const qsizetype dan = text.indexOf(QStringLiteral("Dunn, Dan"));
        QVERIFY2(dan >= 0, qPrintable(text));
        // Cuts out what is printed from Dan's name up to the next "Page", so that figures
        // belonging to other students cannot satisfy or spoil the checks on his row.
        const QString row = text.mid(dan, text.indexOf(QStringLiteral("Page"), dan) - dan);
        QVERIFY2(row.contains(QStringLiteral("No attempt")), qPrintable(row));
        for (const QString &shownForAnAttempt : {QStringLiteral("AUTO"), QStringLiteral("/"), QStringLiteral("0.00"),
                                                 QStringLiteral("0:00")})
            QVERIFY2(!row.contains(shownForAnAttempt), qPrintable(row));
        // Cleo's attempt keeps its score and grading.
        const qsizetype cleoAt = text.indexOf(QStringLiteral("Clark, Cleo"));
        // Cleo is listed before Dan, so the text between the two names is hers.
        const QString cleo = text.mid(cleoAt, dan - cleoAt);
        QVERIFY2(cleo.contains(QStringLiteral("100.00")) && cleo.contains(QStringLiteral("APPEALED")),
                 qPrintable(cleo));
    }

    // A student's practice of known durations and times of day: the Activity Summary shows the
    // topic's time spent and the time of its latest practice.
    void activitySummaryShowsTheTimesOfPractice()
    {
        constexpr int Student = 1100014;
        // Installed before the first insert, so the rows go away even if a check below returns
        // early. It deletes all practice rows of this student, not just those added here.
        const auto removeRows = qScopeGuard([this] {
            TPackagedTestDatabase::run(mDb, QStringLiteral("DELETE FROM G_STATS WHERE USER_NUM = %1").arg(Student));
        });
        // Each row adds 4 attempts with 3 correct, so two days make the 6/8 expected below, and
        // 95000 + 30000 ms = 125 s make 2:05. The day, %3, is used twice, as the date and as the
        // date part of the timestamp. The later day has the earlier time of day, so a report that
        // took the highest time without its date would show 14:37 instead of 09:05.
        const QString insert = QStringLiteral(
            "INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE, PRAC_ATTEMPTED, PRAC_CORRECT, "
            "COMPLEX_EXPECTED, COMPLEX_CORRECT, COMPLEX_INCORRECT, TIME_SPENT_MSECS, STATS_TIMESTAMP) "
            "VALUES (%1, %2, '%3', 4, 3, 4, 3, 1, %4, '%3 %5')");
        // One level of the key-signature topic on two days.
        for (const auto &[day, msecs, time] : {std::tuple{"2024-03-05", 95000, "14:37:10"},
                                               std::tuple{"2024-03-06", 30000, "09:05:40"}}) {
            const QString statement = insert.arg(Student).arg(1100201).arg(QLatin1String(day)).arg(msecs).arg(
                QLatin1String(time));
            QVERIFY2(TPackagedTestDatabase::run(mDb, statement), qPrintable(statement));
        }
        auto p = params(int(Reports::Type::OverallSummary));
        p->userNum = Student;
        const QString pdf = mTemp.filePath(QStringLiteral("activity_times.pdf"));
        TReportDialogAnswerer files({pdf});
        TTaskResult result;
        TShown shown;
        QVERIFY2(preview(*p, result, shown, [](NCReportPreviewWindowKD *window) { window->printPDF(); }),
                 qPrintable(result.message()));
        QString error;
        const QString text = TReportPdf::text(pdf, &error);
        // The expected line below relies on runs of blanks and line breaks having been reduced to
        // single blanks, which lets it match across the report's columns.
        QVERIFY2(!text.isEmpty(), qPrintable(error));
        // Two sessions of 1:35 and 0:30, the latest at 9:05 on the 6th.
        for (const QString &shownText :
             {QStringLiteral("Dunn, Dan"), QStringLiteral("Key Signatures 2 6/8 2:05 06.03.24 09:05")})
            QVERIFY2(text.contains(shownText), qPrintable(shownText + " not in: " + text));
    }

    void longestNamesFitOrWrap_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("practice by topic") << int(Reports::Type::PractiseByTopic);
        QTest::newRow("practice detailed") << int(Reports::Type::PractiseDetailed);
        QTest::newRow("activity summary") << int(Reports::Type::OverallSummary);
        QTest::newRow("activity log") << int(Reports::Type::OverallLog);
    }

    // The longest level and topic names of the supplied syllabus, practised by a student, are
    // shown whole in the reports that list them: each on one line within its column, or
    // wrapped onto lines that its row holds.
    void longestNamesFitOrWrap()
    {
        // Practice rows are added for the levels with the longest names, the report is laid out
        // without a window, and its texts are measured against their fields.
        QFETCH(int, type);
        constexpr int Student = 1100014;
        constexpr int SuppliedSyllabus = 47;
        const auto removeRows = qScopeGuard([this] {
            TPackagedTestDatabase::run(mDb, QStringLiteral("DELETE FROM G_STATS WHERE USER_NUM = %1").arg(Student));
        });
        // Each result row comes back as one string with its columns joined by "|". Equal lengths
        // are decided by the lower level number, so the choice is the same on each run.
        const QStringList longestLevel = TPackagedTestDatabase::rows(
            mDb, QStringLiteral("SELECT FIRST 1 LEVEL_DEF_NUM, LEVEL_NAME FROM G_LEVEL WHERE SYLLABUS_NUM = %1 "
                                "ORDER BY CHAR_LENGTH(LEVEL_NAME) DESC, LEVEL_DEF_NUM")
                     .arg(SuppliedSyllabus));
        // Practice is stored by level, not by topic, so the lowest level number of the topic
        // stands in for it. The final 1 in the ordering means the first selected column and
        // settles ties.
        const QStringList longestTopic = TPackagedTestDatabase::rows(
            mDb, QStringLiteral("SELECT FIRST 1 MIN(l.LEVEL_DEF_NUM), t.TOPIC_NAME FROM G_TOPICS t "
                                "JOIN G_LEVEL l ON l.TOPIC_NUM = t.TOPIC_NUM AND l.SYLLABUS_NUM = %1 "
                                "GROUP BY t.TOPIC_NAME ORDER BY CHAR_LENGTH(t.TOPIC_NAME) DESC, 1")
                     .arg(SuppliedSyllabus));
        QCOMPARE(longestLevel.size(), 1);
        QCOMPARE(longestTopic.size(), 1);
        QStringList names;
        // Each entry has the form "number|name". For "123|Scales", the section from 0 to 0 gives
        // 123 for the insert, and the section from 1 onwards gives Scales; as the latter has no
        // end, a "|" inside a name would be kept.
        for (const QString &level : {longestLevel.constFirst(), longestTopic.constFirst()}) {
            const QString statement =
                QStringLiteral("INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE, PRAC_ATTEMPTED, PRAC_CORRECT, "
                               "TIME_SPENT_MSECS) VALUES (%1, %2, '2024-03-05', 4, 3, 60000)")
                    .arg(Student)
                    .arg(level.section(QLatin1Char('|'), 0, 0));
            QVERIFY2(TPackagedTestDatabase::run(mDb, statement), qPrintable(statement));
            names << level.section(QLatin1Char('|'), 1);
        }

        auto p = params(type);
        p->userNum = Student;
        TReportDisplayListOutput pages;
        layOut(*p, pages);
        // The checks in layOut return from layOut alone; without this the measuring would go on
        // with pages that were never completed.
        if (QTest::currentTestFailed())
            return;

        QStringList shown;
        verifyNamesFitOrWrap(pages, names, shown);
        if (QTest::currentTestFailed())
            return;
        // Guards against a pass on pages where nothing was measured. At least one of the two names
        // has to appear, not both.
        QVERIFY2(!shown.isEmpty(), qPrintable(pages.texts().join(QLatin1Char(' '))));
    }

    // The rows for all tests carry test number 0, those for a single test the number of the
    // fixture's test; the sub type and the number have to go together.
    void longStudentAndClassNamesFitOrWrap_data()
    {
        QTest::addColumn<int>("subType");
        QTest::addColumn<int>("testNum");
        QTest::newRow("all tests") << int(Reports::Normal) << 0;
        QTest::newRow("all tests detailed") << int(Reports::ExtraData) << 0;
        QTest::newRow("one test") << int(Reports::TestOverallSingle) << TReportFixture::TestKeys;
        QTest::newRow("one test detailed") << int(Reports::TestOverallSingleExtraData) << TReportFixture::TestKeys;
    }

    // A student of a long name, in a class of a long name, who took the Keys Test: the Test
    // Results Overall rows show both whole within their columns, the class not run over.
    void longStudentAndClassNamesFitOrWrap()
    {
        QFETCH(int, subType);
        QFETCH(int, testNum);
        const QString lastName =
            QStringLiteral("Abernathy-Montgomery Fitzwilliam Oppenheimer van der Westhuizen Carrington-Smythe de la Croix-Ashby");
        const QString className = QStringLiteral("Theory B for the second form, Tuesday and Thursday afternoons");
        // The guard stands before the updates, so the fixture's names return even if the second
        // update or a later check fails. Other tests look for this student by her fixture name.
        const auto restore = qScopeGuard([this] {
            TPackagedTestDatabase::run(
                mDb, QStringLiteral("UPDATE G_USER SET LAST_NAME = 'Clark' WHERE USER_NUM = %1").arg(TReportFixture::UserCleo));
            TPackagedTestDatabase::run(
                mDb, QStringLiteral("UPDATE G_CLASS SET CLASS_NAME = 'Theory B' WHERE CLASS_NUM = %1").arg(TReportFixture::ClassB));
        });
        // The names are placed in the SQL literals as they are, which works because neither holds
        // a single quote.
        for (const QString &statement :
             {QStringLiteral("UPDATE G_USER SET LAST_NAME = '%1' WHERE USER_NUM = %2").arg(lastName).arg(TReportFixture::UserCleo),
              QStringLiteral("UPDATE G_CLASS SET CLASS_NAME = '%1' WHERE CLASS_NUM = %2")
                  .arg(className)
                  .arg(TReportFixture::ClassB)})
            QVERIFY2(TPackagedTestDatabase::run(mDb, statement), qPrintable(statement));

        auto p = params(int(Reports::Type::TestOverall));
        p->subType = subType;
        p->testNum = testNum;
        p->classNum = TReportFixture::ClassB;
        TReportDisplayListOutput pages;
        layOut(*p, pages);
        if (QTest::currentTestFailed())
            return;
        QStringList shown;
        // Limited to detail rows because a class name in a page header would otherwise count as
        // shown.
        verifyNamesFitOrWrap(pages, {lastName, className}, shown, true);
        if (QTest::currentTestFailed())
            return;
        // Both names are required, each recorded from an element of its own; one field holding
        // both would be credited to the student's name alone and fail here.
        QVERIFY2(shown.contains(lastName) && shown.contains(className), qPrintable(pages.texts().join(QLatin1Char(' '))));
    }

    // Queries the database while building its rows, which is possible because initTestCase has
    // already opened it.
    void writtenTextsFitOrWrap_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("subType");
        QTest::addColumn<int>("testNum");
        QTest::addColumn<QString>("text");
        // APPEALED is the widest grading status (Cleo's attempt of the Keys Test has it).
        QTest::newRow("grading, all tests") << int(Reports::Type::TestOverall) << int(Reports::Normal) << 0 << "APPEALED";
        QTest::newRow("grading, all tests detailed")
            << int(Reports::Type::TestOverall) << int(Reports::ExtraData) << 0 << "APPEALED";
        QTest::newRow("grading, one test")
            << int(Reports::Type::TestOverall) << int(Reports::TestOverallSingle) << TReportFixture::TestKeys << "APPEALED";
        QTest::newRow("grading, one test detailed") << int(Reports::Type::TestOverall)
                                                    << int(Reports::TestOverallSingleExtraData) << TReportFixture::TestKeys
                                                    << "APPEALED";
        // The two names are expected as one text, joined by a comma and a blank, so a report that
        // put them into separate fields would not satisfy this row.
        QTest::newRow("class syllabi") << int(Reports::Type::ListClassSettings) << int(Reports::Normal) << 0
                                       << "US Rhythm Syllabus, UK Rhythm Syllabus";
        // An entry's title is by default its level's name: the longest of the supplied syllabus.
        const QStringList longestLevel = TPackagedTestDatabase::rows(
            mDb, QStringLiteral("SELECT FIRST 1 LEVEL_NAME FROM G_LEVEL WHERE SYLLABUS_NUM = 47 "
                                "ORDER BY CHAR_LENGTH(LEVEL_NAME) DESC, LEVEL_DEF_NUM"));
        // Gives an empty text if the query found nothing; the test then stops at its first check.
        const QString title = longestLevel.value(0);
        QTest::newRow("course entry title") << int(Reports::Type::CourseDetailed) << int(Reports::Normal) << 0 << title;
        QTest::newRow("course entry title, detailed")
            << int(Reports::Type::CourseDetailed) << int(Reports::ExtraData) << 0 << title;
    }

    // The texts the program writes into the narrow one-line fields of the result and class
    // reports (a grading status, the class's syllabi joined, a course entry's title) are shown
    // whole: on one line within their column, or the free texts wrapped onto lines their row holds.
    void writtenTextsFitOrWrap()
    {
        QFETCH(int, type);
        QFETCH(int, subType);
        QFETCH(int, testNum);
        QFETCH(QString, text);
        // An empty text is contained in any string, so the search for it would prove nothing.
        QVERIFY(!text.isEmpty());
        const QString entryTitle = QStringLiteral(
            "UPDATE G_COURSE_ENTRY SET ENTRY_TITLE = '%1' WHERE COURSE_NUM = %2 AND ENTRY_NUM = 1");
        // Runs for each data row, also for those that leave the entry alone, where it writes the
        // title the entry already has. It uses entryTitle by reference, which is declared earlier
        // and so outlives the guard.
        const auto restore = qScopeGuard([&] {
            TPackagedTestDatabase::run(
                mDb, entryTitle.arg(QStringLiteral("Keys with [[duration=4 plural]]")).arg(TReportFixture::CourseRhythm));
        });
        if (type == int(Reports::Type::CourseDetailed)) {
            // Single quotes are doubled for the SQL literal, so that a title like Dan's is written
            // as Dan''s. The replacement works on a copy, because text is compared with the
            // printed field later and must stay as it is.
            const QString statement =
                entryTitle.arg(QString(text).replace(QLatin1Char('\''), QStringLiteral("''"))).arg(TReportFixture::CourseRhythm);
            QVERIFY2(TPackagedTestDatabase::run(mDb, statement), qPrintable(statement));
        }

        auto p = params(type);
        p->subType = subType;
        p->testNum = testNum;
        // The class is narrowed to the one with the known attempt for the test results; the other
        // reports are run with 0.
        p->classNum = type == int(Reports::Type::TestOverall) ? TReportFixture::ClassB : 0;
        TReportDisplayListOutput pages;
        layOut(*p, pages);
        if (QTest::currentTestFailed())
            return;
        QStringList shown;
        verifyNamesFitOrWrap(pages, {text}, shown, true);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(shown.contains(text), qPrintable(pages.texts().join(QLatin1Char(' '))));
    }

    void syllabusPageBreaks_data()
    {
        QTest::addColumn<bool>("details");
        QTest::newRow("syllabi run on") << false;
        QTest::newRow("levels listed: a page per syllabus") << true;
    }

    // With n syllabi, the report must take n pages when levels are listed and a single page
    // otherwise: for 3 syllabi, 3 against 1.
    void syllabusPageBreaks()
    {
        QFETCH(bool, details);
        auto p = params(int(Reports::Type::ListSyllabus));
        TTaskResult result;
        QVERIFY(p->buildQuery(result));
        // Set after the query is built, so both rows count and run the same SQL and differ in the
        // page breaks alone.
        p->syllabusDetails = details;
        const int syllabi = int(TPackagedTestDatabase::rows(mDb, p->sql).size());
        // With a single syllabus both rows would expect one page and the test could not tell them
        // apart.
        QVERIFY(syllabi >= 2);
        const int pages = details ? syllabi : 1;
        TReportRun run(p.get());
        int shownPages = 0;
        TReportWindowHandler answerer([&](QWidget *window) {
            if (auto *preview = qobject_cast<NCReportPreviewWindowKD *>(window)) {
                shownPages = preview->pageCount();
                preview->close();
            }
        });
        // The call returns the error text, so an empty string means success. If no preview had
        // appeared, shownPages would still be 0 and the next check would fail.
        QCOMPARE(run.runReportPreview(nullptr), QString());
        QCOMPARE(shownPages, pages);
    }

    void printToPdfPrinter()
    {
        const QString pdf = mTemp.filePath(QStringLiteral("printed.pdf"));
        // Takes the place of the print dialog: it directs the printer into a PDF file and returns
        // true, as if the user had accepted. The path is captured by value because the callback
        // stays installed until cleanup, when this function's variables are gone.
        TReportPrinterOutput::setPrintDialog([pdf](QPrinter &printer, QWidget *) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        auto p = params(int(Reports::Type::ListUser));
        TTaskResult result;
        TShown shown;
        QVERIFY(preview(*p, result, shown, [](NCReportPreviewWindowKD *window) { window->print(); }));
        // Reading the file back shows that the printed pages had content, since printing itself
        // reports nothing here.
        const QString text = TReportPdf::text(pdf);
        QVERIFY2(text.contains("User List") && text.contains("Archer"), qPrintable(text));
    }

    // A failed PDF run says so: with the runner the engine's error.
    void pdfFailureWithRunnerIsShown()
    {
        auto p = params(int(Reports::Type::ListUser));
        const QString pdf = mTemp.filePath(QStringLiteral("failed.pdf"));
        TReportDialogAnswerer files({pdf});
        // Collects the message boxes that open while it lives; the window handler inside preview
        // passes message boxes over, so the two do not compete.
        TMessageBoxCatcher boxes;
        TTaskResult result;
        TShown shown;
        // The preview is expected to succeed although the export fails, because the first run was
        // finished before the query was spoilt.
        QVERIFY(preview(*p, result, shown, [&p](NCReportPreviewWindowKD *window) {
            // The SQL is replaced once the preview is on screen. The failure this causes shows
            // that saving a PDF runs the query again from p and does not reuse the previewed
            // pages.
            p->sql = QStringLiteral("select no_such_column from rdb$database");
            window->printPDF();
        }));
        QCOMPARE(boxes.seen.size(), 1);
        QVERIFY2(boxes.seen.first().startsWith("Save PDF File: The data source \"main\" could not be opened"),
                 qPrintable(boxes.seen.first()));
        // A failed run must not leave an empty or partial PDF under the chosen name.
        QVERIFY(!QFile::exists(pdf));
    }

    // Puts a report type with an empty definition at the front of the global list and expects an
    // error in place of a window.
    void emptyDefinitionIsReported()
    {
        auto *type = new TReportType;
        type->num = int(Reports::Type::ListClassSettings);
        type->reportXmls.append(TReportXml{type->num, 0, QStringLiteral("en_US"), QString(), QString()});
        // Ahead of the supplied definition of the same type, so that the run finds it first.
        reportTypes.prepend(type);
        auto p = params(type->num);
        TTaskResult result;
        TShown shown;
        // The outcome is kept and checked further down, because a check that failed here would
        // return before the global list is cleaned up.
        const bool ok = preview(*p, result, shown);
        // The list holds the bare pointer, so the entry has to leave it before the object is
        // deleted.
        reportTypes.removeAll(type);
        delete type;
        QVERIFY(!ok);
        QCOMPARE(result.message(), QStringLiteral("Report definition is empty."));
        QCOMPARE(int(result.errorType()), int(TErrorTypeNS::etGeneralError));
        QCOMPARE(shown.windows, 0);
    }

    // Covers two failures that must end without a window: a definition naming a column the query
    // does not have, and an unknown report type.
    void engineErrorIsReported()
    {
        auto p = params(int(Reports::Type::ListUser));
        TTaskResult result;
        QVERIFY(p->buildQuery(result));
        // The definition exists only after buildQuery, and the run must be started after the
        // change. If the text to replace were not found, the report would run normally and the
        // check for the column's name would fail.
        p->reportXml.replace(QStringLiteral("value=\"LOGIN_NAME\""), QStringLiteral("value=\"NO_SUCH_COLUMN\""));
        TReportRun run(p.get());
        TShown shown;
        TReportWindowHandler answerer([&](QWidget *window) {
            if (qobject_cast<NCReportPreviewWindowKD *>(window)) {
                ++shown.windows;
                window->close();
            }
        });
        // The returned text has to name the missing column, so that a user can tell what is wrong
        // with the definition.
        QVERIFY(run.runReportPreview(nullptr).contains("NO_SUCH_COLUMN"));
        QCOMPARE(shown.windows, 0);

        auto unknown = params(99);
        QVERIFY(!preview(*unknown, result, shown));
        QCOMPARE(result.message(), QStringLiteral("Unknown report type 99"));
    }

    // The query selects constants, so each conversion of the export can be read off one row.
    // COMPLEX_CORRECT appears under the heading DETAILED_CORRECT, a 1 becomes "Syllabus" in the
    // USE_ columns but "Yes" in HIDDEN, quotes are doubled, the line feed turns into two blanks,
    // and trailing blanks are dropped.
    void csv()
    {
        TReportParams p(nullptr, "US", 800);
        p.sql = QStringLiteral(
            "select 7 as KEY_NUM, 3 as COMPLEX_CORRECT, 1 as USE_GUITAR, 0 as USE_SOLFEGE, 1 as HIDDEN, "
            "cast('Say \"hi\"' || ascii_char(10) || 'there  ' as varchar(40)) as NOTE, "
            "cast('2024-03-05 14:30:00' as timestamp) as STATS_DATE, cast('2024-03-05' as date) as START_DATE "
            "from rdb$database union all "
            "select 8, 4, 0, 1, 0, cast('plain' as varchar(40)), cast('2024-03-06 08:00:00' as timestamp), "
            "cast('2024-03-06' as date) from rdb$database");
        // KEY_NUM is left out of the file, while the lower-case name excludes nothing: the
        // expected output still has that column, so names are matched by case.
        p.csvExcludedColumns << "KEY_NUM" << "complex_correct";
        p.booleanColumns << "USE_GUITAR" << "USE_SOLFEGE" << "HIDDEN";
        // A format is given for START_DATE alone, which is written as 05.03.2024; STATS_DATE has
        // none and keeps the form 2024-03-05 14:30:00.000.
        p.dateFormats.insert("START_DATE", "dd.MM.yyyy");
        const QString file = mTemp.filePath("report.csv");
        QCOMPARE(TReportRun::runReportCsv(&p, file), QString());
        const QByteArray expected =
            "\xEF\xBB\xBF"
            "\"DETAILED_CORRECT\",\"USE_GUITAR\",\"USE_SOLFEGE\",\"HIDDEN\",\"NOTE\",\"STATS_DATE\",\"START_DATE\"\n"
            "\"3\",\"Syllabus\",\"Disabled\",\"Yes\",\"Say \"\"hi\"\"  there\",\"2024-03-05 14:30:00.000\",\"05.03.2024\"\n"
            "\"4\",\"Disabled\",\"Syllabus\",\"No\",\"plain\",\"2024-03-06 08:00:00.000\",\"06.03.2024\"\n";
        // Compared byte by byte, so the leading UTF-8 byte order mark, the quoting and the plain
        // line feeds at the line ends are part of what is fixed here.
        QCOMPARE(fileBytes(file), expected);
    }

    // A column whose name an earlier one has (a joined table's key) is written once, and
    // fractions with the two decimals the printed report shows.
    void csvColumnsOnceAndFractionsRounded()
    {
        TReportParams p(nullptr, "US", 800);
        // 250 / 3 = 83.333... has to be written as 83.33 and the whole value 50 as 50.00, because
        // both are floating-point columns; the integer 12 stays without decimals. The second
        // USER_NUM must add neither a heading nor a value.
        p.sql = QStringLiteral(
            "select 5 as USER_NUM, cast(250 as double precision) / 3 as ATTEMPT_PERCENTAGE, 5 as USER_NUM, "
            "cast(50 as double precision) as PERCENTAGE, 12 as CORRECT from rdb$database");
        const QString file = mTemp.filePath("once.csv");
        QCOMPARE(TReportRun::runReportCsv(&p, file), QString());
        const QByteArray expected = "\xEF\xBB\xBF"
                                    "\"USER_NUM\",\"ATTEMPT_PERCENTAGE\",\"PERCENTAGE\",\"CORRECT\"\n"
                                    "\"5\",\"83.33\",\"50.00\",\"12\"\n";
        QCOMPARE(fileBytes(file), expected);
    }

    // A failed export leaves the file that was there as it was.
    void csvFailures_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("error");
        QTest::newRow("query fails") << "select no_such_column from rdb$database" << "kept.csv"
                                     << "Unable to execute csv query.  ";
        // The block returns 1 and 2 and then divides by 2 - 2 = 0, so the query starts well and
        // breaks while rows are being fetched, when part of the output may already have been
        // produced.
        QTest::newRow("fetch fails after two rows")
            << "execute block returns (N integer) as begin N = 1; suspend; N = 2; suspend; "
               "N = 1 / (N - 2); suspend; end"
            << "kept.csv" << "Unable to fetch on csv query.  ";
        QTest::newRow("file cannot be written") << "select 1 as N from rdb$database" << "no-such-folder/kept.csv"
                                                << "Unable to open output file ";
    }

    // Each failure must return its message, keep the old file byte for byte and leave no temporary
    // file behind.
    void csvFailures()
    {
        QFETCH(QString, sql);
        QFETCH(QString, target);
        QFETCH(QString, error);
        const QString file = mTemp.filePath(target);
        // The line ends differ from those the export writes, so even a rewrite of the same text
        // would show in the comparison.
        const QByteArray before = "\"OLD\"\r\n\"contents\"\r\n";
        // A target with a folder in it is the row whose folder does not exist; no old file can be
        // placed there, and the export must not create one.
        const bool existing = !target.contains('/');
        if (existing)
            QVERIFY(writeFile(file, before));
        TReportParams p(nullptr, "US", 800);
        p.sql = sql;
        const QString message = TReportRun::runReportCsv(&p, file);
        // Only the beginning is compared, as the text after it may come from the database or the
        // system.
        QVERIFY2(message.startsWith(error), qPrintable(message));
        if (existing)
            QCOMPARE(fileBytes(file), before);
        else
            QVERIFY(!QFile::exists(file));
        // Looks for leftovers named after the target, with something added behind .csv or with a
        // leading dot; hidden files are listed too. Finished exports such as report.csv do not
        // match either pattern.
        QCOMPARE(QDir(mTemp.path()).entryList({"*.csv.*", ".*.csv*"}, QDir::Files | QDir::Hidden), QStringList());
    }

    void csvFromThePreview()
    {
        auto p = params(int(Reports::Type::ListUser));
        const QString pdf = mTemp.filePath("from_preview.pdf");
        const QString csv = mTemp.filePath("from_preview.csv");
        // The names are handed out in the order the dialogs open, so the PDF path has to come
        // first, as in the action below.
        TReportDialogAnswerer files({pdf, csv});
        TTaskResult result;
        TShown shown;
        QVERIFY(preview(*p, result, shown, [](NCReportPreviewWindowKD *window) {
            window->printPDF();
            window->printCSV();
        }));
        QCOMPARE(files.titles, (QStringList{"Save PDF File", "Export to CSV File"}));
        // The second dialog proposes report.csv in the folder the PDF was just saved to.
        QCOMPARE(files.proposed.value(1), mTemp.path() + "/report.csv");
        const QString text = QString::fromUtf8(fileBytes(csv));
        QVERIFY(text.contains("\"LOGIN_NAME\""));
        QVERIFY(text.contains("\"ann\""));
        // The key column must be missing from the headings as well as from the data, so the whole
        // text is searched.
        QVERIFY(!text.contains("USER_NUM"));
        QVERIFY(text.contains("\"*****\""));
    }
};

// Supplies main() with the application object that the windows and dialogs need. The .moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstReportRun)
#include "tst_report_run.moc"
