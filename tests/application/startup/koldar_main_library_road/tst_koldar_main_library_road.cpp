// The Library page's road through the program, in the main window signed in through the
// real login dialog to the local service. The demo school's teacher presses Library and, in
// one window: imports a WAV recording made here (stored through the service as Ogg Opus, its
// details editor opened on it), finds its delete button off and the delete refused when
// pressed all the same; makes a notation item (New notation, two notes, the editor closed);
// from the question list makes a question, names it and writes its instructions in the
// question editor, and previews it as a drill. Everything is read back through the service:
// the rows by a connection of the test's own, the bytes from the service's media store. The
// demo school's administrator, in a second sign-in, deletes the recording, whose rows are
// gone through the service while the teacher's other work stays. The first student has no
// Library button. Each sign-in runs in a process of its own.

#include "library_road_support.h"
#include "sign_in_support.h"
#include "wave_bytes.h"
#include "window_step_support.h"
#include "../../../forms/admin/notation_editor/notation_editor_fixture.h"

#include "application/course_runner/question_runner_base.h"
#include "application/program_identity.h"
#include "application/runners/single_drill_params.h"
#include "application/runners/single_drill_runner.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "forms/admin/content_files/admin_content_file_page.h"
#include "forms/admin/question_list/admin_content_question_list_page.h"
#include "forms/main/main_pages.h"
#include "notation/io/notation_source.h"
#include "sound/audio/audio_system.h"
#include "topics/drill/drill_form.h"
#include "topics/drill/drill_question.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/file_chooser.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtMath>
#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QToolButton>

namespace {

const TWindowStep::TStepVariables Steps("KD_LIBRARY_ROAD");
const QString TeacherStep = QStringLiteral("teacher");
const QString AdministratorStep = QStringLiteral("administrator");

const QString Recording = QStringLiteral("road tone.wav");
// The recording's length in milliseconds.
constexpr int RecordingMs = 2000;
const QString NotationName = QStringLiteral("notation editor.kolml");
const QString QuestionName = QStringLiteral("Road tonic");
const QString Instructions = QStringLiteral("Sing the tonic.");

using TSignIn::TAccount;

// Every box and dialog the step's window asked the user, as "kind: text".
QStringList asked;

// Two seconds of a 440 Hz tone, 16-bit mono at 22.05 kHz.
QByteArray toneWave()
{
    const quint32 rate = 22050;
    QByteArray samples;
    QDataStream out(&samples, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    for (quint32 i = 0; i < rate * RecordingMs / 1000; ++i)
        out << qint16(8000 * qSin(2 * M_PI * 440 * i / rate));
    return monoWaveBytes(samples, rate);
}

// The notes the teacher enters, as the notation fixture lists them.
QStringList enteredTune()
{
    return {QStringLiteral("%1/5").arg(int(TNoteNameNS::nnD)), QStringLiteral("%1/5").arg(int(TNoteNameNS::nnF))};
}

// The drill form of a running preview, if one is on show.
TDrillForm *previewForm(TKoldarMain &window)
{
    TSingleDrillRunner *runner = window.singleDrillRunner();
    const auto *questions = runner ? runner->findChild<TQuestionRunnerBase *>() : nullptr;
    TDrillForm *form = questions ? questions->currentForm() : nullptr;
    return form && form->isVisible() ? form : nullptr;
}

} // namespace

using TLibraryRoad::TLibrarian;

class TstKoldarMainLibraryRoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void teacherBuildsAdministratorDeletes();
    void studentHasNoLibraryButton();

private:
    void inWindowProcess();
    // The steps in the window: the teacher's whole road, the administrator's delete.
    void teacherRoad(TKoldarMain &window, TLibrarian &teacher);
    void administratorRoad(TKoldarMain &window, TLibrarian &administrator);
    void lookForLibrary(TKoldarMain &window, TSignIn::TUser &student);

    // The teacher's parts of the road.
    void importRecording(TKoldarMain &window, TAdminContentFilePage *page, TLibrarian &teacher);
    void makeNotationItem(TAdminContentFilePage *page, TLibrarian &teacher);
    void makeAndPreviewQuestion(TKoldarMain &window, TAdminContentFilePage *page, TLibrarian &teacher);

