// The demo school's teacher signs in through the main window's real login dialog to the
// local service, in a process of its own; the session's connection and topics export the
// demo course "Getting Started" through the service with the save dialog answered, and the
// archive reads back as a course document that holds the course, its entries and the
// syllabus whose levels it drills.

#include "sign_in_support.h"

#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "application/xml_import_export/xml_export.h"
#include "application/xml_import_export/xml_import_base.h"
#include "widget/message/fatal_quit.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QDialog>
#include <QtXml/QDomDocument>

namespace {

const char *const FolderVariable = "KD_EXPORT_FOLDER";
const char *const PortVariable = "KD_EXPORT_PORT";
const char *const LoginVariable = "KD_EXPORT_LOGIN";
const char *const PasswordVariable = "KD_EXPORT_PASSWORD";
const char *const StepVariable = "KD_EXPORT_STEP";
const QString DemoCourse = QStringLiteral("Getting Started");

} // namespace

class TstKoldarMainExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void teacherExportsTheDemoCourse();

private:
    bool inWindowProcess() const { return qEnvironmentVariableIsSet(StepVariable); }
    void exportInWindow(TKoldarMain &window);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainExport::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(inWindowProcess(), FolderVariable, mFolder, mDemo, &error), qPrintable(error));
}

void TstKoldarMainExport::init()
{
    TScriptedAnswers::install(TSignIn::usualAnswer);
}

void TstKoldarMainExport::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainExport::teacherExportsTheDemoCourse()
{
    if (inWindowProcess()) {
        const QString folder = qEnvironmentVariable(FolderVariable);
        QVERIFY(TSignIn::writeDemoUserFile(folder, qEnvironmentVariableIntValue(PortVariable)));
        TSignIn::TUser teacher({{qEnvironmentVariable(LoginVariable), qEnvironmentVariable(PasswordVariable)}});
        TKoldarMain window(&mIdentity);
        QSignalSpy finished(&window, &TKoldarMain::loginFinished);
        QVERIFY(finished.wait(120000));
        QVERIFY2(finished.constFirst().constFirst().toBool(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
        QVERIFY(window.session().isHttpDatabase());
        exportInWindow(window);
        QVERIFY(!isFatalQuitPending());
        return;
    }

    const TSignIn::TAccount account = mDemo.accounts.value(QStringLiteral("Teacher"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(StepVariable), QStringLiteral("export"));
    environment.insert(QString::fromLatin1(FolderVariable), mFolder.path());
    environment.insert(QString::fromLatin1(PortVariable), QString::number(mDemo.peer->port()));
    environment.insert(QString::fromLatin1(LoginVariable), account.loginName);
    environment.insert(QString::fromLatin1(PasswordVariable), account.password);
    // The proposed file goes to the home folder of the window's process.
    environment.insert(QStringLiteral("HOME"), mFolder.filePath(QStringLiteral("home")));
    QVERIFY(QDir().mkpath(mFolder.filePath(QStringLiteral("home"))));
    QString output;
    QVERIFY2(TSignIn::runWindowProcess(environment, QStringLiteral("teacherExportsTheDemoCourse"), &output),
             "the export in the window failed");
    QVERIFY(QFile::exists(mFolder.filePath(QStringLiteral("home/course_Getting Started.zentoria"))));
}

void TstKoldarMainExport::exportInWindow(TKoldarMain &window)
{
    TAppSession &session = window.session();
    TSqlQuery query(session.database());
    TTaskResult result;
    QVERIFY2(query.exec(result, QStringLiteral("select COURSE_NUM from G_COURSE where COURSE_NAME = 'Getting Started' "
                                               "and COURSE_TYPE = 0")),
             qPrintable(result.fullMessage()));
    QVERIFY(query.next());
    const int courseNum = query.valueIntAt(0);
    query.finish();

    // The save dialog, answered with the file it proposes.
    QString proposed;
    TScriptedAnswers::install([&proposed](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("QFileDialog") && asking.title == QLatin1String("Export course")) {
            proposed = asking.text;
            return int(QDialog::Accepted);
        }
        return TSignIn::usualAnswer(asking);
    });
    QByteArray written;
    {
        TXmlExport exporter(session.database(), session.topicManager(), &window);
        exporter.exportCourse(courseNum, DemoCourse);
        QVERIFY2(exporter.result().isOk(), qPrintable(exporter.result().fullMessage()));
        written = exporter.documentBytes();
    }
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("course_Getting Started.zentoria"));

    TXmlImportBase reader(session.database(), 0, 0);
    QCOMPARE(reader.loadFile(proposed), QString());
    QDomDocument expected;
    QVERIFY(expected.setContent(written));
    QCOMPARE(reader.document().toByteArray(1), expected.toByteArray(1));

    const QDomElement root = reader.document().documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("KoldarCourse"));
    QVERIFY(root.attribute(QStringLiteral("DBVersion")).toInt() > 0);
    // The course closes the document, with its entries and their drills.
    const QDomElement course = root.lastChildElement();
    QCOMPARE(course.tagName(), QStringLiteral("G_COURSE"));
    QCOMPARE(course.attribute(QStringLiteral("COURSE_NAME")), DemoCourse);
    QCOMPARE(course.attribute(QStringLiteral("COURSE_NUM")), QString::number(courseNum));
    int entries = 0;
    int drills = 0;
    for (QDomElement child = course.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        entries += child.tagName() == QLatin1String("G_COURSE_ENTRY");
        drills += child.tagName() == QLatin1String("G_COURSE_ENTRY_DRILL");
    }
    QCOMPARE(entries, 2);
    QCOMPARE(drills, 2);
    // The syllabus whose levels the course drills comes before it.
    QVERIFY(!root.firstChildElement(QStringLiteral("G_SYLLABUS")).firstChildElement(QStringLiteral("G_LEVEL")).isNull());
}

QTEST_MAIN(TstKoldarMainExport)
#include "tst_koldar_main_export.moc"
