/*
 * Asks the user to name a chord or to write one on the staff, marks the answer and builds the
 * result page. generateQuestion picks the question type, clef, chord and pitches, and leaves them
 * in members that the other methods read. fillQuestion turns them into the score, choices and
 * controller settings of a question, and hands an assessor what it needs to mark the answer later.
 * isAnswerCorrect also prepares the user's notes for a naming question, so it has to run before
 * resultForm. checkEnteredChord is static and keeps no state, which lets the assessor share it.
 */
#include "topics/z_cho/z_cho_drill.h"

#include "content/music/direction.h"
#include "content/music/tonality.h"
#include "content/topics/class.h"
#include "content/topics/topic.h"
#include "content/theory_reference/chord_context.h"
#include "forms/results/result_form.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_entry_request.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "sound/midi/note_compare_result.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_controller_params.h"
#include "topics/drill/drill_question.h"
#include "topics/flag_pickers/random_enabled_index.h"
#include "topics/z_cho/z_cho_assessor.h"
#include "topics/z_cho/z_cho_level.h"
#include "topics/z_cho/z_cho_logging.h"
#include "topics/z_cho/z_cho_notes.h"

#include <array>

using namespace TZChoNotes;

namespace {

// Stands for no clef in the results of both instrumentClef and chooseClef.
constexpr int NoClef = 4;
constexpr int VoicedClef = 2; // voiced chords are fitted to the alto clef's range
constexpr int ResultDisplayValue = 8;
constexpr int StartNoteSpelling = 2;
// A context with any other tonality value is treated as harmonic minor.
constexpr int MajorContext = 1;

// Leaves out list entries that are not notes, so that a comparison counts pitches alone.
TMidiPlayList soundingNotes(const TMidiPlayList &notes)
{
    TMidiPlayList sounding;
    for (const TMidiPlayNote &note : notes) {
        if (note.isNote())
            sounding.append(note);
    }
    return sounding;
}

} // namespace

TZChoDrill::TZChoDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
}

TZChoDrill::~TZChoDrill() = default;

// Static so that the assessor, which has a topic number but no drill, names chords in the same
// style.
int TZChoDrill::chordStyleOf(int topicNum)
{
    return topicNum == JazzChordTopic ? 2 : 1;
}

// The topic's own number comes first, the level's number is the fallback, and 0 means that neither
// is known.
int TZChoDrill::drillTopicNum() const
{
    if (topic && topic->topicNum > 0)
        return topic->topicNum;
    return mLevel ? mLevel->topicNum : 0;
}

// Puts back the values that stand for no question, with -1 for both choice indexes. mLevel has to
// be set first, because the chord style may depend on the level's topic number.
void TZChoDrill::resetQuestion()
{
    questionType = IdentifyQuestion;
    chordStyle = chordStyleOf(drillTopicNum());
    clef = 0;
    key = TKey();
    showKeySignature = false;
    voiced = false;
    choices.clear();
    correctIndex = -1;
    questionChord.reset();
    context.reset();
    correctNotes = TMidiPlayList();
    correctUpper = TMidiPlayList();
    correctLower = TMidiPlayList();
    instruction.clear();
    chordName.clear();
    hideNotation = false;
    userChoice = -1;
    userNotes = TMidiPlayList();
    userUpper = TMidiPlayList();
    userLower = TMidiPlayList();
    wouldSoundCorrect = false;
}

// Follows the voiced flag, so that flag has to be settled before any notes are built. The asked
// chord and a chosen wrong chord both come through here and get the same arrangement.
TMidiPlayList TZChoDrill::chordNotes(const TChord &chord) const
{
    return chord.playList(voiced, false, true);
}

// Gives an empty string for an index outside the list, including the -1 that stands for no choice,
// and for a null entry.
QString TZChoDrill::choiceText(int i) const
{
    if (i < 0 || i >= choices.size() || !choices.at(i))
        return QString();
    return choices.at(i)->displayName(chordStyle);
}

