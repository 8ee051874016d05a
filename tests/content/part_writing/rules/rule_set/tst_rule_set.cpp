/*
 * Checks the full set of rules: its fixed order, the link between the list and the named members,
 * and how stored settings are read, filtered and written back. Settings travel under
 * "rule_settings" as one object per rule id, which holds that rule's options by key. Loading takes
 * over only known rules and known options, and saving writes an entry for every rule, so what
 * comes out has the same shape whatever went in.
 */
#include "content/part_writing/rules/rule_base.h"
#include "content/part_writing/rules/rule_set.h"

#include <QtCore/QJsonArray>
#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// Drops the outer "rule_settings" level, so the tests can look rules up directly by id. If that
// key were missing, the object would be empty.
QJsonObject written(const RuleSet &set)
{
    QJsonObject object;
    set.toJson(object);
    return object.value(QStringLiteral("rule_settings")).toObject();
}

} // namespace

class tst_RuleSet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fixedOrder();
    void membersAreTheListed();
    void fromJson_data();
    void fromJson();
    void resetRestoresDefaults();
};

void tst_RuleSet::fixedOrder()
{
    const RuleSet set;
    QStringList ids;
    for (const RuleBase *rule : set.rules)
        ids.append(rule->id);
    // The ids are the keys of stored documents and of "solo": their order is the analysis'.
    const QStringList expected{"4P01.01", "4P01.02", "4P02",    "4P03.01", "4P03.02", "4P03.03", "4P04.01", "4P04.02",
                               "4P04.03", "4P04.04", "4P04.05", "4P05.01", "4P05.02", "4P05.03", "4P05.04", "4P05.05",
                               "4P06.01", "4P10.01", "4P11.01", "4P12.01", "4P13.01", "4P14.01", "4P15.01", "4P16.01",
                               "4P17.01", "4P17.02", "4P17.03", "4P18.01", "4P18.02", "4P19.01", "4P20.01", "4P21.01",
                               "4P22.01", "4P23.01", "4P23.02", "4P23.03", "4P23.04", "4P40.04", "4P40.06", "4P40.08"};
    // Compares the ids in sequence, so adding, removing or moving a rule fails here until the list
    // above is changed with it.
    QCOMPARE(ids, expected);
    QCOMPARE(set.key(), QStringLiteral("rule_settings"));
}

void tst_RuleSet::membersAreTheListed()
{
    const RuleSet set;
    // Compares addresses: the list points at the set's own members, so an option changed through
    // either one is seen through the other. The positions checked are the first, one in the middle
    // and the last of the 40.
    QCOMPARE(set.rules.at(0), &set.r4P01_01);
    QCOMPARE(set.rules.at(16), &set.r4P06_01);
    QCOMPARE(set.rules.at(39), &set.r4P40_08);
    QCOMPARE(set.r4P06_01.id, QStringLiteral("4P06.01"));
}

void tst_RuleSet::fromJson_data()
{
    QTest::addColumn<QJsonObject>("settings");
    QTest::addColumn<QString>("ruleId");
    QTest::addColumn<QJsonObject>("entry");
    // Every known rule is written, also with nothing in it.
    QTest::addColumn<bool>("written");

    const QString ranges = QStringLiteral("soprano: D4-A5, alto: G3-D5, tenor: C3-G4, bass: E2-D4");
    QTest::newRow("stored value") << QJsonObject{{"4P02", QJsonObject{{"1", ranges}}}} << "4P02"
                                  << QJsonObject{{"1", ranges}} << true;
    // Besides "zz", "enabled" is dropped as well: only keys that belong to one of the rule's
    // options survive a load and a save.
    QTest::newRow("unknown option key dropped")
        << QJsonObject{{"4P02", QJsonObject{{"1", ranges}, {"zz", "on"}, {"enabled", false}}}} << "4P02"
        << QJsonObject{{"1", ranges}} << true;
    QTest::newRow("unknown rule dropped") << QJsonObject{{"4P99.01", QJsonObject{{"1", "on"}}}} << "4P99.01"
                                          << QJsonObject() << false;
    QTest::newRow("solo dropped") << QJsonObject{{"solo", QJsonArray{"4P02"}}} << "solo" << QJsonObject() << false;
    // A text in place of the rule's object counts as no settings at all. The text is not taken as
    // the value of option "1", and the default ranges are written.
    QTest::newRow("rule not an object gives its defaults")
        << QJsonObject{{"4P02", "soprano: D4-A5"}} << "4P02"
        << QJsonObject{{"1", "soprano: C4-G5, alto: G3-D5, tenor: C3-G4, bass: E2-D4"}} << true;
    // This rule's option is a tree, which is written only when it differs from its default. The
    // other options appear at their default too.
    QTest::newRow("tree choice stored when changed") << QJsonObject{{"4P03.02", QJsonObject{{"1", "b"}}}} << "4P03.02"
                                                     << QJsonObject{{"1", "b"}} << true;
    QTest::newRow("rule without options") << QJsonObject{{"4P14.01", QJsonObject{{"1", "on"}}}} << "4P14.01"
                                          << QJsonObject() << true;
}

void tst_RuleSet::fromJson()
{
    QFETCH(QJsonObject, settings);
    QFETCH(QString, ruleId);
    QFETCH(QJsonObject, entry);
    RuleSet set;
    set.fromJson(QJsonObject{{"rule_settings", settings}});
    const QJsonObject out = written(set);
    // The count is 40 for every row, since unknown ids add nothing and rules missing from the
    // settings are still written.
    QCOMPARE(out.size(), 40);
    QTEST(out.contains(ruleId), "written");
    // An id that is not there also reads as an empty object here. The check with contains is what
    // separates a dropped rule from a known rule without options.
    QCOMPARE(out.value(ruleId).toObject(), entry);
}

void tst_RuleSet::resetRestoresDefaults()
{
    RuleSet set;
    const QJsonObject defaults = written(set);
    // Change one option of every rule that has options; each change must show.
    for (const RuleBase *rule : set.rules) {
        const QJsonObject ruleDefaults = defaults.value(rule->id).toObject();
        QJsonObject changed;
        for (auto it = ruleDefaults.begin(); it != ruleDefaults.end(); ++it) {
            // Only options written as "on" are turned to "off". Texts such as the voice ranges are
            // not in the changed object, and a missing key loads the default, so they stay as they
            // were.
            if (it.value() == QJsonValue("on"))
                changed.insert(it.key(), "off");
        }
        for (OptionInterface *option : rule->options)
            option->fromJson(changed);
    }
    // A tree option at its default writes nothing, so the loop finds no key to change for it, and
    // its choice has to be set by hand.
    set.r4P03_02.options.at(0)->fromJson(QJsonObject{{"1", "c"}});
    // Without this check the last comparison could hold simply because nothing had been changed.
    QVERIFY(written(set) != defaults);
    set.reset();
    QCOMPARE(written(set), defaults);
}

QTEST_GUILESS_MAIN(tst_RuleSet)
#include "tst_rule_set.moc"
