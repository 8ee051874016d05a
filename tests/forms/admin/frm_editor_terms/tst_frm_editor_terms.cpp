// The term editor on copies of the packaged database: what it shows of supplied and own
// terms, the checks that keep the teacher on a term, what a close stores, what supplied
// terms keep whatever happens in memory, and a write that fails part-way, which leaves the
// table as it was and the edits pending for the next close.

#include "term_editor_fixture.h"

#include "application/session/app_session.h"
#include "content/reference/term.h"
#include "core/task_result.h"
#include "packaged_test_database.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <memory>

namespace {

// Number 1 comes with the packaged database, while the other two are the rows that Fixture inserts
// under the same numbers.
constexpr int SuppliedAllegro = 1;
constexpr int OwnMarking = 1900001;
constexpr int OwnOther = 1900002;

// Terms of the school's own; and a trigger that refuses a term asking "Refused", as a
// failing write part-way through a save.
const QStringList Fixture = {
    QStringLiteral("INSERT INTO C_TERM (TERM_NUM, QUESTION, CATEGORY, QUESTION_LANGUAGE, EDITABLE, ANSWER_1, RATING_1, "
                   "ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, "
                   "ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (1900001, 'Own Marking', 3, 7, 1, 'a1', 1, 'a2', 2, "
                   "'a3', 2, 'a4', 3, 'a5', 3, 'a6', 3, 'a7', 4, 'a8', 4)"),
    QStringLiteral("INSERT INTO C_TERM (TERM_NUM, QUESTION, CATEGORY, QUESTION_LANGUAGE, EDITABLE, ANSWER_1, RATING_1, "
                   "ANSWER_2, RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, "
                   "ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (1900002, 'Own Other', 1, 12, 1, 'b1', 4, 'b2', 3, "
                   "'b3', 2, 'b4', 1, 'b5', 2, 'b6', 3, 'b7', 4, 'b8', 4)"),
    QStringLiteral("CREATE EXCEPTION E_TEST_REFUSED 'refused by the test'"),
    QStringLiteral("CREATE TRIGGER T_TEST_REFUSE_TERM FOR C_TERM BEFORE INSERT AS BEGIN "
                   "IF (NEW.QUESTION = 'Refused') THEN EXCEPTION E_TEST_REFUSED; END"),
};

// One line per term: number, question, category, language and editable, then eight answer:rating
// pairs, as in "1|Allegro|2|12|0|Fast and lively:1|...". The text "ORDER BY" has to occur exactly
// once, because row() puts its condition in front of it.
const QString TermTable = QStringLiteral(
    "SELECT TERM_NUM || '|' || QUESTION || '|' || CATEGORY || '|' || QUESTION_LANGUAGE || '|' || EDITABLE || '|' || "
    "ANSWER_1 || ':' || RATING_1 || '|' || ANSWER_2 || ':' || RATING_2 || '|' || ANSWER_3 || ':' || RATING_3 || '|' || "
    "ANSWER_4 || ':' || RATING_4 || '|' || ANSWER_5 || ':' || RATING_5 || '|' || ANSWER_6 || ':' || RATING_6 || '|' || "
    "ANSWER_7 || ':' || RATING_7 || '|' || ANSWER_8 || ':' || RATING_8 FROM C_TERM ORDER BY TERM_NUM");

// The ways to break a valid term, one for each check. They travel through the test data as plain
// int and are cast back in the switch.
enum Change { NoQuestion, NoAnswer, NoRating, TwoCorrect, LevelUnused, QuestionOfAnotherTerm };

// Gives the shared record itself, so a test that writes to it changes what the editor will save. A
// term marked as deleted is still found until a save has succeeded; a number that is not there
// gives a null pointer.
QSharedPointer<TTerm> findTerm(int termNum)
{
    const QSharedPointer<TTermData> data = TTermData::instance();
    const auto found = std::find_if(data->cbegin(), data->cend(),
                                    [termNum](const QSharedPointer<TTerm> &term) { return term->number == termNum; });
    return found == data->cend() ? QSharedPointer<TTerm>() : *found;
}

} // namespace