// Returns an empty string when a question is ready, or a message when the level, question type,
// clef, chord or key cannot be settled. The steps build on each other: the type and topic decide
// voicing, voicing decides which chords may be chosen, and the chord decides the key or start
// note.
QString TZChoDrill::generateQuestion()
{
    // Assigned before the reset, which may read the level's topic number, and before the null
    // check, so a failed start also leaves no old question behind.
    mLevel = qobject_cast<TZChoLevel *>(currentLevel());
    resetQuestion();
    if (!mLevel)
        return QStringLiteral("TZChoDrill.generateQuestion: No level.");
    mLevel->prepareStartRange();

    // The array order gives the question type its number: 0 names the chord, 1 writes it. A
    // negative result means that neither type could be picked.
    questionType = randomEnabledIndexOf2(std::array<bool, 2>{mLevel->identifyQuestion, mLevel->enterQuestion},
                                         mQuestionTypeGenerator);
    if (questionType < 0) {
        // Keeps the negative value from staying behind as the question type.
        questionType = IdentifyQuestion;
        return QStringLiteral("TZChoDrill.generateQuestion: Unable to choose question type");
    }

    // The instrument's clef takes precedence; the level's clefs are drawn from only when the
    // instrument gives none.
    clef = instrumentClef();
    if (clef == NoClef)
        clef = mLevel->clefs.chooseClef();
    if (clef == NoClef)
        return QStringLiteral("TZChoDrill.generateQuestion: Unable to choose clef type");

    const bool identify = questionType == IdentifyQuestion;
    // Needs the jazz topic, a naming question and the level's setting together. Chords to be
    // written are therefore not voiced, which fits the single staff given for entry.
    voiced = drillTopicNum() == JazzChordTopic && identify && mLevel->useVoiced;
    // A voiced question asks only chords that have a voicing to show, when the level has any.
    correctIndex = int(mLevel->chords.chooseChord(choices, ChoiceLimit, voiced));
    // A negative index means that no chord was found. Otherwise it points into choices, which the
    // call has filled, and so marks the right answer among the chords offered.
    if (correctIndex < 0) {
        choices.clear();
        return QStringLiteral("TZChoDrill.generateQuestion: Unable to choose chord");
    }
    questionChord = choices.at(correctIndex);

    QString controllerText;
    TLevelControllers::prepareQuestion(controllers, controllerText, schoolClass.get(), mLevel->controllers, false);
    options.solfege.visible = controllers.controllers[TLevelControllers::SolfegeLadder];

    const int largestSpan = mLevel->startNoteRange.semitones;
    // Rounds semitones up to whole octaves: 12 gives 23 / 12 = 1, 13 gives 24 / 12 = 2, and 0
    // gives 0.
    const int octaves = (largestSpan + 11) / 12;
    // A voiced chord can spread over treble and bass staves, so it is fitted to the range between
    // them and not to the question's clef.
    const int fitClef = voiced ? VoicedClef : clef;
    if (mLevel->useKeys) {
        // Null when no context is selected for the chord. The check below handles that together
        // with a failed choice of key.
        context = questionChord->randomSelectedContext();
        if (context) {
            const TTonality tonality = context->tonality == MajorContext ? TTonalityNS::tonMajor
                                                                          : TTonalityNS::tonHarmonicMinor;
            key = mLevel->keys.keys.randomKey(tonality);
        }
        if (!context || key.keyTonality == TTonalityNS::tonNone) {
            // The key is put back to its default so that a failed question does not keep half a
            // result.
            key = TKey();
            return tr("TZChoDrill.generateQuestion: Unable to choose a key");
        }
        // The order matters: the chord is moved to its degree in the key, then fitted to the clef,
        // and only then are its first pitch and octave span read for the solfege ladder.
        correctNotes = chordNotes(*questionChord);
        correctNotes.transposeToKeyDegree(key, context->degree);
        correctNotes.fitToClef(fitClef);
        showKeySignature = mLevel->showKeySignature;
        options.solfege.prepareForKey(key, firstPitch(correctNotes), true, correctNotes.octaveSpan(), octaves,
                                      context->degree);
    } else {
        correctNotes = chordNotes(*questionChord);
        // The start note is chosen with the chord's span in view, so the notes have to be built
        // first, at whatever pitch they come.
        const TPitch start = mLevel->startNoteRange.chooseStartNote(correctNotes.pitchSpan(), true, StartNoteSpelling);
        // The transposition also returns the note name that serves as do, which the ladder needs
        // because no key is chosen here.
        const TNoteName doNote = correctNotes.transposeToStartPitch(start);
        correctNotes.fitToClef(fitClef);
        options.solfege.prepareForDo(doNote, firstPitch(correctNotes), true, correctNotes.octaveSpan(), octaves);
    }
    // Split after the final transposition, since the halves depend on actual pitches. Unvoiced
    // chords are split as well, but their halves are not used for drawing.
    correctUpper = correctNotes.notesAbove(UpperPartLowest);
    correctLower = correctNotes.notesBelow(LowerPartHighest);

    const QString name = questionChord->displayName(chordStyle);
    if (identify) {
        instruction = tr("What chord is this?");
        questionCaption = tr("Identify this chord");
        controllers.entryEnabled = false;
        controllers.stickyKeys = false;
        // Stays false without controllers, so the score is then shown whatever the level says.
        if (controllers.enabled)
            hideNotation = mLevel->identifyHideNotation;
    } else {
        const bool jazz = drillTopicNum() == JazzChordTopic;
        // The controller is named only when other ways of entry are switched off and the user has
        // to answer on it.
        if (!controllerText.isEmpty() && controllers.disableOtherEntry) {
            instruction = jazz ? tr("Enter a %1 chord on the %2, using a stacked voicing.").arg(name, controllerText)
                               : tr("Enter a %1 chord on the %2.").arg(name, controllerText);
        } else {
            instruction = jazz ? tr("Enter a %1 chord, using a stacked voicing.").arg(name)
                               : tr("Enter a %1 chord.").arg(name);
        }
        questionCaption = tr("Enter this chord");
        // Kept for the message that isAnswerCorrect gives after a wrong entry.
        chordName = name;
        answerText = name;
        correctAnswerText = name;
        controllers.entryEnabled = true;
        controllers.stickyKeys = true;
    }
    qCDebug(lcZChoDrill) << "TZChoDrill.generateQuestion: type" << questionType << "chord" << name << "notes"
                         << correctNotes.toDisplayString();
    return QString();
}

