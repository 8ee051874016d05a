#pragma once

#include "forms/admin/library_editor_form.h"
#include "forms/admin/rated_answer_edits.h"

#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSharedPointer>

#include <memory>

class QListWidgetItem;
class TAppSession;
class TTaskResult;
class TTerm;

namespace Ui {
class frmEditorTerms;
}

Q_DECLARE_LOGGING_CATEGORY(lcEditorTerms)

// The musical terms' editor: question, original language, category and eight rated answers
// of every term. It edits the shared term list in place and writes every changed term in one
// transaction when it closes. Supplied terms (not editable) keep their question and are never
// deleted; the close checks that before anything is written.
class TfrmEditorTerms : public TLibraryEditorForm
{
    Q_OBJECT

public:
    TfrmEditorTerms(int formId, int showPage, TAppSession *session, QWidget *parent);
    ~TfrmEditorTerms() override;

private Q_SLOTS:
    void on_lwTerms_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void on_leTermQuestion_textEdited(const QString &text);
    void on_btnDeleteTerm_clicked();
    void on_btnInsertTerm_clicked();
    void on_btnHelp_clicked();

protected:
    void retranslateUi() override;
    void showItem(QListWidgetItem *item) override;
    bool scrapeItem(QListWidgetItem *item) override;
    bool recordsModified() const override;
    // False, with the reason, when a supplied term was deleted, made custom or renamed.
    bool suppliedRecordsKept(TTaskResult &result) const override;
    bool writeRecords(TTaskResult &result, TSqlQuery &query) override;
    QString saveFailureText() const override;
    QString commitFailureText() const override;

private:
    QSharedPointer<TTerm> termForItem(const QListWidgetItem *item) const;
    void showTerm(const QSharedPointer<TTerm> &term);
    bool scrapeTerm(const QSharedPointer<TTerm> &term);

    std::unique_ptr<Ui::frmEditorTerms> ui;
    std::unique_ptr<TRatedAnswerEdits> answerEdits;
    // Each supplied term with the question it keeps.
    QList<TSuppliedRecord> mSupplied;
};
