#include "core/clock.h"
#include "forms/reports/ncreport_preview_window_kd.h"
#include "widget/controls/check_box_wrap.h"
#include "widget/value/table_widget.h"
#include "widget/value/tree_widget.h"

#include "../../report_dialog_answerer.h"
#include "../../report_saved_files.h"
#include "../../report_run_cases.h"
#include "reports_page_fixture.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {

// The check box a wrapped check box shows, or the button itself.
QAbstractButton *button(QWidget *page, const QString &name)
{
    if (auto *wrap = page->findChild<TCheckBoxWrap *>(name))
        return wrap->findChild<QCheckBox *>();
    return page->findChild<QAbstractButton *>(name);
}

void clickButton(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// What the settings table refuses, by the value of SETTINGS_GATE.
enum Gate { Open = 0, RefuseWrite = 1, RefuseCommit = 2 };

} // namespace

// The reports page run as a teacher would: reports chosen and previewed from it, saved as
// PDF and CSV from the preview, and the print options written when the page is left.
class TstAdminReportsPageRun : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir mTemp;
    TReportsPageFixture mFixture;
    QSqlDatabase mDb;

    std::unique_ptr<TAdminReportsPage> openPage() const { return mFixture.openPage(); }

    bool setGate(Gate gate)
    {
        return TPackagedTestDatabase::run(mDb, QStringLiteral("UPDATE SETTINGS_GATE SET FAIL = %1").arg(int(gate)));
    }

    QString storedPaper() const
    {
        return TPackagedTestDatabase::rows(mDb, QStringLiteral("SELECT TRIM(REPORT_PAPER) || '/' || "
                                                               "REPORTS_ONLY_LOGIN_NAME FROM G_SETTINGS"))
            .join(QLatin1Char(';'));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(mTemp.isValid());
        // The user's INI file, which the extra-scoring choice is written to, lands here.
        qputenv("XDG_DATA_HOME", QFile::encodeName(mTemp.path()));
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        QCoreApplication::setOrganizationName(QStringLiteral("ReportsPageRunTest"));
        const QStringList gate{
            QStringLiteral("CREATE TABLE SETTINGS_GATE (FAIL INTEGER)"),
            QStringLiteral("INSERT INTO SETTINGS_GATE VALUES (0)"),
            QStringLiteral("CREATE EXCEPTION E_SETTINGS_REFUSED 'settings refused'"),
            QStringLiteral("CREATE TRIGGER T_SETTINGS_REFUSE FOR G_SETTINGS BEFORE INSERT OR UPDATE AS BEGIN "
                           "IF (EXISTS (SELECT 1 FROM SETTINGS_GATE WHERE FAIL = 1)) THEN "
                           "EXCEPTION E_SETTINGS_REFUSED; END"),
            QStringLiteral("CREATE TRIGGER T_SETTINGS_WRITTEN FOR G_SETTINGS AFTER INSERT OR UPDATE AS "
                           "DECLARE X INTEGER; BEGIN X = RDB$SET_CONTEXT('USER_TRANSACTION', 'SETTINGS', '1'); END"),
            QStringLiteral("CREATE TRIGGER T_SETTINGS_COMMIT ON TRANSACTION COMMIT AS BEGIN "
                           "IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'SETTINGS') = '1' AND "
                           "EXISTS (SELECT 1 FROM SETTINGS_GATE WHERE FAIL = 2)) THEN "
                           "EXCEPTION E_SETTINGS_REFUSED; END"),
        };
        QString error;
        QVERIFY2(mFixture.open(mTemp.filePath("reports.fdb"), gate, &error), qPrintable(error));
        QVERIFY(!reportTypes.isEmpty());
        mDb = mFixture.db;
        TClock::setSource(TReportsPageFixture::fixtureNow);
    }

    void cleanupTestCase()
    {
        TClock::setSource(nullptr);
        mFixture.close();
    }

    void init()
    {
        QVERIFY(setGate(Open));
        QVERIFY(TPackagedTestDatabase::run(
            mDb, QStringLiteral("UPDATE G_SETTINGS SET REPORT_PAPER = 'Letter', REPORTS_ONLY_LOGIN_NAME = 0")));
        TProgramSettings *settings = TProgramSettings::instance();
        settings->mReportPaper = QStringLiteral("Letter");
        settings->mReportsOnlyLoginName = false;
        settings->mReportsExtraScoring = false;
        settings->mChanged = false;
    }

    // The page shows the stored print options.
    void printOptionsShown_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<bool>("onlyLogin");
        QTest::addColumn<bool>("extraScoring");
        QTest::addColumn<QString>("checked");
        QTest::newRow("A4 on endless pages, login names") << "A4~" << true << false << "paper_a4";
        QTest::newRow("Letter with extra scoring") << "Letter" << false << true << "paper_letter";
    }

    void printOptionsShown()
    {
        QFETCH(QString, paper);
        QFETCH(bool, onlyLogin);
        QFETCH(bool, extraScoring);
        QFETCH(QString, checked);
        TProgramSettings *settings = TProgramSettings::instance();
        settings->mReportPaper = paper;
        settings->mReportsOnlyLoginName = onlyLogin;
        settings->mReportsExtraScoring = extraScoring;
        auto page = openPage();
        QVERIFY(button(page.get(), checked)->isChecked());
        QCOMPARE(button(page.get(), "endlessPage")->isChecked(), paper.endsWith('~'));
        QCOMPARE(button(page.get(), "onlyLoginName")->isChecked(), onlyLogin);
        QCOMPARE(button(page.get(), "extraScoring")->isChecked(), extraScoring);
        QVERIFY(!settings->mChanged);
        QCOMPARE(page->scrapeParams(), QString());
        QCOMPARE(page->params().nameOrder, onlyLogin ? 1 : 0);
    }

    // Leaving the page writes changed print options in one transaction; a refused write or
    // commit says so, keeps the page open and leaves the stored row as it was, and the next
    // attempt writes the choices.
    void printOptionsSaved_data()
    {
        QTest::addColumn<int>("gate");
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("stored");
        QTest::newRow("changes written") << int(Open) << true << "" << "A4/1";
        QTest::newRow("nothing changed, nothing written") << int(RefuseWrite) << false << "" << "Letter/0";
        QTest::newRow("write refused") << int(RefuseWrite) << true << "We couldn't save page size details."
                                       << "Letter/0";
        QTest::newRow("commit refused") << int(RefuseCommit) << true << "We couldn't commit page size details."
                                        << "Letter/0";
    }

    void printOptionsSaved()
    {
        QFETCH(int, gate);
        QFETCH(bool, change);
        QFETCH(QString, box);
        QFETCH(QString, stored);
        QCOMPARE(storedPaper(), QStringLiteral("Letter/0"));
        auto page = openPage();
        if (change) {
            clickButton(button(page.get(), "paper_a4"));
            clickButton(button(page.get(), "onlyLoginName"));
            QVERIFY(TProgramSettings::instance()->mChanged);
        }
        QVERIFY(setGate(Gate(gate)));
        TMessageBoxCatcher catcher;
        const bool left = page->scrapePage();
        QCOMPARE(left, box.isEmpty());
        QCOMPARE(catcher.texts, box.isEmpty() ? QStringList() : QStringList{box});
        if (!box.isEmpty())
            QVERIFY2(catcher.informative.value(0).contains("settings refused"),
                     qPrintable(catcher.informative.value(0)));
        QCOMPARE(storedPaper(), stored);
        QCOMPARE(TProgramSettings::instance()->mChanged, !left);
        if (left)
            return;
        QVERIFY(setGate(Open));
        QVERIFY(page->scrapePage());
        QCOMPARE(storedPaper(), QStringLiteral("A4/1"));
    }

    // Each report written for the program, chosen in the tree with the choices its panels
    // offer, runs from View Report to the preview, from which it is saved as PDF and CSV.
    void viewReport_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("subType");
        QTest::addColumn<int>("classNum");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<int>("syllabusNum"); // 0: the page's own choice
        QTest::addColumn<int>("courseNum"); // the test or course chosen in its tree; 0: All
        auto moveToAbsent = [](TReportRunCases::TCase &c, const QStringList &words) {
            for (const QString &word : words)
                c.expected.removeAll(word);
            c.absent << words;
        };
        for (TReportRunCases::TCase c : TReportRunCases::authoredReports()) {
            int syllabusNum = 0;
            int courseNum = 0;
            // One test or course is chosen in the page's test and course trees.
            if (c.subType == Reports::TestOverallSingle || c.subType == Reports::TestOverallSingleExtraData)
                courseNum = c.type == Reports::CourseOverall ? TReportFixture::CourseRhythm : TReportFixture::TestKeys;
            // With all users chosen, detailed test results offer no "All" test: the first
            // test by name would be the hidden one.
            if (c.type == Reports::TestDetailed)
                courseNum = TReportFixture::TestKeys;
            // Detailed practice is for one class or user at a time.
            if (c.type == Reports::PractiseDetailed && c.classNum == 0) {
                c.classNum = TReportFixture::ClassA;
                moveToAbsent(c, {"Clark", "UK keys one"});
            }
            // So are syllabus details.
            if (c.type == Reports::ListSyllabusDetails) {
                syllabusNum = TReportFixture::SyllabusUs;
                moveToAbsent(c, {"UK keys two", "Keys in crotchets"});
            }
            QTest::newRow(c.name) << c.type << c.subType << c.classNum << c.expected << c.absent << syllabusNum
                                  << courseNum;
        }
    }

    void viewReport()
    {
        QFETCH(int, type);
        QFETCH(int, subType);
        QFETCH(int, classNum);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        QFETCH(int, syllabusNum);
        QFETCH(int, courseNum);
        auto page = openPage();
        auto *tree = page->findChild<TTreeWidget *>(QStringLiteral("reportTree"));
        QTreeWidgetItem *typeItem = tree->findItem(type, TAdminReportsPage::ReportTypeItem);
        QVERIFY(typeItem);
        TReportsPageFixture::clickItem(tree, typeItem);
        QCOMPARE(page->reportTypeNum(), type);

        const bool extraData = subType == Reports::ExtraData || subType == Reports::TestOverallSingleExtraData;
        QAbstractButton *extra = button(page.get(), "extraScoring");
        if (extraData) {
            QVERIFY(extra->isEnabled());
            clickButton(extra);
        }
        QCOMPARE(extra->isChecked(), extraData);
        auto *users = page->findChild<TTreeWidget *>(QStringLiteral("selectUsers"));
        if (!users->isHidden()) {
            QTreeWidgetItem *item = classNum ? users->findItem(classNum, TAdminReportsPage::UserClassItem)
                                             : users->findItem(0, TAdminReportsPage::UserAllItem);
            QVERIFY(item && !item->isDisabled());
            TReportsPageFixture::clickItem(users, item);
        }
        if (syllabusNum) {
            auto *syllabi = page->findChild<TTableWidget *>(QStringLiteral("selectSyllabi"));
            QVERIFY(syllabi->currentValue() != 0);
            QTableWidgetItem *item = syllabi->item(syllabi->rowOfValue(syllabusNum), 0);
            QVERIFY(item);
            QTest::mouseClick(syllabi->viewport(), Qt::LeftButton, {}, syllabi->visualItemRect(item).center());
        }

        if (courseNum) {
            const bool course = type == Reports::CourseOverall;
            auto *courses = page->findChild<TTreeWidget *>(course ? QStringLiteral("courseSelect")
                                                                  : QStringLiteral("testSelect"));
            QVERIFY(courses && courses->isVisible());
            QTreeWidgetItem *item = courses->findItem(courseNum, course ? TAdminReportsPage::CourseItem
                                                                        : TAdminReportsPage::TestItem);
            QVERIFY(item);
            TReportsPageFixture::clickItem(courses, item);
            QCOMPARE(courses->currentValue(), courseNum);
        }

        const QString pdf = mTemp.filePath(QStringLiteral("page_%1_%2.pdf").arg(type).arg(subType));
        const QString csv = mTemp.filePath(QStringLiteral("page_%1_%2.csv").arg(type).arg(subType));
        TReportDialogAnswerer files({pdf, csv});
        int windows = 0;
        int pages = 0;
        QString title;
        TReportWindowHandler handler([&](QWidget *window) {
            auto *preview = qobject_cast<NCReportPreviewWindowKD *>(window);
            if (!preview)
                return;
            ++windows;
            pages = preview->pageCount();
            title = preview->windowTitle();
            preview->printPDF();
            preview->printCSV();
            preview->close();
        });
        TMessageBoxCatcher boxes;
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("btnViewReport")), Qt::LeftButton);
        QCOMPARE(boxes.seen, QStringList());
        QCOMPARE(page->params().type, type);
        QCOMPARE(page->params().subType, subType);
        QCOMPARE(page->params().classNum, classNum);
        if (syllabusNum)
            QCOMPARE(page->params().syllabusNum, syllabusNum);
        if (courseNum)
            QCOMPARE(type == Reports::CourseOverall ? page->params().courseNum : page->params().testNum, courseNum);
        QCOMPARE(windows, 1);
        QCOMPARE(title, QStringLiteral("Zentoria Report Preview"));
        QVERIFY(pages >= 1);
        QCOMPARE(files.titles, (QStringList{"Save PDF File", "Export to CSV File"}));

        const QString problem = TReportSavedFiles::problem(pdf, csv, expected, absent, pages);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

QTEST_MAIN(TstAdminReportsPageRun)
#include "tst_admin_reports_page_run.moc"
