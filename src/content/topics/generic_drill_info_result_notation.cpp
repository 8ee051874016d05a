// The result frame of notation questions: the marked notations that the comparisons left,
// their playback on the result page, the tapping result and the rule summaries.

#include "application/settings/program_settings.h"
#include "content/counterpoint/drill/drill.h"
#include "content/counterpoint/failures/counterpoint_score_marks.h"
#include "content/counterpoint/feedback/counterpoint_rule_feedback_table_model.h"
#include "content/library/content_question.h"
#include "content/part_writing/drill/part_writing_drill.h"
#include "content/part_writing/feedback/counterpoint_rules_feedback_widget.h"
#include "content/part_writing/feedback/part_writing_rules_feedback_widget.h"
#include "content/part_writing/part_writing_rule_feedback_table_model.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_drill_info_p.h"
#include "content/topics/generic_drill_result.h"
#include "core/task_result.h"
#include "forms/results/result_page_mobile.h"
#include "notation/bar/notation_bar_widget.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_bar_widget_type.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_widget_row.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "sound/midi/midi_play_parts.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/drill/tapping_question.h"
#include "widget/controls/label_widget.h"
#include "widget/drill/read_only_filter.h"
#include "widget/drill_result/generic_topic_result_group.h"
#include "widget/forms/dpi_scale.h"

#include "ui_generic_drill_result.h"

#include <QtCore/QJsonObject>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

using GenericDrillInfo::ResultPlayMode;
// Passed by resultTapping to resultNotationSetUp in place of the default ResultPlayMode.
constexpr int TapResultPlayMode = 3;

// Puts a displayed score into the select-to-play mouse mode and passes on the question's choice of
// instruments. The builders call it after Assign, so that the settings apply to the notation as it
// is finally shown.
void resultNotationSetUp(TNotation &score, const TContentQuestion &question, int playMode = ResultPlayMode)
{
    score.MouseModeSet(TNotationMouseModeNS::SelectToPlay, false);
    score.playMode = playMode;
    score.defaultInstruments = question.playPianoInstead;
}

// A question prompted by a sound or a video replays it; any other plays the correct answer
// from its score.
void promptPlayback(const TContentQuestion &question, TResultPageMobile &page, TNotation *correct)
{
    // promptPlayType is compared with extract usages and then cast to one, so its numbers must
    // keep matching TExtractUsage.
    const int prompt = question.promptPlayType;
    if (prompt == TQuestionExtract::DrillAudio || prompt == TQuestionExtract::DrillMidi
        || prompt == TQuestionExtract::DrillVideo) {
        page.setQuestionExtract(question.extract(TQuestionExtract::TExtractUsage(prompt)));
        page.setReplayQuestionVisible(true);
    } else {
        page.setCorrectAnswerPlayback(correct, -1);
    }
}

// Widens the frame and never narrows it, so builders can call it once for each score they show.
// With contentWidth 600, a preferred width of 550 and 80 extra, the result is 630.
void widenTo(TGenericDrillResult &frame, const TNotation &notation, int extra)
{
    frame.contentWidth = std::max(frame.contentWidth, notation.PreferredWidth(true) + extra);
}

int rhythmEmphasis()
{
    // Without a settings instance the emphasis is 0.
    const TProgramSettings *settings = TProgramSettings::instance();
    return settings ? settings->emphasisRhythm() : 0;
}

// Shows one beaming (a part of the update notation's settings) in the group's notation;
// returns the group's content height, which is also its stretch in layout.
int showBeamingPart(TGenericTopicResultGroup &group, QVBoxLayout *layout, const TNotationScore &settings,
                    const TNotationPart &part)
{
    // The settings score is assigned first and the part appended to it, so the beaming is drawn
    // with the settings of the update notation.
    TNotation *notation = group.notation();
    notation->Assign(settings, true, false, false);
    // A clone is appended because the part stays in the caller's list; clearing the name on the
    // clone keeps it out of the picture and leaves the list's part unchanged.
    TNotationPart *copy = part.Clone(true, true, false);
    copy->partName.clear();
    notation->PartAppend(copy);
    notation->Relayout();
    group.showNotation();
    const int height = group.contentHeight();
    // Has an effect only if the group already lies in this layout, so a new group must be added to
    // it before this function is called.
    layout->setStretchFactor(&group, height);
    return height;
}

