#pragma once

#include <QtWidgets/QFrame>

class TWindowFlagsHelper;

// The frame of every floating instrument window and of the mixer. It remembers whether
// the screen devices want it shown, apart from whether it is visible at the moment.
class TToolWindow : public QFrame
{
    Q_OBJECT

public:
    TToolWindow(QWidget *parent, Qt::WindowFlags flags);

    bool isShown() const { return mShown; }
    void setShown(bool shown);
    TWindowFlagsHelper *flagsHelper() const { return mFlagsHelper; }

private:
    TWindowFlagsHelper *mFlagsHelper;
    bool mShown = false;
};
