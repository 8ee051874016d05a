#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QScrollArea>

class TReportPreviewOutput;
class TReportPageView;

// Shows the pages of a preview output: one page at a time (single-page view) or all pages
// one below the other, at a scale factor (1.0 = 100 %, a point drawn as a point of the
// screen).
class TReportPageContainer : public QScrollArea
{
    Q_OBJECT

public:
    explicit TReportPageContainer(QWidget *parent = nullptr);

    TReportPreviewOutput *output() const { return mOutput; }
    void setOutput(TReportPreviewOutput *output);
    int currentPage() const { return mCurrentPage; }
    // Shows page n (from 1).
    void showPage(int n);
    bool singlePage() const { return mSinglePage; }
    void setSinglePage(bool single);
    double scaleFactor() const { return mScale; }
    void setScaleFactor(double scale);

    // Device pixels per point at the current scale.
    double pixelsPerPoint() const;

private:
    friend class TReportPageView;
    void updateView();

    QPointer<TReportPreviewOutput> mOutput;
    TReportPageView *mView;
    int mCurrentPage = 1;
    bool mSinglePage = true;
    double mScale = 1.0;
};