// The two row labels of a wrong answer's rows, sized alike.
struct AnswerRowLabels
{
    // Both labels are created as children of the widget given to makeAnswerRowLabels, which
    // deletes them; the struct merely points to them.
    QLabel *correct = nullptr;
    QLabel *answer = nullptr;
    int width = 0;
};

// Measures both texts and keeps the larger width, so that the rows line up: hints of 58 and 82
// give a width of 82. The callers fix the label sizes, because the height depends on the row.
AnswerRowLabels makeAnswerRowLabels(QWidget *parent)
{
    AnswerRowLabels labels;
    QFont font(QStringLiteral("Arial"), 9);
    font.setWeight(QFont::Bold);
    // Each pair holds the address of a struct member, so the loop stores the new label in labels
    // itself. The label is polished before it is measured, so that the hint fits its final style.
    for (auto [label, text] : {std::pair{&labels.correct, TGenericDrillInfo::tr("Correct:")},
                               std::pair{&labels.answer, TGenericDrillInfo::tr("Your answer:")}}) {
        *label = new QLabel(text, parent);
        (*label)->setFont(font);
        (*label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*label)->ensurePolished();
        labels.width = std::max(labels.width, (*label)->sizeHint().width());
    }
    return labels;
}

// The labels of the figured-chord rows below the staff: the question's first chord row and
// the student's copy that lies the score's question rows further on. A score without those
// rows gets no label there.
void placeFiguredRowLabels(TNotation &notation)
{
    // The false passed to the row functions selects the rows below the staff; lockNoteTextRows
    // passes true for those above.
    const int first = notation.RowIndexOf(false, TNotationBarWidgetTypeNS::bwtChordSymbol);
    if (first < 0)
        return;
    const AnswerRowLabels labels = makeAnswerRowLabels(notation.InnerWidget());
    // With the first chord row at 1 and two question rows, the student's row is 3. If there are
    // just three rows, 0 to 2, that index is past the end and the answer label is hidden.
    const int answer = first + notation.libraryFiguredQuestionRows;
    for (auto [row, label] : {std::pair{first, labels.correct}, std::pair{answer, labels.answer}}) {
        if (row >= notation.RowCount(false)) {
            // The label is already a child of the inner widget and would appear there unplaced if
            // it were not hidden.
            label->hide();
            continue;
        }
        label->setFixedSize(labels.width, notation.Row(false, row).height);
        notation.RowWidgetSet(false, row, label);
    }
}

// The radio buttons and check boxes of a note-text answer cannot be changed on the result;
// after a wrong answer the rows are labelled as the correct and the student's answer.
void lockNoteTextRows(TNotation &notation, TGenericDrillResult &frame, TNotationContentOptions::NoteTextType type,
                      bool textBelow, bool answerCorrect)
{
    // Stays empty after a correct answer: the rows are then locked in the same way, but get no
    // labels and need no new layout.
    std::optional<AnswerRowLabels> labels;
    if (!answerCorrect)
        labels = makeAnswerRowLabels(notation.InnerWidget());
    // installEventFilter does not take ownership, so the filter is created with the frame and one
    // object serves all the editors.
    auto *filter = new TReadOnlyFilter(&frame);
    const bool above = !textBelow;
    const int rowType = type == TNotationContentOptions::NoteTextType::Radio
        ? TNotationBarWidgetTypeNS::bwtLibraryRadio
        : TNotationBarWidgetTypeNS::bwtLibraryCheckBox;
    bool firstFound = true;
    // The rows are searched from the highest index down, and the label test below depends on this
    // direction.
    for (int row = notation.RowCount(above) - 1; row >= 0; --row) {
        if (notation.Row(above, row).widgetType != rowType)
            continue;
        const QList<TNotationBarWidget *> widgets = notation.RowWidgets(above, row);
        for (TNotationBarWidget *widget : widgets) {
            // A widget without an editor has nothing to lock.
            if (widget->editor)
                widget->editor->installEventFilter(filter);
        }
        if (labels && !widgets.isEmpty() && widgets.first()->editor) {
            // Above the staff the first row found is the correct one; below it the first row found
            // is the student's. With matching rows 1 and 2, row 2 is found first: above it gets
            // the correct label and row 1 the answer label, and below it is the other way round.
            QLabel *label = (above == firstFound) ? labels->correct : labels->answer;
            label->setFixedSize(labels->width, widgets.first()->editor->minimumSizeHint().height());
            notation.RowWidgetSet(above, row, label);
        }
        // Cleared for each matching row, even one that got no label, so the next row still counts
        // as the second.
        firstFound = false;
    }
    // The labels were put in after the caller had laid out the notation, so it has to be laid out
    // again.
    if (labels)
        notation.Relayout();
}

} // namespace

