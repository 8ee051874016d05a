/*
 * Builds a jazz chord symbol question, hands it to the question form and an assessor, checks the
 * answer and shows the result. generateQuestion draws the type, clef, chord and key and leaves the
 * choices and notes in members that the later steps read. fillQuestion turns them into scores and
 * sounds, isAnswerCorrect fills in the user's side, and resultForm draws both sides, so these must
 * run in that order. An empty string from generateQuestion means success, and from isAnswerCorrect
 * a right answer.
 */
#include "topics/z_jazchosym/z_jazchosym_drill.h"

#include "content/music/direction.h"
#include "content/music/note_desc.h"
#include "content/music/tonality.h"
#include "content/theory_reference/chord_context.h"
#include "content/theory_reference/chord_list.h"
#include "content/theory_reference/chord_symbol_options.h"
#include "content/theory_reference/jazz_chord.h"
#include "core/random/random.h"
#include "forms/results/result_form.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "sound/midi/note_compare_result.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_notes.h"
#include "topics/drill/drill_question.h"
#include "topics/flag_pickers/random_enabled_index.h"
#include "topics/z_jazchosym/z_jazchosym_level.h"
#include "topics/z_jazchosym/z_jazchosym_logging.h"

#include <array>

namespace {

constexpr int NoClef = 4;
constexpr int VoicedClef = 2; // voiced chords are fitted to the alto clef's range
// The two limits are exclusive and adjacent, so no note falls in both parts or in neither: 60 goes
// to the treble, 59 to the bass.
constexpr int TrebleLowest = 59; // the treble part holds the notes above this one
constexpr int BassHighest = 60;  // the bass part holds the notes below this one
constexpr int WholeNoteCode = 1;
constexpr int BlockArpeggioBlock = 4;
constexpr int StartAttempts = 10;
constexpr int MinorTonality = 2;
constexpr quint64 AccidentalButtons = 0x1F00;
constexpr int MiddleC = 60;

using TDrillNotes::firstPitch;

// Passes over entries that are not notes. Zero stands for a list without notes, and movedOntoRoot
// tests for it before it shifts octaves.
int firstNoteNum(const TMidiPlayList &notes)
{
    for (const TMidiPlayNote &note : notes) {
        if (note.isNote())
            return note.noteNum;
    }
    return 0;
}

// The notes of a chord written from C moved as C moves onto the root, their first note in
// the octave nearest the reference note.
TMidiPlayList movedOntoRoot(const TMidiPlayList &fromC, const TPitch &root, int reference)
{
    TMidiPlayList moved;
    // The transposition goes by the first pitch of the list, so a C is put in front to measure the
    // move from C even if the chord begins on another note. It is taken off again afterwards.
    TMidiPlayNote c;
    c.setPitch(TPitch(TNoteNameNS::nnC, 5));
    moved.append(c);
    moved.append(fromC);
    moved.transposeToStartPitch(root);
    moved.removeFirst();
    const int first = firstNoteNum(moved);
    if (first > 0 && reference > 0) {
        // Rounding to whole octaves leaves the first note at most 6 semitones from the reference.
        // With reference 64, a first note at 50 gives 14 / 12, rounded to 1, and moves to 62; one
        // at 60 gives 4 / 12, rounded to 0, and stays.
        const int octaves = qRound((reference - first) / 12.0);
        moved.shiftOctaves(octaves);
    }
    return moved;
}

} // namespace

TZJazChoSymDrill::TZJazChoSymDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
}

TZJazChoSymDrill::~TZJazChoSymDrill() = default;

// Runs before each generation and again when no key is found, so a question that fails there
// leaves no half-made notes or choices behind.
void TZJazChoSymDrill::resetQuestion()
{
    instructions.clear();
    clef = 0;
    key = TKey();
    // A new score replaces the old one instead of clearing it, because fillQuestion shares the
    // score with the question, which may still hold it.
    score = QSharedPointer<TNotationScore>::create();
    allChoiceNotes = TMidiPlayList();
    choices.clear();
    answerNotes = TMidiPlayList();
    answerTreble = TMidiPlayList();
    answerBass = TMidiPlayList();
    userNotes = TMidiPlayList();
    userTreble = TMidiPlayList();
    userBass = TMidiPlayList();
    chord.reset();
    context.reset();
    questionType = SymbolFromChord;
    voiced = false;
    answerIndex = 0;
    // Minus one means nothing chosen, which isAnswerCorrect counts as incorrect.
    userChoice = -1;
}

