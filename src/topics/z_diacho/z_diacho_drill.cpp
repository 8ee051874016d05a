/*
 * Draws a diatonic chord question from the level, hands it out as scores and choices, and judges
 * the answer. generateQuestion must succeed first: it sets the key, clef, choices and question
 * notes that the other methods read. fillQuestion turns this state into a question and copies into
 * the assessor what it needs to grade without the drill. isAnswerCorrect expects chosenIndex or
 * answerNotes to be filled in beforehand and leaves its findings in the members for the result.
 * Both generateQuestion and isAnswerCorrect return an empty string for success and a text
 * otherwise.
 */
#include "topics/z_diacho/z_diacho_drill.h"

#include "content/harmony/har_data.h"
#include "content/progression/har_pure_chord_notes.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_voice.h"
#include "sound/midi/note_compare_result.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_notes.h"
#include "topics/drill/drill_question.h"
#include "topics/flag_pickers/random_enabled_index.h"
#include "topics/z_diacho/z_diacho_assessor.h"
#include "topics/z_diacho/z_diacho_level.h"
#include "topics/z_diacho/z_diacho_logging.h"
#include "topics/z_diacho/z_diacho_notes.h"

#include <array>

namespace {

// Returned by either clef source when it has no clef to give; it must not reach the staff building
// code.
constexpr int NoClef = 4;

} // namespace

using namespace TZDiaChoNotes;

TZDiaChoDrill::TZDiaChoDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
}

TZDiaChoDrill::~TZDiaChoDrill() = default;

// Runs before the first early return of generateQuestion, so a failed draw leaves no chord or
// answer of the previous question behind.
void TZDiaChoDrill::resetQuestion()
{
    questionType = IdentifyQuestion;
    clef = 0;
    displayFirstNote = true;
    key = TKey();
    showKeySignature = false;
    labelOptions = TChordLabelOptions();
    labelOptions.labelKind = TChordLabelOptions::lkNameInversion;
    labelOptions.terminology = TChordLabelOptions::tmSymbols;
    labelOptions.figuredBass = true;
    labelOptions.germanInversionNames = false;
    choices.clear();
    questionIndex = 0;
    questionChord = nullptr;
    questionNotes = TMidiPlayList();
    chosenIndex = 0;
    answerNotes = TMidiPlayList();
    wouldSoundCorrect = false;
    octaveOffset = 0;
    instructions.clear();
}

// The question, a wrongly chosen chord and the assessor's feedback are all built here, so their
// notes can be compared and shown side by side. The octave fit comes last because it works on the
// finished notes.
TMidiPlayList TZDiaChoDrill::chordNotes(const THar_DBChord &chord, const TKey &key, int clef)
{
    TMidiPlayList notes;
    THarPureChordNotes::pureChordNotes(chord, key, notes);
    notes.setPlayStyle(false, true, WholeNoteCode);
    notes.fitToClef(clef);
    return notes;
}

// The range check also covers a chosenIndex of -1, which gives an empty label.
QString TZDiaChoDrill::choiceLabel(int i, bool withFontSize, bool withoutChordWord) const
{
    if (i < 0 || i >= choices.size() || !choices.at(i))
        return QString();
    return choices.at(i)->labelHtml(labelOptions, int(key.keyTonality), withFontSize, withoutChordWord);
}

QString TZDiaChoDrill::questionLabel() const
{
    return questionChord ? questionChord->labelHtml(labelOptions, int(key.keyTonality), false, false) : QString();
}

