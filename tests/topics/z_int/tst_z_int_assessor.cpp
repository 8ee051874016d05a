/*
 * Checks that TZIntAssessor can mark an interval question from its stored JSON. storedJson turns a
 * Stored description into JSON; the tests read that into a fresh assessor, hand assessAnswer a
 * choice index or an entered score, and compare the verdict, captions, notation and playback it
 * fills in. drillQuestion takes its questions from a real TZIntDrill instead and holds the
 * assessor to the drill's own verdict. invalidData spoils one JSON field or the answer and expects
 * a refusal. Notes are written as short texts such as "C4,E4", which chordOf turns into play lists
 * and pitchText into strings that can be compared.
 */
#include "content/music/interval.h"
#include "content/music/key.h"
#include "content/music/interval_inverse.h"
#include "core/json/json_value.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_int/z_int_assessor.h"
#include "topics/z_int/z_int_drill.h"
#include "topics/z_int/z_int_level.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMetaProperty>
#include <QtCore/QStringList>
#include <QtTest/QtTest>

#include <memory>

using namespace TIntervalNameNS;

namespace {

// "C#4", "Bb3", "F##5": letter, accidentals, octave.
TPitch pitchOf(const QString &text)
{
    // The index of a letter, counted from C, selects a block of five note names that runs from its
    // double flat to its double sharp.
    static const QString letters = QStringLiteral("CDEFGAB");
    int accidental = 0;
    // Index 0 is the letter, so the scan starts at 1. It stops at the first character that is
    // neither # nor b, and whatever follows is read as the octave.
    int position = 1;
    for (; position < text.size() && (text.at(position) == u'#' || text.at(position) == u'b'); ++position)
        accidental += text.at(position) == u'#' ? 1 : -1;
    // Adding 2 puts the natural in the middle of its block: C4 gives 0 * 5 + 0 + 2 = 2, Bb3 gives
    // 6 * 5 - 1 + 2 = 31 and F##5 gives 3 * 5 + 2 + 2 = 19.
    return TPitch(TNoteName(int(letters.indexOf(text.at(0))) * 5 + accidental + 2), text.mid(position).toInt());
}

// The notes of "C4,E4" as one chord, in the order given; "C4,F#4;C4,Gb4" are two chords.
TMidiPlayList chordOf(const QString &text)
{
    TMidiPlayList notes;
    // Empty pieces are skipped, so an empty text gives an empty list and a trailing separator adds
    // nothing.
    for (const QString &chord : text.split(u';', Qt::SkipEmptyParts)) {
        const QStringList names = chord.split(u',', Qt::SkipEmptyParts);
        // The last note of a chord is added with 1 and the ones before it with 0, which keeps a
        // chord together and starts the next one after it. "C4,F#4;C4,Gb4" is added with 0, 1, 0,
        // 1.
        for (qsizetype i = 0; i < names.size(); ++i)
            notes.addPitch(pitchOf(names.at(i)), i + 1 == names.size() ? 1 : 0);
    }
    return notes;
}

// The sounding notes, sorted: a score keeps a chord's notes in its own order.
QString pitchText(const TMidiPlayList &notes)
{
    QStringList names;
    for (const TMidiPlayNote &note : notes) {
        if (note.isNote())
            names.append(note.pitch().toString());
    }
    // With the names sorted, two lists compare equal whatever order their notes came in. A pitch
    // that sounds twice stays in the text twice, so a doubled or lost note still shows.
    names.sort();
    return names.join(u',');
}

// A signature without accidentals belongs to neither side.
bool sameSignature(const TKeySignature &a, const TKeySignature &b)
{
    return a.accidentals == b.accidentals && (a.accidentals == 0 || a.sharps == b.sharps);
}

QString expectedText(const QString &text)
{
    // The expected notes take the same path as the measured ones, so both texts share the spelling
    // of toString and the sort order.
    return pitchText(chordOf(text));
}

// The notes of one measure of a feedback score's only part.
QString measureText(const QSharedPointer<TNotationScore> &score, int measure)
{
    // A null score, a part count other than one or a measure past the end gives a marker that
    // equals no note text. The comparison then fails with a readable value, and the test does not
    // dereference the missing measure.
    if (!score || score->PartCount() != 1 || measure >= score->Part(0)->MeasureCount())
        return QStringLiteral("<none>");
    TMidiPlayList notes;
    score->Part(0)->MeasureAt(measure)->PlayNotesGet(notes, 0);
    return pitchText(notes);
}

// A question as the drill stores it.
struct Stored
{
    // 0 asks to identify an interval, 1 to notate it and 2 to name its inverse. The type decides
    // whether an answer is a choice index or an entered score.
    int type = 0;
    int direction = TDirectionNS::dirUp;
    int interval = intNone;
    QString notes;         // the question notes
    QString feedbackNotes; // empty: the question notes
    // Kept apart from the asked interval because the two differ for an inverse question: a major
    // 9th is asked and a minor 7th is correct.
    int correct = intNone;
    QString correctNotes;  // empty: the question notes
    QList<int> offered;    // identify and inverse only
    TKey key = TKey(TTonalityNS::tonNone, 0, true);
    bool showKeySig = false;
};

// The stored question as JSON, read back from it into an assessor of its own.
QJsonObject storedJson(const Stored &stored)
{
    TZIntAssessor assessor;
    assessor.setTopicNum(114);
    assessor.setQuestionType(stored.type);
    assessor.setQuestionClef(TClefTypeNS::ctTreble);
    assessor.setQuestionDirection(TDirection(stored.direction));
    assessor.setQuestionInterval(TIntervalName(stored.interval));
    assessor.setQuestionKey(stored.key);
    assessor.setQuestionShowKeySig(stored.showKeySig);
    assessor.setQuestionMP(chordOf(stored.notes).toNoteString(false));
    // Feedback notes and correct notes fall back to the question notes when empty, so a row names
    // them only where they differ, as for the two spellings of a tritone or the notes of an
    // inverse.
    assessor.setQuestionMPFeedback(
        chordOf(stored.feedbackNotes.isEmpty() ? stored.notes : stored.feedbackNotes).toNoteString(false));
    assessor.setCorrectInterval(TIntervalName(stored.correct));
    assessor.setCorrectMP(chordOf(stored.correctNotes.isEmpty() ? stored.notes : stored.correctNotes).toNoteString(false));
    // A notate question has no choices, so the choices, values and choice properties are left
    // untouched for it.
    if (stored.type != 1) {
        auto choices = QSharedPointer<TDrill::Choices>::create();
        for (const int interval : stored.offered)
            choices->list.append(TDrill::Choice(intervalShortName(interval)));
        // Choices and values are parallel lists: the text at an index names the interval at the
        // same index. The choice property below is an index into both, and would be -1 if the
        // correct interval were not among those offered.
        assessor.setChoices(choices);
        assessor.setValues(stored.offered);
        assessor.setChoice(int(stored.offered.indexOf(stored.correct)));
    }
    // The same excluded names are passed wherever these tests write an assessor as JSON, so the
    // resulting objects can be compared whole.
    return qobjectToJson(&assessor, jsonExcludedNames()).toObject();
}

// One part with one measure holding the notes as the student entered them.
QSharedPointer<TNotationScore> enteredScore(const QString &notes, int parts = 1, int measures = 1)
{
    auto score = QSharedPointer<TNotationScore>::create();
    // More than one part or measure is asked for only by the rows that expect the entered notation
    // to be refused.
    for (int p = 0; p < parts; ++p) {
        TNotationPart *part = score->PartAdd(-1);
        part->ClefSet(TClefTypeNS::ctTreble);
        part->PlayNotesLoad(chordOf(notes), nullptr, 0, TNotationStemDirectionNS::StemEither, true);
        // Counting starts at 1 because the loaded notes already occupy the first measure. With
        // measures = 2 one more is added, with 1 none.
        for (int m = 1; m < measures; ++m)
            part->MeasureAdd(-1);
    }
    return score;
}

// The four intervals offered by the identify questions. The invalid data rows rely on the count of
// four: three values no longer match the choices, and a choice of 4 lies just past the last index,
// 3.
const QList<int> thirds{intMin3, intMaj3, intPer4, intPer5};

// Each drill row is repeated with seeds 1 to 20, so that it meets different start notes, clefs and
// intervals.
constexpr int DrillSeeds = 20;

} // namespace

