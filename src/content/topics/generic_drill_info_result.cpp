// The result frame of an answered library question: the frame is put on the shared result
// page, filled by the builder of the question type and sized for the page.

#include "content/files/content_extract.h"
#include "content/library/content_question.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_drill_result.h"
#include "content/topics/generic_topic.h"
#include "core/text/text_helpers.h"
#include "forms/results/result_form.h"
#include "notation/part/notation_part.h"
#include "notation/measure/notation_measure.h"
#include "notation/widget/notation_widget.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/drill/extract_video_link.h"
#include "widget/controls/label_widget.h"
#include "widget/drill_result/generic_topic_result_group.h"
#include "widget/forms/dpi_scale.h"
#include "widget/video/web_video_player.h"

#include "ui_generic_drill_result.h"

#include <QtCore/QLoggingCategory>

#include <algorithm>
#include <cmath>

namespace {

using Q = TDrill::Question;

// x rounded half away from zero.
int R(double x)
{
    return int(std::lround(x));
}

// Every result group below correctList gets its content height as its stretch.
void stretchCorrectGroups(Ui::TGenericTopicResult &form)
{
    // findChildren searches all descendants of correctList, so groups that a builder added at run
    // time, as resultBeaming does, are found too. setStretchFactor ignores a widget that does not
    // lie directly in correctLayout, so a more deeply nested group is passed over.
    const QList<TGenericTopicResultGroup *> groups = form.correctList->findChildren<TGenericTopicResultGroup *>();
    for (TGenericTopicResultGroup *group : groups)
        form.correctLayout->setStretchFactor(group, group->contentHeight());
}

// Fills captions alone and leaves contentWidth and contentHeight as they are; resultForm then gets
// the size of this result from the size hint of scrollLayout.
void resultEnterText(TGenericDrillInfo &engine, TGenericDrillResult &frame)
{
    Ui::TGenericTopicResult &form = *frame.form;
    const QStringList &answers = engine.state.correctAnswers;
    // The accepted answers and the student's text show exactly as typed: neither is markup.
    form.correct->label()->setTextFormat(Qt::PlainText);
    form.correct->setCaption(joinWithOr(answers));
    // Exactly one accepted answer gives the singular heading; an empty list gets the plural one.
    form.correctSection->setText(answers.size() == 1 ? TGenericDrillInfo::tr("Correct answer")
                                                     : TGenericDrillInfo::tr("Correct answers"));
    // Hiding the group has a second effect: resultForm reads the hidden state afterwards and adds
    // the smaller height allowance.
    if (engine.drill->correct) {
        form.incorrectGroup->hide();
        return;
    }
    form.incorrect->label()->setTextFormat(Qt::PlainText);
    form.incorrect->setCaption(engine.answerRecord ? engine.answerRecord->text : QString());
}

// Shows the correct key signature and, after a wrong answer, the student's one below its own
// message. Without correctNotation the group's notation is laid out and shown as the form created
// it.
void resultEnterKeySig(TGenericDrillInfo &engine, TGenericDrillResult &frame)
{
    Ui::TGenericTopicResult &form = *frame.form;
    TNotation *correct = form.correct->notation();
    if (engine.correctNotation)
        correct->Assign(*engine.correctNotation, true, false, true);
    correct->Relayout();
    form.correct->showNotation();
    if (engine.drill->correct) {
        form.correct->setMessage(engine.state.textOptions.feedbackCorrect);
        frame.contentHeight = form.correct->contentHeight();
        form.incorrectGroup->hide();
        return;
    }
    form.incorrect->setMessage(engine.state.textOptions.feedbackIncorrect);
    TNotation *answer = form.incorrect->notation();
    if (engine.answerNotation)
        answer->Assign(*engine.answerNotation, true, false, true);
    // The first measure of the first part carries the assessed key signature, so both must exist.
    // The call works on the notation that is shown, not on answerNotation, and comes before
    // Relayout. The two counts are needed for the call but are not used afterwards.
    if (engine.correctNotation && answer->PartCount() > 0 && answer->Part(0)->MeasureCount() > 0) {
        int total = 0;
        int wrong = 0;
        answer->Part(0)->MeasureAt(0)->keySig.assess(engine.correctNotation->KeySigGet(), total, wrong);
    }
    answer->Relayout();
    form.incorrect->showNotation();
    frame.contentHeight += form.incorrect->contentHeight();
    // The groups share the free height in proportion to their content: heights of 200 and 100 give
    // a ratio of 2 to 1.
    form.scrollLayout->setStretchFactor(form.correctGroup, form.correct->contentHeight());
    form.scrollLayout->setStretchFactor(form.incorrectGroup, form.incorrect->contentHeight());
}

} // namespace

