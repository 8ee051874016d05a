#include "core/random/random.h"
#include "forms/results/result_form.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_colors.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "z_cletra_drill_fixture.h"
#include "../../notation/notation_wrong_marks.h"

#include <QtTest/QtTest>

// The clef-transposition drill's result page after right and wrong answers of both
// question types: the staffs with their names, clefs, keys and notes, and the student's
// wrong notes marked.

namespace {

TMidiPlayList firstNoteUp(const TMidiPlayList &list)
{
    TMidiPlayList changed = list;
    TMidiPlayNote &note = changed[changed.firstNoteIndex()];
    note.setNoteNameOctave(note.noteName, note.octave + 1);
    note.updateNoteNum();
    return changed;
}

} // namespace

class TstZCleTraDrillResult : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void resultPage_data();
    void resultPage();

private:
    TPackagedTimeSignatures mSupplied;
};

void TstZCleTraDrillResult::initTestCase()
{
    const QString error = loadMelodyMaterial(mSupplied);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstZCleTraDrillResult::resultPage_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("answer"); // right, wrong or none
    QTest::addColumn<QStringList>("staffs");

    const QStringList right{QStringLiteral("Question"), QStringLiteral("Your answer")};
    const QStringList wrong{QStringLiteral("Question"), QStringLiteral("Correct answer"), QStringLiteral("Your answer")};
    QTest::newRow("written, right") << "1" << "right" << right;
    QTest::newRow("written, a note an octave off") << "1" << "wrong" << wrong;
    QTest::newRow("chosen, right") << "2" << "right" << right;
    QTest::newRow("chosen, a wrong melody") << "2" << "wrong" << wrong;
    QTest::newRow("chosen, none") << "2" << "none" << wrong;
}

void TstZCleTraDrillResult::resultPage()
{
    QFETCH(QString, types);
    QFETCH(QString, answer);
    QFETCH(QStringList, staffs);
    TZCleTraLevel level;
    setUpLevel(level, types, QStringLiteral("1o 8"), 2, QStringLiteral("1:4:7"), QStringLiteral("2# shown"));
    TZCleTraDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(7);
    QCOMPARE(drill.generateQuestion(), QString());
    QCOMPARE(drill.key.keySignature.accidentals, 2);

    TMidiPlayList user;
    if (drill.questionType == TZCleTraDrill::NotateType) {
        user = answer == u"right" ? drill.answer : firstNoteUp(drill.answer);
        // As the form hands it over: the answer staff in the target clef with the key.
        drill.enteredAnswer.PlayNotesLoadMeter(user, drill.timeSig, 0, TNotationStemDirectionNS::StemEither, true);
        drill.enteredAnswer.ClefSet(drill.targetClef);
        drill.enteredAnswer.KeySigApply(drill.key.keySignature, -1);
    } else if (answer != u"none") {
        drill.chosenChoice = answer == u"right" ? drill.correctChoice : (drill.correctChoice + 2) % 3;
        user = drill.choices[std::size_t(drill.chosenChoice)];
    }
    drill.checkAnswer();
    QCOMPARE(drill.correct, answer == u"right");

    QWidget host;
    auto *page = qobject_cast<TResultForm *>(drill.createResultForm(&host));
    QVERIFY(page);
    QVERIFY(page->isPageOneScore());
    const TNotation &view = *page->scoreOne();
    QStringList names;
    for (int p = 0; p < view.PartCount(); ++p)
        names.append(view.Part(p)->partName);
    QCOMPARE(names, staffs);
    QCOMPARE(view.Part(0)->clefType, drill.questionClef);
    QCOMPARE(numbersOf(notesOf(*view.Part(0))), numbersOf(drill.melody));
    for (int p = 0; p < view.PartCount(); ++p)
        QCOMPARE(view.Part(p)->KeySigGet().accidentals, 2);
    const TNotationPart &yours = *view.Part(view.PartCount() - 1);
    QCOMPARE(yours.clefType, drill.targetClef);
    if (user.isEmpty()) {
        // Nothing chosen: an empty staff, no more than rests.
        const QList<int> shown = numbersOf(notesOf(yours));
        QVERIFY(std::all_of(shown.cbegin(), shown.cend(), [](int number) { return number == 0; }));
    } else {
        QCOMPARE(numbersOf(notesOf(yours)), numbersOf(user));
    }
    if (!drill.correct) {
        QCOMPARE(view.Part(1)->clefType, drill.targetClef);
        QCOMPARE(numbersOf(notesOf(*view.Part(1))), numbersOf(drill.answer));
    }
    // A written answer's wrong note stays marked on the page.
    QCOMPARE(int(eventsDrawnAsWrong(yours).size()),
             drill.questionType == TZCleTraDrill::NotateType && !drill.correct ? 1 : 0);
}

QTEST_MAIN(TstZCleTraDrillResult)
#include "tst_z_cletra_drill_result.moc"