// Lets Stored travel through a QVariant, which the data table needs for its column and for QFETCH.
// The macro has to stand at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Stored)

class TstZIntAssessor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests, calls initTestCase once before them and takes the
    // rows of a test from the slot of the same name with _data added. Renaming one of a pair
    // leaves the test without its rows.
    void initTestCase();
    void roundTrip();
    void drillQuestion_data();
    void drillQuestion();
    void storedAnswer_data();
    void storedAnswer();
    void invalidData_data();
    void invalidData();
};

void TstZIntAssessor::initTestCase()
{
    // Turns off the drill's debug category, which would otherwise write into the test output while
    // questions are generated.
    QLoggingCategory::setFilterRules(QStringLiteral("kd.topic.z_int_dd.debug=false"));
}

// Every property of the interval assessor survives its stored JSON form.
void TstZIntAssessor::roundTrip()
{
    // The values differ from the defaults of Stored wherever they can, so that a property dropped
    // on the way through JSON cannot pass by coming back as its default. The key is C minor: three
    // accidentals, with false for flats.
    Stored stored;
    stored.type = 1;
    stored.direction = TDirectionNS::dirDown;
    stored.interval = intTritone;
    stored.notes = QStringLiteral("D4,G#3");
    stored.feedbackNotes = QStringLiteral("D4,G#3;D4,Ab3");
    stored.correct = intTritone;
    stored.key = TKey(TTonalityNS::tonHarmonicMinor, 3, false);
    stored.showKeySig = true;
    const QJsonObject json = storedJson(stored);
    // Names are checked one by one so that a failure reports the property that is absent from the
    // JSON.
    for (const char *name : {"questionClef", "questionDirection", "questionInterval", "questionKey", "questionMP",
                             "questionMPFeedback", "questionShowKeySig", "correctInterval", "correctMP"})
        QVERIFY2(json.contains(QLatin1String(name)), name);

    // Made by its type name, as a stored question is read back.
    const QMetaType type = QMetaType::fromName("TZIntAssessor");
    // The lookup by name succeeds only if the type has been registered under exactly this name,
    // which is what reading a stored question back depends on.
    QVERIFY(type.isValid());
    // create returns an untyped pointer to a new object. The unique_ptr takes ownership, and the
    // virtual destructor of QObject destroys it as its real type; the qobject_cast below confirms
    // which type was made.
    std::unique_ptr<QObject> made(static_cast<QObject *>(type.create()));
    auto *byName = qobject_cast<TZIntAssessor *>(made.get());
    QVERIFY(byName);
    QVERIFY(qobjectFromJson(json, byName));
    const TZIntAssessor &restored = *byName;
    QCOMPARE(restored.questionType(), 1);
    QCOMPARE(restored.questionDirection(), TDirectionNS::dirDown);
    QCOMPARE(restored.questionInterval(), intTritone);
    QCOMPARE(restored.questionKey(), stored.key);
    QCOMPARE(restored.questionShowKeySig(), true);
    QCOMPARE(restored.correctInterval(), intTritone);
    TMidiPlayList notes;
    notes.setNoteString(restored.questionMPFeedback(), false);
    // The feedback holds two chords, so four notes are compared: D4 twice, G#3 and Ab3. Both
    // spellings have to survive, although they sound the same.
    QCOMPARE(pitchText(notes), expectedText(stored.feedbackNotes));
    // Writing the restored object again and comparing it with the first JSON also covers the
    // properties that were not compared above.
    QCOMPARE(qobjectToJson(&restored, jsonExcludedNames()).toObject(), json);
}

