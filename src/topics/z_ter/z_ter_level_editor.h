#pragma once

#include "topics/level_editor/level_editor.h"

#include <memory>

class QComboBox;
class QRadioButton;
class TSelectAvailable;
class TZTerLevel;

namespace Ui {
class TZTerEditForm;
}

// The level editor of the musical terms topic: one page on which the level's terms are
// picked from the term list, all of it or one category. A student's own level leaves out
// the terms of the language the program excludes; the level's own terms stay listed
// whatever the filter.
class TZTerLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZTerLevelEditor(QWidget *parent = nullptr);
    ~TZTerLevelEditor() override;

    void retranslateUi() override;
    void init(TDrill *drill) override;
    void showLevel() override;
    void saveLevel() override;

    // Refills the lists with the terms of the category (-1 all), keeping the level's.
    void fillTerms(int category, bool saveFirst);

    TSelectAvailable *termSelector() const;
    QRadioButton *allTermsButton() const;
    QRadioButton *filteredTermsButton() const;
    QComboBox *categoryFilter() const;

private slots:
    void on_lbTermFilter_currentIndexChanged(int index);
    void on_rbTermFiltered_clicked();
    void on_rbTermsAll_clicked();

private:
    // The editor's level; null before init or for a level of another topic.
    TZTerLevel *termLevel() const;

    std::unique_ptr<Ui::TZTerEditForm> ui;
};
