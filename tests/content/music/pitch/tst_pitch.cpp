/*
 * Checks how a pitch converts between MIDI number, name with octave, and text, and how spelling
 * maps, interval moves and pitch lists behave on top of that. Most tests come in pairs: a slot
 * ending in _data fills a table, and Qt Test runs the slot with the same base name once per row,
 * which fetches the columns by their names. The tables share one numbering, in which C5 is 60 and
 * an octave is 12. One test also installs a translator for the whole application and takes it out
 * again.
 */
#include "content/music/pitch.h"
#include "content/music/pitch_list.h"
#include "content/music/spelling_map.h"
#include "content/music/transposition_interval.h"

#include <QtCore/QDebug>
#include <QtCore/QTranslator>
#include <QtTest/QtTest>

using namespace TNoteNameNS;

namespace {

class TSharpTranslator : public QTranslator
{
public:
    // A QTranslator with no loaded file counts as empty by default; this one answers from code, so
    // it has to say that it has content.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "TNoteDesc") == 0 && qstrcmp(sourceText, "C#") == 0)
            return QStringLiteral("Do#");
        // A null string tells Qt that this translator has no entry, so the lookup goes on and ends
        // at the source text.
        return QString();
    }
};

} // namespace

class tst_Pitch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void midiAndText_data();
    void midiAndText();
    void noneTextIsNotTranslated();
    void setMidi_data();
    void setMidi();
    void setFromMidiWithMap_data();
    void setFromMidiWithMap();
    void spellingMaps();
    void nearest_data();
    void nearest();
    void transposeByGadget();
    void debugText();
    void listText();
    void listRemovesIgnoringCourtesy();
};

// The number is 12 times the octave plus the name's distance from C, and the octave belongs to the
// letter, not to the sound. Bb3 is 36 + 10 = 46, and Cb6 is 72 - 1 = 71, one below C6.
void tst_Pitch::midiAndText_data()
{
    QTest::addColumn<TPitch>("pitch");
    QTest::addColumn<int>("midi");
    QTest::addColumn<QString>("text");

    QTest::newRow("middle C") << TPitch(nnC, 5) << 60 << QStringLiteral("C5");
    QTest::newRow("C#5") << TPitch(nnCsh, 5, true) << 61 << QStringLiteral("C#5");
    QTest::newRow("Bb3") << TPitch(nnBfl, 3) << 46 << QStringLiteral("Bb3");
    QTest::newRow("Cb6") << TPitch(nnCfl, 6) << 71 << QStringLiteral("Cb6");
    // A pitch without a name reports 0 whatever octave it holds. C0 has that number too, so only
    // isNone() tells the two apart.
    QTest::newRow("none") << TPitch(nnNone, 5) << 0 << QStringLiteral("None");
    QTest::newRow("default") << TPitch() << 0 << QStringLiteral("None");
}

void tst_Pitch::midiAndText()
{
    QFETCH(TPitch, pitch);
    QFETCH(int, midi);
    QFETCH(QString, text);
    QCOMPARE(pitch.midiNote(), midi);
    QCOMPARE(pitch.toString(), text);
    QCOMPARE(pitch.isNone(), text == QStringLiteral("None"));
}

void tst_Pitch::noneTextIsNotTranslated()
{
    TSharpTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The note name is translated when the text is made and the octave is added after it, giving
    // Do# and then 5.
    QCOMPARE(TPitch(nnCsh, 5).toString(), QStringLiteral("Do#5"));
    QCOMPARE(TPitch().toString(), QStringLiteral("None"));
    // The translator is a local object, and later tests need the untranslated names again.
    QCoreApplication::removeTranslator(&translator);
}

// The sharps flag matters only for numbers that need an accidental: 66 becomes F# or Gb, while 21
// = 12 + 9 is A1 either way. A negative number gives a pitch without a name.
void tst_Pitch::setMidi_data()
{
    QTest::addColumn<int>("midi");
    QTest::addColumn<bool>("sharps");
    QTest::addColumn<TPitch>("pitch");

    QTest::newRow("F# sharps") << 66 << true << TPitch(nnFsh, 5, true);
    QTest::newRow("Gb flats") << 66 << false << TPitch(nnGfl, 5, true);
    QTest::newRow("low A") << 21 << true << TPitch(nnA, 1, true);
    QTest::newRow("negative") << -5 << true << TPitch();
}

