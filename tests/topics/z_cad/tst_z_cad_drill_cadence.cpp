/*
 * Tests how a cadence example is chosen, moved into a key, turned into MIDI events and cleared
 * from a drill. The supplied examples are loaded once into the shared TCadenceMidiData instance,
 * which the choice, loading and transposition tests then read. A filter goes into
 * TDrillCadence::prepareCadence, which fills a score and a TSMF, and notesOn reduces the TSMF to
 * pitches that can be compared. One test swaps the shared file list for a single altered entry and
 * has to put it back for whatever runs after it.
 */
#include "z_cad_fixture.h"

#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "packaged_test_database.h"
#include "sound/midi/smf.h"
#include "topics/z_cad/drill_cadence.h"
#include "topics/z_cad/z_cad_drill.h"

#include <QtTest/QTest>

#include <algorithm>

using TTonalityNS::tonHarmonicMinor;
using TTonalityNS::tonMajor;

namespace {

// The first two numbers are indexes into the cadence names of the terminology, or into the chord
// numbers when names is false. A second of -1 stands for a lone cadence: filterOf(0, -1, 1, true,
// false, true) asks for name 0 of terminology 1, in major, without a melody.
TCadenceFilter filterOf(int first, int second, int terminology, bool major, bool melody, bool names)
{
    TCadenceFilter filter;
    filter.cadType1 = first;
    filter.cadType2 = second;
    filter.terminology = terminology;
    filter.useMajor = major;
    filter.useMelody = melody;
    filter.useNames = names;
    return filter;
}

// Keeps the order of the events and any repeated pitches. The pitch is read from bits 8 to 15 and
// the velocity from bits 16 to 23, so 0x643C00 gives pitch 60 at velocity 100.
QList<int> notesOn(const TSMF &smf)
{
    QList<int> notes;
    for (const TSMF::Event &event : smf.events()) {
        // MIDI treats a note-on of velocity zero as a note-off. Without this test a pitch released
        // that way would be listed twice.
        if (event.type == TSMF::NoteOn && ((event.message >> 16) & 0xFF) > 0)
            notes.append(int((event.message >> 8) & 0xFF));
    }
    return notes;
}

// A two-part score whose lower part holds two voices in its one bar: half notes over a
// half-note rest and a half note in both.
QByteArray twoVoiceLowerPart(int parts)
{
    // With one division to the quarter note, a duration of 4 fills the 4/4 bar. C5 is MIDI pitch
    // 72.
    QByteArray upper = "<note><pitch><step>C</step><octave>5</octave></pitch><duration>4</duration><voice>1</voice>"
                       "<type>whole</type></note>";
    // Voice 1 takes 2 + 2 divisions, and the backup of 4 returns to the start of the bar, so both
    // voices begin together. E3 is pitch 52 and C3 is 48.
    QByteArray lower = "<note><pitch><step>E</step><octave>3</octave></pitch><duration>2</duration><voice>1</voice>"
                       "<type>half</type></note><note><rest/><duration>2</duration><voice>1</voice><type>half</type>"
                       "</note><backup><duration>4</duration></backup><note><pitch><step>C</step><octave>3</octave>"
                       "</pitch><duration>2</duration><voice>2</voice><type>half</type></note><note><rest/>"
                       "<duration>2</duration><voice>2</voice><type>half</type></note>";
    QByteArray list = "<part-list>";
    QByteArray body;
    // The part-list entry and the part body are linked by their id, so both use the same P number.
    // Every part after the first gets the bass clef and the same lower bar, so three parts hold
    // that bar twice.
    for (int i = 1; i <= parts; ++i) {
        list += "<score-part id=\"P" + QByteArray::number(i) + "\"><part-name>Part</part-name></score-part>";
        body += "<part id=\"P" + QByteArray::number(i) + "\"><measure number=\"1\"><attributes><divisions>1</divisions>"
                "<key><fifths>0</fifths><mode>major</mode></key><time><beats>4</beats><beat-type>4</beat-type></time>"
                "<clef><sign>" + QByteArray(i == 1 ? "G" : "F") + "</sign><line>" + QByteArray(i == 1 ? "2" : "4")
                + "</line></clef></attributes>" + (i == 1 ? upper : lower) + "</measure></part>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"3.1\">" + list + "</part-list>" + body
           + "</score-partwise>";
}

} // namespace

class TstZCadDrillCadence : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void choice_data();
    void choice();
    void everyFileLoads();
    void transposition_data();
    void transposition();
    void tonalityMismatchNamesTheFile();
    void lowerPart_data();
    void lowerPart();
    void resetCadence();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("cad-examples")};
};

