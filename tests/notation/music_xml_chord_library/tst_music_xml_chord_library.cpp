#include "../music_xml_harmony/music_xml_import_fixture.h"
#include "../music_xml_schema/music_xml_schema.h"
#include "../music_xml_writer/music_xml_native_fixture.h"
#include "content/music/tonality_data.h"
#include "content/theory_reference/chord_data.h"
#include "core/task_result.h"
#include "notation/model/notation_bar_widget_type.h"
#include "notation/music_xml/music_xml_kind_map.h"
#include "notation/transpose/transpose_operations.h"
#include "notation/widget/notation_widget.h"
#include "widget/chord/chord_frame.h"
#include "packaged_test_database.h"

#include <QtTest/QtTest>

using namespace MusicXmlFixture;

namespace {

// A step and alter of a note written as "F#" or "Bb", with the element name's prefix.
QString stepAlter(const QString &prefix, const QString &note)
{
    const int alter = note.endsWith(QLatin1Char('#')) ? 1 : note.endsWith(QLatin1Char('b')) && note.size() > 1 ? -1 : 0;
    const QString alterElement =
        alter == 0 ? QString() : QStringLiteral("<%1-alter>%2</%1-alter>").arg(prefix, QString::number(alter));
    return QStringLiteral("<%1-step>%2</%1-step>%3").arg(prefix, note.left(1), alterElement);
}

// A harmony element for a kind key of the kind map: the kind value, then for each degree
// its type, "#" or "b" and its value ("dominant,alter#5,addb9"); root and bass as "F#".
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
    const QString bass =
        bassStep.isEmpty() ? QString() : QStringLiteral("<bass>%1</bass>").arg(stepAlter(QStringLiteral("bass"), bassStep));
    return QStringLiteral("<harmony><root>%1</root><kind>%2</kind>%3%4</harmony>")
        .arg(stepAlter(QStringLiteral("root"), rootStep), pieces.first(), degrees, bass);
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

// The chord library's own symbols, written on C, as the drill options give them to every
// score that shows chord symbols.
TChordSymbolMap librarySymbols()
{
    TChordSymbolMap symbols;
    for (const QSharedPointer<TChord> &chord : std::as_const(TChordData::instance()->chords)) {
        if (chord->hasSymbols())
            symbols.insert(chord->chordNum, chord->symbols.first()->symbol);
    }
    return symbols;
}

// The texts of the chord symbols as their frames draw them in a shown score, and the
// frames' images.
QStringList drawnTexts(const TNotation &notation, QList<QImage> &frames)
{
    QStringList texts;
    for (const TNotationBarChord *chord : chords(notation, true)) {
        texts.append(chord->chordFrame ? chord->chordFrame->chord() : QStringLiteral("(no frame)"));
        if (chord->chordFrame)
            frames.append(chord->chordFrame->grab().toImage());
    }
    return texts;
}

// The chord symbols' texts after each has refreshed its text from the score.
QStringList refreshedTexts(TNotationScore &score)
{
    QStringList texts;
    for (const TNotationBarChord *chord : chords(score, true)) {
        const_cast<TNotationBarChord *>(chord)->EditorUpdate(&score);
        texts.append(chord->Text());
    }
    return texts;
}

// A key change in a MusicXML measure.
QString keyChange(int fifths, const QString &mode)
{
    return QStringLiteral("<attributes><key><fifths>%1</fifths><mode>%2</mode></key></attributes>")
        .arg(QString::number(fifths), mode);
}

// A jazz chord of a native bar as the editor stores it: root and bass as degrees of the
// score's key.
QByteArray nativeChord(int offset, int chordNum, int rootDegree, int rootAcc = 0, int slashDegree = 0,
                       int slashAcc = 0)
{
    return QStringLiteral("<chord bar-offset=\"%1\" chord-num=\"%2\" is-jazz=\"yes\" jazz-root-degree=\"%3\" "
                          "jazz-root-acc=\"%4\" jazz-slash-degree=\"%5\" jazz-slash-acc=\"%6\"/>")
        .arg(offset)
        .arg(chordNum)
        .arg(rootDegree)
        .arg(rootAcc)
        .arg(slashDegree)
        .arg(slashAcc)
        .toUtf8();
}

// A native score of two bars of two half notes C: the score's key, then the key of the
// second bar, and the chords of each bar.
QByteArray nativeTwoBars(int firstKey, int secondKey, int tonality, const QByteArray &firstChords,
                         const QByteArray &secondChords)
{
    const auto key = [](int fifths) {
        return QStringLiteral("key-sig-count=\"%1\" key-sig-sharps=\"%2\"")
            .arg(std::abs(fifths))
            .arg(fifths < 0 ? "no" : "yes")
            .toUtf8();
    };
    return nativeXml(key(firstKey) + " key-tonality=\"" + QByteArray::number(tonality) + "\"",
                     "<bar>" + firstChords + "</bar><bar>" + secondChords + "</bar>",
                     "<part><measure " + key(firstKey) + "><voice midiplay=\"L2 C C\"/></measure><measure "
                         + key(secondKey) + " key-sig-copy-prev=\"no\"><voice midiplay=\"L2 C C\"/></measure></part>");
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
    void chordSymbolsAcrossKeyChanges_data();
    void chordSymbolsAcrossKeyChanges();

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

// Chord symbols before and after key changes read as the file spells them, and a shown
// score draws them as it draws the same chords entered by hand.
void tst_MusicXmlChordLibrary::chordSymbolsAcrossKeyChanges_data()
{
    QTest::addColumn<QString>("measures");
    QTest::addColumn<QByteArray>("handEntered");
    QTest::addColumn<QStringList>("texts");

    const QString half = note(2, "half");
    const QString major = QStringLiteral("major");
    const QString minor = QStringLiteral("minor");
    // Chord numbers of the library: the major and minor triads, the dominant and minor sevenths.
    constexpr int Major = 17;
    constexpr int Minor = 18;
    constexpr int Seventh = 29;
    constexpr int MinorSeventh = 30;
    constexpr int MajorTonality = 1;
    constexpr int MinorTonality = 2;

    QTest::newRow("C major, then G major")
        << measure(1, attributes(0, major) + harmonyOfKey("C", "major") + half + harmonyOfKey("G", "dominant") + half)
               + measure(2, keyChange(1, major) + harmonyOfKey("G", "major") + half + harmonyOfKey("D", "dominant")
                                + half)
        << nativeTwoBars(0, 1, MajorTonality, nativeChord(0, Major, 1) + nativeChord(4800, Seventh, 5),
                         nativeChord(0, Major, 5) + nativeChord(4800, Seventh, 2))
        << QStringList{"C", "G7", "G", "D7"};
    // Eb F G Ab Bb C D: the second bar's sharps are raised degrees.
    QTest::newRow("E flat major, then D major, over basses")
        << measure(1, attributes(-3, major) + harmonyOfKey("Eb", "major") + half + harmonyOfKey("Bb", "dominant", "D")
                          + half)
               + measure(2, keyChange(2, major) + harmonyOfKey("F#", "minor-seventh") + half
                                + harmonyOfKey("A", "dominant", "C#") + half)
        << nativeTwoBars(-3, 2, MajorTonality, nativeChord(0, Major, 1) + nativeChord(4800, Seventh, 5, 0, 7),
                         nativeChord(0, MinorSeventh, 2, 1) + nativeChord(4800, Seventh, 4, 1, 6, 1))
        << QStringList{"Eb", "Bb7/D", "F#m7", "A7/C#"};
    // A B C D E F G#, then C minor: G over B is the lowered leading note over the second.
    QTest::newRow("A minor, then C minor")
        << measure(1, attributes(0, minor) + harmonyOfKey("A", "minor") + half
                          + harmonyOfKey("E", "dominant", "G#") + half)
               + measure(2, keyChange(-3, minor) + harmonyOfKey("C", "minor") + half + harmonyOfKey("G", "dominant", "B")
                                + half)
        << nativeTwoBars(0, -3, MinorTonality, nativeChord(0, Minor, 1) + nativeChord(4800, Seventh, 5, 0, 7),
                         nativeChord(0, Minor, 3) + nativeChord(4800, Seventh, 7, -1, 2))
        << QStringList{"Am", "E7/G#", "Cm", "G7/B"};
    // The first chord comes before the bar's key; the later key of F moves none.
    QTest::newRow("a chord before the key, then F major")
        << measure(1, harmonyOfKey("D", "major") + attributes(2, major) + half + harmonyOfKey("A", "dominant") + half)
               + measure(2, keyChange(-1, major) + harmonyOfKey("Bb", "major") + half
                                + harmonyOfKey("C", "dominant") + half)
        << nativeTwoBars(2, -1, MajorTonality, nativeChord(0, Major, 1) + nativeChord(4800, Seventh, 5),
                         nativeChord(0, Major, 6, -1) + nativeChord(4800, Seventh, 7, -1))
        << QStringList{"D", "A7", "Bb", "C7"};
}

void tst_MusicXmlChordLibrary::chordSymbolsAcrossKeyChanges()
{
    QFETCH(QString, measures);
    QFETCH(QByteArray, handEntered);
    QFETCH(QStringList, texts);

    // Every score shows the library's symbols, as the Library page and the drills do.
    const auto shown = [](TNotation &notation) {
        notation.jazzSymbolMap = librarySymbols();
        notation.resize(900, 300);
        notation.show();
        return QTest::qWaitForWindowExposed(&notation);
    };
    TNotation entered;
    QVERIFY(shown(entered));
    const QString enteredError = entered.LoadData(handEntered);
    QVERIFY2(enteredError.isEmpty(), qPrintable(enteredError));
    entered.Relayout();
    QList<QImage> enteredFrames;
    QCOMPARE(drawnTexts(entered, enteredFrames), texts);

    TNotation imported;
    QVERIFY(shown(imported));
    const QString error = imported.MusicXmlLoadData(document(measures), TKey(TTonalityNS::tonNone, 0, true));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    imported.Relayout();
    // As imported, and as the library stores it and shows it again.
    TNotation stored;
    QVERIFY(shown(stored));
    QCOMPARE(stored.LoadData(imported.SaveData(false)), QString());
    stored.Relayout();
    for (TNotation *drawn : {&imported, &stored}) {
        QList<QImage> frames;
        QCOMPARE(drawnTexts(*drawn, frames), texts);
        QCOMPARE(frames.size(), texts.size());
        for (int i = 0; i < texts.size(); ++i)
            QVERIFY2(frames.at(i) == enteredFrames.at(i), qPrintable(texts.at(i)));
    }

    // Exported and imported again, the chords stay as drawn.
    TNotationScore again;
    again.jazzSymbolMap = librarySymbols();
    QCOMPARE(again.MusicXmlLoadData(imported.MusicXmlData(), TKey(TTonalityNS::tonNone, 0, true)), QString());
    QCOMPARE(refreshedTexts(again), texts);
}

QTEST_MAIN(tst_MusicXmlChordLibrary)
#include "tst_music_xml_chord_library.moc"
