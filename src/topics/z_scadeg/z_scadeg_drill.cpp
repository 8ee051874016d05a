/*
 * Creates scale-degree questions, hands them to the question page and an optional assessor, and
 * checks the student's degrees. generateQuestion clears the old state, draws the type, key, clef
 * and terminology, and lets one of two generators fill in the notes, the expected degrees and the
 * staff. fillQuestion and isAnswerCorrect read that state, so they need a successful
 * generateQuestion first. Generation reports failure through a non-empty text, and an empty one
 * means success.
 */
#include "topics/z_scadeg/z_scadeg_drill.h"

#include "content/melody/mel_generator.h"
#include "content/melody/mel_note_set_list.h"
#include "content/music/time_sig.h"
#include "content/topics/class.h"
#include "core/random/random.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/notation_bar_widget.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/flag_pickers/random_enabled_index.h"
#include "topics/z_scadeg/z_scadeg_assessor.h"
#include "topics/z_scadeg/z_scadeg_level.h"

#include <QtCore/QStringListModel>

namespace {

constexpr int NoClef = 4;
// Used when the draw finds no terminology that is allowed.
constexpr int NumericTerminology = 1;
constexpr int MelodyRhythmLevel = 3;
constexpr int ChoiceColumns = 2;
// The bar-widget rows below the staff that carry one widget per note.
constexpr int RowHeight = 20;
constexpr int RowMinWidth = 1;
constexpr int RowNoteAlign = 1;

} // namespace

TZScaDegDrill::TZScaDegDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
}

TZScaDegDrill::~TZScaDegDrill() = default;

void TZScaDegDrill::reset()
{
    enabledDegrees.clear();
    questionType = NoteQuestion;
    key = TKey();
    clef = NoClef;
    terminology = 0;
    instructions.clear();
    // A new score is created instead of emptying the old one, so a holder of the previous
    // question's staff does not see it change.
    score = QSharedPointer<TNotationScore>::create();
    expectedDegrees.clear();
    notes.clear();
    answerDegrees.clear();
}

QString TZScaDegDrill::degreeText(int degree) const
{
    // A syllable is looked up by the note that the degree has in the question's key, while the
    // other names need only the degree and the terminology.
    if (terminology == SolfegeTerminology)
        return options.solfege.syllableFor(key.degreeNoteName(degree));
    return TScaDeg::degreeText(degree, terminology);
}

QString TZScaDegDrill::degreeEntryText(int degree) const
{
    // Technical names are not used for entry: degree 5 is entered as 5 in both the technical and
    // the numeric terminology.
    return terminology == SolfegeTerminology ? degreeText(degree) : QString::number(degree);
}

QString TZScaDegDrill::generateQuestion()
{
    mLevel = qobject_cast<TZScaDegLevel *>(currentLevel());
    // The reset comes before the level test, so a failed call does not leave the previous question
    // in place.
    reset();
    if (!mLevel)
        return QStringLiteral("TZScaDegDrill.generateQuestion: No level.");
    mLevel->enabledDegrees(enabledDegrees);

    questionType = randomEnabledIndexOf2(mLevel->questionTypes, mQuestionTypeGenerator);
    // A negative index means that no type is enabled. The field gets a valid type back before the
    // error is returned.
    if (questionType < 0) {
        questionType = NoteQuestion;
        return QStringLiteral("TZScaDegDrill.generateQuestion: Unable to choose question type");
    }
    // Both generators depend on this test; the note question picks an element from the list and
    // would have none to pick.
    if (enabledDegrees.isEmpty())
        return QStringLiteral("TZScaDegDrill.generateQuestion: No scale degrees selected.");
    key = mLevel->randomKey();
    if (key.keyTonality == TTonalityNS::tonNone)
        return QStringLiteral("TZScaDegDrill.generateQuestion: No keys selected.");

    // A clef set by the instrument takes precedence, and the level's clefs are asked only when
    // there is none.
    clef = instrumentClef();
    if (clef == NoClef)
        clef = mLevel->clefs.chooseClef();
    if (clef == NoClef)
        return QStringLiteral("TZScaDegDrill.generateQuestion: Unable to choose clef type");

    // Without a class nothing limits the ladder.
    const bool solfegeAllowed = !schoolClass || schoolClass->useSolfege;
    // The order matches the terminology numbers, so the drawn index is the terminology itself. If
    // the level enables only solfege and the class does not use it, all three flags are false, the
    // draw gives a negative index and the numeric names are used.
    const std::array<bool, 3> namings{mLevel->terminology[TZScaDegLevel::Technical],
                                      mLevel->terminology[TZScaDegLevel::Numeric],
                                      mLevel->terminology[TZScaDegLevel::Solfege] && solfegeAllowed};
    terminology = randomEnabledIndexOf3(namings, mTerminologyGenerator);
    if (terminology < 0)
        terminology = NumericTerminology;

    return questionType == NoteQuestion ? generateNoteQuestion() : generateMelodyQuestion();
}

