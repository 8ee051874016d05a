#include "core/random/random.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_colors.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_voice.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/z_cletra/z_cletra_assessor.h"
#include "z_cletra_drill_fixture.h"

#include <QtCore/QSet>
#include <QtTest/QTest>

namespace {

// The clef pairs as the topic defines them: from, to, and the interval (with its number
// of letter steps) and direction of the transposed wrong melodies.
struct Pair
{
    int from;
    int to;
    TIntervalName interval;
    int direction; // 0 up, 1 down
};
const Pair Pairs[12] = {
    {0, 2, TIntervalNameNS::intMin7, 1},  {0, 3, TIntervalNameNS::intMaj9, 1},  {0, 1, TIntervalNameNS::intPer11, 1},
    {2, 0, TIntervalNameNS::intMaj7, 0},  {2, 3, TIntervalNameNS::intMin3, 1},  {2, 1, TIntervalNameNS::intMin7, 1},
    {3, 0, TIntervalNameNS::intMaj9, 0},  {3, 2, TIntervalNameNS::intMaj3, 0},  {3, 1, TIntervalNameNS::intPer5, 1},
    {1, 0, TIntervalNameNS::intMaj13, 0}, {1, 2, TIntervalNameNS::intMaj7, 0},  {1, 3, TIntervalNameNS::intPer5, 0},
};
const char *const ClefNames[4] = {"Treble", "Bass", "Alto", "Tenor"};

TMidiPlayList shifted(const TMidiPlayList &list, int octaves)
{
    TMidiPlayList moved = list;
    moved.shiftOctaves(octaves);
    return moved;
}

// A wrong melody of the kind, made from the question melody.
TMidiPlayList distractor(const TZCleTraDrill &drill, int kind)
{
    const Pair &pair = Pairs[drill.transposition];
    TMidiPlayList wrong = drill.melody;
    if (kind != 2) {
        wrong.transposeByInterval(pair.interval, pair.direction);
        wrong.transposeInKey(drill.key.keySignature, drill.key.keyTonality);
    }
    if (kind != 0)
        wrong.moveTowardsClef(pair.to);
    return wrong;
}

int totalTicks(const TMidiPlayList &list)
{
    int ticks = 0;
    for (const TMidiPlayNote &note : list)
        ticks += note.ticks();
    return ticks;
}

// The entry of the first sounding note replaced: an octave higher, or the same pitch on
// the neighbouring letter.
TMidiPlayList changedFirstNote(const TMidiPlayList &list, bool respell)
{
    TMidiPlayList changed = list;
    const int index = changed.firstNoteIndex();
    TMidiPlayNote &note = changed[index];
    if (!respell) {
        note.setNoteNum(note.noteNum + 12, true);
        note.setNoteNameOctave(note.noteName, note.octave);
        return changed;
    }
    const int name = int(note.noteName);
    const int letter = name / 5;
    const int accidental = name % 5 - 2;
    // Semitones from each letter to the next: C D E F G A B (C).
    static const int steps[7] = {2, 2, 1, 2, 2, 2, 1};
    int newLetter = letter;
    int newAccidental = accidental;
    int octave = note.octave;
    if (accidental <= 0) {
        newLetter = (letter + 6) % 7;
        newAccidental = accidental + steps[newLetter];
        if (letter == 0)
            --octave;
    } else {
        newAccidental = accidental - steps[letter];
        newLetter = (letter + 1) % 7;
        if (letter == 6)
            ++octave;
    }
    note.setNoteNameOctave(TNoteName(newLetter * 5 + newAccidental + 2), octave);
    return changed;
}

} // namespace

class TstZCleTraDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void questions_data();
    void questions();
    void placement_data();
    void placement();
    void failures_data();
    void failures();
    void choiceChecked();
    void writtenAnswer_data();
    void writtenAnswer();

private:
    TPackagedTimeSignatures mSupplied;
};

