// The multiple-choice editor on a copy of the packaged database whose local store holds the
// fixture's media: the choice list and its sequence numbers, the checks on leaving a choice
// and at the close, the answer selection in the notation options, the spacing in OPTIONS,
// the drill labels, a supplied question, and a refused commit.

#include "../../../content/topics/support/library_fixture.h"
#include "content_choice_fixture.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/music/time_sig_data.h"
#include "core/json/binary_json.h"
#include "forms/admin/extract_select/content_extracted_widget.h"
#include "widget/html/html_text_edit.h"

#include <QtCore/QJsonObject>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>

#include <memory>

using namespace ContentChoiceFixture;

namespace {

using U = TQuestionExtract;

// These two numbers sit in the gaps of the fixture's own (1000001, 1000003, 1000004 and 1000005).
// Like those they are above 1000000, the bound from which init() deletes, so a question added here
// with a lower number would outlive its test.
constexpr int AudioQuestion = 1000002;
constexpr int NotationQuestion = 1000006;

// The close checks prefix their message with this sentence. The two spaces at its end are part of
// the expected text, because closeChecksTheChoices compares the whole message and not just its
// start.
const QString MultipleChoice = QStringLiteral("You have selected question type 'Multiple choice'.  ");

} // namespace

// The database is opened once in initTestCase(), and its questions are rebuilt in init() before
// every test and every data row. A test may therefore store, delete or reload what it likes. The
// usual path is to change rows by SQL, read them into the global library again, open the dialog on
// the library's record, work the controls by object name, and then compare both the boxes recorded
// in mBoxes and the rows in the database.
class TstAdminContentChoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    // QTest pairs a slot ending in _data with the test of the same name and runs the test once for
    // each row it adds. A row that fails does not stop the rows after it.
    void tableShowsChoices_data();
    void tableShowsChoices();
    void newChoiceTakesNextNumber();
    void deleteKeepsSequence_data();
    void deleteKeepsSequence();
    void movesSwapSequence_data();
    void movesSwapSequence();
    void copyIsStoredAtOnce_data();
    void copyIsStoredAtOnce();
    void copyTakesLinksOfItsOwn();
    void leavingChecksTheChoice_data();
    void leavingChecksTheChoice();
    void closeChecksTheChoices_data();
    void closeChecksTheChoices();
    void answerSelectionRead_data();
    void answerSelectionRead();
    void answerSelectionStored_data();
    void answerSelectionStored();
    void feedbackUsageStored_data();
    void feedbackUsageStored();
    void spacingStoredInOptions_data();
    void spacingStoredInOptions();
    void bothTextsStored();
    void drillLabels_data();
    void drillLabels();
    void drillLabelPositionNotOfferedIsKept();
    void suppliedQuestionIsOnlyShown();
    void refusedCommitLeavesDatabase();
    void refusedDeletionKeepsTheChoice();

private:
    // Gives the caller the dialog, already shown, or null when the library has no such question.
    // Callers check it with QVERIFY before using it.
    std::unique_ptr<TAdminContentChoice> open(int questionNum, int choiceType);
    // Reads a query's result as one string, for queries that yield a single value.
    QString cell(const QString &sql) const;
    bool run(const QString &sql) const { return TPackagedTestDatabase::run(mFixture.database(), sql); }

    // Declared ahead of mSession, which is handed this fixture's database. Members are destroyed
    // in reverse order, so the session goes first and the fixture that opened the database goes
    // last.
    TLibraryFixture mFixture;
    TAppSession mSession;
    TBoxes mBoxes;
    // Extract numbers from the fixture's media, looked up once in initTestCase() and then used to
    // build link rows. They are numbers from the database, so the tests compare names such as
    // "Opening" or counts and leave the numbers themselves out of the expected data.
    int mOpening = 0;
    int mClose = 0;
    int mDetail = 0;
    int mChorale = 0;
    int mPhrase = 0;
    int mNocturne = 0;
};

// A failure here makes QTest skip the whole class, as no test could run without the database.
// Besides the media it installs the commit gate: one trigger marks a transaction that has written
// C_QUESTION_CHOICE, and the commit trigger raises its exception for a marked transaction while
// COMMIT_GATE.FAIL is 1. A transaction that leaves the choices alone still commits, which is how a
// test can lower the gate again.
void TstAdminContentChoice::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, mFixture.database()), qPrintable(result.fullMessage()));
    const TLibraryFixture::MediaLibrary &media = mFixture.addMediaLibrary();
    const TLibraryFixture::MediaFile minuet = media.file(QStringLiteral("Minuet in G"));
    // The positions in extracts pick the two extracts that the table later shows as "Opening" and
    // "Close". tableShowsChoices depends on this order.
    mOpening = minuet.extracts.at(1);
    mClose = minuet.extracts.at(2);
    mDetail = media.file(QStringLiteral("Portrait")).extracts.at(1);
    const TLibraryFixture::MediaFile chorale = media.file(QStringLiteral("Chorale"));
    mChorale = chorale.extracts.at(1);
    mPhrase = chorale.extracts.at(2);
    mNocturne = media.file(QStringLiteral("Nocturne")).extracts.at(1);
    mSession.setDatabase(mFixture.database());
    // Application 2 matches the APP_NUM that questionRow() writes and the number loadQuestions()
    // reads with. drillLabels switches to another application, and cleanup() puts this one back.
    TProgramSettings::instance()->initApplication(2, QString());
    // A commit that the test can refuse once questions have been written.
    for (const QString &sql :
         {QStringLiteral("CREATE TABLE COMMIT_GATE (FAIL INTEGER)"), QStringLiteral("INSERT INTO COMMIT_GATE VALUES (0)"),
          QStringLiteral("CREATE EXCEPTION E_COMMIT_REFUSED 'commit refused'"),
          QStringLiteral("CREATE TRIGGER T_CHOICE_WRITTEN FOR C_QUESTION_CHOICE AFTER INSERT OR UPDATE OR DELETE AS "
                         "DECLARE X INTEGER; BEGIN X = RDB$SET_CONTEXT('USER_TRANSACTION', 'QUESTIONS', '1'); END"),
          QStringLiteral("CREATE TRIGGER T_COMMIT_GATE ON TRANSACTION COMMIT AS BEGIN IF (RDB$GET_CONTEXT("
                         "'USER_TRANSACTION', 'QUESTIONS') = '1' AND EXISTS (SELECT 1 FROM COMMIT_GATE WHERE FAIL = 1)) "
                         "THEN EXCEPTION E_COMMIT_REFUSED; END")})
        QVERIFY2(run(sql), qPrintable(sql));
}

