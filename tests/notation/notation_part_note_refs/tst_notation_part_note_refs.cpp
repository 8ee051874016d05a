/*
 * Builds a small score by hand and resolves note addresses against it with
 * TNotationScore::NoteIndexesResolve. An address holds a part, measure, voice, event and note
 * index, and the answer is eight pointers that may each be null. One test turns those pointers
 * into a string of ones and zeros to show how deep an address reaches; the other checks that they
 * are the very objects in the score. QtTest runs init() and cleanup() around each test function
 * and data row, so they all start from a fresh score.
 */
#include "../notation_voice/voice_text.h"

#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/system/notation_staff.h"
#include "notation/system/notation_system.h"

#include <QtTest/QtTest>

// Note addresses resolved against a score of two parts and two bars. Bar 0 lies on a
// system that has a staff for part 0 only; bar 1 on none. Part 1 has a single measure.
class tst_NotationPartNoteRefs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void resolvesAsFarAsTheIndexesReach_data();
    void resolvesAsFarAsTheIndexesReach();
    void resolvesTheAddressedSymbols();

private:
    TNotationScore *score = nullptr;
    // Refers to an object handed to the score in init(). cleanup() therefore deletes the score
    // alone and merely drops this pointer.
    TNotationSystem *system = nullptr;
};

void tst_NotationPartNoteRefs::init()
{
    score = new TNotationScore;
    auto *upper = new TNotationPart;
    auto *lower = new TNotationPart;
    score->parts.Append(upper);
    score->parts.Append(lower);
    // Called for its effect: asking for a bar that does not exist yet creates it, which gives the
    // count of 2 checked after resolving.
    score->Bar(0);
    score->Bar(1);
    upper->MeasureAdd(-1);
    upper->MeasureAdd(-1);
    lower->MeasureAdd(-1);
    voiceFromText(*upper->MeasureAt(0)->Voice(0), QStringLiteral("2=C 2=E"));
    // The G makes event 1 a chord of two notes, so note index 1 exists there and index 2 is the
    // first one beyond.
    upper->MeasureAt(0)->VoiceAt(0)->Event(1)->notes.NoteAdd(TNoteNameNS::nnG, 5, false, false);
    voiceFromText(*upper->MeasureAt(0)->Voice(1), QStringLiteral("1r"));
    voiceFromText(*upper->MeasureAt(1)->Voice(0), QStringLiteral("1=D"));
    voiceFromText(*lower->MeasureAt(0)->Voice(0), QStringLiteral("1=F"));

    system = new TNotationSystem;
    system->staves.Append(new TNotationStaff);
    system->BarAppend(score->BarAt(0));
    score->systems.Append(system);
}

void tst_NotationPartNoteRefs::cleanup()
{
    delete score;
    score = nullptr;
    system = nullptr;
}

