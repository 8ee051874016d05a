/*
 * Checks concept and term questions with rated answers: validation messages, choice of an answer
 * by rating, search for repeated questions, and the reading, writing and translating of database
 * rows. Records built in memory by makeConcept and makeTerm share one way of filling answers and
 * ratings, so both types can be held to the same cases. Tests that need rows open the packaged
 * database themselves, in some cases with SQL that adds a custom row numbered 1000000. The
 * translator and the settings reader act on the whole program, so the tests that install them take
 * them out again.
 */
#include "content/reference/concept.h"
#include "content/reference/term.h"
#include "core/task_result.h"
#include "core/text/note_text_settings.h"
#include "database/sql/sql_query.h"
#include "packaged_test_database.h"
#include "test_paths.h"

#include <QtCore/QTranslator>
#include <QtTest/QTest>

namespace {

using Ratings = TRatedAnswers::Ratings;

// Numbers the answer texts from 1 while indexes start at 0, so index 5 holds "Answer 6". Works for
// both record types because each has members named answers and ratings.
template<class Record>
void fill(Record &record, const Ratings &ratings)
{
    for (int i = 0; i < TRatedAnswers::Count; ++i)
        record.answers.at(size_t(i)).setSource(QStringLiteral("Answer %1").arg(i + 1), false);
    record.ratings = ratings;
}

// Leaves number, language and the editable flag as the constructor sets them; a test that writes
// the record sets them itself.
TConcept makeConcept(const QString &question, const Ratings &ratings)
{
    TConcept item;
    item.question.setSource(question, false);
    fill(item, ratings);
    return item;
}

// The default language and category are valid choices, so with good ratings the term passes
// check() and a test can spoil one value at a time. Unlike a concept's question, a term's question
// is a plain string without translation.
TTerm makeTerm(const QString &question, const Ratings &ratings, int language = TTerm::Italian, int category = 0)
{
    TTerm item;
    item.question = question;
    item.questionLanguage = language;
    item.category = category;
    fill(item, ratings);
    return item;
}

// Meets every rating rule: values from 1 to 4, exactly one 1, and at least one each of 2, 3 and 4.
const Ratings passing{1, 2, 3, 4, 4, 4, 4, 4};

} // namespace

class TstRatedQuestions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void checks_data();
    void checks();
    void termOnlyChecks();
    void answersByRating();
    void sameQuestion();
    void readsSuppliedAndCustomRows();
    void writesAndReadsBack();
    void termCategoriesAndExcludedLanguage();
    void suppliedTextsAreTranslated();

private:
    TPackagedTestDatabase mDatabases;
};

void TstRatedQuestions::initTestCase()
{
    QVERIFY(mDatabases.isValid());
}

// Each row spoils one thing and gives the message expected from both types. An empty expected
// message means that the record passes.
void TstRatedQuestions::checks_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<Ratings>("ratings");
    QTest::addColumn<bool>("blankAnswer");
    QTest::addColumn<QString>("conceptMessage");
    QTest::addColumn<QString>("termMessage");

    const QString q = QStringLiteral("Q?");
    QTest::newRow("passes") << q << passing << false << QString() << QString();
    // Spaces alone count as blank. This message has no question text at its end, unlike the
    // others.
    QTest::newRow("blank question") << QStringLiteral("   ") << passing << false
                                    << "You must fill in the concept question text!"
                                    << "You must fill in the term question text!";
    QTest::newRow("blank answer") << q << passing << true
                                  << "You must fill in all the answer fields for the following concept: \n\nQ?"
                                  << "You must fill in all the answer fields for the following term: \n\nQ?";
    // A rating out of range is reported before the count of ones.
    QTest::newRow("rating 0") << q << Ratings{1, 1, 0, 4, 4, 4, 4, 4} << false
                              << "You must fill in all the rating fields for the following concept: \n\nQ?"
                              << "You must fill in all the rating fields for the following term: \n\nQ?";
    // Apart from the 5 these ratings are valid, with one 1 and the levels 2, 3 and 4 present, so
    // the range check alone can object.
    QTest::newRow("rating 5") << q << Ratings{1, 2, 3, 5, 4, 4, 4, 4} << false
                              << "You must fill in all the rating fields for the following concept: \n\nQ?"
                              << "You must fill in all the rating fields for the following term: \n\nQ?";
    // Levels 1 to 4 are all present here, so the second 1 is the sole reason for the message.
    QTest::newRow("two at rating 1")
        << q << Ratings{1, 1, 2, 3, 4, 2, 3, 4} << false
        << "You must have one, and only one, answer at rating 1 for the following concept: \n\nQ?"
        << "You must have one, and only one, answer at rating 1 for the following term: \n\nQ?";
    // Level 1 is missing, which would also break the rule of one answer for each level. The
    // expected text shows that the count of ones is tested before that rule.
    QTest::newRow("none at rating 1")
        << q << Ratings{2, 2, 2, 3, 4, 2, 3, 4} << false
        << "You must have one, and only one, answer at rating 1 for the following concept: \n\nQ?"
        << "You must have one, and only one, answer at rating 1 for the following term: \n\nQ?";
    // One answer at 1, and levels 2 and 3 are present, so the missing 4 is what gets reported.
    QTest::newRow("no answer at 4")
        << q << Ratings{1, 2, 2, 3, 3, 3, 2, 2} << false
        << "You must ensure that there is at least one answer for each rating level for the following concept: \n\nQ?"
        << "You must ensure that there is at least one answer for each rating level for the following term: \n\nQ?";
}

