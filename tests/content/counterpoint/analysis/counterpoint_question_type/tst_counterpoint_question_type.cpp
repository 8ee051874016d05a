/*
 * Checks how a QuestionType is filled from JSON or from a score, written back to JSON, and asked
 * which positions may be edited. Reading yields a species, a counterpoint voice and an optional
 * list of editable positions, with a valid flag that tells whether the needed data was found.
 * Without an explicit list all positions are editable; with one, a position must be named in it.
 * The list is stored as a JSON array, so its entries are checked when a position is looked up.
 */
#include "content/counterpoint/analysis/question_type.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QTest>

using TCounterpoint::QuestionType;

namespace {

// Text that fails to parse gives an empty object and no error, so a slip in a literal shows up
// later as reset values.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

} // namespace

class tst_CounterpointQuestionType : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsQuestion_data();
    void readsQuestion();
    void writesAndReadsBack();
    void explicitListNamesPositions();
    void fromScore_data();
    void fromScore();
    void speciesTests();
};

// A question is valid once both species and cp_voice are given. Fields that are missing keep the
// reset values "first" and "upper", and those that were read stay even when the question is
// invalid.
void tst_CounterpointQuestionType::readsQuestion_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("species");
    QTest::addColumn<QString>("cpVoice");
    QTest::addColumn<bool>("hasList");

    QTest::newRow("no question_type: reset values, invalid") << QByteArray("{}") << false << "first" << "upper" << false;
    QTest::newRow("not a counterpoint question") << QByteArray(R"({"question_type": {"harmony": {}}})") << false
                                                 << "first" << "upper" << false;
    QTest::newRow("species without cp_voice") << QByteArray(R"({"question_type": {"counterpoint": {"species": "third"}}})")
                                              << false << "third" << "upper" << false;
    QTest::newRow("species and voice")
        << QByteArray(R"({"question_type": {"counterpoint": {"species": "fourth", "cp_voice": "lower"}}})") << true
        << "fourth" << "lower" << false;
    QTest::newRow("empty editable list is no list")
        << QByteArray(R"({"question_type": {"counterpoint": {"species": "second", "cp_voice": "upper", "editable": []}}})")
        << true << "second" << "upper" << false;
    QTest::newRow("editable list")
        << QByteArray(R"({"question_type": {"counterpoint": {"species": "fifth", "cp_voice": "upper",
                          "editable": [{"voice": "upper", "bar": 2, "beat": 1}]}}})")
        << true << "fifth" << "upper" << true;
    // Reading does not check the species name, so valid can be true while isSpeciesValid() would
    // reject it.
    QTest::newRow("unknown species is read as given")
        << QByteArray(R"({"question_type": {"counterpoint": {"species": "sixth", "cp_voice": "upper"}}})") << true
        << "sixth" << "upper" << false;
}

void tst_CounterpointQuestionType::readsQuestion()
{
    QFETCH(QByteArray, text);
    const QuestionType type(QJsonDocument::fromJson(text).object());
    QTEST(type.valid, "valid");
    QTEST(type.species, "species");
    QTEST(type.cpVoice, "cpVoice");
    QTEST(type.hasEditableList, "hasList");
    QCOMPARE(type.key(), QStringLiteral("question_type"));
}

void tst_CounterpointQuestionType::writesAndReadsBack()
{
    QuestionType type(json(R"({"question_type": {"counterpoint": {"species": "third", "cp_voice": "lower"}}})"));
    QJsonObject written;
    type.toJson(written);
    // The list is written even when empty; the flags are not.
    QCOMPARE(written, json(R"({"question_type": {"counterpoint": {"species": "third", "cp_voice": "lower",
                                "editable": []}}})"));

    // Starts an explicit list with no entries; the two calls below fill it.
    type.clearEditable();
    type.addEditable(2, 3);
    type.addEditable(4, 1);
    // A fresh object keeps the first output from mixing with the second.
    written = QJsonObject();
    type.toJson(written);
    const QuestionType back(written);
    QVERIFY(back.valid);
    // The flag is not stored but follows from the list having entries; an empty list would be read
    // as no list.
    QVERIFY(back.hasEditableList);
    QCOMPARE(back.editable, type.editable);
    // addEditable takes just bar and beat and fills in the voice from cpVoice, here "lower".
    QCOMPARE(back.editable.at(0).toObject(), json(R"({"voice": "lower", "bar": 2, "beat": 3})"));
    QVERIFY(back.isEditable(4, 1));
    // Bar and beat must match within one entry: bar 4 is listed with beat 1, and beat 3 belongs to
    // bar 2.
    QVERIFY(!back.isEditable(4, 3));
}