// Works in one of two forms. With answerNotation the marked answer is shown in a second group
// below the feedback score; without it the feedback score stands alone and the incorrect group is
// hidden.
void TGenericDrillInfo::resultNotate(TResultPageMobile &page, TGenericDrillResult &frame)
{
    Ui::TGenericTopicResult &form = *frame.form;
    const TContentQuestion &question = *state.question;
    if (drill->correct)
        form.correct->setMessage(state.textOptions.feedbackCorrect);
    TNotation *correct = form.correct->notation();
    if (feedbackNotation)
        correct->Assign(*feedbackNotation, true, false, true);
    // Without a separate answer score, the figured rows of both the question and the student lie
    // in this one score and need labels to tell them apart. They are placed before Relayout, so
    // one layout pass covers them.
    if (!drill->correct && !answerNotation && question.enterChordSymbolType == TContentQuestion::EnterChordFigured)
        placeFiguredRowLabels(*correct);
    correct->Relayout();
    form.correct->showNotation();
    frame.contentHeight += form.correct->contentHeight();
    // The indent counts after a wrong answer: at a scale of 1, a preferred width of 600 needs 730,
    // against 680 after a correct one.
    widenTo(frame, *correct, frame.indent + 80);
    promptPlayback(question, page, correct);
    resultNotationSetUp(*correct, question);

    if (!answerNotation) {
        form.incorrectGroup->hide();
        // The single score of a wrong answer is not the correct answer alone, so the icon and
        // heading that would call it correct are removed.
        if (!drill->correct) {
            form.correctIcon->hide();
            form.correctSection->hide();
        }
        return;
    }
    form.incorrect->setMessage(state.textOptions.feedbackIncorrect);
    TNotation *answer = form.incorrect->notation();
    answer->Assign(*answerNotation, true, false, true);
    // Both scores take the same justification, so that they can be compared line by line.
    if (feedbackNotation)
        answer->justified = feedbackNotation->justified;
    // Feedback items are handed over separately from Assign, and before Relayout.
    if (answerNotation->FeedbackItemsCount() > 0)
        answer->FeedbackItemsSet(answerNotation->FeedbackItemsGet());
    answer->Relayout();
    form.incorrect->showNotation();
    // Added to the height of the feedback score, since the two groups stand one below the other.
    frame.contentHeight += form.incorrect->contentHeight();
    widenTo(frame, *answer, frame.indent + 80);
    page.setUserAnswerPlayback(answer, -1);
    resultNotationSetUp(*answer, question);
}