// Draws the asked chord on a fresh score. Two staves are used only for a voiced chord with notes
// in both halves; a voiced chord lying wholly in one half goes on a single staff in the question's
// clef.
QSharedPointer<TNotationScore> TZChoDrill::questionScore() const
{
    auto score = QSharedPointer<TNotationScore>::create();
    score->barRestsDraw = false;
    score->timeSigDraw = false;
    score->justified = TNotationJustifyNS::JustifySingleMiddle;
    const bool grandStaff = voiced && !correctUpper.isEmpty() && !correctLower.isEmpty();
    score->defaultClefValue = grandStaff ? int(TClefTypeNS::ctTreble) : clef;
    if (showKeySignature)
        score->KeySet(key);
    TNotationPart *first = score->PartAdd(-1);
    first->ClefSet(grandStaff ? int(TClefTypeNS::ctTreble) : clef);
    if (grandStaff) {
        first->hasBrace = true;
        TNotationPart *second = score->PartAdd(-1);
        second->ClefSet(TClefTypeNS::ctBass);
    }
    // Each part needs its measure before a key signature or notes can go into it, so this runs
    // after all parts are added and before any notes are loaded.
    for (int p = 0; p < score->PartCount(); ++p) {
        score->Part(p)->MeasureAdd(-1);
        if (showKeySignature)
            score->Part(p)->KeySigApply(key.keySignature, -1);
    }
    score->BarAdd(-1);
    if (grandStaff) {
        score->Part(0)->PlayNotesLoad(correctUpper, score.get(), 0, TNotationStemDirectionNS::StemEither, true);
        score->Part(1)->PlayNotesLoad(correctLower, score.get(), 0, TNotationStemDirectionNS::StemEither, true);
    } else {
        score->Part(0)->PlayNotesLoad(correctNotes, score.get(), 0, TNotationStemDirectionNS::StemEither, true);
    }
    score->Relayout();
    return score;
}

