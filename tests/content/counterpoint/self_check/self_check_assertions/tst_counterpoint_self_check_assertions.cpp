/*
 * Runs the self-check functions on stored exercises: a drill analyses a score, then a check found
 * by its key receives an expected JSON value and fills in a result and a message. One test takes
 * its expectations from the JSON files beside the scores, the other from rows that also fix the
 * exact message. Both go through analyse(), which relies on the metre and tonality tables loaded
 * by initTestCase.
 */
#include "counterpoint_rule_check.h"

#include "content/counterpoint/drill/drill.h"
#include "content/counterpoint/self_check/self_check_assertions.h"
#include "core/task_result.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

using namespace TCounterpoint;
using namespace CounterpointRuleCheck;
using namespace CounterpointFixture;

// The self-check assertions: the expectations stored beside the fixtures hold for the
// analysed exercises, and the checks' own rules for expected values and addresses.
class tst_CounterpointSelfCheckAssertions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void table();
    void storedExpectations_data();
    void storedExpectations();
    void single_data();
    void single();

private:
    // The drill after analysing a stored exercise with the question's species and voice.
    bool analyse(Drill &drill, const QString &file, const QJsonObject &question);

    TPackagedTimeSignatures mReference;
    // The drill is given only a raw pointer to the score, so the score is owned here and outlives
    // analyse() while the checks run. The next call to analyse() replaces it.
    std::unique_ptr<TNotationScore> mScore;
};

