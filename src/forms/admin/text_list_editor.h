#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QFrame>

#include <memory>

class THtmlDelegate;

namespace Ui {
class TTextListEditor;
}

// An ordered list of short rich-text items: a list of rows above a one-line editor of the
// selected row, with buttons to add, delete, copy and move rows. Whether the list's shape
// may change is the caller's to say; the rows' texts can always be edited.
class TTextListEditor : public QFrame
{
    Q_OBJECT

public:
    explicit TTextListEditor(QWidget *parent = nullptr);
    ~TTextListEditor() override;

    // Replaces the rows and shows the first; an edit of the previous rows not yet taken
    // is dropped.
    void setTexts(const QStringList &texts, bool editable);
    // Takes the pending edit first; every row's text in list order, empty ones included.
    QStringList texts();
    void retranslateUi();

protected:
    void resizeEvent(QResizeEvent *event) override;

private Q_SLOTS:
    void on_btnNew_clicked();
    void on_btnCopy_clicked();
    void on_btnDelete_clicked();
    void on_btnDown_clicked();
    void on_btnUp_clicked();
    void on_textEditor_textChangedDelayed();
    void on_textList_itemSelectionChanged();

private:
    void commitEdit();
    void refreshRowSizes();
    void showShownRow();
    void selectShownRow(int row);
    void moveShownRow(int offset);

    std::unique_ptr<Ui::TTextListEditor> ui;
    THtmlDelegate *mDelegate;
    bool mEditable = false;
    int mShownRow = -1;
    bool mShowing = true;
};
