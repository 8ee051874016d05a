/*
 * Checks the result page of the drill without its question form: the test writes the answer
 * straight into the drill's fields, has it marked, and then reads the page the drill creates. One
 * table drives everything, giving the level, the answer and the expected staff names, notes and
 * note offsets. The order is fixed: seed, generate the question, set the answer, checkAnswer(),
 * then createResultForm().
 */
#include "core/random/random.h"
#include "forms/results/result_form.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "topics/z_enhnot/z_enhnot_drill.h"
#include "z_enhnot_level_text.h"

#include <QtCore/QDir>
#include <QtTest/QtTest>

using namespace TNoteNameNS;

// The enharmonic-notes drill's result page after right, wrong and missing answers of both
// question types: the staffs with their names, the clef, the notes with their lengths, and
// the two spellings of an entry question set apart.

namespace {

// The notes of a staff as "name octave/length", lengths as note value codes.
QString notesText(const TNotationPart &part)
{
    // C sharp in octave 5 alone in its bar reads "C#5/1", and two notes sharing a bar read "Dbb6/2
    // B#5/2". A staff without notes gives an empty string, which the row with no answer relies on.
    TMidiPlayList notes;
    part.PlayNotesGet(notes, 0);
    QStringList texts;
    for (const TMidiPlayNote &note : std::as_const(notes)) {
        if (note.isNote())
            texts.append(QStringLiteral("%1%2/%3").arg(spellingText(note.noteName)).arg(note.octave).arg(note.duration));
    }
    return texts.join(u' ');
}

// Lists the sideways shift of each event in the first voice, bar by bar. Events are not filtered,
// so anything besides notes in that voice would add an entry and fail the comparison.
QList<int> offsetsOf(const TNotationPart &part)
{
    QList<int> offsets;
    for (int m = 0; m < part.MeasureCount(); ++m) {
        const TNotationMeasure *measure = part.MeasureAt(m);
        // A measure may have no voices, and then there is no VoiceAt(0) to ask.
        if (measure->VoiceCount() == 0)
            continue;
        for (int e = 0; e < measure->VoiceAt(0)->Count(); ++e)
            offsets.append(measure->VoiceAt(0)->Event(e)->offsetXSpecial);
    }
    return offsets;
}

} // namespace

class TstZEnhNotDrillResult : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resultPage_data();
    void resultPage();
};

void TstZEnhNotDrillResult::resultPage_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("doubles");
    QTest::addColumn<QString>("answer"); // a spelling, "right", "wrong" or "none"
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QStringList>("staffs");
    // Part 0, 1 and 2 as notesText gives them, "-" for a missing part.
    QTest::addColumn<QStringList>("notes");
    QTest::addColumn<QList<int>>("offsets"); // of part 1's notes

    // A right answer gives two staffs and a wrong or missing one adds "Your answer". For entry
    // questions the second staff is expected to have an empty name.
    const QStringList chose{QStringLiteral("Question"), QStringLiteral("Answer")};
    const QStringList choseWrong = chose + QStringList{QStringLiteral("Your answer")};
    const QStringList entered{QStringLiteral("Question"), QString()};
    const QStringList enteredWrong = entered + QStringList{QStringLiteral("Your answer")};
    QTest::newRow("chosen, right") << "1" << "C#" << "" << "right" << true << chose
                                   << QStringList{"C#5/1", "Db5/1", "-"} << QList<int>{0};
    // "chosen" is a marker: which wrong name gets ticked depends on the order of the choices, so
    // the test replaces it once the question is made.
    QTest::newRow("chosen, wrong") << "1" << "C#" << "" << "wrong" << false << choseWrong
                                   << QStringList{"C#5/1", "Db5/1", "chosen"} << QList<int>{0};
    QTest::newRow("chosen, none") << "1" << "C#" << "" << "none" << false << choseWrong
                                  << QStringList{"C#5/1", "Db5/1", ""} << QList<int>{0};
    // With double flats allowed, C has two other spellings, so both stand in the answer staff at
    // length code 2, shifted to -65 and 40 to keep them apart. The entered B sharp 5 sounds as C
    // 6, so the question is shown there and not in octave 5.
    QTest::newRow("entered, B sharp for C with double flats")
        << "2" << "C" << "F" << "B#" << true << entered << QStringList{"C6/1", "Dbb6/2 B#5/2", "-"}
        << QList<int>{-65, 40};
    QTest::newRow("entered, B sharp for C without double flats")
        << "2" << "C" << "" << "B#" << true << entered << QStringList{"C6/1", "B#5/1", "-"} << QList<int>{0};
    // The level does not offer double flats, yet D double flat is marked right and shown next to
    // the level's own answer, B sharp.
    QTest::newRow("entered, D double flat for C without double flats")
        << "2" << "C" << "" << "Dbb" << true << entered << QStringList{"C5/1", "Dbb5/2 B#4/2", "-"}
        << QList<int>{-65, 40};
    QTest::newRow("entered, C sharp for C") << "2" << "C" << "" << "C#" << false << enteredWrong
                                            << QStringList{"C5/1", "B#4/1", "C#5/1"} << QList<int>{0};
}

