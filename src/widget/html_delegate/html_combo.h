#pragma once

#include "widget/value/combo_box.h"

class QListView;
class THtmlDelegate;

// A value combo box whose items are rich text: the drop-down list and the closed box's
// face both draw the item through an HTML delegate.
class THtmlCombo : public TComboBox
{
    Q_OBJECT

public:
    explicit THtmlCombo(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    THtmlDelegate *mDelegate;
    // What the style adds around a combo's contents (frame and arrow button).
    int mExtraWidth = 0;
    QListView *mListView;
};
