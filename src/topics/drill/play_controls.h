#pragma once

#include <QtWidgets/QWidget>

class QToolButton;

// The play bar of a drill window: a Play button whose caption shows the plays left and a
// count of the plays the question allows. Clicking Play asks the drill form to play the
// question (drillPlayClicked); the form decides whether a play is left.
class TPlayControls : public QWidget
{
    Q_OBJECT

public:
    explicit TPlayControls(QWidget *parent = nullptr);
    ~TPlayControls() override;

    QString playText() const;
    // A caption shown beside the Play symbol; empty shows the symbol alone.
    void setPlayText(const QString &text);
    // The plays allowed, 0 for unlimited; starts the count of plays used afresh.
    void setMaxPlays(int plays);
    int maxPlays() const { return mMaxPlays; }
    int playsUsed() const { return mPlaysUsed; }
    QToolButton *playButton() const { return mPlayButton; }

Q_SIGNALS:
    void drillPlayClicked();

private:
    QToolButton *mPlayButton = nullptr;
    int mMaxPlays = 0;
    int mPlaysUsed = 0;
};
