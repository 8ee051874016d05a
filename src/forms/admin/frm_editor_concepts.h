#pragma once

#include "forms/admin/library_editor_form.h"
#include "forms/admin/rated_answer_edits.h"

#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSharedPointer>

#include <memory>

class QListWidgetItem;
class TAppSession;
class TConcept;
class TTaskResult;

namespace Ui {
class frmEditorConcepts;
}

Q_DECLARE_LOGGING_CATEGORY(lcEditorConcepts)

// The concept library's editor: the question of every concept with its eight answers and
// their ratings. It edits the shared library in place and writes every changed concept in
// one transaction when it closes. Supplied concepts (not editable) change only in their
// answers and ratings and are never deleted; the close checks that before anything is written.
class TfrmEditorConcepts : public TLibraryEditorForm
{
    Q_OBJECT

public:
    TfrmEditorConcepts(int formId, int unused, TAppSession *session, QWidget *parent);
    ~TfrmEditorConcepts() override;

private Q_SLOTS:
    void on_lwConcepts_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void on_leConceptQuestion_textEdited(const QString &text);
    void on_btnDeleteConcept_clicked();
    void on_btnInsertConcept_clicked();
    void on_btnHelp_clicked();

protected:
    void retranslateUi() override;
    void showItem(QListWidgetItem *item) override;
    bool scrapeItem(QListWidgetItem *item) override;
    bool recordsModified() const override;
    // False, with the reason, when a supplied concept was deleted or changed beyond its
    // answers and ratings.
    bool suppliedRecordsKept(TTaskResult &result) const override;
    bool writeRecords(TTaskResult &result, TSqlQuery &query) override;
    QString saveFailureText() const override;
    QString commitFailureText() const override;

private:
    static QString suppliedContent(const TConcept &record);
    QString shownText(const QString &text) const;
    QSharedPointer<TConcept> conceptForItem(const QListWidgetItem *item) const;
    bool scrapeConcept(const QSharedPointer<TConcept> &record);
    void showConcept(const QSharedPointer<TConcept> &record);

    std::unique_ptr<Ui::frmEditorConcepts> ui;
    std::unique_ptr<TRatedAnswerEdits> answerEdits;
    QList<TSuppliedRecord> mSupplied;
    bool expandTexts = false;
    int rhythmTerminology = 0;
};
