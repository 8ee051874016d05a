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
class TfrmEditorConcepts : public TAdminForm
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
    void selectConceptItem();

protected:
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private:
    // What a supplied concept keeps whatever the editor does, as it was when the editor opened.
    struct TSuppliedContent
    {
        int conceptNum = 0;
        QString content;
    };

    static QString suppliedContent(const TConcept &record);
    QString shownText(const QString &text) const;
    QSharedPointer<TConcept> conceptForItem(const QListWidgetItem *item) const;
    bool saveConcepts();
    bool scrapeConcept(const QSharedPointer<TConcept> &record);
    void showConcept(const QSharedPointer<TConcept> &record);
    // False, with the reason, when a supplied concept was deleted or changed beyond its
    // answers and ratings.
    bool suppliedConceptsKept(TTaskResult &result) const;
    // The deleted concepts from the last to the first (taken out of the library), then every
    // other one; inside a transaction that rolls back the taken concepts come back.
    bool writeConcepts(TTaskResult &result);

    std::unique_ptr<Ui::frmEditorConcepts> ui;
    QSqlDatabase database;
    QListWidgetItem *pendingItem = nullptr;
    QList<QLineEdit *> answerEdits;
    QList<TComboBox *> ratingCombos;
    QList<TSuppliedContent> mSupplied;
    bool expandTexts = false;
    int rhythmTerminology = 0;
    bool updating = false;
};
