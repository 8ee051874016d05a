#pragma once

#include <QtWidgets/QFrame>

#include <memory>

namespace Ui {
class BeamGrouping;
}

// Shows and edits how the beaming units of a bar (quavers, or semiquavers in sixteenth
// metres) are grouped under beams, as a line of letters with a space between groups
// ("QQQ QQQ" for 3,3). The user can only split and join groups.
class TBeamGroupingWidget : public QFrame
{
    Q_OBJECT

public:
    explicit TBeamGroupingWidget(QWidget *parent = nullptr);
    ~TBeamGroupingWidget() override;

    // Shows the grouping text (group sizes in units, "3,3") in a bar of the time
    // signature; an empty text, or one that yields no group, shows the metre's default
    // grouping. The index of the caller's list is not used.
    void setTimeSig(int timeSigNum, int index, const QString &grouping);
    // The edited grouping as a grouping text; empty for an empty line.
    QString grouping() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    std::unique_ptr<Ui::BeamGrouping> ui;
    QString defaultLetters;
};
