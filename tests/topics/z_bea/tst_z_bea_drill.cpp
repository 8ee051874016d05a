/*
 * Tests how beaming questions are generated, marked and stored, without a window. initTestCase
 * loads the packaged rhythms and drill options once; the tests then build a level, hand it to a
 * drill with a copy of those options, and seed the random generator so that a question can be
 * repeated. The drill yields the accepted beamings and fills both the question score and an
 * assessor. An answer score with chosen beams is judged twice, by the drill through its userPart
 * and by the assessor after a trip through JSON, and the two must agree.
 */
#include "content/drill_options.h"
#include "content/music/time_sig_data.h"
#include "content/rhythm_gen/rhy_db_fragment_list.h"
#include "core/json/json_value.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "level_block_fixture.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "packaged_test_database.h"
#include "packaged_time_signatures.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_feedback_section.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_bea/z_bea_assessor.h"
#include "topics/z_bea/z_bea_drill.h"
#include "topics/z_bea/z_bea_level.h"

#include <QtTest/QtTest>

#include <memory>
#include <set>

namespace {

constexpr int TopicNum = 155;
constexpr int SuppliedOptions = 47;

// The time signatures of a level and the notes of each: "8:4 8 | 7:4. 8".
QString describe(const TZBeaLevel &level)
{
    QStringList blocks;
    for (const TLevelRhythmTimeSig *t : level.rhythm.timeSigs) {
        QStringList notes;
        for (const TDuration &d : t->notes)
            notes << QStringLiteral("%1%2").arg(d.duration).arg(d.dotted ? "." : "");
        // The sort is by text and not by number, so the notes 4, 8 and 16 come out as "16 4 8". It
        // makes the result independent of the order in which the notes are stored.
        notes.sort();
        blocks << QStringLiteral("%1:%2 bars %3-%4 tempo %5-%6")
                      .arg(t->timeSig)
                      .arg(notes.join(u' '))
                      .arg(t->numberBar)
                      .arg(t->numberBarMax)
                      .arg(t->tempo)
                      .arg(t->tempoMax);
    }
    return blocks.join(QStringLiteral(" | "));
}

// Adds one time signature record to the level. Bars and tempo stay as a new record has them, which
// levelRoundTrip pins as 2-2 and 90-90.
void addTimeSig(TZBeaLevel &level, int timeSig, const QList<TDuration> &notes)
{
    auto *record = new TLevelRhythmTimeSig;
    record->timeSig = timeSig;
    record->notes = notes;
    level.rhythm.timeSigs.append(record);
}

// The student's answer score: the question score with the given part's beams drawn in.
QSharedPointer<TNotationScore> answerScore(const TNotationScore &question, const TNotationPart *beams)
{
    // A null beams pointer skips the block below and leaves the question's own unbeamed part,
    // which serves as the answer of a student who drew nothing.
    auto score = QSharedPointer<TNotationScore>::create();
    score->Assign(question, true, false, true);
    if (beams) {
        TNotationPart *part = score->Part(0);
        // The beams as drawn by hand: measures copied without being beamed again.
        part->Assign(*beams, false, false, true);
        part->beamAuto = false;
        part->Clear();
        // Clones go in, so the accepted beaming stays whole in the drill and can still be compared
        // with the answer afterwards.
        for (int m = 0; m < beams->MeasureCount(); ++m)
            part->Append(beams->MeasureAt(m)->Clone(true, true, false));
        part->editable = true;
        part->VoiceOptions(0).editable = true;
    }
    score->Relayout();
    return score;
}

} // namespace

class TstZBeaDrill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void quintupleAndSeptupleNotOffered();
    void check_data();
    void check();
    void levelRoundTrip();
    void suppliedLevels_data();
    void suppliedLevels();
    void marking_data();
    void marking();
    void generationFailures_data();
    void generationFailures();
    void storedAnswerWithoutNotation();

private:
    TPackagedTimeSignatures mSupplied;
    TPackagedTestDatabase mDatabases{QStringLiteral("bea")};
    // Read once and copied into each drill, so a test can change drill.options.groupings without
    // changing what the next test sees.
    TDrillOptions mOptions;
};

