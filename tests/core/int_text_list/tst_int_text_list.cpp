/*
 * Checks the list of number and text pairs: filling, lookup, change, sorting, copying and
 * conversion to menu actions. Lists are written as short strings; parse() builds the list, the
 * method under test works on it, and describe() turns the result back into a string to compare.
 * Values and texts may repeat, and many rows are there to fix which of the repeated entries is
 * meant.
 */
#include "core/int_text_list.h"

#include <QtCore/QMetaProperty>
#include <QtCore/QVariant>
#include <QtGui/QAction>
#include <QtTest/QtTest>

#include <memory>

namespace {

// (2, "b"), (1, "B"), (0, "a") as "2:b,1:B,0:a": compact to write in tables and to compare.
QString describe(const TIntTextList &list)
{
    QStringList parts;
    for (const TIntText &entry : list)
        parts.append(QString::number(entry.value) + QLatin1Char(':') + entry.text);
    return parts.join(QLatin1Char(','));
}

// Reverses describe(). A text must not contain a comma, which would start a new entry, but may
// contain colons: "5:a:b" gives value 5 and text "a:b". A part whose number cannot be read gets
// the value 0.
TIntTextList parse(const QString &description)
{
    TIntTextList list;
    // Without SkipEmptyParts, an empty description would give one entry with value 0 and no text
    // instead of an empty list.
    for (const QString &part : description.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qsizetype colon = part.indexOf(QLatin1Char(':'));
        list.add(part.left(colon).toInt(), part.mid(colon + 1));
    }
    return list;
}

} // namespace

class TstIntTextList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void intTextProperties();
    void fillRange_data();
    void fillRange();
    void lookups_data();
    void lookups();
    void changesActOnFirstMatch_data();
    void changesActOnFirstMatch();
    void sortByText_data();
    void sortByText();
    void views();
    void copiesAreIndependent();
    void toActions();
};

void TstIntTextList::intTextProperties()
{
    const TIntText empty;
    QCOMPARE(empty.value, 0);
    QVERIFY(empty.text.isEmpty());
    QVERIFY(TIntText(1, QStringLiteral("a")) == TIntText(1, QStringLiteral("a")));
    QVERIFY(!(TIntText(1, QStringLiteral("a")) == TIntText(2, QStringLiteral("a"))));
    // Equality respects case, whereas indexOfText() and valueOfText() ignore it.
    QVERIFY(!(TIntText(1, QStringLiteral("a")) == TIntText(1, QStringLiteral("A"))));

    // The JSON registry reaches the entry through its properties and the metatype name.
    const QMetaObject &meta = TIntText::staticMetaObject;
    // indexOfProperty() gives -1 for an unknown name, and property(-1) is an invalid property,
    // which the isValid() checks below catch.
    const QMetaProperty value = meta.property(meta.indexOfProperty("value"));
    const QMetaProperty text = meta.property(meta.indexOfProperty("text"));
    QVERIFY(value.isValid() && value.isWritable());
    QVERIFY(text.isValid() && text.isWritable());
    TIntText entry;
    QVERIFY(value.writeOnGadget(&entry, 7));
    QVERIFY(text.writeOnGadget(&entry, QStringLiteral("seven")));
    QCOMPARE(entry.value, 7);
    QCOMPARE(entry.text, QStringLiteral("seven"));
    QCOMPARE(text.readOnGadget(&entry).toString(), QStringLiteral("seven"));

    QCOMPARE(QByteArray(QMetaType::fromType<TIntText>().name()), QByteArray("TIntText"));
    QCOMPARE(QVariant::fromValue(entry).value<TIntText>(), entry);
}

