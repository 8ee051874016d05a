/*
 * Checks the five species rule sets by reading JSON documents into them, writing them out again
 * and comparing both the stored values and the live objects. The helpers address an option by
 * species number, rule key and option key, so the default tables and the round trips look at
 * settings in their stored form. Each test builds its own sets and does not depend on another
 * having run. Within a test the order matters: several read two documents in a row to show that
 * the second one replaces what the first left behind.
 */
#include "content/counterpoint/analysis/question_type.h"
#include "content/counterpoint/rules/species_rule_sets.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

using namespace TCounterpoint;

namespace {

// The index is the species number minus one, matching the order of ruleSets. The first species has
// the key without a suffix.
const QStringList speciesKeys{"rule_settings", "rule_settings_second_species", "rule_settings_third_species",
                              "rule_settings_fourth_species", "rule_settings_fifth_species"};

// Text that does not parse, or whose top level is not an object, gives an empty object here and no
// error.
QJsonObject parse(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

QJsonObject written(const SpeciesRuleSets &sets)
{
    // Starting from an empty object means that whatever the result holds was put there by toJson.
    QJsonObject document;
    sets.toJson(document);
    return document;
}

// The stored value of one option of one rule in one species' settings.
QJsonValue storedOption(const QJsonObject &document, int species, const QString &rule, const QString &option)
{
    // Species count from 1, so species 4 reads speciesKeys.at(3), the fourth species' key. A
    // missing set, rule or option ends as an undefined value, which equals none of the expected
    // strings or numbers.
    return document.value(speciesKeys.at(species - 1)).toObject().value(rule).toObject().value(option);
}

// The keys come in the order of set.rules, so callers must list the rules they expect in that
// order too.
QStringList enabledRules(const RuleSet &set)
{
    QStringList keys;
    for (const RuleBase *rule : set.rules) {
        if (rule->enabled.isOn())
            keys.append(rule->key());
    }
    return keys;
}

} // namespace

// The five species rule sets: their fixed rule order, the per-species defaults as a stored
// document holds them, and reading documents whose species keys are present or missing.
class tst_CounterpointSpeciesRuleSets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setsAndRuleOrder();
    void speciesDefaults_data();
    void speciesDefaults();
    void documentShape();
    void readingDocuments_data();
    void readingDocuments();
    void solo_data();
    void solo();
    void storedIdentityReadNotWritten();
    void setForQuestion();
};

void tst_CounterpointSpeciesRuleSets::setsAndRuleOrder()
{
    const SpeciesRuleSets sets;
    QCOMPARE(sets.key(), QStringLiteral("species_rule_settings"));
    QCOMPARE(sets.ruleSets.size(), 5);
    const QStringList names{"1st Sp.", "2nd Sp.", "3rd Sp.", "4th Sp.", "5th Sp."};
    for (int index = 0; index < 5; ++index) {
        QCOMPARE(sets.ruleSets.at(index)->name, names.at(index));
        QCOMPARE(sets.ruleSets.at(index)->key(), speciesKeys.at(index));
    }

    // These are 40 keys, and the numbering has a gap: CP60.15 follows CP60.13 directly. A new rule
    // has to be entered at its exact place, since the whole list is compared.
    const QStringList order{"CP01.01", "CP01.02", "CP10.01", "CP10.02", "CP10.03", "CP20.01", "CP20.02", "CP20.03",
                            "CP20.04", "CP30.01", "CP30.02", "CP30.03", "CP30.04", "CP40.01", "CP40.02", "CP40.03",
                            "CP40.04", "CP40.05", "CP40.06", "CP40.07", "CP40.08", "CP40.09", "CP40.10", "CP50.01",
                            "CP50.02", "CP50.03", "CP60.01", "CP60.02", "CP60.03", "CP60.04", "CP60.05", "CP60.06",
                            "CP60.07", "CP60.08", "CP60.09", "CP60.10", "CP60.11", "CP60.12", "CP60.13", "CP60.15"};
    const RuleSet &set = sets.third;
    QStringList keys;
    for (const RuleBase *rule : set.rules)
        keys.append(rule->key());
    QCOMPARE(keys, order);
    // The set's options: version, marks per note, feedback, then the rules in that order.
    QCOMPARE(set.options.size(), 43);
    QCOMPARE(set.options.at(0)->key(), QStringLiteral("_counterpoint_ruleset_version"));
    QCOMPARE(set.options.at(1)->key(), QStringLiteral("max_marks_per_note"));
    QCOMPARE(set.options.at(2)->key(), QStringLiteral("feedback"));
    // Pointers are compared, so the options must hold the same rule objects as set.rules and not
    // copies. With three other options in front, the 40 rules fill indexes 3 to 42.
    QCOMPARE(set.options.at(3), set.rules.first());
    QCOMPARE(set.options.last(), set.rules.last());

    QStringList perfect;
    for (const RuleBase *rule : set.rulesInGroup(RuleBase::PerfectConsonances))
        perfect.append(rule->key());
    // Index 13 is CP40.01, and eight entries from there end at CP40.08. CP40.09 and CP40.10
    // therefore lie outside this group in spite of their number.
    QCOMPARE(perfect, order.mid(13, 8));
}

