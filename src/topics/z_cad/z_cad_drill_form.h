#pragma once

#include "topics/drill/drill_form.h"

#include <array>
#include <memory>

class QRadioButton;
class TButtonGroup;
class TZCadDrill;

namespace Ui {
class TZCadDrillForm;
}

// The window of a cadence question: the example on a staff and one or, for two cadences,
// two groups of up to eight radio buttons with the cadence names of the question. The
// form plays nothing itself; the player takes the example's tempo and metre.
class TZCadDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    static constexpr int ButtonCount = 8;

    TZCadDrillForm(TZCadDrill *drill, QWidget *parent = nullptr);
    ~TZCadDrillForm() override;

    QString isAnswerComplete() override;
    void showDrill() override;
    void retry() override;
    void scrapeDrill() override;

    // Button i (0 to 7) of the first or second group; null outside.
    QRadioButton *cadenceButton(int group, int i) const;

protected:
    void retranslateUi() override;

private:
    void fillGroup(int group, const QStringList &texts);

    std::unique_ptr<Ui::TZCadDrillForm> ui;
    TZCadDrill *cadenceDrill = nullptr;
    std::array<TButtonGroup *, 2> groups{};
    std::array<std::array<QRadioButton *, ButtonCount>, 2> buttons{};
    int shownBars = -1;
};