void TstZIntAssessor::storedAnswer_data()
{
    QTest::addColumn<Stored>("stored");
    QTest::addColumn<int>("chosen");      // identify and inverse: the chosen interval
    QTest::addColumn<QString>("entered"); // notate: the entered notes
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QString>("questionCaption");
    QTest::addColumn<QString>("answerCaption");
    QTest::addColumn<QString>("answerNotes"); // in the answer's score; empty: no score
    // Three onsets are expected for a question of one interval and six where the inverse follows
    // it. The tritone row also expects three although its feedback notation shows two chords, so
    // showing both spellings must not lengthen the playback.
    QTest::addColumn<int>("questionOnsets");  // of the question's playback

    Stored third;
    third.type = 0;
    third.interval = intMaj3;
    third.notes = QStringLiteral("C4,E4");
    third.correct = intMaj3;
    third.offered = thirds;
    // A right answer expects an empty answer caption and no answer score, since there is nothing
    // to contrast with the question.
    QTest::newRow("identify, right") << third << int(intMaj3) << "" << true << "Major 3rd" << "" << "" << 3;
    // The chosen interval is written from the first question note: a minor 3rd on C4 gives C4 and
    // Eb4.
    QTest::newRow("identify, wrong")
        << third << int(intMin3) << "" << false << "Major 3rd" << "Minor 3rd" << "C4,Eb4" << 3;

    Stored keyed = third;
    // Two accidentals with true for sharps make D major. The row checks that a shown signature
    // appears in the question's score and in the answer's, while the wrong 4th is still written
    // from D4 to G4.
    keyed.key = TKey(TTonalityNS::tonMajor, 2, true);
    keyed.showKeySig = true;
    keyed.notes = QStringLiteral("D4,F#4");
    QTest::newRow("identify in D major, wrong")
        << keyed << int(intPer4) << "" << false << "Major 3rd" << "Perfect 4th" << "D4,G4" << 3;

    // The inverse of a compound interval is that of its simple form, shown upward from the
    // upper note in a measure of its own.
    Stored ninth;
    // C4 to D5 is 14 semitones. Less an octave that is a major 2nd of 2, whose inverse is a minor
    // 7th of 10, and D5 up to C6 is those 10 semitones. The offered list also holds the major 2nd,
    // which is the simple form and not the answer.
    ninth.type = 2;
    ninth.interval = intMaj9;
    ninth.notes = QStringLiteral("C4,D5");
    ninth.correct = intMin7;
    ninth.correctNotes = QStringLiteral("D5,C6");
    ninth.offered = {intMaj2, intMin7, intMaj7, intMin2};
    QTest::newRow("inverse of a major 9th, right")
        << ninth << int(intMin7) << "" << true << "Major 9th & Minor 7th (inverse)" << "" << "" << 6;
    QTest::newRow("inverse of a major 9th, wrong")
        << ninth << int(intMaj7) << "" << false << "Major 9th & Minor 7th (inverse)" << "Major 7th" << "D5,C#6" << 6;
    // A question stored before compound inverses were mended keeps the answer it was asked with.
    Stored oldNinth = ninth;
    // The stored interval is expected in the verdict and the caption, so the assessor must not
    // work the inverse out again from the major 9th. The row that chooses a minor 7th makes sure
    // of it: that answer has to be marked wrong here.
    oldNinth.correct = intMaj2;
    oldNinth.correctNotes = QStringLiteral("D5,E5");
    QTest::newRow("stored inverse of a major 9th as a major 2nd, right")
        << oldNinth << int(intMaj2) << "" << true << "Major 9th & Major 2nd (inverse)" << "" << "" << 6;
    QTest::newRow("stored inverse of a major 9th as a major 2nd, minor 7th chosen")
        << oldNinth << int(intMin7) << "" << false << "Major 9th & Major 2nd (inverse)" << "Minor 7th" << "D5,C6" << 6;

    Stored fifthDown;
    // G4 down to C4 is 7 semitones. G4 up to D5 is also a perfect 5th, so the upward row gets the
    // same interval name in both captions and is still wrong because of its direction.
    fifthDown.type = 1;
    fifthDown.direction = TDirectionNS::dirDown;
    fifthDown.interval = intPer5;
    fifthDown.notes = QStringLiteral("G4,C4");
    fifthDown.correct = intPer5;
    QTest::newRow("notate a descending 5th, right")
        << fifthDown << int(intNone) << "G4,C4" << true << "Perfect 5th" << "" << "" << 3;
    QTest::newRow("notate a descending 5th, upwards")
        << fifthDown << int(intNone) << "G4,D5" << false << "Perfect 5th" << "Perfect 5th" << "D5,G4" << 3;
    QTest::newRow("notate a descending 5th, a 4th")
        << fifthDown << int(intNone) << "G4,D4" << false << "Perfect 5th" << "Perfect 4th" << "G4,D4" << 3;
    // Three notes, or one, form no interval. The answer is marked wrong with a caption that says
    // so, and neither an answer score nor answer playback is expected.
    QTest::newRow("notate, three notes")
        << fifthDown << int(intNone) << "G4,C4,E4" << false << "Perfect 5th"
        << "None - cannot be represented in notation" << "" << 3;
    QTest::newRow("notate, one note") << fifthDown << int(intNone) << "G4" << false << "Perfect 5th"
                                      << "None - cannot be represented in notation" << "" << 3;

    // The result shows both spellings of a notated tritone.
    Stored tritone;
    // With intTritone as the correct interval the spelling does not matter: C4 with Gb4 is right
    // although the question was stored with F#4.
    tritone.type = 1;
    tritone.interval = intTritone;
    tritone.notes = QStringLiteral("C4,F#4");
    tritone.feedbackNotes = QStringLiteral("C4,F#4;C4,Gb4");
    tritone.correct = intTritone;
    QTest::newRow("notate a tritone as a diminished 5th")
        << tritone << int(intNone) << "C4,Gb4" << true << "Tritone" << "" << "" << 3;
    Stored fourth = tritone;
    // Here the augmented 4th itself is asked, so spelling counts: the same C4 and Gb4 is now a
    // diminished 5th and wrong. Clearing the feedback notes makes the question's own spelling the
    // only one shown.
    fourth.interval = intAug4;
    fourth.feedbackNotes.clear();
    fourth.correct = intAug4;
    QTest::newRow("notate an augmented 4th as a diminished 5th")
        << fourth << int(intNone) << "C4,Gb4" << false << "Augmented 4th" << "Diminished 5th" << "C4,Gb4" << 3;
}

