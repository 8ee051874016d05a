// The concept editor on copies of the packaged database: what it shows of supplied and own
// concepts, the rules that keep the teacher on a concept, what a close stores, what supplied
// concepts keep whatever happens in memory, and a write that fails part-way, which leaves the
// table as it was and the edits pending for the next close.

#include "concept_editor_fixture.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/music/duration.h"
#include "content/reference/concept.h"
#include "core/task_result.h"
#include "packaged_test_database.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

constexpr int SuppliedScale = 1;
constexpr int OwnTempo = 1900001;
constexpr int OwnDynamics = 1900002;
constexpr int OwnCounting = 1900003;

QString ownConcept(int number, const QString &question)
{
    return QStringLiteral("INSERT INTO C_CONCEPT (CONCEPT_NUM, QUESTION, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, "
                          "RATING_2, ANSWER_3, RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, "
                          "ANSWER_7, RATING_7, ANSWER_8, RATING_8) VALUES (%1, '%2', 1, 'a1', 1, 'a2', 2, 'a3', 2, "
                          "'a4', 3, 'a5', 3, 'a6', 3, 'a7', 4, 'a8', 4)")
        .arg(number)
        .arg(question);
}

// Concepts of the school's own, one with a duration tag in its question and first answer; and
// a trigger that refuses a concept asking "Refused?", as a failing write part-way through a save.
const QStringList Fixture = {
    ownConcept(OwnTempo, QStringLiteral("What is tempo?")),
    ownConcept(OwnDynamics, QStringLiteral("What are dynamics?")),
    ownConcept(OwnCounting, QStringLiteral("How are [[duration=4 plural]] counted?")),
    QStringLiteral("UPDATE C_CONCEPT SET ANSWER_1 = 'As [[duration=4 plural]]' WHERE CONCEPT_NUM = 1900003"),
    QStringLiteral("CREATE EXCEPTION E_TEST_REFUSED 'refused by the test'"),
    QStringLiteral("CREATE TRIGGER T_TEST_REFUSE_CONCEPT FOR C_CONCEPT BEFORE INSERT AS BEGIN "
                   "IF (NEW.QUESTION = 'Refused?') THEN EXCEPTION E_TEST_REFUSED; END"),
};

const QString ConceptTable = QStringLiteral(
    "SELECT CONCEPT_NUM, QUESTION, QUESTION_LANGUAGE, EDITABLE, ANSWER_1, RATING_1, ANSWER_2, RATING_2, ANSWER_3, "
    "RATING_3, ANSWER_4, RATING_4, ANSWER_5, RATING_5, ANSWER_6, RATING_6, ANSWER_7, RATING_7, ANSWER_8, RATING_8 "
    "FROM C_CONCEPT ORDER BY CONCEPT_NUM");

enum Change { NoQuestion, NoAnswer, NoRating, TwoCorrect, NoOutrageous, QuestionOfAnother };

} // namespace

class TstFrmEditorConcepts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void shownStates_data();
    void shownStates();
    void suppliedConceptAnswersAndRatingsAreStored();
    void takingEveryConceptChangesNothing();
    void invalidConceptKeepsTheTeacher_data();
    void invalidConceptKeepsTheTeacher();
    void deletedConceptDoesNotCountAsTheSameQuestion();
    void typingRenamesTheRowAtOnce();
    void newConceptIsStoredTrimmed();
    void conceptInsertedAndDeletedLeavesNoRow();
    void emptyLibraryOpensWithNoRow();
    void suppliedConceptIsNotDeleted();
    void ownConceptIsDeleted();
    void suppliedContentIsCheckedBeforeTheWrite_data();
    void suppliedContentIsCheckedBeforeTheWrite();
    void failedWriteLeavesTheEditsPending();
    void tagsAreExpandedForTheTheoryPrograms_data();
    void tagsAreExpandedForTheTheoryPrograms();