TMidiPlayList TZJazChoSymDrill::chordNotes(const TChord &value) const
{
    return value.playList(voiced, false, true);
}

// The answer chord is worked out completely, with key, root and octave, before the choices are
// made, because the other chords are placed by its root and its first note.
QString TZJazChoSymDrill::generateQuestion()
{
    mLevel = qobject_cast<TZJazChoSymLevel *>(currentLevel());
    resetQuestion();
    if (!mLevel)
        return QStringLiteral("TZJazChoSymDrill.generateQuestion: No level.");
    // Must come before the starting note is drawn further down, since chooseStartNote works on
    // this range.
    mLevel->chords.fillStartNoteRange(mLevel->startNoteRange, true);

    TRandom::IGenericRangeGenerator<int> &engine = TRandom::defaultGenerator();
    // The drawn index is used directly as the question type, so the order of the flags must follow
    // the numbering of the types.
    questionType = randomEnabledIndexOf3(
        std::array<bool, 3>{mLevel->chordFromSymbol, mLevel->enterChord, mLevel->symbolFromChord}, engine);
    if (questionType < 0) {
        questionType = SymbolFromChord;
        return QStringLiteral("TZJazChoSymDrill.generateQuestion: Unable to choose question type");
    }
    clef = mLevel->clefs.chooseClef();
    if (clef == NoClef)
        return QStringLiteral("TZJazChoSymDrill.generateQuestion: Unable to choose clef type");

    TChordList chosen;
    // The index is the answer's place among the offered chords. The choices keep this order, so
    // fillQuestion can pass the same index to the assessor.
    const qint64 index = mLevel->chords.chooseChord(chosen, ChoiceLimit, false);
    if (index < 0 || index >= chosen.size())
        return QStringLiteral("TZJazChoSymDrill.generateQuestion: Unable to choose chord");
    answerIndex = int(index);
    chord = chosen.at(answerIndex);

    // Voicing applies only when the chord is shown and its symbol is asked for. It must be set
    // before chordNotes is called, which reads it for the answer and for the other choices alike.
    voiced = questionType == SymbolFromChord && mLevel->useVoiced;
    answerNotes = chordNotes(*chord);

    // The root is where C goes under the answer's transposition.
    TMidiPlayList rootList;
    rootList.addPitch(TPitch(TNoteNameNS::nnC, 5), WholeNoteCode);
    TNoteName rootName = TNoteNameNS::nnC;
    // With keys, the chord is put on a degree of a drawn key. Without them it is moved to a drawn
    // starting note, and the key is the one whose tonic is the chord's root.
    if (mLevel->useKeys) {
        context = chord->randomSelectedContext();
        if (context) {
            // Minor means harmonic minor here; any other tonality value of the context counts as
            // major.
            const TTonality tonality =
                context->tonality == MinorTonality ? TTonalityNS::tonHarmonicMinor : TTonalityNS::tonMajor;
            key = mLevel->keys.keys.randomKey(tonality);
        }
        if (!context || key.keyTonality == TTonalityNS::tonNone) {
            const QString text = tr("TZJazChoSymDrill.generateQuestion: Unable to choose a key");
            resetQuestion();
            return text;
        }
        // Both lists must make the same move, or the note read from rootList would not be the root
        // of the answer.
        for (TMidiPlayList *list : {&answerNotes, &rootList})
            list->transposeToKeyDegree(key, context->degree);
        rootName = firstPitch(rootList).noteName;
    } else {
        const TMidiPlayList fromC = answerNotes;
        TPitch start;
        bool found = false;
        // A drawn start may give a root for which there is no key of the wanted mode, so up to ten
        // draws are made. Each starts again from the untransposed notes, because the transposition
        // changes the list in place.
        for (int attempt = 0; attempt < StartAttempts && !found; ++attempt) {
            answerNotes = fromC;
            const int spelling = TRandom::randomBool() ? 0 : 1;
            start = mLevel->startNoteRange.chooseStartNote(answerNotes.pitchSpan(), true, spelling);
            rootName = answerNotes.transposeToStartPitch(start);
            const TTonality tonality =
                chord->jazzTonality == MinorTonality ? TTonalityNS::tonHarmonicMinor : TTonalityNS::tonMajor;
            key = TKey::fromTonic(tonality, int(rootName));
            found = key.keyTonality != TTonalityNS::tonNone;
        }
        if (!found) {
            const QString text = tr("TZJazChoSymDrill.generateQuestion: Unable to choose a key for starting note %1")
                                     .arg(TNoteDesc::rawName(int(start.noteName), false));
            resetQuestion();
            return text;
        }
    }
    // Fitting comes after the transposition and before the split, so that the treble and bass
    // lists hold the notes in their final octaves.
    answerNotes.fitToClef(voiced ? VoicedClef : clef);
    answerTreble = answerNotes.notesAbove(TrebleLowest);
    answerBass = answerNotes.notesBelow(BassHighest);

    // The root in the octave that lies nearest below the first answer note.
    const int firstAnswer = firstNoteNum(answerNotes);
    const TPitch root = TPitch::nearestWithName(firstPitch(answerNotes), rootName);
    TJazzChord named;
    named.root = TJazzChord::degreeOfNote(key, rootName);
    TChordSymbolOptions symbolOptions;
    for (const TDrillOptions::SymbolEntry &entry : std::as_const(options.jazzSymbols))
        symbolOptions.setEnabled(entry.first, entry.second);

    for (int i = 0; i < chosen.size(); ++i) {
        TZJazChoSymChoice choice;
        choice.chord = chosen.at(i);
        choice.root = rootName;
        // The symbol is drawn once and kept in the choice, so the question, the assessor's scores
        // and the result page show the same one.
        choice.librarySymbol = choice.chord->randomSymbolText(symbolOptions);
        named.chord = choice.chord;
        choice.jazzText = named.symbolText(key, {{choice.chord->chordNum, choice.librarySymbol}}, false);
        // The answer keeps its fitted notes. Each other chord is built from C, moved onto the same
        // root and brought into the octave nearest the answer's first note.
        choice.notes = i == answerIndex ? answerNotes : movedOntoRoot(chordNotes(*choice.chord), root, firstAnswer);
        allChoiceNotes.append(choice.notes);
        choices.append(choice);
    }

    score->Clear();
    score->defaultClefValue = clef;
    score->justified = TNotationJustifyNS::JustifySingleMiddle;
    score->timeSigDraw = false;
    score->barRestsDraw = false;
    // For this type the score is not given to the question; it is what choiceScore clones for each
    // offered chord.
    if (questionType == ChordFromSymbol) {
        TNotationPart *part = score->PartAdd(-1);
        part->ClefSet(clef);
        // One measure is added for each choice, as allChoiceNotes holds the chords one after
        // another.
        for (int i = 0; i < choices.size(); ++i) {
            part->MeasureAdd(-1);
            score->BarAdd(-1);
        }
        part->PlayNotesLoad(allChoiceNotes, score.get(), 0, TNotationStemDirectionNS::StemEither, true);
        score->MouseModeSet(TNotationMouseModeNS::Nothing, true);
        instructions = tr("Select the chord that best represents this chord symbol.");
    } else if (questionType == EnterChord) {
        TNotationPart *part = score->PartAdd(-1);
        part->ClefSet(clef);
        part->MeasureAdd(-1);
        score->BarAdd(-1);
        TMidiPlayList given;
        // The answer's first note is given to the user, and is locked below so that only the other
        // notes are left to enter.
        given.addPitch(firstPitch(answerNotes), WholeNoteCode);
        part->PlayNotesLoad(given, score.get(), 0, TNotationStemDirectionNS::StemEither, true);
        if (part->MeasureCount() > 0) {
            TNotationVoice *voice = part->MeasureAt(0)->VoiceAt(0);
            // The voice and its first event are checked step by step, because reading note 0 of an
            // empty one would be invalid.
            if (voice && voice->Count() > 0 && voice->Event(0)->NoteCount() > 0)
                voice->Event(0)->Note(0)->editable = false;
        }
        part->editable = true;
        part->EditableSet(true);
        score->EditOptionSet(TNotationEditOptionNS::ChordBaseNotes, true);
        score->MouseModeSet(TNotationMouseModeNS::EditingChords, true);
        score->libraryPalette = TNotePaletteFlags(AccidentalButtons);
        instructions = tr("Enter the notes for this chord.");
    } else {
        // Two staves are used only when a voicing has notes on both sides of the split at 60;
        // otherwise all notes go on one staff in the drawn clef.
        loadNotes(*score, answerNotes, answerTreble, answerBass,
                  voiced && !answerTreble.isEmpty() && !answerBass.isEmpty());
        score->MouseModeSet(TNotationMouseModeNS::Nothing, true);
        instructions = tr("What type of chord is this?");
    }
    score->Relayout();
    qCDebug(lcZJazChoSymDrill) << "TZJazChoSymDrill.generateQuestion: type" << questionType << "symbol"
                               << choices.at(answerIndex).jazzText << "notes" << answerNotes.toDisplayString();
    return QString();
}