// The load comes first because both reads below use mSupplied's connection; an empty string from
// it means success. If a check fails here, Qt Test skips the test functions, which would otherwise
// run without rhythms or options.
void TstZBeaDrill::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    QCOMPARE(mSupplied.load(), QString());
    TTaskResult result;
    QVERIFY2(TRhy_DBFragmentList::instance().loadRhythmData(result, mSupplied.connection()),
             qPrintable(result.fullMessage()));
    QVERIFY2(mOptions.readOptions(result, mSupplied.connection(), SuppliedOptions), qPrintable(result.fullMessage()));
}

// The metres of five and seven beats (5/4, 7/4, 5/8, 7/8) are the ones taken out.
void TstZBeaDrill::quintupleAndSeptupleNotOffered()
{
    TZBeaLevel level;
    const TLevelRhythm plain;
    QList<int> removed;
    for (const int code : plain.availableTimeSigs) {
        if (!level.rhythm.availableTimeSigs.contains(code))
            removed << code;
    }
    QCOMPARE(removed, (QList<int>{9, 11, 19, 21}));
    // The list of removed codes alone would not show a metre of five or seven beats left under
    // some further code, so the beat counts of the remaining ones are looked up too.
    for (const int code : level.rhythm.availableTimeSigs) {
        const int beats = TTimeSigData::timeSig(code).beatCount;
        QVERIFY2(beats != 5 && beats != 7, qPrintable(QString::number(code)));
    }
}

void TstZBeaDrill::check_data()
{
    QTest::addColumn<QList<int>>("timeSigs");
    QTest::addColumn<QList<int>>("notes"); // the same note values for every time signature
    QTest::addColumn<QString>("message");

    QTest::newRow("eighths pass") << QList<int>{8} << QList<int>{4, 8} << QString();
    QTest::newRow("sixteenths pass") << QList<int>{20} << QList<int>{16} << QString();
    QTest::newRow("thirty-seconds pass") << QList<int>{8} << QList<int>{8, 16, 32} << QString();
    QTest::newRow("quarters fail") << QList<int>{8} << QList<int>{4, 2}
                                   << "You haven't selected any notes that need beaming for time signature of 4/4.";
    // check() gives the first of two records an eighth note instead, so code 6 has something to
    // beam and the message must name code 7, which is 3/4.
    QTest::newRow("the second time signature fails")
        << QList<int>{6, 7} << QList<int>{4} << "You haven't selected any notes that need beaming for time signature of 3/4.";
    QTest::newRow("no time signature") << QList<int>{} << QList<int>{8} << "You must select at least one time signature!";
}

void TstZBeaDrill::check()
{
    QFETCH(QList<int>, timeSigs);
    QFETCH(QList<int>, notes);
    QFETCH(QString, message);
    TZBeaLevel level;
    QList<TDuration> durations;
    for (const int n : notes)
        durations << TDuration(n);
    for (const int timeSig : timeSigs)
        addTimeSig(level, timeSig, durations);
    if (timeSigs.size() == 2)
        level.rhythm.timeSigs.first()->notes = {TDuration(8)};
    QCOMPARE(level.check(), message);
}

// A level written to the database and read back keeps every time signature's settings.
void TstZBeaDrill::levelRoundTrip()
{
    const QSqlDatabase database = mDatabases.open({QStringLiteral("INSERT INTO Z_BEA (LEVEL_DEF_NUM) VALUES (1000001)")});
    QVERIFY(database.isOpen());
    TZBeaLevel level;
    addTimeSig(level, 8, {TDuration(4), TDuration(8), TDuration(16)});
    addTimeSig(level, 20, {TDuration(4, 1, false), TDuration(8)});
    // The second record gets lower and upper values that differ, so a mixed-up pair would show;
    // the first record keeps the defaults.
    level.rhythm.timeSigs.at(1)->numberBar = 3;
    level.rhythm.timeSigs.at(1)->numberBarMax = 4;
    level.rhythm.timeSigs.at(1)->tempo = 60;
    level.rhythm.timeSigs.at(1)->tempoMax = 72;
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, level, 1000001, QStringLiteral("Z_BEA"), result), qPrintable(result.fullMessage()));
    TZBeaLevel read;
    QVERIFY2(readTestLevel(database, read, 1000001, TopicNum, QStringLiteral("Z_BEA"), result),
             qPrintable(result.fullMessage()));
    QCOMPARE(describe(read), describe(level));
    // The comparison above would also hold if describe left a setting out for both levels; the
    // literal text pins the values themselves.
    QCOMPARE(describe(read), QStringLiteral("8:16 4 8 bars 2-2 tempo 90-90 | 20:4. 8 bars 3-4 tempo 60-72"));
}

