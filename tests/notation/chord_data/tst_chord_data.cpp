#include "notation/controls/chord_data.h"
#include "notation/music_xml/music_xml_kind_map.h"

#include <QtCore/QSet>
#include <QtTest/QtTest>

// The chord library's built-in catalogue: it stands in only for an empty library, and it
// answers the MusicXML kinds of the usual jazz chords with their symbols.
class tst_ChordData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void builtInFillsOnlyAnEmptyLibrary();
    void catalogueKeysAndNumbersAreUnique();
    void usualKindsSpellTheirSymbols_data();
    void usualKindsSpellTheirSymbols();
};

void tst_ChordData::cleanup()
{
    TChordData::instance().chords.clear();
}

void tst_ChordData::builtInFillsOnlyAnEmptyLibrary()
{
    TChordData &data = TChordData::instance();
    data.chords = {TChordDefinition{500, QStringLiteral("x"), QStringLiteral("major")}};
    QVERIFY(!data.builtInLoadIfEmpty());
    QCOMPARE(data.chords.size(), 1);
    QCOMPARE(data.chords.at(0).chordNum, 500);

    data.chords.clear();
    QVERIFY(data.builtInLoadIfEmpty());
    QCOMPARE(data.chords.size(), TChordData::builtInChords().size());
    QVERIFY(data.chords.size() > 1);
    // Filled once, a second call changes nothing.
    QVERIFY(!data.builtInLoadIfEmpty());
}

void tst_ChordData::catalogueKeysAndNumbersAreUnique()
{
    // A number met twice would make the second chord unreachable by findChord, a key met
    // twice would silently hand the first chord's kind to the second.
    QSet<int> numbers;
    QSet<QString> keys;
    for (const TChordDefinition &chord : TChordData::builtInChords()) {
        QVERIFY2(chord.chordNum > 0, qPrintable(chord.symbol));
        QVERIFY2(!numbers.contains(chord.chordNum), qPrintable(QString::number(chord.chordNum)));
        numbers.insert(chord.chordNum);
        QVERIFY2(!chord.musicXmlChordKind.isEmpty(), qPrintable(chord.symbol));
        for (const QString &key : chord.musicXmlChordKind.split(QLatin1Char(';'))) {
            QVERIFY2(!key.isEmpty(), qPrintable(chord.musicXmlChordKind));
            QVERIFY2(!keys.contains(key), qPrintable(key));
            keys.insert(key);
        }
    }
}

void tst_ChordData::usualKindsSpellTheirSymbols_data()
{
    QTest::addColumn<QString>("kindKey");
    QTest::addColumn<QString>("text");
    // Root C in C major: the symbol is the jazz spelling of the kind.
    QTest::newRow("major") << "major" << "C";
    QTest::newRow("minor") << "minor" << "Cm";
    QTest::newRow("dominant") << "dominant" << "C7";
    QTest::newRow("major seventh") << "major-seventh" << "Cmaj7";
    QTest::newRow("minor seventh") << "minor-seventh" << "Cm7";
    QTest::newRow("diminished") << "diminished" << "Cdim";
    QTest::newRow("diminished seventh") << "diminished-seventh" << "Cdim7";
    QTest::newRow("augmented") << "augmented" << "C+";
    QTest::newRow("half-diminished") << "half-diminished" << "Cm7b5";
    QTest::newRow("suspended fourth") << "suspended-fourth" << "Csus4";
    QTest::newRow("major sixth") << "major-sixth" << "C6";
    QTest::newRow("minor sixth") << "minor-sixth" << "Cm6";
    QTest::newRow("dominant ninth") << "dominant-ninth" << "C9";
    QTest::newRow("ninth as added degree") << "dominant,add9" << "C9";
    QTest::newRow("minor ninth") << "minor-ninth" << "Cm9";
    QTest::newRow("dominant thirteenth") << "dominant-13th" << "C13";
    QTest::newRow("raised fifth on major seventh") << "major-seventh,alter#5" << "Cmaj7#5";
    QTest::newRow("lowered ninth") << "dominant,addb9" << "C7b9";
}

void tst_ChordData::usualKindsSpellTheirSymbols()
{
    QFETCH(QString, kindKey);
    QFETCH(QString, text);
    TChordData &data = TChordData::instance();
    QVERIFY(data.builtInLoadIfEmpty());
    const TMusicXmlChordKeyMap kinds = musicXmlKindMap(data.chords);
    QVERIFY2(kinds.contains(kindKey), qPrintable(kindKey));
    TJazzChordValue value;
    value.chord = data.chords.findChord(kinds.value(kindKey));
    QVERIFY(value.chord);
    value.root = TScaDeg(1, 0);
    QCOMPARE(jazzChordText(value, TKey(), TChordSymbolMap(), false), text);
}

QTEST_GUILESS_MAIN(tst_ChordData)
#include "tst_chord_data.moc"
