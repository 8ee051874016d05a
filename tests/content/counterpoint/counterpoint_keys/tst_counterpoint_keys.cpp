/*
 * Checks the stored key strings and the two conversions between interval names and step counts
 * with table-driven tests. Qt Test calls each function ending in _data to build a table, then runs
 * the function of the same base name for each row, where QFETCH reads the columns by name. The
 * rows share no state, so one failing row says nothing about the others.
 */
#include "content/counterpoint/counterpoint_keys.h"

#include <QtTest/QtTest>

using namespace TCounterpoint;

// The keys and names stand in stored counterpoint questions and rule settings, so each is
// checked exactly.
class tst_CounterpointKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storedKeys_data();
    void storedKeys();
    void stepsOfName_data();
    void stepsOfName();
    void nameOfSteps_data();
    void nameOfSteps();
};

void tst_CounterpointKeys::storedKeys_data()
{
    // The expected text is spelled out as a literal beside each constant, so a change to a
    // constant makes its row fail instead of passing unnoticed.
    QTest::addColumn<QString>("constant");
    QTest::addColumn<QString>("text");

    QTest::newRow("counterpoint") << KEY_COUNTERPOINT << "counterpoint";
    QTest::newRow("species") << KEY_SPECIES << "species";
    QTest::newRow("first") << SPECIES_FIRST << "first";
    QTest::newRow("second") << SPECIES_SECOND << "second";
    QTest::newRow("third") << SPECIES_THIRD << "third";
    QTest::newRow("fourth") << SPECIES_FOURTH << "fourth";
    QTest::newRow("fifth") << SPECIES_FIFTH << "fifth";
    QTest::newRow("cp_voice") << KEY_CP_VOICE << "cp_voice";
    QTest::newRow("upper") << VOICE_UPPER << "upper";
    QTest::newRow("lower") << VOICE_LOWER << "lower";
    QTest::newRow("editable") << KEY_EDITABLE << "editable";
    QTest::newRow("voice") << KEY_VOICE << "voice";
    QTest::newRow("bar") << KEY_BAR << "bar";
    QTest::newRow("beat") << KEY_BEAT << "beat";
    QTest::newRow("2nd") << INTERVAL_2ND << "2nd";
    QTest::newRow("3rd") << INTERVAL_3RD << "3rd";
    QTest::newRow("4th") << INTERVAL_4TH << "4th";
    QTest::newRow("unknown") << INTERVAL_UNKNOWN << "unknown";
    QTest::newRow("version") << KEY_RULESET_VERSION << "_counterpoint_ruleset_version";
    QTest::newRow("rule_settings") << KEY_RULE_SETTINGS << "rule_settings";
    QTest::newRow("solo") << KEY_SOLO << "solo";
    QTest::newRow("db_num") << KEY_DB_NUM << "db_num";
    QTest::newRow("db_name") << KEY_DB_NAME << "db_name";
    QTest::newRow("db_desc") << KEY_DB_DESC << "db_desc";
    QTest::newRow("species_rule_settings") << KEY_SPECIES_RULE_SETTINGS << "species_rule_settings";
    QTest::newRow("second species") << KEY_RULE_SETTINGS_SECOND_SPECIES << "rule_settings_second_species";
    QTest::newRow("third species") << KEY_RULE_SETTINGS_THIRD_SPECIES << "rule_settings_third_species";
    QTest::newRow("fourth species") << KEY_RULE_SETTINGS_FOURTH_SPECIES << "rule_settings_fourth_species";
    QTest::newRow("fifth species") << KEY_RULE_SETTINGS_FIFTH_SPECIES << "rule_settings_fifth_species";
}

void tst_CounterpointKeys::storedKeys()
{
    QFETCH(QString, constant);
    QFETCH(QString, text);
    QCOMPARE(constant, text);
}

// A step count is one less than the number in the name: "3rd" gives 2. A name outside the known
// three gives -1.
void tst_CounterpointKeys::stepsOfName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("steps");

    QTest::newRow("2nd") << "2nd" << 1;
    QTest::newRow("3rd") << "3rd" << 2;
    QTest::newRow("4th") << "4th" << 3;
    QTest::newRow("5th") << "5th" << -1;
    // The match is exact: another case or a leading blank makes the name unknown, as nothing is
    // trimmed or folded.
    QTest::newRow("upper case") << "2ND" << -1;
    QTest::newRow("leading blank") << " 2nd" << -1;
    QTest::newRow("empty") << "" << -1;
}

void tst_CounterpointKeys::stepsOfName()
{
    QFETCH(QString, name);
    QFETCH(int, steps);
    QCOMPARE(intervalSizeSteps(name), steps);
}

// The reverse direction, where a count outside 1 to 3 becomes "unknown" and not an empty string.
void tst_CounterpointKeys::nameOfSteps_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("name");

    QTest::newRow("1") << 1 << "2nd";
    QTest::newRow("2") << 2 << "3rd";
    QTest::newRow("3") << 3 << "4th";
    // 0 and 4 lie just outside the two ends of the valid range.
    QTest::newRow("unison") << 0 << "unknown";
    QTest::newRow("fifth") << 4 << "unknown";
    // -1 is what intervalSizeSteps gives for an unknown name, so passing its result back ends at
    // "unknown".
    QTest::newRow("negative") << -1 << "unknown";
}

void tst_CounterpointKeys::nameOfSteps()
{
    QFETCH(int, steps);
    QFETCH(QString, name);
    QCOMPARE(intervalSizeName(steps), name);
}

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(tst_CounterpointKeys)
#include "tst_counterpoint_keys.moc"