void TstZBeaDrill::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("timeSigs");
    QTest::addColumn<int>("shortest"); // the shortest note value of every time signature

    QTest::newRow("155001") << 155001 << "Eighth notes in simple time" << QList<int>{6, 7, 8} << 8;
    QTest::newRow("155002") << 155002 << "Sixteenth notes and dotted rhythms" << QList<int>{6, 7, 8} << 16;
    QTest::newRow("155003") << 155003 << "Compound time" << QList<int>{20, 22, 23} << 8;
    QTest::newRow("155004") << 155004 << "Simple and compound time" << QList<int>{7, 8, 20, 23} << 8;
}

// Each supplied level passes the check and asks questions in each of its metres: rhythms
// that fill their bars, on note 67 of channel 10, with accepted beamings that each follow
// a grouping the supplied drill options enable for the metre, none beamed like another.
void TstZBeaDrill::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QString, name);
    QFETCH(QList<int>, timeSigs);
    QFETCH(int, shortest);

    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT SYLLABUS_NUM || '/' || TOPIC_NUM || '/' || "
                                                                   "LEVEL_NAME FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                                                        .arg(levelNum))
                 .toString(),
             QStringLiteral("47/155/%1").arg(name));
    TZBeaLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, TopicNum, QStringLiteral("Z_BEA"), result),
             qPrintable(result.fullMessage()));
    QList<int> read;
    for (const TLevelRhythmTimeSig *t : level.rhythm.timeSigs) {
        read << t->timeSig;
        QCOMPARE(t->shortestDuration(), shortest);
    }
    QCOMPARE(read, timeSigs);
    QCOMPARE(level.check(), QString());

    TZBeaDrill drill(nullptr, nullptr);
    drill.options = mOptions;
    // The drill is given the address of the level, which is declared before the drill and
    // therefore outlives it.
    drill.setSingleLevel(&level, {});
    std::set<int> metres;
    // Fixed seeds make a failure repeatable, and the seed stands at the front of the failure text.
    // Forty questions also give the metres of the level room to come up, as the count of distinct
    // codes after the loop requires.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        TRandom::seed(seed);
        const QString error = drill.generateQuestion();
        const QByteArray where = QByteArray::number(seed) + ": " + error.toUtf8();
        QVERIFY2(error.isEmpty(), where.constData());
        metres.insert(drill.timeSigNum);
        QCOMPARE(drill.clefKind, 0);
        const TTimeSigItem &item = TTimeSigData::timeSig(drill.timeSigNum);
        int ticks = 0;
        for (const TMidiPlayNote &note : std::as_const(drill.rhythmNotes)) {
            // The lengths are summed to show that the bars are filled: two bars must give exactly
            // twice ticksPerBar. Since isNote must hold for each entry, no rest can make up the
            // sum.
            ticks += note.ticks();
            QVERIFY2(note.isNote(), where.constData());
            QCOMPARE(note.noteNum, 67);
            QCOMPARE(note.channel, 10);
        }
        QCOMPARE(ticks, drill.numBars * item.ticksPerBar);
        QVERIFY(drill.answerParts.Count() >= 1);
        // answerGroupings runs parallel to answerParts: entry i holds the beat and beam grouping
        // that belongs to part i.
        QCOMPARE(drill.answerGroupings.size(), qsizetype(drill.answerParts.Count()));
        const QList<int> enabled = mOptions.groupings.values(drill.timeSigNum);
        for (int i = 0; i < drill.answerParts.Count(); ++i) {
            TNotationPart *part = drill.answerParts.Part(i);
            QCOMPARE(part->MeasureCount(), drill.numBars);
            QVERIFY2(part->VoiceHasBeams(0), where.constData());
            const TGroupingPair &pair = drill.answerGroupings.at(i);
            // Turns the beat and beam texts back into a grouping number, the form in which the
            // options store what is enabled for a time signature.
            const int groupingNum = item.findGroupingNum(pair.beat, pair.beam);
            QVERIFY2(enabled.contains(groupingNum), qPrintable(pair.beat + " " + pair.beam));
            // Compares part i with those before it, so of three parts the pairs 1-0, 2-0 and 2-1
            // are tested. BeamCompareAny is called on a list, so the earlier part is cloned into a
            // list of one and the drill's own list is left alone.
            for (int j = 0; j < i; ++j) {
                TNotationPartList earlier;
                earlier.Append(drill.answerParts.Part(j)->Clone(true, false, true));
                QVERIFY2(!earlier.BeamCompareAny(part, 0), where.constData());
            }
        }
    }
    QCOMPARE(int(metres.size()), int(timeSigs.size()));
}

