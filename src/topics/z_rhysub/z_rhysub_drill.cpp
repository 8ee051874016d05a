/*
 * Generates, describes and marks a question on how often one duration fits into another.
 * generateQuestion picks a displayed value that has dividers in the level, then one of those
 * dividers, and stores the right answer as an index into SUBDIVISION_COUNTS. The drill form reads
 * the public fields and writes chosenIndex, after which isAnswerCorrect builds the explanation
 * that resultForm shows. fillQuestion packs the same question for an assessor instead.
 */
#include "topics/z_rhysub/z_rhysub_drill.h"

#include "content/music/clef_type.h"
#include "content/music/duration_list.h"
#include "content/music/note_name.h"
#include "forms/results/result_form.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/z_rhysub/z_rhysub_level.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QVariant>

#include <algorithm>

Q_LOGGING_CATEGORY(lcRhySubDrill, "kd.topics.z_rhysub")

namespace {

constexpr int DisplayOctave = 5;
constexpr int TimeSigCommon = 8;

// The entries of list with at least one divider among the others, in list order.
TDurationList displayCandidates(const TDurationList &list)
{
    // Keeps a value only if something in the list divides it. From a minim, a crotchet and a
    // dotted quaver only the minim remains, as the crotchet fills it twice while nothing here
    // divides the other two evenly.
    TDurationList candidates;
    TDurationList dividers;
    for (const TDuration &value : list) {
        list.subdivisionsOf(dividers, value);
        if (!dividers.isEmpty())
            candidates.append(value);
    }
    return candidates;
}

} // namespace

TZRhySubDrill::TZRhySubDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
}

TZRhySubDrill::~TZRhySubDrill() = default;

void TZRhySubDrill::clearQuestion()
{
    instructionText.clear();
    subName.clear();
    displayNotes.clear();
    chosenIndex = -1;
    correctIndex = -1;
    explanation.clear();
}

// Shared by the drill and the assessor, so both word the result alike. One gets the plain name and
// other counts an added s: 1 crotchet, 4 crotchets.
QString TZRhySubDrill::countSentence(int count, const QString &subName)
{
    return count == 1 ? tr("It takes %1 %2 to equal the duration of the displayed rhythmic value.").arg(count).arg(subName)
                      : tr("It takes %1 %2s to equal the duration of the displayed rhythmic value.").arg(count).arg(subName);
}

QString TZRhySubDrill::generateQuestion()
{
    // Clearing comes first, so a failure further down leaves both indices at -1 and no notes of
    // the previous question behind.
    clearQuestion();
    const auto *level = qobject_cast<TZRhySubLevel *>(currentLevel());
    TDurationList list;
    if (level)
        list.append(level->durations.durations);
    const TDurationList candidates = displayCandidates(list);
    if (candidates.isEmpty())
        return QStringLiteral("TZRhySubDrill::generateQuestion: No durations in available list");

    // Both bounds are inclusive, hence the size less one; the empty list was turned away above.
    const TDuration display = candidates.at(displayRange.generate(0, int(candidates.size()) - 1));
    qCDebug(lcRhySubDrill).noquote() << "z_rhysub: display" << display.duration << display.dotted << display.rest
                                     << display.toString(TDuration::American);

    TDurationList dividers;
    list.subdivisionsOf(dividers, display);
    if (dividers.isEmpty())
        return QStringLiteral("TZRhySubDrill::generateQuestion: No sub durations in display list");
    // The sub value has a generator of its own, so its repeat history does not mix with that of
    // the displayed value.
    const TDuration sub = dividers.at(subRange.generate(0, int(dividers.size()) - 1));

    // The count has to be one of the offered answers. A semibreve filled with quavers gives 8,
    // found at index 5; a count such as 5 is not in the list and ends in an error text.
    const int count = display.countToFill(sub);
    const auto found = std::find(SUBDIVISION_COUNTS.begin(), SUBDIVISION_COUNTS.end(), count);
    if (found == SUBDIVISION_COUNTS.end())
        return QStringLiteral("TZRhySubDrill::generateQuestion: numberTimesFits not found %1").arg(count);
    correctIndex = int(found - SUBDIVISION_COUNTS.begin());

    subName = sub.toString(options.chooseRhythmUS() ? TDuration::American : TDuration::British);
    instructionText = tr("How many %1s would it take to equal this rhythmic value?").arg(subName);
    questionCaption = tr("Equivalent duration");

    TMidiPlayNote note(display);
    note.noteName = TNoteNameNS::nnE;
    note.octave = DisplayOctave;
    // A rest has no pitch to work out, so its note number is left alone.
    if (!note.rest)
        note.updateNoteNum();
    displayNotes.append(note);
    return {};
}

