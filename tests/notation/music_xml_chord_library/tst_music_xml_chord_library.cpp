#include "../music_xml_harmony/music_xml_import_fixture.h"
#include "../music_xml_schema/music_xml_schema.h"
#include "content/music/tonality_data.h"
#include "content/theory_reference/chord_data.h"
#include "core/task_result.h"
#include "notation/model/notation_bar_widget_type.h"
#include "notation/music_xml/music_xml_kind_map.h"
#include "notation/transpose/transpose_operations.h"
#include "packaged_test_database.h"

#include <QtTest/QtTest>

using namespace MusicXmlFixture;

namespace {

// A harmony element on C for a kind key of the kind map: the kind value, then for each
// degree its type, "#" or "b" and its value ("dominant,alter#5,addb9").
QString harmonyOfKey(const QString &rootStep, const QString &kindKey, const QString &bassStep = QString())
{
    const QStringList pieces = kindKey.split(QLatin1Char(','));
    QString degrees;
    static const QRegularExpression degreeForm(QStringLiteral("^([a-z]+)([#b]?)(\\d+)$"));
    for (const QString &piece : pieces.mid(1)) {
        const QRegularExpressionMatch match = degreeForm.match(piece);
        const int alter = match.captured(2) == QLatin1String("#") ? 1 : match.captured(2) == QLatin1String("b") ? -1 : 0;
        degrees += QStringLiteral("<degree><degree-value>%1</degree-value><degree-alter>%2</degree-alter>"
                                  "<degree-type>%3</degree-type></degree>")
                       .arg(match.captured(3), QString::number(alter), match.captured(1));
    }
    const QString bass = bassStep.isEmpty() ? QString()
                                            : QStringLiteral("<bass><bass-step>%1</bass-step></bass>").arg(bassStep);
    return QStringLiteral("<harmony><root><root-step>%1</root-step></root><kind>%2</kind>%3%4</harmony>")
        .arg(rootStep, pieces.first(), degrees, bass);
}

QStringList chordTexts(const TNotationScore &score)
{
    QStringList texts;
    for (const TNotationBarChord *chord : chords(score, true))
        texts.append(QStringLiteral("%1 %2").arg(chord->chordNum).arg(chord->Text()));
    return texts;
}

// Bar, offset, chord number and text of every chord symbol above the staves.
QStringList chordPlaces(const TNotationScore &score)
{
    QStringList places;
    for (const TNotationBarChord *chord : chords(score, true))
        places.append(QStringLiteral("%1 %2 %3 %4").arg(chord->barIndex).arg(chord->offset).arg(chord->chordNum).arg(chord->Text()));
    return places;
}

// The score exported to MusicXML and imported again; the import's error in error.
QStringList chordPlacesAfterExport(TNotationScore &score, QString &error, QByteArray *xml = nullptr)
{
    const QByteArray exported = score.MusicXmlData();
    if (xml)
        *xml = exported;
    error = musicXmlSchemaErrors(exported);
    if (!error.isEmpty())
        return {};
    TNotationScore again;
    error = again.MusicXmlLoadData(exported, TKey(TTonalityNS::tonNone, 0, true));
    return chordPlaces(again);
}

} // namespace

// MusicXML chord symbols against the supplied chord library: the kinds the import has
// always known, a score that is saved and read back, and a transposed score.
class tst_MusicXmlChordLibrary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void usualKindsImport_data();
    void usualKindsImport();
    void importedChordsSaveAndReadBack();
    void transposedScoreShowsNewRoots();
    void everyLibraryChordExportsAndReadsBack();
    void outsideChordSymbolsExportAndReadBack_data();
    void outsideChordSymbolsExportAndReadBack();

private:
    TPackagedTestDatabase mDatabases;
};

void tst_MusicXmlChordLibrary::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    QVERIFY2(TTonalityData::instance().readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(TChordData::instance()->readDB(result, database), qPrintable(result.fullMessage()));
}

void tst_MusicXmlChordLibrary::cleanupTestCase()
{
    TChordData::instance()->chords.clear();
}

