/*
 * Puts three kinds of drill assessor through the same tapping questions and compares the feedback
 * they fill in. A helper creates an assessor and sets its notation, options, expected taps and
 * file, mostly through Qt properties; assessAnswer then turns recorded taps into a message, counts
 * and marked results. Taps go in as short strings and results come back as strings, so a table row
 * shows a whole case. The marking rows run on a fresh assessor and on one rebuilt from its JSON,
 * and both must agree. The other tests cover the score in the result, a question without taps and
 * the order of the stored properties.
 */
#include "content/music/time_sig.h"
#include "core/json/json_value.h"
#include "core/task_result.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_feedback_section.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/drill/tapping_question.h"
#include "topics/z_drusti/z_drusti_assessor.h"
#include "topics/z_drusty/z_drusty_assessor.h"
#include "topics/z_rhytap/z_rhytap_assessor.h"

#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

#include <memory>

using namespace Tapping;

namespace {

// "0 256R 512": tap times, R for the right hand.
TapList taps(const QString &text)
{
    // Empty text gives an empty list, because SkipEmptyParts drops the single empty word that
    // split would otherwise return. The rows without taps rely on this.
    TapList list;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        TapItem item;
        // The key is settled before the time, since the next line needs it to know whether there
        // is an R to cut off: "256R" becomes the right key at 256.
        item.key = word.endsWith(QLatin1Char('R')) ? tkRight : tkLeft;
        item.time = (item.key == tkRight ? word.chopped(1) : word).toInt();
        list.append(item);
    }
    return list;
}

// Two bars of 4/4 quarter notes.
QSharedPointer<TNotationScore> twoBars()
{
    // Eight quarter notes of 256 ticks make 2048 ticks, two bars of 1024. The largest expected tap
    // in the tables, 1536, therefore falls inside the second bar.
    auto score = QSharedPointer<TNotationScore>::create();
    TNotationPart *part = score->PartAdd(-1);
    TMidiPlayList notes;
    notes.parseNoteString(QStringLiteral("L4CCCCCCCC"), true);
    part->PlayNotesLoadMeter(notes, TTimeSigNS::ts44, 0, TNotationStemDirectionNS::StemEither, true);
    score->Relayout();
    return score;
}

// The results of the recorded and the missed taps in time order, with their hand and bar:
// "In time 0 L 0/0", as the notation draws them.
QString describe(const TapList &results)
{
    // A matched pair stands in the results twice, as the expected tap and as the recorded one.
    // Expected taps are skipped unless they were missed, so a pair is written once, with the time
    // that was actually tapped; a missed tap has no recorded partner and must come from the
    // expected side.
    QStringList words;
    for (const TapItem &item : results) {
        if (item.question && item.result != Tap_Missed)
            continue;
        words << QStringLiteral("%1 %2 %3 %4/%5")
                     .arg(item.resultText())
                     .arg(item.time)
                     .arg(item.key == tkRight ? QStringLiteral("R") : QStringLiteral("L"))
                     .arg(item.drawBarIndex)
                     .arg(item.drawBarOffset);
    }
    return words.join(QStringLiteral(", "));
}

// Keeps the order in which the assessor lists its counts, so the rows check that order as well as
// the texts. Space around a text is trimmed and does not matter to the comparison.
QString describe(const QList<TapCount> &counts)
{
    QStringList words;
    for (const TapCount &count : counts)
        words << count.text.trimmed();
    return words.join(QStringLiteral(", "));
}

// The tables hold these values as int and the tests cast them back, which spares the enum a
// meta-type registration.
enum Kind { DrumSticking, DrumStyle, RhythmTapping };

// Returns a new assessor with nothing set. The null return after the switch is reached only by a
// value outside the enum.
std::unique_ptr<TDrillAssessor> makeAssessor(Kind kind)
{
    switch (kind) {
    case DrumSticking:
        return std::make_unique<TZDruStiAssessor>();
    case DrumStyle:
        return std::make_unique<TZDruStyAssessor>();
    case RhythmTapping:
        return std::make_unique<TZRhyTapAssessor>();
    }
    return nullptr;
}

// The drum style assessor keeps its file under another property name than the other two. Both
// filled() and the check of the property order take the name from here.
const char *fileProperty(Kind kind)
{
    return kind == DrumStyle ? "correctSMF" : "questionSMF";
}