// Questions stored as JSON, read back and marked, with what the result page shows.
void TstZIntAssessor::storedAnswer()
{
    QFETCH(Stored, stored);
    QFETCH(int, chosen);
    QFETCH(QString, entered);
    QFETCH(bool, correct);
    QFETCH(QString, questionCaption);
    QFETCH(QString, answerCaption);
    QFETCH(QString, answerNotes);
    QFETCH(int, questionOnsets);

    TZIntAssessor assessor;
    QVERIFY(qobjectFromJson(storedJson(stored), &assessor));
    TDrill::UserAnswer answer;
    // An answer carries either an entered score or an index. The index is looked up in the values
    // of the restored assessor, so their order must have survived the JSON as well.
    if (stored.type == 1)
        answer.notation = enteredScore(entered);
    else
        answer.choice = int(assessor.values().indexOf(chosen));
    TDrill::Feedback feedback;
    TTaskResult result;
    // The return value and the result tell whether the question could be marked at all; a wrong
    // answer still returns true here, and feedback.correct carries the verdict.
    QVERIFY(assessor.assessAnswer(answer, feedback, result));
    QVERIFY(result.isOk());
    QCOMPARE(feedback.correct, correct);
    QCOMPARE(feedback.questionCaption, questionCaption);
    QCOMPARE(feedback.answerCaption, answerCaption);

    QVERIFY(feedback.questionNotation);
    const QString shown = stored.feedbackNotes.isEmpty() ? stored.notes : stored.feedbackNotes;
    QCOMPARE(measureText(feedback.questionNotation, 0), expectedText(shown));
    const TNotationPart *part = feedback.questionNotation->Part(0);
    QCOMPARE(part->clefType, int(TClefTypeNS::ctTreble));
    // A key may be stored and yet not be meant for display. Without showKeySig the score is
    // expected to have the signature of a default-constructed TKeySignature.
    QVERIFY(sameSignature(part->KeySigGet(), stored.showKeySig ? stored.key.keySignature : TKeySignature()));
    QCOMPARE(feedback.questionNotation->timeSigDraw, false);
    QCOMPARE(feedback.questionNotation->justified, int(TNotationJustifyNS::JustifySingleMiddle));
    // An inverse question gets a second measure for its correct notes, while the two spellings of
    // a tritone share the first one.
    QCOMPARE(part->MeasureCount(), stored.type == 2 ? 2 : 1);
    if (stored.type == 2)
        QCOMPARE(measureText(feedback.questionNotation, 1), expectedText(stored.correctNotes));

    // Answer score and answer playback appear together, exactly in the rows that name answer
    // notes.
    QCOMPARE(bool(feedback.answerNotation), !answerNotes.isEmpty());
    if (feedback.answerNotation) {
        QCOMPARE(measureText(feedback.answerNotation, 0), expectedText(answerNotes));
        QVERIFY(sameSignature(feedback.answerNotation->Part(0)->KeySigGet(),
                              stored.showKeySig ? stored.key.keySignature : TKeySignature()));
    }
    QVERIFY(feedback.questionSMF);
    QCOMPARE(feedback.questionSMF->noteOnTicks(0).size(), questionOnsets);
    QCOMPARE(bool(feedback.answerSMF), !answerNotes.isEmpty());
    if (feedback.answerSMF)
        QCOMPARE(feedback.answerSMF->noteOnTicks(0).size(), 3);
}