// Qt Test calls this once before the other slots and skips them if a check here fails, so they can
// rely on the examples being loaded.
void TstZCadDrillCadence::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QString error = loadCadences(mDatabases.open());
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// Each row gives the complete set of files a filter may yield, in alphabetical order because
// choice() sorts what it gathered. An empty list means the choice itself has to fail.
void TstZCadDrillCadence::choice_data()
{
    QTest::addColumn<TCadenceFilter>("filter");
    QTest::addColumn<QStringList>("files");

    // Terminology 0 has the one name Perfect for both authentic cadences, so two files match.
    // Terminology 1 names them separately, which leaves one file in the next row.
    QTest::newRow("perfect alone") << filterOf(0, -1, 0, true, false, true)
                                   << QStringList{"major_authentic_imperfect.xml", "major_authentic_perfect.xml"};
    QTest::newRow("perfect authentic alone") << filterOf(0, -1, 1, true, false, true)
                                             << QStringList{"major_authentic_perfect.xml"};
    QTest::newRow("half by chord numbers ignores the terminology")
        << filterOf(7, -1, 2, false, false, false) << QStringList{"minor_half_phrygian.xml"};
    QTest::newRow("plagal at the end of a melody") << filterOf(1, -1, 0, false, true, true)
                                                   << QStringList{"minor_melody_plagal.xml"};
    QTest::newRow("two cadences") << filterOf(3, 1, 0, true, true, true)
                                  << QStringList{"major_melody_interrupted_plagal.xml"};
    // A cadType2 of 0 is a real second cadence, unlike -1, so examples of a lone perfect cadence
    // must not match.
    QTest::newRow("one cadence never matches two") << filterOf(0, 0, 0, true, false, true) << QStringList();
    QTest::newRow("melody never matches a lone cadence") << filterOf(0, -1, 0, true, true, false)
                                                         << QStringList{"major_melody_perfect.xml"};
    // Chord number indexes run from 0 to 7, so 8 is the first one past the end.
    QTest::newRow("nothing for the ninth chord number") << filterOf(8, -1, 0, false, false, false) << QStringList();
}

// The example matches the key mode, the melody flag and both cadences of the naming; with
// nothing to match the text says so and the score and MIDI file are left alone.
void TstZCadDrillCadence::choice()
{
    QFETCH(TCadenceFilter, filter);
    QFETCH(QStringList, files);
    QSet<QString> chosen;
    // The example is picked at random among the matches, so a single call cannot show the whole
    // set. If two files are equally likely, twenty calls miss one of them with a chance of 2 /
    // 2^20, about one in 500,000.
    for (int i = 0; i < 20; ++i) {
        TSMF smf;
        TNotationScore score;
        QString fileName;
        // The mode of the key has to agree with useMajor, because an example refuses to load into
        // a key of the other mode, as tonalityMismatchNamesTheFile shows.
        const TKey key = filter.useMajor ? TKey() : TKey(tonHarmonicMinor, 0, true);
        const QString error = TDrillCadence::prepareCadence(filter, smf, score, fileName, key);
        if (files.isEmpty()) {
            QCOMPARE(error, QStringLiteral("Unable to choose a cadence to prepare."));
            QVERIFY(fileName.isEmpty());
            QCOMPARE(smf.eventCount(), 0);
            return;
        }
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!notesOn(smf).isEmpty());
        chosen.insert(fileName);
    }
    QStringList sorted(chosen.begin(), chosen.end());
    sorted.sort();
    QCOMPARE(sorted, files);
}

