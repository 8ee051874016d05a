/*
 * Checks the random rhythm generator against the rhythm fragments of the packaged database.
 * initTestCase loads the time signatures and the fragment list once; each generator test then
 * builds its own TRhy_Generator on that list, sets its public fields and calls prepare,
 * buildFragmentTable or generate. Results are read back from the pool, from the bars in result and
 * from barFragments, which tells the fragments each bar was put together from. Tests that check
 * generated bars seed TRandom before generate, so a failing run can be repeated. Lengths are in
 * ticks, 1024 to the whole note and thus 256 to the crotchet.
 */
#include "content/music/time_sig.h"
#include "content/music/time_sig_data.h"
#include "content/rhythm_gen/rhy_db_fragment_list.h"
#include "content/rhythm_gen/rhy_generator.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "packaged_test_database.h"

#include <QtTest/QTest>

namespace {

using namespace TTimeSigNS;

// Every plain and dotted value from the whole note to the semiquaver.
TDurationList allDurations()
{
    TDurationList list;
    for (int code : {1, 2, 4, 8, 16}) {
        list.append(TDuration(code, 0));
        list.append(TDuration(code, 1));
    }
    return list;
}

TDurationList durationsOf(const QList<int> &codes)
{
    TDurationList list;
    for (int code : codes)
        list.append(TDuration(code, 0));
    return list;
}

int totalTicks(const TMidiPlayList &notes)
{
    // A tuplet group counts as the units it replaces, so rounding inside it cannot add up.
    const QList<int> ends = notes.groupLengths();
    // groupLengths gives running end positions, so the last entry is the length of the whole list;
    // constLast must not be called on an empty one.
    return ends.isEmpty() ? 0 : ends.constLast();
}

QList<int> groupsOf(const QString &text)
{
    // Expects numbers: "3,2" gives {3, 2}, while a part that is not a number becomes 0, and an
    // empty text gives the single entry 0.
    QList<int> groups;
    for (const QString &part : text.split(QLatin1Char(',')))
        groups.append(part.trimmed().toInt());
    return groups;
}

} // namespace

class TstRhyGenerator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void suppliedLengthsMatchTheNotes();
    void sortOrder_data();
    void sortOrder();
    void poolFollowsTheSettings_data();
    void poolFollowsTheSettings();
    void barsFillTheirGroups_data();
    void barsFillTheirGroups();
    void tupletsReachAThirdOfTheBars();
    void failures_data();
    void failures();
    void renderedNotes_data();
    void renderedNotes();
    void tupletTableFitsTheMetre_data();
    void tupletTableFitsTheMetre();
    void renderedWithMetronome();

private:
    TPackagedTestDatabase mDatabases;
    // Filled by initTestCase and only read afterwards, so the tests do not depend on their order.
    TRhy_DBFragmentList mFragments;
};

void TstRhyGenerator::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(mFragments.loadRhythmData(result, database), qPrintable(result.fullMessage()));
    // Checks that loop over this list would pass without testing a thing if it were empty.
    QVERIFY(mFragments.size() > 20);
}

void TstRhyGenerator::suppliedLengthsMatchTheNotes()
{
    // A length in beats of a unit must be the fragment's length in that unit.
    for (const TRhy_DBFragment *fragment : std::as_const(mFragments)) {
        const int ticks = totalTicks(fragment->notes);
        QVERIFY2(ticks > 0, qPrintable(fragment->rhythm));
        QCOMPARE(fragment->noteCount, int(fragment->notes.size()));
        for (int unit : {2, 4, 8, 16}) {
            for (bool compound : {false, true}) {
                // Zero means that the fragment has no length in this unit. Otherwise the length
                // times the unit's ticks must give the total of the notes: 2 in units of 4 is 2 *
                // 256 = 512.
                const int length = fragment->lengthFor(unit, compound);
                if (length > 0)
                    QVERIFY2(length * (1024 / unit) == ticks,
                             qPrintable(QStringLiteral("%1 unit %2 compound %3").arg(fragment->rhythm).arg(unit).arg(compound)));
            }
        }
        // Units outside the four tried above give 0 rather than a rounded length.
        QCOMPARE(fragment->lengthFor(3, false), 0);
        QCOMPARE(fragment->lengthFor(32, true), 0);
    }
    // The rest fragments and tuplet groups are read as such.
    const int rest = mFragments.indexOf(14);
    QVERIFY(rest >= 0);
    QVERIFY(mFragments.at(rest)->hasRests);
    const int triplet = mFragments.indexOf(38);
    QVERIFY(triplet >= 0);
    QVERIFY(mFragments.at(triplet)->hasTuplets);
    QCOMPARE(mFragments.at(triplet)->noteCount, 3);
    QCOMPARE(mFragments.indexOf(-5), -1);
}