void tst_MusicXmlChordLibrary::usualKindsImport_data()
{
    QTest::addColumn<QString>("kindKey");
    QTest::addColumn<QString>("text");
    const char *const rows[][2] = {
        {"major", "C"},
        {"minor", "Cmin"},
        {"augmented", "Caug"},
        {"diminished", "Cdim"},
        {"dominant", "C7"},
        {"major-seventh", "CMaj7"},
        {"minor-seventh", "Cmin7"},
        {"diminished-seventh", "Cdim7"},
        {"augmented-seventh", "Caug7"},
        {"dominant,alter#5", "Caug7"},
        {"half-diminished", "Cmin7b5"},
        {"minor-seventh,alterb5", "Cmin7b5"},
        {"major-minor", "Cmin(Maj7)"},
        {"major-sixth", "C6"},
        {"minor-sixth", "Cmin6"},
        {"dominant-ninth", "C9"},
        {"dominant,add9", "C9"},
        {"major-ninth", "CMaj9"},
        {"major-seventh,add9", "CMaj9"},
        {"minor-ninth", "Cmin9"},
        {"minor-seventh,add9", "Cmin9"},
        {"dominant-11th", "C11"},
        {"major-11th", "CMaj11"},
        {"minor-11th", "Cmin11"},
        {"dominant-13th", "C13"},
        {"major-13th", "CMaj13"},
        {"minor-13th", "Cmin13"},
        {"suspended-second", "Csus2"},
        {"suspended-fourth", "Csus4"},
        {"suspended-fourth,add7", "C7sus"},
        {"power", "C5"},
        {"major,add9", "Cadd9"},
        {"major-sixth,add9", "C6/9"},
        {"dominant,addb9", "C7b9"},
        {"dominant-ninth,alterb9", "C7b9"},
        {"dominant,add#9", "C7#9"},
        {"dominant-ninth,alter#9", "C7#9"},
        {"dominant,alterb5", "C7b5"},
        {"dominant,alter#5,add#9", "C7#5#9"},
        {"major-seventh,alter#5", "CMaj7#5"},
        {"major-seventh,add#11", "CMaj7#11"},
        {"dominant,add#11", "C7#11"},
    };
    for (const auto &[kindKey, text] : rows)
        QTest::newRow(kindKey) << QString::fromLatin1(kindKey) << QString::fromUtf8(text);
}

void tst_MusicXmlChordLibrary::usualKindsImport()
{
    QFETCH(QString, kindKey);
    QFETCH(QString, text);
    QVERIFY(musicXmlKindMap(TChordData::instance()->chords).contains(kindKey));
    TNotationScore score;
    const QString error = import(score, document(measure(1, attributes(0, QStringLiteral("major"))
                                                                 + harmonyOfKey(QStringLiteral("C"), kindKey)
                                                                 + note(4, "whole"))));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QList<const TNotationBarChord *> above = chords(score, true);
    QCOMPARE(above.size(), 1);
    QVERIFY(TChordData::instance()->chords.findChord(above.first()->chordNum));
    QCOMPARE(above.first()->Text(), text);
}

void tst_MusicXmlChordLibrary::importedChordsSaveAndReadBack()
{
    TNotationScore score;
    const QString bar = attributes(0, QStringLiteral("major")) + harmonyOfKey(QStringLiteral("D"), "minor-seventh")
        + note(2, "half") + harmonyOfKey(QStringLiteral("G"), "dominant,alter#5,addb9") + note(2, "half");
    const QString bar2 = harmonyOfKey(QStringLiteral("C"), "major-seventh", QStringLiteral("E")) + note(4, "whole");
    QVERIFY(import(score, document(measure(1, bar) + measure(2, bar2))).isEmpty());
    const QStringList expected{"30 Dmin7", "47 G7alt", "28 CMaj7/E"};
    QCOMPARE(chordTexts(score), expected);

    TNotationScore loaded;
    const QString error = loaded.LoadData(score.SaveData(false));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    for (int b = 0; b < loaded.BarCount(); ++b) {
        for (int i = 0; i < loaded.BarAt(b)->WidgetCount(); ++i)
            loaded.BarAt(b)->Widget(i)->EditorUpdate(&loaded);
    }
    QCOMPARE(chordTexts(loaded), expected);
}

void tst_MusicXmlChordLibrary::transposedScoreShowsNewRoots()
{
    TNotationScore score;
    const QString bar = attributes(0, QStringLiteral("major")) + harmonyOfKey(QStringLiteral("D"), "minor-seventh")
        + note(2, "half") + harmonyOfKey(QStringLiteral("C"), "major", QStringLiteral("E")) + note(2, "half");
    QVERIFY(import(score, document(measure(1, bar))).isEmpty());
    Transpose::Params params;
    params.interval = TTranspositionInterval(TIntervalNameNS::intMaj2, TDirectionNS::dirUp);
    const std::optional<Transpose::Error> error = Transpose::transposeScore(params, score);
    QVERIFY(!error);
    QCOMPARE(chordTexts(score), (QStringList{"30 Emin7", "17 D/F#"}));
}

