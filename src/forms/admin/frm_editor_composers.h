#pragma once

#include "widget/admin/admin_form.h"

#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSharedPointer>
#include <QtSql/QSqlDatabase>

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
class TfrmEditorComposers : public TAdminForm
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
    void selectComposerItem();

protected:
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private:
    // What a supplied composer keeps whatever happens, as it was when the editor opened.
    struct TSuppliedContent
    {
        int composerNum = 0;
        QString content;
    };

    static QString suppliedContent(const TComposerItem &composer);
    QSharedPointer<TComposerItem> composerForItem(const QListWidgetItem *item) const;
    void showComposer(const QSharedPointer<TComposerItem> &composer);
    bool scrapeComposer(const QSharedPointer<TComposerItem> &composer);
    void updateAge();
    void updateNameTexts(QListWidgetItem *item);
    bool saveComposers();
    // False, with the reason, when a supplied composer was deleted or changed.
    bool suppliedComposersKept(TTaskResult &result) const;

    std::unique_ptr<Ui::frmEditorComposers> ui;
    QSqlDatabase database;
    QListWidgetItem *pendingItem = nullptr;
    QList<TSuppliedContent> mSupplied;
    bool updating = false;
};