private:
    bool openEditor();
    void reopenEditor();
    QStringList table() const { return TPackagedTestDatabase::rows(mDatabase, ConceptTable); }
    QStringList row(int conceptNum) const
    {
        return TPackagedTestDatabase::rows(
            mDatabase, QString(ConceptTable).replace(QLatin1String("ORDER BY"),
                                                     QStringLiteral("WHERE CONCEPT_NUM = %1 ORDER BY").arg(conceptNum)));
    }

    std::unique_ptr<TPackagedTestDatabase> mDatabases;
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<TfrmEditorConcepts> mEditor;
    TConceptEditorFixture f;
    int mAppNum = -1;
};

bool TstFrmEditorConcepts::openEditor()
{
    mDatabases = std::make_unique<TPackagedTestDatabase>(QStringLiteral("editor-concepts"));
    mDatabase = mDatabases->open(Fixture);
    if (!mDatabase.isOpen())
        return false;
    TTaskResult result;
    if (!TConceptData::instance()->readDB(result, mDatabase)) {
        qWarning().noquote() << result.fullMessage();
        return false;
    }
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    reopenEditor();
    return true;
}

void TstFrmEditorConcepts::reopenEditor()
{
    mEditor.reset();
    mEditor = std::make_unique<TfrmEditorConcepts>(52, 0, mSession.get(), nullptr);
    f.editor = mEditor.get();
}

void TstFrmEditorConcepts::init()
{
    mAppNum = TProgramSettings::instance()->mAppNum;
    TProgramSettings::instance()->mAppNum = 0;
    f.boxes.clear();
    f.answerBoxes();
    QVERIFY(openEditor());
}

void TstFrmEditorConcepts::cleanup()
{
    TProgramSettings::instance()->mAppNum = mAppNum;
    TScriptedAnswers::clear();
    mEditor.reset();
    f.editor = nullptr;
    mSession.reset();
    mDatabase = QSqlDatabase();
    mDatabases.reset();
}

void TstFrmEditorConcepts::shownStates_data()
{
    QTest::addColumn<int>("conceptNum");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("firstAnswer");
    QTest::addColumn<QStringList>("ratings");
    QTest::newRow("supplied") << SuppliedScale << false << "What is a scale?"
                              << "A series of notes arranged in order of pitch"
                              << QStringList{"1", "2", "2", "3", "3", "3", "4", "4"};
    QTest::newRow("own") << OwnTempo << true << "What is tempo?" << "a1"
                         << QStringList{"1", "2", "2", "3", "3", "3", "4", "4"};
}

void TstFrmEditorConcepts::shownStates()
{
    QFETCH(int, conceptNum);
    QFETCH(bool, editable);
    QFETCH(QString, question);
    QFETCH(QString, firstAnswer);
    QFETCH(QStringList, ratings);
    QVERIFY(f.selectConcept(conceptNum));
    QCOMPARE(f.question()->isEnabled(), editable);
    QCOMPARE(f.question()->text(), question);
    QCOMPARE(f.answer(1)->text(), firstAnswer);
    QCOMPARE(f.ratingsShown(), ratings);
    for (int i = 1; i <= 8; ++i) {
        QVERIFY(f.answer(i)->isEnabled());
        QVERIFY(f.rating(i)->isEnabled());
        QCOMPARE(f.rating(i)->count(), 4);
    }
    QVERIFY(f.question()->maxLength() == 400 && f.answer(8)->maxLength() == 200);
    QVERIFY(f.boxes.isEmpty());
}

void TstFrmEditorConcepts::suppliedConceptAnswersAndRatingsAreStored()
{
    const QStringList before = row(SuppliedScale);
    QVERIFY(f.selectConcept(SuppliedScale));
    f.answer(8)->setText(QStringLiteral("  A kind of dance "));
    f.rating(6)->setCurrentIndex(3);
    QVERIFY(f.close());
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    QStringList expected = before.first().split(QLatin1Char('|'));
    expected[15] = QStringLiteral("4");
    expected[18] = QStringLiteral("A kind of dance");
    QCOMPARE(row(SuppliedScale), QStringList{expected.join(QLatin1Char('|'))});
    // The table's rows come with their blanks trimmed: the stored text is read again.
    QCOMPARE(TPackagedTestDatabase::value(mDatabase,
                                          QStringLiteral("SELECT '[' || ANSWER_8 || ']' FROM C_CONCEPT WHERE CONCEPT_NUM = 1"))
                 .toString(),
             QStringLiteral("[A kind of dance]"));
}

