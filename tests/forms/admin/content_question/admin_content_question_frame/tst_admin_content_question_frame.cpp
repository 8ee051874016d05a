// The question editor's frame on the fixture questions: what the close validates, saves and
// discards for each kind of question and user, how the instruction texts and their spacing
// are kept, the favourite mark, the change of choice type, the video count-in and the
// warning for a question with practice results.

#include "content_question_fixture.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/library/content_question_user_favourite.h"
#include "content/users/user.h"
#include "notation/options/notation_content_options.h"
#include "topics/drill/drill_video.h"
#include "forms/admin/content_question/admin_content_question.h"
#include "forms/admin/harmony/harmony_chord_select.h"
#include "widget/admin/admin_ids.h"
#include "widget/html/html_editor.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/list_widget.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabBar>

#include <memory>

using namespace ContentQuestionFixture;

namespace {

using U = TQuestionExtract;

constexpr int AdminUser = 1000050;
constexpr int TeacherUser = 1000051;
constexpr int AccessLevelsInForce = 2;
constexpr int MultipleChoice = 0;
constexpr int ExtendedChoices = 16;
constexpr int Presentation = 18;

const QString ValidateTitle = QStringLiteral("Validate question");
const QString UsageWarning = QStringLiteral(
    "Please note that this custom question has been used during practice and has some results stored against "
    "it.  You can still edit the question, however please be aware that some students may have completed the "
    "old version of the question, whilst others henceforth will only attempt the updated version.");

template <typename T>
T *control(QWidget &form, const char *name)
{
    T *found = form.findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("no control %s", name);
    return found;
}

void clickButton(QWidget &form, const char *name)
{
    if (auto *button = control<QAbstractButton>(form, name))
        button->click();
}

// What typing into an HTML editor leaves: the text and a modified document.
void typeHtml(QWidget &form, const char *name, const QString &text)
{
    HtmlEditor *editor = control<HtmlEditor>(form, name);
    editor->setHtml(text, QString());
    editor->setModified(true);
}

TScriptedAnswers::TExpected expectQuestion(const QString &title, int answer)
{
    return {QStringLiteral("question"), answer, title, std::nullopt};
}

TScriptedAnswers::TExpected expectWarning(const std::optional<QString> &title,
                                          const std::optional<QString> &text = std::nullopt)
{
    return {QStringLiteral("warning"), QMessageBox::Ok, title, text};
}

} // namespace

class TstAdminContentQuestionFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void editableGeneratingClosesAndSavesWithoutBox();
    void lockedUnchangedClosesWithoutValidation();
    void failingCloseContinueEditingKeepsItOpenAndUnsaved();
    void failingCloseDiscardDeletesTheStoredQuestion();
    void failingCloseDiscardOfANewQuestionLeavesNoRow();
    void cancelOnANewQuestionLeavesNothing_data();
    void cancelOnANewQuestionLeavesNothing();
    void newQuestionIsStoredByItsSave();
    void failingCloseBelowAdministratorWarnsAndStaysOpen();
    void lockedFailingSavesFavouriteAndTagsAndCloses();
    void lockedByResultsKeepsItsOwnFields();
    void failedSaveShowsTheErrorAndCloses_data();
    void failedSaveShowsTheErrorAndCloses();
    void failedSaveKeepsTheChangesForTheNextSave();
    void lockedShownWithDefaultOptionsWritesOnlyTagsAndFavourite_data();
    void lockedShownWithDefaultOptionsWritesOnlyTagsAndFavourite();
    void scrapeWithNothingShownChangesNothing();
    void nameEditsAreAnnounced();
    void previewAsksForTheDrillWithoutSaving();
    void figuredChordsNeedTheEntryNotation();
    void figuredChordsLookedAtWriteNothing();
    void choicesButtonOpensTheChoiceEditorOfTheType_data();
    void choicesButtonOpensTheChoiceEditorOfTheType();
    void questionTextStoredForm_data();
    void questionTextStoredForm();
    void instructionTabsKeepTheirOwnSpacing();
    void favouriteMarks_data();
    void favouriteMarks();
    void refusedChoiceTypeChangeKeepsExtendedText();
    void acceptedChoiceTypeChangeDropsTheChoicesAndSaves();
    void choiceTypeChangeWithoutChoicesAsksNothing();
    void videoPlayTypeClearsTheCountIn();
    void tapTypeWithoutPlaybackStoresNoCountIn();
    void videoSizeIsStored();
    void noteTextTypeChangeWithAnswerWidgets_data();
    void noteTextTypeChangeWithAnswerWidgets();
    void usageWarning_data();
    void usageWarning();
    void usageWarningOncePerForm();

private:
    void signIn(int userNum, TUserAccessLevel access);
    std::unique_ptr<TAdminContentQuestion> open(int questionNum, int newQuestion = 0);
    // A question made as the question list makes one: in memory, held back for its editor.
    int makeNewQuestion(bool favourite);
    bool failGeneration(int questionNum);
    QString cell(const QString &sql) const;
    QString queueProblems() const { return TScriptedAnswers::queueProblems(); }

    TContentQuestionFixture mFixture;
    std::unique_ptr<TAppSession> mSession;
    int mSecurityLevel = 0;
};

void TstAdminContentQuestionFrame::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    for (const auto &[user, access, name] :
         {std::tuple{AdminUser, 4, "Ada"}, std::tuple{TeacherUser, 3, "Tom"}})
        QVERIFY2(mFixture.run(QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, CLASS_NUM) "
                                             "VALUES (%1, %2, '%3', 1)")
                                  .arg(user)
                                  .arg(access)
                                  .arg(QLatin1String(name)),
                              error),
                 qPrintable(error));
    // Writes the database refuses: a question renamed "Refused", a favourite of question 1000218.
    for (const QString &sql :
         {QStringLiteral("CREATE EXCEPTION E_WRITE_REFUSED 'write refused'"),
          QStringLiteral("CREATE TRIGGER T_REFUSE_NAME FOR C_CONTENT_QUESTION BEFORE UPDATE AS BEGIN IF "
                         "(NEW.QUESTION_NAME = 'Refused') THEN EXCEPTION E_WRITE_REFUSED; END"),
          QStringLiteral("CREATE TRIGGER T_REFUSE_FAVOURITE FOR L_USER_QUESTION_FAVOURITE BEFORE INSERT AS BEGIN IF "
                         "(NEW.QUESTION_NUM = 1000218) THEN EXCEPTION E_WRITE_REFUSED; END")})
        QVERIFY2(mFixture.run(sql, error), qPrintable(error));
    TProgramSettings::instance()->initApplication(2, QString());
    mSecurityLevel = TProgramSettings::instance()->mSecurityLevel;
}

