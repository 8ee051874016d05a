/*
 * Answers generated questions for a clarinet correctly, wrongly or not at all, and checks the
 * score on the result page that follows. The level allows a single key signature and the random
 * generator is seeded, so the keys are known and the run repeats. The answer goes straight into
 * the drill, checkAnswer() settles whether it is right, and the result form is built from that
 * outcome, in that order.
 */
#include "core/random/random.h"
#include "forms/results/result_form.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "z_instra_drill_fixture.h"

#include <QtTest/QtTest>

// The instrument transposition drill's result page after right, wrong and missing answers
// of every question type: the parts with their names, clefs, keys and notes.

namespace {

QList<int> partNumbers(const TNotationPart &part)
{
    TMidiPlayList list;
    part.PlayNotesGet(list, 0);
    return midiNumbers(list);
}

} // namespace

class TstZInsTraDrillResult : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void resultPage_data();
    void resultPage();

private:
    TPackagedTimeSignatures mSupplied;
};

void TstZInsTraDrillResult::initTestCase()
{
    const QString error = loadInsTraMaterial(mSupplied);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstZInsTraDrillResult::resultPage_data()
{
    // Types 0 and 1 are choices, 2 and 3 are written; 0 and 2 are answered with the instrument's
    // part, 1 and 3 with the concert part.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("answer"); // right, wrong or none
    QTest::newRow("choose the written part, right") << 0 << "right";
    QTest::newRow("choose the written part, wrong") << 0 << "wrong";
    QTest::newRow("choose the written part, none") << 0 << "none";
    QTest::newRow("choose the concert part, wrong") << 1 << "wrong";
    QTest::newRow("write the instrument's part, right") << 2 << "right";
    QTest::newRow("write the instrument's part, a note off") << 2 << "wrong";
    QTest::newRow("write the concert part, a note off") << 3 << "wrong";
}

// The question part first, named "Concert pitch" or after the instrument, with its key;
// the correct part when the answer was wrong, with the other key; the student's part last.
void TstZInsTraDrillResult::resultPage()
{
    QFETCH(int, type);
    QFETCH(QString, answer);
    TZInsTraLevel level;
    // The question digits count from 1, so type 2 becomes "3".
    setUpLevel(level, QString::number(type + 1), {Instrument::Clarinet}, QStringLiteral("2# shown"), 2);
    level.keyReveal = true;
    TZInsTraDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(7);
    QCOMPARE(drill.generateQuestion(), QString());
    // The clarinet is written a tone higher, which adds two sharps: D major becomes E major.
    QCOMPARE(drill.concertKey.keySignature.accidentals, 2);
    QCOMPARE(drill.writtenKey.keySignature.accidentals, 4);

    TMidiPlayList user;
    if (!drill.isChoiceType()) {
        user = drill.correctPart();
        if (answer == u"wrong") {
            // Raises the first sounding note by a semitone, so a single note is off and the rest
            // of the answer still matches.
            TMidiPlayNote &note = user[user.firstNoteIndex()];
            note.setNoteNum(note.noteNum + 1, true);
        }
        drill.answerPart.PlayNotesLoadMeter(user, drill.timeSig, 0, TNotationStemDirectionNS::StemEither, true);
    } else if (answer != u"none") {
        // Adding 2 modulo 3 reaches another option whatever the right one is: 0 gives 2, 1 gives 0
        // and 2 gives 1. With "none" the index is left alone and the user list stays empty, which
        // is what the last part of the page is compared with.
        drill.answerIndex = answer == u"right" ? drill.correctIndex : (drill.correctIndex + 2) % 3;
        user = drill.optionParts[std::size_t(drill.answerIndex)];
    }
    drill.checkAnswer();
    QCOMPARE(drill.correct, answer == u"right");

    QWidget host;
    auto *page = qobject_cast<TResultForm *>(drill.createResultForm(&host));
    QVERIFY(page);
    QVERIFY(page->isPageOneScore());
    const TNotation &view = *page->scoreOne();
    const bool writtenAnswer = type == 0 || type == 2;
    const QString concert = QStringLiteral("Concert pitch");
    const QString name = QStringLiteral("Bb Clarinet");
    // A wrong answer of type 2 gives "Concert pitch", "Bb Clarinet" and "Your answer"; a right one
    // drops the middle name. The small p matters, as the drill form writes "Concert Pitch".
    QStringList expected{writtenAnswer ? concert : name};
    if (!drill.correct)
        expected.append(writtenAnswer ? name : concert);
    expected.append(QStringLiteral("Your answer"));
    QStringList names;
    for (int p = 0; p < view.PartCount(); ++p)
        names.append(view.Part(p)->partName);
    QCOMPARE(names, expected);

    QCOMPARE(view.Part(0)->clefType, drill.clef);
    QCOMPARE(partNumbers(*view.Part(0)), midiNumbers(writtenAnswer ? drill.concertPart : drill.writtenPart));
    QCOMPARE(view.Part(0)->KeySigGet().accidentals, writtenAnswer ? 2 : 4);
    // Part 1 is the correct part just when the answer was wrong; after a right answer it is
    // already the student's.
    if (!drill.correct) {
        QCOMPARE(partNumbers(*view.Part(1)), midiNumbers(drill.correctPart()));
        QCOMPARE(view.Part(1)->KeySigGet().accidentals, writtenAnswer ? 4 : 2);
    }
    QCOMPARE(partNumbers(*view.Part(view.PartCount() - 1)), midiNumbers(user));
}

QTEST_MAIN(TstZInsTraDrillResult)
#include "tst_z_instra_drill_result.moc"
