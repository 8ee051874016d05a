#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "content/reports/report_params.h"
#include "content/reports/report_type_list.h"
#include "core/task_result.h"
#include "forms/reports/ncreport_preview_window_kd.h"
#include "forms/reports/report_run.h"

#include "../report_dialog_answerer.h"
#include "../report_saved_files.h"
#include "../report_run_cases.h"
#include "report_fixture.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

const QString Password = QStringLiteral("secret password");

} // namespace

// The reports written for the program, previewed and saved through the cloud stand-in,
// signed in as a teacher on the program's main connection.
class TstReportRunCloud : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    QSqlDatabase mMain;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(mFolder.isValid());
        QString error;
        QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport,
                                                   &error),
                 qPrintable(error));
        const QStringList fixture = TReportFixture::statements(&error);
        QVERIFY2(!fixture.isEmpty(), qPrintable(error));
        const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
        QVERIFY2(TCloudPeerFixture::prepareDatabase(database, {{QStringLiteral("teacher"), Password, 3}}, fixture,
                                                    &error),
                 qPrintable(error));
        mStandIn = TCloudPeerFixture::serve(database, mAuthority, &error);
        QVERIFY2(mStandIn, qPrintable(error));
        mMain = TDatabase::addCloudConnection(QStringLiteral("koldar5"), QStringLiteral("DEMO"),
                                              QStringLiteral("teacher"), Password, 2, true,
                                              mStandIn->entryPoint().toString(), true);
        QVERIFY2(mMain.open(), qPrintable(mMain.lastError().text()));
        TTaskResult result;
        QVERIFY2(TReportData::readDB(result, mMain), qPrintable(result.fullMessage()));
        TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
        TProgramSettings::instance()->mLangCurrent = QStringLiteral("en_US");
    }

    void cleanupTestCase()
    {
        mMain.close();
        mStandIn.reset();
    }

    void previewPdfAndCsv_data() { TReportRunCases::addAuthoredReports(); }

    void previewPdfAndCsv()
    {
        QFETCH(int, type);
        QFETCH(int, subType);
        QFETCH(int, classNum);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        TReportParams params(nullptr, QStringLiteral("US"), 800);
        params.type = type;
        params.subType = subType;
        params.classNum = classNum;
        params.inactiveKind = type == int(Reports::Type::ListNoActivity) ? 1 : 0;
        params.syllabusDetails = type == int(Reports::Type::ListSyllabusDetails);
        params.syllabusRhythmUs = {{TReportFixture::SyllabusUs, true}, {TReportFixture::SyllabusUk, false}};
        const QString pdf = mFolder.filePath(QStringLiteral("cloud_%1_%2.pdf").arg(type).arg(subType));
        const QString csv = mFolder.filePath(QStringLiteral("cloud_%1_%2.csv").arg(type).arg(subType));
        TReportDialogAnswerer files({pdf, csv});
        int pages = 0;
        TReportWindowHandler handler([&](QWidget *window) {
            auto *preview = qobject_cast<NCReportPreviewWindowKD *>(window);
            if (!preview)
                return;
            pages = preview->pageCount();
            preview->printPDF();
            preview->printCSV();
            preview->close();
        });
        TTaskResult result;
        QVERIFY2(params.preview(result, nullptr), qPrintable(result.fullMessage()));
        QVERIFY(pages >= 1);
        QCOMPARE(files.titles, (QStringList{"Save PDF File", "Export to CSV File"}));

        const QString problem = TReportSavedFiles::problem(pdf, csv, expected, absent, pages);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

QTEST_MAIN(TstReportRunCloud)
#include "tst_report_run_cloud.moc"
