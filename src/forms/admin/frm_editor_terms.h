#pragma once

#include "widget/admin/admin_form.h"

#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSharedPointer>
#include <QtSql/QSqlDatabase>

#include <memory>

class QLineEdit;
class QListWidgetItem;
class TAppSession;
class TComboBox;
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
class TfrmEditorTerms : public TAdminForm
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
    void selectTermItem();

protected:
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private:
    // What a supplied term keeps whatever the editor does, as it was when the editor opened.
    struct TSuppliedQuestion
    {
        int termNum = 0;
        QString question;
    };

    QSharedPointer<TTerm> termForItem(const QListWidgetItem *item) const;
    void showTerm(const QSharedPointer<TTerm> &term);
    bool scrapeTerm(const QSharedPointer<TTerm> &term);
    bool saveTerms();
    // False, with the reason, when a supplied term was deleted, made custom or renamed.
    bool suppliedTermsKept(TTaskResult &result) const;
    // The deleted terms from the last to the first (taken out of the list), then every other
    // one; inside a transaction that rolls back the taken terms come back.
    bool writeTerms(TTaskResult &result);

    std::unique_ptr<Ui::frmEditorTerms> ui;
    QSqlDatabase database;
    QListWidgetItem *pendingItem = nullptr;
    QList<QLineEdit *> answerEdits;
    QList<TComboBox *> ratingCombos;
    QList<TSuppliedQuestion> mSupplied;
    bool updating = false;
};
