/*
 * Generates tapping questions and marks made-up taps without a player. The melody and rhythm data
 * are loaded once, after which suppliedLevels() reads levels from a scratch database and checks
 * the questions of many seeds. scriptedTaps() builds its level in memory, moves the expected taps
 * by fixed offsets and gives the same taps to the drill and to the question's assessor, whose
 * results have to agree. The last test covers levels from which no question can be made.
 */
#include "content/melody/melody_db.h"
#include "content/rhythm_gen/rhy_db_fragment_list.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "packaged_time_signatures.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/drill/tapping_question.h"
#include "topics/z_rhytap/z_rhytap_assessor.h"
#include "topics/z_rhytap/z_rhytap_drill.h"
#include "topics/z_rhytap/z_rhytap_level.h"

#include <QtTest/QtTest>

#include <memory>
#include <set>

using namespace Tapping;

namespace {

constexpr int TopicNum = 126;
// Counted from 1, as musicians do; the status byte counts channels from 0, hence the subtraction
// in drumKeys().
constexpr int PercussionChannel = 10;

// The time signatures of a level with their playing: "8p 7pm" (p drum, m melody).
QString timeSigsText(const TZRhyTapLevel &level)
{
    // The words keep the order of the level's list and aren't sorted, so the expected texts follow
    // the order in which the records are read.
    QStringList words;
    for (const TLevelRhythmTimeSig *record : level.rhythm.timeSigs)
        words << QStringLiteral("%1%2%3").arg(record->timeSig).arg(record->playPercussive ? "p" : "").arg(
                     record->playMelodic ? "m" : "");
    return words.join(u' ');
}

// The drum notes of the file: the distinct keys sounded on channel 10.
std::set<int> drumKeys(const TSMF &smf)
{
    std::set<int> keys;
    for (const TSMF::Event &event : smf.events()) {
        // The message is packed with the status in the lowest byte, then the key, then the
        // velocity.
        const int status = int(event.message & 0xFF);
        // A note-on for channel 10 has the status 0x99: 0x90 for the kind and 9 for the channel.
        // With velocity 0 it means note-off in MIDI and isn't counted as a sounded key.
        if ((status & 0xF0) == 0x90 && ((event.message >> 16) & 0xFF) > 0 && (status & 0x0F) == PercussionChannel - 1)
            keys.insert(int((event.message >> 8) & 0xFF));
    }
    return keys;
}

// The expected taps moved by the offsets ("0 -90 0"), with the extra taps after them.
TapList tapsOf(const TapList &expected, const QList<int> &offsets, const QList<int> &extra)
{
    TapList taps;
    for (int i = 0; i < expected.size() && i < offsets.size(); ++i) {
        // 1000 is a mark and not a distance, so it can't be used as a real offset.
        if (offsets.at(i) == 1000)
            continue; // left out
        TapItem tap = expected.at(i);
        // Offsets are in ticks, negative for early: -100 turns a tap due at 512 into one at 412.
        tap.time += offsets.at(i);
        taps.append(tap);
    }
    for (const int time : extra) {
        TapItem tap;
        // An extra tap is given by its own time and not as a distance from an expected one.
        tap.time = time;
        taps.append(tap);
    }
    // An offset can carry a tap past its neighbour and the extra ones are added last, so the list
    // is put back into time order, as a player would have produced it.
    std::sort(taps.begin(), taps.end());
    return taps;
}

} // namespace

class TstZRhyTapDrill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void suppliedLevels_data();
    void suppliedLevels();
    void scriptedTaps_data();
    void scriptedTaps();
    void generationFailures_data();
    void generationFailures();

private:
    // A level of one time signature read from a scratch copy, as the supplied ones are.
    void oneTimeSigLevel(TZRhyTapLevel &level, int timeSig, bool percussive, bool melodic, int accuracy);

    // Opened once for the whole run. Its connection feeds the melody and rhythm loaders, while the
    // levels are read through mDatabases.
    TPackagedTimeSignatures mSupplied;
    TPackagedTestDatabase mDatabases{QStringLiteral("rhytap")};
};