void TstAdminContentChoice::init()
{
    // The gate is lowered before anything else. A test that stopped between raising and lowering
    // it would leave FAIL at 1, and the choice rows inserted below would then be refused at their
    // commit.
    QVERIFY(run(QStringLiteral("UPDATE COMMIT_GATE SET FAIL = 0")));
    // Clears what the previous test left, so that the inserts below can use the same question
    // numbers again. The packaged questions below 1000000 are not touched.
    QVERIFY(run(QStringLiteral("DELETE FROM C_CONTENT_QUESTION WHERE QUESTION_NUM >= 1000000")));
    QStringList rows = textQuestions();
    // The audio question covers three cases: choice 1 has its audio, choice 2 has audio and a
    // feedback image, and choice 3 has no link at all, which the table shows as "Not selected" and
    // the check on leaving refuses. The notation question stores 2 for its labels, the value
    // drillLabels expects to find kept as the position above.
    rows << questionRow(AudioQuestion, U::ChoiceDrillAudio, 1) << choiceRow(AudioQuestion, 1, 1, QStringLiteral("First"), true)
         << linkRow(AudioQuestion, 1, U::ChoiceDrillAudio, mOpening)
         << choiceRow(AudioQuestion, 2, 2, QStringLiteral("Second"), false, U::ChoiceResultImage)
         << linkRow(AudioQuestion, 2, U::ChoiceDrillAudio, mClose) << linkRow(AudioQuestion, 2, U::ChoiceResultImage, mDetail)
         << choiceRow(AudioQuestion, 3, 3, QStringLiteral("Third"), false)
         << questionRow(NotationQuestion, U::ChoiceDrillNotation, 1, QStringLiteral("2, 0"))
         << choiceRow(NotationQuestion, 1, 1, QStringLiteral("Rising"), true)
         << linkRow(NotationQuestion, 1, U::ChoiceDrillNotation, mChorale)
         << choiceRow(NotationQuestion, 2, 2, QStringLiteral("Falling"), false)
         << linkRow(NotationQuestion, 2, U::ChoiceDrillNotation, mPhrase);
    for (const QString &sql : std::as_const(rows))
        QVERIFY2(run(sql), qPrintable(sql));
    QString error;
    // The library is global and is emptied by this call, so edits and the modified state from an
    // earlier test do not carry over. It reads the database as it is now: a test that changes rows
    // afterwards has to call loadQuestions() again before it opens the dialog.
    QVERIFY2(loadQuestions(mFixture.database(),
                           {TextQuestion, AudioQuestion, SuppliedQuestion, EmptyQuestion, LimitedQuestion, NotationQuestion},
                           error),
             qPrintable(error));
    // Starts each test with an empty record of boxes and with Yes as the answer to questions. A
    // test that needs another answer installs again before it opens the dialog.
    mBoxes.install();
}

// QTest runs this after a failed test too, so neither the scripted answers nor the application
// chosen by drillLabels reaches the next one.
void TstAdminContentChoice::cleanup()
{
    TScriptedAnswers::clear();
    TProgramSettings::instance()->initApplication(2, QString());
}

std::unique_ptr<TAdminContentChoice> TstAdminContentChoice::open(int questionNum, int choiceType)
{
    // The dialog gets the library's record and not a reading of its own. That is why tests can
    // look at findQuestion() after a click, and why refusedCommitLeavesDatabase can open a second
    // dialog on the edits of the first.
    const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(questionNum);
    // The caller has to test for null: QVERIFY leaves a function with a plain return, which does
    // not compile in one that returns a value.
    if (!question)
        return nullptr;
    // No parent widget is passed, so the unique_ptr is the dialog's one owner and destroys it at
    // the end of the test. Until then its controls can still be read, even after the dialog has
    // been closed.
    auto dialog = std::make_unique<TAdminContentChoice>(question, choiceType, &mSession, nullptr);
    dialog->show();
    return dialog;
}

QString TstAdminContentChoice::cell(const QString &sql) const
{
    // Rows are joined with line breaks. No row gives an empty string, the same as a single empty
    // value, and an unexpected second row makes the comparison fail instead of passing unseen.
    return TPackagedTestDatabase::rows(mFixture.database(), sql).join(QLatin1Char('\n'));
}

void TstAdminContentChoice::tableShowsChoices_data()
{
    // A value must have exactly the type its column was declared with, since QFETCH checks this at
    // run time. The int() casts on the question numbers and usages keep to that.
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<int>("choiceType");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("correct");
    QTest::addColumn<QString>("resourceHeader");
    QTest::addColumn<QStringList>("resources");
    // An empty resource header stands for a question whose choices have no extract: the test then
    // expects the third column and the extract group to be hidden, and no resource texts to be
    // collected.
    QTest::newRow("text") << int(TextQuestion) << 0 << QStringList{"Tonic", "Dominant", "Subdominant"}
                          << QStringList{"Yes", "", ""} << QString() << QStringList();
    QTest::newRow("audio") << int(AudioQuestion) << int(U::ChoiceDrillAudio) << QStringList{"First", "Second", "Third"}
                           << QStringList{"Yes", "", ""} << "Audio" << QStringList{"Opening", "Close", "Not selected"};
}

void TstAdminContentChoice::tableShowsChoices()
{
    QFETCH(int, questionNum);
    QFETCH(int, choiceType);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, correct);
    QFETCH(QString, resourceHeader);
    QFETCH(QStringList, resources);
    const auto dialog = open(questionNum, choiceType);
    QVERIFY(dialog);
    TTableWidget *choices = table(*dialog);
    // Compared before the loop, so that a wrong number of rows is reported as such and not as a
    // difference between lists.
    QCOMPARE(choices->rowCount(), texts.size());
    QStringList shownTexts, shownCorrect, shownResources;
    for (int row = 0; row < choices->rowCount(); ++row) {
        shownTexts << choices->item(row, 0)->text();
        shownCorrect << choices->item(row, 1)->text();
        // Cells of the hidden column are left out. For the text question shownResources thus stays
        // empty and matches the empty list in its data row.
        if (!choices->isColumnHidden(2))
            shownResources << choices->item(row, 2)->text();
    }
    QCOMPARE(shownTexts, texts);
    QCOMPARE(shownCorrect, correct);
    QCOMPARE(shownResources, resources);
    QCOMPARE(choices->isColumnHidden(2), resourceHeader.isEmpty());
    QCOMPARE(control<QGroupBox>(*dialog, "choiceExtractGroup")->isHidden(), resourceHeader.isEmpty());
    if (!resourceHeader.isEmpty()) {
        QCOMPARE(choices->horizontalHeaderItem(2)->text(), resourceHeader);
        QCOMPARE(control<QGroupBox>(*dialog, "choiceExtractGroup")->title(), resourceHeader);
    }
    // The first choice is on show, opened on its text.
    QCOMPARE(choices->currentRow(), 0);
    QCOMPARE(dialog->shownNum(), 1);
    QCOMPARE(control<QTabBar>(*dialog, "tabText")->currentIndex(), 0);
    QVERIFY(control<HtmlEditor>(*dialog, "textEditor")->plainText().contains(texts.first()));
    QVERIFY(control<QCheckBox>(*dialog, "choiceIsCorrect")->isChecked());
    // Opening the dialog must not bring up a box. The joined texts are given as the failure
    // message, so that the log shows which box came.
    QVERIFY2(mBoxes.boxes.isEmpty(), qPrintable(mBoxes.boxes.join(QLatin1Char('\n'))));
}

