// The help button of each course dialog asks the help viewer (the recording stand-in beside
// the test) for the page of its course type: timers share one page, timeslots and drill
// options have a course and a test page, and the drill options of a lesson set have none.

#include "content/course/records/course.h"
#include "core/program_version.h"
#include "forms/admin/course_dialogs/course_syllabus_options.h"
#include "forms/admin/course_dialogs/course_time_limit_editor.h"
#include "forms/admin/course_dialogs/course_timeslot_editor.h"
#include "widget/help/help_system.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QToolButton>

#include <memory>

namespace CourseDialogHelpCases {

const QString HelpApp = QStringLiteral("Zentoria");
// Asked for after the button, so that the record shows whether the button asked first.
const QString MarkerPage = QStringLiteral("/main/courses.html");

enum Dialog { Timers, Timeslots, Options };

QByteArray command(const QString &page)
{
    QByteArray text = "hide index;setSource qthelp://com.zentoria." + HelpApp.toLatin1() + '.'
                      + QByteArray::number(TProgramVersion::instance()->numbers().value(0)) + "/doc";
    if (!page.startsWith(QLatin1Char('/')))
        text.append('/');
    text.append(page.toLatin1());
    text.append('\0');
    return text;
}

class TstCourseDialogHelp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void helpPageOfTheCourseType_data();
    void helpPageOfTheCourseType();

private:
    QByteArray received() const;

    QTemporaryDir mViewerDir;
    QString mViewerRecord;
    QWidget mParent;
};

void TstCourseDialogHelp::initTestCase()
{
    QVERIFY(mViewerDir.isValid());
    mViewerRecord = mViewerDir.filePath(QStringLiteral("viewer"));
    qputenv("KD_HELP_VIEWER_RECORD", QFile::encodeName(mViewerRecord));
    QVERIFY2(QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/assistant")).isExecutable(),
             "the recording viewer is built beside the test");
}

void TstCourseDialogHelp::cleanupTestCase()
{
    THelpSystem::destroyInstance();
}

QByteArray TstCourseDialogHelp::received() const
{
    QFile file(mViewerRecord + QStringLiteral(".stdin"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TstCourseDialogHelp::helpPageOfTheCourseType_data()
{
    QTest::addColumn<int>("dialog");
    QTest::addColumn<int>("courseType");
    QTest::addColumn<QString>("page"); // empty: none

    using enum TCourseTypeEnumNS::TCourseType;
    QTest::newRow("timers of a course") << int(Timers) << int(ctCourse) << "admin/test_timelimits.html";
    QTest::newRow("timers of a test") << int(Timers) << int(ctTest) << "admin/test_timelimits.html";
    QTest::newRow("timeslots of a course") << int(Timeslots) << int(ctCourse) << "admin/course_timeslots.html";
    QTest::newRow("timeslots of a test") << int(Timeslots) << int(ctTest) << "admin/test_timeslots.html";
    QTest::newRow("options of a course") << int(Options) << int(ctCourse) << "/admin/course_syllabus_options.html";
    QTest::newRow("options of a test") << int(Options) << int(ctTest) << "/admin/test_syllabus_options.html";
    QTest::newRow("options of a lesson set") << int(Options) << int(ctLessons) << QString();
}

void TstCourseDialogHelp::helpPageOfTheCourseType()
{
    QFETCH(int, dialog);
    QFETCH(int, courseType);
    QFETCH(QString, page);

    QFile record(mViewerRecord + QStringLiteral(".stdin"));
    QVERIFY(record.open(QIODevice::WriteOnly | QIODevice::Truncate));
    record.close();
    THelpSystem::instance()->setAppLanguage(HelpApp, QStringLiteral("en_US"));
    const auto stopViewer = qScopeGuard([] { THelpSystem::destroyInstance(); });

    auto course = TCoursePtr::create();
    course->COURSE_NUM = 1000401;
    course->COURSE_TYPE = TCourseTypeEnumNS::TCourseType(courseType);
    course->COURSE_NAME.setText(QStringLiteral("Help course"));
    course->drillOptionsLoaded = true;
    TCourseEntryList entries;
    std::unique_ptr<QDialog> shown;
    switch (Dialog(dialog)) {
    case Timers: {
        auto editor = std::make_unique<TCourseTimeLimitEditor>(nullptr, &mParent);
        editor->showCourse(course, entries);
        shown = std::move(editor);
        break;
    }
    case Timeslots: {
        auto editor = std::make_unique<TCourseTimeslotEditor>(&mParent);
        editor->showCourse(course);
        shown = std::move(editor);
        break;
    }
    case Options: {
        auto editor = std::make_unique<TCourseSyllabusOptions>(&mParent);
        editor->showCourse(nullptr, course);
        shown = std::move(editor);
        break;
    }
    }
    auto *help = shown->findChild<QToolButton *>(QStringLiteral("btnHelp"));
    QVERIFY(help);
    help->click();
    THelpSystem::instance()->showHelp(MarkerPage, QString());
    const QByteArray expected = (page.isEmpty() ? QByteArray() : command(page)) + command(MarkerPage);
    QTRY_COMPARE_WITH_TIMEOUT(received(), expected, 10000);
}

} // namespace CourseDialogHelpCases

QTEST_MAIN(CourseDialogHelpCases::TstCourseDialogHelp)
#include "tst_course_dialog_help.moc"