void tst_MusicXmlChordLibrary::everyLibraryChordExportsAndReadsBack()
{
    // One bar per chord of the library, on D in B flat major, every third one over a bass:
    // the export names each by its kind, or as "other" with its text, and the import finds
    // the same chord again.
    const TChordList &library = TChordData::instance()->chords;
    QVERIFY(!library.isEmpty());
    QString measures = measure(1, attributes(-2, QStringLiteral("major")) + note(4, "whole"));
    for (int b = 1; b < library.size(); ++b)
        measures += measure(b + 1, note(4, "whole"));
    TNotationScore score;
    QVERIFY(import(score, document(measures)).isEmpty());
    score.RowInsert(true, 0, TNotationBarWidgetTypeNS::bwtChordSymbol, 24, 0, 1);
    int withoutKind = 0;
    for (int b = 0; b < library.size(); ++b) {
        auto *chord = new TNotationBarChord;
        chord->above = true;
        chord->chordNum = library.at(b)->chordNum;
        chord->jazzRootDegree = 3;
        chord->jazzRootAcc = b % 2 == 0 ? 0 : -1;
        chord->jazzSlashDegree = b % 3 == 0 ? 5 : 0;
        chord->barIndex = b;
        chord->offset = b % 4 * 2400;
        chord->EditorUpdate(&score);
        score.BarAt(b)->WidgetInsert(chord);
        if (library.at(b)->musicXmlChordKind.isEmpty())
            ++withoutKind;
    }
    const QStringList placed = chordPlaces(score);
    QCOMPARE(placed.size(), library.size());
    QString error;
    QByteArray xml;
    const QStringList readBack = chordPlacesAfterExport(score, error, &xml);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(readBack, placed);
    QCOMPARE(xml.count(">other</kind>") > 0, withoutKind > 0);
}

void tst_MusicXmlChordLibrary::outsideChordSymbolsExportAndReadBack_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QStringList>("places");
    // As MuseScore writes them: a text beside the kind, no alter of a natural, no frame.
    const QString slash = QStringLiteral("<harmony print-frame=\"no\"><root><root-step>C</root-step></root>"
                                         "<kind text=\"7\">dominant</kind><bass><bass-step>E</bass-step></bass>"
                                         "</harmony>");
    const QString suspended = QStringLiteral("<harmony print-frame=\"no\"><root><root-step>G</root-step></root>"
                                             "<kind text=\"sus4\">suspended-fourth</kind></harmony>");
    const QString lowered = QStringLiteral("<harmony><root><root-step>B</root-step><root-alter>-1</root-alter>"
                                           "</root><kind text=\"m7\">minor-seventh</kind><bass><bass-step>A"
                                           "</bass-step><bass-alter>-1</bass-alter></bass></harmony>");
    const QString later = QStringLiteral("<harmony><root><root-step>F</root-step></root><kind>major</kind>"
                                         "<offset>1</offset></harmony>");
    QTest::newRow("slash chord, then a suspended one")
        << slash + note(2, "half") + suspended + note(2, "half")
        << QStringList{"0 0 29 C7/E", "0 4800 21 Gsus4"};
    QTest::newRow("lowered root over a lowered bass") << lowered + note(4, "whole") << QStringList{"0 0 30 Bbmin7/Ab"};
    QTest::newRow("inside a note by its offset")
        << note(1) + later + note(2, "half") + note(1) << QStringList{"0 4800 17 F"};
    QTest::newRow("over a whole-bar rest")
        << slash + QStringLiteral("<note><rest measure=\"yes\"/><duration>4</duration><voice>1</voice></note>")
        << QStringList{"0 0 29 C7/E"};
}

void tst_MusicXmlChordLibrary::outsideChordSymbolsExportAndReadBack()
{
    QFETCH(QString, bar);
    QFETCH(QStringList, places);
    TNotationScore score;
    const QString imported = import(score, document(measure(1, attributes(0, QStringLiteral("major")) + bar)));
    QVERIFY2(imported.isEmpty(), qPrintable(imported));
    QCOMPARE(chordPlaces(score), places);
    QVERIFY(score.importWarnings.isEmpty());
    QString error;
    QCOMPARE(chordPlacesAfterExport(score, error), places);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

QTEST_MAIN(tst_MusicXmlChordLibrary)
#include "tst_music_xml_chord_library.moc"