void TstZIntAssessor::drillQuestion_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("group"); // of the level's first interval: 4 ascending, 5 descending
    QTest::addColumn<int>("interval");
    QTest::addColumn<QList<int>>("others"); // more ascending intervals of the level
    QTest::addColumn<bool>("right");

    const QList<int> none;
    const QList<int> others{intMaj2, intPer5};
    // The identify rows need further intervals so that there is a wrong one to choose. The inverse
    // rows manage without, because the drill offers an interval together with its inversion, here
    // a major 10th and a minor 6th.
    QTest::newRow("identify a major 3rd, right") << 0 << 4 << int(intMaj3) << others << true;
    QTest::newRow("identify a descending 6th, wrong") << 0 << 5 << int(intMin6) << others << false;
    QTest::newRow("notate a descending 5th, right") << 1 << 5 << int(intPer5) << none << true;
    QTest::newRow("notate a descending 5th, upwards") << 1 << 5 << int(intPer5) << none << false;
    QTest::newRow("notate a tritone in its other spelling") << 1 << 4 << int(intTritone) << none << true;
    QTest::newRow("inverse of a major 10th, right") << 2 << 4 << int(intMaj10) << none << true;
    QTest::newRow("inverse of a major 10th, wrong") << 2 << 4 << int(intMaj10) << none << false;
}

