#pragma once

#include <QtWidgets/QStackedWidget>

// A stacked widget whose size hints can follow the current page instead of the largest.
class TStackedWidget : public QStackedWidget
{
    Q_OBJECT
    Q_PROPERTY(bool adjustSizeToCurrent READ adjustSizeToCurrent WRITE setFitCurrentPage)

public:
    explicit TStackedWidget(QWidget *parent = nullptr);

    bool adjustSizeToCurrent() const { return mAdjustSizeToCurrent; }
    void setFitCurrentPage(bool on);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void invalidateLayout();

    bool mAdjustSizeToCurrent = false;
};
