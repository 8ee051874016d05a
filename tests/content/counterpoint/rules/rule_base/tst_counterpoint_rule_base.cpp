/*
 * Pins down what the counterpoint rules share through RuleBase, using three rule classes directly
 * and a sample of rules looked up in a RuleSet. Settings pass through toJson and fromJson inside
 * an object keyed by the rule id, and makeResult copies the rule's current settings and flags into
 * a fresh result. The declarations table holds literal numbers, so a changed default in a listed
 * rule needs its row changed as well. The tests build their own rules and share no state, and the
 * translation test removes the translator it installs.
 */
#include "content/counterpoint/rules/cp/r_cp01_02.h"
#include "content/counterpoint/rules/cp/r_cp40_01.h"
#include "content/counterpoint/rules/cp/r_cp60_06.h"
#include "content/counterpoint/rules/rule_set.h"
#include "stub_translator.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

using namespace TCounterpoint;

namespace {

// Text that is not valid JSON gives an empty object here, not an error, so a typing slip in a
// literal looks like a rule without settings.
QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

// Keeps the order of the rule's option list, so comparing the result checks the order as well as
// the keys. The four shared settings come first and the rule's own options follow.
QStringList optionKeys(const RuleBase &rule)
{
    QStringList keys;
    for (const TPartWriting::OptionInterface *option : rule.options)
        keys.append(option->key());
    return keys;
}

} // namespace

// What every counterpoint rule carries: its settings in the rule-settings JSON, the fields
// its results start from, and the declarations of the 40 rules as the rule sets and the
// stored documents read them.
class tst_CounterpointRuleBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void settingsJsonShape();
    // QtTest calls the slot ending in _data first, then runs the slot of the same name once for
    // each row it added.
    void readingSettings_data();
    void readingSettings();
    void resultStartsFromRule();
    void declarations_data();
    void declarations();
    void choiceAndTriadOptions();
    void textsTranslatedInTheirContext();
};

void tst_CounterpointRuleBase::settingsJsonShape()
{
    // Nothing is read into this rule, so the JSON below shows the defaults set by its constructor.
    const R_CP40_01 rule;
    QJsonObject object;
    rule.toJson(object);
    // Comparing QJsonObjects ignores the order of the keys but not the type of the values: the
    // penalty and the maximum marks must be numbers, the switches strings.
    QCOMPARE(object, parse(R"({"CP40.01": {"enabled": "on", "marking_enabled": "on", "error_penalty": 3,
        "error_general_max_marks": 3, "1": "on", "2": "on", "3": "on", "4": "on"}})"));
    // The object comparison above cannot see the order of the options, so it is checked here on
    // the list itself.
    QCOMPARE(optionKeys(rule), (QStringList{"enabled", "marking_enabled", "error_penalty", "error_general_max_marks",
                                            "1", "2", "3", "4"}));
}

// The defaults of CP40.01 are on, 3 and on. A row names what should stand after the read, so a
// column that differs from these must come from the row's own JSON.
void tst_CounterpointRuleBase::readingSettings_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<int>("penalty");
    QTest::addColumn<QString>("option3");

    // The object holds settings for CP40.02 only. CP40.01 finds nothing under its own key and must
    // fall back to its defaults, not take over the other rule's "off".
    QTest::newRow("no object for the rule: defaults") << QByteArray(R"({"CP40.02": {"enabled": "off"}})") << "on" << 3
                                                     << "on";
    QTest::newRow("missing entries keep defaults") << QByteArray(R"({"CP40.01": {"error_penalty": 5}})") << "on" << 5
                                                   << "on";
    // A penalty of 0 is a value like others and must not be taken for a missing entry, which would
    // give 3.
    QTest::newRow("all read") << QByteArray(R"({"CP40.01": {"enabled": "off", "error_penalty": 0, "3": "off"}})")
                              << "off" << 0 << "off";
    // A missing entry gives the default, but a present one with unknown text does not: "yes" reads
    // as off although the default is on.
    QTest::newRow("unknown on/off text reads off") << QByteArray(R"({"CP40.01": {"enabled": "yes"}})") << "off" << 3
                                                  << "on";
}

