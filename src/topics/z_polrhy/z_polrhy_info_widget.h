#pragma once

#include <QtWidgets/QFrame>

#include <memory>

class TNotation;
class TPlayControls;

namespace Ui {
class TZPolRhyInfo;
}

// The polyrhythm panel of lesson pages: the polyrhythm patterns of the reference table in
// a list, the chosen one as a two-part score (right hand above, left hand below, each on
// its drum), played the chosen number of times in a row.
class TZPolRhyInfoWidget : public QFrame
{
    Q_OBJECT

public:
    static constexpr int RightHandDrum = 39;
    static constexpr int LeftHandDrum = 56;

    // The rhythm terminology names the note values (TDuration::Terminology).
    explicit TZPolRhyInfoWidget(int terminology, QWidget *parent = nullptr);
    ~TZPolRhyInfoWidget() override;

    int terminology() const { return mTerminology; }
    TNotation *notation() const;
    TPlayControls *playControls() const;
    // The shown pattern played the chosen number of times, as a standard MIDI file.
    QByteArray playData() const;

public slots:
    void on_patterns_currentRowChanged(int row);
    void on_playControls_aboutToPlay();

private:
    int mTerminology = 0;
    std::unique_ptr<Ui::TZPolRhyInfo> ui;
};