void TstFrmEditorConcepts::takingEveryConceptChangesNothing()
{
    const QStringList before = table();
    for (int index = 0; index < f.concepts()->count(); ++index) {
        f.concepts()->setCurrentRow(index);
        QCoreApplication::processEvents();
        QCOMPARE(f.concepts()->currentRow(), index);
    }
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    for (const QSharedPointer<TConcept> &record : std::as_const(*TConceptData::instance()))
        QVERIFY2(!record->modified(), qPrintable(record->question.text()));
    QVERIFY(f.close());
    QCOMPARE(table(), before);
}

void TstFrmEditorConcepts::invalidConceptKeepsTheTeacher_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("warning");
    QTest::newRow("no question") << int(NoQuestion) << "You must fill in the concept question text!";
    QTest::newRow("a blank answer")
        << int(NoAnswer) << "You must fill in all the answer fields for the following concept: \n\nWhat is tempo?";
    QTest::newRow("a rating not chosen")
        << int(NoRating) << "You must fill in all the rating fields for the following concept: \n\nWhat is tempo?";
    QTest::newRow("two answers rated 1")
        << int(TwoCorrect)
        << "You must have one, and only one, answer at rating 1 for the following concept: \n\nWhat is tempo?";
    QTest::newRow("no outrageous answer")
        << int(NoOutrageous)
        << "You must ensure that there is at least one answer for each rating level for the following concept: "
           "\n\nWhat is tempo?";
    QTest::newRow("another concept's question in capitals")
        << int(QuestionOfAnother) << "You cannot have two concepts with the same Question text";
}

void TstFrmEditorConcepts::invalidConceptKeepsTheTeacher()
{
    QFETCH(int, change);
    QFETCH(QString, warning);
    const QStringList before = table();
    QVERIFY(f.selectConcept(OwnTempo));
    switch (Change(change)) {
    case NoQuestion:
        f.question()->setText(QStringLiteral("   "));
        break;
    case NoAnswer:
        f.answer(5)->setText(QStringLiteral(" "));
        break;
    case NoRating:
        f.rating(3)->setCurrentIndex(-1);
        break;
    case TwoCorrect:
        f.rating(2)->setCurrentIndex(0);
        break;
    case NoOutrageous:
        f.rating(7)->setCurrentIndex(2);
        f.rating(8)->setCurrentIndex(2);
        break;
    case QuestionOfAnother:
        f.question()->setText(QStringLiteral("WHAT IS A CHORD?"));
        break;
    }
    const QString box = QStringLiteral("warning: ") + warning;
    QVERIFY(!f.selectConcept(OwnDynamics));
    QTRY_COMPARE(f.currentConcept(), OwnTempo);
    QCOMPARE(f.boxes, QStringList{box});
    const qsizetype count = TConceptData::instance()->size();
    f.button("btnInsertConcept")->click();
    QCOMPARE(TConceptData::instance()->size(), count);
    QVERIFY(!f.close());
    QCOMPARE(f.boxes, (QStringList{box, box, box}));
    QCOMPARE(table(), before);
}

void TstFrmEditorConcepts::deletedConceptDoesNotCountAsTheSameQuestion()
{
    QVERIFY(f.selectConcept(OwnDynamics));
    f.button("btnDeleteConcept")->click();
    QVERIFY(f.selectConcept(OwnTempo));
    f.question()->setText(QStringLiteral("what are DYNAMICS?"));
    QVERIFY(f.selectConcept(SuppliedScale));
    QCOMPARE(f.boxes, QStringList{"question: Are you sure you wish to delete the 'What are dynamics?' concept?"});
    QVERIFY(f.close());
    QCOMPARE(TPackagedTestDatabase::value(mDatabase,
                                          QStringLiteral("SELECT QUESTION FROM C_CONCEPT WHERE CONCEPT_NUM = %1").arg(OwnTempo))
                 .toString(),
             QStringLiteral("what are DYNAMICS?"));
    QCOMPARE(row(OwnDynamics), QStringList());
}

