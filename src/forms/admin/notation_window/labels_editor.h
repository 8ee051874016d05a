#pragma once

#include "notation/symbols/notation_measure_label.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QListWidget>

#include <memory>

namespace Ui {
class NotationLabelsEditor;
}

// The modal dialog in which a teacher edits the labels of one side of a measure: one row
// per label in note order, plain or HTML text, moves to the next or previous note, and
// the between flag of the side. It works on a deep copy; only scrapeLabels, called
// after the dialog was accepted, writes back, so a rejected dialog changes nothing.
class TLabelsEditor : public QDialog
{
    Q_OBJECT

public:
    explicit TLabelsEditor(QWidget *parent);
    ~TLabelsEditor() override;

    void showLabels(const TNotationMeasureLabelGroup &labels);
    // Stores the label being edited and the between flag, then copies the working list
    // into labels.
    void scrapeLabels(TNotationMeasureLabelGroup &labels);

private Q_SLOTS:
    void accept_clicked();
    void on_between_clicked();
    void on_LabelInsert_clicked();
    void on_LabelMoveDown_clicked();
    void on_LabelMoveUp_clicked();
    void on_LabelRemove_clicked();
    void on_listWidget_currentRowChanged(int row);

private:
    static QString rowText(const TNotationMeasureLabel &label);
    void labelsSwap(int from, int to);
    void selectRow(int row);
    void showLabel(int row);
    void storeCurrentLabel();

    std::unique_ptr<Ui::NotationLabelsEditor> ui;
    TNotationMeasureLabelGroup mLabels;
    int mCurrentIndex = -1;
    bool mSelectPending = false;
    bool mUpdating = true;
};

// A list whose items can be laid out again on request.
class TListWidgetLayout : public QListWidget
{
    Q_OBJECT

public:
    using QListWidget::QListWidget;

public Q_SLOTS:
    void forceLayout() { scheduleDelayedItemsLayout(); }
};