// init() gives every test, and every data row, a fresh database, session and editor, so a test may
// store, delete or break terms without affecting the next one.
class TstFrmEditorTerms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void shownStates_data();
    void shownStates();
    void suppliedTermChangesAreStored();
    void takingEveryTermChangesNothing();
    void invalidTermKeepsTheTeacher_data();
    void invalidTermKeepsTheTeacher();
    void deletedTermIsNoDuplicate();
    void newTermIsStored();
    void newTermDeletedLeavesNoRow();
    void suppliedTermIsNotDeleted();
    void ownTermIsDeleted();
    void suppliedContentIsCheckedBeforeTheWrite_data();
    void suppliedContentIsCheckedBeforeTheWrite();
    void failedWriteLeavesTheEditsPending();
    void languageChangeKeepsTheEntries();

private:
    bool openEditor();
    QStringList table() const { return TPackagedTestDatabase::rows(mDatabase, TermTable); }
    // Narrows TermTable to one term: row(1) ends in "FROM C_TERM WHERE TERM_NUM = 1 ORDER BY
    // TERM_NUM". An empty list means that the term has no row.
    QStringList row(int termNum) const
    {
        return TPackagedTestDatabase::rows(
            mDatabase, QString(TermTable).replace(QLatin1String("ORDER BY"),
                                                  QStringLiteral("WHERE TERM_NUM = %1 ORDER BY").arg(termNum)));
    }

    // Each of these uses the ones above it, and members are destroyed from the last to the first,
    // so the editor goes before the session and the database. cleanup() keeps the same order.
    std::unique_ptr<TPackagedTestDatabase> mDatabases;
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<TfrmEditorTerms> mEditor;
    TTermEditorFixture f;
};

// The order matters: the own terms must be in the database before readDB() fills the shared term
// data, and the data must be there before the editor is built to show it. The first step that
// fails ends it with false.
bool TstFrmEditorTerms::openEditor()
{
    mDatabases = std::make_unique<TPackagedTestDatabase>(QStringLiteral("editor-terms"));
    mDatabase = mDatabases->open(Fixture);
    if (!mDatabase.isOpen())
        return false;
    TTaskResult result;
    if (!TTermData::instance()->readDB(result, mDatabase)) {
        qWarning().noquote() << result.fullMessage();
        return false;
    }
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    mEditor = std::make_unique<TfrmEditorTerms>(54, 0, mSession.get(), nullptr);
    f.editor = mEditor.get();
    return true;
}

void TstFrmEditorTerms::init()
{
    f.boxes.clear();
    // Installed before the editor is built, so that a box shown during construction would be
    // recorded and answered instead of waiting for a user.
    f.answerBoxes();
    QVERIFY(openEditor());
}

void TstFrmEditorTerms::cleanup()
{
    TScriptedAnswers::clear();
    mEditor.reset();
    f.editor = nullptr;
    mSession.reset();
    // This handle and the session's have to be let go before mDatabases is, because Qt warns when
    // a connection is removed while a QSqlDatabase copy still refers to it.
    mDatabase = QSqlDatabase();
    mDatabases.reset();
}

void TstFrmEditorTerms::shownStates_data()
{
    QTest::addColumn<int>("termNum");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("firstAnswer");
    // A combo index is the rating less one: 'a1' is rated 1 and expects index 0, 'b1' is rated 4
    // and expects index 3. The radio button names follow the inserted rows in the same way:
    // category 3 with language 7 expects rbCategory3 and rbLangGerman.
    QTest::addColumn<int>("firstRatingIndex");
    QTest::newRow("supplied") << SuppliedAllegro << false << "rbLangItalian" << "rbCategory0" << "Fast and lively" << 0;
    QTest::newRow("own") << OwnMarking << true << "rbLangGerman" << "rbCategory3" << "a1" << 0;
    QTest::newRow("own, first rated 4") << OwnOther << true << "rbLangFrench" << "rbCategory1" << "b1" << 3;
}

