/*
 * Fills and measures the pieces of one result block. The constructor builds the form and hides the
 * pieces. Later a setter or show method makes its widget visible and stores the height it needs as
 * the stretch factor of its grid row. contentHeight reads those stretches back, so the row
 * stretches serve as the shared record of heights. Text and image setters given empty input return
 * before touching their widget, and the row keeps what it had.
 */
#include "widget/drill_result/generic_topic_result_group.h"

#include "ui_generic_topic_result_group.h"
#include "widget/content/scaled_image_size.h"
#include "widget/helpers/safe_label.h"

#include <QtWidgets/QStyle>

namespace {

// These values go to setRowStretch and rowStretch as grid row numbers, so their order has to match
// the rows of the form. RowCount is 6 and bounds the loops; a new row belongs before it.
enum Row { CaptionRow, MessageRow, ImageRow, NotationRow, Image2Row, Notation2Row, RowCount };

// Takes the style off the widget and applies it again, so that its look is worked out afresh for
// its current state.
void polish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace

TGenericTopicResultGroup::TGenericTopicResultGroup(QWidget *parent)
    : QFrame(parent)
    , ui(std::make_unique<Ui::GenericTopicResultGroup>())
{
    ui->setupUi(this);
    // The caption (a choice's label) and the message are rich text from the content library.
    openLabelLinksSafely(ui->label);
    openLabelLinksSafely(ui->feedbackText);
    ui->notation->SizeToContentsSet(true);
    // A floor for both images until showImage replaces it with the scaled size.
    ui->image->setMinimumHeight(100);
    ui->image2->setMinimumHeight(100);
    // The casts give the braced list one element type; with mixed pointer types the loop would not
    // compile. A piece left out of this list would show from the start.
    for (QWidget *piece : {static_cast<QWidget *>(ui->image), static_cast<QWidget *>(ui->image2),
                           static_cast<QWidget *>(ui->label), static_cast<QWidget *>(ui->notation),
                           static_cast<QWidget *>(ui->counterpointRuleResults),
                           static_cast<QWidget *>(ui->parwriRuleResults), ui->notationGroup,
                           static_cast<QWidget *>(ui->notation2), static_cast<QWidget *>(ui->play),
                           static_cast<QWidget *>(ui->feedbackText)})
        piece->hide();
    // Stretch 0 means that a row holds nothing yet; contentHeight adds these numbers up.
    for (int row = 0; row < RowCount; ++row)
        ui->gridLayout->setRowStretch(row, 0);
}

TGenericTopicResultGroup::~TGenericTopicResultGroup() = default;

void TGenericTopicResultGroup::setCaption(const QString &text)
{
    if (text.isEmpty())
        return;
    ui->label->setText(safeLabelText(text));
    ui->label->show();
    polish(ui->label);
    // The size hint is read after polish, because the style can change the font and with it the
    // height.
    ui->gridLayout->setRowStretch(CaptionRow, ui->label->sizeHint().height());
}

void TGenericTopicResultGroup::setMessage(const QString &text)
{
    if (text.isEmpty())
        return;
    // Set explicitly, so that Qt does not guess from the text whether it is plain or rich.
    ui->feedbackText->setTextFormat(Qt::RichText);
    ui->feedbackText->setText(safeLabelText(text));
    ui->feedbackText->show();
    polish(ui->feedbackText);
    ui->gridLayout->setRowStretch(MessageRow, ui->feedbackText->sizeHint().height());
}

int TGenericTopicResultGroup::setPlayExtract(const QSharedPointer<TContentExtract> &extract)
{
    if (!extract)
        return 0;
    ui->play->updateButtonStyle();
    ui->play->setExtract(extract);
    return showPlayControls();
}

int TGenericTopicResultGroup::setPlayNotation(const QSharedPointer<TNotationScore> &score)
{
    if (!score)
        return 0;
    ui->play->updateButtonStyle();
    ui->play->setNotation(score);
    return showPlayControls();
}

// Shared end of both play setters. The width is taken after polish: a hint of 40 and a spacing of
// 6 give 46.
int TGenericTopicResultGroup::showPlayControls()
{
    ui->play->show();
    polish(ui->play);
    return ui->play->minimumSizeHint().width() + ui->gridLayout->verticalSpacing();
}

QSize TGenericTopicResultGroup::setImage(const QByteArray &bytes, int minimumHeight,
                                         const TContentImageProperties &options)
{
    return showImage(ImageRow, bytes, minimumHeight, options);
}

QSize TGenericTopicResultGroup::setImage2(const QByteArray &bytes, int minimumHeight,
                                          const TContentImageProperties &options)
{
    return showImage(Image2Row, bytes, minimumHeight, options);
}

// Serves both image rows; a row other than ImageRow means the second image.
QSize TGenericTopicResultGroup::showImage(int row, const QByteArray &bytes, int minimumHeight,
                                          const TContentImageProperties &options)
{
    if (bytes.isEmpty())
        return QSize();
    TLabelWidget *label = row == ImageRow ? ui->image : ui->image2;
    const QSize size = scaledImageSize(label, bytes, options);
    // Leaves before the label is shown or the row gets a stretch, so a failed image adds no
    // height.
    if (!size.isValid())
        return size;
    label->setMinimumSize(size);
    label->show();
    // An image 80 high with a minimum of 120 records 120 for the row, while the label's minimum
    // and the returned size stay at 80.
    ui->gridLayout->setRowStretch(row, qMax(size.height(), minimumHeight));
    return size;
}

QSize TGenericTopicResultGroup::showNotation()
{
    // The constructor hid the notation and its group separately, so both are shown here.
    ui->notation->show();
    ui->notationGroup->show();
    ui->notation->setMinimumSize(ui->notation->PreferredWidth(false), ui->notation->PreferredHeight(false));
    // Reads back the minimum height set just above, so the two lines must keep this order.
    ui->gridLayout->setRowStretch(NotationRow, ui->notation->minimumHeight());
    return ui->notation->minimumSize();
}

QSize TGenericTopicResultGroup::showSecondNotation()
{
    ui->notation2->show();
    ui->notation2->setMinimumSize(ui->notation2->PreferredWidth(false), ui->notation2->PreferredHeight(false));
    ui->gridLayout->setRowStretch(Notation2Row, ui->notation2->minimumHeight());
    return ui->notation2->minimumSize();
}

// The caption row is left out of the sum, because the play bar may be taller than it. With caption
// 20, message 30, image 100 and a bar of 40, the result is 130 + 40 = 170.
int TGenericTopicResultGroup::contentHeight() const
{
    int height = 0;
    for (int row = MessageRow; row < RowCount; ++row)
        height += ui->gridLayout->rowStretch(row);
    int top = ui->gridLayout->rowStretch(CaptionRow);
    // isHidden looks at the bar's own flag, so the height is right even before the group is on
    // screen; isVisible would be false then.
    if (!ui->play->isHidden())
        top = qMax(top, ui->play->minimumSizeHint().expandedTo(ui->play->minimumSize()).height());
    return height + top;
}

// The widgets stay owned by the group. A caller that shows a piece through these pointers must set
// the row's stretch itself if contentHeight is to count it.
QGridLayout *TGenericTopicResultGroup::gridLayout() const { return ui->gridLayout; }
TPlayControls *TGenericTopicResultGroup::play() const { return ui->play; }
QLabel *TGenericTopicResultGroup::label() const { return ui->label; }
QLabel *TGenericTopicResultGroup::feedbackText() const { return ui->feedbackText; }
TLabelWidget *TGenericTopicResultGroup::image() const { return ui->image; }
QWidget *TGenericTopicResultGroup::notationGroup() const { return ui->notationGroup; }
TNotation *TGenericTopicResultGroup::notation() const { return ui->notation; }
TPartWriting::RulesFeedbackWidget *TGenericTopicResultGroup::parwriRuleResults() const { return ui->parwriRuleResults; }
TCounterpoint::RulesFeedbackWidget *TGenericTopicResultGroup::counterpointRuleResults() const
{
    return ui->counterpointRuleResults;
}
TLabelWidget *TGenericTopicResultGroup::image2() const { return ui->image2; }
TNotation *TGenericTopicResultGroup::notation2() const { return ui->notation2; }