void TstZRhyTapDrill::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    QCOMPARE(mSupplied.load(), QString());
    qint64 count = 0;
    // Both loads come before any test, so that the questions have melodies and rhythm fragments to
    // draw on.
    QCOMPARE(loadMelodyData(mSupplied.connection(), count), QStringList());
    TTaskResult result;
    QVERIFY2(TRhy_DBFragmentList::instance().loadRhythmData(result, mSupplied.connection()),
             qPrintable(result.fullMessage()));
}

void TstZRhyTapDrill::oneTimeSigLevel(TZRhyTapLevel &level, int timeSig, bool percussive, bool melodic, int accuracy)
{
    // Filled in memory, without a database. The values are a quarter, an eighth and a half, and
    // the record is added to those the level already has.
    auto *record = new TLevelRhythmTimeSig;
    record->timeSig = timeSig;
    record->notes = {TDuration(4), TDuration(8), TDuration(2)};
    record->playPercussive = percussive;
    record->playMelodic = melodic;
    record->accuracy = accuracy;
    level.rhythm.timeSigs.append(record);
}

void TstZRhyTapDrill::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("timeSigs");

    QTest::newRow("126001") << 126001 << "Quarter and half notes" << "8p";
    QTest::newRow("126002") << 126002 << "Eighth notes in simple time" << "6p 7p 8p";
    QTest::newRow("126003") << 126003 << "Dotted rhythms and rests" << "6pm 7pm 8pm";
    QTest::newRow("126004") << 126004 << "Sixteenth notes and syncopation" << "6pm 7pm 8pm";
    QTest::newRow("126005") << 126005 << "Compound time" << "20pm 22pm 23pm";
    QTest::newRow("126006") << 126006 << "Triplets and irregular metres" << "6p 7p 8p 9p 21p";
}

// Each supplied level passes the check and makes questions in its metres: drum rhythms on
// the one-line staff at note 60 whose file sounds the tap drum, melodies on five lines,
// every question with taps to expect, a window to tap in and a stop delay of a bar at
// least.
void TstZRhyTapDrill::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QString, name);
    QFETCH(QString, timeSigs);

    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT SYLLABUS_NUM || '/' || TOPIC_NUM || '/' || "
                                                                   "LEVEL_NAME FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                                                        .arg(levelNum))
                 .toString(),
             QStringLiteral("47/126/%1").arg(name));
    TZRhyTapLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, TopicNum, QStringLiteral("Z_RHYTAP"), result),
             qPrintable(result.fullMessage()));
    QCOMPARE(timeSigsText(level), timeSigs);
    QCOMPARE(level.check(), QString());

    TZRhyTapDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // Collect what came up over all the seeds, to be compared with the level after the loop.
    std::set<int> metres;
    std::set<bool> kinds;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // Seeding for each question lets a failing one be repeated from the seed in its message.
        TRandom::seed(seed);
        const QString error = drill.generateQuestion();
        // A named array, because the checks below use a pointer into it. It starts with the seed,
        // which tells the failing question apart from the other 39.
        const QByteArray where = QByteArray::number(seed) + ": " + error.toUtf8();
        QVERIFY2(error.isEmpty(), where.constData());
        metres.insert(drill.timeSig);
        kinds.insert(drill.melodic);
        const Options &options = drill.tapping->options;
        QVERIFY2(!drill.tapping->expectedTaps.isEmpty(), where.constData());
        QVERIFY2(options.allowedErrorTicks > 0, where.constData());
        QVERIFY2(options.stopDelayTicks >= options.ticksPerBar, where.constData());
        // The first tap is due one bar in, so the factor is the length of a bar.
        QCOMPARE(options.firstTapTicksFactor, options.ticksPerBar);
        // The window has to stay open beyond the last expected tap, or that tap could not be made.
        QVERIFY(options.expectedTicks > drill.tapping->expectedTaps.constLast().time);
        if (drill.melodic) {
            QCOMPARE(drill.staffLines, 5);
            QVERIFY(drill.clef != 5);
        } else {
            // Clef 5 goes with the drum rhythms only, which is why a melody must have another one.
            QCOMPARE(drill.clef, 5);
            QCOMPARE(drill.staffLines, 1);
            for (const TMidiPlayNote &note : std::as_const(drill.notes)) {
                // Rests are in the same list and have no pitch to compare.
                if (note.isNote())
                    QCOMPARE(note.noteNum, 60);
            }
            QVERIFY2(drumKeys(drill.questionSMF).count(drill.options.drumNumberTap) == 1, where.constData());
        }
    }
    // Each time signature of the level has to come up at least once in the 40 questions, and no
    // other may, as either would change the size of the set.
    QCOMPARE(int(metres.size()), int(level.rhythm.timeSigs.size()));
    // An "m" in the text means that melodies are allowed. Each supplied level also plays drums, so
    // there are two kinds with it and one without.
    const bool both = timeSigs.contains(u'm');
    QCOMPARE(int(kinds.size()), both ? 2 : 1);
}

