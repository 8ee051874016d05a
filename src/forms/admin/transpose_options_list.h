#pragma once

#include "notation/transpose/transpose_options.h"
#include "notation/transpose/transpose_stored_options.h"
#include "widget/forms/koldar_form.h"

#include <QtCore/QList>

#include <memory>

class QCloseEvent;
class QTableWidgetItem;
class TAppSession;

namespace Ui {
class TransposeOptionsList;
}

// The dialog in which a teacher edits (or only views) the transposition choices of a course
// entry: one row per choice, edited in the frame beside the list, and whether the original
// key and clef is offered too. An invalid choice cannot be left, duplicated or closed.
//
// The host constructs it, calls setTranspositions, runs it modally and, when it was
// editable, calls scrapeTranspositions on the entry's options; it is deleted afterwards.
class TransposeOptionsList : public TKoldarForm
{
    Q_OBJECT

public:
    TransposeOptionsList(TAppSession *session, QWidget *parent);
    ~TransposeOptionsList() override;

    // The hosts' calling order in one step: the dialog over parent (the main window or a
    // page) shows options, runs modally and, when editable, writes back into options what
    // changed; true when it wrote anything. Tests answer the dialog through TScriptedAnswers
    // (kind "TransposeOptionsList"): the script finds it among parent's children, edits it
    // and closes it (close() runs the dialog's checks) before answering.
    static bool editTranspositions(TAppSession *session, QWidget *parent, Transpose::StoredOptions &options,
                                   bool editable);

    void setTranspositions(const Transpose::StoredOptions &options, bool editable);
    // Writes the edited list and the "Original key and clef" switch into options when either
    // differs; true when it wrote anything.
    bool scrapeTranspositions(Transpose::StoredOptions &options) const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnHelp_clicked();
    void on_btnNew_clicked();
    void on_btnCopy_clicked();
    void on_btnDelete_clicked();
    void on_showOriginal_clicked();
    void on_optionsList_currentItemChanged(QTableWidgetItem *current, QTableWidgetItem *previous);
    void on_optionsFrame_changed();

private:
    // Stores the shown row's choice from the frame; false, after a warning, when it is not
    // valid.
    bool scrape();
    void refreshList();
    void showOptions();
    void restoreRow(int row);
    void applyCaption();

    std::unique_ptr<Ui::TransposeOptionsList> ui;
    Transpose::Options defaultOptions;
    bool editable = true;
    bool captionSet = false;
    QList<Transpose::Options> editedList;
    [[maybe_unused]] TAppSession *session;
    bool updating = false;
    int shownRow = -1;
};