void TstAdminContentQuestionFrame::init()
{
    QString error;
    QVERIFY2(mFixture.reset(error), qPrintable(error));
    // A test may have let the refused names through for a while.
    QVERIFY2(mFixture.run(QStringLiteral("ALTER TRIGGER T_REFUSE_NAME ACTIVE"), error), qPrintable(error));
    TProgramSettings::instance()->mSecurityLevel = AccessLevelsInForce;
    mSession = std::make_unique<TAppSession>();
    // The test generation runs on the fixture's default syllabus.
    mFixture.prepareSession(*mSession);
    signIn(AdminUser, TUserAccessLevel::Admin);
    TScriptedAnswers::startQueue();
}

void TstAdminContentQuestionFrame::cleanup()
{
    TScriptedAnswers::clear();
    TProgramSettings::instance()->mSecurityLevel = mSecurityLevel;
    mSession.reset();
}

void TstAdminContentQuestionFrame::signIn(int userNum, TUserAccessLevel access)
{
    TUser user;
    user.userNum = userNum;
    user.access = access;
    mSession->setCurrentUser(user, false, false);
    mSession->reloadFavouriteQuestions();
}

std::unique_ptr<TAdminContentQuestion> TstAdminContentQuestionFrame::open(int questionNum, int newQuestion)
{
    auto form = std::make_unique<TAdminContentQuestion>(ADMIN_CONTENT_QUESTION, newQuestion, mSession.get(), nullptr,
                                                        questionNum);
    form->show();
    return form;
}

int TstAdminContentQuestionFrame::makeNewQuestion(bool favourite)
{
    TTaskResult result;
    const int number = TContentQuestion::getNewKey(result, mFixture.database());
    if (number < CustomBase)
        return 0;
    auto question = TContentQuestionPtr::create();
    question->setInserted();
    question->questionNum = number;
    question->name.setSource(QString(), false);
    question->appNum = 2;
    question->questionType = MultipleChoice;
    auto tags = TContentQuestionUserOverridePtr::create();
    tags->questionNum = number;
    tags->setInserted();
    const QSharedPointer<TContentQuestionData> library = TContentQuestionData::instance();
    library->addQuestion(question, tags);
    library->holdBack(number, favourite);
    return number;
}

// The question cannot be generated any more: a multiple-choice question without choices.
bool TstAdminContentQuestionFrame::failGeneration(int questionNum)
{
    QString error;
    return mFixture.run(QStringLiteral("DELETE FROM C_QUESTION_CHOICE WHERE QUESTION_NUM = %1").arg(questionNum), error)
        && mFixture.load(error);
}

QString TstAdminContentQuestionFrame::cell(const QString &sql) const
{
    return mFixture.rows(sql).join(QLatin1Char('\n'));
}

void TstAdminContentQuestionFrame::editableGeneratingClosesAndSavesWithoutBox()
{
    const int number = customNumber(2, MultipleChoice);
    auto form = open(number);
    QCOMPARE(form->shownQuestionNum(), number);
    auto *name = control<QLineEdit>(*form, "edtQuestionName");
    name->setText(QStringLiteral("  Renamed chord question  "));

    QVERIFY(form->close());
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
    QCOMPARE(form->shownQuestionNum(), 0);
    QCOMPARE(cell(QStringLiteral("SELECT QUESTION_NAME, APP_NUM, QUESTION_TYPE FROM C_CONTENT_QUESTION WHERE "
                                 "QUESTION_NUM = %1")
                      .arg(number)),
             QStringLiteral("Renamed chord question|2|0"));
    QCOMPARE(cell(QStringLiteral("SELECT LIST(RATING_NUM) FROM (SELECT RATING_NUM FROM C_QUESTION_RATING WHERE "
                                 "QUESTION_NUM = %1 ORDER BY RATING_NUM)")
                      .arg(number)),
             QStringLiteral("1,3"));
}

// A supplied question that could not even be generated closes without a box when nothing
// of it changed: the close does not validate it.
void TstAdminContentQuestionFrame::lockedUnchangedClosesWithoutValidation()
{
    const int number = suppliedNumber(2, MultipleChoice);
    QVERIFY(failGeneration(number));
    auto form = open(number);
    QCOMPARE(form->shownQuestionNum(), number);
    QVERIFY(!form->isEditable());

    QVERIFY(form->close());
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
}

void TstAdminContentQuestionFrame::failingCloseContinueEditingKeepsItOpenAndUnsaved()
{
    const int number = customNumber(2, MultipleChoice);
    QVERIFY(failGeneration(number));
    const QString before =
        cell(QStringLiteral("SELECT QUESTION_NAME FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1").arg(number));
    auto form = open(number);
    control<QLineEdit>(*form, "edtQuestionName")->setText(QStringLiteral("Not ready yet"));
    // Yes discards; the default No continues editing.
    TScriptedAnswers::enqueue(expectQuestion(ValidateTitle, QMessageBox::No));

    QVERIFY(!form->close());
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
    QVERIFY(form->isVisible());
    QCOMPARE(form->shownQuestionNum(), number);
    QCOMPARE(cell(QStringLiteral("SELECT QUESTION_NAME FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1").arg(number)),
             before);
}

void TstAdminContentQuestionFrame::failingCloseDiscardDeletesTheStoredQuestion()
{
    const int number = customNumber(2, MultipleChoice);
    QVERIFY(failGeneration(number));
    auto form = open(number);
    control<QLineEdit>(*form, "edtQuestionName")->setText(QStringLiteral("Given up"));
    TScriptedAnswers::enqueue(expectQuestion(ValidateTitle, QMessageBox::Yes));

    QVERIFY(form->close());
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
    QCOMPARE(cell(QStringLiteral("SELECT COUNT(*) FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1").arg(number)),
             QStringLiteral("0"));
    QCOMPARE(cell(QStringLiteral("SELECT COUNT(*) FROM C_QUESTION_EXTRACT WHERE QUESTION_NUM = %1").arg(number)),
             QStringLiteral("0"));
}