    // What the road leaves in the library, read through the service as the teacher.
    QStringList recordingRows(QString *error);
    QStringList notationRows(QString *error);
    QStringList questionRows(QString *error);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainLibraryRoad::initTestCase()
{
    // Scores play and are read through the notation layer, as in the program.
    TAudioSystem::setNotationSourceFactory(
        [](QIODevice *device, QObject *parent) { return new TNotationSource(device, parent); });
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainLibraryRoad::init()
{
    // The import's permission question and the delete question are answered Yes.
    asked.clear();
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        asked << asking.kind + QStringLiteral(": ") + asking.text;
        if (asking.kind == QLatin1String("question"))
            return int(QMessageBox::Yes);
        return TSignIn::usualAnswer(asking);
    });
}

void TstKoldarMainLibraryRoad::cleanup()
{
    TFileChooser::clear();
    QVERIFY(!TSignIn::finishTest());
}

QStringList TstKoldarMainLibraryRoad::recordingRows(QString *error)
{
    return TLibraryRoad::throughService(
        mDemo, mDemo.accounts.value(QStringLiteral("Teacher")),
        {QStringLiteral("SELECT F.FILE_NUM, F.CONTENT_TYPE, F.URL, F.SIZE_KB, (SELECT OCTET_LENGTH(D.FILE_BLOB) FROM "
                        "C_CONTENT_FILE_DATA D WHERE D.UUID = F.UUID), E.IS_DEFAULT, E.START_POS, E.END_POS, "
                        "E.EXTRACT_NAME FROM C_CONTENT_FILE F JOIN C_CONTENT_EXTRACT E ON E.FILE_NUM = F.FILE_NUM "
                        "WHERE F.FILE_NAME = '%1' ORDER BY E.EXTRACT_NUM")
             .arg(Recording)},
        error);
}

QStringList TstKoldarMainLibraryRoad::notationRows(QString *error)
{
    return TLibraryRoad::throughService(
        mDemo, mDemo.accounts.value(QStringLiteral("Teacher")),
        {QStringLiteral("SELECT F.CONTENT_TYPE, F.URL, (SELECT COUNT(*) FROM C_CONTENT_FILE_DATA D WHERE D.UUID = "
                        "F.UUID), (SELECT COUNT(*) FROM C_CONTENT_EXTRACT E WHERE E.FILE_NUM = F.FILE_NUM AND "
                        "E.IS_DEFAULT = 1) FROM C_CONTENT_FILE F WHERE F.FILE_NAME = '%1'")
             .arg(NotationName)},
        error);
}

QStringList TstKoldarMainLibraryRoad::questionRows(QString *error)
{
    return TLibraryRoad::throughService(
        mDemo, mDemo.accounts.value(QStringLiteral("Teacher")),
        {QStringLiteral("SELECT QUESTION_TYPE, APP_NUM, INSTRUCTIONS FROM C_CONTENT_QUESTION WHERE QUESTION_NAME = '%1'")
             .arg(QuestionName)},
        error);
}

void TstKoldarMainLibraryRoad::inWindowProcess()
{
    if (Steps.step() == TeacherStep)
        Steps.inWindow(mIdentity, this, &TstKoldarMainLibraryRoad::teacherRoad);
    else
        Steps.inWindow(mIdentity, this, &TstKoldarMainLibraryRoad::administratorRoad);
}