void tst_CounterpointSpeciesRuleSets::speciesDefaults_data()
{
    QTest::addColumn<int>("species");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("option");
    // The column holds a QJsonValue because the stored type counts: switches are the strings "on"
    // and "off", while marks and limits are numbers.
    QTest::addColumn<QJsonValue>("value");

    // Several options are asked of more than one species, so a single value shared by all sets
    // would fail some row. The maximum marks of CP01.02, for example, are 0, 10 and 3 for species
    // 1, 4 and 5.
    QTest::newRow("1 ties off") << 1 << "CP01.02" << "enabled" << QJsonValue("off");
    QTest::newRow("4 ties on") << 4 << "CP01.02" << "enabled" << QJsonValue("on");
    QTest::newRow("1 ties max marks") << 1 << "CP01.02" << "error_general_max_marks" << QJsonValue(0);
    QTest::newRow("4 ties max marks") << 4 << "CP01.02" << "error_general_max_marks" << QJsonValue(10);
    QTest::newRow("5 ties max marks") << 5 << "CP01.02" << "error_general_max_marks" << QJsonValue(3);
    QTest::newRow("2 parallel 5th beat 3-3 off") << 2 << "CP40.02" << "3" << QJsonValue("off");
    QTest::newRow("4 contrary 8ve beat 3-3 on") << 4 << "CP40.07" << "3" << QJsonValue("on");
    QTest::newRow("3 unequal 5th beat 3-3 off") << 3 << "CP40.08" << "3" << QJsonValue("off");
    QTest::newRow("1 hidden 8ve beat 1-1 on") << 1 << "CP40.05" << "1" << QJsonValue("on");
    QTest::newRow("2 hidden 5th beat 1-1 off") << 2 << "CP40.04" << "1" << QJsonValue("off");
    // Same species and option as the row before but another rule: switching option 1 off for
    // CP40.04 must leave it on for CP40.02.
    QTest::newRow("2 parallel 5th beat 1-1 kept") << 2 << "CP40.02" << "1" << QJsonValue("on");
    QTest::newRow("1 dissonance off") << 1 << "CP50.03" << "enabled" << QJsonValue("off");
    QTest::newRow("3 dissonance on, not checked") << 3 << "CP50.03" << "1" << QJsonValue("off");
    QTest::newRow("4 dissonance checked") << 4 << "CP50.03" << "1" << QJsonValue("on");
    QTest::newRow("2 dissonance share") << 2 << "CP50.03" << "3a" << QJsonValue(10);
    QTest::newRow("5 dissonance share") << 5 << "CP50.03" << "3a" << QJsonValue(20);
    QTest::newRow("4 suspensions") << 4 << "CP50.03" << "4" << QJsonValue("on");
    QTest::newRow("2 passing tones") << 2 << "CP50.03" << "5" << QJsonValue("on");
    QTest::newRow("3 passing tones") << 3 << "CP50.03" << "5" << QJsonValue("off");
    QTest::newRow("1 dissonance max marks") << 1 << "CP50.03" << "error_general_max_marks" << QJsonValue(0);
    QTest::newRow("2 dissonance max marks") << 2 << "CP50.03" << "error_general_max_marks" << QJsonValue(10);
    QTest::newRow("3 repeats off") << 3 << "CP60.01" << "enabled" << QJsonValue("off");
    QTest::newRow("2 repeats none permitted") << 2 << "CP60.01" << "1" << QJsonValue(0);
    QTest::newRow("5 repeats one permitted") << 5 << "CP60.01" << "1" << QJsonValue(1);
    QTest::newRow("4 stagnation") << 4 << "CP60.11" << "1" << QJsonValue(3);
    QTest::newRow("1 stagnation") << 1 << "CP60.11" << "1" << QJsonValue(2);
    QTest::newRow("1 leap placement off") << 1 << "CP60.13" << "enabled" << QJsonValue("off");
    QTest::newRow("2 leap placement on") << 2 << "CP60.13" << "enabled" << QJsonValue("on");
    QTest::newRow("2 contrast max leaps") << 2 << "CP60.15" << "4b" << QJsonValue(4);
    QTest::newRow("3 contrast max leaps") << 3 << "CP60.15" << "4b" << QJsonValue(3);
    QTest::newRow("every species: 6ths off") << 3 << "CP60.02" << "enabled" << QJsonValue("off");
    QTest::newRow("every species: approach off") << 5 << "CP60.07" << "enabled" << QJsonValue("off");
}

