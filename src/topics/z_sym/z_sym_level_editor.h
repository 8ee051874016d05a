#pragma once

#include "topics/level_editor/level_editor.h"

#include <memory>

class QComboBox;
class QRadioButton;
class TSelectAvailable;
class TZSymLevel;

namespace Ui {
class TZSymEditForm;
}

// The level editor of the musical symbols topic: one page on which the level's symbols are
// picked from the symbol list, all of them or those of one category. A refill keeps the
// symbols already chosen. The level's check guards saving.
class TZSymLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZSymLevelEditor(QWidget *parent = nullptr);
    ~TZSymLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;
    // Refills both lists for the filter, first saving the choice into the level when asked.
    void fillSymbols(bool save);

    TSelectAvailable *symbolSelector() const;
    QRadioButton *allButton() const;
    QRadioButton *filteredButton() const;
    QComboBox *filterBox() const;
    bool isRhythmUS() const { return mRhythmUS; }

private Q_SLOTS:
    void on_rbSymbolsAll_clicked();
    void on_rbSymbolFiltered_clicked();
    void on_lbSymbolFilter_currentIndexChanged(int index);

private:
    // The editor's level; null before init or for a level of another topic.
    TZSymLevel *symbolLevel() const;
    void fillFilter();

    bool mRhythmUS = false;
    bool mLoading = true;
    std::unique_ptr<Ui::TZSymEditForm> ui;
};