void TstRatedQuestions::checks()
{
    QFETCH(QString, question);
    QFETCH(Ratings, ratings);
    QFETCH(bool, blankAnswer);
    TConcept item = makeConcept(question, ratings);
    TTerm word = makeTerm(question, ratings);
    // One blank answer among eight is enough to fail, and spaces count as blank here too.
    if (blankAnswer) {
        item.answers.at(5).setSource(QStringLiteral("  "), false);
        word.answers.at(5).setSource(QStringLiteral("  "), false);
    }
    // QTEST compares with the named column of the current data row, so one call serves every case.
    QTEST(item.check(), "conceptMessage");
    QTEST(word.check(), "termMessage");
}

void TstRatedQuestions::termOnlyChecks()
{
    // Language 0 means that none has been chosen, whereas for the category 0 is a valid choice and
    // -1 means none.
    QCOMPARE(makeTerm(QStringLiteral("Lento"), passing, 0).check(),
             QStringLiteral("You must select the original language for the following term: \n\nLento"));
    QCOMPARE(makeTerm(QStringLiteral("Lento"), passing, TTerm::Italian, -1).check(),
             QStringLiteral("You must select a category for the following term: \n\nLento"));
    QCOMPARE(makeTerm(QStringLiteral("Lento"), passing, TTerm::Italian, 0).check(), QString()); // "Tempo" is a choice
}

void TstRatedQuestions::answersByRating()
{
    // By index, the single 1 is at 5 and the 2s are at 0, 3 and 7.
    const TConcept item = makeConcept(QStringLiteral("Q"), Ratings{2, 3, 4, 2, 3, 1, 4, 2});
    // The method returns an index, not a text. With one candidate each draw has to give the same
    // one.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(item.randomAnswerWithRating(1), 5);
    QCOMPARE(item.correctAnswerText(), QStringLiteral("Answer 6"));
    QSet<int> seen;
    // With three candidates, 200 draws leave practically no chance of missing one, so the set must
    // hold exactly these indexes.
    for (int i = 0; i < 200; ++i)
        seen.insert(item.randomAnswerWithRating(2));
    QCOMPARE(seen, (QSet<int>{0, 3, 7}));
    // The same ratings with index 5 changed from 1 to 2: nothing is at rating 1, so the index is
    // -1 and the text is empty.
    const TConcept none = makeConcept(QStringLiteral("Q"), Ratings{2, 3, 4, 2, 3, 2, 4, 2});
    QCOMPARE(none.randomAnswerWithRating(1), -1);
    QCOMPARE(none.correctAnswerText(), QString());

    // Rating 1 stands at indexes 1 and 4. correctAnswer takes the lower index, which gives "Answer
    // 2".
    const TTerm word = makeTerm(QStringLiteral("Lento"), Ratings{2, 1, 3, 4, 1, 2, 3, 4});
    QCOMPARE(word.correctAnswer(), QStringLiteral("Answer 2")); // the first of two
    // No answer has rating 0, so there is nothing to choose and the result is -1.
    QCOMPARE(word.randomAnswerIndex(0), -1);
}

