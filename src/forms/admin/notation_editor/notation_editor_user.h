#pragma once

#include "notation/model/notation_enums.h"
#include "widget/admin/admin_page.h"

#include <QtCore/QByteArray>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <memory>

class QEvent;
class TAdminFormGeneric;
class TAppSession;
class TButtonGroup;
class TContentExtract;
class TNotation;
class TNotationController;
class TNotationScore;

namespace Ui {
class NotationEditorUser;
}

// The page on which a teacher writes or changes a score: the notation widget with its
// entry-mode controller, note palette and chord palettes, a File menu to start, import,
// save and export the score, and the score settings. It is a main page (registered under
// its page id, with the full File menu) or, built by createEditorForm, the library's
// notation editor inside a generic form window, which fills it with openNotation or
// newNotation and takes the score back with notationBytes.
class TNotationEditorUser : public TAdminPage
{
    Q_OBJECT

public:
    // The id is not used: the page is always the notation editor page.
    TNotationEditorUser(int pageId, TAdminSession *session, QWidget *parent);
    ~TNotationEditorUser() override;

    // A new page without a parent inside a new generic form window over parent; the
    // page's heading controls move into the window's heading row.
    static TNotationEditorUser *createEditorForm(TAppSession *session, QWidget *parent);

    // Loads and shows the notation: from the extract when one is given, else from the
    // bytes (an empty score for empty bytes). viewMode 0 edits, 1 and 2 only show.
    // Afterwards loadError() holds the error text, empty when it loaded.
    void openNotation(const QByteArray &bytes, int viewMode, const QString &title,
                      const QSharedPointer<TContentExtract> &extract);
    // An empty editable score, then the score settings dialog.
    void newNotation();
    // The score as compressed native bytes, prepared for saving.
    QByteArray notationBytes();

    QString loadError() const { return mLoadError; }
    int viewMode() const { return mViewMode; }
    QString fileName() const { return mFileName; }
    TAdminFormGeneric *hostForm() const;
    TNotation *notation() const;
    TNotationController *controller() const { return mController; }

    QString helpUrl() const override;
    void refreshPage() override;
    bool scrapePage() override;

protected:
    bool event(QEvent *event) override;

private Q_SLOTS:
    void on_actionNew_triggered();
    void on_actionOpenXML_triggered();
    void on_actionSaveXML_triggered();
    void on_actionSaveXMLLibrary_triggered();
    void on_actionSaveAsXML_triggered();
    void on_actionSaveAsXMLReadable_triggered();
    void on_actionExportMusicXML_triggered();
    void on_actionPlayMetronome_triggered();
    void on_actionTranspose_triggered();
    void on_actionSwitchUpperTextRow_triggered();
    void on_actionSwitchLowerTextRow_triggered();
    void on_btnChordDeleteAll_clicked();
    void on_btnInsertBar_clicked();
    void on_btnDeleteBar_clicked();
    void on_btnDeleteClear_clicked();
    void on_btnSettings_clicked();
    void on_Notation_Clicked();
    void on_checkBarLength_toggled(bool checked);
    void mouseModeChanged();

private:
    enum class TWriteKind { Native, NativeXml, MusicXml };
    // The play modes a score has while it is in the editor: all, part, bar and measure.
    static constexpr int EditorPlayMode = TNotationPlayModeNS::PlayAll | TNotationPlayModeNS::PlayPart
        | TNotationPlayModeNS::PlayBar | TNotationPlayModeNS::PlayMeasure;

    TAppSession *session() const;
    int mode() const;
    void applyChordTerminology();
    void buildFileMenu(bool withParent);
    void setupNotePalette();
    void putEditorState();
    void loadFile(const QString &name);
    void newScore();
    void setEditable(bool editable);
    void setViewOnly(bool viewOnly);
    void setFileName(const QString &name);
    void showTitle(const QString &title);
    void checkBarLengthApply(bool on, bool relayout = true);
    void sizeHostWindow(bool newScore);
    void showWindow();
    void openSettings();
    bool confirmDiscard();

    // Writing.
    void prepareForSave();
    // The steps after a write; a failed write keeps the name, the title and the modified
    // flag.
    void finishWrite(bool written, const QString &writtenName, bool renames);
    void saveAs(TWriteKind kind);
    void writeFile(TWriteKind kind, const QString &name, bool renames);
    void saveToLibrary();
    void rowsTidyForSave();
    void marginsFitRows();

    // Modes.
    void updateControls();
    void updateRowActions();
    void switchTextRow(bool above);
    void startFiguredTextEntry();
    void leaveDeleteMode();

    std::unique_ptr<Ui::NotationEditorUser> ui;
    QSharedPointer<TNotationScore> mScore;
    TNotationController *mController = nullptr;
    TButtonGroup *mDeleteButtons = nullptr;
    QPointer<TAdminFormGeneric> mHostForm;
    QString mLoadError;
    int mViewMode = 0;
    bool mSavedPlayMetronome = false;
    int mSavedPlayMode = 0;
    bool mSavedRowAbove = false;
    int mSavedRow = -1;
    bool mSavedCheckState = true;
    QString mFileName;
    bool mHasParent = false;
};