// An assessor of the kind holding the question, as the drill fills it.
std::unique_ptr<TDrillAssessor> filled(Kind kind, const QString &expected, bool bothHands,
                                       const QSharedPointer<TSMF> &smf, const QSharedPointer<TNotationScore> &score)
{
    // The property names must match declared ones exactly: QObject::setProperty makes a dynamic
    // property of an unknown name instead of stopping, and the value would then not reach the
    // assessor's own field.
    std::unique_ptr<TDrillAssessor> assessor = makeAssessor(kind);
    Options options;
    options.bothHands = bothHands;
    // A tap may be up to 32 ticks off. With 256 ticks to a pulse and 1024 to a bar, a tap at 250
    // answers the note at 256, while one at 200 is 56 ticks early.
    options.allowedErrorTicks = 32;
    options.ticksPerBar = 1024;
    options.ticksPerPulse = 256;
    options.shortestNoteTicks = 256;
    options.drumNumberLeft = 38;
    // The right hand gets a drum only when both hands play; 0 stands for none.
    options.drumNumberRight = bothHands ? 42 : 0;
    assessor->setNotation(score);
    assessor->setProperty("options", QVariant::fromValue(options));
    assessor->setProperty("correctTimes", QVariant::fromValue(taps(expected)));
    assessor->setProperty(fileProperty(kind), QVariant::fromValue(smf));
    return assessor;
}

// The assessor written to its stored properties and read back into one made by its type
// name, as runners restore a stored question.
std::unique_ptr<TDrillAssessor> restored(const TDrillAssessor &assessor)
{
    // The names in jsonExcludedNames are left out of the JSON, so a restored assessor has just
    // what the remaining properties carry.
    const QJsonObject json = qobjectToJson(&assessor, jsonExcludedNames()).toObject();
    // The lookup works by the class name as text and finds nothing unless that class is registered
    // as a meta-type. Null is returned then, as it is when the JSON cannot be read.
    const QMetaType type = QMetaType::fromName(assessor.metaObject()->className());
    if (!type.isValid())
        return nullptr;
    // QMetaType::create hands over a default-constructed object as a void pointer. The unique_ptr
    // owns it at once, so the early return below deletes it.
    std::unique_ptr<TDrillAssessor> made(static_cast<TDrillAssessor *>(type.create()));
    if (!qobjectFromJson(json, made.get()))
        return nullptr;
    return made;
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each row
// built there, so the names have to change together.
class tst_TappingAssessment : public QObject
{
    Q_OBJECT

private slots:
    void marksTaps_data();
    void marksTaps();
    void resultSection_data();
    void resultSection();
    void refusesQuestionWithoutTaps_data();
    void refusesQuestionWithoutTaps();
    void propertiesKeepTheirOrder();
};

void tst_TappingAssessment::marksTaps_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("bothHands");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("tapped");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<int>("errors");
    QTest::addColumn<int>("onTime");
    QTest::addColumn<QString>("results");
    QTest::addColumn<QString>("counts");

    // The last tap, 1536, is 512 ticks into the second bar and is drawn as 1/512. There is no tap
    // at 1280, so the gap before it is twice as long as the others.
    const QString sixTaps = QStringLiteral("0 256 512 768 1024 1536");
    const QString twoHands = QStringLiteral("0 256R 512 768R 1024 1536R");
    const QList<std::pair<Kind, const char *>> kinds{
        { DrumSticking, "sticking" }, { DrumStyle, "style" }, { RhythmTapping, "rhythm" } };
    for (const auto &[kind, name] : kinds) {
        // The name is captured by an initialiser because C++17 does not let a lambda capture a
        // structured binding directly. The row titles come out as "style: one extra tap", so a
        // failure tells which assessor it belongs to.
        auto row = [&, name = name](const char *title) -> QTestData & { return QTest::addRow("%s: %s", name, title); };
        // The taps are 4, 6, 18, 8, 6 and 0 ticks off, all within the 32 allowed. Results keep the
        // tapped time: 1030 is drawn at 1/6, not at the note's 1/0.
        row("every tap in time") << int(kind) << false << sixTaps << QStringLiteral("4 250 530 760 1030 1536") << QString()
                                 << true << 0 << 6
                                 << QStringLiteral("In time 4 L 0/4, In time 250 L 0/250, In time 530 L 0/530, "
                                                   "In time 760 L 0/760, In time 1030 L 1/6, In time 1536 L 1/512")
                                 << QStringLiteral("In time: 6");
        // The tap at 200 comes 56 ticks before 256 and the one at 560 comes 48 after 512. Both
        // still answer their notes, so nothing is missed or extra, but they count as two errors.
        row("early and late") << int(kind) << false << sixTaps << QStringLiteral("0 200 560 768 1024 1536") << QString()
                              << false << 2 << 4
                              << QStringLiteral("In time 0 L 0/0, Early 200 L 0/200, Late 560 L 0/560, "
                                                "In time 768 L 0/768, In time 1024 L 1/0, In time 1536 L 1/512")
                              << QStringLiteral("In time: 4, Early: 1, Late: 1");
        // The tap at 1300 has no note left to answer, since 1024 and 1536 are tapped exactly. It
        // adds an error without taking away a correct tap, so 6 correct and 1 error exceed the 6
        // expected.
        row("one extra tap") << int(kind) << false << sixTaps << QStringLiteral("0 256 512 768 1024 1300 1536")
                             << QString() << false << 1 << 6
                             << QStringLiteral("In time 0 L 0/0, In time 256 L 0/256, In time 512 L 0/512, "
                                               "In time 768 L 0/768, In time 1024 L 1/0, Extra 1300 L 1/276, "
                                               "In time 1536 L 1/512")
                             << QStringLiteral("In time: 6, Extra: 1");
        // Nothing answers 768, so that line comes from the expected tap and stands at the note's
        // own time.
        row("one tap missed") << int(kind) << false << sixTaps << QStringLiteral("0 256 512 1024 1536") << QString()
                              << false << 1 << 5
                              << QStringLiteral("In time 0 L 0/0, In time 256 L 0/256, In time 512 L 0/512, "
                                                "Missed 768 L 0/768, In time 1024 L 1/0, In time 1536 L 1/512")
                              << QStringLiteral("In time: 5, Missed: 1");
        // The note at 768 belongs to the right hand and is tapped on time with the left. It is an
        // error of its own kind, neither in time nor missed.
        row("two hands, one on the wrong side")
            << int(kind) << true << twoHands << QStringLiteral("0 256R 512 768 1024 1536R") << QString() << false << 1
            << 5
            << QStringLiteral("In time 0 L 0/0, In time 256 R 0/256, In time 512 L 0/512, Wrong side 768 L 0/768, "
                              "In time 1024 L 1/0, In time 1536 R 1/512")
            << QStringLiteral("In time: 5, Wrong side: 1");
        // The expected taps still carry their R marks, but with bothHands off the key is not
        // compared and six left taps are correct.
        row("one hand takes either key") << int(kind) << false << twoHands
                                         << QStringLiteral("0 256 512 768 1024 1536") << QString() << true << 0 << 6
                                         << QStringLiteral("In time 0 L 0/0, In time 256 L 0/256, In time 512 L 0/512, "
                                                           "In time 768 L 0/768, In time 1024 L 1/0, "
                                                           "In time 1536 L 1/512")
                                         << QStringLiteral("In time: 6");
        // An empty answer is still assessed: it gets its own message, and the six notes are listed
        // as missed and counted as errors.
        row("no taps") << int(kind) << false << sixTaps << QString() << noTapsText() << false << 6 << 0
                       << QStringLiteral("Missed 0 L 0/0, Missed 256 L 0/256, Missed 512 L 0/512, Missed 768 L 0/768, "
                                         "Missed 1024 L 1/0, Missed 1536 L 1/512")
                       << QStringLiteral("Missed: 6");
    }
}