void TstZEnhNotDrillResult::resultPage()
{
    QFETCH(QString, type);
    QFETCH(QString, question);
    QFETCH(QString, doubles);
    QFETCH(QString, answer);
    QFETCH(bool, correct);
    QFETCH(QStringList, staffs);
    QFETCH(QStringList, notes);
    QFETCH(QList<int>, offsets);
    TZEnhNotLevel level;
    setLevel(level, type, QStringLiteral("A"), doubles, question);
    TZEnhNotDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(7);
    QCOMPARE(drill.generateQuestion(), QString());
    // A precondition of the table: the expected texts are written for a question in octave 5, so
    // another octave is caught here and not as a puzzling mismatch later.
    QCOMPARE(drill.questionNotes.constFirst().octave, 5);

    int answerSlot = -1;
    // Finds where the right name landed among the choices. Only the "right" and "wrong" rows use
    // the slot.
    for (int i = 0; i < TZEnhNotDrill::ChoiceCount; ++i) {
        if (drill.choiceNotes[std::size_t(i)] == drill.answerNote)
            answerSlot = i;
    }
    if (answer == u"right")
        drill.chosenChoice = answerSlot;
    else if (answer == u"wrong")
        drill.chosenChoice = (answerSlot + 1) % TZEnhNotDrill::ChoiceCount;
    else if (answer == u"none")
        drill.chosenChoice = -1;
    else
        drill.enteredPitch = TPitch(spellingOf(answer), 5);
    // QFETCH made a local copy of the list, so filling in the marker leaves the table alone. The
    // octave is the one TPitch::nearestWithName() gives for the ticked name and the question's
    // pitch.
    if (answer == u"wrong") {
        const TNoteName chosen = drill.choiceNotes[std::size_t(drill.chosenChoice)];
        notes[2] = QStringLiteral("%1%2/1")
                       .arg(spellingText(chosen))
                       .arg(TPitch::nearestWithName(drill.questionNotes.constFirst().pitch(), chosen).octave);
    }
    // Has to run before the page is created, since the number of staffs depends on how the answer
    // was marked.
    drill.checkAnswer();
    QCOMPARE(drill.correct, correct);

    QWidget host;
    auto *page = qobject_cast<TResultForm *>(drill.createResultForm(&host));
    QVERIFY(page);
    // Checked first because the next step dereferences scoreOne().
    QVERIFY(page->isPageOneScore());
    const TNotation &view = *page->scoreOne();
    QStringList names;
    for (int p = 0; p < view.PartCount(); ++p)
        names.append(view.Part(p)->partName);
    QCOMPARE(names, staffs);
    QStringList shown;
    // Always asks for three parts, so a missing staff ("-") can be told from one that is there but
    // empty ("").
    for (int p = 0; p < 3; ++p)
        shown.append(p < view.PartCount() ? notesText(*view.Part(p)) : QStringLiteral("-"));
    QCOMPARE(shown, notes);
    for (int p = 0; p < view.PartCount(); ++p)
        QCOMPARE(view.Part(p)->clefType, int(TClefTypeNS::ctAlto));
    // Part 1 is sure to exist: the name comparison above would have ended the test if there were
    // fewer than two staffs.
    QCOMPARE(offsetsOf(*view.Part(1)), offsets);

    // On an X server, with KD_SCREENSHOT_SUFFIX set, the page as drawn is saved beside the
    // test program for review.
    const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
    if (!suffix.isEmpty()) {
        page->resize(700, 500);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Turns the row name into a file name. Each run of non-word characters becomes one
        // underscore, so "chosen, right" gives "chosen_right".
        QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("\\W+")),
                                                                           QStringLiteral("_"));
        page->grab().save(QDir(QCoreApplication::applicationDirPath())
                              .filePath(QStringLiteral("z_enhnot_result_") + name + suffix + QStringLiteral(".png")));
    }
}

QTEST_MAIN(TstZEnhNotDrillResult)
#include "tst_z_enhnot_drill_result.moc"
