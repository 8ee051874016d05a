// The demo school's teacher in the main window: a notation item is stored through the
// service (its file and extract rows, its bytes uploaded to the service's media store) with
// new library questions that play it; a question option dialog, made with the main window
// as parent, changes a question, which is saved and read back through the service. The same
// saves from a student's session are refused by the service and leave no rows. Each sign-in
// runs in a process of its own.
//
// Each row of teacherChangesAQuestion names a dialog change (a function of changes() below:
// it opens its dialog over the window on the question and changes it), the question kind it
// needs and the column read back with the value it must hold: a column of the question or
// the stored options of one of its links.

#include "../../../content/topics/support/library_fixture.h"

#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "content/files/content_file_store.h"
#include "content/files/content_media_type.h"
#include "content/library/content_question.h"
#include "content/library/content_question_data.h"
#include "content/library/content_question_user_override.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "forms/admin/question_creative/notation_creative_options_form.h"
#include "forms/admin/question_palette/notation_update_options.h"
#include "forms/admin/question_palette/phonetic_palette_options.h"
#include "forms/admin/starting_pitch/question_starting_pitch.h"
#include "notation/controls/note_palette.h"
#include "notation/options/notation_content_options.h"
#include "notation/palette/note_palette_flags.h"
#include "notation/widgets/tempo_input.h"
#include "topics/drill/drill_question.h"
#include "widget/controls/check_box_list.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtSql/QSqlError>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include <functional>
#include <memory>