// A question just created in memory, as the question list creates one, that the teacher
// discards is never written.
void TstAdminContentQuestionFrame::failingCloseDiscardOfANewQuestionLeavesNoRow()
{
    TTaskResult result;
    const int number = TContentQuestion::getNewKey(result, mFixture.database());
    QVERIFY2(number >= CustomBase, qPrintable(result.fullMessage()));
    auto question = TContentQuestionPtr::create();
    question->questionNum = number;
    question->appNum = 2;
    question->questionType = MultipleChoice;
    question->setInserted();
    auto tags = TContentQuestionUserOverridePtr::create();
    tags->questionNum = number;
    TContentQuestionData::instance()->addQuestion(question, tags);

    auto form = open(number, 1);
    QCOMPARE(form->shownQuestionNum(), number);
    TScriptedAnswers::enqueue(expectQuestion(ValidateTitle, QMessageBox::Yes));

    QVERIFY(form->close());
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
    QCOMPARE(cell(QStringLiteral("SELECT COUNT(*) FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1").arg(number)),
             QStringLiteral("0"));
    QVERIFY(!TContentQuestionData::instance()->isModified());
}

void TstAdminContentQuestionFrame::cancelOnANewQuestionLeavesNothing_data()
{
    QTest::addColumn<int>("userNum");
    QTest::addColumn<TUserAccessLevel>("access");

    QTest::newRow("teacher") << TeacherUser << TUserAccessLevel::Teacher;
    QTest::newRow("administrator") << AdminUser << TUserAccessLevel::Admin;
}

// A new question that was named, given its school's tags and a choice type (which saves the
// library) and then cancelled: no row, nothing in the library, whoever made it.
void TstAdminContentQuestionFrame::cancelOnANewQuestionLeavesNothing()
{
    QFETCH(int, userNum);
    QFETCH(TUserAccessLevel, access);
    signIn(userNum, access);
    const QSharedPointer<TContentQuestionData> library = TContentQuestionData::instance();
    const int number = makeNewQuestion(false);
    QVERIFY(number >= CustomBase);
    const QString count = QStringLiteral("SELECT COUNT(*) FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1").arg(number);
    auto form = open(number, 1);
    QCOMPARE(form->shownQuestionNum(), number);
    control<QLineEdit>(*form, "edtQuestionName")->setText(QStringLiteral("Dropped"));
    control<QPlainTextEdit>(*form, "user_tags")->setPlainText(QStringLiteral("ours"));
    clickButton(*form, "btnFavourite");
    clickButton(*form, "choiceTypeNotation");
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
    QCOMPARE(cell(count), QStringLiteral("0"));

    clickButton(*form, "btnCancel");
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
    QVERIFY(!form->isVisible());
    QCOMPARE(form->shownQuestionNum(), 0);
    QCOMPARE(cell(count), QStringLiteral("0"));
    QCOMPARE(cell(QStringLiteral("SELECT COUNT(*) FROM L_USER_QUESTION_FAVOURITE WHERE QUESTION_NUM = %1").arg(number)),
             QStringLiteral("0"));
    QVERIFY(!library->findQuestion(number));
    QVERIFY(!library->userOverride(number));
    QVERIFY(!library->isHeldBack(number));
    QVERIFY(!library->isModified());
}

// A new question made where favourites alone are listed reaches the database with the
// editor's save, as the user's favourite.
void TstAdminContentQuestionFrame::newQuestionIsStoredByItsSave()
{
    signIn(TeacherUser, TUserAccessLevel::Teacher);
    const QSharedPointer<TContentQuestionData> library = TContentQuestionData::instance();
    const int number = makeNewQuestion(true);
    QVERIFY(number >= CustomBase);
    auto form = open(number, 1);
    QVERIFY(control<QAbstractButton>(*form, "btnFavourite")->isChecked());
    control<QLineEdit>(*form, "edtQuestionName")->setText(QStringLiteral("Kept"));
    clickButton(*form, "questionTypePresentation");
    typeHtml(*form, "htmlEditor", QStringLiteral("Name the tonic."));

    clickButton(*form, "btnSave");
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
    QVERIFY(!form->isVisible());
    QCOMPARE(cell(QStringLiteral("SELECT QUESTION_NAME, QUESTION_TYPE FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1")
                      .arg(number)),
             QStringLiteral("Kept|18"));
    QCOMPARE(cell(QStringLiteral("SELECT USER_NUM FROM L_USER_QUESTION_FAVOURITE WHERE QUESTION_NUM = %1").arg(number)),
             QString::number(TeacherUser));
    QVERIFY(mSession->favouriteQuestionNums().contains(number));
    QVERIFY(!library->isHeldBack(number));
    QVERIFY(!library->isModified());
}

void TstAdminContentQuestionFrame::failingCloseBelowAdministratorWarnsAndStaysOpen()
{
    signIn(TeacherUser, TUserAccessLevel::Teacher);
    const int number = customNumber(2, MultipleChoice);
    QVERIFY(failGeneration(number));
    auto form = open(number);
    QVERIFY(form->isEditable());
    control<QLineEdit>(*form, "edtQuestionName")->setText(QStringLiteral("Teacher's edit"));
    TScriptedAnswers::enqueue(expectWarning(ValidateTitle));

    QVERIFY(!form->close());
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
    QVERIFY(form->isVisible());
    QCOMPARE(cell(QStringLiteral("SELECT COUNT(*) FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1").arg(number)),
             QStringLiteral("1"));
    QVERIFY(cell(QStringLiteral("SELECT QUESTION_NAME FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1").arg(number))
            != QStringLiteral("Teacher's edit"));
}

