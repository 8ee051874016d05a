#pragma once

#include "topics/level_editor/level_editor.h"

#include <memory>

class TZCadLevel;

namespace Ui {
class TZCadEditForm;
}

// The level editor of the cadence topic, on one page: the cadences asked by name (in one
// of three terminologies) and by chord numbers, the ways of playing them, and major and
// minor keys. Changing the terminology clears the ticked names; the chord-number cadence
// of minor keys only ticks "Minor Keys", and unticking minor keys unticks it.
class TZCadLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZCadLevelEditor(QWidget *parent = nullptr);
    ~TZCadLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

private slots:
    void on_identifyNames_clicked();
    void on_identifyNumbers_clicked();
    void on_cadenceNumList_itemToggled(int index, bool checked);
    void on_keyMinor_clicked();

private:
    TZCadLevel *cadenceLevel() const;
    int selectedTerminology() const;

    std::unique_ptr<Ui::TZCadEditForm> ui;
};