void TstKoldarMainLibraryRoad::teacherBuildsAdministratorDeletes()
{
    if (Steps.inWindowProcess()) {
        inWindowProcess();
        return;
    }
    const TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    const TAccount administrator = mDemo.accounts.value(QStringLiteral("Admin"));
    QCOMPARE(teacher.loginName, QStringLiteral("teacher"));
    QCOMPARE(administrator.loginName, QStringLiteral("admin"));
    QString error;
    QCOMPARE(recordingRows(&error), QStringList());
    QCOMPARE(notationRows(&error), QStringList());
    QCOMPARE(questionRows(&error), QStringList());
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherBuildsAdministratorDeletes"), &output, teacher.loginName,
                       TeacherStep),
             "the teacher's window failed");

    // The recording: an audio item whose size is that of the Opus bytes stored, its default
    // extract the whole recording, named as the file.
    const QStringList recording = recordingRows(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(recording.size(), 1);
    const QStringList facts = recording.constFirst().split(QLatin1Char('|'));
    QCOMPARE(facts.size(), 9);
    QCOMPARE(facts.at(1), QStringLiteral("1"));
    QCOMPARE(facts.at(2), Recording);
    const int storedSize = facts.at(4).toInt();
    QVERIFY2(storedSize > 0 && storedSize < toneWave().size(), qPrintable(recording.constFirst()));
    QCOMPARE(facts.at(3).toInt(), (storedSize + 1023) / 1024);
    QCOMPARE(facts.at(5), QStringLiteral("1"));
    QCOMPARE(facts.at(6), QStringLiteral("0"));
    QVERIFY2(qAbs(facts.at(7).toInt() - RecordingMs) <= 30, qPrintable(recording.constFirst()));
    QCOMPARE(facts.at(8), Recording);
    // The notation item with its bytes and default extract, and the question as written in
    // the question editor.
    QCOMPARE(notationRows(&error), QStringList{QStringLiteral("3|%1|1|1").arg(NotationName)});
    const QStringList question = questionRows(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(question.size(), 1);
    QCOMPARE(question.constFirst().section(QLatin1Char('|'), 0, 1),
             QStringLiteral("%1|2").arg(int(TDrill::Question::Presentation)));
    QVERIFY2(question.constFirst().section(QLatin1Char('|'), 2).contains(Instructions),
             qPrintable(question.constFirst()));

    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherBuildsAdministratorDeletes"), &output,
                       administrator.loginName, AdministratorStep),
             "the administrator's window failed");
    // The recording's file and extract are gone; the teacher's other work stays.
    QCOMPARE(recordingRows(&error), QStringList());
    QCOMPARE(TLibraryRoad::throughService(
                 mDemo, teacher,
                 {QStringLiteral("SELECT COUNT(*) FROM C_CONTENT_EXTRACT WHERE FILE_NUM = %1").arg(facts.at(0))}, &error),
             QStringList{QStringLiteral("0")});
    QCOMPARE(notationRows(&error), QStringList{QStringLiteral("3|%1|1|1").arg(NotationName)});
    QCOMPARE(questionRows(&error).size(), 1);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstKoldarMainLibraryRoad::teacherRoad(TKoldarMain &window, TLibrarian &teacher)
{
    QVERIFY(!window.session().userHasAccess(TUserAccessLevel::Admin));
    TAdminContentFilePage *page = TLibraryRoad::openLibrary(window);
    QVERIFY2(page, "no Library page");
    importRecording(window, page, teacher);
    if (QTest::currentTestFailed())
        return;
    makeNotationItem(page, teacher);
    if (QTest::currentTestFailed())
        return;
    makeAndPreviewQuestion(window, page, teacher);
}

