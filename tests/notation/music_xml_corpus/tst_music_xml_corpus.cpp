#include "../music_xml_schema/music_xml_schema.h"
#include "../notation_bar/bar_metres.h"

#include "content/music/tonality_data.h"
#include "content/theory_reference/chord_data.h"
#include "core/task_result.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_voice.h"
#include "test_paths.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>

// The outside MusicXML test files, each pinned to what it becomes or to the first error
// that stops it, then exported and imported again.
//
// Events are written as the file writes them: notes with MusicXML octaves joined by "+",
// "~" for a tie start, "r" a rest, "s" a hidden spacer, then "/" and the note value
// (1 whole, 2 half, 4 quarter ..., 5 breve), a "." per dot and "*actual:normal" for a
// tuplet.

namespace {

QString noteText(int noteName, int octave)
{
    static const char *const accidentals[] = {"bb", "b", "", "#", "##"};
    if (noteName < 0 || noteName > 34)
        return QStringLiteral("?");
    return QLatin1Char("CDEFGAB"[noteName / 5]) + QLatin1StringView(accidentals[noteName % 5])
        + QString::number(octave - 1);
}

QString eventText(TNotationEvent *event)
{
    QString text;
    if (event->rest) {
        text = QStringLiteral("r");
    } else if (event->NoteCount() == 0) {
        text = QStringLiteral("s");
    } else {
        QStringList notes;
        for (int i = 0; i < event->NoteCount(); ++i) {
            const TNotationNote *note = event->Note(i);
            notes.append(noteText(note->noteName, note->octave) + (note->tieState != 0 ? QStringLiteral("~") : QString()));
        }
        text = notes.join(QLatin1Char('+'));
    }
    text += QLatin1Char('/') + QString::number(event->duration) + QString(event->dotCount, QLatin1Char('.'));
    if (event->tupletLeft != 0)
        text += QStringLiteral("*%1:%2").arg(event->tupletLeft).arg(event->tupletRight);
    return text;
}

QString voiceText(TNotationVoice *voice)
{
    QStringList events;
    for (int i = 0; i < voice->Count(); ++i)
        events.append(eventText(voice->Event(i)));
    return events.join(QLatin1Char(' '));
}

// The chord symbols of a bar as the score shows them, each after its offset in ticks:
// "0 C 4800 G7/B".
QString barChordsText(const TNotationBar &bar)
{
    QStringList chords;
    for (int i = 0; i < bar.WidgetCount(); ++i) {
        if (const auto *chord = dynamic_cast<const TNotationBarChord *>(bar.Widget(i)))
            chords.append(QStringLiteral("%1 %2").arg(chord->offset).arg(chord->Text()));
    }
    return chords.join(QLatin1Char(' '));
}

// Every bar's length and chord symbols; every part, measure and voice, with the part's
// name and play settings.
QStringList scoreText(TNotationScore &score)
{
    QStringList lines;
    QStringList lengths;
    for (int b = 0; b < score.BarCount(); ++b)
        lengths.append(QString::number(score.BarAt(b)->Length()));
    lines.append(QStringLiteral("bars %1: %2").arg(score.BarCount()).arg(lengths.join(QLatin1Char(' '))));
    for (int b = 0; b < score.BarCount(); ++b) {
        const QString chords = barChordsText(*score.BarAt(b));
        if (!chords.isEmpty())
            lines.append(QStringLiteral("chords %1: %2").arg(b).arg(chords));
    }
    for (int p = 0; p < score.PartCount(); ++p) {
        TNotationPart *part = score.Part(p);
        lines.append(QStringLiteral("part %1 '%2' %3/%4 brace %5")
                         .arg(p)
                         .arg(part->partName)
                         .arg(part->playChannel)
                         .arg(part->playInstrument)
                         .arg(part->hasBrace));
        for (int m = 0; m < part->MeasureCount(); ++m) {
            TNotationMeasure *measure = part->Measure(m);
            for (int v = 0; v < measure->VoiceCount(); ++v)
                lines.append(QStringLiteral("%1:%2:%3=%4").arg(p).arg(m).arg(v).arg(voiceText(measure->Voice(v))));
        }
    }
    return lines;
}

// One check of an imported score:
//   "chords:b=text"  the chord symbols of bar b (see barChordsText);
//   "warnings=n"     the number of lines the import warns with;
//   "warning=text"   one of those lines;
//   "p:b:key=n#|nb"  the key signature of measure b of part p (sharps or flats);
//   "p:b:v=events"   the events of voice v of bar b of part p;
//   "p:b:voices=n"   the number of voices there;
//   "p:name=text", "p:play=channel/instrument", "p:instrument=number/key range",
//   "p:brace=0|1"    the part's settings.
QString checkFailure(TNotationScore &score, const QString &check)
{
    const QString key = check.section(QLatin1Char('='), 0, 0);
    const QString expected = check.section(QLatin1Char('='), 1);
    const QStringList place = key.split(QLatin1Char(':'));
    if (place.at(0) == QLatin1StringView("warnings")) {
        const QString actual = QString::number(score.importWarnings.size());
        return actual == expected ? QString()
                                  : QStringLiteral("%1: got %2: %3").arg(check, actual,
                                                                         score.importWarnings.join(QLatin1Char('\n')));
    }
    if (place.at(0) == QLatin1StringView("warning")) {
        return score.importWarnings.contains(expected)
            ? QString()
            : QStringLiteral("%1: not among: %2").arg(check, score.importWarnings.join(QLatin1Char('\n')));
    }
    if (place.at(0) == QLatin1StringView("chords")) {
        const int b = place.value(1).toInt();
        if (b >= score.BarCount())
            return QStringLiteral("%1: no bar %2").arg(check).arg(b);
        const QString actual = barChordsText(*score.BarAt(b));
        return actual == expected ? QString() : QStringLiteral("%1: got '%2'").arg(check, actual);
    }
    const int p = place.at(0).toInt();
    if (p >= score.PartCount())
        return QStringLiteral("%1: no part %2").arg(check).arg(p);
    TNotationPart *part = score.Part(p);
    QString actual;
    if (place.size() == 2) {
        const QString field = place.at(1);
        if (field == QLatin1StringView("name"))
            actual = part->partName;
        else if (field == QLatin1StringView("play"))
            actual = QStringLiteral("%1/%2").arg(part->playChannel).arg(part->playInstrument);
        else if (field == QLatin1StringView("instrument"))
            actual = QStringLiteral("%1/%2").arg(part->instrumentNum).arg(part->instrumentKeyRangeNum);
        else if (field == QLatin1StringView("brace"))
            actual = QString::number(part->hasBrace ? 1 : 0);
    } else {
        const int b = place.at(1).toInt();
        if (b >= part->MeasureCount())
            return QStringLiteral("%1: no measure %2").arg(check).arg(b);
        TNotationMeasure *measure = part->Measure(b);
        if (place.at(2) == QLatin1StringView("voices")) {
            actual = QString::number(measure->VoiceCount());
        } else if (place.at(2) == QLatin1StringView("key")) {
            const TKeySignature key = measure->KeySigGet();
            actual = QString::number(key.accidentals) + (key.sharps ? QLatin1Char('#') : QLatin1Char('b'));
        } else {
            const int v = place.at(2).toInt();
            if (v >= measure->VoiceCount())
                return QStringLiteral("%1: no voice %2").arg(check).arg(v);
            actual = voiceText(measure->Voice(v));
        }
    }
    return actual == expected ? QString() : QStringLiteral("%1: got '%2'").arg(check, actual);
}

struct CorpusFile
{
    const char *name;
    // The first error's message and line; empty when the file imports.
    const char *error;
    int errorLine;
    int parts;
    int bars;
    QStringList checks;
};

// What each file becomes, read from the file itself.
const QList<CorpusFile> &corpus()
{
    static const QList<CorpusFile> files{
        {"01a-Pitches-Pitches.xml", "", 0, 1, 28,
         {"0:name=MusicXML Part", "0:0:0=G2/4 A2/4 B2/4 C3/4", "0:1:0=D3/4 E3/4 F3/4 G3/4"}},
        {"01b-Pitches-Intervals.xml", "", 0, 1, 21, {"0:0:0=C5/4 C5/4 C#5/4 Cb5/4", "0:1:0=Db5/4 B#4/4 D5/4 B4/4"}},
        // No voice element: voice 1.
        {"01c-Pitches-NoVoiceElement.xml", "", 0, 1, 1, {"0:0:0=G4/1"}},
        // 64th notes are not in the program's note values.
        {"02a-Rests-Durations.xml", "Unexpected duration 2 and type 64th combination.", 99, 0, 0, {}},
        {"02b-Rests-PitchedRests.xml", "", 0, 1, 1, {"0:0:0=r/4 r/4 r/4 r/4 r/4"}},
        {"03aa-Rhythm-Durations.xml", "Unexpected duration 4 and type 64th combination.", 106, 0, 0, {}},
        // Voice 2 backs up one quarter of two: it starts after a spacer as long as voice 1's
        // first quarter.
        {"03b-Rhythm-Backup.xml", "", 0, 1, 1, {"0:name=", "0:0:0=C4/4 C4/4", "0:0:1=s/4 A3/4 A3/4"}},
        {"03c-Rhythm-DivisionChange.xml", "", 0, 1, 2, {"0:0:0=C5/4 C5/4 C5/4 C5/4", "0:1:0=C5/2 C5/2"}},
        {"11a-TimeSignatures.xml", "", 0, 1, 11, {"0:0:0=C5/1", "0:1:0=C5/1"}},
        // Backs up 384 divisions in a measure of 4, which is 4/4 for want of a time signature.
        {"11b-TimeSignatures-NoTime.xml",
         "Element duration value 384 is outside the allowed range 0 to 4. The document gives no time signature, and a "
         "measure without one is read as 4/4.",
         32, 0, 0, {}},
        {"11c-TimeSignatures-CompoundSimple.xml", "Composite time signature 3+2/8 is not supported.", 28, 0, 0, {}},
        {"12aa-Clefs_Pitch_Traditional.xml", "", 0, 1, 4, {"0:0:0=C4/1", "0:1:0=C4/1"}},
        {"12b-Clefs-NoKeyOrClef.xml", "", 0, 1, 2, {"0:name=", "0:0:0=C4/1", "0:1:0=C4/1"}},
        {"13a-KeySignatures.xml", "", 0, 1, 30, {"0:0:0=C4/2", "0:1:0=C4/2"}},
        {"13b-KeySignatures-ChurchModes.xml", "", 0, 1, 9, {"0:0:0=G4/4"}},
        // Half a bar in a one-bar score stays as it is.
        {"21a-Chord-Basic.xml", "", 0, 1, 1, {"0:0:0=A4+F4/4 r/4"}},
        {"21b-Chords-TwoNotes.xml", "", 0, 1, 2,
         {"0:0:0=A4+F4/4 A4+F4/4 A4+F4/4 A4+F4/4", "0:1:0=A4+F4/4 A4+F4/4 A4+F4/4 A4+F4/4"}},
        {"21c-Chords-ThreeNotesDuration.xml", "", 0, 1, 2,
         {"0:0:0=F4+A4+C5/4. A4+G5/8 A4+F4+C5/4 A4+F4+C5/4", "0:1:0=A4+F4+E5/4 A4+F4+F5/4 A4+F4+D5/2"}},
        {"22a-Noteheads.xml", "", 0, 1, 33, {"0:0:0=A4/4 C5/4 A4/4 C5/4",
          "warning=113 noteheads of other shapes drawn as ordinary noteheads (first at line 47)", "warnings=2"}},
        {"23a-Tuplets.xml", "Element normal-notes value 1 is outside the allowed range 2 to 10.", 243, 0, 0, {}},
        {"23b-Tuplets-Styles.xml", "Element actual-notes value 17 is outside the allowed range 2 to 10.", 786, 0, 0,
         {}},
        // Grace notes add nothing.
        {"24a-GraceNotes.xml", "", 0, 1, 3,
         {"0:0:0=C5/4 C5/4 C5/4 C5/4", "0:1:0=C5/4 C5/2 C5/8 C5/8", "warning=15 grace notes dropped (first at line 43)"}},
        // What the score cannot hold is told, a line a kind.
        {"31a-Directions.xml", "", 0, 1, 14,
         {"0:0:0=C4/4 C4/4 C4/4 C4/4", "warning=3 text directions dropped (first at line 120)",
          "warning=27 dynamics dropped (first at line 150)", "warning=2 hairpins dropped (first at line 452)",
          "warning=1 segno dropped (first at line 96)", "warning=1 coda dropped (first at line 108)",
          "warning=1 octave shift dropped, the notes standing at their pitch (first at line 526)",
          "warning=1 accordion registration dropped (first at line 692)", "warnings=9"}},
        {"31c-MetronomeMarks.xml", "", 0, 1, 3, {"0:0:0=C5/4 C5/4 C5/4 C5/4"}},
        // Without a time signature the bars are 4/4.
        {"32a-Notations.xml", "", 0, 1, 6,
         {"0:0:0=C5/4 C5/4 C5/4 C5/4", "0:1:0=C5/4 C5+E5+G5/4 C5+E5+G5/4 C5/4",
          "warning=5 fermatas dropped (first at line 42)", "warning=15 articulations dropped (first at line 186)"}},
        {"33a-Spanners.xml", "", 0, 1, 23,
         {"0:0:0=B4/4*3:2 B4/4*3:2 B4/4*3:2 r/4", "0:1:0=B4/4 B4/4 B4/4", "warning=2 slurs dropped (first at line 103)",
          "warning=7 ornaments dropped (first at line 256)",
          "warning=2 octave shifts dropped, the notes standing at their pitch (first at line 313)",
          "warning=1 glissando dropped (first at line 640)",
          "warning=4 technical marks (fingerings, bowings and the like) dropped (first at line 674)",
          "warning=1 slide dropped (first at line 714)", "warnings=7"}},
        {"33b-Spanners-Tie.xml", "", 0, 1, 2, {"0:0:0=F4~/1", "0:1:0=F4/1"}},
        {"41a-MultiParts-Partorder.xml", "", 0, 4, 1,
         {"0:name=Part 1", "0:play=1/1", "0:0:0=C4/4 r/4 r/2", "1:play=2/1", "1:0:0=E4/4 r/4 r/2", "2:0:0=G4/4 r/4 r/2",
          "3:name=Part 4", "3:play=4/1", "3:0:0=B4/4 r/4 r/2"}},
        // Twenty parts named as their ids, each with a whole-bar rest (a bar of rests only
        // keeps no voices): the fifteen melodic channels, then again from channel 1.
        {"41b-MultiParts-MoreThan10.xml", "", 0, 20, 1,
         {"0:name=", "0:play=1/1", "0:0:voices=0", "8:play=9/1", "9:play=11/1", "14:play=16/1", "15:play=1/1",
          "19:name=", "19:play=5/1"}},
        {"42a-MultiVoice-TwoVoicesOnStaff-Lyrics.xml", "", 0, 1, 3,
         {"0:0:0=E5/2 D5/4 B4/4", "0:0:1=C5/2 B4/4 G4/4", "0:1:0=r/4 D5/4 B3/4. C5/8", "0:1:1=r/4 B4/4 G3/4. A4/8"}},
        // Two staves: a second score part, braced to the first.
        {"43a-PianoStaff.xml", "", 0, 2, 1, {"0:brace=1", "1:brace=0", "0:0:0=F4/1", "1:0:0=B2/1", "1:0:voices=1"}},
        // A key for each staff.
        {"43b-MultiStaff-DifferentKeys.xml", "", 0, 2, 1,
         {"0:brace=1", "0:0:0=F4/1", "1:0:0=B2/1", "0:0:key=0#", "1:0:key=2#"}},
        {"45a-SimpleRepeat.xml", "", 0, 1, 2,
         {"0:0:voices=0", "0:1:voices=0", "warning=1 repeat dropped (first at line 41)"}},
        // Light-light, heavy-light and heavy-heavy are double bar lines.
        {"46a-Barlines.xml", "", 0, 1, 13, {"0:0:voices=0", "warning=3 double bar lines dropped (first at line 94)"}},
        {"46b-MidmeasureBarline.xml", "", 0, 1, 1, {"0:0:0=C5/4 A4/4 F4/4 C5/4"}},
        // Measure numbers are labels ("0", "X1", "2"): the measures are bars in their order.
        {"46d-PickupMeasure-ImplicitMeasures.xml", "", 0, 1, 4, {"0:0:0=E4/4 E4/8", "0:1:0=F4/4 G4/4", "0:2:0=A4/4 B4/4", "0:3:0=C5/4 D5/4 r/4"}},
        {"51b-Header-Quotes.xml", "", 0, 1, 1, {"0:name=Staff \"Test\"", "0:0:voices=0"}},
        // "Grand Piano" is not in the catalogue; the MIDI settings are taken.
        {"52a-PageLayout.xml", "", 0, 1, 3, {"0:instrument=33/35", "0:play=1/1"}},
        {"61a-Lyrics.xml", "", 0, 1, 3,
         {"0:0:0=A4/4 A4/4 A4/4 A4/4", "0:2:0=A4/4 A4/4 A4/2", "warning=7 lyrics dropped (first at line 43)",
          "warnings=1"}},
        {"71a-Chordnames.xml", "", 0, 1, 2, {"0:0:0=A4/4 A4/4 A4/4 A4/4", "chords:0=0 C 2400 CMaj7#11 4800 B7#5#9 7200 Ebadd2", "chords:1=0 Gmin 2400 D#Maj7 4800 Adim7 7200 Aaug", "warnings=0"}},
        {"71f-AllChordTypes.xml", "", 0, 1, 10, {"0:0:0=C4/4 C4/4 C4/4 C4/4", "chords:0=0 C 2400 Cmin 4800 Caug 7200 Cdim", "chords:8=0 F# 4800 Fbb/C 6000 G#/D# 7200 C", "chords:9=", "warnings=10"}},
        // Written pitches become sounding ones: the B flat trumpet a major second lower, the
        // E flat horn a major sixth lower. The trumpet's name is a key range of the
        // catalogue; the E flat horn is not in it.
        {"72a-TransposingInstruments.xml", "", 0, 3, 2,
         {"0:name=Trumpet in Bb", "0:instrument=8/9", "0:play=1/57", "0:0:0=C4/4 D4/4 E4/4 F4/4",
          "0:1:0=G4/4 A4/4 B4/4 C5/4", "1:instrument=33/35", "1:play=2/1", "1:0:0=C4/4 D4/4 E4/4 F4/4",
          "1:1:0=G4/4 A4/4 B4/4 C5/4", "2:instrument=33/35", "2:play=3/1", "2:0:0=C4/4 D4/4 E4/4 F4/4"}},
        // A percussion clef without its line stands on the line the score draws it on.
        // The timpani on a bass clef, the cymbals and the triangle on the drum channel.
        {"73a-Percussion.xml", "", 0, 3, 2,
         {"0:name=Timpani", "0:0:0=E3~/1", "1:play=10/1", "1:0:0=E5/2. C5/4", "2:play=10/81", "2:0:0=F4/2. F4/4",
          "warning=1 part group dropped (first at line 18)", "warnings=1"}},
        // A dotted eighth of a quarter's duration.
        {"74a-FiguredBass.xml", "Unexpected duration 8 and type eighth combination.", 88, 0, 0, {}},
        // The container's first rootfile; the PDF beside it is not read.
        {"90a-Compressed-MusicXML.mxl", "", 0, 1, 1,
         {"0:name=Voice", "0:instrument=13/14", "0:play=1/53", "0:0:0=C#4/4 C#4/4 C#4/4 C#4/4"}},
    };
    return files;
}

// KD_MUSICXML_CORPUS names another copy; otherwise the files kept beside the test source.
QString corpusDir()
{
    const QString dir = qEnvironmentVariable("KD_MUSICXML_CORPUS");
    return dir.isEmpty() ? kdTestPath(KD_MUSICXML_CORPUS_SOURCE_DIR) : dir;
}

} // namespace