void tst_Pitch::setMidi()
{
    QFETCH(int, midi);
    QFETCH(bool, sharps);
    QFETCH(TPitch, pitch);
    // The courtesy flag is kept as it was.
    TPitch got(nnE, 2, true);
    got.setMidi(midi, sharps);
    QCOMPARE(got, pitch);
}

// The map is asked first, by number modulo 12; the sharps flag is the fallback for classes it
// lacks. The octave must then follow the letter: 71 is B5 by sound, but spelled Cb it is Cb6, and
// 60 spelled B# is B#4, since 48 + 12 = 60.
void tst_Pitch::setFromMidiWithMap_data()
{
    QTest::addColumn<QList<TNoteName>>("mapNames");
    QTest::addColumn<int>("midi");
    QTest::addColumn<bool>("sharps");
    QTest::addColumn<TPitch>("pitch");

    const QList<TNoteName> cbMajor = {nnCfl, nnDfl, nnEfl, nnFfl, nnGfl, nnAfl, nnBfl};
    QTest::newRow("Cb from the map, octave above") << cbMajor << 71 << true << TPitch(nnCfl, 6);
    QTest::newRow("Fb from the map") << cbMajor << 64 << true << TPitch(nnFfl, 5);
    // 62 % 12 = 2, and none of the seven names in the map falls on class 2.
    QTest::newRow("class not in the map, sharps") << cbMajor << 62 << true << TPitch(nnD, 5);
    QTest::newRow("B# in the octave below") << QList<TNoteName>{nnBsh} << 60 << false << TPitch(nnBsh, 4);
    QTest::newRow("lowest C") << QList<TNoteName>{} << 0 << true << TPitch(nnC, 0);
    QTest::newRow("negative") << cbMajor << -1 << true << TPitch();
}

void tst_Pitch::setFromMidiWithMap()
{
    QFETCH(QList<TNoteName>, mapNames);
    QFETCH(int, midi);
    QFETCH(bool, sharps);
    QFETCH(TPitch, pitch);
    TPitch got;
    got.setFromMidi(midi, sharps, buildSpellingMap(mapNames));
    QCOMPARE(got, pitch);
    // Going back to the number catches a wrong octave for Cb or B#. The negative row is left out
    // because a pitch without a name answers 0, not -1.
    if (midi >= 0)
        QCOMPARE(got.midiNote(), midi);
}

void tst_Pitch::spellingMaps()
{
    // A later name of the same class replaces an earlier one.
    TSpellingMap map = buildSpellingMap({nnCsh, nnDfl, nnE});
    QCOMPARE(map.value(1), nnDfl);
    addToSpellingMap(map, nnFfl);
    QCOMPARE(map.value(4), nnFfl);
    // 61 falls on class 1, which the map holds as Db, so asking for sharps changes nothing. 70
    // falls on class 10, which is missing, so the flag picks Bb.
    QCOMPARE(spellingMapNoteName(map, 61, true), nnDfl);
    QCOMPARE(spellingMapNoteName(map, 70, false), nnBfl);
    QCOMPARE(spellingMapNoteName(map, -1, false), nnNone);

    // The usual spelling: sharps for C# and F#, flats for the others.
    const QList<TNoteName> chromatic = {nnC, nnCsh, nnD, nnEfl, nnE, nnF, nnFsh, nnG, nnAfl, nnA, nnBfl, nnB};
    // Flats are asked for throughout, so C# and F# can only come from the map itself.
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
        QCOMPARE(spellingMapNoteName(preferredSpellingMap(), 60 + pitchClass, false), chromatic.at(pitchClass));
    QCOMPARE(plainNoteNames().size(), 9);
    QVERIFY(!plainNoteNames().contains(nnFsh));
}