void TstAdminContentChoice::newChoiceTakesNextNumber()
{
    const auto dialog = open(TextQuestion, 0);
    QVERIFY(dialog);
    // New leaves the current choice, which runs that choice's check. "Tonic" has a text and needs
    // no extract, so it passes and the new row is added.
    control<QToolButton>(*dialog, "btnNew")->click();
    TTableWidget *choices = table(*dialog);
    QCOMPARE(choices->rowCount(), 4);
    QCOMPARE(choices->currentRow(), 3);
    // The table cell holds the text in its HTML form, with the angle brackets escaped, while the
    // editor's plain text below shows the same words with real brackets.
    QCOMPARE(choices->item(3, 0)->text(), QStringLiteral("&lt; New Choice &gt;"));
    // One above the highest number, though 3 and 4 are free.
    QCOMPARE(dialog->shownNum(), 6);
    HtmlEditor *editor = control<HtmlEditor>(*dialog, "textEditor");
    QCOMPARE(editor->plainText(), QStringLiteral("< New Choice >"));
    // The placeholder text is selected, so a user's first keystroke replaces it.
    QVERIFY(editor->textEdit()->textCursor().hasSelection());
    // Not stored before a save.
    QCOMPARE(storedChoices(mFixture.database(), TextQuestion).size(), 3);

    type(*dialog, QStringLiteral("Leading note"));
    QVERIFY(close(*dialog));
    QVERIFY2(mBoxes.boxes.isEmpty(), qPrintable(mBoxes.boxes.join(QLatin1Char('\n'))));
    // The new choice is stored as the HTML the editor produced, so the expected value is taken
    // from the editor and not written out. The three choices that were not edited keep their plain
    // texts. "6:4" means choice number 6 at sequence 4: the number skips over the free 3 and 4,
    // the sequence does not.
    QCOMPARE(storedChoices(mFixture.database(), TextQuestion),
             (QStringList{"1:1:Tonic:1", "2:2:Dominant:0", "5:3:Subdominant:0",
                          "6:4:" + editor->bodyHtml() + ":0"}));
    QVERIFY(editor->bodyHtml().contains(QLatin1String("Leading note")));
}

// Deleting closes the gap in the sequence but leaves the choice numbers alone: without number 2,
// number 5 moves from sequence 3 to 2. The row that follows becomes current, and after the last
// row is deleted the first one does, hence "Tonic" and not "Dominant".
void TstAdminContentChoice::deleteKeepsSequence_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("middle") << 1 << int(QMessageBox::Yes) << "Subdominant"
                            << QStringList{"1:1:Tonic:1", "5:2:Subdominant:0"};
    QTest::newRow("last") << 2 << int(QMessageBox::Yes) << "Tonic" << QStringList{"1:1:Tonic:1", "2:2:Dominant:0"};
    QTest::newRow("first") << 0 << int(QMessageBox::Yes) << "Dominant"
                           << QStringList{"2:1:Dominant:0", "5:2:Subdominant:0"};
    QTest::newRow("answered no") << 1 << int(QMessageBox::No) << "Dominant"
                                 << QStringList{"1:1:Tonic:1", "2:2:Dominant:0", "5:3:Subdominant:0"};
}

void TstAdminContentChoice::deleteKeepsSequence()
{
    QFETCH(int, row);
    QFETCH(int, answer);
    QFETCH(QString, current);
    QFETCH(QStringList, stored);
    // Installed again with the row's answer, replacing the Yes from init(). With No, the expected
    // rows are all three choices and the current one stays where it was.
    mBoxes.install(answer);
    const auto dialog = open(TextQuestion, 0);
    QVERIFY(dialog);
    selectRow(*dialog, row);
    control<QToolButton>(*dialog, "btnDelete")->click();
    // The question names the position in the list and not the choice number. For the last row it
    // asks about choice 3, although that choice's number is 5.
    QCOMPARE(mBoxes.boxes, QStringList{QStringLiteral("question: Are you sure you wish to delete choice %1?").arg(row + 1)});
    // Stored at once, before the close.
    QCOMPARE(storedChoices(mFixture.database(), TextQuestion), stored);
    TTableWidget *choices = table(*dialog);
    QCOMPARE(choices->rowCount(), stored.size());
    QCOMPARE(choices->item(choices->currentRow(), 0)->text(), current);
    // cellValue() of the first column gives the choice number kept behind the text. Comparing it
    // with shownNum() proves that the table and the fields beside it agree on the choice after the
    // deletion.
    QCOMPARE(dialog->shownNum(), choices->cellValue(choices->currentRow(), 0));
}

// A move exchanges the sequence numbers of two neighbours, and the choice numbers stay with their
// texts. Moving "Tonic" down turns 1:1 and 2:2 into 2:1 and 1:2. At either end of the list there
// is no neighbour to exchange with, so the stored rows are expected unchanged.
void TstAdminContentChoice::movesSwapSequence_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("down from the first") << 0 << "btnDown" << 1
                                         << QStringList{"2:1:Dominant:0", "1:2:Tonic:1", "5:3:Subdominant:0"};
    QTest::newRow("up from the last") << 2 << "btnUp" << 1
                                      << QStringList{"1:1:Tonic:1", "5:2:Subdominant:0", "2:3:Dominant:0"};
    QTest::newRow("up on the first") << 0 << "btnUp" << 0
                                     << QStringList{"1:1:Tonic:1", "2:2:Dominant:0", "5:3:Subdominant:0"};
    QTest::newRow("down on the last") << 2 << "btnDown" << 2
                                      << QStringList{"1:1:Tonic:1", "2:2:Dominant:0", "5:3:Subdominant:0"};
}

void TstAdminContentChoice::movesSwapSequence()
{
    QFETCH(int, row);
    QFETCH(QString, button);
    QFETCH(int, currentRow);
    QFETCH(QStringList, stored);
    const auto dialog = open(TextQuestion, 0);
    QVERIFY(dialog);
    selectRow(*dialog, row);
    // Remembered before the move, because afterwards the same choice must still be the one on
    // show, in its new row.
    const int moved = dialog->shownNum();
    // The slot itself, so that a disabled button proves nothing.
    QVERIFY(QMetaObject::invokeMethod(dialog.get(), qPrintable("on_" + button + "_clicked")));
    TTableWidget *choices = table(*dialog);
    QCOMPARE(choices->currentRow(), currentRow);
    QCOMPARE(dialog->shownNum(), moved);
    QCOMPARE(choices->cellValue(currentRow, 0), moved);
    QVERIFY(close(*dialog));
    QCOMPARE(storedChoices(mFixture.database(), TextQuestion), stored);
}

