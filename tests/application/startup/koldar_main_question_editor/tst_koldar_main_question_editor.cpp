// The demo school's teacher in the main window, signed in through the login dialog to the
// local service in its own process, asks the window for the library question editor on a
// new question as the question list asks it for New: a new number from the library's key,
// a new record of the program's application, form 31 with the new-question flag. On the
// editor the teacher names the question, writes its instructions, makes it a multiple-choice
// question with text choices and adds two choices through the choice editor, one of them
// correct, and marks it a favourite; the preview runs the question in the window's
// single-drill runner and gives the editor back, and the close stores the question with the
// teacher's favourite mark and its options link. It reads back through the service. The
// same writes from student1's session, on the question as stored, are refused by the
// service, and its rows stay as they were. Each sign-in runs in a process of its own.

#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/course_runner/question_runner_base.h"
#include "application/program_identity.h"
#include "application/runners/single_drill_params.h"
#include "application/runners/single_drill_runner.h"
#include "application/startup/koldar_main.h"
#include "content/library/content_question.h"
#include "content/library/content_question_data.h"
#include "content/library/content_question_user_favourite.h"
#include "content/library/question_choice.h"
#include "content/library/question_extract.h"
#include "database/database/database.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "forms/admin/content_choice/admin_content_choice.h"
#include "forms/admin/content_question/admin_content_question.h"
#include "notation/options/notation_content_options.h"
#include "topics/drill/drill_form.h"
#include "widget/admin/admin_ids.h"
#include "widget/html/html_editor.h"
#include "widget/html/html_text_edit.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QTextDocument>
#include <QtSql/QSqlError>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

namespace {

const TWindowStep::TStepVariables Steps("KD_QUESTION_EDITOR");
// The name the teacher gives the question, and the number it was stored under.
const char *const NameVariable = "KD_QUESTION_EDITOR_NAME";
const char *const NumberVariable = "KD_QUESTION_EDITOR_NUMBER";
// The teacher whose favourite mark the student's session clears.
const char *const TeacherVariable = "KD_QUESTION_EDITOR_TEACHER";

constexpr int CustomBase = 1000000;
constexpr int MultipleChoice = 0;
const QString Instructions = QStringLiteral("Which note is the tonic?");

using TSignIn::TAccount;

// The boxes a test looks at: not the notice of a machine without sound.
QStringList ownBoxes(const QStringList &boxes)
{
    QStringList own = boxes;
    own.removeIf([](const QString &box) { return box.contains(QLatin1String("MIDI output")); });
    return own;
}

// The texts a form shows in its labels and buttons.
QStringList shownTexts(const QWidget *form)
{
    QStringList texts;
    for (const QLabel *label : form->findChildren<QLabel *>()) {
        if (label->isVisible())
            texts << label->text();
    }
    for (const QAbstractButton *button : form->findChildren<QAbstractButton *>()) {
        if (button->isVisible())
            texts << button->text();
    }
    return texts;
}

// The choice editor shown over the window, if any.
TAdminContentChoice *shownChoiceEditor()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *editor = qobject_cast<TAdminContentChoice *>(widget); editor && editor->isVisible())
            return editor;
    }
    return nullptr;
}

// The texts of the question's choices, each with its correct mark, as the editor's writes
// store them and the program reads them.
QStringList choiceMarks(const TContentQuestion &question)
{
    QStringList marks;
    for (const TQuestionChoicePtr &choice : question.choices) {
        QTextDocument text;
        text.setHtml(choice->choiceText.text());
        marks << text.toPlainText().trimmed() + QLatin1Char(':') + QString::number(int(choice->isCorrectAnswer));
    }
    return marks;
}

} // namespace

class TstKoldarMainQuestionEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void teacherWritesAQuestionAndStudentIsRefused();

private:
    // The window's steps.
    void writeQuestion(TKoldarMain &window, TSignIn::TUser &teacher);
    void writeAsStudent(TKoldarMain &window, TSignIn::TUser &student);
    // Rows read through the service as the account.
    QStringList storedRows(const TAccount &account, const QString &sql, QString *error);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainQuestionEditor::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainQuestionEditor::init()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) { return TSignIn::usualAnswer(asking); });
}

void TstKoldarMainQuestionEditor::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