void TstFrmEditorTerms::shownStates()
{
    QFETCH(int, termNum);
    QFETCH(bool, editable);
    QFETCH(QString, language);
    QFETCH(QString, category);
    QFETCH(QString, firstAnswer);
    QFETCH(int, firstRatingIndex);
    QVERIFY(f.selectTerm(termNum));
    // Only the question depends on whether the term is the school's own. The loop below expects
    // answers and ratings to be open to changes on supplied terms too.
    QCOMPARE(f.question()->isEnabled(), editable);
    QCOMPARE(f.question()->text(), findTerm(termNum)->question);
    QVERIFY(f.radio(language)->isChecked());
    QVERIFY(f.radio(category)->isChecked());
    QCOMPARE(f.answer(1)->text(), firstAnswer);
    QCOMPARE(f.rating(1)->currentIndex(), firstRatingIndex);
    for (int i = 1; i <= 8; ++i) {
        QVERIFY(f.answer(i)->isEnabled());
        QVERIFY(f.rating(i)->isEnabled());
        QCOMPARE(f.answer(i)->maxLength(), 200);
    }
    QCOMPARE(f.question()->maxLength(), 100);
    QVERIFY(f.boxes.isEmpty());
}

void TstFrmEditorTerms::suppliedTermChangesAreStored()
{
    QVERIFY(f.selectTerm(SuppliedAllegro));
    f.radio(QStringLiteral("rbLangFrench"))->setChecked(true);
    f.radio(QStringLiteral("rbCategory2"))->setChecked(true);
    // The surrounding spaces are there to be trimmed: the row is expected to hold "With a small
    // orchestra".
    f.answer(8)->setText(QStringLiteral("  With a small orchestra "));
    // Index 1 stores rating 2 for answer 7, and index 3 below stores rating 4 for answer 2. The
    // ratings end as 1, 4, 2, 3, 3, 3, 2, 4, which still has a single 1 and uses every level, so
    // the close has nothing to warn about.
    f.rating(7)->setCurrentIndex(1);
    f.rating(2)->setCurrentIndex(3);
    QVERIFY(f.close());
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(row(SuppliedAllegro),
             QStringList{"1|Allegro|2|12|0|Fast and lively:1|Very fast:4|At a walking pace:2|Slowly:3|Getting faster:3|"
                         "Happily and loudly:3|With a large orchestra:2|With a small orchestra:4"});
}

void TstFrmEditorTerms::takingEveryTermChangesNothing()
{
    const QStringList before = table();
    // Moving on from a term runs the checks on it, so this also proves that every term in the
    // database passes them. A term that failed would pull the list back, and the comparison of the
    // current row would show it.
    for (int index = 0; index < f.terms()->count(); ++index) {
        f.terms()->setCurrentRow(index);
        QCoreApplication::processEvents();
        QCOMPARE(f.terms()->currentRow(), index);
    }
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    // Looked at before the close, since a term wrongly marked would be written back with the same
    // values and the comparison of the table could not tell.
    for (const QSharedPointer<TTerm> &term : std::as_const(*TTermData::instance()))
        QVERIFY2(!term->modified(), qPrintable(term->question));
    QVERIFY(f.close());
    QCOMPARE(table(), before);
}