QString TZScaDegDrill::generateNoteQuestion()
{
    instructions = key.keyTonality == TTonalityNS::tonMajor ? tr("This is a major key.  What is the scale degree?")
                                                            : tr("This is a minor key.  What is the scale degree?");
    const int degree = enabledDegrees.at(TRandom::randomInt(int(enabledDegrees.size())));
    // Bit 31 of one random draw selects between two octaves: 5 or 6 in the treble clef, 4 or 3 in
    // the others.
    const bool upper = (TRandom::engine()() >> 31) != 0;
    const int octave = clef == TClefTypeNS::ctTreble ? 5 + int(upper) : 4 - int(upper);
    const TPitch pitch(key.degreeNoteName(degree), octave);

    // The ladder stays hidden for a single note but is still prepared, because the choices may be
    // named with its syllables.
    options.solfege.visible = false;
    options.solfege.enabled = false;
    options.solfege.prepareForKey(key, pitch, true, 0, 0, TScaDeg(1));
    expandForm = false;
    autoFitForm = false;

    expectedDegrees = {degree};
    notes.addPitch(pitch, WholeNoteCode);

    score->defaultClefValue = clef;
    // The tonality goes with the signature: a stored question is marked in its own key,
    // and the signature alone would make a minor key its relative major.
    score->KeySet(key);
    score->defaultMeter = TTimeSigNS::ts44;
    score->timeSigDraw = false;
    score->justified = TNotationJustifyNS::JustifySingleMiddle;
    TNotationPart *part = score->PartAdd(0);
    part->ClefSet(clef);
    part->KeySigSet(key.keySignature);
    part->PlayNotesLoad(notes, nullptr, 0, TNotationStemDirectionNS::StemEither, true);
    score->Relayout();
    return {};
}

