// The demo school's teacher in the main window, signed in through the login dialog to the
// local service in its own process, asks the window for the library question editor on a
// new question as the question list asks it for New. The teacher makes it a free-text
// question answered on one line, lists the accepted answers, limits the words and writes
// the instructions; the close stores the question with its question options link (no
// extract), whose options read back through the service as the editor's controls gave them.

#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/startup/koldar_main.h"
#include "content/library/content_question.h"
#include "content/library/content_question_data.h"
#include "database/database/database.h"
#include "forms/admin/content_question/admin_content_question.h"
#include "notation/options/notation_content_options.h"
#include "widget/admin/admin_ids.h"
#include "widget/html/html_editor.h"
#include "widget/html/html_text_edit.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtSql/QSqlError>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

namespace {

const TWindowStep::TStepVariables Steps("KD_QUESTION_OPTION_TEXTS");
const char *const NameVariable = "KD_QUESTION_OPTION_TEXTS_NAME";

constexpr int CustomBase = 1000000;
constexpr int FreeText = 1;
constexpr int QuestionOptionsUsage = 25;
const QString Instructions = QStringLiteral("Name the degree of the first note.");

using TSignIn::TAccount;

// The boxes a test looks at: not the notice of a machine without sound.
QStringList ownBoxes(const QStringList &boxes)
{
    QStringList own = boxes;
    own.removeIf([](const QString &box) { return box.contains(QLatin1String("MIDI output")); });
    return own;
}

} // namespace

class TstKoldarMainQuestionOptionTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void teacherStoresTheAnswerSettings();

private:
    void writeQuestion(TKoldarMain &window, TSignIn::TUser &teacher);
    QStringList storedRows(const TAccount &account, const QString &sql, QString *error);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainQuestionOptionTexts::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainQuestionOptionTexts::init()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) { return TSignIn::usualAnswer(asking); });
}

void TstKoldarMainQuestionOptionTexts::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

QStringList TstKoldarMainQuestionOptionTexts::storedRows(const TAccount &account, const QString &sql, QString *error)
{
    const QString name = QStringLiteral("question-option-texts-reader");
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

void TstKoldarMainQuestionOptionTexts::teacherStoresTheAnswerSettings()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainQuestionOptionTexts::writeQuestion,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }

    QVERIFY(mDemo.accounts.contains(QStringLiteral("Teacher")));
    const TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    const QString name = QStringLiteral("Option texts %1").arg(QDateTime::currentMSecsSinceEpoch() % 10000000);
    const QString question =
        QStringLiteral("SELECT QUESTION_NUM, QUESTION_TYPE FROM C_CONTENT_QUESTION WHERE QUESTION_NAME = '%1'").arg(name);
    QString error;
    QCOMPARE(storedRows(teacher, question, &error), QStringList());
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QProcessEnvironment naming;
    naming.insert(QString::fromLatin1(NameVariable), name);
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherStoresTheAnswerSettings"), &output, teacher.loginName,
                       QStringLiteral("teacher"), naming),
             "the teacher's window failed");

    const QStringList stored = storedRows(teacher, question, &error);
    QVERIFY2(stored.size() == 1, qPrintable(stored.join(QLatin1Char('\n')) + error));
    const int number = stored.constFirst().section(QLatin1Char('|'), 0, 0).toInt();
    QVERIFY(number >= CustomBase);
    QCOMPARE(stored.constFirst().section(QLatin1Char('|'), 1, 1), QString::number(FreeText));

    // The question options link, without an extract, holds the answer settings.
    const QStringList links = storedRows(teacher,
                                         QStringLiteral("SELECT COALESCE(EXTRACT_NUM, 0), COALESCE(OPTIONS, OPTIONS_BLOB) "
                                                        "FROM C_QUESTION_EXTRACT WHERE QUESTION_NUM = %1 AND CHOICE_NUM = 0 "
                                                        "AND EXTRACT_USAGE = %2")
                                             .arg(number)
                                             .arg(QuestionOptionsUsage),
                                         &error);
    QVERIFY2(links.size() == 1, qPrintable(links.join(QLatin1Char('\n')) + error));
    QCOMPARE(links.constFirst().section(QLatin1Char('|'), 0, 0), QStringLiteral("0"));
    TNotationContentOptions options;
    QCOMPARE(options.fromString(links.constFirst().section(QLatin1Char('|'), 1)), QString());
    QVERIFY(options.textSingleLine);
    QCOMPARE(options.textMaxWords, 3);
    QCOMPARE(options.textSingleAssessList, QStringLiteral("tonic\nkeynote"));
    QVERIFY(options.textHideCounts);
}

void TstKoldarMainQuestionOptionTexts::writeQuestion(TKoldarMain &window, TSignIn::TUser &teacher)
{
    const QString name = qEnvironmentVariable(NameVariable);
    TAppSession &session = window.session();
    TTaskResult result;

    // As the question list does for New.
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

    auto *nameEdit = editor->findChild<QLineEdit *>(QStringLiteral("edtQuestionName"));
    QVERIFY(nameEdit && nameEdit->isEnabled());
    nameEdit->selectAll();
    QTest::keyClicks(nameEdit, name);
    auto *instructions = editor->findChild<HtmlEditor *>(QStringLiteral("htmlEditor"));
    QVERIFY(instructions);
    QTest::keyClicks(instructions->textEdit(), Instructions);

    // A free-text question answered on one line, assessed against a list of answers.
    auto *freeText = editor->findChild<QRadioButton *>(QStringLiteral("questionTypeText"));
    QVERIFY(freeText && freeText->isEnabled());
    freeText->click();
    QCOMPARE(editor->currentQuestionType(), FreeText);
    auto *singleLine = editor->findChild<QRadioButton *>(QStringLiteral("textSingleLine"));
    QTRY_VERIFY(singleLine && singleLine->isVisible());
    singleLine->click();
    auto *automatic = editor->findChild<QRadioButton *>(QStringLiteral("assessTypeAuto"));
    QVERIFY(automatic);
    automatic->click();
    auto *answers = editor->findChild<QPlainTextEdit *>(QStringLiteral("textSingleAssessList"));
    QTRY_VERIFY(answers && answers->isVisible());
    QTest::keyClicks(answers, QStringLiteral("tonic"));
    QTest::keyClick(answers, Qt::Key_Return);
    QTest::keyClicks(answers, QStringLiteral("keynote"));
    auto *words = editor->findChild<QSpinBox *>(QStringLiteral("textMaxWords"));
    QVERIFY(words && words->isEnabled());
    words->setValue(3);
    auto *counts = editor->findChild<QCheckBox *>(QStringLiteral("textShowCounts"));
    QVERIFY(counts && counts->isChecked());
    counts->click();

    // The close generates the question once and stores it.
    QTimer::singleShot(0, editor, &QWidget::close);
    QTRY_VERIFY_WITH_TIMEOUT(window.formStack().isEmpty(), 30000);
    QVERIFY(!TContentQuestionData::instance()->isModified());
    QVERIFY2(ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TstKoldarMainQuestionOptionTexts)
#include "tst_koldar_main_question_option_texts.moc"
