#include "topics/level_editor/durations_header.h"

#include "notation/widgets/notation_duration_picker.h"

namespace {

// Note value codes of the columns, longest first.
constexpr int ColumnNoteValues[TDurationsHeader::ColumnCount] = {5, 1, 2, 4, 8, 16, 32};
constexpr int PictureBottomMargin = 4;
// Glyph 0: the note drawn as an event, without dots.
constexpr int SingleNote = 0;

} // namespace

TDurationsHeader::TDurationsHeader(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    createPictures();
}

TDurationsHeader::~TDurationsHeader() = default;

void TDurationsHeader::setZoom(int zoom)
{
    if (zoom == mZoom)
        return;
    mZoom = zoom;
    // The old pictures may be in the middle of painting: they go after the current event.
    for (TNotationDuration *picture : std::as_const(mPictures))
        picture->deleteLater();
    mPictures.clear();
    createPictures();
    viewport()->update();
}

TNotationDuration *TDurationsHeader::picture(int column) const
{
    return column >= 0 && column < mPictures.size() ? mPictures.at(column) : nullptr;
}

void TDurationsHeader::createPictures()
{
    for (int noteValue : ColumnNoteValues) {
        auto *picture = new TNotationDuration(this, SingleNote, PictureBottomMargin, mZoom, noteValue, false);
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        picture->hide();
        mPictures.append(picture);
    }
}

void TDurationsHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    TNotationDuration *note = picture(logicalIndex);
    if (!note)
        return;
    note->move(rect.left() + (rect.width() - note->width()) / 2,
               rect.bottom() - note->height() - PictureBottomMargin);
    note->show();
}
