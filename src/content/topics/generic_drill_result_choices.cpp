// The result frame of multiple-choice and extended-choice questions: the feedback of each
// choice under the tick or the cross.

#include "content/files/content_extract.h"
#include "content/library/content_question.h"
#include "content/library/question_choice.h"
#include "content/music/duration.h"
#include "content/topics/generic_drill_choice.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_drill_result.h"
#include "content/topics/generic_topic.h"
#include "core/task_result.h"
#include "core/text/html_helpers.h"
#include "forms/results/result_page_mobile.h"
#include "notation/transpose/transpose_operations.h"
#include "notation/widget/notation_widget.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_user_answer.h"
#include "widget/controls/label_widget.h"
#include "widget/drill_result/generic_topic_result_group.h"
#include "widget/message/message_routines.h"

#include "ui_generic_drill_result.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

using U = TQuestionExtract;

namespace {

// Fills the result frame after a choice question is answered. Multiple-choice results go into a
// correct and an incorrect list, while extended results get a grid with one block per question
// item. Both paths hand each choice to fillChoiceGroup, which puts its media, text and caption
// into one group and returns the height. The callers add that height to the frame's running total
// and use it as a layout stretch, so taller feedback gets more room. The frame's content width is
// raised along the way by whatever is widest.
void polish(QWidget *widget)
{
    // A style sheet is not matched again by itself when an object name or dynamic property
    // changes, so the widget is unpolished and polished to pick up the rules for its new state.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

bool isCorrectChoice(const TGenericDrillChoice &choice)
{
    // A choice without a library choice counts as not correct, so callers need not test for one
    // first.
    return choice.libraryChoice && choice.libraryChoice->isCorrectAnswer;
}

// The drill choice shown at a display position; null outside the order.
QSharedPointer<TGenericDrillChoice> choiceAtPosition(const QList<int> &order,
                                                     const QList<QSharedPointer<TGenericDrillChoice>> &choices,
                                                     int position)
{
    if (position < 0 || position >= order.size())
        return {};
    // The order maps display positions to indexes in the choice list: with order 2, 0, 1, position
    // 1 yields choice 0. Both the position and the index found there are range-checked.
    const int index = order.at(position);
    return index >= 0 && index < choices.size() ? choices.at(index) : QSharedPointer<TGenericDrillChoice>();
}

// A further result group below the first of a list, its notation keeping what it scrolls
// to visible in the frame's scroll area.
TGenericTopicResultGroup *addListGroup(TGenericDrillResult &frame, QWidget *list)
{
    auto *group = new TGenericTopicResultGroup(list);
    group->notation()->ScrollAreaFollow(frame.form->scrollArea);
    group->notation2()->ScrollAreaFollow(frame.form->scrollArea);
    return group;
}

// The image of a feedback link and its options: the link's own, or the extract's when the
// link keeps the defaults. False, after the error box, when the store cannot read it.
bool loadFeedbackImage(QWidget *parent, const TQuestionChoice &choice, TQuestionExtract::TExtractUsage usage,
                       const QString &title, QByteArray &bytes, TContentImageProperties &options)
{
    const TQuestionExtractPtr link = choice.questionExtract(usage);
    const QSharedPointer<TContentExtract> extract = choice.extract(usage);
    if (!extract)
        return true;
    // Reaching this point means an extract exists. Without one the function has already returned
    // true with the bytes untouched, so the caller's empty array means no image rather than an
    // error.
    TTaskResult result;
    bytes = extract->loadBlob(result);
    if (!result.isOk()) {
        IMessageRoutines::showErrorBox(parent, title, TGenericDrillInfo::tr("The image could not be loaded."), result,
                                       false);
        return false;
    }
    options = !link || link->imageProperties.useDefaults ? extract->imageProperties : link->imageProperties;
    return true;
}

} // namespace

void TGenericDrillInfo::resultMultipleChoice(TResultPageMobile &page, TGenericDrillResult &frame)
{
    Ui::TGenericTopicResult &form = *frame.form;
    const QSharedPointer<TContentQuestion> &question = state.question;
    const QList<int> &order = state.choiceOrder;

    // Here one chosen answer settles the question, though several choices may be correct. The
    // other branch handles questions where all correct choices must be selected.
    if (!question->choiceMustSelectAllCorrect) {
        const QSharedPointer<TGenericDrillChoice> chosen = chosenChoice();
        QSharedPointer<TGenericDrillChoice> shownCorrect;
        // A correct choice by the student takes the first place under the tick; otherwise the
        // choice at the stored correct position does.
        if (chosen && isCorrectChoice(*chosen))
            shownCorrect = chosen;
        else
            shownCorrect = choiceAtPosition(order, choices, state.correctChoicePosition);

        int count = 0;
        int correctTotal = 0;
        if (shownCorrect) {
            const int height = fillChoiceGroup(frame, *form.correct, *shownCorrect);
            correctTotal = height;
            form.correctLayout->setStretchFactor(form.correct, height);
            frame.contentHeight += height;
            count = 1;
        }
        // Adds the remaining correct choices in display order, skipping the one already shown.
        // With order 2, 0, 1, choices 0 and 2 correct and choice 0 shown first, position 0 adds
        // choice 2 and the other positions add nothing, so the count is 2 and the heading is
        // plural.
        for (int position = 0; position < order.size(); ++position) {
            const QSharedPointer<TGenericDrillChoice> choice = choiceAtPosition(order, choices, position);
            if (!choice || choice == shownCorrect || !isCorrectChoice(*choice))
                continue;
            TGenericTopicResultGroup *group = addListGroup(frame, form.correctList);
            const int height = fillChoiceGroup(frame, *group, *choice);
            form.correctLayout->addWidget(group, height);
            ++count;
            correctTotal += height;
            frame.contentHeight += height;
        }
        if (count >= 1)
            form.correctSection->setText(count == 1 ? tr("Correct answer") : tr("Correct answers"));

        // With no choice made, or a correct one, there is nothing to put under the cross.
        if (!chosen || isCorrectChoice(*chosen)) {
            form.incorrectGroup->hide();
        } else {
            const int height = fillChoiceGroup(frame, *form.incorrect, *chosen);
            frame.contentHeight += height;
            // The two groups share the space in proportion to their heights: 300 against 100 gives
            // the correct side three quarters of the stretch.
            form.scrollLayout->setStretchFactor(form.correctGroup, correctTotal);
            form.scrollLayout->setStretchFactor(form.incorrectGroup, height);
        }
    } else {
        // These values are compared with display positions below, not with indexes into the choice
        // list. Without an answer record the selection is empty, so every correct choice ends up
        // as missed.
        const QList<int> selected = answerRecord ? answerRecord->choiceIndexes : QList<int>();
        int correctCount = 0;
        int wrongCount = 0;
        int correctTotal = 0;
        int incorrectTotal = 0;
        bool correctFilled = false;
        QList<QSharedPointer<TGenericDrillChoice>> missed;
        // Fills the form's ready-made group on the first call and appends a new group on each
        // later one. The flag is captured by reference and outlives the loop, so the missed
        // choices added afterwards carry on from the same state.
        const auto addCorrect = [&](const TGenericDrillChoice &choice) {
            int height = 0;
            if (!correctFilled) {
                correctFilled = true;
                height = fillChoiceGroup(frame, *form.correct, choice);
                form.correctLayout->setStretchFactor(form.correct, height);
            } else {
                TGenericTopicResultGroup *group = addListGroup(frame, form.correctList);
                height = fillChoiceGroup(frame, *group, choice);
                form.correctLayout->addWidget(group, height);
            }
            correctTotal += height;
            frame.contentHeight += height;
        };
        for (int position = 0; position < order.size(); ++position) {
            const QSharedPointer<TGenericDrillChoice> choice = choiceAtPosition(order, choices, position);
            if (!choice)
                continue;
            const bool chosen = selected.contains(position);
            if (isCorrectChoice(*choice)) {
                // Missed choices are held back so that they can follow the ones the student found,
                // under a heading of their own.
                if (!chosen) {
                    missed.append(choice);
                    continue;
                }
                addCorrect(*choice);
                ++correctCount;
            } else if (chosen) {
                int height = 0;
                // The first wrong choice uses the form's ready-made group; wrongCount must
                // therefore be raised only after this test.
                if (wrongCount == 0) {
                    height = fillChoiceGroup(frame, *form.incorrect, *choice);
                    form.incorrectLayout->setStretchFactor(form.incorrect, height);
                } else {
                    TGenericTopicResultGroup *group = addListGroup(frame, form.incorrectList);
                    height = fillChoiceGroup(frame, *group, *choice);
                    form.incorrectLayout->addWidget(group, height);
                }
                ++wrongCount;
                incorrectTotal += height;
                frame.contentHeight += height;
            }
        }
        if (correctCount >= 1)
            form.correctSection->setText(correctCount == 1 ? tr("Correct answer") : tr("Correct answers"));
        if (wrongCount >= 1)
            form.incorrectSection->setText(wrongCount == 1 ? tr("Incorrect answer") : tr("Incorrect answers"));

        if (!missed.isEmpty()) {
            // If the student found no correct choice, the section heading itself becomes the
            // missed heading and the first missed choice fills the ready-made group. If one of
            // three was found, a new label reading "Missed answers" goes below it, followed by two
            // new groups.
            QLabel *heading = correctCount > 0 ? new QLabel(form.correctList) : form.correctSection;
            heading->setText(missed.size() == 1 ? tr("Missed answer") : tr("Missed answers"));
            // The name is set before polishing so that style rules for it apply, and the size hint
            // is read only after that, since styling can change the font.
            heading->setObjectName(QStringLiteral("missedSection"));
            polish(heading);
            const int height = heading->sizeHint().height();
            correctTotal += height;
            if (heading != form.correctSection) {
                form.correctLayout->addWidget(heading, height);
                frame.contentHeight += height;
            }
            // Runs after the heading has been placed, because addCorrect appends to the end of the
            // same layout.
            for (const QSharedPointer<TGenericDrillChoice> &choice : std::as_const(missed))
                addCorrect(*choice);
        }

        if (wrongCount >= 1) {
            form.scrollLayout->setStretchFactor(form.correctGroup, correctTotal);
            form.scrollLayout->setStretchFactor(form.incorrectGroup, incorrectTotal);
        } else {
            form.incorrectGroup->hide();
        }
    }

    // The type doubles as the extract usage cast below. Zero means the prompt had nothing to play,
    // and the replay control is then left untouched.
    const int promptPlay = question->promptPlayType;
    if (promptPlay == 0)
        return;
    if (promptPlay == U::NotationPlay) {
        // Notation playback reuses the MIDI data the drill already holds, and only when it
        // contains events.
        if (playSMF && playSMF->eventCount() > 0)
            page.setPlaySources(nullptr, playSMF.data(), nullptr, true);
    } else {
        page.setQuestionExtract(question->extract(TQuestionExtract::TExtractUsage(promptPlay)));
    }
    page.setReplayQuestionVisible(true);
}

void TGenericDrillInfo::resultExtendedChoices(TResultPageMobile &, TGenericDrillResult &frame)
{
    Ui::TGenericTopicResult &form = *frame.form;
    // The tick and cross groups are not used here; each item instead gets its own icon in column
    // 0, with texts and feedback in column 1.
    form.correctGroup->hide();
    form.incorrectGroup->hide();
    auto *grid = new QGridLayout();
    form.scrollLayout->addLayout(grid);
    // Qt can report a negative spacing when the style gives no single value. Clamping it to zero
    // keeps it from shrinking the height total on each row.
    const int spacing = qMax(0, grid->verticalSpacing());
    QWidget *contents = form.scrollAreaWidgetContents;

    int row = 0;
    bool first = true;
    for (const TExtendedAnswerItem &item : std::as_const(extendedAnswerItems)) {
        // A line across both columns goes before each item but the first, so three items get two
        // lines.
        if (!first) {
            auto *line = new QFrame(contents);
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            polish(line);
            grid->addWidget(line, row, 0, 1, 2);
            frame.contentHeight += spacing + line->sizeHint().height();
            ++row;
        }
        first = false;

        auto *icon = new TLabelWidget(contents);
        // One icon covers the whole item: it is a tick only when all its parts are right.
        icon->setImageData(resultIconBytes(item.allRight));
        icon->setProperty("scale", 0.7);
        grid->addWidget(icon, row, 0, Qt::AlignLeft | Qt::AlignTop);

        // A right item takes two rows of text and a wrong one three, as the student's answer is
        // added only when it differs in result from the correct one. The icon shares the first of
        // these rows.
        QStringList texts{item.questionText, tr("Correct answer: ") + item.correctText};
        if (!item.allRight)
            texts.append(tr("Your answer: ") + item.answerText);
        for (const QString &text : std::as_const(texts)) {
            auto *label = new QLabel(contents);
            // Set before the polish call below, so that style rules selecting on this property
            // take effect and the size hints read afterwards reflect them.
            label->setProperty("style", QStringLiteral("topicInstructions"));
            label->setTextFormat(Qt::RichText);
            label->setText(text);
            polish(label);
            grid->addWidget(label, row, 1);
            frame.contentWidth = qMax(frame.contentWidth, label->sizeHint().width());
            frame.contentHeight += spacing + label->sizeHint().height();
            ++row;
        }

        for (const TExtendedAnswerItem::Answer &answer : item.answers) {
            // Works on a separate list, so appending the wrong choice does not alter the stored
            // item. Feedback for accepted choices therefore comes before that for the wrong one.
            QList<TQuestionChoicePtr> feedback = answer.accepted;
            if (answer.wrong)
                feedback.append(answer.wrong);
            for (const TQuestionChoicePtr &library : std::as_const(feedback)) {
                // Only the library choice is set, so the fields that carry media from the drill
                // keep their defaults and the group depends on the library's feedback.
                TGenericDrillChoice choice;
                choice.libraryChoice = library;
                auto *group = new TGenericTopicResultGroup(contents);
                const int height = fillChoiceGroup(frame, *group, choice);
                // Zero means there was nothing to show or loading failed. The group was never
                // added to the grid, so it can be deleted at once, and the row number stays put to
                // leave no gap.
                if (height == 0) {
                    group->hide();
                    delete group;
                    continue;
                }
                grid->addWidget(group, row, 1);
                grid->setRowStretch(row, height);
                frame.contentHeight += height + spacing;
                ++row;
            }
        }
    }
}

// Fills one group in a fixed order and returns its content height, or 0 when a part fails to load
// or nothing is shown. It raises the frame's content width itself but leaves the height total and
// the layout to the caller. The play bar comes first because its width is added to that of each
// image and notation.
int TGenericDrillInfo::fillChoiceGroup(TGenericDrillResult &frame, TGenericTopicResultGroup &group,
                                       const TGenericDrillChoice &choice)
{
    const QSharedPointer<TContentQuestion> &question = state.question;
    if (!question || !choice.libraryChoice)
        return 0;
    const TQuestionChoice &library = *choice.libraryChoice;
    const int extractType = question->choiceExtractType;
    // Asks the question whether this choice has a given kind of feedback; the four image and
    // notation slots below use it to decide what to load.
    const auto uses = [&](TQuestionExtract::TExtractUsage usage) {
        return question->choiceUsesExtractUsage(library, usage);
    };

    // Play bar.
    int playWidth = 0;
    // Audio or MIDI that served as the choice in the drill takes precedence over any separate
    // feedback playback. The branches are exclusive, so at most one source feeds the play bar.
    if (extractType == U::ChoiceDrillAudio || extractType == U::ChoiceDrillMidi) {
        playWidth = group.setPlayExtract(choice.playExtract);
    } else if (library.resultPlayType == U::ChoiceResultNotationPlay) {
        QSharedPointer<TNotationScore> score;
        // A score is needed only for playback here, so it is created on demand and never shown as
        // a notation.
        ensureNotation(score);
        const QString error = loadChoiceNotation(*score, U::ChoiceResultNotationPlay, choice, question);
        if (!error.isEmpty()) {
            IMessageRoutines::errorBox(&frame, tr("Could not load choice feedback play notation"), error);
            return 0;
        }
        score->defaultInstruments = question->playPianoInstead;
        playWidth = group.setPlayNotation(score);
    } else if (library.resultPlayType != 0) {
        playWidth = group.setPlayExtract(library.extract(TQuestionExtract::TExtractUsage(library.resultPlayType)));
    }
    // Tracks whether the group has any content yet; the caption and the final result depend on it.
    bool shown = playWidth > 0;

    const auto showImage = [&](bool second, const QByteArray &bytes, const TContentImageProperties &options) {
        if (bytes.isEmpty())
            return;
        const QSize size = second ? group.setImage2(bytes, question->minImageHeight, options)
                                  : group.setImage(bytes, question->minImageHeight, options);
        // An image 300 wide with an indent of 50 and a play bar of 40 needs 390. An invalid size
        // leaves the width alone, but the image still counts as shown.
        if (size.isValid())
            frame.contentWidth = qMax(frame.contentWidth, size.width() + frame.indent + playWidth);
        shown = true;
    };

    // Image.
    if (extractType == U::ChoiceDrillImage) {
        // A choice that was an image in the drill shows that same image again, with no load from
        // the store.
        showImage(false, choice.imageData, choice.imageProperties);
    } else if (uses(U::ChoiceResultImage)) {
        QByteArray bytes;
        TContentImageProperties options;
        if (!loadFeedbackImage(&frame, library, U::ChoiceResultImage, tr("Could not load choice feedback image"),
                               bytes, options))
            return 0;
        showImage(false, bytes, options);
    }

    // The notations: loaded from the choice's feedback extract and moved with the question.
    const auto loadShown = [&](TNotation &notation, TQuestionExtract::TExtractUsage usage, const QString &title,
                               const char *transposeFailed) {
        const QString error = loadChoiceNotation(notation, usage, choice, question);
        if (!error.isEmpty()) {
            IMessageRoutines::errorBox(&frame, title, error);
            return false;
        }
        // Feedback has to match the key the question was shown in, so it gets the same
        // transposition. Unlike a load error, a failure here is only logged and the untransposed
        // score is still displayed.
        if (appliedTranspose && appliedTranspose->required) {
            // A failed transposition leaves the score as it was.
            if (const std::optional<Transpose::Error> failed = Transpose::transposeScore(*appliedTranspose, notation))
                qCDebug(lcGenericTopic) << transposeFailed << failed->second;
        }
        return true;
    };
    const auto showScore = [&](TNotation &notation, bool second) {
        notation.MouseModeSet(TNotationMouseModeNS::SelectToPlay, false);
        notation.playMode = 15;
        notation.defaultInstruments = question->playPianoInstead;
        notation.setFrameShape(QFrame::NoFrame);
        // The playing and display options are set before the layout is redone, and the size is
        // asked for only afterwards.
        notation.Relayout();
        const QSize size = second ? group.showSecondNotation() : group.showNotation();
        // Allows 80 more than an image gets: a notation 400 wide with a play bar of 60 and an
        // indent of 50 needs 590.
        frame.contentWidth = qMax(frame.contentWidth, size.width() + playWidth + frame.indent + 80);
        shown = true;
    };
    const auto takeChordSettings = [&](TNotation &notation) {
        notation.jazzSymbolMap = state.jazzChordSymbols;
        // Without a drill the notation keeps the chord label options it already has.
        if (drill)
            notation.chordLabelOptions = drill->options.chordSymbolOptions();
    };

    // Notation.
    TNotation &notation = *group.notation();
    // Applied before a score is put in, so the chord settings are in place by the time showScore
    // lays it out.
    takeChordSettings(notation);
    if (extractType == U::ChoiceDrillNotation) {
        if (choice.drillNotation) {
            // This is the notation the drill itself displayed, so it is neither loaded nor
            // transposed again here.
            notation.Assign(*choice.drillNotation, true, false, true);
            showScore(notation, false);
        }
    } else if (uses(U::ChoiceResultNotationShow)) {
        if (!loadShown(notation, U::ChoiceResultNotationShow, tr("Could not load choice feedback show notation"),
                       "Transpose feedback choice notation failed"))
            return 0;
        showScore(notation, false);
    }

    // Second image.
    if (uses(U::ChoiceResultImage2)) {
        // The second image does not depend on what the choice was in the drill, so it can appear
        // beside either kind of first image.
        QByteArray bytes;
        TContentImageProperties options;
        if (!loadFeedbackImage(&frame, library, U::ChoiceResultImage2, tr("Could not load choice feedback second image"),
                               bytes, options))
            return 0;
        showImage(true, bytes, options);
    }

    // Second notation.
    TNotation &notation2 = *group.notation2();
    takeChordSettings(notation2);
    // Like the second image, this is tested whatever the extract type, and it follows the same
    // load, transpose and show steps as the first notation.
    if (uses(U::ChoiceResultNotationShow2)) {
        if (!loadShown(notation2, U::ChoiceResultNotationShow2, tr("Could not load choice feedback show second notation"),
                       "Transpose feedback choice second notation failed"))
            return 0;
        showScore(notation2, true);
    }

    // Feedback text.
    if (!library.feedbackText.isEmpty()) {
        // Duration tags are expanded first, using the US or the other rhythm terms, and the line
        // breaks are then adjusted in place on the finished text.
        QString text = TDuration::expandTags(library.feedbackText.text(), state.rhythmTerminologyUS);
        ensureHtmlLineBreaks(text);
        group.setMessage(text);
        shown = true;
    }

    // Caption.
    if (!choice.drillLabel.isEmpty()) {
        // The label is a fallback as well as an option: a choice with an image is captioned only
        // if the question asks for labels, while one with nothing else to show always gets its
        // caption.
        if (question->resultShowLabels || !shown)
            group.setCaption(choice.drillLabel);
    } else if (!shown) {
        // With neither content nor label the group is empty, and the zero tells the
        // extended-choice caller to discard it.
        return 0;
    }
    return group.contentHeight();
}