void tst_CounterpointSpeciesRuleSets::speciesDefaults()
{
    QFETCH(int, species);
    QFETCH(QString, rule);
    QFETCH(QString, option);
    QFETCH(QJsonValue, value);

    SpeciesRuleSets sets;
    // Nothing has been read yet, so this is the value the constructor gives.
    QCOMPARE(storedOption(written(sets), species, rule, option), value);
    // Species values are defaults: reading {} after other values gives them back.
    QJsonObject changed = written(sets);
    // The option is changed in all five sets, although the row asks about one species only.
    for (const QString &key : speciesKeys) {
        QJsonObject set = changed.value(key).toObject();
        QJsonObject settings = set.value(rule).toObject();
        // The replacement always differs from the expected value: "on" becomes "off", any other
        // string becomes "on", and a number grows by 7, so 0 becomes 7 and 10 becomes 17.
        settings.insert(option, value.isString() ? QJsonValue(value.toString() == "on" ? "off" : "on")
                                                 : QJsonValue(value.toInt() + 7));
        // QJsonObject hands out copies, so the edited rule has to be put back into its set and the
        // set back into the document, inner one first.
        set.insert(rule, settings);
        changed.insert(key, set);
    }
    sets.fromJson(changed);
    // Proves that the changed value was really taken over. Without this step the last comparison
    // would also pass if fromJson ignored its input.
    QVERIFY(storedOption(written(sets), species, rule, option) != value);
    sets.fromJson(QJsonObject());
    QCOMPARE(storedOption(written(sets), species, rule, option), value);
}

void tst_CounterpointSpeciesRuleSets::documentShape()
{
    const QJsonObject document = written(SpeciesRuleSets());
    // QJsonObject returns its keys sorted, which puts fifth and fourth before second and third.
    // The expected list is therefore a sorted copy, and speciesKeys keeps its species order.
    QCOMPARE(document.keys(), [] {
        QStringList keys = speciesKeys;
        keys.sort();
        return keys;
    }());
    for (const QString &key : speciesKeys) {
        const QJsonObject set = document.value(key).toObject();
        // 40 rules plus version, marks per note and feedback: each option is written, including
        // those still at their default.
        QCOMPARE(set.size(), 43);
        QCOMPARE(set.value("_counterpoint_ruleset_version"), QJsonValue(1));
        QCOMPARE(set.value("max_marks_per_note"), QJsonValue(5));
        QCOMPARE(set.value("feedback").toObject(), parse(R"({"score_in_drill": "on", "error_name": "on",
            "error_location": "on", "error_detail": "on"})"));
        QVERIFY(!set.contains("CP60.14"));
    }
}

