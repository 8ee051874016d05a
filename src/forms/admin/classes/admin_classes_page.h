#pragma once

#include "content/topics/class.h"
#include "widget/admin/admin_page.h"

#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <array>
#include <memory>

class QCheckBox;
class QMenu;
class QShowEvent;
class TAdminUsersPage;
class TAppSession;

Q_DECLARE_LOGGING_CATEGORY(lcAdminClassesPage)

namespace Ui {
class adminClassesPage;
}

// The People page: the school's classes on the left with the details of the selected one
// (name, staff, practice syllabi with the default, whether students and staff see it),
// and the users page beside them, listing the users of that class. Several selected
// classes take a change of an option or of the syllabi at once. The page edits the
// session's cached classes and writes them in one transaction when the selection moves,
// an action starts or the host scrapes the page.
class TAdminClassesPage : public TAdminPage
{
    Q_OBJECT

public:
    TAdminClassesPage(int pageId, TAdminSession *session, QWidget *parent);
    ~TAdminClassesPage() override;

    QString helpUrl() const override;
    void refreshPage() override;
    bool scrapePage() override;

    // The details from the list's selection and current row.
    void showClass();
    // Copies the details into the shown class, checks and writes it; true when there was
    // nothing to take or it was written.
    bool scrapeClass();
    // Writes every changed, new and deleted class of the session in one transaction.
    bool saveClasses();
    // Saves, re-reads the classes and shows selectNum (the shown class for 0 or less).
    void reloadClassList(int selectNum);
    // The class that the edit asks the class settings form for on the tab.
    void showOptionsForm(int tab);

    // What the page shows and has selected, for its tests.
    int shownClass() const { return shownClassNum; }
    QList<int> selectedClasses() const { return selectedClassNums; }
    bool isShowingClass() const { return showingClass; }
    TAdminUsersPage *usersPageWidget() const;
    QString newClassText() const { return newClassCaption; }
    QMenu *resultsMenuWidget() const { return resultsMenu; }

Q_SIGNALS:
    void classSelected(int classNum, bool multipleSelected);

public Q_SLOTS:
    void on_classList_itemSelectionChanged();
    void on_class_name_textEdited(const QString &text);
    void on_classSyllabus_itemSelectionChanged();
    void on_classSyllabus_detailsChanged();
    void checkbox_stateChanged(int state);
    void on_actionClassMetro_triggered();
    void on_actionClassTopics_triggered();
    void on_actionClassProfessor_triggered();
    void reselectClass();
    void refreshClassList();
    void refreshSyllabusList();
    void refreshStaffList();
    void selectClassRow(int row);
    void selectClassNum(int classNum);
    void classRenamed(int classNum, const QString &name);
    void syllabusRenamed(int syllabusNum, const QString &name);

    void on_btnNewClass_clicked();
    void on_btnCopyClass_clicked();
    void on_btnDeleteClass_clicked();
    void on_actionResClearPractice_triggered();
    void on_actionResClearCourses_triggered();
    void on_actionResClearTests_triggered();
    void on_actionClassSyllabusDefault_triggered();
    void on_actionClassSyllabusAll_triggered();

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum class ClearKind { Practice, Courses, Tests };

    TAppSession *session() const;
    bool hasAccess(int level) const;
    TClassPtr findClass(int classNum) const;
    void fitClassListHeight();
    void fitSyllabusListHeight();
    void clearResults(ClearKind kind);
    // Gives every selected class that exists the syllabus set, with the default kept when
    // keepDefault is set and 47 otherwise, then saves and shows the current row's class.
    void setSelectedSyllabi(const QSet<int> &syllabusNums, bool keepDefault);

    bool wasShown = false;
    std::array<QCheckBox *, 2> optionCheckBoxes{};
    QMenu *resultsMenu = nullptr;
    QMenu *classMenu = nullptr;
    QMenu *syllabusMenu = nullptr;
    QMenu *settingsMenu = nullptr;
    std::array<bool, 2> optionMixed{};
    QString newClassCaption;
    QPointer<TAdminUsersPage> usersPage;
    QList<int> selectedClassNums;
    int shownClassNum = 0;
    bool showingClass = true;
    std::unique_ptr<Ui::adminClassesPage> ui;
};