// In the answer and matched columns 99 stands for the last accepted beaming of whatever question
// is generated, since their number varies with the rhythm. With no beams drawn (-1) the expected
// match is 0, the first.
void TstZBeaDrill::marking_data()
{
    QTest::addColumn<int>("timeSig");
    QTest::addColumn<int>("answer"); // the accepted beaming drawn; -1 none
    QTest::addColumn<bool>("correct");
    QTest::addColumn<int>("matched");

    // 4/4 with its three groupings enabled gives several accepted beamings.
    QTest::newRow("4/4 first accepted") << 8 << 0 << true << 0;
    QTest::newRow("4/4 last accepted") << 8 << 99 << true << 99;
    QTest::newRow("4/4 no beams") << 8 << -1 << false << 0;
    QTest::newRow("6/8 accepted") << 20 << 0 << true << 0;
    QTest::newRow("6/8 no beams") << 20 << -1 << false << 0;
    // Code 19 is one of those the level does not offer; the test adds its record directly, so the
    // metre is still generated and marked.
    QTest::newRow("5/8 last accepted") << 19 << 99 << true << 99;
}

// The drawn beams are judged against the accepted beamings: the one drawn is correct and is
// the one shown; with no beams the first is the one counted, and its notes are counted
// wrong. The stored assessor, read back from JSON, gives the same verdict and counts.
void TstZBeaDrill::marking()
{
    QFETCH(int, timeSig);
    QFETCH(int, answer);
    QFETCH(bool, correct);
    QFETCH(int, matched);

    TZBeaLevel level;
    addTimeSig(level, timeSig, {TDuration(4), TDuration(8), TDuration(16)});
    TZBeaDrill drill(nullptr, nullptr);
    drill.options = mOptions;
    // Every grouping of the metre enabled, so that rhythms have several accepted beamings.
    const TTimeSigItem &item = TTimeSigData::timeSig(timeSig);
    // Emptied first, since insert adds a value beside those already stored under the key and an
    // enabled grouping would be entered twice.
    drill.options.groupings.remove(timeSig);
    for (const TTimeSigGrouping &grouping : item.groupings)
        drill.options.groupings.insert(timeSig, grouping.groupingNum);
    drill.setSingleLevel(&level, {});
    int tried = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        // With one accepted beaming the last is also the first, and the row would prove nothing
        // about matching the right one. Such questions are skipped, and tried makes sure after the
        // loop that at least five were marked.
        if (answer == 99 && drill.answerParts.Count() < 2)
            continue;
        ++tried;
        // With three accepted beamings 99 becomes index 2 for both values; for the rows without
        // beams drawn stays -1 while the expected match is 0.
        const int drawn = answer == 99 ? drill.answerParts.Count() - 1 : answer;
        const int expectedMatch = matched == 99 ? drawn : matched;
        TDrill::Question question;
        TZBeaAssessor assessor;
        QVERIFY(drill.fillQuestion(question, &assessor));
        QVERIFY(question.notation);
        QCOMPARE(question.instructions, QStringLiteral("Enter the beams."));
        QCOMPARE(question.clearLabel, QStringLiteral("Clear beams"));
        QCOMPARE(assessor.beamingCorrect().size(), qsizetype(drill.answerParts.Count()));
        QCOMPARE(assessor.beamingDrum(), mOptions.drumNumber);
        QVERIFY(!question.notation->Part(0)->VoiceHasBeams(0));

        const QSharedPointer<TNotationScore> answerNotation =
            answerScore(*question.notation, drawn >= 0 ? drill.answerParts.Part(drawn) : nullptr);
        // isAnswerCorrect judges userPart, so the answer has to be copied there first. The matched
        // index and the counts are read only after that call.
        drill.userPart.Assign(*answerNotation->Part(0), true, true, true);
        const QString verdict = drill.isAnswerCorrect();
        QCOMPARE(verdict, correct ? QString() : QStringLiteral("Incorrect."));
        // A wrong answer is also tied to a beaming, the one its notes are counted against, so 0
        // and not -1 is expected when nothing was drawn.
        QCOMPARE(drill.matchedAnswer, expectedMatch);
        // Right and wrong items together make up the expected total, and the total must be above
        // zero so that a correct verdict cannot come from having counted nothing.
        QCOMPARE(drill.complexExpected, drill.complexCorrect + drill.complexIncorrect);
        QVERIFY(drill.complexExpected > 0);
        QCOMPARE(drill.complexIncorrect == 0, correct);

        TZBeaAssessor stored;
        // The second assessor gets its state from the JSON alone, so a property lost on the way
        // shows up in its number of beamings, its verdict or its counts.
        QVERIFY(qobjectFromJson(qobjectToJson(&assessor, jsonExcludedNames()), &stored));
        QCOMPARE(stored.beamingCorrect().size(), assessor.beamingCorrect().size());
        TDrill::UserAnswer userAnswer;
        userAnswer.notation = answerNotation;
        TTaskResult result;
        TDrill::Feedback feedback;
        QVERIFY2(stored.assessAnswer(userAnswer, feedback, result), qPrintable(result.fullMessage()));
        QCOMPARE(feedback.correct, correct);
        QCOMPARE(feedback.complexExpected, drill.complexExpected);
        QCOMPARE(feedback.complexCorrect, drill.complexCorrect);
        QCOMPARE(feedback.complexIncorrect, drill.complexIncorrect);
        QVERIFY(feedback.useSectionGroups);
        QCOMPARE(feedback.sectionGroups.size(), correct ? 1 : 2);
        QCOMPARE(feedback.sectionGroups.at(0).kind, int(TDrill::FeedbackSectionGroup::CorrectAnswer));
        QCOMPARE(feedback.sectionGroups.at(0).sections.size(), qsizetype(drill.answerParts.Count()));
        // The judged beaming comes first.
        QCOMPARE(feedback.sectionGroups.at(0).sections.at(0)->notation->defaultBeatGrouping,
                 drill.answerGroupings.at(expectedMatch).beat);
        if (!correct) {
            QCOMPARE(feedback.sectionGroups.at(1).kind, int(TDrill::FeedbackSectionGroup::YourAnswer));
            QCOMPARE(feedback.sectionGroups.at(1).sections.at(0)->notation->PartCount(), 2);
        }
        QVERIFY(feedback.questionSMF);
    }
    QVERIFY(tried >= 5);
}