QStringList TstKoldarMainQuestionEditor::storedRows(const TAccount &account, const QString &sql, QString *error)
{
    const QString name = QStringLiteral("question-editor-reader");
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

void TstKoldarMainQuestionEditor::teacherWritesAQuestionAndStudentIsRefused()
{
    if (Steps.inWindowProcess()) {
        if (Steps.step() == QLatin1String("student"))
            Steps.inWindow(mIdentity, this, &TstKoldarMainQuestionEditor::writeAsStudent,
                           TWindowStep::TSignInCheck::SignedIn);
        else
            Steps.inWindow(mIdentity, this, &TstKoldarMainQuestionEditor::writeQuestion,
                           TWindowStep::TSignInCheck::SignedIn);
        return;
    }

    QVERIFY(mDemo.accounts.contains(QStringLiteral("Teacher")));
    QVERIFY(mDemo.logins.contains(QStringLiteral("student1")));
    const TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    const QString name = QStringLiteral("Road %1").arg(QDateTime::currentMSecsSinceEpoch() % 10000000);
    const QString question =
        QStringLiteral("SELECT QUESTION_NUM, QUESTION_TYPE, APP_NUM, EDITABLE, COALESCE(INSTRUCTIONS, INSTRUCTIONS_BLOB) "
                       "FROM C_CONTENT_QUESTION WHERE QUESTION_NAME = '%1'")
            .arg(name);
    QString error;
    QCOMPARE(storedRows(teacher, question, &error), QStringList());
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QProcessEnvironment naming;
    naming.insert(QString::fromLatin1(NameVariable), name);
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherWritesAQuestionAndStudentIsRefused"), &output,
                       teacher.loginName, QStringLiteral("teacher"), naming),
             "the teacher's window failed");

    // The question as the close stored it: a custom multiple-choice question of the program's
    // application with the instructions typed, and its two choices, the first one correct.
    const QStringList stored = storedRows(teacher, question, &error);
    QVERIFY2(stored.size() == 1, qPrintable(stored.join(QLatin1Char('\n')) + error));
    const QStringList columns = stored.constFirst().split(QLatin1Char('|'));
    const int number = columns.value(0).toInt();
    QVERIFY(number >= CustomBase);
    QCOMPARE(columns.mid(1, 3), (QStringList{QString::number(MultipleChoice), QStringLiteral("2"), QStringLiteral("1")}));
    QVERIFY2(columns.value(4).contains(Instructions), qPrintable(columns.value(4)));
    const QString choices = QStringLiteral("SELECT CHOICE_NUM, CHOICE_SEQ_NUM, IS_CORRECT_ANSWER, "
                                           "COALESCE(CHOICE_TEXT, CHOICE_TEXT_BLOB) FROM C_QUESTION_CHOICE "
                                           "WHERE QUESTION_NUM = %1 ORDER BY CHOICE_SEQ_NUM")
                                .arg(number);
    const QStringList storedChoices = storedRows(teacher, choices, &error);
    QVERIFY2(storedChoices.size() == 2, qPrintable(storedChoices.join(QLatin1Char('\n')) + error));
    QCOMPARE(storedChoices.at(0).section(QLatin1Char('|'), 2, 2), QStringLiteral("1"));
    QVERIFY(storedChoices.at(0).section(QLatin1Char('|'), 3).contains(QLatin1String("Tonic")));
    QCOMPARE(storedChoices.at(1).section(QLatin1Char('|'), 2, 2), QStringLiteral("0"));
    QVERIFY(storedChoices.at(1).section(QLatin1Char('|'), 3).contains(QLatin1String("Dominant")));

    const QStringList options = storedRows(teacher,
                                           QStringLiteral("SELECT COUNT(*) FROM C_QUESTION_EXTRACT WHERE QUESTION_NUM = %1 "
                                                          "AND CHOICE_NUM = 0 AND EXTRACT_USAGE = %2 AND EXTRACT_NUM IS NULL")
                                               .arg(number)
                                               .arg(int(TQuestionExtract::NotationBlank)),
                                           &error);
    QCOMPARE(options, QStringList{QStringLiteral("1")});
    const QString favourites = QStringLiteral("SELECT U.LOGIN_NAME FROM L_USER_QUESTION_FAVOURITE F JOIN G_USER U "
                                              "ON U.USER_NUM = F.USER_NUM WHERE F.QUESTION_NUM = %1 ORDER BY 1")
                                   .arg(number);
    QCOMPARE(storedRows(teacher, favourites, &error), QStringList{teacher.loginName});

    // student1 writes the same question: every write is refused, and the rows stay.
    const QString ratings = QStringLiteral("SELECT COUNT(*) FROM C_QUESTION_RATING WHERE QUESTION_NUM = %1").arg(number);
    const QStringList before = storedRows(teacher, question, &error) + storedRows(teacher, choices, &error)
        + storedRows(teacher, ratings, &error) + storedRows(teacher, favourites, &error);
    QProcessEnvironment numbering = naming;
    numbering.insert(QString::fromLatin1(NumberVariable), QString::number(number));
    numbering.insert(QString::fromLatin1(TeacherVariable), teacher.loginName);
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherWritesAQuestionAndStudentIsRefused"), &output,
                       QStringLiteral("student1"), QStringLiteral("student"), numbering),
             "the student's window failed");
    QCOMPARE(storedRows(teacher, question, &error) + storedRows(teacher, choices, &error)
                 + storedRows(teacher, ratings, &error) + storedRows(teacher, favourites, &error),
             before);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstKoldarMainQuestionEditor::writeQuestion(TKoldarMain &window, TSignIn::TUser &teacher)
{
    const QString name = qEnvironmentVariable(NameVariable);
    TAppSession &session = window.session();
    TTaskResult result;

    // As the question list does for New: the library's next key, a new record of the
    // program's application in the library, and the editor asked for with the new-question flag.
    auto question = TContentQuestionPtr::create();
    question->questionNum = TContentQuestion::getNewKey(result, session.database());
    QVERIFY2(question->questionNum >= CustomBase, qPrintable(result.fullMessage()));
    question->appNum = 2;
    question->setInserted();
    TContentQuestionData::instance()->addQuestion(question, TContentQuestionUserOverridePtr::create());
    window.adminFormShow(ADMIN_CONTENT_QUESTION, 1, question->questionNum);
    QTRY_VERIFY_WITH_TIMEOUT(!window.formStack().isEmpty(), 30000);
    auto *editor = qobject_cast<TAdminContentQuestion *>(window.formStack().constLast());
    QVERIFY(editor);
    QTRY_VERIFY_WITH_TIMEOUT(editor->isVisible(), 30000);
    QCOMPARE(editor->shownQuestionNum(), question->questionNum);
    QVERIFY(editor->isEditable());

    // The name, the type with text choices, and the instructions.
    auto *nameEdit = editor->findChild<QLineEdit *>(QStringLiteral("edtQuestionName"));
    QVERIFY(nameEdit && nameEdit->isEnabled());
    nameEdit->selectAll();
    QTest::keyClicks(nameEdit, name);
    auto *multipleChoice = editor->findChild<QRadioButton *>(QStringLiteral("questionTypeMultipleChoice"));
    QVERIFY(multipleChoice && multipleChoice->isEnabled());
    multipleChoice->click();
    QCOMPARE(editor->currentQuestionType(), MultipleChoice);
    auto *textChoices = editor->findChild<QRadioButton *>(QStringLiteral("choiceTypeRadio"));
    QVERIFY(textChoices);
    QTRY_VERIFY(textChoices->isVisible());
    textChoices->click();
    auto *instructions = editor->findChild<HtmlEditor *>(QStringLiteral("htmlEditor"));
    QVERIFY(instructions);
    QTest::keyClicks(instructions->textEdit(), Instructions);

    // Two choices through the choice editor, the first one correct.
    QStringList seen;
    QTimer::singleShot(0, editor, [&seen] {
        TAdminContentChoice *choices = shownChoiceEditor();
        if (!choices) {
            seen << QStringLiteral("no choice editor");
            return;
        }
        for (const auto &[text, correct] : {std::pair{"Tonic", true}, std::pair{"Dominant", false}}) {
            choices->findChild<QToolButton *>(QStringLiteral("btnNew"))->click();
            auto *choiceText = choices->findChild<HtmlEditor *>(QStringLiteral("textEditor"));
            QTest::keyClicks(choiceText->textEdit(), QString::fromLatin1(text));
            auto *isCorrect = choices->findChild<QCheckBox *>(QStringLiteral("choiceIsCorrect"));
            if (isCorrect->isChecked() != correct)
                isCorrect->click();
        }
        seen << QString::number(choices->close());
    });
    auto *choicesButton = editor->findChild<QPushButton *>(QStringLiteral("btnChoices"));
    QVERIFY(choicesButton && choicesButton->isVisible());
    choicesButton->click();
    QCOMPARE(seen, QStringList{QStringLiteral("1")});
    QCOMPARE(choiceMarks(*question), (QStringList{QStringLiteral("Tonic:1"), QStringLiteral("Dominant:0")}));

    // The preview runs the question in the window's single-drill runner over the editor.
    auto *preview = editor->findChild<QToolButton *>(QStringLiteral("btnRunDrill"));
    QVERIFY(preview && preview->isEnabled());
    preview->click();
    TSingleDrillRunner *runner = window.singleDrillRunner();
    QVERIFY(runner);
    QVERIFY(runner->params());
    QCOMPARE(runner->params()->questionNum(), question->questionNum);
    const auto *questions = runner->findChild<TQuestionRunnerBase *>();
    QVERIFY(questions);
    QTRY_VERIFY_WITH_TIMEOUT(questions->currentForm() && questions->currentForm()->isVisible(), 30000);
    QVERIFY(!editor->isVisible());
    TDrillForm *drill = questions->currentForm();
    QTRY_VERIFY_WITH_TIMEOUT(shownTexts(drill).join(QLatin1Char('\n')).contains(QLatin1String("Dominant")), 30000);
    drill->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.singleDrillRunner(), 30000);
    QTRY_VERIFY(editor->isVisible());

    // The teacher's own favourite mark, stored with the question.
    auto *favourite = editor->findChild<QToolButton *>(QStringLiteral("btnFavourite"));
    QVERIFY(favourite && favourite->isVisible());
    QVERIFY(!favourite->isChecked());
    favourite->click();
    QVERIFY(favourite->isChecked());

    // The close generates the question once and stores it.
    QTimer::singleShot(0, editor, &QWidget::close);
    QTRY_VERIFY_WITH_TIMEOUT(window.formStack().isEmpty(), 30000);
    QVERIFY(!TContentQuestionData::instance()->isModified());
    QVERIFY2(ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));

    // The program's own reading of the library gives the question back from the service.
    TContentQuestionData reread;
    QVERIFY2(reread.readFromDatabases(result, session.database(), 2, QSet<int>{question->questionNum}),
             qPrintable(result.fullMessage()));
    const TContentQuestionPtr saved = reread.findQuestion(question->questionNum);
    QVERIFY(saved);
    QCOMPARE(saved->name.text(), name);
    QCOMPARE(saved->questionType, MultipleChoice);
    QCOMPARE(choiceMarks(*saved), (QStringList{QStringLiteral("Tonic:1"), QStringLiteral("Dominant:0")}));
    QVERIFY(session.favouriteQuestionNums().contains(question->questionNum));
    // The question's own options link, without an extract, holds options that parse.
    const TQuestionExtractPtr options = saved->questionExtract(TQuestionExtract::NotationBlank);
    QVERIFY(options);
    QCOMPARE(options->extractNum, 0);
    TNotationContentOptions parsed;
    QCOMPARE(parsed.fromString(options->optionsText), QString());
}