void tst_CounterpointQuestionType::explicitListNamesPositions()
{
    QuestionType type;
    type.reset();
    QVERIFY(type.isEditable(7, 4)); // no explicit list: everything
    // Clearing switches from "no list, everything editable" to "empty list, nothing editable";
    // reset() is what returns to the former.
    type.clearEditable();
    QVERIFY(!type.isEditable(1, 1));
    type.addEditable(1, 1);
    QVERIFY(type.isEditable(1, 1));
    // The same bar and beat in the other voice is a different position, as the entry was added for
    // "upper".
    QVERIFY(!type.findEditable(QStringLiteral("lower"), 1, 1));

    // Entries that are no objects are skipped; a bar given as text reads -1 and matches
    // no bar; a missing beat reads -1.
    type.editable = QJsonArray{7, json(R"({"voice": "upper", "bar": "2", "beat": 1})"),
                               json(R"({"voice": "upper", "bar": 3})")};
    QVERIFY(!type.isEditable(2, 1));
    // The missing beat was read as -1, so asking for beat -1 finds this entry.
    QVERIFY(type.isEditable(3, -1));
}

void tst_CounterpointQuestionType::fromScore_data()
{
    QTest::addColumn<int>("parts");
    QTest::addColumn<bool>("firstEditable");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("cpVoice");

    QTest::newRow("upper part editable") << 2 << true << true << "upper";
    QTest::newRow("upper part fixed") << 2 << false << true << "lower";
    // A score that doesn't have two parts gives no valid question, and the voice stays at "upper"
    // although the first part is fixed.
    QTest::newRow("three parts") << 3 << false << false << "upper";
}

void tst_CounterpointQuestionType::fromScore()
{
    QFETCH(int, parts);
    QFETCH(bool, firstEditable);
    TNotationScore score;
    score.BarAdd(-1);
    for (int p = 0; p < parts; ++p)
        score.PartAdd(-1);
    // The first part's flag decides the voice: editable means the counterpoint is the upper part,
    // fixed means it is the lower.
    score.Part(0)->editable = firstEditable;
    const QuestionType type(&score, QStringLiteral("second"));
    QTEST(type.valid, "valid");
    QTEST(type.cpVoice, "cpVoice");
    QCOMPARE(type.species, QStringLiteral("second"));
    // A question made from a score has no explicit list, so it does not limit the positions.
    QVERIFY(!type.hasEditableList);
}

void tst_CounterpointQuestionType::speciesTests()
{
    QuestionType type;
    const QStringList names = {"first", "second", "third", "fourth", "fifth"};
    for (int i = 0; i < names.size(); ++i) {
        type.species = names.at(i);
        const bool flags[5] = {type.isFirstSpecies(), type.isSecondSpecies(), type.isThirdSpecies(),
                               type.isFourthSpecies(), type.isFifthSpecies()};
        // Compares all five flags, so "third" must set the third and leave the other four false.
        for (int k = 0; k < 5; ++k)
            QCOMPARE(flags[k], k == i);
        QVERIFY(type.isSpeciesValid());
        // The table's order matters as well as its content: index 2 must hold "third" with 3.
        QCOMPARE(TCounterpoint::speciesNumbers().at(i), qMakePair(names.at(i), i + 1));
    }
    // Species names are case-sensitive.
    type.species = QStringLiteral("First");
    QVERIFY(!type.isSpeciesValid());
    QVERIFY(!type.isFirstSpecies());
}

QTEST_GUILESS_MAIN(tst_CounterpointQuestionType)
#include "tst_counterpoint_question_type.moc"
