// The reports page on a teacher's connection to the cloud stand-in, the program's main
// connection: its print options written through the service, and a report run from it.

#include "cloud_peer_fixture.h"
#include "core/clock.h"
#include "forms/reports/ncreport_preview_window_kd.h"
#include "widget/controls/check_box_wrap.h"
#include "widget/value/tree_widget.h"

#include "../../report_dialog_answerer.h"
#include "../../report_pdf_text.h"
#include "reports_page_fixture.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {

const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("teacher's password"), 3};

// Clicks the named button as a user would. When the name belongs to a TCheckBoxWrap, the click has
// to land on the QCheckBox inside it, so that child replaces whatever the first lookup found. A
// failed QVERIFY2 returns from this helper only; the calling test runs on to its next statement.
void clickButton(QWidget *page, const QString &name)
{
    QAbstractButton *button = page->findChild<QAbstractButton *>(name);
    if (auto *wrap = page->findChild<TCheckBoxWrap *>(name))
        button = wrap->findChild<QCheckBox *>();
    QVERIFY2(button, qPrintable(name));
    // The click goes 8 pixels from the left edge at half height, not to the centre: a check box or
    // radio button reacts on its indicator and label, and one stretched wider than its text would
    // ignore a click in the empty part.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

} // namespace

// Runs all its tests over one cloud connection and one stored settings row, which initTestCase
// sets up. Qt Test calls the slots in the order of declaration, and that order matters here: init
// resets the settings in memory but not the row, so what one test saves is what the next one finds
// stored.
class TstAdminReportsPageCloud : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    TReportsPageFixture mFixture;

    // Returns paper and login-name option as one string, for example "Letter/0". TRIM drops any
    // padding of the paper column, and rows are joined with a semicolon, so a second settings row
    // would make the comparisons fail rather than go unnoticed.
    QString storedPaper() const
    {
        return TPackagedTestDatabase::rows(mFixture.db, QStringLiteral("SELECT TRIM(REPORT_PAPER) || '/' || "
                                                                       "REPORTS_ONLY_LOGIN_NAME FROM G_SETTINGS"))
            .join(QLatin1Char(';'));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(mFolder.isValid());
        // Points the per-user data location into the temporary folder, so the run neither reads
        // nor leaves files in the real user's directory.
        qputenv("XDG_DATA_HOME", QFile::encodeName(mFolder.path()));
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        QCoreApplication::setOrganizationName(QStringLiteral("ReportsPageCloudTest"));
        QString error;
        QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport,
                                                   &error),
                 qPrintable(error));
        QStringList statements = TReportFixture::statements(&error);
        QVERIFY2(!statements.isEmpty(), qPrintable(error));
        // The settings row refuses to change while the gate is shut.
        statements << QStringLiteral("CREATE TABLE SETTINGS_GATE (FAIL INTEGER)")
                   << QStringLiteral("INSERT INTO SETTINGS_GATE VALUES (0)")
                   << QStringLiteral("CREATE EXCEPTION E_SETTINGS_REFUSED 'settings refused'")
                   << QStringLiteral("CREATE TRIGGER T_SETTINGS_REFUSE FOR G_SETTINGS BEFORE UPDATE AS BEGIN "
                                     "IF (EXISTS (SELECT 1 FROM SETTINGS_GATE WHERE FAIL = 1)) THEN "
                                     "EXCEPTION E_SETTINGS_REFUSED; END")
                   << QStringLiteral("UPDATE G_SETTINGS SET REPORT_PAPER = 'Letter', REPORTS_ONLY_LOGIN_NAME = 0");
        const QString path = mFolder.filePath(QStringLiteral("standin.fdb"));
        QVERIFY2(TCloudPeerFixture::prepareDatabase(path, {Teacher}, statements, &error), qPrintable(error));
        mStandIn = TCloudPeerFixture::serve(path, mAuthority, &error);
        QVERIFY2(mStandIn, qPrintable(error));
        mFixture.db = TDatabase::addCloudConnection(QStringLiteral("koldar5"), QStringLiteral("DEMO"),
                                                    Teacher.loginName, Teacher.password, 2, true,
                                                    mStandIn->entryPoint().toString(), true);
        QVERIFY2(mFixture.db.open(), qPrintable(mFixture.db.lastError().text()));
        TTaskResult result;
        TProgramSettings *settings = TProgramSettings::instance();
        settings->initApplication(TReportFixture::AppNum, QStringLiteral("Zentoria"));
        QVERIFY2(TReportData::readDB(result, mFixture.db), qPrintable(result.fullMessage()));
        QVERIFY2(settings->readDB(result, mFixture.db), qPrintable(result.fullMessage()));
        // Set after readDB so that the read can't replace it; the tests compare English texts from
        // message boxes and the report.
        settings->mLangCurrent = QStringLiteral("en_US");
        TContentFileSettings::current().readBuiltInContentLocally = false;
        QVERIFY2(TChordData::instance()->readDB(result, mFixture.db), qPrintable(result.fullMessage()));
        mFixture.session = std::make_unique<TAppSession>();
        mFixture.session->setDatabase(mFixture.db);
        TClock::setSource(TReportsPageFixture::fixtureNow);
    }

    void cleanupTestCase()
    {
        TClock::setSource(nullptr);
        mFixture.close();
        mFixture.db.close();
        mStandIn.reset();
    }

    // Puts the settings in memory back to Letter and 0 before each test, so that choosing A4 is a
    // real change even when an earlier test has already stored A4.
    void init()
    {
        TProgramSettings *settings = TProgramSettings::instance();
        settings->mReportPaper = QStringLiteral("Letter");
        settings->mReportsOnlyLoginName = false;
        settings->mChanged = false;
    }

    // The service takes the teacher's print options; while it refuses them the page says
    // so and stays, the stored row is kept, and the next attempt writes them. The service
    // runs the writes of a transaction when it is committed, so the commit is refused.
    void printOptionsSaved()
    {
        TProgramSettings *settings = TProgramSettings::instance();
        QCOMPARE(storedPaper(), QStringLiteral("Letter/0"));
        auto page = mFixture.openPage();
        clickButton(page.get(), QStringLiteral("paper_a4"));
        clickButton(page.get(), QStringLiteral("onlyLoginName"));
        // The clicks alone change the settings object; nothing is written until scrapePage.
        QVERIFY(settings->mChanged);

        QVERIFY(TPackagedTestDatabase::run(mFixture.db, QStringLiteral("UPDATE SETTINGS_GATE SET FAIL = 1")));
        {
            TMessageBoxCatcher catcher;
            QVERIFY(!page->scrapePage());
            QCOMPARE(catcher.texts, QStringList{"We couldn't commit page size details."});
            QVERIFY2(catcher.informative.value(0).contains("settings refused"),
                     qPrintable(catcher.informative.value(0)));
        }
        QCOMPARE(storedPaper(), QStringLiteral("Letter/0"));
        // The flag has to survive the refusal, as it is what still marks the options as unsaved
        // for the second attempt.
        QVERIFY(settings->mChanged);

        QVERIFY(TPackagedTestDatabase::run(mFixture.db, QStringLiteral("UPDATE SETTINGS_GATE SET FAIL = 0")));
        // A new catcher, as the first one went out of scope with the message it had collected;
        // this one must stay empty.
        TMessageBoxCatcher catcher;
        QVERIFY(page->scrapePage());
        QCOMPARE(catcher.seen, QStringList());
        QCOMPARE(storedPaper(), QStringLiteral("A4/1"));
        QVERIFY(!settings->mChanged);
    }

    // A teacher's paper save stores the paper alone: a choice of another form that such a
    // user may not store (the sound form keeps it in memory) stays out of the row, which
    // the service would otherwise refuse whole.
    void paperSaveLeavesOtherSettings()
    {
        TProgramSettings *settings = TProgramSettings::instance();
        const QString midiInput = QStringLiteral("SELECT MIDI_INPUT FROM G_SETTINGS");
        const QStringList storedMidiInput = TPackagedTestDatabase::rows(mFixture.db, midiInput);
        QCOMPARE(storedMidiInput.size(), 1);
        const bool midiInputBefore = settings->mMidiInput;
        // Makes memory disagree with the row whichever value is stored: "1" gives false, anything
        // else true. Had the save written this setting too, the final comparison would see the row
        // change.
        settings->mMidiInput = storedMidiInput.constFirst() != QLatin1String("1");
        auto page = mFixture.openPage();
        clickButton(page.get(), QStringLiteral("paper_a4"));
        {
            TMessageBoxCatcher catcher;
            QVERIFY(page->scrapePage());
            QCOMPARE(catcher.seen, QStringList());
        }
        // Restored ahead of the remaining checks, so a failure in them doesn't carry the altered
        // value into the next test.
        settings->mMidiInput = midiInputBefore;
        // Only the paper is compared, since the login-name part depends on what the previous test
        // stored and what init reset.
        QVERIFY(storedPaper().startsWith(QLatin1String("A4/")));
        QCOMPARE(TPackagedTestDatabase::rows(mFixture.db, midiInput), storedMidiInput);
        QVERIFY(!settings->mChanged);
    }

    // A report chosen on the page runs through the service to the preview and a PDF.
    void viewReport()
    {
        auto page = mFixture.openPage();
        auto *tree = page->findChild<TTreeWidget *>(QStringLiteral("reportTree"));
        TReportsPageFixture::clickItem(tree, tree->findItem(Reports::PractiseOverall, TAdminReportsPage::ReportTypeItem));
        QCOMPARE(page->reportTypeNum(), int(Reports::PractiseOverall));
        auto *users = page->findChild<TTreeWidget *>(QStringLiteral("selectUsers"));
        TReportsPageFixture::clickItem(users, users->findItem(TReportFixture::ClassB, TAdminReportsPage::UserClassItem));
        const QString pdf = mFolder.filePath(QStringLiteral("page.pdf"));
        TReportDialogAnswerer files({pdf});
        int windows = 0;
        // The handler has to exist before the click that opens the preview. It prints to the PDF
        // path handed to the dialog answerer and then closes the window; counting previews lets
        // the test insist on exactly one.
        TReportWindowHandler handler([&](QWidget *window) {
            if (auto *preview = qobject_cast<NCReportPreviewWindowKD *>(window)) {
                ++windows;
                preview->printPDF();
                preview->close();
            }
        });
        TMessageBoxCatcher boxes;
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("btnViewReport")), Qt::LeftButton);
        QCOMPARE(boxes.seen, QStringList());
        QCOMPARE(windows, 1);
        QCOMPARE(page->params().classNum, int(TReportFixture::ClassB));
        const QString text = TReportPdf::text(pdf);
        for (const QString &word : {"Practice Overall", "Theory B", "Clark, Cleo"})
            QVERIFY2(text.contains(word), qPrintable(word + QStringLiteral(" not in: ") + text));
        // The chosen class must limit the rows as well as the heading: a name from outside it
        // would show that the selection never reached the query.
        QVERIFY2(!text.contains("Archer"), qPrintable(text));
    }
};

QTEST_MAIN(TstAdminReportsPageCloud)
#include "tst_admin_reports_page_cloud.moc"
