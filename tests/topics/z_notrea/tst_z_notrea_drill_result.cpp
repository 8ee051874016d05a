/*
 * Checks the page a TZNotReaDrill builds to show how a question was answered. Each data row
 * describes a question and an answer; resultPage() writes them straight into the drill's fields
 * instead of generating a question, so the expected captions and pitches are known in advance.
 * checkAnswer() then judges the answer, and only after that does createResultForm() build the page
 * whose two staves and captions are compared with the row.
 */
#include "content/music/note_name.h"
#include "forms/results/result_form.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "sound/midi/midi_play_list.h"
#include "topics/z_notrea/z_notrea_drill.h"
#include "topics/z_notrea/z_notrea_level.h"
#include "widget/forms/dpi_scale.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>

#include <memory>

using namespace TNoteNameNS;

// The note-reading drill's practice result page after right and wrong answers of both
// question types: the captions, the note on each staff in the question's clef, and the
// student's staff shown only for a wrong answer.

namespace {

// A view without parts gives an empty list, because Part(0) may only be asked for once a part
// exists.
QList<TPitch> pitchesOf(const TNotation &view)
{
    QList<TPitch> pitches;
    if (view.PartCount() < 1)
        return pitches;
    TMidiPlayList notes;
    view.Part(0)->PlayNotesGet(notes, 0);
    for (const TMidiPlayNote &note : std::as_const(notes)) {
        if (note.isNote())
            pitches << note.pitch();
    }
    return pitches;
}

} // namespace

class TstZNotReaDrillResult : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void resultPage_data();
    void resultPage();

private:
    // Declared before the drill, which is given its address, so the level is destroyed after it.
    // It is one object shared by all rows, while the drill is made anew for each.
    TZNotReaLevel mLevel;
    std::unique_ptr<TZNotReaDrill> mDrill;
};

void TstZNotReaDrillResult::init()
{
    setSimulatedDpi(96);
    mDrill = std::make_unique<TZNotReaDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(&mLevel, {});
}

void TstZNotReaDrillResult::cleanup()
{
    // resultPage() keeps no pointer to the page, so it is reached through shared(), which can be
    // null when there is none.
    if (TResultForm *page = TResultForm::shared())
        page->hide();
    mDrill.reset();
    setSimulatedDpi(0);
}

void TstZNotReaDrillResult::resultPage_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("clef");
    QTest::addColumn<QString>("places"); // what the level allows: L, S or LS
    QTest::addColumn<TPitch>("question");
    QTest::addColumn<int>("chosen");     // type 0: the slot ticked; the question sits in slot 0
    QTest::addColumn<TPitch>("entered"); // type 1
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QString>("topCaption");
    QTest::addColumn<QString>("bottomCaption");
    QTest::addColumn<TPitch>("top");
    QTest::addColumn<TPitch>("bottom"); // none when the student's staff is not shown

    const int treble = TClefTypeNS::ctTreble;
    const int bass = TClefTypeNS::ctBass;
    // Choices: the question, then G, B, D, F, A.
    QTest::newRow("named right") << 0 << treble << "L" << TPitch(nnEfl, 5) << 0 << TPitch() << true
                                 << "Correct answer - E Flat" << "" << TPitch(nnEfl, 5) << TPitch();
    // The wrong name is drawn in the octave nearest the question: G 5 is two steps above E flat 5,
    // while G 4 would be five below.
    QTest::newRow("named wrong, the G shown near the question")
        << 0 << treble << "L" << TPitch(nnEfl, 5) << 1 << TPitch() << false << "Correct answer - E Flat"
        << "Your answer - G" << TPitch(nnEfl, 5) << TPitch(nnG, 5);
    // Here the nearest place lies below: B 2 is two steps under D 3, B 3 five above.
    QTest::newRow("named wrong in the bass clef, the B below")
        << 0 << bass << "L" << TPitch(nnD, 3) << 2 << TPitch() << false << "Correct answer - D" << "Your answer - B"
        << TPitch(nnD, 3) << TPitch(nnB, 2);
    // An octave is seven staff steps, so a name alternates between line and space: in the treble
    // clef E 5 and E 7 are on lines, E 6 in a space. E 7 is thus right, and the upper staff shows
    // it instead of the question's E 5.
    QTest::newRow("clicked right, the student's note above")
        << 1 << treble << "L" << TPitch(nnE, 5) << 0 << TPitch(nnE, 7) << true << "Correct answer - E on a LINE" << ""
        << TPitch(nnE, 7) << TPitch();
    QTest::newRow("clicked in a space, the line's E above")
        << 1 << treble << "L" << TPitch(nnE, 5) << 0 << TPitch(nnE, 6) << false << "Correct answer - E on a LINE"
        << "Your answer - E" << TPitch(nnE, 5) << TPitch(nnE, 6);
    // The upper staff follows the note clicked, not the question's octave: E 3 is two steps from G
    // 3, E 4 five, so E 3 is expected although the question pitch is E 4.
    QTest::newRow("clicked the wrong name, the nearest E above")
        << 1 << bass << "LS" << TPitch(nnE, 4) << 0 << TPitch(nnG, 3) << false
        << "Correct answer - E on a line or space" << "Your answer - G" << TPitch(nnE, 3) << TPitch(nnG, 3);
}

