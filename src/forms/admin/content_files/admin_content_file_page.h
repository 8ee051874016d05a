#pragma once

#include "content/search/content_search.h"
#include "widget/admin/admin_page.h"
#include "widget/value/type_value.h"

#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtGui/QIcon>

#include <memory>

class QAction;
class QBuffer;
class QHBoxLayout;
class QIODevice;
class QMenu;
class QShowEvent;
class QTreeWidgetItem;
class TAdminContentQuestionListPage;
class TAdminForm;
class TAppSession;
class TButtonGroup;
class TContentExtract;
class TContentFile;
class TFixRowHeightDelegate;
class TTaskResult;

Q_DECLARE_LOGGING_CATEGORY(lcAdminContentFilePage)

namespace Ui {
class adminContentFilePage;
}

// The Library page: the school's content library (media files and their extracts) as a tree
// grouped by composer, narrowed by media kind, by included or custom media, by favourite
// questions and by a search text, with the library questions of the selected item in the
// embedded question list beside it. Teachers (access 3) create and edit items,
// administrators (access 4) delete them; locked items (not editable, or used by questions
// where used media may not be changed) are never deleted, replaced or edited as notation.
// Pending edits of files and extracts are written before the selection, a filter or the
// search moves; when that fails, nothing moves.
class TAdminContentFilePage : public TAdminPage
{
    Q_OBJECT

public:
    // Item types of the tree's rows.
    enum ItemType {
        NoItem = 0,
        TextQuestionsItem = 1,
        GroupItem = 2,
        FileItem = 3,
        ExtractItem = 4
    };

    // Columns of the tree.
    enum Column { MediaColumn = 0, DetailsColumn = 1, DescriptionColumn = 2, LockColumn = 3, CountColumn = 4 };

    TAdminContentFilePage(int pageId, TAdminSession *session, QWidget *parent);
    ~TAdminContentFilePage() override;

    QString helpUrl() const override;
    void refreshPage() override;
    bool scrapePage() override;

    // Saves, re-reads the library and rebuilds the tree, then shows select.
    void reloadFileList(TTypeValue select);
    // Writes the pending edits of the library's files and extracts.
    bool scrapeFile();
    // Makes the current row the shown item and sets the actions.
    void showFile();

    // What the page shows and has selected: for the window's tests and for the actions.
    TTypeValue shownItem() const { return shown; }
    QList<TTypeValue> selectedItems() const { return selected; }
    QSharedPointer<TContentFile> shownFile() const { return shownFileRecord; }
    QSharedPointer<TContentExtract> shownExtract() const { return shownExtractRecord; }
    bool reloading() const { return doingReload; }
    bool isLocked(const TContentFile &file) const;
    bool isLocked(const TContentExtract &extract) const;
    TAdminContentQuestionListPage *questionListPage() const { return questionPage; }
    // An item key as the debug lines print it: "(t:<type>,v:<value>)".
    static QString keyText(const TTypeValue &key);

protected:
    void showEvent(QShowEvent *event) override;

public Q_SLOTS:
    void on_actionImportFiles_triggered();
    void on_actionImportWebVideo_triggered();
    void on_actionReplaceWebVideo_triggered();
    void on_actionNewExtract_triggered();
    void on_actionNewNotation_triggered();
    void on_actionEditDetails_triggered();
    void on_actionEditNotation_triggered();
    void on_actionEditComposers_triggered();
    void on_actionEditChordPresets_triggered();
    void on_actionExportTransfer_triggered();
    void on_btnCopy_clicked();
    void on_btnDelete_clicked();
    void on_btnEdit_clicked();
    void on_btnEyeImageProperties_clicked();
    void on_btnPlayVideo_clicked();
    void on_fileTree_itemSelectionChanged();
    void on_fileTree_scrapeCurrentItem(bool &scrapeResult);
    void on_search_textEditedDelayed();
    void notationEditor_accepted();
    void setupFileTree();
    void refreshFileTree();
    void refreshFileTree(bool showProgress);
    void questionsChanged(int questionNum, int fileNum, int extractNum);
    void questionsChanged(int questionNum, int fileNum);
    void questionsChanged(int questionNum);
    bool checkBlobSize(qint64 size, TTaskResult &taskResult, bool &warned);
    bool checkSvgFonts(const QString &filename, QSharedPointer<QIODevice> content, TTaskResult &taskResult,
                       bool &warned);
    void filterActionToggled(bool checked);
    void searchFavToggled();
    void showImageEditor(QSharedPointer<TContentExtract> extract);

private:
    TAppSession *session() const;
    bool hasAccess(int level) const;
    void updateFavouritesState();
    void reloadContentUsage();
    void runSearch();
    void fileList_selectionChanged();
    // The actions by selection count, shown record, content type and access level.
    void setActions(int selectionCount, int itemType, const TContentFile &file, const TContentExtract &extract);
    // After a failed save: the shown row is selected again from a short timer.
    void reselectShown();
    // The embedded question list: made into the layout, told the shown item's questions,
    // refreshed and scraped with the page.
    void embedQuestionPage(QHBoxLayout *layout);
    void showQuestionsOfItem(const QList<int> &questionNums, bool favouritesOnly, int fileNum, int extractNum);
    void refreshQuestionPage();
    bool scrapeQuestionPage();

    // Importing, notation items, details and deletion

    bool confirmUploadPermissions(bool plural, TTaskResult &taskResult);
    // What the conversion left out of the file goes to warnings.
    bool prepareFileContent(TTaskResult &taskResult, QSharedPointer<TContentFile> file,
                            QSharedPointer<QIODevice> &content, const QString &path, QStringList &warnings);
    bool convertFileContent(TTaskResult &taskResult, QSharedPointer<TContentFile> file, QIODevice &source,
                            QBuffer &converted, QStringList &warnings);
    void importWebVideo(int fileNum, bool replace);
    bool saveFileDetails();
    void editFileDetails(int fileNum);
    void editExtractDetails(QSharedPointer<TContentExtract> extract);

    QSharedPointer<TContentExtract> emptyExtract;
    QSharedPointer<TContentFile> emptyFile;
    QSharedPointer<TContentFile> shownFileRecord;
    QSharedPointer<TContentExtract> shownExtractRecord;
    bool doingReload = false;
    QSet<int> favouriteQuestions;
    QList<QAction *> filterActions;
    QSet<int> shownContentTypes;
    TFixRowHeightDelegate *rowDelegate = nullptr;
    TContentSearch::UsedContent contentUsage;
    QList<QIcon> contentIcons;
    bool noFavourites = false;
    QString lastSearchText;
    QIcon lockIcon;
    TContentSearch::QuestionLinks extractQuestions;
    TContentSearch::QuestionLinks fileQuestions;
    QSet<int> textQuestions;
    QMenu *editMenu = nullptr;
    QMenu *newMenu = nullptr;
    QSet<int> searchAddedExtracts;
    QSet<int> searchAddedFiles;
    int notationEditFileNum = 0;
    bool notationEditNew = false;
    bool notationEditDoNotSave = false;
    QPointer<TAdminForm> notationEditor;
    TAdminContentQuestionListPage *questionPage = nullptr;
    bool ignoreToggles = true;
    TContentSearch contentSearch;
    TButtonGroup *searchGroup = nullptr;
    QList<TTypeValue> selected;
    TTypeValue shown;
    bool showingFile = true;
    std::unique_ptr<Ui::adminContentFilePage> ui;
};