// Expects a target without parts, since it adds its own and then addresses them as 0 and 1; the
// callers clear the score first. The treble and bass lists are read only for a grand staff, and
// the full list only for a single one.
void TZJazChoSymDrill::loadNotes(TNotationScore &target, const TMidiPlayList &all, const TMidiPlayList &treble,
                                 const TMidiPlayList &bass, bool grandStaff) const
{
    TNotationPart *first = target.PartAdd(-1);
    first->ClefSet(grandStaff ? int(TClefTypeNS::ctTreble) : clef);
    if (grandStaff) {
        first->hasBrace = true;
        target.PartAdd(-1)->ClefSet(TClefTypeNS::ctBass);
    }
    // The measures and the bar must be in place before notes are loaded into them.
    for (int p = 0; p < target.PartCount(); ++p)
        target.Part(p)->MeasureAdd(-1);
    target.BarAdd(-1);
    if (grandStaff) {
        target.Part(0)->PlayNotesLoad(treble, &target, 0, TNotationStemDirectionNS::StemEither, true);
        target.Part(1)->PlayNotesLoad(bass, &target, 0, TNotationStemDirectionNS::StemEither, true);
    } else {
        target.Part(0)->PlayNotesLoad(all, &target, 0, TNotationStemDirectionNS::StemEither, true);
    }
}