void TstRhyGenerator::sortOrder_data()
{
    // In the first three rows the fragment that must come first has the higher number, 9 against
    // 1, so a comparison by number alone would fail them.
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("firstNum");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("secondNum");

    // Shorter distinct values first; a proper prefix before the longer list.
    QTest::newRow("quavers before crotchet") << "QQ" << 9 << "C" << 1;
    QTest::newRow("prefix first") << "QQ" << 9 << "QC" << 1;
    // Same distinct values: note by note.
    QTest::newRow("short note leads") << "QC" << 9 << "CQ" << 1;
    // Same notes: by number.
    QTest::newRow("by number") << "CC" << 1 << "CC" << 2;
}

void TstRhyGenerator::sortOrder()
{
    QFETCH(QString, first);
    QFETCH(int, firstNum);
    QFETCH(QString, second);
    QFETCH(int, secondNum);
    TRhy_DBFragment a;
    a.rhythmNum = firstNum;
    a.setRhythm(first);
    TRhy_DBFragment b;
    b.rhythmNum = secondNum;
    b.setRhythm(second);
    QVERIFY(TRhy_DBFragmentList::lessThan(&a, &b));
    // Asked both ways round: a sort needs a strict order, and a lessThan that always said yes
    // would pass the first check alone.
    QVERIFY(!TRhy_DBFragmentList::lessThan(&b, &a));
}

void TstRhyGenerator::poolFollowsTheSettings_data()
{
    QTest::addColumn<int>("timeSig");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<bool>("syncopation");
    QTest::addColumn<QList<int>>("selected");

    QTest::newRow("crotchets only") << int(ts44) << QList<int>{4} << false << QList<int>{};
    QTest::newRow("quavers and crotchets, syncopated") << int(ts34) << QList<int>{4, 8} << true << QList<int>{};
    QTest::newRow("compound") << int(ts68) << QList<int>{4, 8} << false << QList<int>{};
    QTest::newRow("selection") << int(ts44) << QList<int>{2, 4, 8} << false << QList<int>{1, 2, 9};
}

