#pragma once

#include "content/drumming/drum_styles.h"
#include "topics/level_editor/level_editor.h"

#include <array>
#include <memory>

class QCheckBox;
class TZDruStyLevel;

namespace Ui {
class TZDruStyEditForm;
}

// The level editor of the drum style topic: one check box per style, with All and None
// for the enabled ones, and the tapping accuracy.
class TZDruStyLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZDruStyLevelEditor(QWidget *parent = nullptr);
    ~TZDruStyLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

public Q_SLOTS:
    void on_btnAllSelect_clicked();
    void on_btnAllClear_clicked();

private:
    TZDruStyLevel *styleLevel() const;
    void setEnabledBoxes(bool checked);

    std::unique_ptr<Ui::TZDruStyEditForm> ui;
    std::array<QCheckBox *, TDrumFile::styleCount> mBoxes{};
};