void TstZCleTraDrill::initTestCase()
{
    const QString error = loadMelodyMaterial(mSupplied);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstZCleTraDrill::questions_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<int>("bars");
    QTest::addColumn<QString>("melody");
    QTest::addColumn<QString>("keys");

    QTest::newRow("treble to bass, written") << "1" << "2" << 2 << "1:4:7" << "0 1# 1b shown";
    QTest::newRow("bass to treble, chosen") << "2" << "9" << 1 << "1:3:5" << "0 shown";
    QTest::newRow("to and from alto at the same pitch, written") << "1" << "0o 3o 4o 5o 7o 10o" << 4 << "1:5:7"
                                                                 << "0 2# 2b shown";
    QTest::newRow("every pair at the same pitch, chosen") << "2" << "0o 1o 3o 4o 5o 6o 7o 8o 10o 11o" << 2
                                                          << "1:4:7 2:14:7" << "0 3# 3b hidden";
    QTest::newRow("every pair, octaves free, chosen") << "2" << "0 1 2 3 4 5 6 7 8 9 10 11" << 4 << "2:15:7"
                                                      << "0 1# shown";
    QTest::newRow("both types, eight bars, minor") << "12" << "1 6o 11 2o 9o" << 8 << "2:14:7" << "0 1b shown";
}

// Over fixed seeds: the pair among the level's, the melody as long as the bars, the answer
// at the melody's pitch or an octave away as the instruction says, and for the chosen type
// the right melody among two wrong ones of the kinds the pair allows.
void TstZCleTraDrill::questions()
{
    QFETCH(QString, types);
    QFETCH(QString, pairs);
    QFETCH(int, bars);
    QFETCH(QString, melody);
    QFETCH(QString, keys);
    TZCleTraLevel level;
    setUpLevel(level, types, pairs, bars, melody, keys);
    TZCleTraDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});

    QSet<int> typesSeen;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        const QByteArray where = QByteArray::number(seed);
        TRandom::seed(seed);
        const QString error = drill.generateQuestion();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(types.contains(QChar(u'1' + drill.questionType)), where);
        typesSeen.insert(drill.questionType);
        QVERIFY2(drill.transposition >= 0 && level.transpositions[std::size_t(drill.transposition)], where);
        const Pair &pair = Pairs[drill.transposition];
        QCOMPARE(drill.questionClef, pair.from);
        QCOMPARE(drill.targetClef, pair.to);
        QCOMPARE(drill.octaveCorrect, level.octaveCorrect[std::size_t(drill.transposition)]);
        QCOMPARE(drill.timeSig, int(TTimeSigNS::ts44));
        QCOMPARE(drill.showKeySignature, level.keySigs.showKeySignature);
        QVERIFY2(drill.melody.firstNoteIndex() >= 0, where);
        QCOMPARE(totalTicks(drill.melody), bars * 1024);

        if (drill.octaveCorrect) {
            QCOMPARE(drill.octaveShift, 0);
            QCOMPARE(spelled(drill.answer), spelled(drill.melody));
        } else {
            QVERIFY2(drill.octaveShift >= -1 && drill.octaveShift <= 1, where);
            QCOMPARE(spelled(drill.answer), spelled(shifted(drill.melody, drill.octaveShift)));
        }

        const QString target = QString::fromLatin1(ClefNames[pair.to]);
        if (drill.questionType == TZCleTraDrill::NotateType) {
            const char *formats[3] = {"Transpose this melody down an octave onto the %1 clef.",
                                      "Transpose this melody onto the %1 clef.",
                                      "Transpose this melody up an octave onto the %1 clef."};
            QCOMPARE(drill.questionText, QString::fromLatin1(formats[drill.octaveShift + 1]).arg(target));
            QCOMPARE(drill.noteText,
                     drill.octaveShift == 0 ? QStringLiteral("The notes should be at the same pitch.") : QString());
            QCOMPARE(drill.correctChoice, -1);
            continue;
        }

        QCOMPARE(drill.questionText, QStringLiteral("Which melody is correctly transposed from %1 to %2 clef?")
                                         .arg(QString::fromLatin1(ClefNames[pair.from]), target));
        QCOMPARE(drill.noteText, drill.octaveCorrect
                                     ? QStringLiteral("The notes must be at the same pitch, with no octave displacement.")
                                     : QStringLiteral("The notes may have been shifted up or down an octave."));
        QVERIFY2(drill.correctChoice >= 0 && drill.correctChoice < 3, where);
        QCOMPARE(spelled(drill.choices[std::size_t(drill.correctChoice)]), spelled(drill.answer));
        QSet<int> kinds;
        QSet<QString> offered;
        for (int i = 0; i < 3; ++i) {
            offered.insert(spelled(drill.choices[std::size_t(i)]));
            if (i == drill.correctChoice) {
                QCOMPARE(drill.choiceKinds[std::size_t(i)], -1);
                continue;
            }
            const int kind = drill.choiceKinds[std::size_t(i)];
            kinds.insert(kind);
            QCOMPARE(spelled(drill.choices[std::size_t(i)]), spelled(distractor(drill, kind)));
        }
        QCOMPARE(offered.size(), 3);
        QCOMPARE(kinds.size(), 2);
        if (!drill.octaveCorrect)
            QCOMPARE(kinds, (QSet<int>{0, 1}));
        else
            QVERIFY2((kinds - QSet<int>{0, 1, 2}).isEmpty(), where);
    }
    QCOMPARE(typesSeen.size(), types.size());
}

