/*
 * Draws an enharmonic question from the current level, keeps it in the public members and checks
 * the answer written back there. generateQuestion resets the members, draws type, clef and note,
 * and returns an empty text on success or an error text. fillQuestion turns those members into a
 * score and, given an assessor, stores in it what marking needs later. Both fillQuestion and
 * isAnswerCorrect rely on a question having been generated without error.
 */
#include "topics/z_enhnot/z_enhnot_drill.h"

#include "content/music/note_name.h"
#include "core/random/random.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/flag_pickers/random_enabled_index.h"
#include "topics/z_enhnot/z_enhnot_level.h"
#include "topics/z_enhnot/z_enhnot_score.h"

#include <QtCore/QVariant>

#include <algorithm>

namespace {

constexpr int NoClef = TClefTypeNS::ctNone;
constexpr int QuestionOctave = 5;
// Wrong choices come from up to two semitones on either side of the answer, which makes four
// pitches.
constexpr int CandidateReach = 2;

} // namespace

TZEnhNotDrill::TZEnhNotDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
    choiceNotes.fill(TNoteNameNS::nnNone);
}

TZEnhNotDrill::~TZEnhNotDrill() = default;

void TZEnhNotDrill::clearQuestion()
{
    questionType = 0;
    clef = NoClef;
    questionNote = TNoteNameNS::nnNone;
    questionNotes.clear();
    noteText.clear();
    instructions.clear();
    allowDoubleFlat = false;
    allowDoubleSharp = false;
    choiceNotes.fill(TNoteNameNS::nnNone);
    choiceTexts.fill(QString());
    answerNote = TNoteNameNS::nnNone;
    chosenChoice = 0;
    enteredPitch = TPitch();
}

TPitch TZEnhNotDrill::questionPitch() const
{
    // This reads the note after it was fitted to the clef, so its octave can differ from
    // QuestionOctave.
    return questionNotes.isEmpty() ? TPitch() : questionNotes.constFirst().pitch();
}

QString TZEnhNotDrill::generateQuestion()
{
    const auto *level = qobject_cast<TZEnhNotLevel *>(currentLevel());
    // The reset comes before the level test, so a failed call does not leave the previous question
    // standing.
    clearQuestion();
    if (!level)
        return QStringLiteral("TZEnhNotDrill.generateQuestion: No level.");

    // A level stored without its check may ask nothing or name no note: no draw is made.
    const int type = randomEnabledIndexOf2(level->questionTypes, mQuestionTypeGenerator);
    if (type < 0)
        return QStringLiteral("TZEnhNotDrill.generateQuestion: Unable to choose question type");
    // The drawn index 0 or 1 becomes question type 1 or 2.
    questionType = type + 1;

    // An instrument's own clef takes precedence; the level's clefs are drawn from only when there
    // is none.
    clef = instrumentClef();
    if (clef == NoClef)
        clef = level->clefs.chooseClef();
    if (clef == NoClef)
        return QStringLiteral("TZEnhNotDrill.generateQuestion: Unable to choose clef type");

    if (level->notes.isEmpty())
        return QStringLiteral("TZEnhNotDrill.generateQuestion: No notes selected.");
    questionNote = level->notes.at(TRandom::randomInt(int(level->notes.size())));
    // The name is tested before it is used to build the note, as nnNone or a number outside the
    // names has no pitch.
    if (questionNote < 0 || questionNote >= TNoteNameNS::nnNone)
        return QStringLiteral("TZEnhNotDrill.generateQuestion: Invalid note.");
    // The note starts in a fixed octave and is then moved for the clef, so the clef has to be
    // known by this point.
    questionNotes.addNote(questionNote, QuestionOctave, EnhNotWholeNoteCode);
    questionNotes.fitToClef(clef);
    noteText = noteNameWords(questionNote, false);
    allowDoubleFlat = level->allowDoubleFlat;
    allowDoubleSharp = level->allowDoubleSharp;

    if (questionType == ChooseType)
        return prepareChoiceQuestion();
    prepareEnterQuestion();
    return {};
}

QString TZEnhNotDrill::articleInstruction(const QString &withA, const QString &withAn) const
{
    const QChar first = noteText.isEmpty() ? QChar() : noteText.at(0).toUpper();
    // The article follows the sound of the letter's English name: "an A", "an E", "an F", "an H",
    // but "a G". Two whole sentences are passed in, so each can be translated on its own.
    const bool an = first == u'A' || first == u'E' || first == u'F' || first == u'H';
    return (an ? withAn : withA).arg(noteText);
}