void TstZRhyTapDrill::scriptedTaps_data()
{
    QTest::addColumn<QList<int>>("offsets"); // per expected tap; 1000 leaves it out
    QTest::addColumn<QList<int>>("extra");
    QTest::addColumn<bool>("correct");
    // The lines of the assessor's counts joined by commas, with the number cut off where it
    // depends on the rhythm.
    QTest::addColumn<QString>("counts");

    // The offsets reach 20 ticks either way, well within the 64 allowed. The 100 of the early and
    // late rows lies outside, yet still counts as that tap played badly and not as one missed and
    // one extra.
    QTest::newRow("every tap in time") << QList<int>{0, 20, -20, 0, 10, -10, 0, 0} << QList<int>{} << true << "In time";
    QTest::newRow("one early") << QList<int>{0, -100, 0, 0, 0, 0, 0, 0} << QList<int>{} << false << "In time, Early: 1";
    QTest::newRow("one late") << QList<int>{0, 0, 100, 0, 0, 0, 0, 0} << QList<int>{} << false << "In time, Late: 1";
    QTest::newRow("one extra") << QList<int>{0, 0, 0, 0, 0, 0, 0, 0} << QList<int>{40} << false << "In time, Extra: 1";
    QTest::newRow("one missed") << QList<int>{0, 1000, 0, 0, 0, 0, 0, 0} << QList<int>{} << false
                                << "In time, Missed: 1";
    QTest::newRow("no taps") << QList<int>{1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000} << QList<int>{} << false
                             << "Missed";
}