// The teacher cannot mend a supplied question: its favourite mark and the school's tags are
// saved after the warning and the form closes; the question's own row stays as it was.
void TstAdminContentQuestionFrame::lockedFailingSavesFavouriteAndTagsAndCloses()
{
    const int number = suppliedNumber(2, MultipleChoice);
    QVERIFY(failGeneration(number));
    const QString rowBefore = cell(
        QStringLiteral("SELECT QUESTION_NAME, TAGS, QUESTION_TYPE FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1")
            .arg(number));
    auto form = open(number);
    QVERIFY(!form->isEditable());
    auto *favourite = control<QAbstractButton>(*form, "btnFavourite");
    QVERIFY(!favourite->isChecked());
    favourite->click();
    control<QPlainTextEdit>(*form, "user_tags")->setPlainText(QStringLiteral("cadence revision"));
    TScriptedAnswers::enqueue(expectWarning(ValidateTitle));

    QVERIFY(form->close());
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
    QCOMPARE(cell(QStringLiteral("SELECT USER_NUM FROM L_USER_QUESTION_FAVOURITE WHERE QUESTION_NUM = %1").arg(number)),
             QString::number(AdminUser));
    QCOMPARE(cell(QStringLiteral("SELECT USER_TAGS FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1").arg(number)),
             QStringLiteral("cadence revision"));
    QCOMPARE(cell(QStringLiteral("SELECT QUESTION_NAME, TAGS, QUESTION_TYPE FROM C_CONTENT_QUESTION WHERE "
                                 "QUESTION_NUM = %1")
                      .arg(number)),
             rowBefore);
}

// A custom question with course results is locked: whatever reaches its name, tags or
// instructions stays out of the record; the school's own tags are still saved.
void TstAdminContentQuestionFrame::lockedByResultsKeepsItsOwnFields()
{
    const int number = customNumber(2, MultipleChoice);
    QString error;
    QVERIFY2(mFixture.addCourseResult(number, error), qPrintable(error));
    const QString columns = QStringLiteral("SELECT QUESTION_NAME, TAGS, INSTRUCTIONS FROM C_CONTENT_QUESTION WHERE "
                                           "QUESTION_NUM = %1")
                                .arg(number);
    const QString before = cell(columns);
    auto form = open(number);
    QVERIFY(!form->isEditable());
    control<QLineEdit>(*form, "edtQuestionName")->setText(QStringLiteral("Renamed while locked"));
    control<QPlainTextEdit>(*form, "tags")->setPlainText(QStringLiteral("changed tags"));
    typeHtml(*form, "htmlEditor", QStringLiteral("Changed instructions"));
    control<QPlainTextEdit>(*form, "user_tags")->setPlainText(QStringLiteral("school tag"));

    QVERIFY(form->close());
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
    QCOMPARE(cell(columns), before);
    QCOMPARE(cell(QStringLiteral("SELECT USER_TAGS FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1").arg(number)),
             QStringLiteral("school tag"));
}

void TstAdminContentQuestionFrame::failedSaveShowsTheErrorAndCloses_data()
{
    QTest::addColumn<bool>("favourite");
    QTest::addColumn<QString>("message");
    QTest::newRow("question details") << false << QStringLiteral("We couldn't save question details.");
    QTest::newRow("favourite") << true << QStringLiteral("We couldn't save question favorite.");
}

// A write the database refuses is reported with its reason; the form closes all the same
// and nothing of the refused write is stored.
void TstAdminContentQuestionFrame::failedSaveShowsTheErrorAndCloses()
{
    QFETCH(bool, favourite);
    QFETCH(QString, message);
    const int number = customNumber(2, Presentation);
    QCOMPARE(number, 1000218);
    const QString before =
        cell(QStringLiteral("SELECT QUESTION_NAME FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1").arg(number));
    auto form = open(number);
    if (favourite)
        clickButton(*form, "btnFavourite");
    else
        control<QLineEdit>(*form, "edtQuestionName")->setText(QStringLiteral("Refused"));
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt, message});

    QVERIFY(form->close());
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
    QVERIFY2(TScriptedAnswers::asked().constFirst().detail.contains(QLatin1String("write refused")),
             qPrintable(TScriptedAnswers::asked().constFirst().detail));
    QCOMPARE(cell(QStringLiteral("SELECT QUESTION_NAME FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1").arg(number)),
             before);
    QCOMPARE(cell(QStringLiteral("SELECT COUNT(*) FROM L_USER_QUESTION_FAVOURITE WHERE QUESTION_NUM = %1").arg(number)),
             QStringLiteral("0"));
}

// What a refused save could not write stays marked in the library, and the next save of the
// library writes it once the database takes it.
void TstAdminContentQuestionFrame::failedSaveKeepsTheChangesForTheNextSave()
{
    const int number = customNumber(2, Presentation);
    auto form = open(number);
    control<QLineEdit>(*form, "edtQuestionName")->setText(QStringLiteral("Refused"));
    TScriptedAnswers::enqueue(
        {QStringLiteral("error"), QMessageBox::Ok, std::nullopt, QStringLiteral("We couldn't save question details.")});
    QVERIFY(form->close());
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
    const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(number);
    QVERIFY(question && question->modified());
    QVERIFY(TContentQuestionData::instance()->isModified());

    QString error;
    QVERIFY2(mFixture.run(QStringLiteral("ALTER TRIGGER T_REFUSE_NAME INACTIVE"), error), qPrintable(error));
    TTaskResult result;
    QVERIFY2(TContentQuestionData::instance()->saveQuestions(result, mSession->database()),
             qPrintable(result.fullMessage()));
    QCOMPARE(cell(QStringLiteral("SELECT QUESTION_NAME FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1").arg(number)),
             QStringLiteral("Refused"));
}

void TstAdminContentQuestionFrame::lockedShownWithDefaultOptionsWritesOnlyTagsAndFavourite_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("withResults");
    QTest::newRow("supplied") << suppliedNumber(1, 3) << false;
    QTest::newRow("custom with results") << customNumber(1, 3) << true;
}