void TstFrmEditorConcepts::typingRenamesTheRowAtOnce()
{
    QVERIFY(f.selectConcept(OwnTempo));
    f.question()->clear();
    QTest::keyClicks(f.question(), QStringLiteral(" Speed? "));
    QCOMPARE(f.concepts()->currentItem()->text(), QStringLiteral(" Speed? "));
    QVERIFY(!TConceptData::instance()->findConceptByNum(OwnTempo)->modified());
    QVERIFY(f.close());
    QCOMPARE(TPackagedTestDatabase::value(mDatabase,
                                          QStringLiteral("SELECT QUESTION FROM C_CONCEPT WHERE CONCEPT_NUM = %1").arg(OwnTempo))
                 .toString(),
             QStringLiteral("Speed?"));
}

void TstFrmEditorConcepts::newConceptIsStoredTrimmed()
{
    const int rows = f.concepts()->count();
    f.button("btnInsertConcept")->click();
    QVERIFY(f.boxes.isEmpty());
    QCOMPARE(f.concepts()->count(), rows + 1);
    QCOMPARE(f.concepts()->currentRow(), rows);
    QCOMPARE(f.concepts()->currentItem()->text(), QStringLiteral(" < NEW Concept > "));
    QCOMPARE(f.question()->selectedText(), QStringLiteral(" < NEW Concept > "));
    QVERIFY(f.question()->isEnabled());
    QCOMPARE(f.ratingsShown(), QStringList(8, QStringLiteral("0")));
    const int conceptNum = f.currentConcept();
    QVERIFY(conceptNum >= 1000000);
    // Left at once, its question is taken trimmed and it has no answers.
    QVERIFY(!f.selectConcept(OwnTempo));
    QTRY_COMPARE(f.currentConcept(), conceptNum);
    QCOMPARE(f.boxes,
             QStringList{"warning: You must fill in all the answer fields for the following concept: \n\n< NEW Concept >"});

    f.question()->setText(QStringLiteral("What is a metronome? "));
    f.fillAnswers(QStringLiteral(" answer"));
    QVERIFY(f.selectConcept(OwnTempo));
    QVERIFY(f.close());
    QCOMPARE(f.boxes.size(), 1);
    QCOMPARE(row(conceptNum),
             QStringList{QString::number(conceptNum)
                         + "|What is a metronome?|0|1|answer 1|1|answer 2|2|answer 3|2|answer 4|3|answer 5|3|answer "
                           "6|3|answer 7|4|answer 8|4"});
    QCOMPARE(TPackagedTestDatabase::value(
                 mDatabase, QStringLiteral("SELECT '[' || QUESTION || '][' || ANSWER_1 || ']' FROM C_CONCEPT "
                                           "WHERE CONCEPT_NUM = %1")
                                .arg(conceptNum))
                 .toString(),
             QStringLiteral("[What is a metronome?][answer 1]"));
}

void TstFrmEditorConcepts::conceptInsertedAndDeletedLeavesNoRow()
{
    const QStringList before = table();
    f.button("btnInsertConcept")->click();
    const int conceptNum = f.currentConcept();
    QVERIFY(conceptNum >= 1000000);
    f.button("btnDeleteConcept")->click();
    QCOMPARE(f.boxes, QStringList{"question: Are you sure you wish to delete the ' < NEW Concept > ' concept?"});
    QVERIFY(f.currentConcept() != conceptNum);
    QVERIFY(f.close());
    QCOMPARE(f.boxes.size(), 1);
    QCOMPARE(table(), before);
    QVERIFY(!TConceptData::instance()->findConceptByNum(conceptNum));
}