void tst_CounterpointRuleBase::readingSettings()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, enabled);
    QFETCH(int, penalty);
    QFETCH(QString, option3);

    R_CP40_01 rule;
    // Values of an earlier read never survive the next one.
    rule.fromJson(parse(R"({"CP40.01": {"enabled": "off", "error_penalty": 9, "3": "off"}})"));
    // The first read left off, 9 and off behind. With the row that gives only a penalty of 5, this
    // read must turn the 9 into 5 and also bring the two switches back to on.
    rule.fromJson(QJsonDocument::fromJson(settings).object());
    QCOMPARE(rule.enabled.value, enabled);
    QCOMPARE(rule.errorPenalty.value, penalty);
    QCOMPARE(rule.option3.value, option3);
    // No row sets marking_enabled, so it stands at its default throughout.
    QCOMPARE(rule.markingEnabled.value, QStringLiteral("on"));
}

void tst_CounterpointRuleBase::resultStartsFromRule()
{
    R_CP01_02 rule;
    // The values differ from the rule's defaults of on, 3 and 3, so the checks below can tell a
    // copy of the current settings from a copy of the defaults.
    rule.fromJson(parse(R"({"CP01.02": {"marking_enabled": "off", "error_penalty": 4, "error_general_max_marks": 7}})"));
    const RuleResult result = rule.makeResult();
    QCOMPARE(result.ruleId, QStringLiteral("CP01.02"));
    // A new result is unfinished: not applicable, with bar and beat at -1 and an empty message.
    // Setting a status later settles the place and writes the trace line.
    QCOMPARE(result.status, qint32(RuleResult::NotApplicable));
    QCOMPARE(result.failureId, -1);
    QCOMPARE(result.bar, -1);
    QCOMPARE(result.beat, -1);
    QVERIFY(result.message().isEmpty());
    QVERIFY(result.marks.isEmpty());
    QCOMPARE(result.errorType, QStringLiteral("Ties %: Bar lines"));
    QCOMPARE(result.errorDesc, rule.errorDesc);
    QVERIFY(result.errorDetail.isEmpty());
    QCOMPARE(result.errorPenalty, 4);
    QVERIFY(result.generalRule);
    QCOMPARE(result.generalMaxMarks, 7);
    QVERIFY(!result.markingEnabled);
    QVERIFY(!result.markAtEndNote);

    // The counterpart to the rule above: these flags come from the rule's declaration and not from
    // its settings, and the two rules differ in generalRule and markAtEndNote.
    const R_CP40_01 motion;
    const RuleResult pair = motion.makeResult();
    QVERIFY(pair.markAtEndNote);
    QVERIFY(pair.pairCantusMark);
    QVERIFY(!pair.generalRule);
    QVERIFY(pair.markingEnabled);
}