namespace {

const TWindowStep::TStepVariables Steps("KD_QUESTION_OPTIONS");
// The name the window's step gives its notation file and questions.
const char *const NameVariable = "KD_QUESTION_OPTIONS_NAME";

using TSignIn::TAccount;
using U = TQuestionExtract;

// The played notation's metre and tempo, which the count-in may copy.
constexpr int NotationTimeSig = 7;
constexpr int NotationTempo = 132;
// The number of 4/4 among the time signatures.
constexpr int FourFourTimeSig = 8;

// The stored options of the question's link of usage, as a column of C_CONTENT_QUESTION.
QString linkOptions(TQuestionExtract::TExtractUsage usage)
{
    return QStringLiteral("(SELECT COALESCE(L.OPTIONS, CAST(L.OPTIONS_BLOB AS VARCHAR(8000))) FROM C_QUESTION_EXTRACT L "
                          "WHERE L.QUESTION_NUM = C_CONTENT_QUESTION.QUESTION_NUM AND L.CHOICE_NUM = 0 AND "
                          "L.EXTRACT_USAGE = %1)")
        .arg(int(usage));
}

QProcessEnvironment naming(const QString &name)
{
    QProcessEnvironment variables;
    variables.insert(QString::fromLatin1(NameVariable), name);
    return variables;
}

// The boxes a test looks at: not the notice of a machine without sound.
QStringList ownBoxes(const QStringList &boxes)
{
    QStringList own = boxes;
    own.removeIf([](const QString &box) { return box.contains(QLatin1String("MIDI output")); });
    return own;
}

void clickButton(QWidget *dialog, const char *name)
{
    auto *button = dialog->findChild<QAbstractButton *>(QLatin1String(name));
    if (!button || !button->isVisible() || !button->isEnabled()) {
        qWarning("button %s cannot be clicked", name);
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Runs the dialog modally over parent; change acts on it once it runs, then it is closed.
template <typename Dialog>
void runDialog(Dialog *dialog, std::function<void(Dialog *)> change)
{
    QTimer::singleShot(0, dialog, [dialog, change] {
        change(dialog);
        dialog->close();
    });
    dialog->exec();
    dialog->deleteLater();
}

// A change made through one question dialog: it makes the dialog with the window as
// parent, shows the question in it, changes it and closes it. parentSeen tells whether the
// dialog's parent was the window.
using TDialogChange = std::function<void(QWidget *window, TAppSession *session, const TContentQuestionPtr &question,
                                         bool *parentSeen)>;

TDialogChange startingPitchChange(std::function<void(TQuestionStartingPitch *)> change)
{
    return [change](QWidget *window, TAppSession *session, const TContentQuestionPtr &question, bool *parentSeen) {
        auto *dialog = new TQuestionStartingPitch(window);
        *parentSeen = dialog->parentWidget() == window;
        dialog->showQuestion(session, question);
        runDialog<TQuestionStartingPitch>(dialog, change);
    };
}

// The dialogs that open through a static editQuestion: run starts the dialog modally over
// the window; change acts on the dialog once it runs (QApplication's modal widget), then it
// is closed. parentSeen tells whether the dialog that ran had the window as parent.
template <typename Dialog>
TDialogChange editQuestionChange(std::function<bool(QWidget *, TAppSession *, const TContentQuestionPtr &)> run,
                                 std::function<void(Dialog *)> change)
{
    return [run, change](QWidget *window, TAppSession *session, const TContentQuestionPtr &question,
                         bool *parentSeen) {
        // The parent the dialog had, kept by the timer when the dialog ran.
        const auto parent = std::make_shared<QPointer<QWidget>>();
        QTimer::singleShot(0, window, [change, parent] {
            auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            *parent = dialog->parentWidget();
            change(dialog);
            dialog->close();
        });
        if (!run(window, session, question))
            qWarning("the dialog wrote nothing into the question");
        *parentSeen = *parent == window;
    };
}

TDialogChange notationPaletteChange(std::function<void(TFormNotationUpdateOptions *)> change)
{
    return editQuestionChange<TFormNotationUpdateOptions>(
        [](QWidget *window, TAppSession *, const TContentQuestionPtr &question) {
            return TFormNotationUpdateOptions::editQuestion(question, window);
        },
        change);
}

TDialogChange phoneticPaletteChange(std::function<void(TPhoneticPaletteOptions *)> change)
{
    return editQuestionChange<TPhoneticPaletteOptions>(
        [](QWidget *window, TAppSession *, const TContentQuestionPtr &question) {
            return TPhoneticPaletteOptions::editQuestion(question, window);
        },
        change);
}

TDialogChange creativeOptionsChange(std::function<void(TNotationCreativeOptionsForm *)> change)
{
    return editQuestionChange<TNotationCreativeOptionsForm>(
        [](QWidget *window, TAppSession *session, const TContentQuestionPtr &question) {
            return TNotationCreativeOptionsForm::editQuestion(question, session, window);
        },
        change);
}

// The dialog changes by row name.
const QHash<QString, TDialogChange> &changes()
{
    static const QHash<QString, TDialogChange> table = {
        {QStringLiteral("starting pitch: a cadence"),
         startingPitchChange([](TQuestionStartingPitch *dialog) { clickButton(dialog, "startingCadence"); })},
        {QStringLiteral("starting pitch: count-in from the played notation"),
         startingPitchChange([](TQuestionStartingPitch *dialog) {
             clickButton(dialog, "countinEnabled");
             dialog->findChild<QSpinBox *>(QStringLiteral("countinBars"))->setValue(3);
             clickButton(dialog, "countinFromPlayback");
         })},
        {QStringLiteral("starting pitch: playback tempo"), startingPitchChange([](TQuestionStartingPitch *dialog) {
             clickButton(dialog, "playbackTempoCustom");
             dialog->findChild<TTempoInput *>(QStringLiteral("playbackTempo"))->findChild<QSpinBox *>()->setValue(84);
         })},
        {QStringLiteral("notation palette: no sharp"), notationPaletteChange([](TFormNotationUpdateOptions *dialog) {
             auto *palette = dialog->findChild<TfrmNotePalette *>(QStringLiteral("notePalette"));
             palette->button(TNotePaletteFlags::Sharp)->click();
         })},
        {QStringLiteral("phonetic palette: stress and colon hidden"),
         phoneticPaletteChange([](TPhoneticPaletteOptions *dialog) {
             for (const char *name : {"btnStress", "btnColon"})
                 dialog->findChild<QToolButton *>(QLatin1String(name))->click();
         })},
        // Time signatures chosen by the teacher: a close before one is ticked is refused with
        // the dialog's warning, and the dialog stays open until the first one is ticked.
        {QStringLiteral("creative options: tempo and a chosen time signature"),
         creativeOptionsChange([](TNotationCreativeOptionsForm *dialog) {
             dialog->findChild<QAbstractButton *>(QStringLiteral("allowTempo"))->click();
             dialog->findChild<TComboBox *>(QStringLiteral("timeSigChangesAllowed"))
                 ->setCurrentValue(TNotationCreativeOptions::OverrideExtractWithSelected);
             TScriptedAnswers::TExpected refused;
             refused.kind = QStringLiteral("warning");
             refused.answer = QMessageBox::Ok;
             refused.text = QStringLiteral("You must select at least one time signature.");
             TScriptedAnswers::enqueue(refused);
             if (dialog->close())
                 qWarning("the dialog closed without a time signature");
             auto *timeSigs = dialog->findChild<TCheckBoxList *>(QStringLiteral("listTimeSig"));
             timeSigs->setCheckedValues({FourFourTimeSig});
             // Without the time signature the dialog could not close: it closes unchanged.
             if (timeSigs->checkedValues().isEmpty())
                 dialog->findChild<TComboBox *>(QStringLiteral("timeSigChangesAllowed"))
                     ->setCurrentValue(TNotationCreativeOptions::UseExtractValue);
         })},
    };
    return table;
}

} // namespace

class TstKoldarMainQuestionOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void teacherChangesAQuestion_data();
    void teacherChangesAQuestion();
    void studentSavesAreRefused();

private:
    // The window's steps.
    void changeQuestion(TKoldarMain &window, TSignIn::TUser &teacher);
    void saveAsStudent(TKoldarMain &window, TSignIn::TUser &student);
    // The notation item: its bytes uploaded to the session's media store (the file's UUID
    // set), then its file and extract rows stored; false with the failure in result.
    static bool uploadNotation(const TContentFilePtr &file, TTaskResult &result);
    static bool storeFileRows(TAppSession &session, const TContentFilePtr &file, TTaskResult &result);
    // A new question of questionType that plays the file's extract, saved with the library;
    // null with the failure in result.
    static TContentQuestionPtr newQuestion(TAppSession &session, const QString &name, int questionType,
                                           const TContentFilePtr &file, TTaskResult &result);
    // Rows read through the service as the account.
    QStringList storedRows(const TAccount &account, const QString &sql, QString *error);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainQuestionOptions::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainQuestionOptions::init()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) { return TSignIn::usualAnswer(asking); });
}