// Taps at the expected onsets, moved or left out, give the drill's text and counts, and the
// assessor of the question marks them alike.
void TstZRhyTapDrill::scriptedTaps()
{
    QFETCH(QList<int>, offsets);
    QFETCH(QList<int>, extra);
    QFETCH(bool, correct);
    QFETCH(QString, counts);

    TZRhyTapLevel level;
    // Drums only, so that the rhythm is the whole question. The accuracy of 2 gives the 64 ticks
    // checked below, on which the offsets of the data rows rely.
    oneTimeSigLevel(level, 8, true, false, 2); // a semiquaver either way
    TZRhyTapDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(7);
    QCOMPARE(drill.generateQuestion(), QString());
    TDrill::Question question;
    TZRhyTapAssessor assessor;
    // Fills the question and the assessor together, so the assessor has its correct times before
    // it is asked to mark anything.
    QVERIFY(drill.fillQuestion(question, &assessor));
    QCOMPARE(question.instructions, QStringLiteral("Tap the rhythm"));
    QVERIFY(question.tapping);
    QCOMPARE(question.tapping->allowedErrorTicks, 64);
    QVERIFY(question.metronomeSMF);
    QCOMPARE(assessor.correctTimes(), drill.tapping->expectedTaps);

    const TapList expected = drill.tapping->expectedTaps;
    // The rows give eight offsets, but the rhythm decides how many taps are expected. Surplus
    // offsets are cut off here.
    QList<int> used = offsets.mid(0, expected.size());
    // A longer rhythm is filled up with taps in time, or with left-out ones if the row ends in
    // 1000. With eleven taps expected, the row "no taps" gets three more marks and stays without
    // any tap.
    while (used.size() < expected.size())
        used.append(offsets.constLast() == 1000 ? 1000 : 0);
    drill.tapping->recordedTaps = tapsOf(expected, used, extra);
    // Marks the taps recorded in the line above and also sets the complex counts that are compared
    // further down.
    const QString text = drill.isAnswerCorrect();
    // Only when all the taps were left out does the drill answer with its text for no taps; a
    // single missed one is "Incorrect." like the other mistakes.
    const int left = int(std::count(used.cbegin(), used.cend(), 1000));
    if (correct)
        QCOMPARE(text, QString());
    else if (left == expected.size())
        QCOMPARE(text, noTapsText());
    else
        QCOMPARE(text, QStringLiteral("Incorrect."));
    QCOMPARE(drill.complexExpected, int(expected.size()));

    TDrill::UserAnswer answer;
    // The very taps the drill has marked, so a difference in the counts can only come from the
    // marking.
    answer.tapping = drill.tapping->recordedTaps;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(assessor.assessAnswer(answer, feedback, result));
    QCOMPARE(feedback.correct, correct);
    QCOMPARE(feedback.complexExpected, drill.complexExpected);
    QCOMPARE(feedback.complexCorrect, drill.complexCorrect);
    QCOMPARE(feedback.complexIncorrect, drill.complexIncorrect);
    QStringList names;
    for (const TapCount &count : std::as_const(feedback.tappingCounts)) {
        // "In time: 7" becomes "In time", while "Early: 1" stays whole. A missed count keeps its
        // number unless every tap was left out.
        const QString line = count.text.trimmed();
        // The on-time and the all-missed counts depend on the rhythm; the others do not.
        names << ((count.result == Tap_OnTime || (count.result == Tap_Missed && left == expected.size()))
                      ? line.section(u':', 0, 0)
                      : line);
    }
    QCOMPARE(names.join(QStringLiteral(", ")), counts);
}

void TstZRhyTapDrill::generationFailures_data()
{
    QTest::addColumn<bool>("withTimeSig");
    QTest::addColumn<int>("accuracy");
    QTest::addColumn<QString>("error");

    // Without a record the accuracy isn't used; the 2 only fills the column.
    QTest::newRow("no time signature") << false << 2
                                       << "TZRhyTapTopic.generateQuestion: No time sigs to choose from.";
    // The time signature is valid here, so the accuracy of 6 alone makes the generation fail.
    QTest::newRow("unknown accuracy") << true << 6 << "Unknown tapping accuracy.";
}

void TstZRhyTapDrill::generationFailures()
{
    QFETCH(bool, withTimeSig);
    QFETCH(int, accuracy);
    QFETCH(QString, error);

    TZRhyTapLevel level;
    if (withTimeSig)
        oneTimeSigLevel(level, 8, true, false, accuracy);
    TZRhyTapDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(3);
    // generateQuestion() reports a failure by returning its text, and success by an empty string,
    // so the error is compared directly.
    QCOMPARE(drill.generateQuestion(), error);
}

// The drill and the assessor are used without widgets, so no GUI application is needed.
QTEST_GUILESS_MAIN(TstZRhyTapDrill)

#include "tst_z_rhytap_drill.moc"
