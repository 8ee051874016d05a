/*
 * Checks that starting a new question empties a drill's tapping question in place. Four drill
 * classes go through one test, each paired with a function that calls its own reset method. The
 * test fills the shared question with old taps, bars, results and options, resets it, and expects
 * the same object back without them; the options survive in two of the drills and return to their
 * defaults in the others.
 */
#include "topics/drill/tapping_question.h"
#include "topics/z_drusti/z_drusti_drill.h"
#include "topics/z_drusty/z_drusty_drill.h"
#include "topics/z_polrhy/z_polrhy_drill.h"
#include "topics/z_rhytap/z_rhytap_drill.h"

#include <QtTest/QtTest>

#include <functional>
#include <memory>

namespace {

enum Kind { RhythmTapping, Polyrhythm, DrumSticking, DrumStyles };

// A drill of the kind with what its new question starts with.
struct Made
{
    std::unique_ptr<TTappingDrill> drill;
    std::function<void()> newQuestion;
};

// The drill with its own way of starting a question.
template<class Drill>
Made madeWith(void (Drill::*reset)())
{
    // The function keeps the plain pointer while Made owns the drill. Moving a Made leaves the
    // drill at its address, so the call stays valid, but only as long as that Made lives.
    auto *drill = new Drill(nullptr, nullptr);
    Made made;
    made.drill.reset(drill);
    made.newQuestion = [drill, reset] { (drill->*reset)(); };
    return made;
}

Made make(Kind kind)
{
    switch (kind) {
    case RhythmTapping:
        return madeWith(&TZRhyTapDrill::clearQuestion);
    case Polyrhythm:
        return madeWith(&TZPolRhyDrill::resetQuestion);
    case DrumSticking:
        return madeWith(&TZDruStiDrill::resetQuestion);
    // Leaves the switch for the return below it, so the function returns a drill on every path.
    case DrumStyles:
        break;
    }
    return madeWith(&TZDruStyDrill::resetQuestion);
}

} // namespace

class TstTappingDrill : public QObject
{
    Q_OBJECT

private slots:
    void newQuestionEmptiesTheTaps_data();
    void newQuestionEmptiesTheTaps();
};

void TstTappingDrill::newQuestionEmptiesTheTaps_data()
{
    // With optionsKept the old options must come through the reset unchanged; otherwise they must
    // equal a default Options.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("optionsKept");
    QTest::newRow("rhythm tapping") << int(RhythmTapping) << true;
    QTest::newRow("polyrhythm") << int(Polyrhythm) << true;
    QTest::newRow("drum sticking") << int(DrumSticking) << false;
    QTest::newRow("drum styles") << int(DrumStyles) << false;
}

// The form's recorder holds the drill's tapping question across questions: a new question
// refills that same object, emptied of the last one's taps, bars and results.
void TstTappingDrill::newQuestionEmptiesTheTaps()
{
    QFETCH(int, kind);
    QFETCH(bool, optionsKept);
    const Made made = make(Kind(kind));
    const QSharedPointer<Tapping::Question> shared = made.drill->tapQuestion();
    QVERIFY(shared);

    Tapping::TapItem tap;
    tap.time = 256;
    Tapping::Question &question = *shared;
    question.barTicks = { 1024, 1024 };
    question.expectedTaps = { tap };
    question.recordedTaps = { tap, tap };
    question.results = { tap };
    question.expectedTapsRight = { tap };
    question.recordedTapsRight = { tap };
    question.resultsRight = { tap };
    question.counts.counts[Tapping::Tap_OnTime] = 1;
    question.options.saveRightSeparate = true;
    question.options.usingMetronome = false;
    question.options.firstTapTicksAdjust = 77;
    // A copy, since the reset writes to the object that question refers to. The check after it
    // makes sure the old options differ from the defaults, or kept and cleared could not be told
    // apart.
    const Tapping::Options last = question.options;
    QVERIFY(!(last == Tapping::Options()));

    made.newQuestion();

    // The same pointer must come back; only then do the checks through the old reference below
    // look at the question the drill goes on using.
    QCOMPARE(made.drill->tapQuestion(), shared);
    QVERIFY(question.barTicks.isEmpty());
    QVERIFY(question.expectedTaps.isEmpty());
    QVERIFY(question.recordedTaps.isEmpty());
    QVERIFY(question.results.isEmpty());
    QVERIFY(question.expectedTapsRight.isEmpty());
    QVERIFY(question.recordedTapsRight.isEmpty());
    QVERIFY(question.resultsRight.isEmpty());
    QVERIFY(question.counts == Tapping::TapCounts());
    // Options that the next question's preparation leaves alone stay only where kept.
    QVERIFY(question.options == (optionsKept ? last : Tapping::Options()));
}

QTEST_MAIN(TstTappingDrill)

#include "tst_tapping_drill.moc"