void TstFrmEditorTerms::invalidTermKeepsTheTeacher_data()
{
    QTest::addColumn<int>("change");
    // The text without its kind; the test puts "warning: " in front, as the fixture records it.
    QTest::addColumn<QString>("warning");
    QTest::newRow("no question") << int(NoQuestion) << "You must fill in the term question text!";
    QTest::newRow("a blank answer") << int(NoAnswer)
                                    << "You must fill in all the answer fields for the following term: \n\nOwn Marking";
    QTest::newRow("no rating") << int(NoRating)
                               << "You must fill in all the rating fields for the following term: \n\nOwn Marking";
    QTest::newRow("two correct answers")
        << int(TwoCorrect) << "You must have one, and only one, answer at rating 1 for the following term: \n\nOwn Marking";
    QTest::newRow("rating 4 unused") << int(LevelUnused)
                                     << "You must ensure that there is at least one answer for each rating level for "
                                        "the following term: \n\nOwn Marking";
    QTest::newRow("another term's question in capitals") << int(QuestionOfAnotherTerm)
                                                          << "You cannot have two terms with the same Question text";
}

// Each change breaks one rule on a term that was valid, and the teacher then tries the three ways
// out of it: another term, a new term and closing. Each way has to give the same warning and leave
// the term current or the editor open.
void TstFrmEditorTerms::invalidTermKeepsTheTeacher()
{
    QFETCH(int, change);
    QFETCH(QString, warning);
    const QStringList before = table();
    QVERIFY(f.selectTerm(OwnMarking));
    switch (Change(change)) {
    case NoQuestion:
        // Spaces alone count as no question, and likewise as no answer in the next case.
        f.question()->setText(QStringLiteral("   "));
        break;
    case NoAnswer:
        f.answer(5)->setText(QStringLiteral("  "));
        break;
    case NoRating:
        // Index -1 is a combo with nothing chosen, the state in which a new term starts.
        f.rating(3)->setCurrentIndex(-1);
        break;
    case TwoCorrect:
        // The ratings start as 1, 2, 2, 3, 3, 3, 4, 4 and become 1, 1, 2, 3, 3, 3, 4, 4. Answer 3
        // still holds level 2, so the second correct answer is the only thing wrong.
        f.rating(2)->setCurrentIndex(0);
        break;
    case LevelUnused:
        // Both answers rated 4 have to move: 1, 2, 2, 3, 3, 3, 3, 3 has no 4 left, whereas moving
        // one of them would leave the term valid.
        f.rating(7)->setCurrentIndex(2);
        f.rating(8)->setCurrentIndex(2);
        break;
    case QuestionOfAnotherTerm:
        // The supplied term is spelled 'Allegro', so the warning comes only if the comparison
        // ignores case.
        f.question()->setText(QStringLiteral("ALLEGRO"));
        break;
    }
    const QString box = QStringLiteral("warning: ") + warning;
    QVERIFY(!f.selectTerm(SuppliedAllegro));
    // The list may go back to the term in a later pass of the event loop, so the check waits for
    // it. Going back must not warn a second time, as the single box below shows.
    QTRY_COMPARE(f.currentTerm(), OwnMarking);
    QCOMPARE(f.boxes, QStringList{box});
    // A hidden window cannot hold the keyboard focus, so the focus counts only where the editor is
    // visible.
    QVERIFY(f.question()->hasFocus() || !f.editor->isVisible());
    // Compared after the click, because a refused insert must not leave a half-made record in the
    // shared data, where the next save would find it.
    const qsizetype count = TTermData::instance()->size();
    f.button("btnInsertTerm")->click();
    QCOMPARE(TTermData::instance()->size(), count);
    QVERIFY(!f.close());
    // One box for the move to another term, one for the insert and one for the close.
    QCOMPARE(f.boxes, (QStringList{box, box, box}));
    QCOMPARE(table(), before);
}