void TstRatedQuestions::sameQuestion()
{
    TConceptData concepts;
    for (const char *question : {"What is a scale?", "What is a chord?", "WHAT IS A SCALE?", "what is a scale?"})
        concepts.append(QSharedPointer<TConcept>::create(makeConcept(QString::fromLatin1(question), passing)));
    // The argument is a position in the list. Case is ignored and the row itself does not count as
    // its own match, so row 0 finds row 2 before row 3.
    QCOMPARE(concepts.indexOfSameQuestion(0), 2);
    QCOMPARE(concepts.indexOfSameQuestion(1), -1);
    // A row marked as deleted keeps its place in the list but no longer matches, so the search
    // goes on to row 3.
    concepts.at(2)->setDeleted();
    QCOMPARE(concepts.indexOfSameQuestion(0), 3);
    concepts.at(3)->setDeleted();
    QCOMPARE(concepts.indexOfSameQuestion(0), -1);

    TTermList terms;
    for (const char *question : {"Largo", "Lento", "LARGO"})
        terms.append(QSharedPointer<TTerm>::create(makeTerm(QString::fromLatin1(question), passing)));
    // The search also covers rows before the given one: "LARGO" at 2 finds "Largo" at 0.
    QCOMPARE(terms.indexOfSameQuestion(2), 0);
    QCOMPARE(terms.indexOfSameQuestion(1), -1);
}