void TstZBeaDrill::generationFailures_data()
{
    QTest::addColumn<bool>("withTimeSig");
    QTest::addColumn<bool>("withGroupings");
    QTest::addColumn<QString>("error");

    QTest::newRow("no time signature") << false << true << "TZBeaDrill.generateQuestion: No time sigs to choose from.";
    QTest::newRow("no grouping enabled")
        << true << false << "TZBeaDrill.generateQuestion: Unable to generate a rhythm with beams for the selected groupings.";
}

void TstZBeaDrill::generationFailures()
{
    QFETCH(bool, withTimeSig);
    QFETCH(bool, withGroupings);
    QFETCH(QString, error);
    TZBeaLevel level;
    if (withTimeSig)
        addTimeSig(level, 8, {TDuration(8)});
    TZBeaDrill drill(nullptr, nullptr);
    drill.options = mOptions;
    if (!withGroupings)
        drill.options.groupings.remove(8);
    drill.setSingleLevel(&level, {});
    TRandom::seed(3);
    QCOMPARE(drill.generateQuestion(), error);
    // A failed generation leaves no accepted beamings, and the verdict after it has to cope with
    // that: wrong, with -1 because there is no beaming to point at. In marking, an answer without
    // beams gets 0 instead.
    QCOMPARE(drill.answerParts.Count(), 0);
    // Nothing to judge against is never a right answer.
    QCOMPARE(drill.isAnswerCorrect(), QStringLiteral("Incorrect."));
    QCOMPARE(drill.matchedAnswer, -1);
}

// The answer is used as constructed, with no notation set. assessAnswer then returns false with an
// error in result, which is different from a wrong answer, where it returns true and
// feedback.correct is false.
void TstZBeaDrill::storedAnswerWithoutNotation()
{
    TZBeaAssessor assessor;
    TDrill::UserAnswer answer;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(!assessor.assessAnswer(answer, feedback, result));
    QCOMPARE(result.errorType(), TErrorTypeNS::etInvalidUserAnswer);
    QCOMPARE(result.message(), QStringLiteral("Invalid user answer notation beaming"));
}

QTEST_MAIN(TstZBeaDrill)

#include "tst_z_bea_drill.moc"