void tst_CounterpointSpeciesRuleSets::readingDocuments_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QList<int>>("penalties");

    // CP10.01's penalty per species after reading; 3 is its default in every species.
    QTest::newRow("empty") << QByteArray("{}") << QList<int>{3, 3, 3, 3, 3};
    QTest::newRow("first species only") << QByteArray(R"({"rule_settings": {"CP10.01": {"error_penalty": 1}}})")
                                        << QList<int>{1, 3, 3, 3, 3};
    // Without any species key the top level itself is taken as the first species' settings. The 8
    // marks per note must stay in that set, which readingDocuments confirms by expecting 5 in the
    // second.
    QTest::newRow("bare set is the first species")
        << QByteArray(R"({"CP10.01": {"error_penalty": 1}, "max_marks_per_note": 8})") << QList<int>{1, 3, 3, 3, 3};
    QTest::newRow("every species")
        << QByteArray(R"({"rule_settings": {"CP10.01": {"error_penalty": 1}},
              "rule_settings_second_species": {"CP10.01": {"error_penalty": 2}},
              "rule_settings_third_species": {"CP10.01": {"error_penalty": 4}},
              "rule_settings_fourth_species": {"CP10.01": {"error_penalty": 5}},
              "rule_settings_fifth_species": {"CP10.01": {"error_penalty": 6}}})")
        << QList<int>{1, 2, 4, 5, 6};
    // A stored 0 is a real penalty and must not be mistaken for a missing value, which would give
    // 3.
    QTest::newRow("some species missing")
        << QByteArray(R"({"rule_settings_fourth_species": {"CP10.01": {"error_penalty": 0}}})")
        << QList<int>{3, 3, 3, 0, 3};
}

void tst_CounterpointSpeciesRuleSets::readingDocuments()
{
    QFETCH(QByteArray, document);
    QFETCH(QList<int>, penalties);

    SpeciesRuleSets sets;
    // Start from other values everywhere, so that a set left unread shows.
    QJsonObject other;
    // The 9 differs from every penalty in the table and from the default of 5 marks per note, so a
    // leftover cannot pass for a correct result.
    for (const QString &key : speciesKeys)
        other.insert(key, parse(R"({"CP10.01": {"error_penalty": 9}, "max_marks_per_note": 9})"));
    sets.fromJson(other);
    sets.fromJson(parse(document));
    QList<int> read;
    for (const RuleSet *set : sets.ruleSets)
        read.append(set->rule("CP10.01")->errorPenalty.value);
    QCOMPARE(read, penalties);
    // No row gives the second species its own marks per note, so the 9 read before must have gone
    // back to the default 5.
    QCOMPARE(sets.second.maxMarksPerNote.value, 5);
    // The species defaults hold wherever the document says nothing.
    QVERIFY(!sets.first.rule("CP60.13")->enabled.isOn());
    // This also covers rows whose document has a fourth species set: a rule not mentioned there
    // still gets its species default.
    QVERIFY(sets.fourth.rule("CP01.02")->enabled.isOn());
}

void tst_CounterpointSpeciesRuleSets::solo_data()
{
    QTest::addColumn<QString>("solo");
    QTest::addColumn<QStringList>("enabled");

    QTest::newRow("two rules") << "CP10.01,CP60.13" << QStringList{"CP10.01", "CP60.13"};
    // The text is split at commas without trimming, so the second entry keeps its leading blank
    // and equals no rule key.
    QTest::newRow("blank after comma matches nothing") << "CP10.01, CP60.13" << QStringList{"CP10.01"};
    QTest::newRow("case matters") << "cp10.01,CP20.01" << QStringList{"CP20.01"};
}