// Every supplied example loads in its own key and in keys of three flats and three sharps,
// and sounds.
void TstZCadDrillCadence::everyFileLoads()
{
    const auto &files = TCadenceMidiData::instance().files;
    // A lower bound lets examples be added but not lost, and keeps the loop from passing on an
    // empty list.
    QVERIFY(files.size() >= 41);
    for (const auto &file : files) {
        for (const int accidentals : {0, -3, 3}) {
            // The key takes the file's own mode, since only the number of accidentals may differ
            // from the written key. Negative numbers count flats.
            const TKey key = TKey::fromSignedAccidentals(accidentals, file->major ? tonMajor : tonHarmonicMinor);
            TNotationScore score;
            QString error = score.MusicXmlLoadData(file->xml, key);
            QVERIFY2(error.isEmpty(), qPrintable(file->fileName + QLatin1Char(' ') + error));
            TSMF smf;
            TDrillCadence::buildCadenceSMF(smf, score, file->isPiano);
            QVERIFY2(!notesOn(smf).isEmpty(), qPrintable(file->fileName));
            QCOMPARE(smf.timeSig(), 8);
        }
    }
}

void TstZCadDrillCadence::transposition_data()
{
    // The example is in C major, and semitones is the signed shift expected from there. One sharp
    // is G, 7 semitones up, exactly a fifth and still upward. Three sharps is A, 9 up, which is
    // too far, so 9 - 12 = -3. Two flats is B flat, 10 up, so -2.
    QTest::addColumn<int>("accidentals");
    QTest::addColumn<int>("semitones");
    QTest::newRow("C major stays") << 0 << 0;
    QTest::newRow("up to D major") << 2 << 2;
    QTest::newRow("down to A major, up would pass a fifth") << 3 << -3;
    QTest::newRow("up to G major") << 1 << 7;
    QTest::newRow("up a fourth to F major") << -1 << 5;
    QTest::newRow("down to B flat major") << -2 << -2;
}

// The example moves from the key it is written in into the question's key, upward by at
// most a fifth, otherwise downward.
void TstZCadDrillCadence::transposition()
{
    QFETCH(int, accidentals);
    QFETCH(int, semitones);
    // This filter matches a single file, as choice_data lists, so both calls prepare the same
    // example in spite of the random pick.
    const TCadenceFilter filter = filterOf(0, -1, 1, true, false, true);
    TSMF original;
    TNotationScore originalScore;
    QString fileName;
    QCOMPARE(TDrillCadence::prepareCadence(filter, original, originalScore, fileName, TKey()), QString());
    TSMF moved;
    TNotationScore score;
    QCOMPARE(TDrillCadence::prepareCadence(filter, moved, score, fileName,
                                           TKey::fromSignedAccidentals(accidentals, tonMajor)),
             QString());
    QList<int> expected = notesOn(original);
    for (int &note : expected)
        note += semitones;
    QCOMPARE(notesOn(moved), expected);
}

// A minor example asked for a major key fails with the reader's text and the file's name.
void TstZCadDrillCadence::tonalityMismatchNamesTheFile()
{
    // A copy is needed because major is changed below, and the shared list still points to the
    // original entry.
    auto minor = QSharedPointer<TCadenceMidiFile>::create();
    for (const auto &file : TCadenceMidiData::instance().files) {
        if (file->fileName == QLatin1String("minor_plagal.xml"))
            *minor = *file;
    }
    // Fails here if the loop met no file of that name and the copy stayed empty.
    QVERIFY(!minor->xml.isEmpty());
    TNotationScore score;
    const QString readerError = score.MusicXmlLoadData(minor->xml, TKey());
    QVERIFY(readerError.startsWith(QStringLiteral("Mismatching transposition tonality")));

    TCadenceMidiData &data = TCadenceMidiData::instance();
    const auto saved = data.files;
    // Marked as major, the file passes the key mode test of the filter, so the failure comes from
    // the reader and not from the choice. As the sole entry in the list it is also the sole
    // possible pick.
    minor->major = true;
    data.files = {minor};
    TSMF smf;
    QString fileName;
    const QString error = TDrillCadence::prepareCadence(filterOf(1, -1, 0, true, false, true), smf, score, fileName,
                                                        TKey());
    // The list is restored before the comparisons because a failing QCOMPARE returns at once, and
    // later tests would then find just this one file.
    data.files = saved;
    QCOMPARE(error, readerError + QStringLiteral(" in file minor_plagal.xml"));
    // The file name is set even though the load failed, unlike a failed choice, which leaves it
    // empty.
    QCOMPARE(fileName, QStringLiteral("minor_plagal.xml"));
}