void TstRatedQuestions::readsSuppliedAndCustomRows()
{
    // The added row has a single answer and would not pass check(); reading takes it all the same.
    const QSqlDatabase database = mDatabases.open(
        {"INSERT INTO C_CONCEPT (CONCEPT_NUM, QUESTION, EDITABLE, ANSWER_1, RATING_1) VALUES (1000000, 'Custom?', 1, "
         "'Mine', 1)"});
    QVERIFY(database.isValid());
    TConceptData concepts;
    TTaskResult result;
    QVERIFY2(concepts.readDB(result, database), qPrintable(result.fullMessage()));
    // This second read goes into a list that already holds rows, and the checks below apply to
    // what it leaves.
    QVERIFY2(concepts.readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY(concepts.count() > 1);
    QCOMPARE(concepts.conceptNumbers().last(), 1000000);
    const auto custom = concepts.findConceptByNum(1000000);
    // Custom text is shown as the user wrote it, so its flag is off, while the supplied concept 1
    // has it on.
    QVERIFY(!custom->question.translateFlag());
    QCOMPARE(custom->answers.at(0).text(), QStringLiteral("Mine"));
    QVERIFY(concepts.findConceptByNum(1)->question.translateFlag());
    QVERIFY(!concepts.findConceptByNum(999));
    QList<QSharedPointer<TConcept>> chosen;
    // The result follows the order of the numbers asked for, not the order of the list, and the
    // unknown 999 is skipped without leaving a null entry.
    concepts.conceptsByNumbers(chosen, {1000000, 1, 999});
    QCOMPARE(chosen.size(), 2);
    // Comparing shared pointers compares addresses, so the chosen entry must be the very object in
    // the list and not a copy.
    QCOMPARE(chosen.at(0), custom);
    QCOMPARE(chosen.at(1)->number, 1);

    TTermData terms;
    QVERIFY2(terms.readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY(terms.count() > 0);
    QCOMPARE(terms.nums().first(), 1);
    QVERIFY(!terms.first()->question.isEmpty());
    QVERIFY(terms.first()->answers.at(0).translateFlag());
    QVERIFY(TConcept::questionMaxLength(database) > 0);
    QVERIFY(TTerm::answerMaxLength(database) > 0);
}

void TstRatedQuestions::writesAndReadsBack()
{
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isValid());
    TTaskResult result;
    const int conceptNum = TConcept::getNewKey(result, database);
    // This is the number that the previous test inserted, so the database opened here must not
    // contain that row.
    QCOMPARE(conceptNum, 1000000);
    TConcept item = makeConcept(QStringLiteral("What is a motif?"), passing);
    item.number = conceptNum;
    item.questionLanguage = 9;
    item.editable = true;
    // Marks the record as new before it goes to writeDB.
    item.setInserted();
    TSqlQuery query(database);
    QVERIFY2(item.writeDB(result, query), qPrintable(result.fullMessage()));
    QVERIFY(!item.uuid.isNull()); // custom: given a UUID when written

    const int termNum = TTerm::getNewKey(result, database);
    QCOMPARE(termNum, 1000000);
    TTerm word = makeTerm(QStringLiteral("Rubato"), passing, TTerm::Italian, 0);
    word.number = termNum;
    word.setInserted();
    QVERIFY2(word.writeDB(result, query), qPrintable(result.fullMessage()));

    // Fresh lists make the comparisons below look at what the database holds and not at the
    // objects just written.
    TConceptData concepts;
    TTermData terms;
    QVERIFY2(concepts.readDB(result, database) && terms.readDB(result, database), qPrintable(result.fullMessage()));
    const auto readConcept = concepts.findConceptByNum(conceptNum);
    QCOMPARE(readConcept->question.text(), QStringLiteral("What is a motif?"));
    QCOMPARE(readConcept->ratings, passing);
    QCOMPARE(readConcept->uuid, item.uuid);
    // An empty message after the round trip means that the question, eight filled answers and
    // valid ratings all came back.
    QCOMPARE(readConcept->check(), QString());
    // The new term is expected at the end of the list; the number compared next confirms it.
    const auto readTerm = terms.last();
    QCOMPARE(readTerm->number, termNum);
    QCOMPARE(readTerm->question, QStringLiteral("Rubato"));
    QCOMPARE(readTerm->answers.at(7).text(), QStringLiteral("Answer 8"));
    // QCOMPARE wants both sides of the same type, hence the cast of the enumerator to int.
    QCOMPARE(readTerm->questionLanguage, int(TTerm::Italian));
}

void TstRatedQuestions::termCategoriesAndExcludedLanguage()
{
    // A category is an index into this list, so 0 to 3 are valid; -1 and 4, just outside, give an
    // empty name.
    QCOMPARE(TTermData::categoryValues(), (QStringList{"Tempo", "Dynamics", "Style", "Other"}));
    QCOMPARE(TTermData::categoryName(3), QStringLiteral("Other"));
    QCOMPARE(TTermData::categoryName(-1), QString());
    QCOMPARE(TTermData::categoryName(4), QString());
    // Without a reader no language is excluded, which 0 stands for.
    QCOMPARE(TTermData::excludedQuestionLanguage(), 0);
    // The reader supplies the current settings. With German as the program's language, German
    // terms are the ones to leave out.
    TNoteTextSettings::setReader([] {
        TNoteTextSettings settings;
        settings.germanLanguage = true;
        return settings;
    });
    QCOMPARE(TTermData::excludedQuestionLanguage(), int(TTerm::German));
    // Takes the reader out again, so that later tests do not run with the German setting.
    TNoteTextSettings::setReader(nullptr);
}

void TstRatedQuestions::suppliedTextsAreTranslated()
{
    // The custom rows repeat texts that the catalogue translates. If they stay in English below,
    // it is because they are custom and not because a translation is lacking.
    const QSqlDatabase database = mDatabases.open(
        {"INSERT INTO C_CONCEPT (CONCEPT_NUM, QUESTION) VALUES (1000000, 'What is a scale?')",
         "INSERT INTO C_TERM (TERM_NUM, QUESTION, ANSWER_1) VALUES (1000000, 'Veloce', 'Fast and lively')"});
    QVERIFY(database.isValid());
    QTranslator catalogue;
    QVERIFY(catalogue.load(kdTestPath(KD_REFERENCE_CATALOGUE)));
    // Installed before the rows are read, so the supplied texts come out in German without a call
    // to retranslate.
    QCoreApplication::installTranslator(&catalogue);
    TConceptData concepts;
    TTermData terms;
    TTaskResult result;
    QVERIFY2(concepts.readDB(result, database) && terms.readDB(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(concepts.findConceptByNum(1)->question.text(), QStringLiteral("Was ist eine Tonleiter?"));
    QCOMPARE(concepts.findConceptByNum(1000000)->question.text(), QStringLiteral("What is a scale?"));
    QCOMPARE(terms.first()->answers.at(0).text(), QStringLiteral("Schnell und lebhaft"));
    QCOMPARE(terms.first()->question, QStringLiteral("Allegro")); // the term itself never
    QCOMPARE(terms.last()->answers.at(0).text(), QStringLiteral("Fast and lively"));

    // Back in English after the change of language.
    QCoreApplication::removeTranslator(&catalogue);
    // The lists keep the texts they were given, so removing the translator is not enough;
    // retranslate works them out again from the English source.
    concepts.retranslate();
    terms.retranslate();
    QCOMPARE(concepts.findConceptByNum(1)->question.text(), QStringLiteral("What is a scale?"));
    QCOMPARE(terms.first()->answers.at(0).text(), QStringLiteral("Fast and lively"));
    // Written back with the stored source text.
    QCOMPARE(concepts.findConceptByNum(1)->question.source(), QStringLiteral("What is a scale?"));
}

QTEST_GUILESS_MAIN(TstRatedQuestions)
#include "tst_rated_questions.moc"