// A locked notation question whose displayed and starting notations have no options text:
// showing it and the close's test generation fill the defaults in memory, which the close
// never writes; only the favourite and the school's tags are stored, and nothing is left for
// a later save of the library.
void TstAdminContentQuestionFrame::lockedShownWithDefaultOptionsWritesOnlyTagsAndFavourite()
{
    QFETCH(int, number);
    QFETCH(bool, withResults);
    QString error;
    QVERIFY2(mFixture.run(QStringLiteral("UPDATE C_QUESTION_EXTRACT SET OPTIONS = NULL, OPTIONS_BLOB = NULL WHERE "
                                         "QUESTION_NUM = %1 AND CHOICE_NUM = 0 AND EXTRACT_USAGE = %2")
                              .arg(number)
                              .arg(int(U::NotationShow)),
                          error),
             qPrintable(error));
    // The starting pitch is played from the notation, through a link the form shows no view of.
    QVERIFY2(mFixture.update(number, QStringLiteral("STARTING_TYPE = %1").arg(int(TContentQuestion::StartingNotation)),
                             error),
             qPrintable(error));
    QVERIFY2(mFixture.run(QStringLiteral("INSERT INTO C_QUESTION_EXTRACT (QUESTION_NUM, CHOICE_NUM, EXTRACT_USAGE, "
                                         "EXTRACT_NUM) VALUES (%1, 0, %2, %3)")
                              .arg(number)
                              .arg(int(U::NotationStarting))
                              .arg(mFixture.notationExtract()),
                          error),
             qPrintable(error));
    if (withResults)
        QVERIFY2(mFixture.addCourseResult(number, error), qPrintable(error));
    QVERIFY2(mFixture.load(error), qPrintable(error));
    const QString linksBefore = cell(QStringLiteral("SELECT EXTRACT_USAGE, EXTRACT_NUM, COALESCE(OPTIONS, '') FROM "
                                                    "C_QUESTION_EXTRACT WHERE QUESTION_NUM = %1 ORDER BY CHOICE_NUM, "
                                                    "EXTRACT_USAGE")
                                         .arg(number));
    signIn(TeacherUser, TUserAccessLevel::Teacher);
    auto form = open(number);
    QVERIFY(!form->isEditable());
    clickButton(*form, "btnFavourite");
    control<QPlainTextEdit>(*form, "user_tags")->setPlainText(QStringLiteral("looked at"));

    QVERIFY(form->close());
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
    QCOMPARE(cell(QStringLiteral("SELECT USER_NUM FROM L_USER_QUESTION_FAVOURITE WHERE QUESTION_NUM = %1").arg(number)),
             QString::number(TeacherUser));
    QCOMPARE(cell(QStringLiteral("SELECT USER_TAGS FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1").arg(number)),
             QStringLiteral("looked at"));
    QCOMPARE(mFixture.linkOptions(number, U::NotationShow), QString());
    QCOMPARE(mFixture.linkOptions(number, U::NotationStarting), QString());
    QCOMPARE(cell(QStringLiteral("SELECT EXTRACT_USAGE, EXTRACT_NUM, COALESCE(OPTIONS, '') FROM C_QUESTION_EXTRACT "
                                 "WHERE QUESTION_NUM = %1 ORDER BY CHOICE_NUM, EXTRACT_USAGE")
                      .arg(number)),
             linksBefore);
    QVERIFY(!TContentQuestionData::instance()->isModified());
}

void TstAdminContentQuestionFrame::scrapeWithNothingShownChangesNothing()
{
    QVERIFY(!TContentQuestionData::instance()->isModified());
    auto form = open(0);
    QCOMPARE(form->shownQuestionNum(), 0);
    control<QLineEdit>(*form, "edtQuestionName")->setText(QStringLiteral("Typed into an empty form"));
    form->scrapeQuestionNoSave();
    QVERIFY(!TContentQuestionData::instance()->isModified());
    QVERIFY(form->close());
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
}

void TstAdminContentQuestionFrame::nameEditsAreAnnounced()
{
    const int number = customNumber(2, MultipleChoice);
    auto form = open(number);
    QSignalSpy renamed(mSession.get(), &TAppSession::questionRenamed);
    auto *name = control<QLineEdit>(*form, "edtQuestionName");
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Cadence"));
    QVERIFY(!renamed.isEmpty());
    const QList<QVariant> last = renamed.constLast();
    QCOMPARE(last.at(0).toInt(), number);
    QCOMPARE(last.at(1).toString(), QStringLiteral("Cadence"));
}

// The preview runs the library's question in memory: form 48 is asked for, nothing is written.
void TstAdminContentQuestionFrame::previewAsksForTheDrillWithoutSaving()
{
    const int number = customNumber(2, MultipleChoice);
    const QString before =
        cell(QStringLiteral("SELECT QUESTION_NAME FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1").arg(number));
    auto form = open(number);
    QSignalSpy requests(form.get(), &TAdminForm::showAdmin);
    control<QLineEdit>(*form, "edtQuestionName")->setText(QStringLiteral("Previewed name"));

    clickButton(*form, "btnRunDrill");
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).at(0).toInt(), 48);
    QCOMPARE(requests.at(0).at(1).toULongLong(), 0ULL);
    QCOMPARE(requests.at(0).at(2).toInt(), number);
    QCOMPARE(form->question()->name.text(), QStringLiteral("Previewed name"));
    QCOMPARE(cell(QStringLiteral("SELECT QUESTION_NAME FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1").arg(number)),
             before);
}

// The key-signature question has no entry notation to take the chords from.
void TstAdminContentQuestionFrame::figuredChordsNeedTheEntryNotation()
{
    const int number = customNumber(2, 12);
    auto form = open(number);
    QVERIFY(!form->question()->questionExtract(U::NotationUpdate));
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("You must select the notation for the question before you can select "
                                              "chords for the chord palette.")});
    form->on_btnSelectFiguredChords_clicked();
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
    QVERIFY(!form->question()->questionExtract(U::NotationUpdate));
}