// Questions the drill made and filled in, stored as JSON and marked: the assessor gives
// the drill's own verdict.
void TstZIntAssessor::drillQuestion()
{
    QFETCH(int, type);
    QFETCH(int, group);
    QFETCH(int, interval);
    QFETCH(QList<int>, others);
    QFETCH(bool, right);

    TZIntLevel level;
    level.identifyQuestion = type == 0;
    level.notateQuestion = type == 1;
    level.inverseQuestion = type == 2;
    level.clefs.treble = true;
    level.clefs.bass = true;
    level.startRandom = true;
    level.startTonic = false;
    // The drill may ask any interval of the level, so in rows with others the asked one need not
    // be the row's interval. The checks below therefore read drill.interval and
    // drill.correctInterval.
    level.intervals.selections = {{group, interval}};
    for (const int other : others)
        level.intervals.selections.append({TZIntLevel::RandomAscending, other});
    TZIntDrill drill(nullptr, nullptr);
    // The drill receives the address of the level, which is declared before it and so outlives it.
    drill.setSingleLevel(&level, {});

    for (int seed = 1; seed <= DrillSeeds; ++seed) {
        // A fixed seed makes a failing question repeatable. generateQuestion returns an empty
        // string on success and the error text otherwise.
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        TDrill::Question question;
        TZIntAssessor filled;
        QVERIFY(drill.fillQuestion(question, &filled));
        // The filled assessor is used just to produce JSON. Marking is done by a second one, which
        // knows nothing but what was stored.
        const QJsonObject json = qobjectToJson(&filled, jsonExcludedNames()).toObject();
        TZIntAssessor assessor;
        QVERIFY(qobjectFromJson(json, &assessor));
        QCOMPARE(assessor.correctInterval(), drill.correctInterval);

        TDrill::UserAnswer answer;
        if (type == 1) {
            const TPitch start = drill.startPitch;
            // A wrong answer here runs the other way.
            const bool down = right ? drill.direction : !drill.direction;
            const int way = down ? TDirectionNS::dirDown : TDirectionNS::dirUp;
            // The right answer uses the alternative spelling: where a tritone was drawn as an
            // augmented 4th, a diminished 5th is entered, and it has to be accepted.
            const int spelled = right ? drill.alternativeInterval : drill.spelledInterval;
            const TPitch other = spelledPitchAtInterval(start, spelled, way);
            // A none pitch means that the interval cannot be spelled from this start note, and
            // there would be no answer to enter.
            QVERIFY(!other.isNone());
            // The drill gets the notes as a list and the assessor gets them as a score, so both
            // judge the same answer by their own means.
            drill.answerNotes.clear();
            drill.answerNotes.addPitch(start, 0);
            drill.answerNotes.addPitch(other, 1);
            answer.notation = QSharedPointer<TNotationScore>::create();
            TNotationPart *part = answer.notation->PartAdd(-1);
            part->ClefSet(drill.clef);
            part->PlayNotesLoad(drill.answerNotes, nullptr, 0, TNotationStemDirectionNS::StemEither, true);
        } else {
            const QList<int> offered = assessor.values();
            // At least two intervals are needed for a wrong choice. With one, the step to the next
            // index would wrap back to the right answer: (0 + 1) % 1 = 0.
            QVERIFY(offered.size() > 1);
            const int correctIndex = int(offered.indexOf(drill.correctInterval));
            QVERIFY(correctIndex >= 0);
            // The wrong choice is the next index, wrapping at the end: with three offered and the
            // correct one at 2, (2 + 1) % 3 gives 0.
            answer.choice = right ? correctIndex : (correctIndex + 1) % int(offered.size());
            drill.answerInterval = offered.at(answer.choice);
        }
        // An empty message is the drill's way of saying right. For a notate question this call
        // also works out answerInterval from the entered notes, so it has to come before the
        // caption check at the end of the loop.
        const bool drillVerdict = drill.isAnswerCorrect().isEmpty();
        QCOMPARE(drillVerdict, right);

        TDrill::Feedback feedback;
        TTaskResult result;
        QVERIFY(assessor.assessAnswer(answer, feedback, result));
        QCOMPARE(feedback.correct, drillVerdict);
        const int asked = drill.interval;
        QCOMPARE(feedback.questionCaption,
                 type == 2 ? QStringLiteral("%1 & %2 (inverse)")
                                 .arg(intervalName(asked), intervalName(intervalSimpleInversion(asked)))
                           : intervalName(asked));
        QCOMPARE(feedback.questionNotation->Part(0)->clefType, drill.clef);
        if (right)
            QVERIFY(feedback.answerCaption.isEmpty());
        else
            QVERIFY(feedback.answerCaption.startsWith(intervalName(drill.answerInterval)));
    }
}