void TstFrmEditorConcepts::emptyLibraryOpensWithNoRow()
{
    TConceptData::instance()->clear();
    reopenEditor();
    QCOMPARE(f.concepts()->count(), 0);
    QVERIFY(!f.concepts()->currentItem());
    QCOMPARE(f.question()->text(), QString());
    f.button("btnInsertConcept")->click();
    QVERIFY(f.boxes.isEmpty());
    const int conceptNum = f.currentConcept();
    QVERIFY(conceptNum >= 1000000);
    f.question()->setText(QStringLiteral("What is a bar?"));
    f.fillAnswers(QStringLiteral("bar"));
    QVERIFY(f.close());
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(TPackagedTestDatabase::value(
                 mDatabase, QStringLiteral("SELECT QUESTION FROM C_CONCEPT WHERE CONCEPT_NUM = %1").arg(conceptNum))
                 .toString(),
             QStringLiteral("What is a bar?"));
}

void TstFrmEditorConcepts::suppliedConceptIsNotDeleted()
{
    const QStringList before = table();
    QVERIFY(f.selectConcept(SuppliedScale));
    f.button("btnDeleteConcept")->click();
    QCOMPARE(f.boxes, QStringList{"warning: You may not delete the 'What is a scale?' concept."});
    QCOMPARE(f.currentConcept(), SuppliedScale);
    QVERIFY(!TConceptData::instance()->findConceptByNum(SuppliedScale)->deletedFlag());
    QVERIFY(f.close());
    QCOMPARE(table(), before);
}

void TstFrmEditorConcepts::ownConceptIsDeleted()
{
    QVERIFY(f.selectConcept(OwnDynamics));
    // Edits since it was shown are not taken, so they cannot keep it.
    f.question()->clear();
    const int rows = f.concepts()->count();
    f.button("btnDeleteConcept")->click();
    QCOMPARE(f.boxes, QStringList{"question: Are you sure you wish to delete the 'What are dynamics?' concept?"});
    QCOMPARE(f.concepts()->count(), rows - 1);
    QVERIFY(f.currentConcept() != OwnDynamics);
    QVERIFY(f.close());
    QCOMPARE(f.boxes.size(), 1);
    QCOMPARE(row(OwnDynamics), QStringList());
    QVERIFY(!TConceptData::instance()->findConceptByNum(OwnDynamics));
}

void TstFrmEditorConcepts::suppliedContentIsCheckedBeforeTheWrite_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    const QString kept = QStringLiteral("The supplied concept 'What is a scale?' keeps its question");
    QTest::newRow("question") << "question" << "The supplied concept 'Ours?' keeps its question";
    QTest::newRow("question language") << "language" << kept;
    QTest::newRow("made editable") << "editable" << kept;
    QTest::newRow("removed") << "deleted" << "You may not delete the 'What is a scale?' concept.";
    QTest::newRow("taken out of the library") << "taken" << "The supplied concept numbered 1 may not be removed.";
}

// What the editor's controls never do to a supplied concept, done to the shared record by
// other code while the editor is open: the close writes nothing at all.
void TstFrmEditorConcepts::suppliedContentIsCheckedBeforeTheWrite()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    const QStringList before = table();
    QVERIFY(f.selectConcept(OwnTempo));
    f.answer(1)->setText(QStringLiteral("Ignored"));
    const QSharedPointer<TConceptData> library = TConceptData::instance();
    const QSharedPointer<TConcept> record = library->findConceptByNum(SuppliedScale);
    QVERIFY(record);
    if (fault == QLatin1String("question"))
        record->question.setText(QStringLiteral("Ours?"));
    else if (fault == QLatin1String("language"))
        record->questionLanguage = 1;
    else if (fault == QLatin1String("editable"))
        record->editable = true;
    else if (fault == QLatin1String("deleted"))
        record->setDeleted();
    else
        library->removeAll(record);
    record->setModified();
    QVERIFY(f.close());
    QCOMPARE(f.boxes.size(), 1);
    QVERIFY2(f.boxes.first().startsWith(QLatin1String("error: We couldn't save concept details.")),
             qPrintable(f.boxes.first()));
    QVERIFY2(f.boxes.first().contains(reason), qPrintable(f.boxes.first()));
    QCOMPARE(table(), before);
}