// Uses one group for both outcomes: the marked answer is shown in the correct group without its
// icon and heading, and the message alone tells right from wrong.
void TGenericDrillInfo::resultHighlight(TResultPageMobile &page, TGenericDrillResult &frame)
{
    Ui::TGenericTopicResult &form = *frame.form;
    const TContentQuestion &question = *state.question;
    form.correctIcon->hide();
    form.correctSection->hide();
    form.incorrectGroup->hide();
    QLabel *caption = form.correct->label();
    caption->show();
    form.correct->setMessage(drill->correct ? state.textOptions.feedbackCorrect : state.textOptions.feedbackIncorrect);
    TNotation *notation = form.correct->notation();
    if (answerNotation)
        notation->Assign(*answerNotation, true, false, true);
    // The group's caption label serves as the legend for the counts in resultCounts, which is why
    // it is shown explicitly above.
    notation->TapLegendSet(caption, state.resultCounts);
    // For highlight types other than notes, highlights on bar rests are carried over measure by
    // measure. The smaller part and measure counts are used, so a difference between the two
    // scores cannot lead to an index past the end.
    if (answerNotation && question.enterHighlightType != TContentQuestion::HighlightNotes) {
        const int parts = std::min(notation->PartCount(), answerNotation->PartCount());
        for (int p = 0; p < parts; ++p) {
            const TNotationPart *from = answerNotation->Part(p);
            TNotationPart *to = notation->Part(p);
            const int measures = std::min(from->MeasureCount(), to->MeasureCount());
            for (int m = 0; m < measures; ++m) {
                const TNotationMeasure *source = from->MeasureAt(m);
                // A measure without a highlight is skipped, and its target stays as Assign left
                // it.
                if (!source->barRestHighlight)
                    continue;
                TNotationMeasure *target = to->MeasureAt(m);
                target->barRestHighlight = true;
                target->barRestHighlightColor = source->barRestHighlightColor;
            }
        }
    }
    // Comes after the highlights are carried over, so that the layout and the measured height
    // include them.
    notation->Relayout();
    form.correct->showNotation();
    frame.contentHeight += form.correct->contentHeight();
    widenTo(frame, *notation, 80);
    promptPlayback(question, page, notation);
    resultNotationSetUp(*notation, question);
}

// Serves two question types, chord symbols and notation text. The score is shown first, and the
// rows that need it are locked or labelled afterwards.
void TGenericDrillInfo::resultChordSymbols(TResultPageMobile &page, TGenericDrillResult &frame)
{
    Ui::TGenericTopicResult &form = *frame.form;
    const TContentQuestion &question = *state.question;
    form.correct->setMessage(drill->correct ? state.textOptions.feedbackCorrect : state.textOptions.feedbackIncorrect);
    TNotation *notation = form.correct->notation();
    if (feedbackNotation)
        notation->Assign(*feedbackNotation, true, false, true);
    notation->Relayout();
    form.correct->showNotation();
    frame.contentHeight += form.correct->contentHeight();
    widenTo(frame, *notation, 80);
    // Radio buttons and check boxes are locked whatever the outcome; answerCorrect decides inside
    // lockNoteTextRows whether labels are added. Other note text types have no such rows and skip
    // this step.
    const auto noteText = state.entryOptions.noteTextType;
    if (question.questionType == TDrill::Question::EnterNotationText
        && (noteText == TNotationContentOptions::NoteTextType::Radio
            || noteText == TNotationContentOptions::NoteTextType::CheckBox)) {
        lockNoteTextRows(*notation, frame, noteText, state.entryOptions.textBelow, drill->correct);
    } else if (question.questionType == TDrill::Question::EnterChordSymbols && !drill->correct
               && question.enterChordSymbolType == TContentQuestion::EnterChordFigured) {
        // Unlike in resultNotate, the score has already been laid out here, so the labels need a
        // second pass.
        placeFiguredRowLabels(*notation);
        notation->Relayout();
    }
    promptPlayback(question, page, notation);
    resultNotationSetUp(*notation, question);
    form.correctIcon->hide();
    form.correctSection->hide();
    form.incorrectGroup->hide();
}