// The deleted term's record stays in memory until the save, so the check for equal questions has
// to pass over it. Otherwise 'own other' would clash with the deleted 'Own Other'.
void TstFrmEditorTerms::deletedTermIsNoDuplicate()
{
    QVERIFY(f.selectTerm(OwnOther));
    f.button("btnDeleteTerm")->click();
    QCOMPARE(f.boxes, QStringList{"question: Are you sure you wish to delete the 'Own Other' term?"});
    QVERIFY(f.selectTerm(OwnMarking));
    f.question()->setText(QStringLiteral("own other"));
    QVERIFY(f.close());
    // Still just the question about deleting, so the close gave neither a warning nor an error.
    QCOMPARE(f.boxes.size(), 1);
    QCOMPARE(row(OwnOther), QStringList());
    QCOMPARE(TPackagedTestDatabase::value(mDatabase, QStringLiteral("SELECT QUESTION FROM C_TERM WHERE TERM_NUM = %1")
                                                         .arg(OwnMarking))
                 .toString(),
             QStringLiteral("own other"));
}

void TstFrmEditorTerms::newTermIsStored()
{
    const int rows = f.terms()->count();
    f.button("btnInsertTerm")->click();
    QVERIFY(f.boxes.isEmpty());
    QCOMPARE(f.terms()->count(), rows + 1);
    // The new row goes to the end: with the old count in rows, its index is rows.
    QCOMPARE(f.terms()->currentRow(), rows);
    QCOMPARE(f.terms()->currentItem()->text(), QStringLiteral(" < NEW Term > "));
    const int termNum = f.currentTerm();
    // New terms are numbered from 1000000 up, well clear of supplied numbers such as 1.
    QVERIFY(termNum >= 1000000);
    QVERIFY(f.question()->isEnabled());
    // The placeholder is selected as a whole, so the first key typed replaces it.
    QCOMPARE(f.question()->selectedText(), QStringLiteral(" < NEW Term > "));
    QVERIFY(f.radio(QStringLiteral("rbLangEnglish"))->isChecked());
    QVERIFY(f.radio(QStringLiteral("rbCategory0"))->isChecked());
    for (int i = 1; i <= 8; ++i)
        QCOMPARE(f.rating(i)->currentIndex(), -1);
    // Left at once, it has no answers.
    QVERIFY(!f.selectTerm(OwnMarking));
    // The new term is held by the same checks as a stored one. With no answers and no ratings, the
    // answers are what it is warned about first.
    QTRY_COMPARE(f.currentTerm(), termNum);
    QCOMPARE(f.boxes,
             QStringList{"warning: You must fill in all the answer fields for the following term: \n\n< NEW Term >"});

    // Typing renames the row as typed; the stored question is trimmed.
    f.question()->selectAll();
    // Real key presses take the way a teacher's typing does, and the first of them replaces the
    // selected placeholder.
    QTest::keyClicks(f.question(), QStringLiteral(" Dolce "));
    QCOMPARE(f.terms()->currentItem()->text(), QStringLiteral(" Dolce "));
    f.fillAnswers(QStringLiteral("Sweetly"));
    QVERIFY(f.close());
    QCOMPARE(f.boxes.size(), 1);
    // The untouched radio buttons are stored as category 0 and language 9, and editable is 1 for a
    // term of the school's own. The answers carry the ratings that fillAnswers() gives them.
    QCOMPARE(row(termNum),
             QStringList{QString::number(termNum)
                         + "|Dolce|0|9|1|Sweetly 1:1|Sweetly 2:2|Sweetly 3:2|Sweetly 4:3|Sweetly 5:3|Sweetly 6:3|"
                           "Sweetly 7:4|Sweetly 8:4"});
}

void TstFrmEditorTerms::newTermDeletedLeavesNoRow()
{
    const QStringList before = table();
    f.button("btnInsertTerm")->click();
    const int termNum = f.currentTerm();
    QVERIFY(termNum >= 1000000);
    f.button("btnDeleteTerm")->click();
    // The question quotes the list's text with its outer spaces, unlike the warnings, which trim
    // it.
    QCOMPARE(f.boxes, QStringList{"question: Are you sure you wish to delete the ' < NEW Term > ' term?"});
    // Deleting moves on to another term without the checks on the empty one, since no warning
    // joins the question in the boxes.
    QVERIFY(f.currentTerm() != termNum);
    QVERIFY(f.close());
    QCOMPARE(f.boxes.size(), 1);
    QCOMPARE(table(), before);
    // A term inserted and deleted before any save leaves the shared data as well, so that a later
    // close has nothing to delete or insert for it.
    QVERIFY(!findTerm(termNum));
}

