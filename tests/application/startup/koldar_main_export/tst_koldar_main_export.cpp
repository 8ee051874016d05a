// The demo school's teacher signs in through the main window's real login dialog to the
// local service, in a process of its own; the session's connection and topics export the
// demo course "Getting Started" through the service with the save dialog answered, and the
// archive reads back as a course document that holds the course, its entries and the
// syllabus whose levels it drills.

#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "application/xml_import_export/xml_export.h"
#include "application/xml_import_export/xml_import_base.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QDialog>
#include <QtXml/QDomDocument>

namespace {

const TWindowStep::TStepVariables Steps("KD_EXPORT");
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
    void exportInWindow(TKoldarMain &window, TSignIn::TUser &teacher);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainExport::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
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
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainExport::exportInWindow);
        return;
    }

    const TSignIn::TAccount account = mDemo.accounts.value(QStringLiteral("Teacher"));
    // The proposed file goes to the home folder of the window's process.
    QProcessEnvironment homed;
    homed.insert(QStringLiteral("HOME"), mFolder.filePath(QStringLiteral("home")));
    QVERIFY(QDir().mkpath(mFolder.filePath(QStringLiteral("home"))));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherExportsTheDemoCourse"), &output, account.loginName,
                       QString(), homed),
             "the export in the window failed");
    QVERIFY(QFile::exists(mFolder.filePath(QStringLiteral("home/course_Getting Started.zentoria"))));
}

void TstKoldarMainExport::exportInWindow(TKoldarMain &window, TSignIn::TUser &)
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