QString TZRhySubDrill::drillInfo()
{
    // 0 stands for no valid question, as it is not among the offered counts.
    const int count = correctIndex >= 0 && correctIndex < int(SUBDIVISION_COUNTS.size())
        ? SUBDIVISION_COUNTS[std::size_t(correctIndex)]
        : 0;
    return QStringLiteral("correct answer = %1").arg(count);
}

bool TZRhySubDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    question.instructions = instructionText;
    if (assessor)
        assessor->setProperty("questionDesc", subName);

    auto score = QSharedPointer<TNotationScore>::create();
    score->barRestsDraw = false;
    score->timeSigDraw = false;
    score->justified = TNotationJustifyNS::JustifySingleMiddle;
    TNotationPart *part = score->PartAdd(0);
    part->MeasureAdd(0)->VoicePlayNotesLoad(displayNotes, 0, TNotationStemDirectionNS::StemEither);
    score->Relayout();
    question.notation = score;

    // The choices are appended in the order of SUBDIVISION_COUNTS, which keeps a choice's position
    // equal to the index held in correctIndex. A different order here would make the assessor mark
    // wrong answers as right.
    auto choices = QSharedPointer<TDrill::Choices>::create();
    QList<int> values;
    for (const int count : SUBDIVISION_COUNTS) {
        choices->list.append(TDrill::Choice(QString::number(count)));
        values.append(count);
    }
    question.choices = choices;
    if (assessor) {
        // The assessor gets the same score and choices objects as the question, through shared
        // pointers, so a later change to either shows in both.
        assessor->setNotation(score);
        assessor->setChoice(correctIndex);
        assessor->setValues(values);
        assessor->setChoices(choices);
    }
    return true;
}

// An empty return means correct. The explanation is written before the comparison, so the result
// page has the right count in either case; with nothing chosen the method leaves before touching
// it.
QString TZRhySubDrill::isAnswerCorrect()
{
    if (chosenIndex < 0)
        return tr("Answer not selected.");
    const int count = correctIndex >= 0 ? SUBDIVISION_COUNTS[std::size_t(correctIndex)] : 0;
    explanation = countSentence(count, subName);
    if (chosenIndex == correctIndex)
        return {};
    const int chosen = chosenIndex < int(SUBDIVISION_COUNTS.size()) ? SUBDIVISION_COUNTS[std::size_t(chosenIndex)] : 0;
    // Added for a wrong answer only: a right count of 4 with chosenIndex 1 ends in "Your answer
    // was 2."
    explanation += tr(" Your answer was %1.").arg(chosen);
    return QStringLiteral("Incorrect.");
}

QWidget *TZRhySubDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    page->showScoreTwoPage();
    TNotation *view = page->scoreTwoTop();
    // The page is shared, so the staff is emptied before the part, clef and measure are added
    // again.
    view->Clear();
    view->timeSigDraw = false;
    view->defaultMeter = TimeSigCommon;
    view->justified = TNotationJustifyNS::JustifySingleMiddle;
    TNotationPart *part = view->PartAdd(0);
    part->ClefSet(TClefTypeNS::ctTreble);
    part->MeasureAdd(0);
    view->BarAdd(0);
    part->PlayNotesLoadRange(displayNotes, 0, int(displayNotes.size()) - 1, view, TNotationPart::PlayMeterNone, 0,
                             TNotationStemDirectionNS::StemEither, true, QString(), QString(), false);
    view->Relayout();
    page->setScoreTwoCaptionsVisible(false);
    page->setScoreTwoIconsVisible(false);
    page->setScoreTwoBottomMarks(false, false);
    // The text comes from isAnswerCorrect, which therefore has to run before this page is built.
    page->setScoreTwoMessageBottom(explanation);
    page->setPlayNotes(nullptr, &displayNotes, nullptr);
    return page;
}