void TstFrmEditorTerms::suppliedTermIsNotDeleted()
{
    const QStringList before = table();
    QVERIFY(f.selectTerm(SuppliedAllegro));
    f.button("btnDeleteTerm")->click();
    // A warning and not a question: the answers given here say Yes to every question, so a
    // question would have let the deletion through.
    QCOMPARE(f.boxes, QStringList{"warning: You may not delete the 'Allegro' term."});
    QCOMPARE(f.currentTerm(), SuppliedAllegro);
    QVERIFY(!findTerm(SuppliedAllegro)->deletedFlag());
    QVERIFY(f.close());
    QCOMPARE(table(), before);
}

void TstFrmEditorTerms::ownTermIsDeleted()
{
    QVERIFY(f.selectTerm(OwnOther));
    const int rows = f.terms()->count();
    f.button("btnDeleteTerm")->click();
    QCOMPARE(f.boxes, QStringList{"question: Are you sure you wish to delete the 'Own Other' term?"});
    QCOMPARE(f.terms()->count(), rows - 1);
    QVERIFY(f.currentTerm() != OwnOther);
    // The edits have to follow the list to its new current term. Were they still showing the
    // deleted one, its text would be taken for the other term's.
    QCOMPARE(f.question()->text(), findTerm(f.currentTerm())->question);
    QVERIFY(f.close());
    QCOMPARE(row(OwnOther), QStringList());
    // Once the deletion is stored, the record goes too. After a failed save it stays, still marked
    // as deleted.
    QVERIFY(!findTerm(OwnOther));
}

void TstFrmEditorTerms::suppliedContentIsCheckedBeforeTheWrite_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    const QString kept = QStringLiteral("The supplied term 'Allegro' keeps its question");
    // Renaming the term and making it editable are expected to be refused with the same words;
    // only the removal has its own.
    QTest::newRow("question") << "question" << kept;
    QTest::newRow("made custom") << "editable" << kept;
    QTest::newRow("removed") << "deleted" << "You may not delete the 'Allegro' term.";
}

// What the editor's controls never do to a supplied term, done to the shared record by other
// code while the editor is open: the close writes nothing at all.
void TstFrmEditorTerms::suppliedContentIsCheckedBeforeTheWrite()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    const QStringList before = table();
    QVERIFY(f.selectTerm(OwnMarking));
    // A valid edit on another term, there to show that one refused term holds back the whole save
    // and not just itself.
    f.answer(1)->setText(QStringLiteral("Ignored"));
    const QSharedPointer<TTerm> term = findTerm(SuppliedAllegro);
    QVERIFY(term);
    if (fault == QLatin1String("question"))
        term->question = QStringLiteral("Allegretto");
    else if (fault == QLatin1String("editable"))
        term->editable = true;
    else
        term->setDeleted();
    // The record was changed directly and not through the editor's controls, so it has to be
    // marked by hand for the close to consider it.
    term->setModified();
    QVERIFY(f.close());
    QCOMPARE(f.boxes.size(), 1);
    QVERIFY2(f.boxes.first().startsWith(QLatin1String("error: We couldn't save term details.")),
             qPrintable(f.boxes.first()));
    QVERIFY2(f.boxes.first().contains(reason), qPrintable(f.boxes.first()));
    QCOMPARE(table(), before);
}