void TstRhyGenerator::poolFollowsTheSettings()
{
    QFETCH(int, timeSig);
    QFETCH(QList<int>, codes);
    QFETCH(bool, syncopation);
    QFETCH(QList<int>, selected);
    TRhy_Generator generator(mFragments);
    generator.timeSigNum = timeSig;
    generator.durations = durationsOf(codes);
    generator.syncopation = syncopation;
    // A row with an empty list of numbers tests the pool with the selection switched off.
    generator.useFragmentSelection = !selected.isEmpty();
    generator.selectedFragments = selected;
    // True applies the selections of the level, false further down leaves them out; both calls
    // rebuild the pool of the same generator.
    generator.prepare(true);
    QVERIFY(generator.fragmentCount() > 0);
    const TTimeSigItem &item = TTimeSigData::timeSig(timeSig);
    bool sawSyncopation = false;
    for (int i = 0; i < generator.fragmentCount(); ++i) {
        const TRhy_DBFragment *fragment = generator.fragment(i).fragment;
        // No tuplet fragments were selected, so none may be in the pool.
        QVERIFY(!fragment->hasTuplets);
        QVERIFY(syncopation || !fragment->syncopated);
        sawSyncopation = sawSyncopation || fragment->syncopated;
        // Lengths are in beats of the time signature; a fragment longer than a bar could never be
        // placed.
        QVERIFY(generator.fragment(i).length >= 1 && generator.fragment(i).length <= item.beatCount);
        for (const TMidiPlayNote &note : fragment->notes)
            QVERIFY2(codes.contains(note.duration) && note.dotted == 0, qPrintable(fragment->rhythm));
        if (!selected.isEmpty())
            QVERIFY(selected.contains(fragment->rhythmNum));
    }
    // The loop only shows that syncopation is absent when switched off. This shows that switching
    // it on really brings such fragments in.
    if (syncopation)
        QVERIFY(sawSyncopation);
    // Without the selections the level's fragment choice is not applied.
    generator.prepare(false);
    // More fragments than the three chosen numbers means that others have entered the pool.
    if (!selected.isEmpty())
        QVERIFY(generator.fragmentCount() > selected.size());
}

void TstRhyGenerator::barsFillTheirGroups_data()
{
    // The grouping is given as numbers, left empty or set to S; in the last two cases the
    // generator has to work out the numbers itself.
    QTest::addColumn<int>("timeSig");
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<bool>("syncopation");
    QTest::addColumn<QList<int>>("tuplets");

    QTest::newRow("4/4 default") << int(ts44) << QString() << false << QList<int>{};
    QTest::newRow("4/4 2+2 syncopated") << int(ts44) << "2,2" << true << QList<int>{};
    QTest::newRow("4/4 one group") << int(ts44) << "4" << true << QList<int>{};
    QTest::newRow("4/4 beats, triplets") << int(ts44) << "1,1,1,1" << false << QList<int>{38, 39, 40, 41, 43};
    QTest::newRow("3/4") << int(ts34) << "S" << false << QList<int>{38};
    QTest::newRow("2/4") << int(ts24) << QString() << true << QList<int>{};
    QTest::newRow("2/2") << int(ts22) << QString() << false << QList<int>{41};
    QTest::newRow("6/8") << int(ts68) << QString() << false << QList<int>{42};
    QTest::newRow("4/4 beats, quintuplets and sextuplets") << int(ts44) << "1,1,1,1" << false << QList<int>{44, 45};
    QTest::newRow("6/8 quadruplets") << int(ts68) << QString() << false << QList<int>{46};
    QTest::newRow("9/8") << int(ts98) << QString() << false << QList<int>{};
    QTest::newRow("12/8") << int(ts128) << QString() << true << QList<int>{};
    QTest::newRow("3/8") << int(ts38) << QString() << false << QList<int>{};
    QTest::newRow("5/4 3+2") << int(ts54) << "3,2" << false << QList<int>{};
    QTest::newRow("6/4") << int(ts64) << QString() << false << QList<int>{};
}

