/*
 * Runs TAdminGradingEditor::execEditorForAttempts on launched attempts and checks which tasks the
 * modal editor opens with, or that it stays shut. The call blocks in the editor's own event loop,
 * so TEditorCloser, created beforehand, watches from a timer, records the editor and rejects it.
 * The data rows share one database, opened once; each test builds its own session, and a session
 * without a database covers the reading error.
 */
#include "../../../../content/course/support/grading_fixture.h"
#include "packaged_test_database.h"

#include "application/session/app_session.h"
#include "core/task_result.h"
#include "forms/admin/pages/admin_grading_editor.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

namespace {

// Closes each editor that opens, keeping its mode, attempts and remarks label.
class TEditorCloser : public QObject
{
public:
    TEditorCloser()
    {
        // A zero interval fires on every pass of whichever event loop is running, so the lambda
        // also runs inside the editor's modal loop, while the test itself is blocked.
        connect(&mPoll, &QTimer::timeout, this, [this] {
            auto *editor = qobject_cast<TAdminGradingEditor *>(QApplication::activeModalWidget());
            if (!editor)
                return;
            modes.append(editor->mode());
            QStringList found;
            for (const TCourseGrading::GradingTask &task : editor->tasks())
                found.append(QStringLiteral("%1:%2").arg(task.courseUserNum).arg(task.courseAttemptNum));
            // Sorted as text, so the comparison does not hang on the order of the editor's tasks;
            // the expected lists have to be sorted the same way.
            found.sort();
            attempts.append(found);
            QStringList texts;
            for (const QLabel *label : editor->findChildren<QLabel *>())
                texts.append(label->text());
            labels.append(texts);
            // Comes after the recording: it ends the modal loop and lets the blocked call return.
            editor->reject();
        });
        mPoll.start(0);
    }

    // The three lists grow together: the same index in each is the same editor.
    QList<int> modes;
    QList<QStringList> attempts;
    QList<QStringList> labels;

private:
    QTimer mPoll;
};

TLtiLaunch::GradeExam attempt(int testNum, int courseUserNum, int courseAttemptNum)
{
    TLtiLaunch::GradeExam exam;
    exam.testNum = testNum;
    exam.courseUserNum = courseUserNum;
    exam.courseAttemptNum = courseAttemptNum;
    return exam;
}

} // namespace

class TstAdminGradingEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void attemptsOfALaunch_data();
    void attemptsOfALaunch();
    void unreadableAttemptsAreAnError();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("admin_grading_editor")};
    QSqlDatabase mDatabase;
};

void TstAdminGradingEditor::initTestCase()
{
    mDatabase = mDatabases.open(TGradingFixture::schoolStatements());
    QVERIFY(mDatabase.isOpen());
}

void TstAdminGradingEditor::init()
{
    // The school's tests have no entries to show: the editor's error boxes are answered.
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &) { return std::optional<int>(QMessageBox::Ok); });
}

void TstAdminGradingEditor::cleanup()
{
    TScriptedAnswers::clear();
}

void TstAdminGradingEditor::attemptsOfALaunch_data()
{
    QTest::addColumn<QList<TLtiLaunch::GradeExam>>("exams");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QString>("remarks");

    QTest::newRow("two attempts to grade") << QList{attempt(1000200, 1, 2), attempt(1000201, 3, 2)} << 0
                                           << QStringList{QStringLiteral("1:2"), QStringLiteral("3:2")}
                                           << "&Comments (visible to student):";
    QTest::newRow("grades to view") << QList{attempt(1000200, 2, 1)} << 2 << QStringList{QStringLiteral("2:1")}
                                    << "&Comments (visible to student):";
    QTest::newRow("student's review") << QList{attempt(1000200, 1, 1)} << 3 << QStringList{QStringLiteral("1:1")}
                                      << "Comments:";
    // Attempts the school does not have are left out.
    QTest::newRow("one attempt of two exists") << QList{attempt(1000200, 1, 1), attempt(1000200, 1, 9)} << 0
                                               << QStringList{QStringLiteral("1:1")} << "&Comments (visible to student):";
    // An empty list of opened attempts also means that the call must fail, as attemptsOfALaunch()
    // derives the expected result from it.
    QTest::newRow("no attempt exists") << QList{attempt(1000200, 8, 1)} << 0 << QStringList() << "";
}

void TstAdminGradingEditor::attemptsOfALaunch()
{
    QFETCH(QList<TLtiLaunch::GradeExam>, exams);
    QFETCH(int, mode);
    QFETCH(QStringList, opened);
    QFETCH(QString, remarks);

    TAppSession session(false);
    session.setDatabase(mDatabase);
    // Has to exist before the call, which does not return while an editor is open.
    TEditorCloser closer;
    TTaskResult result;
    const bool ok = TAdminGradingEditor::execEditorForAttempts(result, &session, nullptr, exams, mode);
    QCOMPARE(ok, !opened.isEmpty());
    QCOMPARE(result.isOk(), ok);
    if (!ok) {
        // Without a task the editor has nothing to start on: it does not open.
        QVERIFY(closer.modes.isEmpty());
        QCOMPARE(result.message(), QStringLiteral("None of the attempts to grade was found."));
        return;
    }
    QCOMPARE(closer.modes, QList<int>{mode});
    QCOMPARE(closer.attempts, QList<QStringList>{opened});
    // The list is searched for a whole label text, so "Comments:" is not met by "&Comments
    // (visible to student):".
    QVERIFY2(closer.labels.constFirst().contains(remarks), qPrintable(closer.labels.constFirst().join(u',')));
}

void TstAdminGradingEditor::unreadableAttemptsAreAnError()
{
    // No database is set on this session. The same attempt opens an editor in attemptsOfALaunch(),
    // so the failure comes from the reading and not from the attempt.
    TAppSession session(false);
    TEditorCloser closer;
    TTaskResult result;
    QVERIFY(!TAdminGradingEditor::execEditorForAttempts(result, &session, nullptr, {attempt(1000200, 1, 1)}, 0));
    QVERIFY(!result.isOk());
    QVERIFY(closer.modes.isEmpty());
}

QTEST_MAIN(TstAdminGradingEditor)
#include "tst_admin_grading_editor.moc"