void tst_TappingAssessment::marksTaps()
{
    QFETCH(int, kind);
    QFETCH(bool, bothHands);
    QFETCH(QString, expected);
    QFETCH(QString, tapped);
    QFETCH(QString, message);
    QFETCH(bool, correct);
    QFETCH(int, errors);
    QFETCH(int, onTime);
    QFETCH(QString, results);
    QFETCH(QString, counts);

    const auto smf = QSharedPointer<TSMF>::create();
    const std::unique_ptr<TDrillAssessor> fresh = filled(Kind(kind), expected, bothHands, smf, twoBars());
    // The copy is made before anything is assessed, so it carries the question alone and no trace
    // of an earlier answer.
    const std::unique_ptr<TDrillAssessor> stored = restored(*fresh);
    QVERIFY(stored);

    TDrill::UserAnswer answer;
    answer.tapping = taps(tapped);
    // The stored question marks the taps as the freshly filled one does.
    for (TDrillAssessor *assessor : { fresh.get(), stored.get() }) {
        // Feedback and result are new for both passes, so the second assessor cannot pass on
        // values left by the first.
        TDrill::Feedback feedback;
        TTaskResult result;
        // The return value tells whether the question could be assessed, not whether the answer
        // was right; rows with wrong taps expect true here too.
        QVERIFY(assessor->assessAnswer(answer, feedback, result));
        QVERIFY2(result.isOk(), qPrintable(result.fullMessage()));
        QCOMPARE(feedback.message, message);
        QCOMPARE(feedback.correct, correct);
        QCOMPARE(feedback.complexExpected, int(taps(expected).size()));
        QCOMPARE(feedback.complexIncorrect, errors);
        QCOMPARE(feedback.complexCorrect, onTime);
        QCOMPARE(describe(feedback.tappingResults), results);
        QCOMPARE(describe(feedback.tappingCounts), counts);
        QVERIFY(feedback.tappingOptions);
        QCOMPARE(feedback.tappingOptions->bothHands, bothHands);
        QCOMPARE(feedback.tappingOptions->allowedErrorTicks, 32);
    }
}