void tst_CounterpointRuleBase::declarations_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<int>("penalty");
    QTest::addColumn<int>("generalMax");
    QTest::addColumn<bool>("general");
    QTest::addColumn<int>("markType");
    QTest::addColumn<int>("colorRole");
    QTest::addColumn<int>("lineStyle");
    QTest::addColumn<int>("arrows");
    // Holds only the options after the four shared ones, in the order they are declared.
    QTest::addColumn<QStringList>("ownOptions");

    using G = RuleBase::Group;
    QTest::newRow("CP01.01") << "CP01.01" << int(G::Rhythm) << "on" << -1 << 3 << false << 1 << 59 << 0 << 0
                             << QStringList{};
    QTest::newRow("CP01.02") << "CP01.02" << int(G::Rhythm) << "on" << 3 << 3 << true << 1 << 59 << 0 << 0
                             << QStringList{"1"};
    QTest::newRow("CP20.03") << "CP20.03" << int(G::StartAndEnd) << "on" << 3 << 3 << false << 2 << 59 << 0 << 2
                             << QStringList{};
    // The look given here, colour role 56, line style 1 and arrows 3, is also what the marks test
    // expects on a mark made by this rule.
    QTest::newRow("CP30.01") << "CP30.01" << int(G::Vertical) << "on" << 1 << 3 << false << 0 << 56 << 1 << 3
                             << QStringList{};
    QTest::newRow("CP30.02") << "CP30.02" << int(G::Vertical) << "on" << 3 << 3 << false << 5 << 59 << 0 << 0
                             << QStringList{"1", "1a", "2", "3", "4", "5", "6"};
    QTest::newRow("CP40.05") << "CP40.05" << int(G::PerfectConsonances) << "on" << 3 << 3 << false << 0 << 56 << 2
                             << 0 << QStringList{"1", "2", "3", "4"};
    QTest::newRow("CP40.10") << "CP40.10" << int(G::Vertical) << "on" << 2 << 3 << false << 0 << 57 << 0 << 2
                             << QStringList{};
    QTest::newRow("CP50.03") << "CP50.03" << int(G::Vertical) << "on" << -1 << 3 << true << 1 << 59 << 0 << 0
                             << QStringList{"1", "2", "2a", "3", "3a", "4", "5"};
    // One of the two listed rules that are off by default. The test plants "on" for them before
    // the reset, and "off" for the others.
    QTest::newRow("CP60.02") << "CP60.02" << int(G::Melody) << "off" << 2 << 3 << false << 0 << 57 << 0 << 2
                             << QStringList{};
    // The keys stand in declared order, not sorted: "2m" comes before "2", and "4dm" before "4di".
    QTest::newRow("CP60.06") << "CP60.06" << int(G::Melody) << "on" << 2 << 3 << false << 4 << 54 << 0 << 0
                             << QStringList{"1", "2m", "2", "4", "4a", "4b", "4c", "4d", "4dm", "4di"};
    // Close to CP60.06 but not the same: it has a "3" and lacks "2m" and "4dm".
    QTest::newRow("CP60.07") << "CP60.07" << int(G::Melody) << "off" << 2 << 3 << false << 4 << 54 << 0 << 0
                             << QStringList{"1", "2", "3", "4", "4a", "4b", "4c", "4d", "4di"};
    QTest::newRow("CP60.08") << "CP60.08" << int(G::Melody) << "on" << 2 << 3 << false << 0 << 57 << 1 << 2
                             << QStringList{"1"};
    QTest::newRow("CP60.13") << "CP60.13" << int(G::Melody) << "on" << 1 << 3 << false << 0 << 57 << 1 << 2
                             << QStringList{"1"};
    // The one row whose maximum marks are not 3, and one of those with a penalty of -1, so it
    // shows that a reset goes back to the rule's own values and not to common ones.
    QTest::newRow("CP60.15") << "CP60.15" << int(G::Melody) << "on" << -1 << 10 << true << 1 << 59 << 0 << 0
                             << QStringList{"1", "2", "3a", "3b", "4", "4a", "4b"};
}

void tst_CounterpointRuleBase::declarations()
{
    QFETCH(QString, id);
    QFETCH(int, group);
    QFETCH(QString, enabled);
    QFETCH(int, penalty);
    QFETCH(int, generalMax);
    QFETCH(bool, general);
    QFETCH(int, markType);
    QFETCH(int, colorRole);
    QFETCH(int, lineStyle);
    QFETCH(int, arrows);
    QFETCH(QStringList, ownOptions);

    RuleSet set;
    // The lookup by id is part of the test, and a null result ends the row before the pointer is
    // used.
    RuleBase *rule = set.rule(id);
    QVERIFY(rule);
    QCOMPARE(rule->key(), id);
    QCOMPARE(rule->group, group);
    QCOMPARE(rule->generalRule != 0, general);
    QCOMPARE(rule->markType, markType);
    QCOMPARE(rule->markColorRole, colorRole);
    QCOMPARE(rule->markLineStyle, lineStyle);
    QCOMPARE(rule->markArrows, arrows);
    // The weight is the same for the listed rules, so it has no column.
    QCOMPARE(rule->markWeight, 2);
    // Skips enabled, marking_enabled, error_penalty and error_general_max_marks, which
    // settingsJsonShape checks.
    QCOMPARE(optionKeys(*rule).mid(4), ownOptions);
    // Changed defaults are defaults: a reset after reading other values restores them.
    rule->fromJson(QJsonObject{{id, QJsonObject{{"enabled", enabled == "on" ? "off" : "on"}, {"error_penalty", 99},
                                                {"error_general_max_marks", 99}}}});
    // Without this call the checks below would meet the planted 99s. For CP60.15 it must bring
    // back -1 and 10.
    rule->reset();
    QCOMPARE(rule->enabled.value, enabled);
    QCOMPARE(rule->errorPenalty.value, penalty);
    QCOMPARE(rule->errorGeneralMaxMarks.value, generalMax);
    // A declared rule reports nothing yet.
    QVERIFY(rule->failures().isEmpty());
}

