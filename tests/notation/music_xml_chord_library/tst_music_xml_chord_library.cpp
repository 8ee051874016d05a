#include "../music_xml_harmony/music_xml_import_fixture.h"
#include "content/music/tonality_data.h"
#include "content/theory_reference/chord_data.h"
#include "core/task_result.h"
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

QTEST_MAIN(tst_MusicXmlChordLibrary)
#include "tst_music_xml_chord_library.moc"