// Works in a fixed order: set up the form, let one builder fill it and add to contentWidth and
// contentHeight, distribute the stretches, activate the layouts, and take the preferred size last,
// when nothing changes the content any more.
QWidget *TGenericDrillInfo::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(drill, parent);
    auto *frame = new TGenericDrillResult(page);
    Ui::TGenericTopicResult &form = *frame->form;
    form.setupUi(frame);
    // The video's place stays empty unless the question has a feedback video.
    form.videoGroup->hide();

    form.correct->notation()->ScrollAreaFollow(form.scrollArea);
    form.incorrect->notation()->ScrollAreaFollow(form.scrollArea);
    form.correctIcon->setImageData(resultIconBytes(true));
    form.incorrectIcon->setImageData(resultIconBytes(false));
    const double scale = dpiScaleForDevice(page);
    // The extra width that resultNotate reserves after a wrong answer, cut to whole pixels: 75 at
    // a scale of 1.5, and 0 for a correct answer.
    frame->indent = drill->correct ? 0 : int(50 * scale);

    // Builders such as resultNotate dereference state.question without a check, so the -1 for a
    // missing question must stay different from every question type and end in the default branch.
    const int type = state.question ? state.question->questionType : -1;
    const bool later = drill->evaluateLater;
    if (later || type == Q::Presentation) {
        form.message->setText(later ? drill->feedbackText : tr("No feedback for this question type."));
        form.message->show();
        form.scrollArea->hide();
        // The style has to be applied first, or the size hint could be measured with a font other
        // than the one shown.
        form.message->ensurePolished();
        const QSize hint = form.message->sizeHint();
        frame->contentWidth = std::max(frame->contentWidth, hint.width());
        frame->contentHeight = std::max(frame->contentHeight, hint.height());
    } else {
        form.message->hide();
        addFeedbackVideo(*page, *frame);
        switch (type) {
        case Q::MultipleChoice:
            resultMultipleChoice(*page, *frame);
            break;
        case Q::EnterText:
            resultEnterText(*this, *frame);
            break;
        case Q::UpdateNotation:
            resultNotate(*page, *frame);
            break;
        case Q::HighlightNotation:
            resultHighlight(*page, *frame);
            break;
        case Q::EnterChordSymbols:
        case Q::EnterNotationText:
            resultChordSymbols(*page, *frame);
            break;
        case Q::Tap:
            resultTapping(*page, *frame);
            break;
        case Q::EnterBeaming:
            resultBeaming(*page, *frame);
            break;
        case Q::EnterBarLines:
            resultBarLines(*page, *frame);
            break;
        case Q::EnterKeySig:
            resultEnterKeySig(*this, *frame);
            break;
        case Q::FourPartWriting:
            resultFourPart(*page, *frame);
            break;
        case Q::ExtendedChoices:
            resultExtendedChoices(*page, *frame);
            break;
        case Q::Counterpoint:
            resultCounterpoint(*page, *frame);
            break;
        default:
            // Note entry, note names, rhythm counting, creative and recorded answers show
            // only the common parts.
            break;
        }
    }

    // An answer to be evaluated later shows just its message, whose height is already in
    // contentHeight. isHidden reports an explicit hide and so works before the page is on screen,
    // where isVisible would be false for every child.
    if (!later) {
        stretchCorrectGroups(form);
        frame->contentHeight += form.incorrectGroup->isHidden() ? 60 : 120;
    }
    // The builders have shown, hidden and added widgets, so cached sizes are dropped before the
    // hint is read below.
    form.scrollLayout->invalidate();
    form.scrollLayout->activate();
    form.mainLayout->activate();

    page->setCustomWidget(frame, QString());
    const QSize scrollHint = form.scrollLayout->sizeHint();
    // The larger of the builder's figure and the layout's hint wins: with 640 and 500 the page
    // becomes 740 wide. The height works alike, with the scaled image size in place of the margin.
    const int width = std::max(frame->contentWidth, scrollHint.width()) + 100;
    const int height = page->scaledImageSize() + std::max(frame->contentHeight, scrollHint.height());
    page->setPreferredSize(width, height);
    qCDebug(lcGenericTopic) << "TGenericDrillInfo::resultForm #2: preferred size" << page->preferredSize()
                            << "framePref" << frame->contentWidth << frame->contentHeight << "scrollContentsMin"
                            << scrollHint;
    return page;
}

// Returns early without a question or a video extract, which leaves the video group hidden as
// resultForm set it.
void TGenericDrillInfo::addFeedbackVideo(TResultPageMobile &page, TGenericDrillResult &frame)
{
    const QSharedPointer<TContentExtract> extract =
        state.question ? state.question->extract(TQuestionExtract::DrillVideo) : QSharedPointer<TContentExtract>();
    if (!extract)
        return;
    auto *player = new TWebVideoPlayer(&frame);
    frame.videoPlayer = player;
    player->setObjectName(QStringLiteral("feedbackVideo"));
    frame.form->videoLayout->insertWidget(0, player, 0, Qt::AlignRight);
    QObject::connect(player, &TWebVideoPlayer::clicked, player, &TWebVideoPlayer::play);
    // The player is also the context object of the connection, so Qt drops the connection when the
    // player is destroyed and a page that lives longer cannot call it.
    QObject::connect(&page, &TResultPageMobile::playVideo, player, [player] { player->play(); });
    const int width = R(240 * dpiScaleForDevice(&page));
    // The picture is 9/16 as high as it is wide, with 20 pixels added. At a scale of 1.5 the width
    // is 360, and 202.5 is rounded to 203, which gives a height of 223.
    player->setFixedSize(width, R(width * 0.5625) + 20);
    // An extract without a link still shows the player, with no video loaded.
    if (const auto link = videoLink(*extract))
        player->loadVideo(*link, false);
    frame.form->videoGroup->show();
}
