// The result frame of an answered library question.

#include "content/topics/generic_drill_result.h"

#include "core/file/file_helpers.h"
#include "widget/video/web_video_player.h"

#include "ui_generic_drill_result.h"

#include <QtGui/QHideEvent>

// Builds the frame with a form object it owns, drops the feedback video when the frame is hidden,
// and reads the icon that marks an answer right or wrong.
TGenericDrillResult::TGenericDrillResult(QWidget *parent)
    : QFrame(parent)
    , form(std::make_unique<Ui::TGenericTopicResult>())
{
}

// Defined here because the unique_ptr needs the complete form type, which only the generated
// header supplies.
TGenericDrillResult::~TGenericDrillResult() = default;

void TGenericDrillResult::hideEvent(QHideEvent *event)
{
    // Clearing the pointer makes a repeated hide harmless; deleteLater postpones the deletion
    // until control is back in the event loop.
    if (videoPlayer) {
        videoPlayer->stopVideo();
        videoPlayer->deleteLater();
        videoPlayer = nullptr;
    }
    QFrame::hideEvent(event);
}

QByteArray resultIconBytes(bool correct)
{
    return readFileBytes(correct ? QStringLiteral(":/images/misc_icons/tick.svg")
                                 : QStringLiteral(":/images/misc_icons/cross.svg"));
}