void TstZIntAssessor::invalidData_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("field");
    // An undefined QJsonValue cannot be stored in an object, which makes it usable as the sign for
    // removing the field.
    QTest::addColumn<QJsonValue>("value"); // undefined: the field is removed
    QTest::addColumn<int>("choice");       // of the answer
    QTest::addColumn<int>("parts");        // of the entered answer; 0 none
    QTest::addColumn<int>("measures");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("errorType");

    const int general = TErrorTypeNS::etGeneralError;
    const int invalidAnswer = TErrorTypeNS::etInvalidUserAnswer;
    const QJsonValue removed(QJsonValue::Undefined);
    const QString data = QStringLiteral("Invalid answer data");
    // Builds a key with the sharps flag set and writes it in the JSON form the assessor stores.
    // The numbers are not restricted here, so that rows can ask for a tonality or a count of
    // accidentals that no key has.
    const auto keyJson = [](int tonality, int accidentals) {
        TKey key(TTonality(tonality), accidentals, true);
        return variantToJson(QVariant::fromValue(key));
    };
    const auto notesJson = [](const QString &notes) { return QJsonValue(chordOf(notes).toNoteString(false)); };

    QTest::newRow("identify without choices") << 0 << "choices" << removed << 0 << 0 << 0 << data << general;
    QTest::newRow("inverse without choices") << 2 << "choices" << removed << 0 << 0 << 0 << data << general;
    QTest::newRow("three values for four choices")
        << 0 << "values" << QJsonValue(QJsonArray{int(intMin3), int(intMaj3), int(intPer4)}) << 0 << 0 << 0 << data
        << general;
    // NUM_INTERVALS is the first number past the valid intervals. One such entry among four is
    // enough for the whole question to be refused.
    QTest::newRow("a value that is no interval")
        << 2 << "values" << QJsonValue(QJsonArray{int(intMin3), int(NUM_INTERVALS), int(intPer4), int(intPer5)}) << 0
        << 0 << 0 << data << general;
    QTest::newRow("question notes missing") << 0 << "questionMP" << removed << 0 << 0 << 0 << data << general;
    // Notate rows that spoil the question still enter one part with one measure, so that the bad
    // field is the only reason for the refusal.
    QTest::newRow("one question note") << 1 << "questionMP" << notesJson("C4") << 0 << 1 << 1 << data << general;
    QTest::newRow("inverse without correct notes") << 2 << "correctMP" << removed << 0 << 0 << 0 << data << general;
    QTest::newRow("no correct interval")
        << 1 << "correctInterval" << QJsonValue(int(intNone)) << 0 << 1 << 1 << data << general;
    QTest::newRow("question interval out of range")
        << 0 << "questionInterval" << QJsonValue(int(NUM_INTERVALS)) << 0 << 0 << 0 << data << general;
    QTest::newRow("percussion clef")
        << 0 << "questionClef" << QJsonValue(int(TClefTypeNS::ctPercussion)) << 0 << 0 << 0 << data << general;
    QTest::newRow("stationary direction")
        << 1 << "questionDirection" << QJsonValue(int(TDirectionNS::dirStationary)) << 0 << 1 << 1 << data << general;
    QTest::newRow("key of 8 sharps") << 1 << "questionKey" << keyJson(1, 8) << 0 << 1 << 1 << data << general;
    QTest::newRow("key of tonality 6") << 0 << "questionKey" << keyJson(6, 1) << 0 << 0 << 0 << data << general;
    QTest::newRow("question type 3") << 1 << "questionType" << QJsonValue(3) << 0 << 1 << 1 << data << general;
    // From here on the field is empty and the stored question stays valid. The fault lies in the
    // answer, which is reported with its own message and error type.
    QTest::newRow("answer choice 4") << 0 << "" << removed << 4 << 0 << 0 << "Invalid user answer" << invalidAnswer;
    QTest::newRow("no answer choice") << 2 << "" << removed << -1 << 0 << 0 << "Invalid user answer" << invalidAnswer;
    QTest::newRow("no entered notation")
        << 1 << "" << removed << 0 << 0 << 0 << "Invalid user answer notation" << invalidAnswer;
    QTest::newRow("entered notation of two measures")
        << 1 << "" << removed << 0 << 1 << 2 << "Invalid user answer notation" << invalidAnswer;
    QTest::newRow("entered notation of two parts")
        << 1 << "" << removed << 0 << 2 << 1 << "Invalid user answer notation" << invalidAnswer;
}