// A text that already starts with "copy of", in whatever case, is not given the prefix again.
// "COPY OF Tonic" is written in capitals to show that case does not count.
void TstAdminContentChoice::copyIsStoredAtOnce_data()
{
    QTest::addColumn<QString>("sourceText");
    QTest::addColumn<QString>("copyText");
    QTest::newRow("plain") << "Tonic" << "Copy of Tonic";
    QTest::newRow("already a copy") << "COPY OF Tonic" << "COPY OF Tonic";
}

void TstAdminContentChoice::copyIsStoredAtOnce()
{
    QFETCH(QString, sourceText);
    QFETCH(QString, copyText);
    QVERIFY(run(QStringLiteral("UPDATE C_QUESTION_CHOICE SET CHOICE_TEXT = '%1' WHERE QUESTION_NUM = %2 AND CHOICE_NUM = 1")
                    .arg(sourceText)
                    .arg(TextQuestion)));
    // The update above went straight to the database. Without reading the question again, the
    // dialog would copy the text the library loaded in init().
    QString error;
    QVERIFY2(loadQuestions(mFixture.database(), {TextQuestion}, error), qPrintable(error));
    const auto dialog = open(TextQuestion, 0);
    QVERIFY(dialog);
    control<QToolButton>(*dialog, "btnCopy")->click();
    QCOMPARE(dialog->shownNum(), 6);
    QCOMPARE(table(*dialog)->currentRow(), 3);
    // The source is the correct choice, but its copy starts as not correct. The stored row ends in
    // 0 for the same reason.
    QVERIFY(!control<QCheckBox>(*dialog, "choiceIsCorrect")->isChecked());
    // Read while the dialog is still open, so the copy was written by the click and not by a
    // close. It takes number 6 and goes to the end, at sequence 4, although its source is the
    // first choice.
    QCOMPARE(storedChoices(mFixture.database(), TextQuestion),
             (QStringList{"1:1:" + sourceText + ":1", "2:2:Dominant:0", "5:3:Subdominant:0", "6:4:" + copyText + ":0"}));
}

void TstAdminContentChoice::copyTakesLinksOfItsOwn()
{
    const auto dialog = open(AudioQuestion, U::ChoiceDrillAudio);
    QVERIFY(dialog);
    selectRow(*dialog, 1);
    control<QToolButton>(*dialog, "btnCopy")->click();
    QCOMPARE(dialog->shownNum(), 4);
    // The query has two places to fill. This arg() takes the lower, %1, for the question and
    // leaves %2, so that links.arg(4) and links.arg(2) further down give the same query for the
    // copy and for its source.
    const QString links = QStringLiteral("SELECT EXTRACT_USAGE || ':' || EXTRACT_NUM FROM C_QUESTION_EXTRACT WHERE "
                                         "QUESTION_NUM = %1 AND CHOICE_NUM = %2 ORDER BY EXTRACT_USAGE")
                              .arg(AudioQuestion);
    QCOMPARE(TPackagedTestDatabase::rows(mFixture.database(), links.arg(4)),
             TPackagedTestDatabase::rows(mFixture.database(), links.arg(2)));
    // Two empty results would also be equal, so the count is checked as well: the source has one
    // audio link and one image link, and the copy must have both.
    QCOMPARE(TPackagedTestDatabase::rows(mFixture.database(), links.arg(4)).size(), 2);
    // The copy's own link objects: dropping the copy's image leaves the source's.
    const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(AudioQuestion);
    // Compares pointers and not contents. Equal links in the database would not show whether both
    // choices share one link object in memory.
    QVERIFY(question->choices.findChoice(4)->questionExtract(U::ChoiceResultImage)
            != question->choices.findChoice(2)->questionExtract(U::ChoiceResultImage));
    QCOMPARE(table(*dialog)->item(3, 2)->text(), QStringLiteral("Close"));
}

// Each row leaves the choice failing one check. The change is either "clear text", the object name
// of a radio button to click, or empty where the stored choice already fails, as the third audio
// choice does by having no extract.
void TstAdminContentChoice::leavingChecksTheChoice_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<int>("choiceType");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty text") << int(TextQuestion) << 0 << 1 << "clear text" << "Please enter some choice text";
    QTest::newRow("audio without extract") << int(AudioQuestion) << int(U::ChoiceDrillAudio) << 2 << QString()
                                           << "Please choose an audio extract";
    QTest::newRow("image display without image") << int(TextQuestion) << 0 << 0 << "showImage"
                                                 << "Please choose a feedback extract to show";
    QTest::newRow("playback without extract") << int(TextQuestion) << 0 << 2 << "playMidi"
                                              << "Please choose a feedback extract to play";
    QTest::newRow("second display without notation") << int(TextQuestion) << 0 << 1 << "show2Notation"
                                                     << "Please choose a second feedback extract to show";
}

void TstAdminContentChoice::leavingChecksTheChoice()
{
    QFETCH(int, questionNum);
    QFETCH(int, choiceType);
    QFETCH(int, row);
    QFETCH(QString, change);
    QFETCH(QString, message);
    const auto dialog = open(questionNum, choiceType);
    QVERIFY(dialog);
    selectRow(*dialog, row);
    const QStringList before = storedChoices(mFixture.database(), questionNum);
    const int shown = dialog->shownNum();
    if (change == QLatin1String("clear text"))
        type(*dialog, QString());
    else if (!change.isEmpty())
        control<QRadioButton>(*dialog, qPrintable(change))->click();
    // Any row other than the current one will do, since it is the leaving that starts the check.
    const int other = row == 0 ? 1 : 0;
    selectRow(*dialog, other);
    // One warning is expected and no more. Going back to the failed row changes the current row a
    // second time, and that must not run the check again and warn twice.
    QCOMPARE(mBoxes.boxes, QStringList{"warning: " + message});
    // Back on the choice that failed, with the change still on show.
    QTRY_COMPARE(table(*dialog)->currentRow(), row);
    QCOMPARE(dialog->shownNum(), shown);
    if (!change.isEmpty() && change != QLatin1String("clear text"))
        QVERIFY(control<QRadioButton>(*dialog, qPrintable(change))->isChecked());
    QCOMPARE(storedChoices(mFixture.database(), questionNum), before);
}

// markCorrect lists rows whose correct mark is to be flipped, not set. Only "Tonic" is correct at
// the start, so flipping row 0 leaves none correct, and flipping rows 1 and 2 makes all three
// correct.
void TstAdminContentChoice::closeChecksTheChoices_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<QList<int>>("markCorrect");
    QTest::addColumn<QString>("message");
    QTest::newRow("no choices") << int(EmptyQuestion) << QList<int>()
                                << MultipleChoice + "Please specify 2 or more choices, with at least one correct choice.";
    QTest::newRow("none correct") << int(TextQuestion) << QList<int>{0}
                                  << MultipleChoice + "Please specify at least one correct choice.";
    QTest::newRow("all correct") << int(TextQuestion) << QList<int>{1, 2}
                                 << MultipleChoice + "You cannot have all choices marked as correct.";
}