// Shows the correct rhythm with the student's taps marked on it. The spacing, legend and tap items
// are all set before Relayout, because the picture and its measured height depend on them.
void TGenericDrillInfo::resultTapping(TResultPageMobile &page, TGenericDrillResult &frame)
{
    Ui::TGenericTopicResult &form = *frame.form;
    const TContentQuestion &question = *state.question;
    // Without correctNotation the length is 0, which also switches off the spacing below: a
    // division by 0 would give infinity, and converting that to int is undefined.
    const int shortest = correctNotation ? GenericDrillInfo::playPartsOf(*correctNotation).shortestPhraseLength() : 0;

    form.correct->notationGroup()->show();
    QLabel *caption = form.correct->label();
    caption->show();
    form.correctIcon->hide();
    form.correctSection->hide();
    const QSharedPointer<Tapping::Question> taps = state.tapQuestion;
    if (taps && taps->noTapsRecorded())
        form.correct->setMessage(Tapping::noTapsText());

    TNotation *notation = form.correct->notation();
    if (correctNotation)
        notation->Assign(*correctNotation, true, false, true);
    resultNotationSetUp(*notation, question, TapResultPlayMode);
    // A rhythm without a sounding note has no shortest phrase: the spacing stays as it is.
    if (taps && shortest > 0)
        notation->barSpacing = int(float(taps->options.ticksPerBar) / float(shortest) * 6.0f * 4.0f);
    // Worked example for the spacing above: 1920 ticks per bar and a shortest phrase of 240 give 8
    // * 6 * 4 = 192, and a shortest phrase of 480 gives 96. The division is done in float, so 720
    // over 480 counts as 1.5 and gives 36, not 24.
    if (taps) {
        notation->TapLegendSet(caption, taps->counts);
        // The notation receives a new list built from the results, so it does not hold the list
        // inside the tap question.
        notation->TapItemsSet(state.tapPartIndex, QSharedPointer<Tapping::TapList>::create(taps->results));
    }
    notation->Relayout();
    form.correct->showNotation();
    // Takes the height of the notation itself, not the content height of the group as most other
    // builders here do.
    frame.contentHeight += notation->minimumSizeHint().height();
    widenTo(frame, *notation, 80);
    // The page receives a raw pointer while tapSMF keeps the ownership. This builder does not fill
    // tapSMF; it passes on what the engine already holds.
    page.setPlaySources(nullptr, tapSMF.data(), nullptr, false);
    form.incorrectGroup->hide();
}