// The assessor may be null or of another type. The common values go to whatever assessor is given,
// while the note string and solfege options go to a TZChoAssessor alone.
bool TZChoDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    const bool enter = questionType == EnterQuestion;
    auto *chordAssessor = qobject_cast<TZChoAssessor *>(assessor);
    if (chordAssessor) {
        chordAssessor->setCorrectMPNotes(correctNotes.toNoteString(false));
        if (options.solfege.visible) {
            // Works on a copy, so the horizontal labels are not switched on in the drill's own
            // options here.
            TSolfegeOptions solfege = options.solfege;
            solfege.chordLabelsHorizontal = true;
            chordAssessor->setSolfege(solfege);
        } else {
            // Clears options that the assessor may still hold from another question.
            chordAssessor->setSolfege(std::nullopt);
        }
    }
    if (assessor)
        assessor->setQuestionType(questionType);
    question.instructions = instruction;

    // Without screen controllers question.controllerParams stays unset, and the later tests of it
    // rely on that.
    if (controllers.usesScreenControllers()) {
        TDrill::ControllerParams params;
        // A copy goes to buildControllerParams, so correctNotes stays as it is whatever the call
        // does to its argument.
        TMidiPlayList notes = correctNotes;
        buildControllerParams(params, notes, key.keySignature.sharps, enter);
        params.duplicates = TDrill::ControllerParams::Duplicates::CheckFirst;
        question.controllerParams = params;
    }

    const QSharedPointer<TNotationScore> score = questionScore();
    if (assessor) {
        // The assessor gets the score of the asked chord for both question types, even when the
        // user sees an entry staff or no score.
        assessor->setNotation(score);
        assessor->setQuestionValue(questionChord ? questionChord->chordNum : -1);
    }

    if (enter) {
        auto entry = QSharedPointer<TNotationScore>::create();
        entry->barRestsDraw = false;
        entry->justified = TNotationJustifyNS::JustifySingleMiddle;
        TNotationPart *part = TDrillNotes::addStaff(entry.get(), clef, showKeySignature, key);
        entry->BarAdd(-1);
        TMidiPlayList given;
        // The chord's first note is written in for the user. checkEnteredChord takes one note off
        // its counts for this reason.
        given.addPitch(firstPitch(correctNotes), WholeNoteCode);
        part->PlayNotesLoad(given, entry.get(), 0, TNotationStemDirectionNS::StemEither, true);
        // Comes after the notes are loaded, because there is no first note to mark before that.
        markFirstNoteGiven(part);
        part->editable = true;
        part->EditableSet(true);
        // When the answer has to come from the screen controllers, the staff is hidden and the
        // mouse does nothing on it; otherwise the user edits the chord on the staff.
        if (question.controllerParams && controllers.disableOtherEntry) {
            question.controllerParams->hideNotation = true;
            entry->MouseModeSet(TNotationMouseModeNS::Nothing, true);
        } else {
            entry->EditOptionSet(TNotationEditOptionNS::ChordBaseNotes, true);
            entry->MouseModeSet(TNotationMouseModeNS::EditingChords, true);
        }
        entry->Relayout();
        question.notation = entry;
        question.submitEnabled = true;
        question.clearLabel = tr("Clear My Answer");
    } else {
        // The score is held back only if the user has controllers to look at and the level asks
        // for hidden notation.
        if (!(question.controllerParams && hideNotation))
            question.notation = score;
        auto list = QSharedPointer<TDrill::Choices>::create();
        QList<int> values;
        // The text and the chord number of a choice share one index, and correctIndex refers to it
        // too. The assessor turns down lists of different lengths.
        for (int i = 0; i < choices.size(); ++i) {
            list->list.append(TDrill::Choice(choiceText(i)));
            values.append(choices.at(i)->chordNum);
        }
        question.choices = list;
        if (assessor) {
            assessor->setChoices(list);
            assessor->setValues(values);
            assessor->setChoice(correctIndex);
        }
    }
    return true;
}

