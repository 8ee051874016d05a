#pragma once

#include <QtWidgets/QGroupBox>

#include <memory>

class QCheckBox;

namespace Ui {
class notes_widget;
}

// Ticks for the twelve pitch classes, labelled with their enharmonic names ("C#/Db"),
// "checkBox1" (C) to "checkBox12" (B), with "All" and "None", which leave disabled boxes
// alone.
class TSelectNotes : public QGroupBox
{
    Q_OBJECT

public:
    explicit TSelectNotes(QWidget *parent = nullptr);
    ~TSelectNotes() override;

private slots:
    void on_btnNotesSelect_clicked();
    void on_btnNotesClear_clicked();

private:
    std::unique_ptr<Ui::notes_widget> ui;
    // By pitch class, C first.
    QList<QCheckBox *> boxes;
};
