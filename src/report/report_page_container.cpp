#include "report/report_page_container.h"

#include "report/report_preview_output.h"

#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>
#include <QtWidgets/QScrollBar>

namespace {

constexpr int pageGap = 12;

} // namespace

// The pages drawn at the container's scale; only the pages in the exposed area are played.
class TReportPageView : public QWidget
{
public:
    explicit TReportPageView(TReportPageContainer *container)
        : QWidget(container)
        , mContainer(container)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // The top of page index (from 0) in the view, in pixels.
    int pageTop(int index) const
    {
        if (mContainer->mSinglePage)
            return pageGap;
        const double factor = mContainer->pixelsPerPoint();
        int top = pageGap;
        for (int i = 0; i < index; ++i)
            top += qCeil(mContainer->mOutput->pageSize(i).height() * factor) + pageGap;
        return top;
    }

    QSize contentSize() const
    {
        TReportPreviewOutput *output = mContainer->mOutput;
        if (!output || output->pageCount() == 0)
            return QSize(0, 0);
        const double factor = mContainer->pixelsPerPoint();
        int width = 0;
        int first = mContainer->mSinglePage ? mContainer->mCurrentPage - 1 : 0;
        int last = mContainer->mSinglePage ? first : output->pageCount() - 1;
        for (int i = first; i <= last; ++i)
            width = qMax(width, qCeil(output->pageSize(i).width() * factor));
        const int height = pageTop(last) + qCeil(output->pageSize(last).height() * factor) + pageGap;
        return QSize(width + 2 * pageGap, height);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().color(QPalette::Dark));
        TReportPreviewOutput *output = mContainer->mOutput;
        if (!output)
            return;
        const double factor = mContainer->pixelsPerPoint();
        const int first = mContainer->mSinglePage ? mContainer->mCurrentPage - 1 : 0;
        const int last = mContainer->mSinglePage ? first : output->pageCount() - 1;
        int top = pageTop(first);
        for (int i = first; i <= last && i < output->pageCount(); ++i) {
            const QSizeF size = output->pageSize(i) * factor;
            const QRect pageRect(pageGap, top, qCeil(size.width()), qCeil(size.height()));
            if (pageRect.intersects(event->rect())) {
                painter.fillRect(pageRect, Qt::white);
                painter.save();
                painter.setClipRect(pageRect);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setRenderHint(QPainter::TextAntialiasing);
                painter.translate(pageRect.topLeft());
                painter.scale(factor, factor);
                // A widget's painter starts with the widget's colours; the page was recorded
                // from a painter's defaults, and draws with them wherever it sets no pen.
                painter.setPen(QPen());
                output->page(i).play(&painter);
                painter.restore();
            }
            top += pageRect.height() + pageGap;
            if (top > event->rect().bottom())
                break;
        }
    }

private:
    TReportPageContainer *mContainer;
};

TReportPageContainer::TReportPageContainer(QWidget *parent)
    : QScrollArea(parent)
    , mView(new TReportPageView(this))
{
    setWidget(mView);
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
}

double TReportPageContainer::pixelsPerPoint() const
{
    return logicalDpiX() / 72.0 * mScale;
}

void TReportPageContainer::setOutput(TReportPreviewOutput *output)
{
    mOutput = output;
    mCurrentPage = 1;
    updateView();
}

void TReportPageContainer::setScaleFactor(double scale)
{
    mScale = qBound(0.1, scale, 8.0);
    updateView();
}

void TReportPageContainer::setSinglePage(bool single)
{
    mSinglePage = single;
    updateView();
}

void TReportPageContainer::showPage(int n)
{
    if (!mOutput || mOutput->pageCount() == 0)
        return;
    mCurrentPage = qBound(1, n, mOutput->pageCount());
    updateView();
    verticalScrollBar()->setValue(mSinglePage ? 0 : mView->pageTop(mCurrentPage - 1) - pageGap);
}

void TReportPageContainer::updateView()
{
    if (mOutput && mCurrentPage > mOutput->pageCount())
        mCurrentPage = qMax(1, mOutput->pageCount());
    mView->resize(mView->contentSize());
    mView->update();
}