// The chord question holds I and V for its chord palette, and its notation requires both:
// the palette's chord selection shows them apart as required, and opening and closing it
// before the question is saved leaves the stored options as they were.
void TstAdminContentQuestionFrame::figuredChordsLookedAtWriteNothing()
{
    const int number = customNumber(2, 7);
    const QString before = mFixture.linkOptions(number, U::NotationUpdate);
    TNotationContentOptions stored;
    QCOMPARE(stored.fromString(before), QString());
    QCOMPARE(stored.figuredMajorChords, QList<int>({1, 5}));
    auto form = open(number);
    QVERIFY(form->isEditable());
    QList<int> required;
    QList<int> listed;
    bool shown = false;
    QTimer::singleShot(0, form.get(), [&] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *select = modal ? modal->findChild<THarmonyChordSelect *>() : nullptr;
        if (!select)
            return;
        shown = !select->isReadOnly() && select->shownTonality() == 1;
        for (const TListWidget *list : {select->extractDiatonics, select->extractChromatics}) {
            for (int row = 0; row < list->count(); ++row)
                required << list->itemValue(list->item(row));
        }
        for (const TListWidget *list : {select->selectedDiatonics, select->selectedChromatics}) {
            for (int row = 0; row < list->count(); ++row)
                listed << list->itemValue(list->item(row));
        }
        modal->close();
    });
    form->on_btnSelectFiguredChords_clicked();
    QVERIFY(shown);
    std::sort(required.begin(), required.end());
    QCOMPARE(required, QList<int>({1, 5}));
    QVERIFY(listed.isEmpty());
    QVERIFY(!form->question()->questionExtract(U::NotationUpdate)->modifiedFlag());

    QVERIFY(form->close());
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
    QCOMPARE(mFixture.linkOptions(number, U::NotationUpdate), before);
}

void TstAdminContentQuestionFrame::choicesButtonOpensTheChoiceEditorOfTheType_data()
{
    QTest::addColumn<int>("questionType");
    QTest::addColumn<QString>("editorClass");
    QTest::newRow("multiple choice") << MultipleChoice << QStringLiteral("TAdminContentChoice");
    QTest::newRow("extended choices") << ExtendedChoices << QStringLiteral("TAdminContentChoiceExtended");
}

// The choices button runs the choice editor of the question's kind modally, and afterwards
// the session hears that the question changed.
void TstAdminContentQuestionFrame::choicesButtonOpensTheChoiceEditorOfTheType()
{
    QFETCH(int, questionType);
    QFETCH(QString, editorClass);
    const int number = customNumber(2, questionType);
    auto form = open(number);
    QSignalSpy changed(mSession.get(), &TAppSession::questionsChanged);
    QString ran;
    QTimer::singleShot(0, form.get(), [&ran] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            ran = QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    form->on_btnChoices_clicked();
    QCOMPARE(ran, editorClass);
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.constLast().at(0).toInt(), number);
    QCOMPARE(changed.constLast().at(1).toInt(), 0);
    QCOMPARE(changed.constLast().at(2).toInt(), 0);
}

void TstAdminContentQuestionFrame::questionTextStoredForm_data()
{
    QTest::addColumn<QString>("additional");
    QTest::newRow("no additional instructions") << QString();
    QTest::newRow("additional instructions") << QStringLiteral("Listen twice");
}

// QUESTION_TEXT holds the extended instructions as they are while the additional
// instructions are empty, else the object with both.
void TstAdminContentQuestionFrame::questionTextStoredForm()
{
    QFETCH(QString, additional);
    const int number = customNumber(2, MultipleChoice);
    auto form = open(number);
    auto *tabs = control<QTabBar>(*form, "tabInstruction");
    tabs->setCurrentIndex(2);
    typeHtml(*form, "htmlEditor", QStringLiteral("Name the cadence"));
    tabs->setCurrentIndex(1);
    if (!additional.isEmpty())
        typeHtml(*form, "htmlEditor", additional);
    tabs->setCurrentIndex(0);

    QVERIFY(form->close());
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
    const QString stored =
        cell(QStringLiteral("SELECT QUESTION_TEXT FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1").arg(number));
    const QJsonDocument json = QJsonDocument::fromJson(stored.toUtf8());
    if (additional.isEmpty()) {
        QVERIFY2(!json.isObject(), qPrintable(stored));
        QVERIFY2(stored.contains(QLatin1String("Name the cadence")), qPrintable(stored));
    } else {
        QVERIFY2(json.isObject(), qPrintable(stored));
        QVERIFY(json.object().value(QLatin1String("text")).toString().contains(QLatin1String("Name the cadence")));
        QVERIFY(json.object().value(QLatin1String("ins2")).toString().contains(additional));
    }
}

void TstAdminContentQuestionFrame::instructionTabsKeepTheirOwnSpacing()
{
    const int number = customNumber(2, MultipleChoice);
    auto form = open(number);
    auto *tabs = control<QTabBar>(*form, "tabInstruction");
    auto *spacing = control<QDoubleSpinBox>(*form, "instructionsSpacingBelow");
    auto *row = control<QWidget>(*form, "instructionsSpacing");
    QCOMPARE(tabs->currentIndex(), 0);
    spacing->setValue(1.5);
    tabs->setCurrentIndex(1);
    QCOMPARE(spacing->value(), 0.0);
    spacing->setValue(2.5);
    tabs->setCurrentIndex(0);
    QCOMPARE(spacing->value(), 1.5);
    QVERIFY(row->isVisible());
    tabs->setCurrentIndex(2);
    QCOMPARE(spacing->value(), 0.0);
    QVERIFY(!row->isVisible());
    tabs->setCurrentIndex(1);
    QCOMPARE(spacing->value(), 2.5);
    QVERIFY(row->isVisible());

    QVERIFY(form->close());
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
    TNotationContentOptions stored;
    QCOMPARE(stored.fromString(mFixture.linkOptions(number, U::NotationBlank), mFixture.notationPartCount()),
             QString());
    QCOMPARE(stored.spacingInstructBelow, 1.5);
    QCOMPARE(stored.spacingInstruct2Below, 2.5);
}

void TstAdminContentQuestionFrame::favouriteMarks_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("stored");
    QTest::newRow("switched on") << 1 << true;
    QTest::newRow("switched on and off again") << 2 << false;
}

