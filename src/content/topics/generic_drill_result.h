#pragma once

#include <QtCore/QByteArray>
#include <QtWidgets/QFrame>

#include <memory>

class QHideEvent;
class TWebVideoPlayer;

namespace Ui {
class TGenericTopicResult;
}

// The result frame of an answered library question: a message, or the correct answer under
// a tick and the student's answer under a cross, with an optional feedback video above
// them, in a scroll area. The library engine builds it for the shared result page, which
// owns it from then on; everything it shows is copied into its widgets.
class TGenericDrillResult : public QFrame
{
    Q_OBJECT

public:
    explicit TGenericDrillResult(QWidget *parent = nullptr);
    ~TGenericDrillResult() override;

    TGenericDrillResult(const TGenericDrillResult &) = delete;
    TGenericDrillResult &operator=(const TGenericDrillResult &) = delete;

    // 0 after a correct answer, else 50 × the page's UI scale: the room that choice
    // feedback and updated notations take beside the tick and cross.
    int indent = 0;
    // The running total of the heights of what the frame shows.
    int contentHeight = 0;
    // The widest thing the frame shows.
    int contentWidth = 0;
    std::unique_ptr<Ui::TGenericTopicResult> form;
    // The feedback video, a child of the frame; null without one.
    TWebVideoPlayer *videoPlayer = nullptr;

protected:
    // Stops and releases the video player.
    void hideEvent(QHideEvent *event) override;
};

// The tick (correct true) or the cross of the result frames, read from the resources;
// empty when the file cannot be read.
QByteArray resultIconBytes(bool correct);
