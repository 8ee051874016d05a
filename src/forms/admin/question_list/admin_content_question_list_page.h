#pragma once

#include "core/user_access_level.h"
#include "widget/admin/admin_page.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <memory>

class TAppSession;

Q_DECLARE_LOGGING_CATEGORY(lcAdminContentQuestionListPage)

namespace Ui {
class adminContentQuestionListPage;
}

// The library questions of one library item, which the content-file page hands over for
// every item it shows, with the actions on them: new, copy, edit, preview, delete,
// favourite, export, import and where a question is used. The page has no detail fields:
// showing a question enables the actions for it. Editing and previewing go to the main
// window as form requests through showAdmin.
class TAdminContentQuestionListPage : public TAdminPage
{
    Q_OBJECT

public:
    TAdminContentQuestionListPage(int pageId, TAdminSession *session, QWidget *parent);
    ~TAdminContentQuestionListPage() override;

    // The questions to list, in the host's order; with favouritesOnly the host lists
    // favourites only, and new or copied questions become favourites.
    void showFileQuestions(const QList<int> &questionNums, bool favouritesOnly, int fileNum, int extractNum);

    void refreshPage() override;
    // Writes pending library changes.
    bool scrapePage() override;

    bool saveQuestions(bool emitChanged);
    // Saves, adds the question (when above 0) to the list and shows it; reread reads that
    // question again from the database first.
    bool reloadList(int questionNum, bool reread);
    // Marks the question a favourite of the signed-in user or removes the mark.
    bool saveFavourite(int questionNum, bool favourite);
    // Where the shown question is used: in a dialog, or as comma-separated text on the
    // clipboard.
    void showUsage(bool display);

    int shownNum() const { return mShownNum; }
    const QList<int> &selectedNums() const { return mSelected; }
    const QList<int> &fileQuestions() const { return mFileQuestions; }

private Q_SLOTS:
    void on_actionExportQuestion_triggered();
    void on_actionImportQuestion_triggered();
    void on_actionNewQuestion_triggered();
    void on_btnDelete_clicked();
    void on_btnCopy_clicked();
    void on_btnEdit_clicked();
    void on_btnFavourite_clicked();
    void on_btnRunDrill_clicked();
    void on_questions_itemSelectionChanged();
    void questionRenamed(int questionNum, const QString &name);

public Q_SLOTS:
    void refreshList();
    void reselectShown();

private:
    TAppSession *session() const;
    int currentUserNum() const;
    bool hasAccess(TUserAccessLevel level) const;
    // The signed-in user's favourite questions; none without a signed-in user.
    QSet<int> favourites() const;
    // The host lists favourites only: the favourites filter is checked and fixed.
    bool listsFavouritesOnly() const;
    void show();

    QList<int> mFileQuestions;
    int mFileNum = 0;
    int mExtractNum = 0;
    QList<int> mSelected;
    int mShownNum = 0;
    bool mShowing = true;
    std::unique_ptr<Ui::adminContentQuestionListPage> ui;
};