QString TZScaDegDrill::generateMelodyQuestion()
{
    TMel_Params params;
    params.key = key;
    params.clef = clef;
    // The meter here must agree with the one melodyScore uses to load and draw the notes.
    params.timeSig = TTimeSigNS::ts44;
    params.rhythmLevel = MelodyRhythmLevel;
    params.allowRests = false;
    params.allowTriplets = false;
    params.anacrusis = false;
    params.numBars = mLevel->numberOfBars;

    const QList<const TMel_NoteSet *> sets =
        noteSetsWith(TMel_NoteSetList::instance(), int(key.keyTonality), enabledDegrees);
    QString error;
    // When note sets are found for the tonality and the enabled degrees, one is drawn and the
    // largest interval is set to a major third. Otherwise the melody is made directly from the
    // enabled degrees.
    if (!sets.isEmpty()) {
        params.noteSetNum = randomNoteSetNumber(sets);
        params.maxInterval = TIntervalNameNS::intMaj3;
        error = TMel_Generator::generateMelody(params);
    } else {
        error = TMel_Generator::generateRandomDegrees(params, enabledDegrees);
    }
    if (!error.isEmpty())
        return error;

    QList<int> degrees;
    // The generated melody is read back from the parameters, giving the notes and a parallel list
    // of degrees. Entries of 0 or less are dropped, so 1, 0, 5 leaves the expected degrees 1, 5.
    TMel_Generator::appendMelodyNotes(params, notes, 0, &degrees);
    for (const int degree : std::as_const(degrees)) {
        if (degree > 0)
            expectedDegrees.append(degree);
    }

    const bool solfege = terminology == SolfegeTerminology;
    options.solfege.visible = solfege;
    options.solfege.enabled = solfege;
    // The ladder is prepared from the first sounding note, so entries that are not notes are
    // passed over.
    TPitch first;
    for (const TMidiPlayNote &note : std::as_const(notes)) {
        if (note.isNote()) {
            first = note.pitch();
            break;
        }
    }
    options.solfege.prepareForKey(key, first, true, 0, 0, TScaDeg(1));

    instructions = (key.keyTonality == TTonalityNS::tonMajor ? tr("This is a melody in a MAJOR key.")
                                                             : tr("This is a melody in a MINOR key."))
        + QStringLiteral("  ")
        + (solfege ? tr("Enter the solfege syllable under each note.") : tr("Enter the scale degree under each note."));
    expandForm = true;
    autoFitForm = true;
    // The staff is built last because it reads the notes generated above; it replaces the empty
    // score from the reset.
    score = melodyScore();
    return {};
}

QSharedPointer<TNotationScore> TZScaDegDrill::melodyScore() const
{
    auto melody = QSharedPointer<TNotationScore>::create();
    melody->justified = TNotationJustifyNS::JustifyMulti;
    melody->defaultClefValue = clef;
    melody->KeySet(key);
    melody->defaultMeter = TTimeSigNS::ts44;
    melody->timeSigDraw = true;
    TNotationPart *part = melody->PartAdd(0);
    part->ClefSet(clef);
    part->KeySigSet(key.keySignature);
    part->PlayNotesLoadMeter(notes, TTimeSigNS::ts44, 0, TNotationStemDirectionNS::StemEither, true);
    melody->Relayout();
    return melody;
}