// Qt Test calls this once before the other tests, and a failure here keeps them from running.
void tst_CounterpointSelfCheckAssertions::initTestCase()
{
    const QString error = loadReferenceData(mReference);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

bool tst_CounterpointSelfCheckAssertions::analyse(Drill &drill, const QString &file, const QJsonObject &question)
{
    // A score that cannot be loaded and an analysis that is refused both end in false; the second
    // also prints its message.
    mScore = load(file);
    if (!mScore)
        return false;
    drill.setRulesJson("{}");
    drill.setSpecies(question.value(QLatin1String("species")).toString());
    QuestionType type;
    type.reset();
    // The species is taken back from the drill, so the question and the drill's rules cannot name
    // different ones.
    type.species = drill.species;
    type.cpVoice = question.value(QLatin1String("voice")).toString();
    QJsonObject json;
    type.toJson(json);
    TTaskResult result;
    if (!drill.analyse(result, mScore.get(), json)) {
        qWarning("%s", qPrintable(result.fullMessage()));
        return false;
    }
    return true;
}

void tst_CounterpointSelfCheckAssertions::table()
{
    // The order is part of the comparison, so a new check must be added here at the same position
    // as in the table.
    const QStringList keys = {"notation_null", "cp_isUpper", "cp_species", "cf_valid", "cp_basically_valid",
                              "cp_species_valid", "rule_failure", "fails_per_bar", "fails_per_el", "rule_pass",
                              "has_failures", "failure_count", "note_octave", "max_score", "total_score",
                              "score_per_el", "text_feedback_displayed_count", "notation_feedback_displayed_count"};
    QStringList got;
    for (const auto &[key, check] : selfCheckAssertions()) {
        got.append(key);
        QVERIFY(check);
    }
    QCOMPARE(got, keys);
    // An unknown key gives an empty function that tests as false, which storedExpectations uses to
    // report a misspelled key.
    QVERIFY(!selfCheckFor(QStringLiteral("no such check")));
}

void tst_CounterpointSelfCheckAssertions::storedExpectations_data()
{
    QTest::addColumn<QString>("file");
    const QDir folder(kdTestPath(KD_CP_FIXTURES));
    const QStringList expectations = folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    // An empty folder would give no rows at all, so it is made to fail here.
    QVERIFY(!expectations.isEmpty());
    for (const QString &name : expectations)
        QTest::newRow(qPrintable(name)) << name;
}

void tst_CounterpointSelfCheckAssertions::storedExpectations()
{
    QFETCH(QString, file);
    QFile stored(kdTestPath(KD_CP_FIXTURES "/") + file);
    QVERIFY(stored.open(QIODevice::ReadOnly));
    const QJsonObject document = QJsonDocument::fromJson(stored.readAll()).object();
    Drill drill;
    // The score has the same name as its expectations, so x.json goes with x.kdml. Only the last
    // suffix is dropped, and dots inside the name stay.
    QVERIFY(analyse(drill, QFileInfo(file).completeBaseName() + QStringLiteral(".kdml"),
                    document.value(QLatin1String("question")).toObject()));
    const QJsonArray assertions = document.value(QLatin1String("assertions")).toArray();
    // Without this a file with no assertions would pass, because the loop below would not run.
    QVERIFY(!assertions.isEmpty());
    for (const QJsonValue &entry : assertions) {
        const QString key = entry.toObject().value(QLatin1String("key")).toString();
        const SelfCheck check = selfCheckFor(key);
        // Checked before the call, since an empty function must not be called.
        QVERIFY2(check, qPrintable(key));
        SelfCheckAssertion assertion;
        assertion.expected = entry.toObject().value(QLatin1String("expected"));
        check(drill, assertion);
        QVERIFY2(assertion.passed, qPrintable(assertion.message));
        // The same check on the same drill gives the same outcome.
        SelfCheckAssertion again;
        again.expected = assertion.expected;
        check(drill, again);
        QCOMPARE(again.message, assertion.message);
    }
}

void tst_CounterpointSelfCheckAssertions::single_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("key");
    // This column holds JSON text, so a string needs its own quotes inside the raw literal, while
    // 1, false and {} stand as they are.
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<QString>("message");

    const QString faulty = QStringLiteral("faulty_d_first_above_natural_7th.kdml");
    const QString model = QStringLiteral("model_d_first_above.kdml");
    QTest::newRow("failure count") << faulty << "failure_count" << "1" << true << "failure_count: expected: 1 actual: 1";
    QTest::newRow("any failure") << faulty << "rule_failure" << "{}" << true
                                 << "rule_failure: found 1 failures [failure_count: >0]";
    // With no filter the check asks for at least one failure, so a score without failures does not
    // pass.
    QTest::newRow("no failure found") << model << "rule_failure" << "{}" << false
                                      << "rule_failure: found 0 failures [failure_count: >0]";
    // The one failure of this exercise does not match both filters, which the message lists in
    // front of the count.
    QTest::newRow("failures of a rule in a bar") << faulty << "rule_failure" << R"({"rule": "CP10.01", "bar": 4})"
                                                 << false << "rule_failure: found 0 failures [rule: CP10.01, bar: 4, "
                                                             "failure_count: >0]";
    // There are eleven counts separated by colons, and the single failure is in the tenth.
    QTest::newRow("fails per bar") << faulty << "fails_per_bar" << R"({"fails_per_bar": "0:0:0:0:0:0:0:0:0:1:0"})"
                                   << true << "fails_per_bar [] expected: 0:0:0:0:0:0:0:0:0:1:0 actual: 0:0:0:0:0:0:0:0:0:1:0";
    QTest::newRow("notation present") << model << "notation_null" << "false" << true << "Notation was not null";
    QTest::newRow("upper voice") << model << "cp_isUpper" << "true" << true << "cp_isUpper: 1 matched actual";
    QTest::newRow("not the lower voice") << model << "cp_isUpper" << "false" << false << "cp_isUpper: 0 didn't match";
    QTest::newRow("a non-boolean is true") << model << "cf_valid" << R"("yes")" << true
                                           << "cf_valid: expected: 1 actual: 1";
    QTest::newRow("species") << model << "cp_species" << R"("second")" << false
                             << "cp_species: expected: second actual: first";
    QTest::newRow("a pitch of the cantus firmus") << model << "note_octave"
                                                  << R"({"part": "lower", "bar": 2, "event": 1, "value": "F5"})" << true
                                                  << "note_octave: expected: F5 actual: F5";
    // The check reports an address it cannot find in its message and fails. The upper part appears
    // there as part 0.
    QTest::newRow("an address outside the score")
        << model << "note_octave" << R"({"part": "upper", "bar": 40, "event": 1, "value": "C5"})" << false
        << "note_octave: expected: C5 actual: no note at part 0, bar 40, event 1";
    QTest::newRow("feedback rows") << faulty << "text_feedback_displayed_count" << "1" << true
                                   << "text_feedback_displayed_count: expected: 1 actual: 1";
}

void tst_CounterpointSelfCheckAssertions::single()
{
    QFETCH(QString, file);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QFETCH(bool, passed);
    QFETCH(QString, message);

    Drill drill;
    // Every row is analysed as first species with the upper voice as counterpoint, which is why
    // the row expecting "second" reports "first".
    QVERIFY(analyse(drill, file, {{"species", "first"}, {"voice", "upper"}}));
    SelfCheckAssertion assertion;
    // A JSON document has an array or an object at its top level, so a bare value is wrapped and
    // taken out again: 1 is parsed as [1], and its first element is the number 1.
    assertion.expected = QJsonDocument::fromJson("[" + expected.toUtf8() + "]").array().first();
    // The result is called without a test, so each row must use a key from the table.
    selfCheckFor(key)(drill, assertion);
    // The message is compared before the outcome, so a mismatch shows the text with the actual
    // value first.
    QCOMPARE(assertion.message, message);
    QCOMPARE(assertion.passed, passed);
}

QTEST_MAIN(tst_CounterpointSelfCheckAssertions)
#include "tst_counterpoint_self_check_assertions.moc"
