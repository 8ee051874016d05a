#pragma once

#include "forms/admin/library_editor_form.h"

#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSharedPointer>

#include <memory>

class QListWidgetItem;
class TAppSession;
class TScale;
class TTaskResult;

namespace Ui {
class frmEditorScales;
}

Q_DECLARE_LOGGING_CATEGORY(lcEditorScales)

// The scale library's editor: name, custom name, description, answer entry, tonality,
// base degree and notes of every scale. It edits the shared library in place and writes
// every changed scale in one transaction when it closes. Supplied scales (not editable)
// change only in their custom name and are never deleted; the close checks that before
// anything is written.
class TfrmEditorScales : public TLibraryEditorForm
{
    Q_OBJECT

public:
    TfrmEditorScales(int formId, TAppSession *session, QWidget *parent);
    ~TfrmEditorScales() override;

private Q_SLOTS:
    void on_btnPlayVoiced_clicked();
    void on_lwScales_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void on_leScaleName_textEdited(const QString &text);
    void on_btnDeleteScale_clicked();
    void on_btnInsertScale_clicked();
    void on_btnHelp_clicked();

protected:
    void retranslateUi() override;
    void showItem(QListWidgetItem *item) override;
    bool scrapeItem(QListWidgetItem *item) override;
    bool recordsModified() const override;
    // False, with the reason, when a supplied scale was deleted or changed beyond its custom name.
    bool suppliedRecordsKept(TTaskResult &result) const override;
    // The deleted scales from the last to the first (taken out of the library), then every
    // other one; inside a transaction that rolls back the taken scales come back.
    bool writeRecords(TTaskResult &result, TSqlQuery &query) override;
    QString saveFailureText() const override;
    QString commitFailureText() const override;

private:
    static QString suppliedContent(const TScale &scale);
    QSharedPointer<TScale> scaleForItem(const QListWidgetItem *item) const;
    bool scrapeScale(const QSharedPointer<TScale> &scale);
    void showScale(const QSharedPointer<TScale> &scale);

    std::unique_ptr<Ui::frmEditorScales> ui;
    QList<TSuppliedRecord> mSupplied;
};