// Makes a score that carries only the symbol text, with no parts or notes. For "Eb|m7" the text is
// "Ebm7", with four spaces in front when prefix is set.
QSharedPointer<TNotationScore> TZJazChoSymDrill::symbolScore(const TZJazChoSymChoice &choice, bool prefix)
{
    auto shown = QSharedPointer<TNotationScore>::create();
    shown->jazzSymbolSingle = (prefix ? QStringLiteral("    ") : QString()) + choice.scoreText();
    return shown;
}

// Works on a clone of the question's score, cleared and refilled, so the question's own score
// keeps its notes. If there is no score yet, it starts from an empty one.
QSharedPointer<TNotationScore> TZJazChoSymDrill::choiceScore(const TZJazChoSymChoice &choice, bool withSymbol) const
{
    QSharedPointer<TNotationScore> made(score ? score->Clone(false, false, false) : new TNotationScore);
    made->Clear();
    made->timeSigDraw = false;
    made->justified = TNotationJustifyNS::JustifySingleMiddle;
    const TMidiPlayList treble = choice.notes.notesAbove(TrebleLowest);
    const TMidiPlayList bass = choice.notes.notesBelow(BassHighest);
    // The split is judged for each choice by itself: one voicing may need both staves while
    // another lies wholly on one side of 60.
    loadNotes(*made, choice.notes, treble, bass, voiced && !treble.isEmpty() && !bass.isEmpty());
    if (withSymbol && choice.chord)
        symbolAdd(*made, made->ChordRowSelect(true), choice, true);
    made->Relayout();
    return made;
}