void TstZCleTraDrill::placement_data()
{
    QTest::addColumn<int>("pair");
    QTest::addColumn<bool>("octaveCorrect");
    QTest::addColumn<QList<int>>("melody");
    QTest::addColumn<QList<int>>("placedMelody");
    QTest::addColumn<int>("shift");
    QTest::addColumn<QString>("instruction");

    const QString same = QStringLiteral("Transpose this melody onto the %1 clef.");
    const QString down = QStringLiteral("Transpose this melody down an octave onto the %1 clef.");
    const QString up = QStringLiteral("Transpose this melody up an octave onto the %1 clef.");
    // A melody that opens with a rest: the shift is that of the first notes, which the
    // instruction names, and the answer lies where the instruction says.
    QTest::newRow("rest first, treble to bass, an octave down")
        << 2 << false << QList<int>{0, 67, 64, 60} << QList<int>{0, 67, 64, 60} << -1 << down.arg(u"Bass");
    QTest::newRow("no rest, treble to bass, an octave down")
        << 2 << false << QList<int>{67, 64, 60} << QList<int>{67, 64, 60} << -1 << down.arg(u"Bass");
    QTest::newRow("rest first, bass to treble, an octave up")
        << 9 << false << QList<int>{0, 48, 52, 55} << QList<int>{0, 48, 52, 55} << 1 << up.arg(u"Treble");
    QTest::newRow("rest first, already in the alto clef")
        << 0 << false << QList<int>{0, 60, 62, 64, 65} << QList<int>{0, 60, 62, 64, 65} << 0 << same.arg(u"Alto");
    // Same pitch: the melody moves to the octave that keeps most notes in both clefs,
    // as generated on a tie, else up on a tie.
    QTest::newRow("same pitch, moved down into both clefs")
        << 0 << true << QList<int>{72, 74, 76, 77} << QList<int>{60, 62, 64, 65} << 0 << same.arg(u"Alto");
    QTest::newRow("same pitch, kept where it fits best")
        << 0 << true << QList<int>{60, 62} << QList<int>{60, 62} << 0 << same.arg(u"Alto");
    QTest::newRow("same pitch, up and down alike, up")
        << 1 << true << QList<int>{35, 93} << QList<int>{47, 105} << 0 << same.arg(u"Tenor");
    QTest::newRow("same pitch, rest first, moved up")
        << 11 << true << QList<int>{0, 28, 31} << QList<int>{0, 40, 43} << 0 << same.arg(u"Tenor");
}

void TstZCleTraDrill::placement()
{
    QFETCH(int, pair);
    QFETCH(bool, octaveCorrect);
    QFETCH(QList<int>, melody);
    QFETCH(QList<int>, placedMelody);
    QFETCH(int, shift);
    QFETCH(QString, instruction);
    TZCleTraDrill drill(nullptr, nullptr);
    drill.resetQuestion();
    drill.transposition = pair;
    drill.questionClef = Pairs[pair].from;
    drill.targetClef = Pairs[pair].to;
    drill.octaveCorrect = octaveCorrect;
    drill.melody = quarters(melody);
    drill.placeOctave();
    drill.prepareNotateQuestion();

    QCOMPARE(numbersOf(drill.melody), placedMelody);
    QCOMPARE(drill.octaveShift, shift);
    QCOMPARE(spelled(drill.answer), spelled(shifted(drill.melody, shift)));
    QCOMPARE(drill.questionText, instruction);
}

void TstZCleTraDrill::failures_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<int>("bars");
    QTest::addColumn<QString>("error");

    QTest::newRow("no question type") << "" << "0" << 2 << "TZCleTraTopic.generateQuestion: No question types selected.";
    QTest::newRow("octave flags but no pair")
        << "12" << "-0o -4o" << 2 << "TZCleTraTopic.generateQuestion: No transpositions selected.";
    // A stored bar count the editor never offers goes to the generator, which refuses it.
    QTest::newRow("three bars") << "1" << "0" << 3 << "melody.generate_notes: No bars in melody.";
}