void TstKoldarMainLibraryRoad::importRecording(TKoldarMain &window, TAdminContentFilePage *page, TLibrarian &teacher)
{
    const QSqlDatabase database = window.session().database();
    const QString stored = QStringLiteral("SELECT F.CONTENT_TYPE || '|' || (SELECT COUNT(*) FROM C_CONTENT_EXTRACT E "
                                          "WHERE E.FILE_NUM = F.FILE_NUM) FROM C_CONTENT_FILE F WHERE F.FILE_NAME = '%1'")
                               .arg(Recording);
    // Recordings are shown in the tree on request.
    QVERIFY(TLibraryRoad::showRecordings(page));

    // Import files, the recording chosen: its details editor opens on the new item.
    const QString path = QDir(qEnvironmentVariable(Steps.folderVariable())).filePath(Recording);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(toneWave()), toneWave().size());
    }
    int chosen = 0;
    TFileChooser::install([path, &chosen](const TFileChooser::TAsked &) {
        ++chosen;
        return path;
    });
    auto *import = page->findChild<QAction *>(QStringLiteral("actionImportFiles"));
    QVERIFY(import && import->isEnabled());
    import->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(teacher.detailsClosed, 1, 30000);
    QCOMPARE(chosen, 1);
    QVERIFY2(TLibraryRoad::ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(TLibraryRoad::firstColumn(database, stored), QStringList{"1|1"});
    QCOMPARE(page->shownItem().type, int(TAdminContentFilePage::FileItem));
    const TContentFilePtr file = TContentFileData::instance()->findFile(page->shownItem().value);
    QVERIFY(file);
    QCOMPARE(file->fileName, Recording);
    auto *tree = page->findChild<TTreeWidget *>(QStringLiteral("fileTree"));
    QVERIFY(tree->findItem(file->fileNum, TAdminContentFilePage::FileItem));

    // The stored bytes are Ogg Opus.
    QString error;
    const QByteArray bytes = TLibraryRoad::storedBytes(file, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(bytes.startsWith("OggS") && bytes.contains("OpusHead"), bytes.left(40).toHex().constData());

    // The teacher may not delete it: the button is off, and pressed all the same the page
    // refuses before it asks anything or writes.
    auto *remove = page->findChild<QToolButton *>(QStringLiteral("btnDelete"));
    QVERIFY(remove);
    QVERIFY(!remove->isEnabled());
    const QStringList askedBefore = asked;
    const QStringList boxesBefore = teacher.boxes;
    page->on_btnDelete_clicked();
    QCOMPARE(asked, askedBefore);
    QCOMPARE(teacher.boxes, boxesBefore);
    QCOMPARE(TLibraryRoad::firstColumn(database, stored), QStringList{"1|1"});
    QVERIFY(TContentFileData::instance()->findFile(file->fileNum));
    QVERIFY(tree->findItem(file->fileNum, TAdminContentFilePage::FileItem));
}

void TstKoldarMainLibraryRoad::makeNotationItem(TAdminContentFilePage *page, TLibrarian &teacher)
{
    using namespace NotationEditorFixture;
    // New notation opens the editor beside the page on an empty score.
    QAction *newNotation = page->findChild<QAction *>(QStringLiteral("actionNewNotation"));
    QVERIFY(newNotation && newNotation->isEnabled());
    newNotation->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(TLibraryRoad::notationEditorForm(), 30000);
    QCOMPARE(teacher.settingsAccepted, 1);
    TAdminFormGeneric *form = TLibraryRoad::notationEditorForm();
    QVERIFY(!form->isModal());
    QVERIFY(QTest::qWaitForWindowExposed(form));
    auto *editor = qobject_cast<TNotationEditorUser *>(form->page());
    TNotation *score = editor->notation();
    clickNote(*score, 0, TNoteNameNS::nnD, 5);
    clickNote(*score, 1, TNoteNameNS::nnF, 5);
    QCOMPARE(enteredNotes(*score), enteredTune());

    // Closing the editor stores the score as a new item, which the details editor opens on
    // and the tree then shows.
    const int recordingNum = page->shownItem().value;
    auto *tree = page->findChild<TTreeWidget *>(QStringLiteral("fileTree"));
    form->close();
    QTRY_COMPARE_WITH_TIMEOUT(teacher.detailsClosed, 2, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(page->shownItem().type == TAdminContentFilePage::FileItem
                                 && page->shownItem().value != recordingNum
                                 && tree->findItem(page->shownItem().value, TAdminContentFilePage::FileItem),
                             30000);
    QVERIFY2(TLibraryRoad::ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
    const TContentFilePtr file = TContentFileData::instance()->findFile(page->shownItem().value);
    QVERIFY(file);
    QCOMPARE(file->fileName, NotationName);
    QCOMPARE(file->mediaType, int(cmtNotation));

    // The bytes, fetched again from the service's media store, hold the notes entered.
    QString error;
    const QByteArray bytes = TLibraryRoad::storedBytes(file, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    TNotationScore readBack;
    QCOMPARE(readBack.LoadData(bytes), QString());
    QCOMPARE(enteredNotes(readBack), enteredTune());
}

void TstKoldarMainLibraryRoad::makeAndPreviewQuestion(TKoldarMain &window, TAdminContentFilePage *page,
                                                      TLibrarian &teacher)
{
    TAdminContentQuestionListPage *list = page->questionListPage();
    QVERIFY2(list, "the library page holds no question list");

    // New question: the window asked for its editor; nothing is stored before its save.
    const int questionNum = TLibraryRoad::newQuestion(*list);
    QVERIFY(questionNum > 0);
    const QSqlDatabase database = window.session().database();
    const QString stored =
        QStringLiteral("SELECT QUESTION_NAME || '|' || APP_NUM FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1")
            .arg(questionNum);
    QCOMPARE(TLibraryRoad::firstColumn(database, stored), QStringList());

    // The question editor over the pages: named, made a presentation, its instructions
    // written; closing it stores the question through the service.
    TLibraryRoad::writePresentation(window, questionNum, QuestionName, Instructions, teacher);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(TLibraryRoad::firstColumn(database, stored), QStringList{QuestionName + QStringLiteral("|2")});

    // The list's Preview runs the question as a drill in the window, with its instructions;
    // closing the drill ends the preview.
    QTRY_COMPARE_WITH_TIMEOUT(list->shownNum(), questionNum, 10000);
    auto *preview = list->findChild<QToolButton *>(QStringLiteral("btnRunDrill"));
    QVERIFY(preview && preview->isEnabled());
    preview->click();
    QTRY_VERIFY_WITH_TIMEOUT(previewForm(window), 30000);
    QVERIFY(window.singleDrillRunner()->params());
    QCOMPARE(window.singleDrillRunner()->params()->questionNum(), questionNum);
    auto *shown = previewForm(window)->findChild<QLabel *>(QStringLiteral("instructions"));
    QVERIFY(shown);
    QTRY_VERIFY2_WITH_TIMEOUT(shown->text().contains(Instructions), qPrintable(shown->text()), 10000);
    previewForm(window)->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.singleDrillRunner(), 30000);
    QVERIFY2(TLibraryRoad::ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
}

void TstKoldarMainLibraryRoad::administratorRoad(TKoldarMain &window, TLibrarian &administrator)
{
    QVERIFY(window.session().userHasAccess(TUserAccessLevel::Admin));
    TAdminContentFilePage *page = TLibraryRoad::openLibrary(window);
    QVERIFY2(page, "no Library page");
    QVERIFY(TLibraryRoad::showRecordings(page));
    const QSqlDatabase database = window.session().database();
    const QStringList number = TLibraryRoad::firstColumn(
        database, QStringLiteral("SELECT FILE_NUM FROM C_CONTENT_FILE WHERE FILE_NAME = '%1'").arg(Recording));
    QCOMPARE(number.size(), 1);
    const int fileNum = number.constFirst().toInt();
    auto *tree = page->findChild<TTreeWidget *>(QStringLiteral("fileTree"));
    QTreeWidgetItem *item = tree->findItem(fileNum, TAdminContentFilePage::FileItem);
    QVERIFY(item);
    tree->setCurrentItem(item);
    QCOMPARE(page->shownItem(), (TTypeValue{TAdminContentFilePage::FileItem, fileNum}));
    auto *remove = page->findChild<QToolButton *>(QStringLiteral("btnDelete"));
    QVERIFY(remove && remove->isEnabled());
    asked.clear();
    remove->click();
    // The delete question came, answered Yes.
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.constFirst().startsWith(QLatin1String("question: Are you sure you wish to delete this item?")),
             qPrintable(asked.join(QLatin1Char('\n'))));
    QVERIFY2(TLibraryRoad::ownBoxes(administrator.boxes).isEmpty(),
             qPrintable(administrator.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(TLibraryRoad::firstColumn(
                 database, QStringLiteral("SELECT COUNT(*) FROM C_CONTENT_FILE WHERE FILE_NUM = %1").arg(fileNum)),
             QStringList{QStringLiteral("0")});
    QTRY_VERIFY_WITH_TIMEOUT(!tree->findItem(fileNum, TAdminContentFilePage::FileItem), 10000);
}

void TstKoldarMainLibraryRoad::studentHasNoLibraryButton()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainLibraryRoad::lookForLibrary);
        return;
    }
    QCOMPARE(mDemo.accounts.value(QStringLiteral("Student")).loginName, QStringLiteral("student1"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("studentHasNoLibraryButton"), &output),
             "the student's window failed");
}

void TstKoldarMainLibraryRoad::lookForLibrary(TKoldarMain &window, TSignIn::TUser &student)
{
    Q_UNUSED(student)
    QVERIFY(!window.session().userHasAccess(TUserAccessLevel::Assistant));
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    // The student's tool bar is made: the practice button is there.
    QAction *practice = pages->toolBarAction(STUDENT_PRACTISE_PAGE);
    QVERIFY(practice && practice->isVisible());
    QAction *library = pages->toolBarAction(ADMIN_CONTENT_FILE);
    QVERIFY(!library || !library->isVisible());
}

QTEST_MAIN(TstKoldarMainLibraryRoad)
#include "tst_koldar_main_library_road.moc"