class tst_MusicXmlCorpus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyFileIsPinned();
    void import_data();
    void import();
    void exportAndImportAgain_data();
    void exportAndImportAgain();
    void saveAndOpenAgain_data();
    void saveAndOpenAgain();

private:
    TBarMetres metres;
};

void tst_MusicXmlCorpus::initTestCase()
{
    QVERIFY2(QDir(corpusDir()).exists(), qPrintable(QStringLiteral("The MusicXML test files are not in ") + corpusDir()));
    // Metres other than 4/4 come from the time-signature table, chord symbols from the
    // supplied chord library.
    const QString error = metres.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    TTaskResult result;
    QVERIFY2(TTonalityData::instance().readDB(result, metres.connection()), qPrintable(result.fullMessage()));
    QVERIFY2(TChordData::instance()->readDB(result, metres.connection()), qPrintable(result.fullMessage()));
}

void tst_MusicXmlCorpus::cleanupTestCase()
{
    TChordData::instance()->chords.clear();
}

void tst_MusicXmlCorpus::everyFileIsPinned()
{
    QStringList files = QDir(corpusDir()).entryList({QStringLiteral("*.xml"), QStringLiteral("*.mxl")}, QDir::Files,
                                                    QDir::Name);
    QStringList pinned;
    for (const CorpusFile &file : corpus())
        pinned.append(QString::fromLatin1(file.name));
    pinned.sort();
    QCOMPARE(files, pinned);
}

