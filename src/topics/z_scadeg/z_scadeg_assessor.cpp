/*
 * Marks a stored scale-degree answer and builds the staff and sound that show the student's
 * version. assessAnswer checks the stored question, records its staff and sound in the feedback,
 * and passes on to the method for the question type. A wrong answer is shown on a clone of the
 * question's staff, with notes moved from the correct degree to the given one. The methods return
 * true when the answer could be marked, right or wrong; the verdict itself is in feedback.correct.
 */
#include "topics/z_scadeg/z_scadeg_assessor.h"

#include "core/task_result.h"
#include "notation/bar/notation_bar_widget.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_parts.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_user_answer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

namespace {

constexpr int NoteQuestion = 0;
constexpr int MelodyQuestion = 1;

QSharedPointer<TSMF> smfOf(const TMidiPlayParts &parts)
{
    auto smf = QSharedPointer<TSMF>::create();
    smf->setParts(parts);
    return smf;
}

// The sounding notes of the first part, by their place in its list.
QList<qsizetype> soundingIndexes(const TMidiPlayParts &parts)
{
    // Places in the list are kept rather than notes counted, because entries that are not notes
    // also take a place: note, rest, note gives 0 and 2.
    QList<qsizetype> indexes;
    if (parts.isEmpty())
        return indexes;
    const TMidiPlayList &notes = parts.first().notes();
    for (qsizetype i = 0; i < notes.size(); ++i) {
        if (notes.at(i).isNote())
            indexes.append(i);
    }
    return indexes;
}

// The note moves to the new degree's note next to it, on the side the degrees' order asks.
void moveToDegree(TMidiPlayNote &note, const TKey &key, int fromDegree, int toDegree)
{
    // When the key finds no pitch for the new degree, the note keeps its old one.
    const TPitch pitch = key.degreePitchNear(note.pitch(), TScaDeg(fromDegree), TScaDeg(toDegree));
    if (!pitch.isNone())
        note.setNoteNameOctave(pitch.noteName, pitch.octave);
}

} // namespace

TZScaDegAssessor::TZScaDegAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZScaDegAssessor::~TZScaDegAssessor() = default;

bool TZScaDegAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result)
{
    if (!notation() || (questionType() != NoteQuestion && questionType() != MelodyQuestion)) {
        result.setError(QStringLiteral("Invalid answer data"), TErrorTypeNS::etGeneralError);
        return false;
    }
    feedback.questionNotation = notation();
    const TKey key = notation()->KeyGet();
    TMidiPlayParts parts;
    notation()->SMFBuild(parts, -1, true);
    feedback.questionSMF = smfOf(parts);
    return questionType() == NoteQuestion ? assessNote(answer, feedback, result, key)
                                          : assessMelody(answer, feedback, result, key);
}

bool TZScaDegAssessor::assessNote(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result,
                                  const TKey &key)
{
    // The degrees stand in the order of the choices, so one index serves both lists. With degrees
    // 1, 4, 2 and correct index 2, an answer of 1 is wrong and moves the note from degree 2 to
    // degree 4.
    const QList<int> degrees = values();
    if (!choices() || choices()->list.size() != degrees.size() || choice() < 0 || choice() >= degrees.size()) {
        result.setError(QStringLiteral("Invalid assessor data choices"), TErrorTypeNS::etGeneralError);
        return false;
    }
    // A bad index from the student is reported as an invalid user answer, whereas a mismatch in
    // the stored question above is a general error.
    if (answer.choice < 0 || answer.choice >= degrees.size()) {
        result.setError(QStringLiteral("Invalid user answer choices"), TErrorTypeNS::etInvalidUserAnswer);
        return false;
    }
    feedback.correct = answer.choice == choice();
    feedback.message = mCorrectMessage;
    if (feedback.correct)
        return true;

    feedback.answerCaption = tr("You chose %1.").arg(choices()->list.at(answer.choice).text);
    // The question's staff is already shared with the feedback, so the change is made on a clone.
    QSharedPointer<TNotationScore> chosen(notation()->Clone(false, false, true));
    TMidiPlayParts parts;
    chosen->SMFBuild(parts, -1, true);
    const QList<qsizetype> sounding = soundingIndexes(parts);
    if (!sounding.isEmpty() && chosen->PartCount() > 0) {
        TMidiPlayList &notes = parts.first().notes();
        moveToDegree(notes[sounding.first()], key, degrees.at(choice()), degrees.at(answer.choice));
        chosen->Part(0)->PlayNotesLoad(notes, nullptr, 0, TNotationStemDirectionNS::StemEither, true);
    }
    chosen->Relayout();
    feedback.answerNotation = chosen;
    feedback.answerSMF = smfOf(parts);
    return true;
}

