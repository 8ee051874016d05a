#pragma once

#include <QtCore/QSharedPointer>
#include <QtCore/QSize>
#include <QtWidgets/QFrame>

#include <memory>

class QByteArray;
class QGridLayout;
class QLabel;
class TContentExtract;
class TContentImageProperties;
class TLabelWidget;
class TNotation;
class TNotationScore;
class TPlayControls;

namespace TCounterpoint {
class RulesFeedbackWidget;
}
namespace TPartWriting {
class RulesFeedbackWidget;
}

namespace Ui {
class GenericTopicResultGroup;
}

// One block of a result frame: a caption, a rich-text message, an image, a notation with
// the four-part and counterpoint rule summaries beside it, a second image and a second
// notation, stacked in one column with a play bar to their left. Every piece starts
// hidden; the result builder shows what the question needs. Each grid row's stretch
// records the height its content takes, so the builder can share a scroll area's space
// out in proportion (contentHeight).
class TGenericTopicResultGroup : public QFrame
{
    Q_OBJECT

public:
    explicit TGenericTopicResultGroup(QWidget *parent = nullptr);
    ~TGenericTopicResultGroup() override;

    // Nothing for an empty text.
    void setCaption(const QString &text);
    // The message is rich text from the content library; nothing for an empty text.
    void setMessage(const QString &text);
    // Shows the play bar on the extract or score; returns the room the bar takes to the
    // left of the group's pieces, 0 (and nothing changes) for a null pointer.
    int setPlayExtract(const QSharedPointer<TContentExtract> &extract);
    int setPlayNotation(const QSharedPointer<TNotationScore> &score);
    // Shows the image at its scaled size (scaledImageSize); the row takes at least
    // minimumHeight. Empty bytes, or bytes that are no image, give an invalid size and
    // leave the image hidden.
    QSize setImage(const QByteArray &bytes, int minimumHeight, const TContentImageProperties &options);
    QSize setImage2(const QByteArray &bytes, int minimumHeight, const TContentImageProperties &options);
    // Shows the notation, whose score the caller has loaded, at its preferred size and
    // returns that size.
    QSize showNotation();
    QSize showSecondNotation();
    // The height of what the group shows: the rows' heights, the caption row at least
    // as high as a shown play bar.
    int contentHeight() const;

    // The pieces, for the result builder: it loads the notations' scores and fills, shows
    // or hides the rule summaries itself.
    QGridLayout *gridLayout() const;
    TPlayControls *play() const;
    QLabel *label() const;
    QLabel *feedbackText() const;
    TLabelWidget *image() const;
    QWidget *notationGroup() const;
    TNotation *notation() const;
    TPartWriting::RulesFeedbackWidget *parwriRuleResults() const;
    TCounterpoint::RulesFeedbackWidget *counterpointRuleResults() const;
    TLabelWidget *image2() const;
    TNotation *notation2() const;

private:
    QSize showImage(int row, const QByteArray &bytes, int minimumHeight, const TContentImageProperties &options);
    int showPlayControls();

    std::unique_ptr<Ui::GenericTopicResultGroup> ui;
};