void TstAdminContentChoice::closeChecksTheChoices()
{
    QFETCH(int, questionNum);
    QFETCH(QList<int>, markCorrect);
    QFETCH(QString, message);
    const QStringList before = storedChoices(mFixture.database(), questionNum);
    const auto dialog = open(questionNum, 0);
    QVERIFY(dialog);
    // Without choices there is nothing to edit, copy, move or delete. New has to stay enabled, as
    // it is the way out of this state.
    if (questionNum == EmptyQuestion) {
        QVERIFY(!control<QWidget>(*dialog, "choiceGroup")->isEnabled());
        QVERIFY(control<QToolButton>(*dialog, "btnNew")->isEnabled());
        for (const char *name : {"btnDelete", "btnCopy", "btnUp", "btnDown"})
            QVERIFY2(!control<QToolButton>(*dialog, name)->isEnabled(), name);
    }
    for (int row : std::as_const(markCorrect)) {
        selectRow(*dialog, row);
        QCheckBox *correct = control<QCheckBox>(*dialog, "choiceIsCorrect");
        correct->setChecked(!correct->isChecked());
    }
    // Leaving the last row changed stores what passes the choice's own check.
    mBoxes.boxes.clear();
    // The failed check refuses the close event, so the dialog stays open for the choices to be put
    // right.
    QVERIFY(!close(*dialog));
    QCOMPARE(mBoxes.boxes, QStringList{"warning: " + message});
    QVERIFY(dialog->isVisible());
    // With one row flipped, that choice is never left, so nothing has been stored. With rows 1 and
    // 2, going from row 1 to row 2 already stored row 1 as correct, and the earlier rows no longer
    // match.
    if (markCorrect.size() < 2)
        QCOMPARE(storedChoices(mFixture.database(), questionNum), before);
}

// The flag on the question and the maximum in the link's options together give the radio button:
// flag 0 is a single answer, flag 1 without a maximum is unlimited, flag 1 with one is limited.
// The spin box shows 2 where no maximum applies. The last column is what a close without edits
// leaves in the options.
void TstAdminContentChoice::answerSelectionRead_data()
{
    QTest::addColumn<int>("mustSelectAll");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("closed");
    // "Single" stores no maximum, so a stale one goes at the close.
    QTest::newRow("single") << 0 << "V2 V;MultipleChoiceMax 3;" << "answersSingle" << 2 << "V2 V;";
    QTest::newRow("no link") << 1 << QString() << "answersUnlimited" << 2 << QString();
    QTest::newRow("up to three") << 1 << "V2 V;MultipleChoiceMax 3;ShowFiguredBass;" << "answersLimited" << 3
                                 << "V2 V;MultipleChoiceMax 3;ShowFiguredBass;";
    QTest::newRow("no maximum") << 1 << "V2 V;ShowFiguredBass;" << "answersUnlimited" << 2 << "V2 V;ShowFiguredBass;";
    QTest::newRow("options that do not parse") << 1 << "MultipleChoiceMax 4;NoSuchToken;" << "answersUnlimited" << 2
                                               << "MultipleChoiceMax 4;NoSuchToken;";
}

void TstAdminContentChoice::answerSelectionRead()
{
    QFETCH(int, mustSelectAll);
    QFETCH(QString, options);
    QFETCH(QString, checked);
    QFETCH(int, maximum);
    QFETCH(QString, closed);
    QVERIFY(run(QStringLiteral("UPDATE C_CONTENT_QUESTION SET CHOICE_MUST_SELECT_ALL_CORRECT = %1 WHERE QUESTION_NUM = %2")
                    .arg(mustSelectAll)
                    .arg(LimitedQuestion)));
    // An empty options value in the data stands for a question without a link, so the row is
    // deleted and not set to an empty string.
    QVERIFY(run(options.isEmpty()
                    ? QStringLiteral("DELETE FROM C_QUESTION_EXTRACT WHERE QUESTION_NUM = %1").arg(LimitedQuestion)
                    : QStringLiteral("UPDATE C_QUESTION_EXTRACT SET OPTIONS = '%1' WHERE QUESTION_NUM = %2")
                          .arg(options)
                          .arg(LimitedQuestion)));
    QString error;
    QVERIFY2(loadQuestions(mFixture.database(), {LimitedQuestion}, error), qPrintable(error));
    const auto dialog = open(LimitedQuestion, 0);
    QVERIFY(dialog);
    QVERIFY(control<QRadioButton>(*dialog, qPrintable(checked))->isChecked());
    QCOMPARE(control<QSpinBox>(*dialog, "maximumAnswers")->value(), maximum);
    // The number can be edited only while the limited selection is checked. In the other cases it
    // is shown but has no effect.
    QCOMPARE(control<QSpinBox>(*dialog, "maximumAnswers")->isEnabled(), checked == QLatin1String("answersLimited"));
    // Options that do not parse are left as they are.
    QVERIFY(close(*dialog));
    // For the row without a link the query finds nothing and cell() gives an empty string, which
    // shows that the close made no link.
    QCOMPARE(cell(QStringLiteral("SELECT COALESCE(OPTIONS, '') FROM C_QUESTION_EXTRACT WHERE QUESTION_NUM = %1")
                      .arg(LimitedQuestion)),
             closed);
}

// A maximum of 0 means that the spin box is left alone and expected to be disabled. Links read
// "usage:extract:options". The 25 is the usage of the fixture's NotationBlank link, the one link
// that the limited question has. The text question has none, so choosing up to three has to create
// it, while the single and unlimited selections must not.
void TstAdminContentChoice::answerSelectionStored_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("mustSelectAll");
    QTest::addColumn<QStringList>("links");
    QTest::newRow("single without link") << int(TextQuestion) << "answersSingle" << 0 << 0 << QStringList();
    QTest::newRow("unlimited without link") << int(TextQuestion) << "answersUnlimited" << 0 << 1 << QStringList();
    QTest::newRow("up to three, link made") << int(TextQuestion) << "answersLimited" << 3 << 1
                                            << QStringList{"25:0:V2 V;MultipleChoiceMax 3;"};
    QTest::newRow("single drops the maximum") << int(LimitedQuestion) << "answersSingle" << 0 << 0
                                              << QStringList{"25:0:V2 V;ShowFiguredBass;"};
    QTest::newRow("unlimited drops the maximum") << int(LimitedQuestion) << "answersUnlimited" << 0 << 1
                                                 << QStringList{"25:0:V2 V;ShowFiguredBass;"};
    // Only the number changes, from 3 to 5. The token keeps its place and the ones around it, such
    // as ShowFiguredBass, are kept.
    QTest::newRow("up to five") << int(LimitedQuestion) << "answersLimited" << 5 << 1
                                << QStringList{"25:0:V2 V;MultipleChoiceMax 5;ShowFiguredBass;"};
}