void TstFrmEditorConcepts::failedWriteLeavesTheEditsPending()
{
    const QStringList before = table();
    QVERIFY(f.selectConcept(SuppliedScale));
    f.answer(7)->setText(QStringLiteral("Pending"));
    QVERIFY(f.selectConcept(OwnDynamics));
    f.button("btnDeleteConcept")->click();
    f.button("btnInsertConcept")->click();
    const int conceptNum = f.currentConcept();
    f.question()->setText(QStringLiteral("Refused?"));
    f.fillAnswers(QStringLiteral("refused"));
    QVERIFY(f.close());
    QCOMPARE(f.boxes.size(), 2);
    QVERIFY2(f.boxes.last().startsWith(QLatin1String("error: We couldn't save concept details.")),
             qPrintable(f.boxes.last()));
    QVERIFY2(f.boxes.last().contains(QLatin1String("refused by the test")), qPrintable(f.boxes.last()));
    QCOMPARE(table(), before);
    const QSharedPointer<TConceptData> library = TConceptData::instance();
    QVERIFY(library->findConceptByNum(SuppliedScale)->modified());
    QVERIFY(library->findConceptByNum(conceptNum) && library->findConceptByNum(conceptNum)->insertedFlag());
    QVERIFY(library->findConceptByNum(OwnDynamics) && library->findConceptByNum(OwnDynamics)->deletedFlag());

    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("DROP TRIGGER T_TEST_REFUSE_CONCEPT")));
    reopenEditor();
    QVERIFY(f.close());
    QCOMPARE(f.boxes.size(), 2);
    QCOMPARE(TPackagedTestDatabase::value(mDatabase,
                                          QStringLiteral("SELECT ANSWER_7 FROM C_CONCEPT WHERE CONCEPT_NUM = 1"))
                 .toString(),
             QStringLiteral("Pending"));
    QCOMPARE(row(conceptNum).size(), 1);
    QCOMPARE(row(OwnDynamics), QStringList());
}

void TstFrmEditorConcepts::tagsAreExpandedForTheTheoryPrograms_data()
{
    QTest::addColumn<int>("appNum");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("firstAnswer");
    const QString tagged = QStringLiteral("How are [[duration=4 plural]] counted?");
    QTest::newRow("first program") << 1 << QString() << QString();
    QTest::newRow("second program") << 2 << QString() << QString();
    QTest::newRow("another program") << 3 << tagged << QStringLiteral("As [[duration=4 plural]]");
}

void TstFrmEditorConcepts::tagsAreExpandedForTheTheoryPrograms()
{
    QFETCH(int, appNum);
    QFETCH(QString, question);
    QFETCH(QString, firstAnswer);
    TProgramSettings::instance()->mAppNum = appNum;
    const int terminology = TProgramSettings::instance()->mLangRhythm == 1 ? 1 : 0;
    if (question.isEmpty()) {
        question = TDuration::expandTags(QStringLiteral("How are [[duration=4 plural]] counted?"), terminology);
        firstAnswer = TDuration::expandTags(QStringLiteral("As [[duration=4 plural]]"), terminology);
        QVERIFY(!question.contains(QLatin1String("[[")));
    }
    reopenEditor();
    const QStringList before = table();
    QVERIFY(f.selectConcept(OwnCounting));
    QCOMPARE(f.question()->text(), question);
    QCOMPARE(f.concepts()->currentItem()->text(), question);
    QCOMPARE(f.answer(1)->text(), firstAnswer);
    f.answer(2)->setText(QStringLiteral("Edited"));
    QVERIFY(f.selectConcept(OwnTempo));
    QVERIFY(f.close());
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    // Only the edited answer changed; the tags stay in the stored texts.
    QStringList expected = before;
    const qsizetype index = expected.indexOf(QRegularExpression(QStringLiteral("^1900003\\|.*")));
    QVERIFY(index >= 0);
    expected[index].replace(QLatin1String("|a2|"), QLatin1String("|Edited|"));
    QCOMPARE(table(), expected);
}

QTEST_MAIN(TstFrmEditorConcepts)
#include "tst_frm_editor_concepts.moc"