// Shows the accepted beaming that the stored choice points to, then, after a wrong answer, the
// other accepted ones and the marked answer. The same choice indexes the accepted parts, the
// marked parts and the groupings, so these lists must keep the same order.
void TGenericDrillInfo::resultBeaming(TResultPageMobile &page, TGenericDrillResult &frame)
{
    Ui::TGenericTopicResult &form = *frame.form;
    const bool correct = drill->correct;
    if (correct)
        form.correct->setMessage(state.textOptions.feedbackCorrect);
    // A missing answer record gives -1, which the range check below turns into a result without
    // notation.
    const int choice = answerRecord ? answerRecord->choice : -1;
    const QSharedPointer<TNotationPartList> accepted = state.beamingCorrectParts;
    // A stored choice outside the lists was refused by the assessment: no beaming to show.
    if (!updateNotation || !accepted || choice < 0 || choice >= accepted->Count()) {
        // This path shows at most a message; the return also skips the playback set up at the end.
        if (correct)
            form.incorrectGroup->hide();
        else
            form.incorrect->setMessage(state.textOptions.feedbackIncorrect);
        return;
    }
    const TNotationPart *closest = accepted->Part(choice);
    // The closest beaming takes the group that the form already has; groups for further accepted
    // beamings are created below.
    int correctTotal = showBeamingPart(*form.correct, form.correctLayout, *updateNotation, *closest);
    frame.contentHeight += correctTotal;

    if (correct) {
        form.incorrectGroup->hide();
    } else {
        // With three accepted beamings and choice 1, the form's own group shows part 1 and two new
        // groups show parts 0 and 2, under the plural heading.
        if (accepted->Count() > 1) {
            form.correctSection->setText(tr("Correct answers"));
            for (int i = 0; i < accepted->Count(); ++i) {
                if (i == choice)
                    continue;
                // Created as a child of correctList, so stretchCorrectGroups finds it later and Qt
                // deletes it with the list.
                auto *group = new TGenericTopicResultGroup(form.correctList);
                group->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
                // Must come before showBeamingPart, which sets a stretch that the layout accepts
                // only for widgets it already contains.
                form.correctLayout->addWidget(group);
                const int height = showBeamingPart(*group, form.correctLayout, *updateNotation, *accepted->Part(i));
                correctTotal += height;
                frame.contentHeight += height;
            }
        }
        // choice was checked against the accepted list alone, so the length of the marked list is
        // tested again; without a match the group shows just its message.
        const QSharedPointer<TNotationPartList> marked = state.beamingParts;
        if (marked && choice < marked->Count())
            showBeamingPart(*form.incorrect, form.incorrectLayout, *updateNotation, *marked->Part(choice));
        form.incorrect->setMessage(state.textOptions.feedbackIncorrect);
        // Read after the message is set, so that the height is that of the finished group.
        frame.contentHeight += form.incorrect->contentHeight();
        // The whole list of correct beamings competes with the one wrong answer: heights of 120,
        // 120 and 110 against 140 give a ratio of 350 to 140.
        form.scrollLayout->setStretchFactor(form.correctGroup, correctTotal);
        form.scrollLayout->setStretchFactor(form.incorrectGroup, form.incorrect->contentHeight());
    }

    // The closest accepted beaming, played with the beat accents of its grouping.
    ensureSMF(tapSMF);
    // A temporary score, put together like the displayed one, supplies the playback parts, so
    // neither updateNotation nor the accepted list is changed.
    TNotationScore played;
    played.Assign(*updateNotation, true, false, false);
    played.PartAppend(closest->Clone(true, true, false));
    const TMidiPlayParts parts = GenericDrillInfo::playPartsOf(played);
    // tapSMF is a member that can still hold earlier content, so it is emptied before the new
    // parts and their accents go in.
    tapSMF->clear();
    tapSMF->setParts(parts);
    // The groupings are a list of their own and may be shorter than the accepted parts; an index
    // past the end gives an empty grouping.
    const QString grouping = choice < state.beamingGroupings.size() ? state.beamingGroupings.at(choice).first : QString();
    tapSMF->addBeatAccents(1, rhythmEmphasis(), parts.timeSig, grouping);
    page.setPlaySources(nullptr, tapSMF.data(), nullptr, false);
    page.setQuestionPlayback(form.correct->notation(), 0);
}

// Uses a single group, chosen by the outcome, and hides the other one. The marked feedback score
// is shown in both cases, while the sound comes from correctNotation.
void TGenericDrillInfo::resultBarLines(TResultPageMobile &page, TGenericDrillResult &frame)
{
    Ui::TGenericTopicResult &form = *frame.form;
    const bool correct = drill->correct;
    TGenericTopicResultGroup *group = correct ? form.correct : form.incorrect;
    QVBoxLayout *layout = correct ? form.correctLayout : form.incorrectLayout;
    if (correct) {
        group->setMessage(state.textOptions.feedbackCorrect);
        form.incorrectGroup->hide();
    } else {
        group->setMessage(state.textOptions.feedbackIncorrect);
        form.correctGroup->hide();
    }
    if (feedbackNotation)
        group->notation()->Assign(*feedbackNotation, true, false, true);
    group->notation()->Relayout();
    group->showNotation();
    const int height = group->contentHeight();
    // The group, its layout and the message must all belong to the same side; a group passed to
    // the other side's layout would get no stretch.
    layout->setStretchFactor(group, height);
    frame.contentHeight += height;

    // Without a correct score there is nothing to play; the picture and its height are complete by
    // now.
    if (!correctNotation)
        return;
    ensureSMF(tapSMF);
    const TMidiPlayParts parts = GenericDrillInfo::playPartsOf(*correctNotation);
    tapSMF->clear();
    tapSMF->setParts(parts);
    QString grouping;
    // The grouping of the first measure in the first part is used for the accents of the whole
    // playback. A score without parts or measures leaves it empty.
    if (correctNotation->parts.Count() > 0 && correctNotation->parts.Part(0)->MeasureCount() > 0)
        grouping = correctNotation->parts.Part(0)->Measure(0)->BeatGroupingGet();
    tapSMF->addBeatAccents(1, rhythmEmphasis(), parts.timeSig, grouping);
    page.setPlaySources(nullptr, tapSMF.data(), nullptr, false);
    page.setReplayQuestionVisible(true);
}