void TstAdminContentChoice::answerSelectionStored()
{
    QFETCH(int, questionNum);
    QFETCH(QString, radio);
    QFETCH(int, maximum);
    QFETCH(int, mustSelectAll);
    QFETCH(QStringList, links);
    const auto dialog = open(questionNum, 0);
    QVERIFY(dialog);
    control<QRadioButton>(*dialog, qPrintable(radio))->click();
    QSpinBox *spin = control<QSpinBox>(*dialog, "maximumAnswers");
    // Checked after the click on the radio button and before a value is set, since it is the click
    // that enables the box.
    QCOMPARE(spin->isEnabled(), maximum > 0);
    if (maximum > 0)
        spin->setValue(maximum);
    QVERIFY(close(*dialog));
    QCOMPARE(cell(QStringLiteral("SELECT CHOICE_MUST_SELECT_ALL_CORRECT FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1")
                      .arg(questionNum)),
             QString::number(mustSelectAll));
    // Reads the links of the whole question, so a second link made by mistake would show up as an
    // extra row.
    QCOMPARE(TPackagedTestDatabase::rows(
                 mFixture.database(),
                 QStringLiteral("SELECT EXTRACT_USAGE || ':' || COALESCE(EXTRACT_NUM, 0) || ':' || COALESCE(OPTIONS, '') "
                                "FROM C_QUESTION_EXTRACT WHERE QUESTION_NUM = %1")
                     .arg(questionNum)),
             links);
}

// The stored column reads "play:show:second show", the three feedback types of the choice. The
// radio clicked changes its own type; the other two are expected to be 0.
void TstAdminContentChoice::feedbackUsageStored_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<int>("choiceType");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("extractWidget");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    // A link chosen earlier for the usage is there to take.
    QTest::newRow("playback of MIDI") << int(TextQuestion) << 0 << 0 << "playMidi" << "extractResultPlay" << "Start"
                                      << "14:0:0";
    QTest::newRow("second display of an image") << int(TextQuestion) << 0 << 0 << "show2Image" << "extractResultShow2"
                                                << "Detail of Portrait" << "0:0:15";
    // Back to none: the picture's link stays with the choice.
    QTest::newRow("display none") << int(AudioQuestion) << int(U::ChoiceDrillAudio) << 1 << "showNone"
                                  << "extractResultShow" << "Not selected" << "0:0:0";
}