void TstZCadDrillCadence::lowerPart_data()
{
    // parts and piano are the input; lowerVoices and voice1Stem describe the second part after the
    // MIDI file has been built. The last row repeats the piano flag with three parts to show that
    // the flag matters for two parts only.
    QTest::addColumn<int>("parts");
    QTest::addColumn<bool>("piano");
    QTest::addColumn<int>("lowerVoices");
    QTest::addColumn<int>("voice1Stem");

    QTest::newRow("piano shows one voice") << 2 << true << 1 << int(TNotationStemDirectionNS::StemEither);
    QTest::newRow("other keeps two voices") << 2 << false << 2 << int(TNotationStemDirectionNS::StemUp);
    QTest::newRow("three parts untouched") << 3 << true << 2 << int(TNotationStemDirectionNS::StemEither);
}

// The lower part of a two-part example gets its stems and, for piano, is shown as one
// voice; the MIDI file plays both voices whatever the display; part names are cleared.
void TstZCadDrillCadence::lowerPart()
{
    QFETCH(int, parts);
    QFETCH(bool, piano);
    QFETCH(int, lowerVoices);
    QFETCH(int, voice1Stem);
    TNotationScore score;
    QCOMPARE(score.MusicXmlLoadData(twoVoiceLowerPart(parts), TKey()), QString());
    QCOMPARE(score.PartCount(), parts);
    TSMF smf;
    TDrillCadence::buildCadenceSMF(smf, score, piano);
    QList<int> played = notesOn(smf);
    std::sort(played.begin(), played.end());
    // 48 belongs to voice 2 of the lower part. It is expected for piano as well, although the
    // score shows one voice there afterwards.
    QList<int> expected{48, 52, 72};
    if (parts == 3)
        expected = {48, 48, 52, 52, 72};
    QCOMPARE(played, expected);
    const TNotationPart *lower = score.Part(1);
    // These checks have to follow buildCadenceSMF, since that call changes the score it is given
    // as well as filling the TSMF.
    QCOMPARE(lower->MeasureAt(0)->VoiceCount(), lowerVoices);
    QCOMPARE(lower->VoiceOptions(0).stemDir, voice1Stem);
    for (int i = 0; i < score.PartCount(); ++i)
        QVERIFY(score.Part(i)->partName.isEmpty());
}

void TstZCadDrillCadence::resetCadence()
{
    TZCadDrill drill(nullptr, nullptr);
    // Each field checked below first gets a value other than its reset value, so one that
    // resetCadence passes over is noticed.
    drill.filter = filterOf(3, 1, 2, false, true, false);
    drill.questionTimeSig = 8;
    drill.answerTimeSig = 8;
    drill.questionGrouping.beam = QStringLiteral("2+2");
    drill.groupingNums = {1, 2};
    drill.resetCadence();
    QCOMPARE(drill.filter, TCadenceFilter());
    // The default is 0 and not the -1 of a lone cadence, so a caller that wants a lone cadence has
    // to set cadType2 itself.
    QCOMPARE(drill.filter.cadType2, 0);
    QCOMPARE(drill.questionTimeSig, 42);
    QCOMPARE(drill.answerTimeSig, 42);
    QVERIFY(drill.questionGrouping.beam.isEmpty());
    QVERIFY(drill.groupingNums.isEmpty());
}

QTEST_MAIN(TstZCadDrillCadence)
#include "tst_z_cad_drill_cadence.moc"