void tst_CounterpointRuleBase::choiceAndTriadOptions()
{
    R_CP60_06 recovery;
    QCOMPARE(recovery.option1.label, QStringLiteral("Apply to leaps greater than"));
    // A choice has a stored key, read by valueText, and a label for display, read by valueLabel.
    QCOMPARE(recovery.option1.valueLabel(), QStringLiteral("3rd"));
    QCOMPARE(recovery.option2m.valueText(), QStringLiteral("contrary"));
    QCOMPARE(recovery.option2m.values.at(1).first, QStringLiteral("any"));
    QCOMPARE(recovery.option2.valueLabel(), QStringLiteral("2nd"));
    QCOMPARE(recovery.option4di.valueLabel(), QStringLiteral("2nd"));
    QCOMPARE(recovery.option4b.key(), QStringLiteral("4b"));
    QCOMPARE(recovery.option4b.label, QStringLiteral("3rd followed by a 4th"));
    QCOMPARE(recovery.option4b.value, QStringLiteral("on"));
    QCOMPARE(recovery.option4b.extension, QStringLiteral("3rd,4th"));
    // Steps are one less than the interval's number: the extension "3rd,4th" gives 2 for the 3rd
    // and 3 for the 4th.
    QCOMPARE(recovery.option4b.firstLeapSteps, 2);
    QCOMPARE(recovery.option4b.secondLeapSteps, 3);

    // The option is built from one text, and the "[default: off]" at its end sets the value. With
    // no extension there are no leaps to derive, so both step counts are -1.
    const R_CP60_06::ExtCheckBoxOption plain(QStringLiteral("4a: 2 consecutive 3rds [default: off]"));
    QCOMPARE(plain.value, QStringLiteral("off"));
    QVERIFY(plain.extension.isEmpty());
    QVERIFY(plain.firstLeap.isEmpty());
    QCOMPARE(plain.firstLeapSteps, -1);
    QCOMPARE(plain.secondLeapSteps, -1);

    // Stored as a check box and as the selected choice's key.
    recovery.fromJson(parse(R"({"CP60.06": {"4b": "off", "2m": "any", "1": "4th"}})"));
    QJsonObject written;
    recovery.toJson(written);
    const QJsonObject settings = written.value("CP60.06").toObject();
    QCOMPARE(settings.value("4b").toString(), QStringLiteral("off"));
    QCOMPARE(settings.value("2m").toString(), QStringLiteral("any"));
    QCOMPARE(settings.value("1").toString(), QStringLiteral("4th"));
    // The JSON read above has no "4di", so its default is written out: toJson writes options
    // whether or not they were read.
    QCOMPARE(settings.value("4di").toString(), QStringLiteral("2nd"));
    // Switching the option off changes its value only; the leap sizes belong to the declaration
    // and stay.
    QCOMPARE(recovery.option4b.secondLeapSteps, 3);
}

void tst_CounterpointRuleBase::textsTranslatedInTheirContext()
{
    // CP01.02 takes its error type from the context R_CP01_01, not from one named after its own
    // class. The second entry is a decoy that would show up if the class name were used.
    TStubTranslator translator({{{"R_CP01_01", "Ties %: Bar lines"}, QStringLiteral("Bindungen %: Taktstriche")},
                                {{"R_CP01_02", "Ties %: Bar lines"}, QStringLiteral("wrong context")},
                                {{"R_CP40_01", "Parallel Unison"}, QStringLiteral("Einklangsparallele")}});
    // The rules must be built while the translator is installed, because they fetch the
    // translation in their constructors. The checks run after its removal and still find the
    // German texts.
    QCoreApplication::installTranslator(&translator);
    const R_CP01_02 ties;
    const R_CP40_01 unison;
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(ties.errorType, QStringLiteral("Bindungen %: Taktstriche"));
    // Only errorType is translated; name and shortName keep the source text.
    QCOMPARE(ties.name, QStringLiteral("Ties %: Bar lines"));
    QCOMPARE(unison.errorType, QStringLiteral("Einklangsparallele"));
    QCOMPARE(unison.shortName, QStringLiteral("Parallel Unison"));
}

// Creates a QCoreApplication without a GUI, which installTranslator needs.
QTEST_GUILESS_MAIN(tst_CounterpointRuleBase)
#include "tst_counterpoint_rule_base.moc"