void TstIntTextList::fillRange_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    QTest::newRow("bare marker") << 1 << 1 << QStringLiteral("%1") << QStringLiteral("1:1");
    QTest::newRow("from above to") << 3 << 1 << QStringLiteral("%1") << QString();
    QTest::newRow("several") << -1 << 2 << QStringLiteral("Level %1") << QStringLiteral("-1:Level -1,0:Level 0,1:Level 1,2:Level 2");
    // QString::arg() replaces the lowest-numbered marker. With one number per entry, %1 is filled
    // and %2 stays as text.
    QTest::newRow("lowest marker only") << 4 << 5 << QStringLiteral("%2 of %1") << QStringLiteral("4:%2 of 4,5:%2 of 5");
    // An int counter that runs while it is <= to would overflow after the last entry, so this row
    // guards the end of the range.
    QTest::newRow("up to INT_MAX") << INT_MAX - 1 << INT_MAX << QStringLiteral("%1")
                                   << QStringLiteral("2147483646:2147483646,2147483647:2147483647");
}

void TstIntTextList::fillRange()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, format);
    QFETCH(QString, expected);

    // Whatever was there before is replaced.
    TIntTextList list = parse(QStringLiteral("9:old"));
    list.fillRange(from, to, format);
    QCOMPARE(describe(list), expected);
}

// value and text are what is searched for; the last four columns hold the expected result of the
// method each is named after.
void TstIntTextList::lookups_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("indexOfValue");
    QTest::addColumn<QString>("textOf");
    QTest::addColumn<int>("indexOfText");
    QTest::addColumn<int>("valueOfText");

    const QString list = QStringLiteral("5:Major,7:minor,5:Augmented,9:Major");
    QTest::newRow("present") << list << 7 << QStringLiteral("minor") << 1 << QStringLiteral("minor") << 1 << 7;
    // Value 5 stands at 0 and 2, so the lookup by value gives index 0 and "Major". "Augmented"
    // stands at 2 and leads back to value 5.
    QTest::newRow("first of a repeated value") << list << 5 << QStringLiteral("Augmented") << 0 << QStringLiteral("Major") << 2 << 5;
    QTest::newRow("first of a repeated text") << list << 9 << QStringLiteral("Major") << 3 << QStringLiteral("Major") << 0 << 5;
    QTest::newRow("text in other case") << list << 9 << QStringLiteral("MINOR") << 3 << QStringLiteral("Major") << 1 << 7;
    // Case is ignored beyond ASCII as well: "üBUNG" finds "Übung".
    QTest::newRow("non-ASCII text in other case") << QStringLiteral("1:Übung") << 1 << QStringLiteral("üBUNG") << 0 << QStringLiteral("Übung") << 0 << 1;
    QTest::newRow("missing") << list << 4 << QStringLiteral("diminished") << -1 << QString() << -1 << -99;
    QTest::newRow("empty list") << QString() << 0 << QString() << -1 << QString() << -1 << -99;
}

void TstIntTextList::lookups()
{
    QFETCH(QString, list);
    QFETCH(int, value);
    QFETCH(QString, text);

    const TIntTextList entries = parse(list);
    // QTEST reads the column as the type of its first argument, so the index is converted to the
    // column's int.
    QTEST(int(entries.indexOfValue(value)), "indexOfValue");
    QTEST(entries.textOf(value), "textOf");
    QTEST(int(entries.indexOfText(text)), "indexOfText");
    // -99, not 0, so that a missing text cannot pass by returning a zero value.
    QTEST(entries.valueOfText(text, -99), "valueOfText");
}

void TstIntTextList::changesActOnFirstMatch_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("afterRemove");
    QTest::addColumn<QString>("afterSetText");

    QTest::newRow("repeated value") << 5 << QStringLiteral("7:minor,5:Augmented") << QStringLiteral("5:new,7:minor,5:Augmented");
    QTest::newRow("single value") << 7 << QStringLiteral("5:Major,5:Augmented") << QStringLiteral("5:Major,7:new,5:Augmented");
    // A value that is not in the list changes nothing; in particular, setText() adds no entry.
    QTest::newRow("missing value") << 4 << QStringLiteral("5:Major,7:minor,5:Augmented")
                                   << QStringLiteral("5:Major,7:minor,5:Augmented");
}

void TstIntTextList::changesActOnFirstMatch()
{
    QFETCH(int, value);

    TIntTextList removed = parse(QStringLiteral("5:Major,7:minor,5:Augmented"));
    removed.removeValue(value);
    QTEST(describe(removed), "afterRemove");

    // A fresh list, because removeValue() has already changed the other one.
    TIntTextList renamed = parse(QStringLiteral("5:Major,7:minor,5:Augmented"));
    renamed.setText(value, QStringLiteral("new"));
    QTEST(describe(renamed), "afterSetText");
}