// student1's session reads the teacher's question and writes it as the editor and the
// choice editor would: its name, its choices, a rating, and the teacher's favourite mark.
// The service refuses each with the rule of the table.
void TstKoldarMainQuestionEditor::writeAsStudent(TKoldarMain &window, TSignIn::TUser &)
{
    const int number = qEnvironmentVariableIntValue(NumberVariable);
    QVERIFY(number >= CustomBase);
    TAppSession &session = window.session();
    const QList<std::pair<const char *, std::function<void(TContentQuestion &)>>> writes{
        {"C_CONTENT_QUESTION", [](TContentQuestion &question) {
             question.name.setText(QStringLiteral("Renamed by a student"));
             question.setModified();
         }},
        {"C_QUESTION_CHOICE", [](TContentQuestion &question) {
             for (const TQuestionChoicePtr &choice : question.choices) {
                 choice->isCorrectAnswer = !choice->isCorrectAnswer;
                 choice->setModified();
             }
         }},
        {"C_QUESTION_RATING", [](TContentQuestion &question) { question.setRatings({1}); }},
    };
    for (const auto &[table, write] : writes) {
        TTaskResult result;
        TContentQuestionData library;
        QVERIFY2(library.readFromDatabases(result, session.database(), 2, QSet<int>{number}),
                 qPrintable(result.fullMessage()));
        const TContentQuestionPtr question = library.findQuestion(number);
        QVERIFY(question);
        QCOMPARE(question->choices.size(), 2);
        write(*question);
        QVERIFY2(question->modified(), table);
        QVERIFY2(!library.saveQuestions(result, session.database()), table);
        QVERIFY2(result.fullMessage().contains(QStringLiteral("You may not change %1.").arg(QLatin1String(table))),
                 qPrintable(result.fullMessage()));
    }

    // The teacher's favourite mark, cleared as the editor clears one.
    const QStringList teacherNum = TSignIn::rowsOf(
        session.database(),
        QStringLiteral("SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = '%1'").arg(qEnvironmentVariable(TeacherVariable)));
    QCOMPARE(teacherNum.size(), 1);
    TContentQuestionUserFavourite favourite(teacherNum.constFirst().toInt(), number);
    favourite.setDeleted(true);
    TTaskResult result;
    bool written = false;
    {
        TSqlTransaction transaction(session.database());
        TSqlQuery query(session.database());
        written = favourite.writeDB(result, query) && transaction.commit(result);
    }
    QVERIFY(!written);
    QVERIFY2(result.fullMessage().contains(QLatin1String("You may change only your own rows of L_USER_QUESTION_FAVOURITE.")),
             qPrintable(result.fullMessage()));
}

QTEST_MAIN(TstKoldarMainQuestionEditor)
#include "tst_koldar_main_question_editor.moc"
