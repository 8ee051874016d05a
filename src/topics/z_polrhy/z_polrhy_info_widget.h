#pragma once

#include <QtWidgets/QFrame>

// The polyrhythm panel of lesson pages: the polyrhythm patterns with their right- and left-hand
// notation, played with repetitions.
// For now the panel is empty; its contents come with its topic.
class TZPolRhyInfoWidget : public QFrame
{
    Q_OBJECT

public:
    // The rhythm terminology names the note values (TDuration::Terminology).
    explicit TZPolRhyInfoWidget(int terminology, QWidget *parent = nullptr);

    int terminology() const { return mTerminology; }

private:
    int mTerminology = 0;
};