void TstZNotReaDrillResult::resultPage()
{
    QFETCH(int, type);
    QFETCH(int, clef);
    QFETCH(QString, places);
    QFETCH(TPitch, question);
    QFETCH(int, chosen);
    QFETCH(TPitch, entered);
    QFETCH(bool, correct);
    QFETCH(QString, topCaption);
    QFETCH(QString, bottomCaption);
    QFETCH(TPitch, top);
    QFETCH(TPitch, bottom);

    TZNotReaDrill &d = *mDrill;
    d.clearQuestion();
    d.questionType = type;
    d.clef = clef;
    d.questionPitch = question;
    // "L" gives true and true here and on the next line, "S" true and false. "LS" gives false, so
    // no line or space is demanded.
    d.lineOrSpaceAsked = places != QStringLiteral("LS");
    d.onLine = places != QStringLiteral("S");
    const QString name = noteNameWords(question.noteName, false);
    if (type == TZNotReaDrill::NameNoteType) {
        d.answerText = name;
        // The chosen column indexes this list: 1 is G, 2 is B. The question's own name stays in
        // slot 0, so 0 is the right answer.
        d.choices = {question.noteName, nnG, nnB, nnD, nnF, nnA};
        d.answerSlot = 0;
        d.chosenChoice = chosen;
    } else {
        d.answerText = places == QStringLiteral("LS") ? name + QStringLiteral(" on a line or space")
                                                      : name + QStringLiteral(" on a LINE");
        d.enteredPitch = entered;
    }
    d.checkAnswer();
    QCOMPARE(d.correct, correct);

    QWidget host;
    auto *page = qobject_cast<TResultForm *>(d.createResultForm(&host));
    QVERIFY(page);
    page->setPlayAnswerSound(false);
    page->showResult(QString(), QString());
    page->show();
    // isVisible() is true only once the parents are shown too, so the page must be on screen
    // before the lower caption and staff are tested.
    QVERIFY(QTest::qWaitForWindowExposed(page));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("scoreTwoTopCaption"))->text(), topCaption);
    auto *bottomLabel = page->findChild<QLabel *>(QStringLiteral("scoreTwoBottomCaption"));
    // A hidden label counts as an empty caption, whatever text it still holds.
    QCOMPARE(bottomLabel->isVisible() ? bottomLabel->text() : QString(), bottomCaption);
    TNotation &upper = *page->scoreTwoTop();
    TNotation &lower = *page->scoreTwoBottom();
    QCOMPARE(upper.Part(0)->clefType, clef);
    QCOMPARE(pitchesOf(upper), QList<TPitch>{top});
    // A bottom pitch of none means that the lower staff must be hidden; its clef and notes are
    // then not looked at.
    QCOMPARE(lower.isVisible(), !bottom.isNone());
    if (!bottom.isNone()) {
        QCOMPARE(lower.Part(0)->clefType, clef);
        QCOMPARE(pitchesOf(lower), QList<TPitch>{bottom});
    }
}

QTEST_MAIN(TstZNotReaDrillResult)
#include "tst_z_notrea_drill_result.moc"