void TstRhyGenerator::barsFillTheirGroups()
{
    QFETCH(int, timeSig);
    QFETCH(QString, grouping);
    QFETCH(bool, syncopation);
    QFETCH(QList<int>, tuplets);
    const TTimeSigItem &item = TTimeSigData::timeSig(timeSig);
    QVERIFY(item.beatCount > 0);
    // In 6/8 a beat is a quaver of 128 ticks, so a bar has 6 * 128 = 768.
    const int beatTicks = 1024 / item.beatType;
    // One seed shows only one random path through the generator; 60 fixed ones cover more and stay
    // repeatable.
    for (unsigned seed = 1; seed <= 60; ++seed) {
        TRandom::seed(seed);
        TRhy_Generator generator(mFragments);
        generator.timeSigNum = timeSig;
        generator.numBars = 4;
        generator.durations = allDurations();
        generator.syncopation = syncopation;
        generator.selectedTupletFragments = tuplets;
        generator.beatGrouping = grouping;
        QVERIFY2(generator.generate(), qPrintable(generator.log));
        QCOMPARE(generator.result.size(), 4);
        QCOMPARE(generator.barFragments.size(), 4);
        // Read back from the generator, not from the test row: after generate the field has to
        // hold numbers even if the row gave an empty text or S.
        const QList<int> groups = groupsOf(generator.beatGrouping);
        // Running starts of the groups with the bar's end as last entry: "3,2" gives 0, 3, 5.
        QList<int> groupStarts{0};
        for (int group : groups)
            groupStarts.append(groupStarts.constLast() + group);
        QCOMPARE(groupStarts.constLast(), item.beatCount);
        for (qsizetype bar = 0; bar < generator.result.size(); ++bar) {
            // Each bar lasts exactly one bar and is not silent.
            QCOMPARE(totalTicks(generator.result.at(bar)), item.beatCount * beatTicks);
            QVERIFY(generator.result.at(bar).firstNoteIndex() >= 0);
            int beat = 0;
            for (const TRhy_Generator::PoolEntry &entry : generator.barFragments.at(bar)) {
                const TRhy_DBFragment *fragment = entry.fragment;
                QVERIFY(syncopation || !fragment->syncopated);
                QVERIFY(!fragment->hasTuplets || tuplets.contains(fragment->rhythmNum));
                const int end = beat + entry.length;
                if (!groupStarts.contains(beat)) {
                    // Inside a group: the fragment completes the group and starts with a note.
                    QVERIFY(!fragment->notes.constFirst().isRest());
                    // The first boundary after beat: with starts 0, 2, 4 and beat 1 it is 2, so
                    // only a one-beat fragment fits there.
                    const auto groupEnd = *std::upper_bound(groupStarts.cbegin(), groupStarts.cend(), beat);
                    QVERIFY2(end <= groupEnd, qPrintable(fragment->rhythm));
                }
                // A group boundary inside the fragment falls where one of its notes starts.
                for (int boundary : groupStarts) {
                    // groupLengths holds running ends in ticks, so a crossed boundary must be one
                    // of them. A four-beat fragment in 4/4 with groups 2,2 needs a note end at 2 *
                    // 256 = 512. Tuplet fragments are exempt here.
                    if (boundary > beat && boundary < end && !fragment->hasTuplets)
                        QVERIFY2(fragment->groupLengths.contains((boundary - beat) * beatTicks),
                                 qPrintable(fragment->rhythm));
                    // Both lines read as "if the boundary is crossed, then": a fragment that
                    // crosses one must start and end on boundaries, so it covers whole groups.
                    QVERIFY(!(boundary > beat && boundary < end) || groupStarts.contains(beat));
                    QVERIFY(!(boundary > beat && boundary < end) || groupStarts.contains(end));
                }
                beat = end;
            }
            QCOMPARE(beat, item.beatCount);
        }
    }
}

void TstRhyGenerator::tupletsReachAThirdOfTheBars()
{
    for (unsigned seed = 1; seed <= 30; ++seed) {
        TRandom::seed(seed);
        TRhy_Generator generator(mFragments);
        generator.timeSigNum = ts44;
        generator.numBars = 4;
        generator.durations = allDurations();
        generator.selectedTupletFragments = {38};
        QVERIFY2(generator.generate(), qPrintable(generator.log));
        int withTuplets = 0;
        for (const QList<TRhy_Generator::PoolEntry> &bar : std::as_const(generator.barFragments)) {
            // any_of gives a bool that counts as 0 or 1, so a bar with several triplets is counted
            // once.
            withTuplets += std::any_of(bar.cbegin(), bar.cend(), [](const TRhy_Generator::PoolEntry &entry) {
                return entry.fragment->hasTuplets;
            });
        }
        // A third of four bars is 1.33, which rounds up to 2.
        QVERIFY(withTuplets >= 2);
    }
}

