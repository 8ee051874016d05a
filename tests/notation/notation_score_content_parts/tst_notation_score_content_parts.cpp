/*
 * Checks how a score fills the part entries of the content options and which selection ranges it
 * accepts. The first test puts old data into the options, calls ContentOptionsPartsGet and expects
 * voice usages that follow from the requested usage, the number of parts and the voices present.
 * The second asks RangeValid about one range per data row on a fixed two-part score. Both keep the
 * expected result in the row beside its input.
 */
#include "../notation_score_content_apply/content_fixture.h"

#include <QtTest/QtTest>

using Options = TNotationContentOptions;

// Registers the type with Qt's meta-type system, through which addColumn and QFETCH pass the
// values of a row.
Q_DECLARE_METATYPE(Options::PartsUsage)
Q_DECLARE_METATYPE(TNotationSelection)

class tst_NotationScoreContentParts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void partsGet_data();
    void partsGet();
    void rangeValid_data();
    void rangeValid();
};

void tst_NotationScoreContentParts::partsGet_data()
{
    QTest::addColumn<PartsUsage>("usage");
    QTest::addColumn<int>("parts");
    QTest::addColumn<bool>("voice2");
    QTest::addColumn<QList<int>>("voice1Usage");
    QTest::addColumn<QList<int>>("voice2Usage");

    const int notActive = int(Usage::NotActive);
    const int active = int(Usage::Active);
    const int editable = int(Usage::Editable);
    // Every part has voice 1; with voice2 the last part also has a voice 2.
    QTest::newRow("edit, one part") << PartsUsage::Edit << 1 << false << QList<int>{editable}
                                    << QList<int>{notActive};
    QTest::newRow("edit, one part of two voices") << PartsUsage::Edit << 1 << true << QList<int>{editable}
                                                  << QList<int>{editable};
    // Edit makes voices editable only when the score has a single part; with two parts, those that
    // exist become active instead. A voice that a part lacks is not active.
    QTest::newRow("edit, two parts") << PartsUsage::Edit << 2 << true << QList<int>{active, active}
                                     << QList<int>{notActive, active};
    QTest::newRow("view, one part") << PartsUsage::View << 1 << true << QList<int>{active} << QList<int>{active};
    QTest::newRow("play, two parts") << PartsUsage::Play << 2 << false << QList<int>{active, active}
                                     << QList<int>{notActive, notActive};
    QTest::newRow("no parts") << PartsUsage::Edit << 0 << false << QList<int>{} << QList<int>{};
}

void tst_NotationScoreContentParts::partsGet()
{
    QFETCH(PartsUsage, usage);
    QFETCH(int, parts);
    QFETCH(bool, voice2);
    QFETCH(QList<int>, voice1Usage);
    QFETCH(QList<int>, voice2Usage);

    TNotationScore score;
    for (int p = 0; p < parts; ++p) {
        const bool withVoice2 = voice2 && p == parts - 1;
        // The second voice has nothing in bar 0 and a half rest and a half note in bar 1, so a
        // voice found in one bar alone already counts as present.
        contentPartAdd(score, {QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("1=C")},
                       withVoice2 ? QStringList{QString(), QStringLiteral("2r 2=E")} : QStringList{});
    }
    // What the lists held before goes.
    Options options;
    options.partsUsage = usage;
    // The score has at most two parts, so an entry left at index 4 would show up in the size check
    // below.
    options.partEntry(4).percussion = true;
    options.selectionAdd(0, 0, 0, 0);
    options.barWidgets.append(TNotationBarWidgetEntry());
    score.ContentOptionsPartsGet(options);

    QVERIFY(options.selections.isEmpty());
    QVERIFY(options.barWidgets.isEmpty());
    QCOMPARE(options.partsUsage, usage);
    // A failed QCOMPARE leaves the function, so the loop reads only indexes that parts has. The
    // usage lists of a data row need one value per part as well.
    QCOMPARE(options.parts.size(), parts);
    for (int p = 0; p < parts; ++p) {
        QCOMPARE(int(options.parts.at(p).voice1), voice1Usage.at(p));
        QCOMPARE(int(options.parts.at(p).voice2), voice2Usage.at(p));
        QVERIFY(!options.parts.at(p).percussion);
    }
}

void tst_NotationScoreContentParts::rangeValid_data()
{
    QTest::addColumn<TNotationSelection>("range");
    QTest::addColumn<bool>("valid");

    // Two parts of two 4/4 bars (9,600 ticks each).
    auto range = [](int firstPart, int firstBar, int firstOffset, int lastPart, int lastBar, int lastOffset) {
        return TNotationSelection{firstPart, firstBar, firstOffset, lastPart, lastBar, lastOffset};
    };
    QTest::newRow("one bar to its end") << range(0, 0, 0, 0, 0, -1) << true;
    QTest::newRow("one event") << range(0, 0, 2400, 0, 0, 2400) << true;
    QTest::newRow("last offset before the first") << range(0, 0, 4800, 0, 0, 2400) << false;
    // -1 stands for the end of the bar although it is numerically below 9599; comparing the two
    // offsets as plain numbers would reject this range.
    QTest::newRow("the end of the bar comes after every offset") << range(1, 1, 9599, 1, 1, -1) << true;
    QTest::newRow("into the next bar") << range(0, 0, 4800, 0, 1, 0) << true;
    QTest::newRow("last bar before the first") << range(0, 1, 0, 0, 0, -1) << false;
    // The later last bar does not help: the order of the parts counts first.
    QTest::newRow("last part before the first") << range(1, 0, 0, 0, 1, -1) << false;
    // Bars are compared only when both ends lie in the same part. Going from bar 1 back to bar 0
    // fails within part 0 above, but passes here from part 0 to part 1.
    QTest::newRow("a later part may end in an earlier bar") << range(0, 1, 4800, 1, 0, 0) << true;
    QTest::newRow("no first part") << range(-1, 0, 0, 0, 0, -1) << false;
    QTest::newRow("last part after the parts") << range(0, 0, 0, 2, 0, -1) << false;
    QTest::newRow("first bar after the bars") << range(0, 2, 0, 1, 1, -1) << false;
    QTest::newRow("last bar below 0") << range(0, 0, 0, 1, -1, -1) << false;
    // Offsets in a bar of 9600 ticks run from 0 to 9599, so the length itself is already outside.
    // The last offset has the same upper limit but may also be -1.
    QTest::newRow("first offset at the bar's length") << range(0, 0, 9600, 0, 1, -1) << false;
    QTest::newRow("first offset below 0") << range(0, 0, -1, 0, 1, -1) << false;
    QTest::newRow("last offset below -1") << range(0, 0, 0, 0, 1, -2) << false;
    QTest::newRow("last offset at the bar's length") << range(0, 0, 0, 0, 1, 9600) << false;
}

void tst_NotationScoreContentParts::rangeValid()
{
    QFETCH(TNotationSelection, range);
    QFETCH(bool, valid);

    TNotationScore score;
    // The rows depend on the size of this score: parts and bars are numbered 0 and 1, which makes
    // 2 the first index out of range.
    twoPartScore(score);
    QCOMPARE(score.RangeValid(range), valid);
}

QTEST_MAIN(tst_NotationScoreContentParts)
#include "tst_notation_score_content_parts.moc"
