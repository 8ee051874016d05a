/*
 * Checks the text form, the lookups and the walks of the List, Vector, Map and BiMap containers.
 * Containers build their text by asking each element for its own, so nesting and classes derived
 * from ToString work without extra code. Map order matters throughout: it fixes the order of the
 * text, of the visits and of the reverse side of a BiMap. The tests use local values alone and can
 * run in any order.
 */
#include "content/part_writing/model/containers.h"
#include "content/part_writing/model/voice_id.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_Containers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void texts_data();
    void texts();
    void elementsRenderThemselves();
    void pointersAsAddresses();
    void shortText_data();
    void shortText();
    void biMapReverseKeepsLastKey();
    void lookupsWithFallback();
    void walksAndFilters();
};

namespace {

// The smallest class with a text of its own, used to show that containers and toShortString go
// through the virtual toString.
class Named : public ToString
{
public:
    explicit Named(QString name = QString()) : name(std::move(name)) {}
    QString toString() const override { return name; }
    QString name;
};

// Overrides nothing and therefore shows the text that ToString itself supplies.
class Bare : public ToString
{
};

} // namespace

void tst_Containers::texts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty list") << List<int>().toString() << "[]";
    QTest::newRow("list of int") << List<int>{3, 7}.toString() << "[3, 7]";
    // An empty string still takes its place, visible as the separator before the closing bracket.
    QTest::newRow("vector of text") << Vector<QString>{QStringLiteral("a b"), QString()}.toString() << "[a b, ]";
    QTest::newRow("empty map") << Map<int, int>().toString() << "{}";
    // The entries are listed with b first, but the text follows the keys.
    QTest::newRow("map in key order")
        << Map<QString, int>{{QStringLiteral("b"), 2}, {QStringLiteral("a"), 1}}.toString() << "{a: 1, b: 2}";
    QTest::newRow("empty bimap") << BiMap<int, QString>().toString() << "forward: {}, reverse: {}";
    QTest::newRow("bimap")
        << BiMap<int, QString>(Map<int, QString>{{0, QStringLiteral("forward")}, {1, QStringLiteral("reverse")}}).toString()
        << "forward: {0: forward, 1: reverse}, reverse: {forward: 0, reverse: 1}";
    // The key text comes from VoiceID: the pair 0, 0 reads soprano and 1, 1 reads bass.
    QTest::newRow("map of voice ids") << Map<VoiceID, int>{{{1, 1}, 4}, {{0, 0}, 1}}.toString() << "{soprano: 1, bass: 4}";
    QTest::newRow("nested") << Map<int, List<int>>{{1, {2, 3}}}.toString() << "{1: [2, 3]}";
}

void tst_Containers::texts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void tst_Containers::elementsRenderThemselves()
{
    const List<Named> names{Named(QStringLiteral("soprano")), Named(QStringLiteral("alto"))};
    QCOMPARE(names.toString(), QStringLiteral("[soprano, alto]"));
    // A class without a text of its own says so, naming its type.
    const QString bare = Bare().toString();
    // Type names from typeid depend on the compiler, so the fixed ending and the class name are
    // checked separately instead of the whole text.
    QVERIFY2(bare.endsWith(QStringLiteral(" undefined toString() method")), qPrintable(bare));
    QVERIFY2(bare.contains(QStringLiteral("Bare")), qPrintable(bare));
    const QString type = TypeIndex(typeid(int)).toString();
    QVERIFY2(type.startsWith(QStringLiteral("int (")) && type.endsWith(QLatin1Char(')')), qPrintable(type));
}

void tst_Containers::pointersAsAddresses()
{
    int a = 0;
    const List<int *> pointers{&a, nullptr};
    const QString text = pointers.toString();
    QVERIFY2(text.startsWith(QStringLiteral("[0x")), qPrintable(text));
    // The first element reads like "[0x1f40". Cutting at the first separator and dropping three
    // characters, the bracket and the prefix, leaves 1f40, which is parsed as base 16.
    QCOMPARE(text.section(QStringLiteral(", "), 0, 0).mid(3).toULongLong(nullptr, 16), quintptr(&a));
}

void tst_Containers::shortText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortText");

    QTest::newRow("long") << "soprano" << "sop";
    // Texts of fewer than three characters are returned whole, without padding.
    QTest::newRow("short") << "ab" << "ab";
    QTest::newRow("empty") << "" << "";
}

void tst_Containers::shortText()
{
    QFETCH(QString, text);
    QFETCH(QString, shortText);
    QCOMPARE(Named(text).toShortString(), shortText);
}

void tst_Containers::biMapReverseKeepsLastKey()
{
    // Although 2 is listed first, the map hands out key 1 before key 2. The reverse side is filled
    // in that order, so 2 overwrites 1 under "x" while the forward side keeps both.
    const BiMap<int, QString> map(Map<int, QString>{{2, QStringLiteral("x")}, {1, QStringLiteral("x")}});
    QCOMPARE(map.forward.size(), 2);
    QCOMPARE(map.reverse.size(), 1);
    QCOMPARE(map.reverse.value(QStringLiteral("x")), 2);
}

void tst_Containers::lookupsWithFallback()
{
    const BiMap<int, QString> map(Map<int, QString>{{1, QStringLiteral("one")}});
    QCOMPARE(map.forwardValue(1), QStringLiteral("one"));
    // Without an explicit fallback a miss returns an empty value, which looks the same as a stored
    // empty text. Pass a fallback where the difference matters.
    QCOMPARE(map.forwardValue(2), QString());
    QCOMPARE(map.forwardValue(2, QStringLiteral("none")), QStringLiteral("none"));
    QCOMPARE(map.reverseKey(QStringLiteral("one")), 1);
    QCOMPARE(map.reverseKey(QStringLiteral("two"), -1), -1);
}

void tst_Containers::walksAndFilters()
{
    const List<int> numbers{5, 6, 7, 8};
    QList<int> positions;
    // The callback also receives the position, counted from 0.
    numbers.for_each([&positions](const int &, int position) { positions.append(position); });
    QCOMPARE(positions, (QList<int>{0, 1, 2, 3}));
    // The matches come back as a new List in their original order.
    QCOMPARE(numbers.copy_if([](const int &n) { return n % 2 == 0; }), (List<int>{6, 8}));
    QVERIFY(numbers.copy_if([](const int &) { return false; }).isEmpty());
    int calls = 0;
    List<int>().for_each([&calls](const int &, int) { ++calls; });
    QCOMPARE(calls, 0);

    const Map<int, QString> map{{3, QStringLiteral("c")}, {1, QStringLiteral("a")}};
    QStringList visits;
    // Visits follow the key order, not the order of insertion, so 1 comes before 3.
    map.for_each([&visits](const int &key, const QString &value) { visits.append(QString::number(key) + value); });
    QCOMPARE(visits, (QStringList{"1a", "3c"}));
    QCOMPARE(map.keyList(), (List<int>{1, 3}));
}

// No application object is created; these tests use no event loop and no widgets.
QTEST_APPLESS_MAIN(tst_Containers)
#include "tst_containers.moc"
