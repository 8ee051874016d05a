#pragma once

#include "widget/value/combo_box.h"

class QListView;
class TChordDelegate;

// A combo box whose items and current text are chord symbols, jazz or Roman-numeral.
class TChordCombo : public TComboBox
{
    Q_OBJECT
    Q_PROPERTY(bool isJazz READ isJazz WRITE setJazz)

public:
    explicit TChordCombo(QWidget *parent = nullptr);

    TChordDelegate *delegate() const { return mDelegate; }
    // Room kept for the arrow, from the device pixel ratio at construction.
    int dropDownWidth() const { return mDropDownWidth; }
    // Inserts a row that can be neither selected nor entered, drawn as a line.
    void insertSeparator(int index);
    bool isJazz() const { return mJazz; }
    void setJazz(bool on);
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TChordDelegate *mDelegate;
    int mDropDownWidth;
    QListView *mListView;
    bool mJazz = false;
};