void tst_NotationPartNoteRefs::resolvesAsFarAsTheIndexesReach_data()
{
    // The five numbers are the part, bar, voice, event and note index, in that order.
    QTest::addColumn<QList<int>>("address");
    // How many of system, staff, part, bar, measure, voice, event and note resolve.
    QTest::addColumn<QString>("resolved");

    QTest::newRow("a note of bar 0") << QList<int>{0, 0, 0, 1, 1} << QStringLiteral("11111111");
    // A part or bar index out of range blanks the whole answer, even what the other index could
    // still reach: bar 0 exists here, yet its digit is 0.
    QTest::newRow("negative part") << QList<int>{-1, 0, 0, 0, 0} << QStringLiteral("00000000");
    QTest::newRow("part beyond") << QList<int>{2, 0, 0, 0, 0} << QStringLiteral("00000000");
    QTest::newRow("negative bar") << QList<int>{0, -1, 0, 0, 0} << QStringLiteral("00000000");
    QTest::newRow("bar beyond") << QList<int>{0, 2, 0, 0, 0} << QStringLiteral("00000000");
    QTest::newRow("no staff for part 1") << QList<int>{1, 0, 0, 0, 0} << QStringLiteral("10111111");
    // System and staff depend on the bar's layout and the rest on the part's content, so a gap at
    // the front leaves the later digits at 1.
    QTest::newRow("bar without system") << QList<int>{0, 1, 0, 0, 0} << QStringLiteral("00111111");
    QTest::newRow("part 1 lacks measure 1") << QList<int>{1, 1, 0, 0, 0} << QStringLiteral("00110000");
    QTest::newRow("voice beyond") << QList<int>{0, 0, 2, 0, 0} << QStringLiteral("11111000");
    QTest::newRow("negative voice") << QList<int>{0, 0, -1, 0, 0} << QStringLiteral("11111000");
    QTest::newRow("event beyond") << QList<int>{0, 0, 0, 2, 0} << QStringLiteral("11111100");
    QTest::newRow("negative event") << QList<int>{0, 0, 0, -1, 0} << QStringLiteral("11111100");
    QTest::newRow("note beyond") << QList<int>{0, 0, 0, 1, 2} << QStringLiteral("11111110");
    QTest::newRow("negative note") << QList<int>{0, 0, 0, 0, -1} << QStringLiteral("11111110");
    QTest::newRow("a rest has no note") << QList<int>{0, 0, 1, 0, 0} << QStringLiteral("11111110");
}

void tst_NotationPartNoteRefs::resolvesAsFarAsTheIndexesReach()
{
    QFETCH(QList<int>, address);
    QFETCH(QString, resolved);

    TNotationNoteIndexes indexes;
    indexes.partIndex = address.at(0);
    indexes.measureIndex = address.at(1);
    indexes.voiceIndex = address.at(2);
    indexes.eventIndex = address.at(3);
    indexes.noteIndex = address.at(4);
    const TNotationNoteRefs refs = score->NoteIndexesResolve(indexes);
    // The order has to match the digits of the "resolved" column.
    const void *pointers[] = {refs.system, refs.staff, refs.part, refs.bar,
                              refs.measure, refs.voice, refs.event, refs.note};
    QString found;
    for (const void *pointer : pointers)
        found += pointer ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(found, resolved);
    // Resolving creates nothing.
    QCOMPARE(score->BarCount(), 2);
    // Address {1, 1, 0, 0, 0} asks part 1 for a second measure; a lookup that creates what it
    // misses would raise this count to 2.
    QCOMPARE(score->parts.Part(1)->MeasureCount(), 1);
}

void tst_NotationPartNoteRefs::resolvesTheAddressedSymbols()
{
    // The part and voice index keep their defaults, which must be 0 for the checks below to hold.
    TNotationNoteIndexes indexes;
    indexes.measureIndex = 0;
    indexes.eventIndex = 1;
    indexes.noteIndex = 1;
    const TNotationNoteRefs refs = score->NoteIndexesResolve(indexes);
    TNotationPart *part = score->parts.Part(0);
    QCOMPARE(refs.system, system);
    QCOMPARE(refs.staff, system->Staff(0));
    QCOMPARE(refs.part, part);
    QCOMPARE(refs.bar, score->BarAt(0));
    QCOMPARE(refs.measure, part->MeasureAt(0));
    QCOMPARE(refs.voice, part->MeasureAt(0)->VoiceAt(0));
    QCOMPARE(refs.event, part->MeasureAt(0)->VoiceAt(0)->Event(1));
    QCOMPARE(refs.note->noteName, int(TNoteNameNS::nnG));

    indexes.partIndex = 1;
    indexes.eventIndex = 0;
    indexes.noteIndex = 0;
    const TNotationNoteRefs lower = score->NoteIndexesResolve(indexes);
    QCOMPARE(lower.part, score->parts.Part(1));
    QCOMPARE(lower.note->noteName, int(TNoteNameNS::nnF));
}

QTEST_MAIN(tst_NotationPartNoteRefs)
#include "tst_notation_part_note_refs.moc"