bool TZScaDegAssessor::assessMelody(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
                                    TTaskResult &result, const TKey &key)
{
    // The clone's label row starts out with the correct degrees, and the loop below overwrites it
    // with the student's texts.
    const QList<int> degrees = values();
    QSharedPointer<TNotationScore> marked(notation()->Clone(false, false, true));
    const QList<TNotationBarWidget *> labels =
        marked->RowCount(false) > 0 ? marked->RowWidgets(false, 0) : QList<TNotationBarWidget *>();
    if (labels.size() != degrees.size()) {
        result.setError(QStringLiteral("Invalid assessor data notate"), TErrorTypeNS::etGeneralError);
        return false;
    }

    TMidiPlayParts parts;
    marked->SMFBuild(parts, -1, true);
    const QList<qsizetype> sounding = soundingIndexes(parts);
    const QSharedPointer<TNotationScore> &entered = answer.notation;
    // The null test comes first because the other conditions read the entered staff. The boxes
    // must form row 0 below the staff, and that row must be the current one, since
    // CurrentRowWidgets reads it.
    const bool answerShaped = entered && entered->PartCount() == 1 && !entered->currentRowAbove
        && entered->currentRow == 0 && entered->RowIndexOf(false, TNotationBarWidgetTypeNS::bwtLibraryCombo) == 0;
    const QList<TNotationBarWidget *> boxes =
        answerShaped ? entered->CurrentRowWidgets() : QList<TNotationBarWidget *>();
    // The loop uses one index for boxes, labels, degrees and sounding notes, so these lists must
    // have equal lengths.
    if (!answerShaped || sounding.size() != degrees.size() || boxes.size() != degrees.size()) {
        result.setError(QStringLiteral("Invalid user answer notate"), TErrorTypeNS::etInvalidUserAnswer);
        return false;
    }

    int wrong = 0;
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        const QString text = boxes.at(i)->Text();
        labels.at(i)->TextSet(text);
        // The position of a text in the list is its degree. A blank box gives 0 and an unknown
        // text gives -1; against a degree from 1 to 7 both count as wrong, but the note stays at
        // its correct pitch because there is no degree to move it to.
        const int given = int(mDegreeTexts.indexOf(text));
        if (given == degrees.at(i))
            continue;
        if (given >= 1 && given <= 7)
            moveToDegree(parts.first().notes()[sounding.at(i)], key, degrees.at(i), given);
        labels.at(i)->isCorrect = false;
        ++wrong;
    }
    // Eight boxes with two wrong entries give 8 expected, 2 incorrect and 6 correct.
    feedback.complexExpected = int(boxes.size());
    feedback.complexIncorrect = wrong;
    feedback.complexCorrect = int(boxes.size()) - wrong;
    feedback.correct = wrong == 0;
    if (wrong == 0) {
        feedback.answerNotation.reset();
        return true;
    }
    // The staff and the sound are both made from the changed parts, so the student hears what is
    // shown.
    marked->Part(0)->PlayNotesLoad(parts.first().notes(), marked.get(), 0, TNotationStemDirectionNS::StemEither, true);
    marked->Relayout();
    feedback.answerNotation = marked;
    feedback.answerSMF = smfOf(parts);
    return true;
}

namespace {

void registerScaDegAssessor()
{
    qRegisterMetaType<TZScaDegAssessor>();
}

} // namespace

// Qt runs the function while the application object is being constructed, so no other code has to
// call it.
Q_COREAPP_STARTUP_FUNCTION(registerScaDegAssessor)