void tst_MusicXmlCorpus::import_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("errorLine");
    QTest::addColumn<int>("parts");
    QTest::addColumn<int>("bars");
    QTest::addColumn<QStringList>("checks");
    for (const CorpusFile &file : corpus())
        QTest::newRow(file.name) << QString::fromLatin1(file.name) << QString::fromUtf8(file.error) << file.errorLine
                                 << file.parts << file.bars << file.checks;
}

void tst_MusicXmlCorpus::import()
{
    QFETCH(QString, file);
    QFETCH(QString, error);
    QFETCH(int, errorLine);
    QFETCH(QStringList, checks);

    TNotationScore score;
    QString topName;
    const QString result = score.LoadFile(QDir(corpusDir()).filePath(file), &topName);
    QCOMPARE(topName, QStringLiteral("score-partwise"));
    QCOMPARE(result.section(QLatin1Char('\n'), 0, 0), error);
    if (!error.isEmpty()) {
        const QRegularExpressionMatch line = QRegularExpression(QStringLiteral("\nLine (\\d+), column")).match(result);
        QVERIFY2(line.hasMatch(), qPrintable(result));
        QCOMPARE(line.captured(1).toInt(), errorLine);
        return;
    }
    QTEST(score.PartCount(), "parts");
    QTEST(score.BarCount(), "bars");
    for (const QString &check : checks) {
        const QString failure = checkFailure(score, check);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
}

void tst_MusicXmlCorpus::exportAndImportAgain_data()
{
    QTest::addColumn<QString>("file");
    for (const CorpusFile &file : corpus()) {
        if (QByteArray(file.error).isEmpty())
            QTest::newRow(file.name) << QString::fromLatin1(file.name);
    }
}

void tst_MusicXmlCorpus::exportAndImportAgain()
{
    QFETCH(QString, file);
    TNotationScore score;
    QCOMPARE(score.LoadFile(QDir(corpusDir()).filePath(file)), QString());
    const QByteArray exported = score.MusicXmlData();
    QVERIFY(!exported.isEmpty());
    const QString invalid = musicXmlSchemaErrors(exported);
    QVERIFY2(invalid.isEmpty(), qPrintable(invalid));

    TNotationScore again;
    QCOMPARE(again.LoadData(exported), QString());
    QCOMPARE(scoreText(again), scoreText(score));
}

void tst_MusicXmlCorpus::saveAndOpenAgain_data()
{
    exportAndImportAgain_data();
}

// The native document holds whatever an import makes; only the notes of a chord may come
// back in another order (the layout sorts them).
void tst_MusicXmlCorpus::saveAndOpenAgain()
{
    QFETCH(QString, file);
    const auto chordsSorted = [](QStringList lines) {
        static const QRegularExpression chord(QStringLiteral("[^ =]+\\+[^ /]+"));
        for (QString &line : lines) {
            QRegularExpressionMatchIterator it = chord.globalMatch(line);
            QString sorted = line;
            while (it.hasNext()) {
                const QRegularExpressionMatch match = it.next();
                QStringList notes = match.captured().split(QLatin1Char('+'));
                notes.sort();
                sorted.replace(match.capturedStart(), match.capturedLength(), notes.join(QLatin1Char('+')));
            }
            line = sorted;
        }
        return lines;
    };
    TNotationScore score;
    QCOMPARE(score.LoadFile(QDir(corpusDir()).filePath(file)), QString());
    TNotationScore again;
    QCOMPARE(again.LoadData(score.SaveData(true)), QString());
    QCOMPARE(chordsSorted(scoreText(again)), chordsSorted(scoreText(score)));
}

QTEST_MAIN(tst_MusicXmlCorpus)
#include "tst_music_xml_corpus.moc"