void TstAdminContentChoice::feedbackUsageStored()
{
    QFETCH(int, questionNum);
    QFETCH(int, choiceType);
    QFETCH(int, row);
    QFETCH(QString, radio);
    QFETCH(QString, extractWidget);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    // Both links are added to the first text choice while its feedback types stay unset. A click
    // on the matching radio can then take up the link at once, without an extract having to be
    // chosen in the test.
    QVERIFY(run(linkRow(TextQuestion, 1, U::ChoiceResultMidi, mNocturne)));
    QVERIFY(run(linkRow(TextQuestion, 1, U::ChoiceResultImage2, mDetail)));
    QString error;
    QVERIFY2(loadQuestions(mFixture.database(), {TextQuestion, AudioQuestion}, error), qPrintable(error));
    const auto dialog = open(questionNum, choiceType);
    QVERIFY(dialog);
    selectRow(*dialog, row);
    // Taken now, because selecting another row below changes what shownNum() returns.
    const int choiceNum = dialog->shownNum();
    control<QRadioButton>(*dialog, qPrintable(radio))->click();
    QCOMPARE(control<TContentExtractedWidget>(*dialog, qPrintable(extractWidget))->selectionText(), shown);
    // Leaving the choice stores it.
    selectRow(*dialog, row == 0 ? 1 : 0);
    QVERIFY2(mBoxes.boxes.isEmpty(), qPrintable(mBoxes.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(cell(QStringLiteral("SELECT RESULT_PLAY_TYPE || ':' || RESULT_SHOW_TYPE || ':' || RESULT_SHOW2_TYPE FROM "
                                 "C_QUESTION_CHOICE WHERE QUESTION_NUM = %1 AND CHOICE_NUM = %2")
                      .arg(questionNum)
                      .arg(choiceNum)),
             stored);
    // The count is 2 in every row: the text choice has the two links added above, and the second
    // audio choice has its audio and its picture. Changing the type must neither remove a link nor
    // add one.
    QCOMPARE(cell(QStringLiteral("SELECT COUNT(*) FROM C_QUESTION_EXTRACT WHERE QUESTION_NUM = %1 AND CHOICE_NUM = %2")
                      .arg(questionNum)
                      .arg(choiceNum)),
             QStringLiteral("2"));
}

// The spacing is stored as base64 of a binary JSON object. The expected value is built with the
// same functions and not written out. A spacing of 0 stands for the default and is stored as no
// options at all, not as an object holding 0.
void TstAdminContentChoice::spacingStoredInOptions_data()
{
    QTest::addColumn<double>("spacing");
    QTest::addColumn<QString>("options");
    QTest::newRow("default") << 0.0 << QString();
    QTest::newRow("one and a half")
        << 1.5
        << QString::fromLatin1(documentToBinaryJson(QJsonDocument(QJsonObject{{"spacingBelow", 1.5}})).toBase64());
}

void TstAdminContentChoice::spacingStoredInOptions()
{
    QFETCH(double, spacing);
    QFETCH(QString, options);
    // Both rows start from a stored 0.5, so each one has to change something: 1.5 must replace the
    // old value and 0 must remove it.
    QVERIFY(run(QStringLiteral("UPDATE C_QUESTION_CHOICE SET OPTIONS = '%1' WHERE QUESTION_NUM = %2 AND CHOICE_NUM = 1")
                    .arg(QString::fromLatin1(
                        documentToBinaryJson(QJsonDocument(QJsonObject{{"spacingBelow", 0.5}})).toBase64()))
                    .arg(TextQuestion)));
    QString error;
    QVERIFY2(loadQuestions(mFixture.database(), {TextQuestion}, error), qPrintable(error));
    const auto dialog = open(TextQuestion, 0);
    QVERIFY(dialog);
    QDoubleSpinBox *spin = control<QDoubleSpinBox>(*dialog, "spacingBelow");
    QCOMPARE(spin->value(), 0.5);
    spin->setValue(spacing);
    if (spacing == 0.0)
        QCOMPARE(spin->text(), QStringLiteral("Default"));
    QVERIFY(close(*dialog));
    QCOMPARE(cell(QStringLiteral("SELECT COALESCE(OPTIONS, '') FROM C_QUESTION_CHOICE WHERE QUESTION_NUM = %1 AND "
                                 "CHOICE_NUM = 1")
                      .arg(TextQuestion)),
             options);
    // Reads the question back from the database, so that the comparison covers decoding as well
    // and does not just see the value still held in memory.
    QVERIFY2(loadQuestions(mFixture.database(), {TextQuestion}, error), qPrintable(error));
    QCOMPARE(TContentQuestionData::instance()->findQuestion(TextQuestion)->choices.findChoice(1)->spacingBelow(), spacing);
}

// One editor serves both tabs. A change of tab has to keep the text being left and load the other
// one, and leaving the choice has to store both.
void TstAdminContentChoice::bothTextsStored()
{
    const auto dialog = open(TextQuestion, 0);
    QVERIFY(dialog);
    QTabBar *tabs = control<QTabBar>(*dialog, "tabText");
    HtmlEditor *editor = control<HtmlEditor>(*dialog, "textEditor");
    tabs->setCurrentIndex(1);
    QCOMPARE(editor->placeholdText(), QStringLiteral("Enter optional text for feedback"));
    type(*dialog, QStringLiteral("Home key"));
    // Taken before the tab changes, as the editor holds the choice's text after that.
    const QString feedbackHtml = editor->bodyHtml();
    tabs->setCurrentIndex(0);
    QCOMPARE(editor->placeholdText(), QStringLiteral("Enter text for choice"));
    QCOMPARE(editor->plainText(), QStringLiteral("Tonic"));
    type(*dialog, QStringLiteral("Tonic chord"));
    const QString textHtml = editor->bodyHtml();
    // Leaving the row is what stores the two texts here; the dialog is not closed in this test.
    selectRow(*dialog, 1);
    QVERIFY2(mBoxes.boxes.isEmpty(), qPrintable(mBoxes.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(cell(QStringLiteral("SELECT CHOICE_TEXT || '|' || FEEDBACK_TEXT FROM C_QUESTION_CHOICE WHERE QUESTION_NUM = "
                                 "%1 AND CHOICE_NUM = 1")
                      .arg(TextQuestion)),
             textHtml + QLatin1Char('|') + feedbackHtml);
    QVERIFY(feedbackHtml.contains(QLatin1String("Home key")) && textHtml.contains(QLatin1String("Tonic chord")));
    // The next choice opens on its own text.
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(editor->plainText(), QStringLiteral("Dominant"));
}

// An empty checkedOption means that the notation group is hidden. The last two columns are the
// label position and the notation option found after a close without edits. They differ from what
// was stored wherever the dialog does not offer that combination: the text question goes from
// labels 0 to 1, and the one opened in application 3 from 2 to 1.
void TstAdminContentChoice::drillLabels_data()
{
    QTest::addColumn<int>("appNum");
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<int>("choiceType");
    QTest::addColumn<QString>("checkedOption");
    QTest::addColumn<bool>("partNamesEnabled");
    QTest::addColumn<bool>("positionEnabled");
    QTest::addColumn<int>("storedLabels");
    QTest::addColumn<int>("storedOption");
    // Stored without labels; text choices always show them on the left.
    QTest::newRow("text") << 2 << int(TextQuestion) << 0 << QString() << false << false << 1 << 0;
    // Stored to display and play, which this product does not offer; labels above.
    QTest::newRow("notation here") << 2 << int(NotationQuestion) << int(U::ChoiceDrillNotation) << "notationShowOnly"
                                   << true << true << 2 << 1;
    // Another application, stored to play only: labels go on the left.
    QTest::newRow("notation played elsewhere")
        << 3 << int(NotationQuestion) << int(U::ChoiceDrillNotation) << "notationPlayOnly" << false << false << 1 << 2;
}

void TstAdminContentChoice::drillLabels()
{
    QFETCH(int, appNum);
    QFETCH(int, questionNum);
    QFETCH(int, choiceType);
    QFETCH(QString, checkedOption);
    QFETCH(bool, partNamesEnabled);
    QFETCH(bool, positionEnabled);
    QFETCH(int, storedLabels);
    QFETCH(int, storedOption);
    // Set before the dialog is built, since the application decides which notation options it
    // offers. cleanup() returns to application 2, even after a failure.
    TProgramSettings::instance()->initApplication(appNum, QString());
    // Only the row for the other application needs option 2 in the database. The rows for
    // application 2 use the value the question was inserted with.
    if (appNum != 2) {
        QVERIFY(run(QStringLiteral("UPDATE C_CONTENT_QUESTION SET CHOICE_NOTATION_OPTION = 2 WHERE QUESTION_NUM = %1")
                        .arg(questionNum)));
        QString error;
        QVERIFY2(loadQuestions(mFixture.database(), {questionNum}, error), qPrintable(error));
    }
    const auto dialog = open(questionNum, choiceType);
    QVERIFY(dialog);
    QCOMPARE(control<QGroupBox>(*dialog, "notationOptionGroup")->isHidden(), checkedOption.isEmpty());
    if (!checkedOption.isEmpty())
        QVERIFY(control<QRadioButton>(*dialog, qPrintable(checkedOption))->isChecked());
    QCOMPARE(control<QRadioButton>(*dialog, "notationShowAndPlay")->isHidden(), appNum == 2);
    if (!checkedOption.isEmpty())
        QCOMPARE(control<QCheckBox>(*dialog, "notationShowPartNames")->isEnabled(), partNamesEnabled);
    QCOMPARE(control<QWidget>(*dialog, "drillLabelPositionGroup")->isEnabled(), positionEnabled);
    // Checked in every row, including the text question, which is stored with labels off.
    QVERIFY(control<QCheckBox>(*dialog, "drillShowLabels")->isChecked());
    QVERIFY(close(*dialog));
    QVERIFY2(mBoxes.boxes.isEmpty(), qPrintable(mBoxes.boxes.join(QLatin1Char('\n'))));
    // The dialog was closed without an edit, so a value that differs from the stored one was put
    // right by the dialog itself when it opened or closed.
    QCOMPARE(cell(QStringLiteral("SELECT DRILL_SHOW_LABELS || ':' || CHOICE_NOTATION_OPTION FROM C_CONTENT_QUESTION "
                                 "WHERE QUESTION_NUM = %1")
                      .arg(questionNum)),
             QStringLiteral("%1:%2").arg(storedLabels).arg(storedOption));
}

// A stored label position that no radio offers shows the labels with no position checked,
// and an untouched close keeps it.
void TstAdminContentChoice::drillLabelPositionNotOfferedIsKept()
{
    TProgramSettings::instance()->initApplication(2, QString());
    // Replaces the 2 from init() with a number that none of the three position buttons stands for.
    QVERIFY(run(QStringLiteral("UPDATE C_CONTENT_QUESTION SET DRILL_SHOW_LABELS = 7 WHERE QUESTION_NUM = %1")
                    .arg(int(NotationQuestion))));
    QString error;
    QVERIFY2(loadQuestions(mFixture.database(), {int(NotationQuestion)}, error), qPrintable(error));
    const auto dialog = open(int(NotationQuestion), int(U::ChoiceDrillNotation));
    QVERIFY(dialog);
    QVERIFY(control<QCheckBox>(*dialog, "drillShowLabels")->isChecked());
    for (const char *position : {"drillLabelLeft", "drillLabelAbove", "drillLabelBelow"})
        QVERIFY2(!control<QRadioButton>(*dialog, position)->isChecked(), position);
    // Unlike the cases in drillLabels, this close must not replace the stored number with a
    // position the dialog knows.
    QVERIFY(close(*dialog));
    QVERIFY2(mBoxes.boxes.isEmpty(), qPrintable(mBoxes.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(cell(QStringLiteral("SELECT DRILL_SHOW_LABELS FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1")
                      .arg(int(NotationQuestion))),
             QStringLiteral("7"));
}

// The question is stored with EDITABLE 0. Its choices can be looked through, but the tools and
// fields are disabled and the text is read-only.
void TstAdminContentChoice::suppliedQuestionIsOnlyShown()
{
    const QStringList before = storedChoices(mFixture.database(), SuppliedQuestion);
    const auto dialog = open(SuppliedQuestion, 0);
    QVERIFY(dialog);
    for (const char *name : {"btnNew", "btnDelete", "btnCopy", "btnUp", "btnDown"})
        QVERIFY2(!control<QToolButton>(*dialog, name)->isEnabled(), name);
    for (const char *name : {"choiceIsCorrect", "frameDrillOptions", "typeGroupResultPlay", "typeGroupResultDisplay"})
        QVERIFY2(!control<QWidget>(*dialog, name)->isEnabled(), name);
    QVERIFY(control<HtmlEditor>(*dialog, "textEditor")->isReadonly());
    // Browsing still works.
    selectRow(*dialog, 1);
    QCOMPARE(dialog->shownNum(), 2);
    QVERIFY(close(*dialog));
    QVERIFY2(mBoxes.boxes.isEmpty(), qPrintable(mBoxes.boxes.join(QLatin1Char('\n'))));
    QVERIFY(!TContentQuestionData::instance()->isModified());
    QCOMPARE(storedChoices(mFixture.database(), SuppliedQuestion), before);
}

void TstAdminContentChoice::refusedCommitLeavesDatabase()
{
    // Fetched outside the block and kept, so that the second dialog below is given the very record
    // the first one edited.
    const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(TextQuestion);
    QStringList beforeClose;
    {
        const auto dialog = open(TextQuestion, 0);
        QVERIFY(dialog);
        type(*dialog, QStringLiteral("Keynote"));
        // Leaving the first choice stores it.
        control<QToolButton>(*dialog, "btnNew")->click();
        QCOMPARE(dialog->shownNum(), 6);
        // Taken after "Keynote" was stored and before the gate goes up, so this is the state the
        // database must fall back to. The new choice 6 exists only in the record at this point,
        // hence three rows.
        beforeClose = storedChoices(mFixture.database(), TextQuestion);
        QCOMPARE(beforeClose.size(), 3);
        QVERIFY2(beforeClose.first().contains(QLatin1String("Keynote")), qPrintable(beforeClose.first()));
        type(*dialog, QStringLiteral("Leading note"));
        control<QSpinBox>(*dialog, "columns")->setValue(3);
        // This statement writes no choice, so the gate does not refuse it. The save at the close
        // does write choices and is refused.
        QVERIFY(run(QStringLiteral("UPDATE COMMIT_GATE SET FAIL = 1")));
        // The failed save is shown and the dialog closes all the same.
        QVERIFY(close(*dialog));
        QCOMPARE(mBoxes.boxes.size(), 1);
        QVERIFY2(mBoxes.boxes.first().startsWith(
                     QLatin1String("error: We couldn't save question details. | We couldn't commit question details.")),
                 qPrintable(mBoxes.boxes.first()));
    }
    QCOMPARE(storedChoices(mFixture.database(), TextQuestion), beforeClose);
    const QString columns =
        QStringLiteral("SELECT CHOICE_COLUMNS FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1").arg(TextQuestion);
    // The number of columns belongs to the question and not to a choice. Finding the old 2 shows
    // that the whole transaction was undone, the question's own row included.
    QCOMPARE(cell(columns), QStringLiteral("2"));
    // The record still holds the edits and counts as modified, which is what lets a later close
    // save them.
    QVERIFY(TContentQuestionData::instance()->isModified());

    // The question editor opens the dialog again on the same record; its close saves.
    QVERIFY(run(QStringLiteral("UPDATE COMMIT_GATE SET FAIL = 0")));
    mBoxes.boxes.clear();
    // Nothing is typed or set in this dialog. What its close stores, the new choice and the 3
    // columns, comes from the record alone.
    auto again = std::make_unique<TAdminContentChoice>(question, 0, &mSession, nullptr);
    again->show();
    QVERIFY(close(*again));
    QVERIFY2(mBoxes.boxes.isEmpty(), qPrintable(mBoxes.boxes.join(QLatin1Char('\n'))));
    const QStringList stored = storedChoices(mFixture.database(), TextQuestion);
    // The first three rows must come through unchanged, including the "Keynote" text stored before
    // the refusal. The new choice follows them with number 6 at sequence 4.
    QCOMPARE(stored.mid(0, 3), beforeClose);
    QCOMPARE(stored.size(), 4);
    QVERIFY2(stored.at(3).startsWith(QLatin1String("6:4:")) && stored.at(3).contains(QLatin1String("Leading note")),
             qPrintable(stored.at(3)));
    QCOMPARE(cell(columns), QStringLiteral("3"));
    QVERIFY(!TContentQuestionData::instance()->isModified());
}

// A deletion whose commit fails leaves the table as it was, and the records with it: the
// close that follows checks and stores the three choices as they stand.
void TstAdminContentChoice::refusedDeletionKeepsTheChoice()
{
    const QStringList before = storedChoices(mFixture.database(), TextQuestion);
    const auto dialog = open(TextQuestion, 0);
    QVERIFY(dialog);
    selectRow(*dialog, 1);
    // Raised after the row was selected, because leaving the first row may save it, and that save
    // is not the one under test.
    QVERIFY(run(QStringLiteral("UPDATE COMMIT_GATE SET FAIL = 1")));
    control<QToolButton>(*dialog, "btnDelete")->click();
    // The first box is the question whether to delete, answered Yes, and the second is the error
    // from the refused commit.
    QCOMPARE(mBoxes.boxes.size(), 2);
    QVERIFY2(mBoxes.boxes.at(1).startsWith(QLatin1String("error: We couldn't save question details.")),
             qPrintable(mBoxes.boxes.at(1)));
    QCOMPARE(table(*dialog)->rowCount(), 3);
    QCOMPARE(table(*dialog)->currentRow(), 1);
    QCOMPARE(storedChoices(mFixture.database(), TextQuestion), before);

    QVERIFY(run(QStringLiteral("UPDATE COMMIT_GATE SET FAIL = 0")));
    mBoxes.boxes.clear();
    // The close checks and stores from the records. Had "Dominant" been dropped from them although
    // its row was still shown, the stored rows would now lack it.
    QVERIFY(close(*dialog));
    QVERIFY2(mBoxes.boxes.isEmpty(), qPrintable(mBoxes.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(storedChoices(mFixture.database(), TextQuestion), before);
    QVERIFY(!TContentQuestionData::instance()->isModified());
}

// Supplies main() with an application object and runs the class. The class is declared in a source
// file, so the output of moc has to be included after it for its signals and slots to be built.
QTEST_MAIN(TstAdminContentChoice)
#include "tst_admin_content_choice.moc"