// Attaches the symbol to the first bar, so the target must already have one, which loadNotes adds.
// A choice without a chord adds nothing.
void TZJazChoSymDrill::symbolAdd(TNotationScore &target, int row, const TZJazChoSymChoice &choice, bool markedCorrect)
{
    if (!choice.chord)
        return;
    // The bar symbol carries only the chord's number; this entry links that number to the symbol
    // drawn for the choice.
    target.jazzSymbolMap.insert(choice.chord->chordNum, choice.librarySymbol);
    auto *symbol = new TNotationBarChord;
    symbol->above = true;
    symbol->row = row;
    symbol->chordNum = choice.chord->chordNum;
    symbol->isCorrect = markedCorrect;
    // The root is stored as a degree and accidental relative to the target's key, not as a note
    // name, so it depends on the key the target has at this moment.
    const TScaDeg root = TJazzChord::degreeOfNote(target.JazzKeyGet(), choice.root);
    symbol->jazzRootDegree = root.scaleDegree;
    symbol->jazzRootAcc = root.accidental;
    symbol->EditorUpdate(&target);
    target.Bar(0)->WidgetInsert(symbol);
}

QSharedPointer<TSMF> TZJazChoSymDrill::chordSMF(const TMidiPlayList &notes)
{
    // The play style is applied to a copy, because callers pass lists they still need unchanged,
    // such as a choice's notes.
    TMidiPlayList played = notes;
    played.applyChordPlayStyle(BlockArpeggioBlock);
    auto smf = QSharedPointer<TSMF>::create();
    smf->setPlayList(played, 0);
    return smf;
}

// Gives the question and the assessor different views of the same choices: the question's scores
// leave out what is asked for, while the assessor's carry notes, symbol and sound together.
bool TZJazChoSymDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    question.instructions = instructions;
    question.submitEnabled = true;
    if (assessor)
        assessor->setQuestionType(questionType);
    // Without a valid answer only the instructions, the submit flag and the question type are
    // filled in, and no choice is read.
    if (choices.isEmpty() || answerIndex < 0 || answerIndex >= choices.size())
        return true;
    const TZJazChoSymChoice &answer = choices.at(answerIndex);

    auto assessed = QSharedPointer<TDrill::Choices>::create();
    // An entered chord stores just its own chord; the assessor rejects a list of any other size
    // for this type.
    if (questionType == EnterChord) {
        TDrill::Choice marked;
        marked.notation = choiceScore(answer, true);
        marked.smf = chordSMF(answer.notes);
        assessed->list.append(marked);
    } else {
        for (const TZJazChoSymChoice &choice : std::as_const(choices)) {
            TDrill::Choice marked;
            marked.notation = choiceScore(choice, true);
            marked.smf = chordSMF(choice.notes);
            assessed->list.append(marked);
        }
    }

    if (questionType == ChordFromSymbol) {
        question.notationShow = symbolScore(answer, true);
        auto offered = QSharedPointer<TDrill::Choices>::create();
        // Half the number of choices, rounded up: 4 choices give 2, 5 give 3.
        offered->fixed = (choices.size() + 1) / 2;
        for (const TZJazChoSymChoice &choice : std::as_const(choices)) {
            TDrill::Choice shown;
            shown.notation = choiceScore(choice, false);
            offered->list.append(shown);
        }
        question.choices = offered;
    } else if (questionType == EnterChord) {
        question.notationShow = symbolScore(answer, true);
        question.notation = score;
    } else {
        question.notationShow = score;
        auto offered = QSharedPointer<TDrill::Choices>::create();
        offered->fixed = choices.size();
        for (const TZJazChoSymChoice &choice : std::as_const(choices)) {
            TDrill::Choice shown;
            shown.notation = symbolScore(choice, false);
            offered->list.append(shown);
        }
        question.choices = offered;
    }
    if (assessor) {
        assessor->setChoices(assessed);
        // The assessed list has the same order as the choices, so answerIndex fits it. An entered
        // chord has a single entry and needs no index.
        if (questionType != EnterChord)
            assessor->setChoice(answerIndex);
    }
    return true;
}