void tst_CounterpointSpeciesRuleSets::solo()
{
    QFETCH(QString, solo);
    QFETCH(QStringList, enabled);

    // A plain RuleSet is used here, not one of the five members of SpeciesRuleSets.
    RuleSet set;
    // Enabled in the document, yet left off by the solo list.
    set.fromJson(QJsonObject{{"rule_settings", QJsonObject{{"solo", solo},
                                                           {"CP20.02", QJsonObject{{"enabled", "on"}}},
                                                           {"CP60.02", QJsonObject{{"enabled", "on"}}}}}});
    QCOMPARE(set.solo, solo.split(','));
    // Solo works in both directions: CP20.02 and CP60.02 are switched off against their stored
    // "on", and CP60.13 is on without having an entry of its own.
    QCOMPARE(enabledRules(set), enabled);
    // An empty solo text names no rule and leaves every rule to its own setting.
    set.fromJson(QJsonObject{{"solo", ""}, {"CP60.02", QJsonObject{{"enabled", "on"}}}});
    // The settings stand at the top level this time, without the rule_settings wrapper used above;
    // a single set reads both forms.
    QVERIFY(set.solo.isEmpty());
    QVERIFY(set.rule("CP60.02")->enabled.isOn());
    QVERIFY(set.rule("CP30.01")->enabled.isOn());
    // Without solo every rule reads its own setting again: all but CP60.07, which is off
    // by default.
    set.fromJson(QJsonObject{{"CP60.02", QJsonObject{{"enabled", "on"}}}});
    QVERIFY(set.solo.isEmpty());
    // 40 rules less CP60.07 make 39, so none of the rules switched off by the earlier solo list
    // has stayed off.
    QCOMPARE(enabledRules(set).size(), 39);
    QVERIFY(!enabledRules(set).contains("CP60.07"));
    set.fromJson(QJsonObject{{"solo", "CP10.01"}});
    // The solo list read just before had left CP10.01 as the only enabled rule, so reset has to
    // clear the list and also restore the enabled values.
    set.reset();
    QVERIFY(set.solo.isEmpty());
    QVERIFY(set.rule("CP30.01")->enabled.isOn());
}

void tst_CounterpointSpeciesRuleSets::storedIdentityReadNotWritten()
{
    SpeciesRuleSets sets;
    sets.fromJson(parse(R"({"rule_settings": {"db_num": 1000004, "db_name": "Strict", "db_desc": "For exams",
        "solo": "CP10.01"}, "rule_settings_third_species": {"db_num": 12, "db_name": "Third"}})"));
    QCOMPARE(sets.first.dbNum, 1000004);
    QCOMPARE(sets.first.dbName, QStringLiteral("Strict"));
    QCOMPARE(sets.first.dbDesc, QStringLiteral("For exams"));
    QCOMPARE(sets.third.dbNum, 12);
    QCOMPARE(sets.third.dbName, QStringLiteral("Third"));
    QVERIFY(sets.third.dbDesc.isEmpty());
    // The document has no second species set, and -1 is the number of a set without a stored
    // identity.
    QCOMPARE(sets.second.dbNum, -1);

    const QJsonObject document = written(sets);
    for (const QString &key : speciesKeys) {
        const QJsonObject set = document.value(key).toObject();
        // All five sets are searched, although only the first and the third were given an identity
        // and only the first a solo list.
        for (const char *stored : {"db_num", "db_name", "db_desc", "solo"})
            QVERIFY2(!set.contains(stored), stored);
    }
    // Read back, the identity and the solo list are gone; the enabled values solo left stay.
    SpeciesRuleSets again;
    again.fromJson(document);
    QCOMPARE(again.first.dbNum, -1);
    QVERIFY(again.first.dbName.isEmpty());
    QVERIFY(again.first.solo.isEmpty());
    // The other rules were written as "off" while solo was in force, so the list is no longer
    // needed to keep them off.
    QCOMPARE(enabledRules(again.first), QStringList{"CP10.01"});
    // Writing what was just read gives the same document, so a further round trip changes nothing.
    QCOMPARE(written(again), document);
}

void tst_CounterpointSpeciesRuleSets::setForQuestion()
{
    SpeciesRuleSets sets;
    // Addresses are compared, so ruleSetFor must return a reference to the member itself. A copy
    // with equal settings would fail.
    QCOMPARE(&sets.ruleSetFor(QStringLiteral("third")), &sets.third);
    QCOMPARE(&sets.ruleSetFor(QStringLiteral("fifth")), &sets.fifth);
    // A species name that is not known falls back to the first species' set.
    QCOMPARE(&sets.ruleSetFor(QStringLiteral("sixth")), &sets.first);
    QuestionType question;
    question.species = QStringLiteral("fourth");
    QCOMPARE(&sets.ruleSetFor(question), &sets.fourth);
    // The const overload has to lead to the same member as the other one.
    const SpeciesRuleSets &constant = sets;
    QCOMPARE(&constant.ruleSetFor(question), &sets.fourth);
}

// This main creates no application object, so code tested here must not need one. The moc file is
// included after it because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(tst_CounterpointSpeciesRuleSets)
#include "tst_counterpoint_species_rule_sets.moc"
