#pragma once

#include <QtWidgets/QGroupBox>

#include <memory>

class QButtonGroup;

namespace Ui {
class select_starting_pitch;
}

// How a question's starting pitch is given: the tonic note (1), the tonic chord (0) or a
// perfect cadence (2), the checked id of the button group; -1 while none is chosen.
class TSelectStartingPitch : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(bool showNote READ showNote WRITE setShowNote)

public:
    enum Choice {
        TonicChord = 0,
        TonicNote = 1,
        PerfectCadence = 2
    };

    explicit TSelectStartingPitch(QWidget *parent = nullptr);
    ~TSelectStartingPitch() override;

    QButtonGroup *buttonGroup() const { return mGroup; }
    bool showNote() const;
    void setShowNote(bool show);

private:
    std::unique_ptr<Ui::select_starting_pitch> ui;
    QButtonGroup *mGroup = nullptr;
};
