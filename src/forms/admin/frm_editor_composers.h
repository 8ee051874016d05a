#pragma once

#include "forms/admin/library_editor_form.h"

#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSharedPointer>

#include <memory>

class QListWidgetItem;
class TAppSession;
class TComposerItem;
class TTaskResult;

namespace Ui {
class frmEditorComposers;
}

Q_DECLARE_LOGGING_CATEGORY(lcEditorComposers)

// The composers that library media files are attributed to: names, period, birth country,
// web address and life dates of each. It edits the shared composer list in place and writes
// every changed composer in one transaction when it closes. Supplied composers (not editable)
// are shown read-only and never deleted; the close checks that before anything is written.
// The content-file screens open it through execDialog.
class TfrmEditorComposers : public TLibraryEditorForm
{
    Q_OBJECT

public:
    explicit TfrmEditorComposers(TAppSession *session, QWidget *parent = nullptr);
    ~TfrmEditorComposers() override;

    // Runs the editor in a modal dialog over parent and returns when it is closed; what
    // changed is in the composer list and, after a successful save, in the database.
    static void execDialog(TAppSession *session, QWidget *parent);

private Q_SLOTS:
    void on_lwComposers_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void on_leNameFirst_textEdited(const QString &text);
    void on_leNameLast_textEdited(const QString &text);
    void on_btnDeleteComposer_clicked();
    void on_btnInsertComposer_clicked();
    void on_btnHelp_clicked();
    void on_deceased_clicked();
    void on_dateBirth_dateChanged(const QDate &date);
    void on_dateDeath_dateChanged(const QDate &date);

protected:
    void retranslateUi() override;
    void showItem(QListWidgetItem *item) override;
    bool scrapeItem(QListWidgetItem *item) override;
    bool recordsModified() const override;
    // False, with the reason, when a supplied composer was deleted or changed.
    bool suppliedRecordsKept(TTaskResult &result) const override;
    bool writeRecords(TTaskResult &result, TSqlQuery &query) override;
    QString saveFailureText() const override;
    QString commitFailureText() const override;

private:
    static QString suppliedContent(const TComposerItem &composer);
    QSharedPointer<TComposerItem> composerForItem(const QListWidgetItem *item) const;
    void showComposer(const QSharedPointer<TComposerItem> &composer);
    bool scrapeComposer(const QSharedPointer<TComposerItem> &composer);
    void updateAge();
    void updateNameTexts(QListWidgetItem *item);

    std::unique_ptr<Ui::frmEditorComposers> ui;
    QList<TSuppliedRecord> mSupplied;
    // Whether the birth-date edit holds the shown composer's birth date: the composer has
    // one, or the teacher changed the edit. Otherwise the edit still shows an earlier date.
    bool birthDateSet = false;
};