// Moves a chord so that it starts on the asked chord's first pitch; when there is no such pitch
// the notes come back unchanged.
TMidiPlayList TZChoDrill::onCorrectStart(TMidiPlayList notes) const
{
    const TPitch start = firstPitch(correctNotes);
    if (!start.isNone())
        notes.transposeToStartPitch(start);
    return notes;
}

// An empty text in the result means that the chord is right. Otherwise the text names the chord,
// and the counts serve for partial credit.
TZChoDrill::EnteredChordCheck TZChoDrill::checkEnteredChord(const TMidiPlayList &correct,
                                                          const TMidiPlayList &entered, const QString &chordName)
{
    const TMidiPlayList expected = soundingNotes(correct);
    const TMidiPlayList given = soundingNotes(entered);
    TNoteCompareResult compared;
    expected.comparePitches(given, compared);

    EnteredChordCheck check;
    // Extra notes make the answer wrong even when the whole chord is present.
    const bool allRight = compared.correct == compared.expected && compared.extra == 0;
    if (!allRight) {
        check.text = tr("The chord was %1.").arg(chordName);
        // With 3 notes expected, 2 correct, 1 sounding alike and none extra, 2 + 1 = 3, so the
        // chord sounds right but is spelled wrong. One extra note rules this out.
        if (compared.extra == 0 && compared.soundAlike > 0
            && compared.correct + compared.soundAlike == compared.expected) {
            check.wouldSoundCorrect = true;
            check.text += QLatin1Char('\n')
                + tr("The chord you clicked in would sound correct, but the notes on the staff weren't correct.");
        }
    }
    check.expected = compared.expected;
    check.right = compared.correct;
    // Takes out the note given with the question, so it earns nothing. Both counts have to be
    // above 0, which keeps them from going negative.
    if (check.expected > 0 && check.right > 0) {
        --check.expected;
        --check.right;
    }
    // Extra and missing notes both count as errors. With 3 expected, 2 correct and 1 extra, the
    // counts become 2 and 1 after the deduction, and the result is 1 + 2 - 1 = 2.
    check.incorrect = compared.extra + check.expected - check.right;
    return check;
}

// Returns an empty string for a right answer and a message for anything else. It reads userChoice
// or userNotes, depending on the question type, so these have to be set before the call.
QString TZChoDrill::isAnswerCorrect()
{
    wouldSoundCorrect = false;
    if (questionType == IdentifyQuestion) {
        if (userChoice < 0)
            return tr("Answer not selected.");
        // The chosen chord's notes are built before the verdict, for right answers too, because
        // resultForm draws and plays them. An index past the end of choices leaves them empty.
        userNotes = TMidiPlayList();
        userUpper = TMidiPlayList();
        userLower = TMidiPlayList();
        if (userChoice < choices.size() && choices.at(userChoice)) {
            userNotes = onCorrectStart(chordNotes(*choices.at(userChoice)));
            userUpper = userNotes.notesAbove(UpperPartLowest);
            userLower = userNotes.notesBelow(LowerPartHighest);
        }
        if (userChoice == correctIndex)
            return QString();
        return tr("The chord was %1.  You chose %2").arg(choiceText(correctIndex), choiceText(userChoice));
    }
    if (questionType == EnterQuestion) {
        const EnteredChordCheck check = checkEnteredChord(correctNotes, userNotes, chordName);
        wouldSoundCorrect = check.wouldSoundCorrect;
        // The order of arguments is expected, incorrect, right, which differs from the order in
        // which checkEnteredChord fills them.
        setComplexResult(check.expected, check.incorrect, check.right);
        // Entered notes are split here so that resultForm finds both halves ready, as it does for
        // a naming question.
        userUpper = userNotes.notesAbove(UpperPartLowest);
        userLower = userNotes.notesBelow(LowerPartHighest);
        return check.text;
    }
    return QStringLiteral("TZChoDrill.isAnswerCorrect: Unhandled question type %1").arg(questionType);
}

