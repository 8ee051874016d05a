#pragma once

#include "widget/controls/group_box.h"

#include <memory>

class TLevelScale;

namespace Ui {
class selectDirections;
}

// The directions in which a level's scales are played: ascending, descending and
// ascending then descending, in any combination (the scale block's own check refuses
// none). The third choice can be hidden; a hidden box keeps its value.
class TSelectDirections : public TGroupBox
{
    Q_OBJECT
    Q_PROPERTY(bool showUpDown READ showUpDown WRITE setShowUpDown)

public:
    explicit TSelectDirections(QWidget *parent = nullptr);
    ~TSelectDirections() override;

    bool showUpDown() const;
    void setShowUpDown(bool show);

    void showDirections(const TLevelScale &scale);
    void scrapeDirections(TLevelScale &scale) const;

private:
    std::unique_ptr<Ui::selectDirections> ui;
};