// Leaves one change of each kind pending, an update, a deletion and an insert, and lets the
// trigger refuse the insert. The table must come out untouched, whichever of them was written
// first.
void TstFrmEditorTerms::failedWriteLeavesTheEditsPending()
{
    const QStringList before = table();
    QVERIFY(f.selectTerm(SuppliedAllegro));
    f.answer(8)->setText(QStringLiteral("Pending"));
    QVERIFY(f.selectTerm(OwnOther));
    f.button("btnDeleteTerm")->click();
    f.button("btnInsertTerm")->click();
    const int termNum = f.currentTerm();
    // The one question that T_TEST_REFUSE_TERM rejects. The answers below are valid, so the term
    // passes the editor's own checks and fails only in the database.
    f.question()->setText(QStringLiteral("Refused"));
    f.fillAnswers(QStringLiteral("No"));
    QVERIFY(f.close());
    // The first box is the question about deleting, the second the error.
    QCOMPARE(f.boxes.size(), 2);
    QVERIFY2(f.boxes.last().startsWith(QLatin1String("error: We couldn't save term details.")),
             qPrintable(f.boxes.last()));
    QVERIFY2(f.boxes.last().contains(QLatin1String("refused by the test")), qPrintable(f.boxes.last()));
    QCOMPARE(table(), before);
    // Each record has to keep the mark of its own kind, or the next close would leave that change
    // out.
    QVERIFY(findTerm(SuppliedAllegro)->modified());
    QVERIFY(findTerm(termNum) && findTerm(termNum)->insertedFlag());
    QVERIFY(findTerm(OwnOther) && findTerm(OwnOther)->deletedFlag());

    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("DROP TRIGGER T_TEST_REFUSE_TERM")));
    // A second editor on the same shared data, with no readDB() in between, because the changes
    // still pending there are what it has to store.
    mEditor = std::make_unique<TfrmEditorTerms>(54, 0, mSession.get(), nullptr);
    f.editor = mEditor.get();
    QVERIFY(f.close());
    // No third box: with the trigger gone, the same changes go through.
    QCOMPARE(f.boxes.size(), 2);
    QCOMPARE(TPackagedTestDatabase::value(mDatabase, QStringLiteral("SELECT ANSWER_8 FROM C_TERM WHERE TERM_NUM = 1"))
                 .toString(),
             QStringLiteral("Pending"));
    QCOMPARE(row(termNum).size(), 1);
    QCOMPARE(row(OwnOther), QStringList());
}

// A change of the program's language gives the captions again; what the teacher has typed
// and chosen stays, and the title stays a single space.
void TstFrmEditorTerms::languageChangeKeepsTheEntries()
{
    QVERIFY(f.selectTerm(OwnMarking));
    f.question()->setText(QStringLiteral("Typed question"));
    f.answer(3)->setText(QStringLiteral("Typed answer"));
    f.rating(3)->setCurrentIndex(3);
    f.rating(5)->setCurrentIndex(-1);
    // Emptied first, so that finding the caption again proves that the event set it and that it
    // was not just left over.
    f.child<QLabel>(QStringLiteral("windowCaption"))->setText(QString());
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(f.editor, &change);
    QCOMPARE(f.child<QLabel>(QStringLiteral("windowCaption"))->text(), QStringLiteral("Terms Editor"));
    QCOMPARE(f.editor->windowTitle(), QStringLiteral(" "));
    QCOMPARE(f.question()->text(), QStringLiteral("Typed question"));
    QCOMPARE(f.answer(3)->text(), QStringLiteral("Typed answer"));
    QCOMPARE(f.rating(3)->currentIndex(), 3);
    // A rating not yet chosen must stay so. Filling a combo again can select its first item, which
    // would turn this one into rating 1.
    QCOMPARE(f.rating(5)->currentIndex(), -1);
    // The items are still there after the change, with index 3 reading "4".
    QCOMPARE(f.rating(1)->itemText(3), QStringLiteral("4"));
}

QTEST_MAIN(TstFrmEditorTerms)
#include "tst_frm_editor_terms.moc"