namespace {

// The marked notation of a four-part or counterpoint answer, beside the rule summary.
TNotation *showRuleNotation(TGenericDrillInfo &engine, TResultPageMobile &page, TGenericDrillResult &frame)
{
    // Shared first step of resultFourPart and resultCounterpoint. It needs state.question to be
    // set, and it hides the icon, the heading and the incorrect group for both outcomes, as the
    // rule summary takes over the explanation.
    Ui::TGenericTopicResult &form = *frame.form;
    TNotation *notation = form.correct->notation();
    if (engine.feedbackNotation) {
        notation->Assign(*engine.feedbackNotation, true, false, true);
        // The feedback items are set separately after Assign and before Relayout, as in
        // resultNotate.
        notation->FeedbackItemsSet(engine.feedbackNotation->FeedbackItemsGet());
    }
    notation->Relayout();
    form.correct->showNotation();
    frame.contentHeight += notation->minimumSizeHint().height();
    // Reserves room for the summary beside the score, growing with the screen scale: 80 + 480 =
    // 560 pixels at a scale of 1.5.
    widenTo(frame, *notation, 80 + int(320 * dpiScaleForDevice(&page)));
    promptPlayback(*engine.state.question, page, notation);
    form.correctIcon->hide();
    form.correctSection->hide();
    form.incorrectGroup->hide();
    return notation;
}

} // namespace

// The score is prepared first, because the summary is given the notation that is on display and
// not feedbackNotation.
void TGenericDrillInfo::resultFourPart(TResultPageMobile &page, TGenericDrillResult &frame)
{
    TNotation *notation = showRuleNotation(*this, page, frame);
    TPartWriting::RulesFeedbackWidget *summary = frame.form->correct->parwriRuleResults();
    // Without rules, or without any failure to report, the summary's items are cleared and the
    // widget is hidden, so the score stands alone.
    if (!partWritingRules || partWritingRules->isPerfect()) {
        summary->setItems(nullptr);
        summary->hide();
        return;
    }
    // The summary is given both the displayed notation and the rules, and its rows come from the
    // model of those same rules.
    summary->setSummary(notation, partWritingRules);
    summary->setItems(partWritingRules->feedbackModel());
    summary->show();
}

// Follows the same course as resultFourPart, with one more step: the rules are analysed again on
// the displayed notation, so that the failures can be marked in it.
void TGenericDrillInfo::resultCounterpoint(TResultPageMobile &page, TGenericDrillResult &frame)
{
    TNotation *notation = showRuleNotation(*this, page, frame);
    TCounterpoint::RulesFeedbackWidget *summary = frame.form->correct->counterpointRuleResults();
    if (!counterpointRules || counterpointRules->isPerfect()) {
        summary->setItems(nullptr);
        summary->hide();
        return;
    }
    TTaskResult result;
    // The marks are set only if the analysis succeeds. A failed analysis is not reported here,
    // since result is dropped, and the summary is still filled and shown.
    if (counterpointRules->analyse(result, notation, QJsonObject()))
        TCounterpoint::markScoreFailures(*counterpointRules, notation, {});
    summary->setSummary(notation, counterpointRules);
    summary->setItems(counterpointRules->feedbackModel());
    summary->show();
}