void TstZCleTraDrill::failures()
{
    QFETCH(QString, types);
    QFETCH(QString, pairs);
    QFETCH(int, bars);
    QFETCH(QString, error);
    TZCleTraLevel level;
    setUpLevel(level, types, pairs, bars);
    TZCleTraDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(3);
    QCOMPARE(drill.generateQuestion(), error);
}

// The chosen melody is right only when it is the correct one; none chosen is wrong.
void TstZCleTraDrill::choiceChecked()
{
    TZCleTraLevel level;
    setUpLevel(level, QStringLiteral("2"), QStringLiteral("4o 7"));
    TZCleTraDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(17);
    QCOMPARE(drill.generateQuestion(), QString());
    QCOMPARE(drill.chosenChoice, -1);
    QCOMPARE(drill.isAnswerCorrect(), QStringLiteral("Incorrect."));
    for (int i = 0; i < 3; ++i) {
        drill.chosenChoice = i;
        QCOMPARE(drill.isAnswerCorrect(), i == drill.correctChoice ? QString() : QStringLiteral("Incorrect."));
    }
    QCOMPARE(drill.drillInfo(), QStringLiteral("The correct answer is %1").arg(drill.correctChoice + 1));
}

void TstZCleTraDrill::writtenAnswer_data()
{
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("wrongEvents");

    for (const QString &pairs : {QStringLiteral("2"), QStringLiteral("9"), QStringLiteral("0o 8o")}) {
        QTest::addRow("%s: the answer", qPrintable(pairs)) << pairs << "answer" << true << 0;
        QTest::addRow("%s: one note an octave off", qPrintable(pairs)) << pairs << "octave" << false << 1;
        QTest::addRow("%s: one note spelled on another letter", qPrintable(pairs)) << pairs << "respelled" << false << 1;
        QTest::addRow("%s: the question's rhythm without notes", qPrintable(pairs)) << pairs << "rests" << false << -1;
    }
}

// A written answer matches only note for note, by letter, accidental and octave; each
// wrong note counts once and is drawn in the mismatch colour.
void TstZCleTraDrill::writtenAnswer()
{
    QFETCH(QString, pairs);
    QFETCH(QString, entry);
    QFETCH(bool, right);
    QFETCH(int, wrongEvents);
    TZCleTraLevel level;
    setUpLevel(level, QStringLiteral("1"), pairs, 2, QStringLiteral("1:4:7"), QStringLiteral("0 2# 2b shown"));
    TZCleTraDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(23);
    QCOMPARE(drill.generateQuestion(), QString());
    QCOMPARE(drill.questionType, int(TZCleTraDrill::NotateType));

    TMidiPlayList written = drill.answer;
    if (entry == u"octave")
        written = changedFirstNote(drill.answer, false);
    else if (entry == u"respelled")
        written = changedFirstNote(drill.answer, true);
    else if (entry == u"rests")
        written.setNoteNum(0, true);
    QCOMPARE(numbersOf(written) == numbersOf(drill.answer), entry == u"answer" || entry == u"respelled");
    drill.enteredAnswer.PlayNotesLoadMeter(written, drill.timeSig, 0, TNotationStemDirectionNS::StemEither, true);

    QCOMPARE(drill.isAnswerCorrect(), right ? QString() : QStringLiteral("Incorrect."));
    const int events = int(drill.answer.size());
    const int sounding = int(std::count_if(drill.answer.cbegin(), drill.answer.cend(),
                                           [](const TMidiPlayNote &note) { return note.isNote(); }));
    QCOMPARE(drill.complexExpected, events);
    QCOMPARE(drill.complexIncorrect, wrongEvents < 0 ? sounding : wrongEvents);
    QCOMPARE(drill.complexCorrect, drill.complexExpected - drill.complexIncorrect);

    // Wrong events are drawn in the mismatch colour, the others are not.
    int marked = 0;
    for (int m = 0; m < drill.enteredAnswer.MeasureCount(); ++m) {
        TNotationVoice *voice = drill.enteredAnswer.MeasureAt(m)->Voice(0);
        for (int e = 0; e < voice->Count(); ++e) {
            const TNotationEvent *event = voice->Event(e);
            if (event->highlighted) {
                QCOMPARE(event->color, notationNormalColor());
                ++marked;
            }
        }
    }
    QCOMPARE(marked, wrongEvents < 0 ? sounding : wrongEvents);
}

QTEST_MAIN(TstZCleTraDrill)
#include "tst_z_cletra_drill.moc"