void TstRhyGenerator::failures_data()
{
    // loggedTries tells two kinds of failure apart: bad settings end the run before the first try,
    // while settings that only turn out impossible use up ten tries.
    QTest::addColumn<int>("timeSig");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<QString>("lastLine");
    QTest::addColumn<int>("loggedTries");

    QTest::newRow("no values") << int(ts44) << QList<int>{} << QString()
                               << "Couldn't find any rhythm fragments for the rhythm values specified." << 0;
    QTest::newRow("grouping too long") << int(ts44) << QList<int>{4} << "2,3"
                                       << "Couldn't parse the beat grouping." << 0;
    QTest::newRow("grouping not numbers") << int(ts34) << QList<int>{4} << "x"
                                          << "Couldn't parse the beat grouping." << 0;
    // Minims cannot fill single-beat groups, nor cross their boundaries.
    QTest::newRow("nothing fits") << int(ts34) << QList<int>{2} << "1,1,1"
                                  << "Could not generate a rhythm - sorry!" << 10;
}

void TstRhyGenerator::failures()
{
    QFETCH(int, timeSig);
    QFETCH(QList<int>, codes);
    QFETCH(QString, grouping);
    QFETCH(QString, lastLine);
    QFETCH(int, loggedTries);
    TRhy_Generator generator(mFragments);
    generator.timeSigNum = timeSig;
    generator.durations = durationsOf(codes);
    generator.beatGrouping = grouping;
    QVERIFY(!generator.generate());
    // A failed run must not leave bars of an unfinished attempt behind.
    QVERIFY(generator.result.isEmpty());
    QVERIFY(generator.barFragments.isEmpty());
    // Skipping empty parts keeps a line break at the end of the log from becoming the last line.
    const QStringList lines = generator.log.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(lines.constFirst().startsWith(QLatin1String("Start: ")));
    QCOMPARE(lines.constLast(), lastLine);
    QCOMPARE(int(lines.filter(QRegularExpression(QStringLiteral("^tries \\d+: "))).size()), loggedTries);
}

void TstRhyGenerator::renderedNotes_data()
{
    QTest::addColumn<int>("midiNote");
    // A midiNote of 0 keeps the pitches as written, on channel 1; 38 replaces the pitch of every
    // sounding note and moves it to channel 10.
    QTest::addColumn<int>("channel");

    QTest::newRow("percussion") << 38 << 10;
    QTest::newRow("written pitches") << 0 << 1;
}

void TstRhyGenerator::renderedNotes()
{
    QFETCH(int, midiNote);
    QFETCH(int, channel);
    TRandom::seed(7);
    TRhy_Generator generator(mFragments);
    generator.numBars = 3;
    generator.durations = allDurations();
    QVERIFY(generator.generate());
    TMidiPlayList expected;
    for (const TMidiPlayList &bar : std::as_const(generator.result))
        expected.append(bar);
    TMidiPlayList list;
    generator.appendResultNotes(list, midiNote);
    QCOMPARE(list.size(), expected.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        const TMidiPlayNote &note = list.at(i);
        QCOMPARE(note.isRest(), expected.at(i).isRest());
        QCOMPARE(note.effectiveTicks(), expected.at(i).effectiveTicks());
        if (note.isRest())
            continue;
        QCOMPARE(note.channel, channel);
        QCOMPARE(note.noteNum, midiNote == 0 ? expected.at(i).noteNum : midiNote);
    }
    // One pool fragment alone.
    TMidiPlayList single;
    generator.appendFragmentNotes(single, 0, midiNote);
    QCOMPARE(single.size(), generator.fragment(0).fragment->notes.size());
    // fragmentCount() is one past the last index: nothing may be appended, so the size stays as it
    // was.
    generator.appendFragmentNotes(single, generator.fragmentCount(), midiNote);
    QCOMPARE(single.size(), generator.fragment(0).fragment->notes.size());
}