void TstAdminContentQuestionFrame::favouriteMarks()
{
    QFETCH(int, clicks);
    QFETCH(bool, stored);
    const int number = customNumber(2, MultipleChoice);
    auto form = open(number);
    auto *favourite = control<QAbstractButton>(*form, "btnFavourite");
    QVERIFY(favourite->isVisibleTo(form.get()));
    for (int i = 0; i < clicks; ++i)
        favourite->click();
    form->scrapeQuestionNoSave();
    QCOMPARE(form->favourite().modified(), stored);

    QVERIFY(form->close());
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
    QCOMPARE(cell(QStringLiteral("SELECT COUNT(*) FROM L_USER_QUESTION_FAVOURITE WHERE QUESTION_NUM = %1 AND "
                                 "USER_NUM = %2")
                      .arg(number)
                      .arg(AdminUser)),
             stored ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(mSession->favouriteQuestionNums().contains(number), stored);
}

void TstAdminContentQuestionFrame::refusedChoiceTypeChangeKeepsExtendedText()
{
    const int number = customNumber(2, ExtendedChoices);
    const QString choicesBefore =
        cell(QStringLiteral("SELECT COUNT(*) FROM C_QUESTION_CHOICE WHERE QUESTION_NUM = %1").arg(number));
    auto form = open(number);
    auto *extended = control<QAbstractButton>(*form, "choiceTypeExtendedText");
    QVERIFY(extended->isChecked());
    TScriptedAnswers::enqueue(expectQuestion(QStringLiteral("Change choice type"), QMessageBox::No));

    clickButton(*form, "choiceTypeRadio");
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
    QVERIFY(extended->isChecked());
    QCOMPARE(form->currentQuestionType(), ExtendedChoices);
    for (const TQuestionChoicePtr &choice : std::as_const(form->question()->choices))
        QVERIFY(!choice->deletedFlag());
    QCOMPARE(cell(QStringLiteral("SELECT COUNT(*) FROM C_QUESTION_CHOICE WHERE QUESTION_NUM = %1").arg(number)),
             choicesBefore);
}

void TstAdminContentQuestionFrame::acceptedChoiceTypeChangeDropsTheChoicesAndSaves()
{
    const int number = customNumber(2, MultipleChoice);
    auto form = open(number);
    TScriptedAnswers::enqueue(expectQuestion(QStringLiteral("Change choice type"), QMessageBox::Yes));

    clickButton(*form, "choiceTypeNotation");
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
    // Saved at once, before the form closes.
    QCOMPARE(cell(QStringLiteral("SELECT COUNT(*) FROM C_QUESTION_CHOICE WHERE QUESTION_NUM = %1").arg(number)),
             QStringLiteral("0"));
    QCOMPARE(cell(QStringLiteral("SELECT CHOICE_EXTRACT_TYPE, CHOICE_COLUMNS FROM C_CONTENT_QUESTION WHERE "
                                 "QUESTION_NUM = %1")
                      .arg(number)),
             QStringLiteral("3|1"));
}

void TstAdminContentQuestionFrame::choiceTypeChangeWithoutChoicesAsksNothing()
{
    const int number = customNumber(2, MultipleChoice);
    QVERIFY(failGeneration(number));
    auto form = open(number);
    clickButton(*form, "choiceTypeNotation");
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
    QCOMPARE(cell(QStringLiteral("SELECT CHOICE_EXTRACT_TYPE, CHOICE_COLUMNS FROM C_CONTENT_QUESTION WHERE "
                                 "QUESTION_NUM = %1")
                      .arg(number)),
             QStringLiteral("3|1"));
    clickButton(*form, "choiceTypeExtendedText");
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
    QCOMPARE(cell(QStringLiteral("SELECT QUESTION_TYPE, CHOICE_EXTRACT_TYPE, CHOICE_COLUMNS FROM C_CONTENT_QUESTION "
                                 "WHERE QUESTION_NUM = %1")
                      .arg(number)),
             QStringLiteral("16|0|2"));
}

// A question of application 1, whose playback is offered, played as video keeps no count-in.
void TstAdminContentQuestionFrame::videoPlayTypeClearsTheCountIn()
{
    const int number = customNumber(1, Presentation);
    QString error;
    QVERIFY2(mFixture.update(number, QStringLiteral("COUNTIN_BARS = 2"), error), qPrintable(error));
    QVERIFY2(mFixture.run(QStringLiteral("INSERT INTO C_QUESTION_EXTRACT (QUESTION_NUM, CHOICE_NUM, EXTRACT_USAGE, "
                                         "EXTRACT_NUM) VALUES (%1, 0, %2, %3)")
                              .arg(number)
                              .arg(int(U::DrillVideo))
                              .arg(mFixture.videoExtract()),
                          error),
             qPrintable(error));
    QVERIFY2(mFixture.load(error), qPrintable(error));
    auto form = open(number);
    QCOMPARE(form->question()->countinBars, 2);
    auto *video = control<QAbstractButton>(*form, "playVideo");
    QVERIFY(video->isVisibleTo(form.get()) && video->isEnabledTo(form.get()));
    video->click();
    QCOMPARE(form->question()->promptPlayType, int(U::DrillVideo));
    QCOMPARE(form->question()->countinBars, 0);

    QVERIFY(form->close());
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
    QCOMPARE(cell(QStringLiteral("SELECT PROMPT_PLAY_TYPE, COUNTIN_BARS FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1")
                      .arg(number)),
             QStringLiteral("31|0"));
}

// The large video size chosen for a played video is stored with the video link and shown again.
void TstAdminContentQuestionFrame::videoSizeIsStored()
{
    const int number = customNumber(1, Presentation);
    QString error;
    QVERIFY2(mFixture.update(number, QStringLiteral("PROMPT_PLAY_TYPE = %1").arg(int(U::DrillVideo)), error),
             qPrintable(error));
    QVERIFY2(mFixture.run(QStringLiteral("INSERT INTO C_QUESTION_EXTRACT (QUESTION_NUM, CHOICE_NUM, EXTRACT_USAGE, "
                                         "EXTRACT_NUM) VALUES (%1, 0, %2, %3)")
                              .arg(number)
                              .arg(int(U::DrillVideo))
                              .arg(mFixture.videoExtract()),
                          error),
             qPrintable(error));
    QVERIFY2(mFixture.load(error), qPrintable(error));
    {
        auto form = open(number);
        auto *small = control<QAbstractButton>(*form, "drillPlayVideoSmall");
        QVERIFY(small->isChecked());
        auto *large = control<QAbstractButton>(*form, "drillPlayVideoLarge");
        QVERIFY(large->isEnabledTo(form.get()));
        large->click();
        QVERIFY(form->close());
        QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
    }
    QVERIFY(!mFixture.linkOptions(number, U::DrillVideo).isEmpty());

    QVERIFY2(mFixture.load(error), qPrintable(error));
    const TContentQuestionPtr stored = TContentQuestionData::instance()->findQuestion(number);
    QVERIFY(stored && stored->questionExtract(U::DrillVideo));
    QCOMPARE(stored->questionExtract(U::DrillVideo)->videoOptions.size, TDrill::Video::Size::Large);
    auto form = open(number);
    QVERIFY(control<QAbstractButton>(*form, "drillPlayVideoLarge")->isChecked());
}

// Tapping the displayed notation (tap type 0) has no count-in, whatever the row held.
void TstAdminContentQuestionFrame::tapTypeWithoutPlaybackStoresNoCountIn()
{
    const int number = customNumber(2, 9);
    QString error;
    QVERIFY2(mFixture.update(number, QStringLiteral("TAP_DRILL_TYPE = 0, TAP_COUNTIN_BARS = 2"), error)
                 && mFixture.load(error),
             qPrintable(error));
    auto form = open(number);
    QVERIFY(control<QAbstractButton>(*form, "tapTypeNoPlay")->isChecked());
    QCOMPARE(form->question()->tapCountinBars, 2);

    QVERIFY(form->close());
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
    QCOMPARE(cell(QStringLiteral("SELECT TAP_DRILL_TYPE, TAP_COUNTIN_BARS FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1")
                      .arg(number)),
             QStringLiteral("0|0"));
}

void TstAdminContentQuestionFrame::noteTextTypeChangeWithAnswerWidgets_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<bool>("widthEnabled");
    QTest::newRow("refused") << int(QMessageBox::No) << QStringLiteral("noteTextPalette") << false;
    QTest::newRow("accepted") << int(QMessageBox::Yes) << QStringLiteral("noteTextFree") << true;
}