bool TZScaDegDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    // The assessor may be absent or of another class. The common values are set on any assessor,
    // the message and degree texts only on one of this topic.
    auto *degreeAssessor = qobject_cast<TZScaDegAssessor *>(assessor);
    if (assessor)
        assessor->setQuestionType(questionType);
    question.instructions = instructions;
    question.submitEnabled = true;

    if (questionType == NoteQuestion) {
        question.notation = score;
        auto list = QSharedPointer<TDrill::Choices>::create();
        list->fixed = ChoiceColumns;
        const int n = int(enabledDegrees.size());
        // Each step adds a degree from the first half and its partner from the second, so that two
        // columns filled row by row read downwards in order. Degrees 1 to 5 give a half of 3 and
        // the order 1, 4, 2, 5, 3; the sixth place does not exist and is skipped.
        const int half = (n + 1) / 2;
        QList<int> values;
        for (int i = 0; i < half; ++i) {
            for (const int j : {i, i + half}) {
                if (j >= n)
                    continue;
                values.append(enabledDegrees.at(j));
                list->list.append(TDrill::Choice(degreeText(enabledDegrees.at(j))));
            }
        }
        question.choices = list;
        // The index is searched in the rearranged list, not in enabledDegrees. In the order 1, 4,
        // 2, 5, 3 an expected degree 2 gives index 2.
        const int correct = int(values.indexOf(expectedDegrees.value(0)));
        list->answerIndex = correct;
        if (assessor) {
            assessor->setValues(values);
            assessor->setNotation(score);
            assessor->setChoices(list);
            assessor->setChoice(correct);
        }
        if (degreeAssessor) {
            // The finished text is stored because it depends on the key and the terminology, which
            // the assessor does not work out again.
            degreeAssessor->setCorrectMessage(tr("The key was %1.").arg(key.name()) + QStringLiteral("  ")
                                              + tr("The correct answer was %1.").arg(degreeText(expectedDegrees.value(0))));
            degreeAssessor->setDegreeTexts({});
        }
        return true;
    }

    // The boxes under the notes: one drop-down per note, offering the level's degrees.
    QSharedPointer<TNotationScore> shown(score->Clone(false, false, true));
    shown->RowInsert(false, 0, TNotationBarWidgetTypeNS::bwtLibraryCombo, RowHeight, RowMinWidth, RowNoteAlign);
    shown->CurrentRowSet(false, 0);
    // The items come from degreeEntryText, as do the texts given to the assessor below, so an
    // entry can be turned back into its degree by comparing texts.
    QStringList items;
    for (const int degree : std::as_const(enabledDegrees))
        items.append(degreeEntryText(degree));
    shown->LibraryTextModelEnsure()->setStringList(items);
    shown->Relayout();
    shown->CurrentRowFill(TNotationBarWidgetTypeNS::bwtLibraryCombo, TNotationRowFillModeNS::AllNotes);
    shown->Relayout();
    question.notation = shown;

    // The correct degrees go on a second clone, which keeps them off the staff shown to the
    // student.
    QSharedPointer<TNotationScore> marked(score->Clone(false, false, true));
    marked->RowInsert(false, 0, TNotationBarWidgetTypeNS::bwtLabel, RowHeight, RowMinWidth, RowNoteAlign);
    marked->CurrentRowSet(false, 0);
    marked->Relayout();
    marked->CurrentRowFill(TNotationBarWidgetTypeNS::bwtLabel, TNotationRowFillModeNS::AllNotes);
    // The empty first element makes the index equal to the degree. All seven degrees are listed,
    // not just the enabled ones, so the positions stay fixed for any level.
    QStringList texts{QString()};
    for (int degree = 1; degree <= 7; ++degree)
        texts.append(degreeEntryText(degree));
    const QList<TNotationBarWidget *> labels = marked->CurrentRowWidgets();
    for (int i = 0; i < labels.size(); ++i)
        labels.at(i)->TextSet(texts.value(expectedDegrees.value(i, 1)));
    marked->Relayout();
    if (assessor) {
        // The degrees are in note order like the labels, and the assessor rejects the question
        // when the two counts differ.
        assessor->setValues(expectedDegrees);
        assessor->setNotation(marked);
    }
    if (degreeAssessor) {
        degreeAssessor->setCorrectMessage({});
        degreeAssessor->setDegreeTexts(texts);
    }
    return true;
}

// An empty result means a right answer. A melody also fills the three counters, whereas a note
// question returns the text to show the student.
QString TZScaDegDrill::isAnswerCorrect()
{
    if (questionType == MelodyQuestion) {
        const qsizetype n = expectedDegrees.size();
        const qsizetype m = answerDegrees.size();
        int wrong = 0;
        for (qsizetype i = 0; i < n; ++i) {
            // A missing answer counts as wrong, and answers beyond the last note are added as
            // further mistakes. With 4 expected and 5 given, one of the first four wrong, the
            // result is 3 correct and 2 incorrect.
            if (i >= m || answerDegrees.at(i) != expectedDegrees.at(i))
                ++wrong;
        }
        const int extra = m > n ? int(m - n) : 0;
        complexExpected = int(n);
        complexCorrect = int(n) - wrong;
        complexIncorrect = wrong + extra;
        return wrong > 0 || extra > 0 ? QStringLiteral("Incorrect.") : QString();
    }
    // A note question uses only the first answer degree, and an empty list means that nothing was
    // chosen.
    if (answerDegrees.isEmpty())
        return tr("Answer not selected.");
    const int expected = expectedDegrees.value(0);
    const int chosen = answerDegrees.first();
    if (chosen == expected)
        return {};
    return tr("The key was %1.").arg(key.name()) + QStringLiteral("  ")
        + tr("The correct answer was %1.  You chose %2.").arg(degreeText(expected), degreeText(chosen));
}