void TstRhyGenerator::renderedWithMetronome()
{
    TRandom::seed(11);
    TRhy_Generator generator(mFragments);
    generator.timeSigNum = ts34;
    generator.numBars = 2;
    generator.durations = allDurations();
    QVERIFY2(generator.generate(), qPrintable(generator.log));
    TMetronomeOptions options;
    options.start = 76;
    options.beat = 77;
    TSMF smf;
    smf.setTempo(90);
    generator.addToPlayList(smf, 38, options, QStringLiteral("S"), 20);
    QCOMPARE(smf.timeSig(), int(ts34));
    QCOMPARE(smf.countInTicks(), 768);

    // The rhythm starts after one bar of count-in and fills both bars; the metronome
    // clicks every beat under it: more on the first beat of a bar, less on the other group starts.
    TMidiPlayList notes;
    generator.appendResultNotes(notes, 38);
    int rhythmEnd = 0;
    QList<int> ons;
    for (const TSMF::Event &event : smf.events()) {
        // Any event of the track counts here, note-offs included, so the maximum is the end of the
        // rhythm and not its last attack.
        if (event.track == 1)
            rhythmEnd = std::max(rhythmEnd, event.tick);
        if (event.track == 1 && event.type == TSMF::NoteOn) {
            ons.append(event.tick);
            // The low byte of the message is the status, the next the note number; the velocity
            // lies above them and is left out by the mask.
            QCOMPARE(event.message & 0xFFFF, 0x2699u); // snare 38 on channel 10
        }
    }
    QCOMPARE(rhythmEnd, 768 + 2 * 768);
    QVERIFY(!ons.isEmpty());
    // A rhythm may begin with a rest, so the first note can come later than the bar line but not
    // during the count-in.
    QVERIFY(ons.constFirst() >= 768);
    QCOMPARE(smf.noteOnTicks(TSMF::CountInTrack), QList<int>({ 0, 256, 512 }));
    QCOMPARE(smf.noteOnTicks(TSMF::MetronomeTrack), QList<int>({ 768, 1024, 1280, 1536, 1792, 2048 }));
    for (const TSMF::Event &event : smf.events()) {
        // The count-in is a whole bar, so bar lines stay multiples of 768: 768 and 1536 are
        // louder, 1024 or 2048 are not.
        if (event.track == TSMF::MetronomeTrack && event.type == TSMF::NoteOn)
            QCOMPARE(int(event.message >> 16), event.tick % 768 == 0 ? 100 : 95); // 3/4 groups each beat
    }
}

void TstRhyGenerator::tupletTableFitsTheMetre_data()
{
    QTest::addColumn<int>("timeSig");
    QTest::addColumn<QList<int>>("expected");

    // Crotchet beats take the triplets, quintuplets and sextuplets, dotted beats the duplet
    // and the quadruplet.
    QTest::newRow("4/4") << int(ts44) << QList<int>{38, 39, 40, 41, 43, 44, 45};
    QTest::newRow("2/4") << int(ts24) << QList<int>{38, 39, 40, 41, 43, 44, 45};
    QTest::newRow("6/8") << int(ts68) << QList<int>{42, 46};
    QTest::newRow("2/2") << int(ts22) << QList<int>{39, 41};
}

void TstRhyGenerator::tupletTableFitsTheMetre()
{
    QFETCH(int, timeSig);
    QFETCH(QList<int>, expected);
    TRhy_Generator generator(mFragments);
    generator.timeSigNum = timeSig;
    // No durations or selections are set: the time signature alone decides what the table holds.
    generator.buildFragmentTable();
    QList<int> numbers;
    for (int i = 0; i < generator.fragmentCount(); ++i)
        numbers.append(generator.fragment(i).fragment->rhythmNum);
    // Only the set of fragments matters here, not the order in the table.
    std::sort(numbers.begin(), numbers.end());
    QCOMPARE(numbers, expected);
}

QTEST_GUILESS_MAIN(TstRhyGenerator)
#include "tst_rhy_generator.moc"
