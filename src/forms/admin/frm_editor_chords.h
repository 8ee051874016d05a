#pragma once

#include "forms/admin/library_editor_form.h"

#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSharedPointer>

#include <memory>

class QLineEdit;
class QListWidgetItem;
class TAppSession;
class TChord;
class TChordFrame;
class TTaskResult;
struct TChordVoicing;

namespace Ui {
class frmEditorChords;
}

Q_DECLARE_LOGGING_CATEGORY(lcEditorChords)

// The chord library's editor: names, stacked notes, voicings, jazz symbols, palette group and
// key contexts of every chord. It edits the shared library in place and writes every changed
// chord in one transaction when it closes, then tells the session that the chords changed.
// Supplied chords (not editable) keep their musical content: only their classical and jazz
// names and their voicings' names and enabled flags change, and they are never deleted;
// the close checks that before anything is written.
class TfrmEditorChords : public TLibraryEditorForm
{
    Q_OBJECT

public:
    TfrmEditorChords(int formId, TAppSession *session, QWidget *parent);
    ~TfrmEditorChords() override;

private Q_SLOTS:
    void on_btnPlayVoiced_clicked();
    void on_btnPlayStacked_clicked();
    void on_lwChords_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void on_lwVoicings_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void on_leChordName_textEdited(const QString &text);
    void on_leVoicingName_textEdited(const QString &text);
    void on_btnDeleteChord_clicked();
    void on_btnDeleteVoicing_clicked();
    void on_btnNewChord_clicked();
    void on_btnNewVoicing_clicked();
    void on_btnHelp_clicked();
    void leChordSymbol_textEdited(const QString &text);
    void selectVoicingItem();

protected:
    void retranslateUi() override;
    void showItem(QListWidgetItem *item) override;
    bool scrapeItem(QListWidgetItem *item) override;
    bool recordsModified() const override;
    // False, with the reason, when a supplied chord lost or changed what it keeps.
    bool suppliedRecordsKept(TTaskResult &result) const override;
    bool writeRecords(TTaskResult &result, TSqlQuery &query) override;
    QString saveFailureText() const override;
    QString commitFailureText() const override;
    // The session hears that the chords changed, whether or not the close wrote them.
    void recordsClosed() override;

private:
    static QString suppliedContent(const TChord &chord);
    QSharedPointer<TChord> chordForItem(const QListWidgetItem *item) const;
    QSharedPointer<TChordVoicing> currentVoicing(const QSharedPointer<TChord> &chord) const;
    QSharedPointer<TChordVoicing> voicingForItem(const QSharedPointer<TChord> &chord,
                                                 const QListWidgetItem *item) const;
    void fillJazzGroups();
    bool scrapeChord(const QSharedPointer<TChord> &chord);
    bool scrapeVoicing(const QSharedPointer<TChord> &chord, const QSharedPointer<TChordVoicing> &voicing);
    void setUpNotations();
    void showChord(const QSharedPointer<TChord> &chord);
    void showVoicing(const QSharedPointer<TChordVoicing> &voicing);

    std::unique_ptr<Ui::frmEditorChords> ui;
    TAppSession *mSession;
    QList<TChordFrame *> symbolFrames;
    QList<QLineEdit *> symbolEdits;
    QListWidgetItem *pendingVoicingItem = nullptr;
    QList<TSuppliedRecord> mSupplied;
};