// Distance is measured in sounding semitones, and a tie goes upwards: F# is six away from C5 on
// both sides and stays above, while G is seven above but five below. Octaves stop at 1 and 9, so B
// next to C1 is B1, although B0 would be one semitone away.
void tst_Pitch::nearest_data()
{
    QTest::addColumn<TPitch>("reference");
    QTest::addColumn<int>("noteName");
    QTest::addColumn<TPitch>("nearest");
    QTest::addColumn<TPitch>("nearestStep");

    QTest::newRow("F# six above stays above") << TPitch(nnC, 5) << int(nnFsh) << TPitch(nnFsh, 5) << TPitch(nnFsh, 5);
    QTest::newRow("G goes below") << TPitch(nnC, 5) << int(nnG) << TPitch(nnG, 4) << TPitch(nnG, 4);
    QTest::newRow("B below C") << TPitch(nnC, 5, true) << int(nnB) << TPitch(nnB, 4) << TPitch(nnB, 4);
    QTest::newRow("Cb below B") << TPitch(nnB, 5) << int(nnCfl) << TPitch(nnCfl, 6) << TPitch(nnCfl, 6);
    QTest::newRow("lowest octave kept") << TPitch(nnC, 1) << int(nnB) << TPitch(nnB, 1) << TPitch(nnB, 1);
    QTest::newRow("highest octave kept") << TPitch(nnB, 9) << int(nnC) << TPitch(nnC, 9) << TPitch(nnC, 9);
    // B##3 sounds at 36 + 11 + 2 = 49, so D4 at 50 is nearest, not D3 at 38.
    QTest::newRow("B## reference sounds in the next octave")
        << TPitch(nnBshsh, 3) << int(nnD) << TPitch(nnD, 4) << TPitch(nnD, 4);
}

void tst_Pitch::nearest()
{
    QFETCH(TPitch, reference);
    QFETCH(int, noteName);
    QFETCH(TPitch, nearest);
    QFETCH(TPitch, nearestStep);
    QCOMPARE(TPitch::nearestWithName(reference, TNoteName(noteName)), nearest);
    QCOMPARE(TPitch::nearestWithNameStep(reference, TNoteName(noteName)), nearestStep);
}

void tst_Pitch::transposeByGadget()
{
    const TPitch start(nnD, 5);
    QCOMPARE(start.atInterval(TTranspositionInterval(TIntervalNameNS::intMaj3, TDirectionNS::dirUp)),
             TPitch(nnFsh, 5));
    QCOMPARE(start.atInterval(TTranspositionInterval(TIntervalNameNS::intPer5, TDirectionNS::dirDown)),
             TPitch(nnG, 4));
    // The flag says that the interval runs downwards. D5 to F#5 and back give the same interval
    // name, as the name carries no direction.
    QCOMPARE(start.intervalTo(TPitch(nnFsh, 5), false), TIntervalNameNS::intMaj3);
    QCOMPARE(TPitch(nnFsh, 5).intervalTo(start, true), TIntervalNameNS::intMaj3);
}

void tst_Pitch::debugText()
{
    QString text;
    QDebug(&text) << TPitch(nnCsh, 5, true);
    // QDebug puts a space after each streamed item, hence the one at the end.
    QCOMPARE(text, QStringLiteral("TPitch(TNoteNameNS::nnCsh:5,true) "));
}

void tst_Pitch::listText()
{
    const TPitchList pitches({TPitch(nnC, 5), TPitch(nnBfl, 4, true), TPitch()});
    QCOMPARE(pitches.toString(), QStringLiteral("C5,Bb4,None"));
    QCOMPARE(TPitchList().toString(), QString());
}

void tst_Pitch::listRemovesIgnoringCourtesy()
{
    TPitchList pitches({TPitch(nnE, 5), TPitch(nnG, 5, true), TPitch(nnG, 5), TPitch(nnG, 4)});
    // Two entries match G5, one with the courtesy flag and one without. One call takes out a
    // single entry, and G4 stays because the octave counts.
    QVERIFY(pitches.removePitch(TPitch(nnG, 5)));
    QCOMPARE(pitches, TPitchList({TPitch(nnE, 5), TPitch(nnG, 5), TPitch(nnG, 4)}));
    QVERIFY(!pitches.removePitch(TPitch(nnAfl, 5)));
    QCOMPARE(pitches.size(), 3);
}

// A QCoreApplication is enough here, as nothing needs a screen. The moc include below is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_Pitch)
#include "tst_pitch.moc"