QString TZChoDrill::drillInfo()
{
    if (questionType == IdentifyQuestion)
        return choiceText(correctIndex);
    if (questionType == EnterQuestion)
        return correctNotes.toDisplayString();
    return QStringLiteral("TZChoDrill.drillInfo: Unhandled question type %1").arg(questionType);
}

// Shows the asked chord above and the user's chord below, then sets up playback for both. The
// views are filled first, then get their brace and solfege options, because those belong to parts
// that have to exist by then.
QWidget *TZChoDrill::resultForm(QWidget *parent)
{
    const TMidiPlayList correctBlock = correctNotes.toBlockChord();
    const TMidiPlayList userBlock = userNotes.toBlockChord();
    TResultForm *page = TResultForm::getForDrill(this, parent);
    page->showScoreTwoPage();
    page->setScoreTwoCaptionsSmall(false);
    TNotation *top = page->scoreTwoTop();
    TNotation *bottom = page->scoreTwoBottom();
    for (TNotation *view : {top, bottom})
        view->timeSigDraw = false;

    const QString correctName = questionChord ? questionChord->displayName(chordStyle) : QString();
    if (questionType == EnterQuestion)
        page->setScoreTwoCaptions(tr("Correct answer - %1").arg(correctName), tr("Your answer"));
    else
        page->setScoreTwoCaptions(tr("Correct answer - %1").arg(correctName),
                                  tr("Your answer - %1").arg(choiceText(userChoice)));

    // A default signature is passed when the question showed none, so the result page does not
    // reveal a key that the user did not see.
    const TKeySignature signature = showKeySignature ? key.keySignature : TKeySignature();
    // One chord with notes in both halves is enough to put both views on two staves, so that the
    // two chords are drawn alike.
    const bool twoStaves = voiced
        && ((!correctUpper.isEmpty() && !correctLower.isEmpty()) || (!userUpper.isEmpty() && !userLower.isEmpty()));
    if (twoStaves) {
        page->setScoreTwoVoices(correctUpper.toBlockChord(), correctLower.toBlockChord(), userUpper.toBlockChord(),
                                userLower.toBlockChord(), signature, ResultDisplayValue);
        for (TNotation *view : {top, bottom}) {
            if (view->PartCount() > 0)
                view->Part(0)->hasBrace = true;
            view->SizeToContentsSet(true);
        }
    } else {
        page->setScoreTwoNotes(correctBlock, userBlock, signature, clef, ResultDisplayValue);
    }

    if (options.solfege.visible) {
        // Set on the drill's own options this time, because the parts of both views take them from
        // there.
        options.solfege.chordLabelsHorizontal = true;
        for (TNotation *view : {top, bottom}) {
            for (int p = 0; p < view->PartCount(); ++p)
                view->Part(p)->solfegeOptions = options.solfege;
        }
    }
    // Relayout comes last, so that it takes in the brace, the solfege options and the hidden time
    // signature.
    for (TNotation *view : {top, bottom}) {
        view->timeSigDraw = false;
        view->Relayout();
    }

    // Playback starts from the same block chord that is drawn, and just the copy gets the arpeggio
    // style.
    TMidiPlayList questionPlay = correctBlock;
    questionPlay.applyChordPlayStyle(ArpeggioThenBlock);
    TMidiPlayList answerPlay;
    // After a right answer answerPlay stays empty, and the lower view below gets no playback or
    // marks.
    if (!correct) {
        answerPlay = userBlock;
        answerPlay.applyChordPlayStyle(ArpeggioThenBlock);
    }
    page->setPlayNotes(&answerPlay, &questionPlay, nullptr);
    page->setQuestionPlayback(top, -1);
    page->setUserAnswerPlayback(correct ? nullptr : bottom, -1);
    if (correct)
        page->setScoreTwoBottomMarks(false, false);
    return page;
}