QString TZDiaChoDrill::generateQuestion()
{
    // The cast gives null for a missing level and for one of another topic; both end in the same
    // error below.
    mLevel = qobject_cast<TZDiaChoLevel *>(currentLevel());
    resetQuestion();
    if (!mLevel)
        return QStringLiteral("TZDiaChoDrill.generateQuestion: No level.");

    // The draw gives the index of an enabled flag, or a negative number when none is enabled. The
    // type is then put back to a valid value, as other methods branch on it.
    questionType = randomEnabledIndexOf2(mLevel->questionTypes, mQuestionTypeGenerator);
    if (questionType < 0) {
        questionType = IdentifyQuestion;
        return QStringLiteral("TZDiaChoDrill.generateQuestion: Unable to choose question type");
    }
    const int terminology = randomEnabledIndexOf3(mLevel->terminologies, mTerminologyGenerator);
    if (terminology < 0)
        return QStringLiteral("TZDiaChoDrill.generateQuestion: Unable to choose chord terminology");

    // The instrument's clef takes precedence; the level's clefs are drawn from only when the
    // instrument names none.
    clef = instrumentClef();
    if (clef == NoClef)
        clef = mLevel->clefs.chooseClef();
    if (clef == NoClef)
        return QStringLiteral("TZDiaChoDrill.generateQuestion: Unable to choose clef type");

    const TLevelHarmonyTonality *tonality = mLevel->harmony.chooseTonalityBlock();
    if (!tonality)
        return QStringLiteral("TZDiaChoDrill.generateQuestion: Unable to choose tonality");

    displayFirstNote = mLevel->displayFirstNote;
    labelOptions = mLevel->harmony.labelOptions;
    // The drawn flag index is used directly as the label kind, so the order of the level's
    // terminology flags must match the lk values. It has to follow the copy of the level's
    // options, which would overwrite it.
    labelOptions.labelKind = terminology;
    showKeySignature = mLevel->harmony.keySigs.showKeySignature;
    key = TKey(TTonality(tonality->tonality), mLevel->harmony.keySigs.chooseKeySig());

    THar_DBChordList candidates;
    THarData::instance().chords.chordsByNumbers(tonality->chords, candidates);
    // Fills choices with at most six chords of the tonality and returns the position of the asked
    // one among them. A negative result means that no chord could be drawn, and choices is emptied
    // so that choiceCount gives 0.
    const int index = candidates.randomChords(ChoiceLimit, choices);
    if (index < 0) {
        choices.clear();
        return QStringLiteral("TZDiaChoDrill.generateQuestion: Unable to choose chord");
    }
    questionIndex = index;
    questionChord = choices.at(index);
    // Needs the key and clef chosen above.
    questionNotes = chordNotes(*questionChord, key, clef);

    if (questionType == IdentifyQuestion) {
        instructions = tr("In the key of %1, what chord is this?").arg(key.name());
    } else {
        const QString label = questionLabel();
        // A label that begins with "Chord" still needs the word.
        const QString sentence = label.contains(QLatin1String("chord"), Qt::CaseSensitive)
            ? tr("Enter the %1 in the key of %2.")
            : tr("Enter the %1 chord in the key of %2.");
        // The two-argument arg fills both places in one pass, so a percent sign in the label
        // cannot be taken for a place marker. With the label "V chord" the text becomes "Enter the
        // V chord in the key of ...".
        instructions = QStringLiteral("<p>%1</p>").arg(sentence.arg(label, key.name()));
    }
    qCDebug(lcZDiaChoDrill) << "TZDiaChoDrill.generateQuestion: type" << questionType << "chord"
                            << questionChord->chordNum << "key" << key.name() << "notes"
                            << questionNotes.toDisplayString();
    return QString();
}

// The staff must exist before the bar, and the bar before the notes are loaded into measure 0. An
// empty list is allowed and is used for a writing question without a given note.
QSharedPointer<TNotationScore> TZDiaChoDrill::scoreOf(const TMidiPlayList &notes) const
{
    auto score = QSharedPointer<TNotationScore>::create();
    score->barRestsDraw = false;
    score->justified = TNotationJustifyNS::JustifySingleMiddle;
    TNotationPart *part = TDrillNotes::addStaff(score.get(), clef, showKeySignature, key);
    score->BarAdd(-1);
    part->PlayNotesLoad(notes, score.get(), 0, TNotationStemDirectionNS::StemEither, true);
    score->Relayout();
    return score;
}

// The assessor may be null or of another class. The common values go to any assessor, while the
// label, key and first-note flag need a TZDiaChoAssessor.
bool TZDiaChoDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    auto *chordAssessor = qobject_cast<TZDiaChoAssessor *>(assessor);
    if (assessor)
        assessor->setQuestionType(questionType);
    question.instructions = instructions;
    if (chordAssessor) {
        chordAssessor->setQuestionChord(questionLabel());
        chordAssessor->setKeyNum(key.toCode());
    }

    // This score holds the solution. A naming question shows it; a writing question gives it only
    // to the assessor and gets a separate score to write on.
    const QSharedPointer<TNotationScore> score = scoreOf(questionNotes);
    if (assessor) {
        assessor->setNotation(score);
        assessor->setQuestionValue(questionChord ? questionChord->chordNum : -1);
    }

    if (questionType == NotateQuestion) {
        if (chordAssessor)
            chordAssessor->setQuestionDisplayFirstNote(displayFirstNote);
        TMidiPlayList given;
        // Takes the first sounding note and passes over leading rests: of C, E and G only C is
        // given.
        if (displayFirstNote) {
            for (const TMidiPlayNote &note : questionNotes) {
                if (note.isNote()) {
                    given.addPitch(note.pitch(), WholeNoteCode);
                    break;
                }
            }
        }
        const QSharedPointer<TNotationScore> entry = scoreOf(given);
        TNotationPart *part = entry->Part(0);
        part->editable = true;
        part->EditableSet(true);
        // The given note is locked because checkNotation skips it when comparing; a change to it
        // would go unnoticed.
        if (!given.isEmpty()) {
            TNotationVoice *voice = part->MeasureAt(0)->VoiceAt(0);
            if (voice && voice->Count() > 0 && voice->Event(0)->NoteCount() > 0)
                voice->Event(0)->Note(0)->editable = false;
        }
        entry->EditOptionSet(TNotationEditOptionNS::ChordBaseNotes, true);
        entry->MouseModeSet(TNotationMouseModeNS::EditingChords, true);
        // scoreOf has already laid the score out, but the editing settings were changed after
        // that.
        entry->Relayout();
        question.notation = entry;
        question.submitEnabled = true;
        return true;
    }

    question.notation = score;
    auto list = QSharedPointer<TDrill::Choices>::create();
    QList<int> values;
    // Labels and chord numbers are added in step, so questionIndex is valid for both lists, which
    // the assessor checks before grading.
    for (int i = 0; i < choices.size(); ++i) {
        list->list.append(TDrill::Choice(choiceLabel(i, false, true)));
        values.append(choices.at(i)->chordNum);
    }
    // The copy is taken before the loop below changes the list: the form gets "V", the assessor "V
    // chord". For the other label kinds both share one list.
    if (labelOptions.labelKind == TChordLabelOptions::lkSymbol) {
        // The form shows the bare symbols; a stored choice reads as the symbol and the word.
        question.choices = QSharedPointer<TDrill::Choices>::create(*list);
        for (TDrill::Choice &choice : list->list)
            choice.text += QLatin1Char(' ') + tr("chord");
    } else {
        question.choices = list;
    }
    if (assessor) {
        assessor->setChoices(list);
        assessor->setValues(values);
        assessor->setChoice(questionIndex);
    }
    return true;
}