void TstKoldarMainQuestionOptions::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

QStringList TstKoldarMainQuestionOptions::storedRows(const TAccount &account, const QString &sql, QString *error)
{
    const QString name = QStringLiteral("question-options-reader");
    QStringList rows;
    {
        QSqlDatabase database = TDatabase::addCloudConnection(name, QStringLiteral("DEMO"), account.loginName,
                                                              account.password, 2, true,
                                                              mDemo.peer->entryPoint().toString(), true);
        if (!database.open())
            *error = database.lastError().text();
        else
            rows = TSignIn::rowsOf(database, sql);
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

bool TstKoldarMainQuestionOptions::uploadNotation(const TContentFilePtr &file, TTaskResult &result)
{
    const QByteArray bytes = TLibraryFixture::nativeNotation(
        {{QStringLiteral("4=C 4=D 4=E"), QStringLiteral("4=F 4=G 4=A"), QStringLiteral("2.=c")}});
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    TContentFileStore *store = TContentFileStore::global();
    return store && store->loadBlobFromFile(file->uuid, device, file->fileName, result);
}

bool TstKoldarMainQuestionOptions::storeFileRows(TAppSession &session, const TContentFilePtr &file,
                                                 TTaskResult &result)
{
    const QSqlDatabase database = session.database();
    file->fileNum = TContentFile::getNewKey(result, database);
    if (file->fileNum <= 0)
        return false;
    file->mediaType = cmtNotation;
    file->setTitle(file->fileName);
    file->setInserted();
    auto extract = TContentExtractPtr::create();
    extract->extractNum = TContentExtract::getNewKey(result, database);
    if (extract->extractNum <= 0)
        return false;
    extract->fileNum = file->fileNum;
    extract->isDefault = true;
    extract->startPos = 1;
    extract->endPos = 3;
    extract->startTimeSig = NotationTimeSig;
    extract->startTempo = NotationTempo;
    extract->file = file;
    extract->setInserted();
    file->extracts.append(extract);
    TContentFileData::instance()->addFile(file);
    TContentFileData::instance()->registerExtract(extract);
    return TContentFileData::instance()->checkFileSave(result, database, false);
}

TContentQuestionPtr TstKoldarMainQuestionOptions::newQuestion(TAppSession &session, const QString &name,
                                                              int questionType, const TContentFilePtr &file,
                                                              TTaskResult &result)
{
    auto question = TContentQuestionPtr::create();
    question->questionNum = TContentQuestion::getNewKey(result, session.database());
    if (question->questionNum <= 0)
        return {};
    question->appNum = 2;
    question->questionType = questionType;
    question->name.setText(name);
    question->instructions.setText(QStringLiteral("Play along."));
    question->promptPlayType = U::NotationPlay;
    question->countinCopyFrom = 3;
    question->setQuestionExtract(U::NotationPlay, file->defaultExtract()->extractNum, QString());
    // A question whose notation the student changes starts from the played extract.
    if (questionType == TDrill::Question::UpdateNotation || questionType == TDrill::Question::Creative)
        question->setQuestionExtract(U::NotationUpdate, file->defaultExtract()->extractNum, QString());
    question->setInserted();
    TContentQuestionData::instance()->addQuestion(question, TContentQuestionUserOverridePtr::create());
    if (!TContentQuestionData::instance()->saveQuestions(result, session.database()))
        return {};
    return question;
}

void TstKoldarMainQuestionOptions::teacherChangesAQuestion_data()
{
    QTest::addColumn<int>("questionType");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");

    const int update = TDrill::Question::UpdateNotation;
    QTest::newRow("starting pitch: a cadence") << update << "STARTING_TYPE" << "5";
    QTest::newRow("starting pitch: count-in from the played notation")
        << update << "COUNTIN_BARS || '/' || COUNTIN_COPY_FROM || '/' || COUNTIN_TIME_SIG || '/' || COUNTIN_TEMPO"
        << QStringLiteral("3/1/%1/%2").arg(NotationTimeSig).arg(NotationTempo);
    QTest::newRow("starting pitch: playback tempo") << update << "PLAY_TEMPO_OVERRIDE" << "84";
    // The palette of a question whose selections become rests: every button it offers but
    // the sharp the teacher unticked.
    QTest::newRow("notation palette: no sharp")
        << update << linkOptions(U::NotationUpdate)
        << "V2 V;Palette note-5,note-1,note-2,note-4,note-8,note-16,note-32,rest,dot-1,dot-2,natural,double-sharp,"
           "flat,double-flat,voice-1,voice-2,tie,tuplet,eraser;SelAction SelectionsAsRests;";
    QTest::newRow("phonetic palette: stress and colon hidden")
        << int(TDrill::Question::EnterNotationText) << linkOptions(U::NotationBlank)
        << "V2 V;PhoneticButtonsHidden btnColon,btnStress;";
    TNotationContentOptions creative;
    creative.creative = QSharedPointer<TNotationCreativeOptions>::create();
    creative.creative->tempoAllowed = true;
    creative.creative->timeSigChangesAllowed = TNotationCreativeOptions::OverrideExtractWithSelected;
    creative.creative->selectedTimeSigs = {FourFourTimeSig};
    QTest::newRow("creative options: tempo and a chosen time signature")
        << int(TDrill::Question::Creative) << linkOptions(U::NotationUpdate) << creative.toString();
}

// The teacher stores the notation item and a question that plays it, the row's dialog
// changes the question over the window and the question is saved; the service then holds
// the file's rows, its bytes and the changed column.
void TstKoldarMainQuestionOptions::teacherChangesAQuestion()
{
    QFETCH(QString, column);
    QFETCH(QString, stored);

    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainQuestionOptions::changeQuestion,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }

    QVERIFY(mDemo.accounts.contains(QStringLiteral("Teacher")));
    const TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    const QString name = QStringLiteral("Road %1").arg(QDateTime::currentMSecsSinceEpoch() % 10000000);
    const QString question = QStringLiteral("SELECT %1 FROM C_CONTENT_QUESTION WHERE QUESTION_NAME = '%2'").arg(column, name);
    QString error;
    QCOMPARE(storedRows(teacher, question, &error), QStringList());
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QString output;
    const QString function = QStringLiteral("teacherChangesAQuestion:") + QString::fromLatin1(QTest::currentDataTag());
    QVERIFY2(Steps.run(mDemo, mFolder, function, &output, teacher.loginName, QString(), naming(name)),
             "the teacher's window failed");
    QCOMPARE(storedRows(teacher, question, &error), QStringList{stored});
    QCOMPARE(storedRows(teacher,
                        QStringLiteral("SELECT E.START_TEMPO FROM C_CONTENT_FILE F JOIN C_CONTENT_EXTRACT E ON "
                                       "E.FILE_NUM = F.FILE_NUM JOIN C_QUESTION_EXTRACT L ON L.EXTRACT_NUM = "
                                       "E.EXTRACT_NUM JOIN C_CONTENT_QUESTION Q ON Q.QUESTION_NUM = L.QUESTION_NUM "
                                       "WHERE F.FILE_NAME = '%1.kdml' AND Q.QUESTION_NAME = '%1' AND L.EXTRACT_USAGE = %2")
                            .arg(name)
                            .arg(int(U::NotationPlay)),
                        &error),
             QStringList{QString::number(NotationTempo)});
    // The file's bytes are in the service's media store under the file row's UUID.
    const QStringList bytes = storedRows(
        teacher,
        QStringLiteral("SELECT OCTET_LENGTH(D.FILE_BLOB) FROM C_CONTENT_FILE F JOIN C_CONTENT_FILE_DATA D ON D.UUID = "
                       "F.UUID WHERE F.FILE_NAME = '%1.kdml'")
            .arg(name),
        &error);
    QVERIFY2(bytes.size() == 1 && bytes.constFirst().toInt() > 100, qPrintable(bytes.join(QLatin1Char('\n')) + error));
}

void TstKoldarMainQuestionOptions::changeQuestion(TKoldarMain &window, TSignIn::TUser &teacher)
{
    const QString name = qEnvironmentVariable(NameVariable);
    QFETCH(int, questionType);
    const TDialogChange change = changes().value(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY2(change, QTest::currentDataTag());
    TAppSession &session = window.session();
    TTaskResult result;
    auto file = TContentFilePtr::create();
    file->fileName = name + QStringLiteral(".kdml");
    QVERIFY2(uploadNotation(file, result), qPrintable(result.fullMessage()));
    QVERIFY2(storeFileRows(session, file, result), qPrintable(result.fullMessage()));
    QVERIFY(!file->uuid.isNull());
    const TContentQuestionPtr question = newQuestion(session, name, questionType, file, result);
    QVERIFY2(question, qPrintable(result.fullMessage()));

    bool parentSeen = false;
    change(&window, &session, question, &parentSeen);
    QVERIFY(parentSeen);
    QVERIFY2(!TScriptedAnswers::isQueueInUse() || TScriptedAnswers::queueProblems().isEmpty(),
             qPrintable(TScriptedAnswers::queueProblems()));
    QVERIFY(question->modified());
    QVERIFY2(TContentQuestionData::instance()->saveQuestions(result, session.database()),
             qPrintable(result.fullMessage()));
    QVERIFY(!TContentQuestionData::instance()->isModified());

    // The saved question reads back through the program's own reading of the library.
    TContentQuestionData reread;
    QVERIFY2(reread.readFromDatabases(result, session.database(), 2, QSet<int>{question->questionNum}),
             qPrintable(result.fullMessage()));
    const TContentQuestionPtr saved = reread.findQuestion(question->questionNum);
    QVERIFY(saved);
    QCOMPARE(saved->startingType, question->startingType);
    QCOMPARE(saved->countinBars, question->countinBars);
    QCOMPARE(saved->countinCopyFrom, question->countinCopyFrom);
    QCOMPARE(saved->playTempoOverride, question->playTempoOverride);
    QCOMPARE(saved->questionExtract(U::NotationPlay)->extractNum, file->defaultExtract()->extractNum);
    for (const U::TExtractUsage usage : {U::NotationUpdate, U::NotationBlank}) {
        const TQuestionExtractPtr link = question->questionExtract(usage);
        const TQuestionExtractPtr savedLink = saved->questionExtract(usage);
        QCOMPARE(bool(savedLink), bool(link));
        if (link) {
            QCOMPARE(savedLink->extractNum, link->extractNum);
            QCOMPARE(savedLink->optionsText, link->optionsText);
        }
    }
    QVERIFY2(ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
}

// A student's session stores neither the notation item's rows nor a question: the service
// refuses each save with its message, and the school holds no row of either.
void TstKoldarMainQuestionOptions::studentSavesAreRefused()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainQuestionOptions::saveAsStudent,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }

    QVERIFY(mDemo.logins.contains(QStringLiteral("student1")));
    const TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    const QString name = QStringLiteral("Refused %1").arg(QDateTime::currentMSecsSinceEpoch() % 10000000);
    // The library's rows as the teacher reads them: every file, extract, question and link.
    const QString library = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM C_CONTENT_FILE) || '/' || (SELECT COUNT(*) FROM C_CONTENT_EXTRACT) || '/' || "
        "(SELECT COUNT(*) FROM C_CONTENT_QUESTION) || '/' || (SELECT COUNT(*) FROM C_QUESTION_EXTRACT) FROM RDB$DATABASE");
    QString error;
    const QStringList before = storedRows(teacher, library, &error);
    QVERIFY2(before.size() == 1 && error.isEmpty(), qPrintable(before.join(QLatin1Char('\n')) + error));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("studentSavesAreRefused"), &output, QStringLiteral("student1"),
                       QString(), naming(name)),
             "the student's window failed");
    QCOMPARE(storedRows(teacher, library, &error), before);
    QCOMPARE(storedRows(teacher, QStringLiteral("SELECT COUNT(*) FROM C_CONTENT_QUESTION WHERE QUESTION_NAME = '%1'").arg(name),
                        &error),
             QStringList{"0"});
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstKoldarMainQuestionOptions::saveAsStudent(TKoldarMain &window, TSignIn::TUser &)
{
    const QString name = qEnvironmentVariable(NameVariable);
    TAppSession &session = window.session();
    auto file = TContentFilePtr::create();
    file->fileName = name + QStringLiteral(".kdml");
    TTaskResult upload;
    QVERIFY(!uploadNotation(file, upload));
    QVERIFY2(upload.fullMessage().contains(QStringLiteral("Uploading library media needs a teacher's sign-in.")),
             qPrintable(upload.fullMessage()));
    // The rows of a file whose bytes the school would hold.
    file->uuid = QUuid::createUuid();
    TTaskResult rows;
    QVERIFY(!storeFileRows(session, file, rows));
    QVERIFY2(rows.fullMessage().contains(QStringLiteral("You may not change C_CONTENT_FILE.")),
             qPrintable(rows.fullMessage()));
    // A question that plays the file's extract, kept in memory.
    TTaskResult question;
    QVERIFY(!newQuestion(session, name, TDrill::Question::UpdateNotation, file, question));
    QVERIFY2(question.fullMessage().contains(QStringLiteral("You may not change C_CONTENT_QUESTION.")),
             qPrintable(question.fullMessage()));
    // The write the palette dialogs leave to the save: a question already stored whose link
    // options changed saves only the link row.
    TContentQuestionData::instance()->clear();
    auto stored = TContentQuestionPtr::create();
    stored->questionNum = TContentQuestion::getNewKey(question, session.database());
    QVERIFY2(stored->questionNum > 0, qPrintable(question.fullMessage()));
    stored->appNum = 2;
    stored->questionType = TDrill::Question::EnterNotationText;
    stored->name.setText(name);
    TContentQuestionData::instance()->addQuestion(stored, TContentQuestionUserOverridePtr::create());
    QVERIFY(!stored->modified());
    TNotationContentOptions hidden;
    hidden.phoneticButtonsHidden = QStringLiteral("btnStress");
    stored->setQuestionExtract(U::NotationBlank, 0, hidden.toString());
    QVERIFY(stored->modified());
    TTaskResult link;
    QVERIFY(!TContentQuestionData::instance()->saveQuestions(link, session.database()));
    QVERIFY2(link.fullMessage().contains(QStringLiteral("You may not change C_QUESTION_EXTRACT.")),
             qPrintable(link.fullMessage()));
}

QTEST_MAIN(TstKoldarMainQuestionOptions)
#include "tst_koldar_main_question_options.moc"