void TstZIntAssessor::invalidData()
{
    QFETCH(int, type);
    QFETCH(QString, field);
    QFETCH(QJsonValue, value);
    QFETCH(int, choice);
    QFETCH(int, parts);
    QFETCH(int, measures);
    QFETCH(QString, message);
    QFETCH(int, errorType);

    Stored stored;
    stored.type = type;
    stored.interval = intMaj3;
    stored.notes = QStringLiteral("C4,E4");
    // The inverse of the major 3rd C4 to E4 is a minor 6th from E4 up to C5, 8 semitones. This
    // valid question is the starting point, and one thing at a time is changed in it.
    stored.correct = type == 2 ? intMin6 : intMaj3;
    stored.correctNotes = type == 2 ? QStringLiteral("E4,C5") : QString();
    stored.offered = type == 2 ? QList<int>{intMaj6, intMin6, intPer5, intPer4} : thirds;
    QJsonObject json = storedJson(stored);
    if (!field.isEmpty()) {
        // The field has to exist beforehand. Otherwise a misspelled or renamed field would leave
        // the question intact, and the row would no longer test what it names.
        QVERIFY(json.contains(field));
        if (value.isUndefined())
            json.remove(field);
        else
            json.insert(field, value);
    }
    TZIntAssessor assessor;
    // Reading succeeds even with a bad value; it is assessAnswer that has to check the data.
    QVERIFY(qobjectFromJson(json, &assessor));

    TDrill::UserAnswer answer;
    answer.choice = choice;
    if (parts > 0)
        answer.notation = enteredScore(QStringLiteral("C4,E4"), parts, measures);
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(!assessor.assessAnswer(answer, feedback, result));
    QCOMPARE(result.message(), message);
    QCOMPARE(int(result.errorType()), errorType);
    // On a refusal the feedback must not carry a question score, so a caller cannot show half a
    // result.
    QVERIFY(!feedback.questionNotation);
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TstZIntAssessor)

#include "tst_z_int_assessor.moc"