// Rests between notes stay: note, rest, note, rest becomes note, rest, note. A list of rests alone
// becomes empty.
TMidiPlayList TZDiaChoDrill::withoutTrailingRests(TMidiPlayList notes)
{
    while (!notes.isEmpty() && !notes.constLast().isNote())
        notes.removeLast();
    return notes;
}

// Suppose the chord is C, E, G and all three are written one octave higher. With the first note
// given this is wrong, since octaves must match; without it the answer is correct and octaveOffset
// records the distance. In the first case octaveOffset stays 0.
TZDiaChoDrill::NotationCheck TZDiaChoDrill::checkNotation(const TMidiPlayList &expected, TMidiPlayList written,
                                                          bool firstNoteGiven)
{
    written = withoutTrailingRests(written);
    TNoteCompareResult compared;
    NotationCheck check;
    if (firstNoteGiven) {
        compared.skipFirst = true;
        check.correct = expected.comparePitches(written, compared);
    } else {
        check.correct = expected.compareIntervals(written, compared);
        check.octaveOffset = compared.octaveShift;
    }
    // Set only for wrong answers, such as an F sharp written for a G flat.
    check.wouldSoundCorrect = !check.correct && compared.soundsCorrect();
    check.expected = compared.expected;
    check.right = compared.correct;
    // Missed notes count as errors along with extra ones: 3 expected, 2 correct and 1 extra give 1
    // + 3 - 2 = 2.
    check.incorrect = compared.extra + compared.expected - compared.correct;
    return check;
}

QString TZDiaChoDrill::isAnswerCorrect()
{
    // Cleared on each check, since the same question can be answered again.
    wouldSoundCorrect = false;
    if (questionType == IdentifyQuestion) {
        if (chosenIndex < 0)
            return tr("Answer not selected.");
        // The chosen chord's notes are made before the verdict, so they are there for right and
        // wrong answers alike. An index beyond the choices leaves them empty.
        answerNotes = TMidiPlayList();
        if (chosenIndex < choices.size() && choices.at(chosenIndex))
            answerNotes = chordNotes(*choices.at(chosenIndex), key, clef);
        if (chosenIndex == questionIndex)
            return QString();
        return tr("The chord was %1.  You chose %2").arg(questionLabel(), choiceLabel(chosenIndex, false, false));
    }
    if (questionType == NotateQuestion) {
        // Stored back trimmed, so later readers of answerNotes see the same notes that were
        // judged.
        answerNotes = withoutTrailingRests(answerNotes);
        const NotationCheck check = checkNotation(questionNotes, answerNotes, displayFirstNote);
        // The incorrect count comes before the right one here, unlike the order of the fields in
        // NotationCheck.
        setComplexResult(check.expected, check.incorrect, check.right);
        if (!displayFirstNote)
            octaveOffset = check.octaveOffset;
        if (check.correct)
            return QString();
        QString text = tr("The chord was %1.").arg(questionLabel());
        if (check.wouldSoundCorrect) {
            wouldSoundCorrect = true;
            text += QLatin1Char('\n') + tr("Your answer would sound correct, but the notes on the staff weren't correct.");
        }
        return text;
    }
    // A non-empty text, so an unknown type can never pass as a correct answer.
    return QStringLiteral("TZDiaChoDrill.isAnswerCorrect: Unhandled question type %1").arg(questionType);
}

QString TZDiaChoDrill::drillInfo()
{
    if (questionType == IdentifyQuestion)
        return questionLabel();
    if (questionType == NotateQuestion)
        return questionNotes.toDisplayString();
    return QStringLiteral("TZDiaChoDrill.drillInfo: Unhandled question type %1").arg(questionType);
}
