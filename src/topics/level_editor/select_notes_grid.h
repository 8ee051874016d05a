#pragma once

#include <QtCore/QList>
#include <QtWidgets/QGroupBox>

#include <memory>

class QCheckBox;

namespace Ui {
class notes_grid_widget;
}

// Ticks for the 35 spelled note names: the letters C to B as rows, double flat to double
// sharp as columns. "All" and "None" leave disabled boxes alone.
class TSelectNotesGrid : public QGroupBox
{
    Q_OBJECT

public:
    explicit TSelectNotesGrid(QWidget *parent = nullptr);
    ~TSelectNotesGrid() override;

    static int noteAt(int row, int column);

    // Ticks exactly the listed note names; others than 0..34 are ignored.
    void showNotes(const QList<int> &noteNames);
    // The ticked note names in ascending order, disabled boxes included.
    void scrapeNotes(QList<int> &noteNames) const;

private slots:
    void on_btnNotesSelect_clicked();
    void on_btnNotesClear_clicked();

private:
    std::unique_ptr<Ui::notes_grid_widget> ui;
    // Row-major: index 5 * letter + accidental, which is the note name.
    QList<QCheckBox *> boxes;
};