// For multiple choice the chosen chord's notes are copied into userNotes, which resultForm draws;
// for an entered chord userNotes must already hold what the user wrote.
QString TZJazChoSymDrill::isAnswerCorrect()
{
    QString text;
    if (questionType == ChordFromSymbol || questionType == SymbolFromChord) {
        if (userChoice >= 0 && userChoice < choices.size())
            userNotes = choices.at(userChoice).notes;
        if (userChoice < 0 || userChoice != answerIndex)
            text = tr("Incorrect.");
    } else if (questionType == EnterChord) {
        TNoteCompareResult compared;
        // TZJazChoSymAssessor marks by the same rule, so a change here has to be made there too,
        // or a drill and a stored question would judge the same chord differently.
        answerNotes.comparePitches(userNotes, compared);
        const bool allRight = compared.correct == compared.expected && compared.extra == 0;
        if (!allRight) {
            if (compared.extra == 0 && compared.soundAlike > 0
                && compared.correct + compared.soundAlike == compared.expected)
                text = tr("The chord you clicked in would sound correct, but the notes on the staff weren't correct.");
            else
                text = tr("Incorrect.");
        }
    } else {
        text = QStringLiteral("TZJazChoSymDrill.isAnswerCorrect: Unhandled question type %1").arg(questionType);
    }
    // The split is made here for all question types, after userNotes is final, because resultForm
    // relies on both lists.
    userTreble = userNotes.notesAbove(TrebleLowest);
    userBass = userNotes.notesBelow(BassHighest);
    return text;
}

QString TZJazChoSymDrill::drillInfo()
{
    // The chord's name itself is the key for the translation, so a name without a translation
    // appears unchanged.
    if ((questionType == ChordFromSymbol || questionType == SymbolFromChord) && chord)
        return tr(qPrintable(chord->displayName(2)));
    if (questionType == EnterChord)
        return answerNotes.toDisplayString();
    return QString();
}

// Shows the right chord on top and, after a wrong answer, the user's chord below. It takes the
// verdict from correct and does not compare again, so the answer must have been checked before.
QWidget *TZJazChoSymDrill::resultForm(QWidget *parent)
{
    // These block chord copies serve playback only; the staves are drawn from the original lists.
    TMidiPlayList correctChord = answerNotes.toBlockChord();
    TMidiPlayList userChord = userNotes.toBlockChord();
    const bool multipleChoice = questionType == ChordFromSymbol || questionType == SymbolFromChord;
    const bool chose = multipleChoice && userChoice >= 0 && userChoice < choices.size();
    // Both views share one layout: if either the right chord or the user's needs two staves, both
    // are drawn on a grand staff and stay comparable.
    const bool grandStaff = voiced
        && ((!answerTreble.isEmpty() && !answerBass.isEmpty()) || (!userTreble.isEmpty() && !userBass.isEmpty()));

    TResultForm *page = TResultForm::getForDrill(this, parent);
    page->showScoreTwoPage();
    page->setMinimumHeight(0);

    const auto prepare = [](TNotation *view) {
        // Clearing comes first because loadNotes adds its parts to whatever the view holds and
        // then writes to the first ones.
        view->Clear();
        view->justified = TNotationJustifyNS::JustifySingleMiddle;
        view->systemsVAlign = TNotationVAlignNS::VAlignTop;
        view->timeSigDraw = false;
    };
    const auto addSymbol = [](TNotation *view, const TZJazChoSymChoice &choice, bool markedCorrect) {
        symbolAdd(*view, view->ChordRowEnsure(true), choice, markedCorrect);
    };

    TNotation *top = page->scoreTwoTop();
    prepare(top);
    loadNotes(*top, answerNotes, answerTreble, answerBass, grandStaff);
    if (chord && answerIndex >= 0 && answerIndex < choices.size())
        addSymbol(top, choices.at(answerIndex), true);
    top->Relayout();
    page->setQuestionPlayback(top, -1);

    const bool wrong = !correct;
    page->setScoreTwoBottomMarks(wrong, false);
    TNotation *bottom = page->scoreTwoBottom();
    prepare(bottom);
    if (wrong) {
        loadNotes(*bottom, userNotes, userTreble, userBass, grandStaff);
        // Only a chosen chord has a symbol to show; notes the user entered are drawn without one.
        if (chose)
            addSymbol(bottom, choices.at(userChoice), false);
        if (grandStaff)
            page->setMinimumHeight(650);
        bottom->Relayout();
        page->setUserAnswerPlayback(bottom, -1);
    } else {
        // After a right answer the lower view stays empty, so its playback gets no score.
        page->setUserAnswerPlayback(nullptr, -1);
    }

    correctChord.applyChordPlayStyle(BlockArpeggioBlock);
    userChord.applyChordPlayStyle(BlockArpeggioBlock);
    page->setPlayNotes(wrong ? &userChord : nullptr, &correctChord, nullptr);
    return page;
}