// A notation-text question whose entry options already place answer widgets asks before its
// text type changes; refused, the type it opened with comes back with its enabling.
void TstAdminContentQuestionFrame::noteTextTypeChangeWithAnswerWidgets()
{
    QFETCH(int, answer);
    QFETCH(QString, checked);
    QFETCH(bool, widthEnabled);
    const int number = customNumber(2, 8);
    TNotationContentOptions options;
    QCOMPARE(options.fromString(mFixture.linkOptions(number, U::NotationUpdate), mFixture.notationPartCount()),
             QString());
    TNotationBarWidgetEntry entry;
    entry.bar = 1;
    entry.type = libraryTypeBarWidgetType(options.noteTextType);
    entry.text = QStringLiteral("I");
    options.barWidgets.append(entry);
    QString error;
    QVERIFY2(mFixture.run(QStringLiteral("UPDATE C_QUESTION_EXTRACT SET OPTIONS = '%1' WHERE QUESTION_NUM = %2 AND "
                                         "CHOICE_NUM = 0 AND EXTRACT_USAGE = %3")
                              .arg(options.toString().replace(QLatin1Char('\''), QLatin1String("''")))
                              .arg(number)
                              .arg(int(U::NotationUpdate)),
                          error)
                 && mFixture.load(error),
             qPrintable(error));
    auto form = open(number);
    QVERIFY(control<QAbstractButton>(*form, "noteTextPalette")->isChecked());
    TScriptedAnswers::enqueue(expectQuestion(QStringLiteral("Change notation text"), answer));

    clickButton(*form, "noteTextFree");
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
    QVERIFY(control<QAbstractButton>(*form, checked.toLatin1().constData())->isChecked());
    QCOMPARE(control<QWidget>(*form, "noteTextEditMWidth")->isEnabled(), widthEnabled);
    QCOMPARE(control<QWidget>(*form, "noteTextComboDefault")->isEnabled(), !widthEnabled);
}

void TstAdminContentQuestionFrame::usageWarning_data()
{
    QTest::addColumn<bool>("supplied");
    QTest::addColumn<bool>("practiceResults");
    QTest::addColumn<bool>("warned");
    QTest::newRow("custom question with practice results") << false << true << true;
    QTest::newRow("custom question without results") << false << false << false;
    QTest::newRow("supplied question with practice results") << true << true << false;
}

void TstAdminContentQuestionFrame::usageWarning()
{
    QFETCH(bool, supplied);
    QFETCH(bool, practiceResults);
    QFETCH(bool, warned);
    const int number = supplied ? suppliedNumber(2, MultipleChoice) : customNumber(2, MultipleChoice);
    QString error;
    if (practiceResults)
        QVERIFY2(mFixture.addPracticeResult(number, error), qPrintable(error));
    if (warned)
        TScriptedAnswers::enqueue(expectWarning(std::nullopt, UsageWarning));
    auto form = open(number);
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->repaint();
    if (warned)
        QTRY_VERIFY(TScriptedAnswers::pending().isEmpty());
    else
        QTest::qWait(100);
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
}

// A form that its owner keeps and reuses warns for the first question with results only.
void TstAdminContentQuestionFrame::usageWarningOncePerForm()
{
    const int first = customNumber(2, MultipleChoice);
    const int second = customNumber(2, ExtendedChoices);
    QString error;
    QVERIFY2(mFixture.addPracticeResult(first, error), qPrintable(error));
    QVERIFY2(mFixture.addPracticeResult(second, error), qPrintable(error));
    TScriptedAnswers::enqueue(expectWarning(std::nullopt, UsageWarning));
    auto form = open(first);
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTRY_VERIFY(TScriptedAnswers::pending().isEmpty());
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));

    form->checkUsage(second);
    QCOMPARE(form->shownQuestionNum(), second);
    form->repaint();
    QTest::qWait(100);
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
}

QTEST_MAIN(TstAdminContentQuestionFrame)
#include "tst_admin_content_question_frame.moc"