QString TZEnhNotDrill::prepareChoiceQuestion()
{
    answerNote = randomEnharmonicSpelling(questionNote, allowDoubleFlat, allowDoubleSharp);
    if (answerNote == TNoteNameNS::nnNone)
        return QStringLiteral("TZEnhNotDrill.generateQuestion: No enharmonic spelling can be offered.");
    const int answerMidi = noteNameToMidi(answerNote, QuestionOctave);
    instructions = articleInstruction(tr("What is the enharmonic equivalent of a %1?"),
                                      tr("What is the enharmonic equivalent of an %1?"));

    // The right answer gets its place first and the loop further down fills the other five around
    // it, so every place is equally open to it.
    const int answerSlot = TRandom::randomInt(ChoiceCount);
    choiceNotes[std::size_t(answerSlot)] = answerNote;
    choiceTexts[std::size_t(answerSlot)] = noteNameWords(answerNote, false);

    QList<TNoteName> candidates;
    for (int midi = answerMidi - CandidateReach; midi <= answerMidi + CandidateReach; ++midi) {
        // The answer's own pitch is left out, since another spelling of it would be a second right
        // choice. An answerMidi of 61 collects spellings of 59, 60, 62 and 63.
        if (midi == answerMidi)
            continue;
        for (const TNoteName spelling : pitchClassSpellings(midi)) {
            if (enharmonicSpellingAllowed(spelling, questionNote, allowDoubleFlat, allowDoubleSharp))
                candidates.append(spelling);
        }
    }
    for (int slot = 0; slot < ChoiceCount; ++slot) {
        if (slot == answerSlot)
            continue;
        const TNoteName candidate = takeRandomNoteName(candidates);
        // When the candidates run out, the question is given up with an error text instead of
        // being shown with a blank choice.
        if (candidate == TNoteNameNS::nnNone)
            return QStringLiteral("TZEnhNotDrill.generateQuestion: Not enough choices.");
        choiceNotes[std::size_t(slot)] = candidate;
        choiceTexts[std::size_t(slot)] = noteNameWords(candidate, false);
    }
    return {};
}

void TZEnhNotDrill::prepareEnterQuestion()
{
    instructions = articleInstruction(tr("Enter the enharmonic equivalent of a %1."),
                                      tr("Enter the enharmonic equivalent of an %1."));
}

bool TZEnhNotDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    // The assessor is optional. The properties are set by name, and Qt does not fail on an unknown
    // name but adds a dynamic property, so these strings have to match the assessor's Q_PROPERTY
    // names exactly. The clef is kept as an int here and is cast to the enum type of its property.
    if (assessor) {
        assessor->setQuestionType(questionType);
        assessor->setProperty("questionNote", QVariant::fromValue(questionPitch()));
        assessor->setProperty("allowDoubleFlat", allowDoubleFlat);
        assessor->setProperty("allowDoubleSharp", allowDoubleSharp);
        assessor->setProperty("questionClef", QVariant::fromValue(TClefTypeNS::TClefType(clef)));
    }
    question.instructions = instructions;

    auto score = QSharedPointer<TNotationScore>::create();
    score->barRestsDraw = false;
    score->timeSigDraw = false;
    score->justified = TNotationJustifyNS::JustifySingleMiddle;
    score->defaultClefValue = clef;
    score->PartAdd(0)->ClefSet(clef);
    // The clone is taken before any bar or note is added, so the assessor's copy holds the part
    // and its clef but not the question note.
    if (assessor)
        assessor->setNotation(QSharedPointer<TNotationScore>(score->Clone(false, false, true)));

    // A question to be written on the staff ends here with an empty, editable bar; it has no
    // choices or values to store.
    if (questionType == EnterType) {
        score->BarAdd(0);
        TNotationPart *part = score->Part(0);
        part->MeasureAdd(0);
        part->editable = true;
        part->EditableSet(true);
        score->MouseModeSet(TNotationMouseModeNS::EditingNotes, true);
        score->Relayout();
        question.notation = score;
        question.submitEnabled = true;
        return true;
    }

    score->Part(0)->PlayNotesLoad(questionNotes, score.get(), 0, TNotationStemDirectionNS::StemEither, true);
    score->Relayout();
    question.notation = score;
    auto list = QSharedPointer<TDrill::Choices>::create();
    QList<int> values;
    for (int i = 0; i < ChoiceCount; ++i) {
        list->list.append(TDrill::Choice(choiceTexts[std::size_t(i)]));
        // Texts and names are appended in step, so index i means the same choice in both lists.
        // The assessor refuses lists of unequal length.
        values.append(choiceNotes[std::size_t(i)]);
    }
    question.choices = list;
    if (assessor) {
        assessor->setChoices(list);
        assessor->setValues(values);
        const auto found = std::find(choiceNotes.begin(), choiceNotes.end(), answerNote);
        // The right answer is stored as its place in the list, 3 for the fourth choice. If it is
        // not found, -1 is stored, which the assessor rejects as invalid data.
        assessor->setChoice(found == choiceNotes.end() ? -1 : int(found - choiceNotes.begin()));
    }
    return true;
}

QString TZEnhNotDrill::isAnswerCorrect()
{
    bool right = true;
    switch (questionType) {
    case ChooseType:
        // The range is tested before the array is read, because the form writes -1 when nothing is
        // ticked.
        right = chosenChoice >= 0 && chosenChoice < ChoiceCount && choiceNotes[std::size_t(chosenChoice)] == answerNote;
        break;
    case EnterType: {
        const int entered = enteredPitch.midiNote();
        const int asked = questionPitch().midiNote();
        // A MIDI number of 0 stands for nothing entered. Otherwise the pitch class has to match
        // under another name: asked 61, an entered 73 is right unless it bears the question's own
        // name.
        right = entered != 0 && entered % 12 == asked % 12 && enteredPitch.noteName != questionNote;
        break;
    }
    default:
        break;
    }
    return right ? QString() : QStringLiteral("Incorrect.");
}