// The shared column tells whether the section must hold the very score given to the assessor or
// another object with the same bars.
void tst_TappingAssessment::resultSection_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("shared");

    QTest::newRow("sticking shows its own score") << int(DrumSticking) << true;
    QTest::newRow("style shows a copy") << int(DrumStyle) << false;
    QTest::newRow("rhythm shows a copy") << int(RhythmTapping) << false;
}

void tst_TappingAssessment::resultSection()
{
    QFETCH(int, kind);
    QFETCH(bool, shared);

    const auto smf = QSharedPointer<TSMF>::create();
    const QSharedPointer<TNotationScore> score = twoBars();
    // The tap at 600 is 88 ticks late for the note at 512, so the section is checked on a wrong
    // answer.
    const std::unique_ptr<TDrillAssessor> assessor = filled(Kind(kind), QStringLiteral("0 512"), false, smf, score);
    TDrill::UserAnswer answer;
    answer.tapping = taps(QStringLiteral("0 600"));
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(assessor->assessAnswer(answer, feedback, result));

    QVERIFY(feedback.useSectionGroups);
    QCOMPARE(feedback.sectionGroups.size(), 1);
    QCOMPARE(feedback.sectionGroups.at(0).sections.size(), 1);
    const QSharedPointer<TDrill::FeedbackSection> section = feedback.sectionGroups.at(0).sections.at(0);
    // These are comparisons of shared pointers: the section must play the same file object, and
    // for the notation identity is expected of the sticking assessor alone. The bar lengths and
    // the part count then show that a copy has the same layout.
    QCOMPARE(section->playSMF, smf);
    QVERIFY(section->notation);
    QCOMPARE(section->notation == score, shared);
    QCOMPARE(section->notation->BarLengths(), score->BarLengths());
    QCOMPARE(section->notation->PartCount(), 1);
    if (!shared)
        QCOMPARE(section->notation->mouseMode, qint32(TNotationMouseModeNS::SelectToPlay));
}

void tst_TappingAssessment::refusesQuestionWithoutTaps_data()
{
    QTest::addColumn<int>("kind");

    QTest::newRow("sticking") << int(DrumSticking);
    QTest::newRow("style") << int(DrumStyle);
    QTest::newRow("rhythm") << int(RhythmTapping);
}

// The question is complete except for its expected taps. The answer does contain taps, so the
// refusal can only come from the question's side.
void tst_TappingAssessment::refusesQuestionWithoutTaps()
{
    QFETCH(int, kind);

    const std::unique_ptr<TDrillAssessor> assessor =
        filled(Kind(kind), QString(), false, QSharedPointer<TSMF>::create(), twoBars());
    TDrill::UserAnswer answer;
    answer.tapping = taps(QStringLiteral("0 256"));
    TDrill::Feedback feedback;
    // A marker set beforehand shows that a refused question leaves the feedback untouched; without
    // it an emptied message would look the same as an unchanged one.
    feedback.message = QStringLiteral("kept");
    TTaskResult result;
    QVERIFY(!assessor->assessAnswer(answer, feedback, result));
    QCOMPARE(result.message(), QStringLiteral("Invalid answer data"));
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    QCOMPARE(result.code(), 0);
    QCOMPARE(feedback.message, QStringLiteral("kept"));
    QVERIFY(feedback.sectionGroups.isEmpty());
    QVERIFY(feedback.tappingResults.isEmpty());
    QVERIFY(!feedback.tappingOptions);
}

// Runners list an assessor's stored properties in the meta-object's order.
void tst_TappingAssessment::propertiesKeepTheirOrder()
{
    for (const Kind kind : { DrumSticking, DrumStyle, RhythmTapping }) {
        const std::unique_ptr<TDrillAssessor> assessor = makeAssessor(kind);
        const QMetaObject *meta = assessor->metaObject();
        // propertyOffset is the number of inherited properties, so the difference counts those the
        // class declares itself. A fourth property, or one moved out of order, fails here or in
        // the names below.
        QCOMPARE(meta->propertyCount() - meta->propertyOffset(), 3);
        const int first = meta->propertyOffset();
        QCOMPARE(meta->property(first).name(), "options");
        QCOMPARE(meta->property(first + 1).name(), "correctTimes");
        QCOMPARE(meta->property(first + 2).name(), fileProperty(kind));
        QVERIFY(meta->property(first + 2).isWritable());
        // restored() depends on this registration to create an assessor from its class name.
        QVERIFY(QMetaType::fromName(meta->className()).isValid());
    }
}

// Runs with a QCoreApplication, so the notation and the assessors have to work here without a GUI
// application.
QTEST_GUILESS_MAIN(tst_TappingAssessment)

#include "tst_tapping_assessment.moc"
