#pragma once

#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

// Where a widget stands on the screen and at what size, and the first place it moved to
// while it was watched, with the text a label beside it showed then: for a form whose
// staff must stay still while the texts around it change. The caller serves the events
// between looks.
class TWidgetPlaceWatch
{
public:
    explicit TWidgetPlaceWatch(QWidget *widget, const QLabel *shown = nullptr)
        : mWidget(widget)
        , mShown(shown)
        , mPlace(place())
    {
    }

    bool watching() const { return mWidget && mWidget->isVisible(); }

    void look()
    {
        const QRect now = place();
        if (!mMoved.isEmpty() || now == mPlace)
            return;
        mMoved = QStringLiteral("it went from y %1, height %2 to y %3, height %4, showing \"%5\"")
                     .arg(mPlace.y())
                     .arg(mPlace.height())
                     .arg(now.y())
                     .arg(now.height())
                     .arg(mShown ? mShown->text() : QString());
    }

    // Empty while the widget has stayed where it was.
    QString moved() const { return mMoved; }

private:
    QRect place() const { return mWidget ? QRect(mWidget->mapToGlobal(QPoint()), mWidget->size()) : QRect(); }

    QPointer<QWidget> mWidget;
    QPointer<const QLabel> mShown;
    QRect mPlace;
    QString mMoved;
};
