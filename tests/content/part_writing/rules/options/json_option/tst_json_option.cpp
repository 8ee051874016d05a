/*
 * Runs a small option tree through loading, resetting and saving as JSON. The root's key selects
 * an object and the leaf's key a value inside it, so {"4P03.02":{"1":"b"}} puts "b" in the leaf.
 * Loading and saving follow different rules: a load replaces the leaf's value even when its key is
 * missing, while a save leaves out a leaf that is at its default. Every test builds its own tree,
 * so no state passes from one to the next.
 */
#include "content/part_writing/rules/options/json_option.h"

#include <QtCore/QJsonDocument>
#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// A rule's option tree: a root keyed by the rule id with one choice under it.
struct SpacingTree
{
    // Members are built in declaration order, so the root must stand before the choice that takes
    // its address as parent. Passing that address is also what puts the choice among the root's
    // children.
    JsonOption root{"4P03.02", QJsonValue(), nullptr};
    ComboOption largest{"1",
                        "Largest interval in a single chord",
                        {{"a", "Between any voices"}, {"b", "Between bass - tenor"}, {"c", "Soprano/Alto"}},
                        QJsonValue(QStringLiteral("a")),
                        &root};
};

QJsonObject object(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

class tst_JsonOption : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void children();
    void fromJson_data();
    void fromJson();
    void toJsonWritesOnlyChanges();
};

void tst_JsonOption::children()
{
    SpacingTree tree;
    QCOMPARE(tree.root.children(), QList<JsonOption *>{&tree.largest});
    QVERIFY(tree.largest.children().isEmpty());
    QCOMPARE(tree.root.key(), QStringLiteral("4P03.02"));
    QCOMPARE(tree.largest.key(), QStringLiteral("1"));
}

void tst_JsonOption::fromJson_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<int>("currentIndex");

    QTest::newRow("choice b") << QByteArray(R"({"4P03.02":{"1":"b"}})") << QJsonValue("b") << 1;
    // The text "z" stays as the value although no choice has that key; only the index -1 tells
    // that nothing is selected.
    QTest::newRow("unknown key kept, no choice") << QByteArray(R"({"4P03.02":{"1":"z"}})") << QJsonValue("z") << -1;
    QTest::newRow("number kept, no choice") << QByteArray(R"({"4P03.02":{"1":2}})") << QJsonValue(2) << -1;
    QTest::newRow("missing leaf gives default") << QByteArray(R"({"4P03.02":{}})") << QJsonValue("a") << 0;
    QTest::newRow("node not an object") << QByteArray(R"({"4P03.02":"b"})") << QJsonValue("a") << 0;
    QTest::newRow("missing node") << QByteArray(R"({})") << QJsonValue("a") << 0;
}

void tst_JsonOption::fromJson()
{
    QFETCH(QByteArray, json);
    SpacingTree tree;
    // No row expects "c", so a load that left the leaf untouched would fail in each of them.
    tree.largest.value = QStringLiteral("c");
    // A list of option pointers, as a rule holds it, loads the leaf from the rule's object.
    tree.root.fromJson(object(json));
    QTEST(tree.largest.value, "value");
    QTEST(tree.largest.currentIndex(), "currentIndex");
    QCOMPARE(tree.largest.isValue(QStringLiteral("b")), tree.largest.value == QJsonValue("b"));
    // Reset gives the leaf its default again, through the node or the leaf itself.
    tree.root.reset();
    QCOMPARE(tree.largest.value, QJsonValue("a"));
    tree.largest.value = QStringLiteral("b");
    tree.largest.reset();
    QCOMPARE(tree.largest.value, QJsonValue("a"));
}

void tst_JsonOption::toJsonWritesOnlyChanges()
{
    SpacingTree tree;
    QJsonObject atDefault;
    tree.root.toJson(atDefault);
    // At the default not even an empty "4P03.02" object is written.
    QVERIFY(atDefault.isEmpty());
    tree.largest.toJson(atDefault);
    QVERIFY(atDefault.isEmpty());

    tree.largest.value = QStringLiteral("c");
    QJsonObject changed;
    tree.root.toJson(changed);
    QCOMPARE(changed, object(R"({"4P03.02":{"1":"c"}})"));

    SpacingTree other;
    other.root.fromJson(changed);
    QVERIFY(other.largest.isValue(QStringLiteral("c")));
}

QTEST_GUILESS_MAIN(tst_JsonOption)
#include "tst_json_option.moc"