void TstIntTextList::sortByText_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("expected");

    // "b" and "B" count as equal texts, so the value decides: 1:B comes before 2:b.
    QTest::newRow("equal but for case, by value") << QStringLiteral("2:b,1:B,0:a") << QStringLiteral("0:a,1:B,2:b");
    // Sorted by character code, "B" and "C" would come before "a".
    QTest::newRow("case does not split the alphabet") << QStringLiteral("1:b,2:C,3:a,4:B")
                                                       << QStringLiteral("3:a,1:b,4:B,2:C");
    // Entries equal in both keys keep their order; their texts differ only in case.
    QTest::newRow("stable") << QStringLiteral("3:x,1:X,1:x,1:X") << QStringLiteral("1:X,1:x,1:X,3:x");
    QTest::newRow("prefix first") << QStringLiteral("1:Seventh,2:Seven") << QStringLiteral("2:Seven,1:Seventh");
    QTest::newRow("empty") << QString() << QString();
}

void TstIntTextList::sortByText()
{
    QFETCH(QString, list);

    TIntTextList entries = parse(list);
    entries.sortByText();
    QTEST(describe(entries), "expected");
}

void TstIntTextList::views()
{
    const TIntTextList list = parse(QStringLiteral("3:c,1:a,3:again,2:b"));
    QCOMPARE(list.texts(), QStringList({QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("again"), QStringLiteral("b")}));
    // texts() and values() follow the order of the list and keep repeats, so 3 appears twice;
    // valueSet() holds it once.
    QCOMPARE(list.values(), QList<int>({3, 1, 3, 2}));
    QCOMPARE(list.valueSet(), QSet<int>({1, 2, 3}));

    // The number reserves room and creates no entries, unlike QList<T>(10), which would hold ten
    // default ones. A negative number is accepted too.
    QVERIFY(TIntTextList(10).isEmpty());
    QVERIFY(TIntTextList(10).capacity() >= 10);
    QVERIFY(TIntTextList(-1).isEmpty());
}

void TstIntTextList::copiesAreIndependent()
{
    TIntTextList original = parse(QStringLiteral("1:a,2:b"));
    TIntTextList copy = original;
    // Both changes go to the copy, one to an existing entry and one adding an entry; neither may
    // show in the original.
    copy.setText(1, QStringLiteral("changed"));
    copy.add(3, QStringLiteral("c"));
    QCOMPARE(describe(original), QStringLiteral("1:a,2:b"));
    QCOMPARE(describe(copy), QStringLiteral("1:changed,2:b,3:c"));

    // The list travels in QVariant (choice lists inside drill questions and options).
    QCOMPARE(QVariant::fromValue(original).value<TIntTextList>(), original);
}

void TstIntTextList::toActions()
{
    // The actions become children of this object and are deleted with it, so the list must not be
    // used after parent is gone.
    auto parent = std::make_unique<QObject>();
    const TIntTextList list = parse(QStringLiteral("11:Scales & Modes,4:Intervals,-2:&&"));
    const QList<QAction *> actions = list.toActions(parent.get());

    QCOMPARE(actions.size(), 3);
    // In the text of an action a single & marks the shortcut letter, so it is doubled to show as a
    // character; "&&" therefore becomes "&&&&". The value travels in data().
    QCOMPARE(actions.at(0)->text(), QStringLiteral("Scales && Modes"));
    QCOMPARE(actions.at(0)->data(), QVariant(11));
    QCOMPARE(actions.at(1)->text(), QStringLiteral("Intervals"));
    QCOMPARE(actions.at(1)->data(), QVariant(4));
    QCOMPARE(actions.at(2)->text(), QStringLiteral("&&&&"));
    QCOMPARE(actions.at(2)->data(), QVariant(-2));
    for (QAction *action : actions)
        QCOMPARE(action->parent(), parent.get());
}

QTEST_MAIN(TstIntTextList)
#include "tst_int_text_list.moc"
