#pragma once

#include "widget/admin/admin_page.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <memory>

class QListWidgetItem;
class TAdminFormGeneric;
class TAppSession;
class TSyllabus;
class TSyllabusEntriesPage;
class TSyllabusOptionsPage;

Q_DECLARE_LOGGING_CATEGORY(lcAdminSyllabusPage)

namespace Ui {
class adminSyllabusPage;
}

// The Syllabus page: the session's syllabi under a filter menu, the details of the
// selected one (name, country, description, copyright, drill options, hiding and import
// lock) and the page's actions on them (new, copy, delete, import, export and the option
// windows). A syllabus without EDITABLE keeps its name, description, copyright, country
// and lock; changes need the access of a teacher. The page edits the session's cached
// records in place and writes the modified ones in one transaction when the user leaves
// the shown syllabus or an action starts.
class TAdminSyllabusPage : public TAdminPage
{
    Q_OBJECT

public:
    // Which syllabi the list offers.
    enum ListMode { ListAll = 0, ListSupplied = 1, ListCustom = 2 };

    TAdminSyllabusPage(int formId, TAdminSession *session, QWidget *parent);
    ~TAdminSyllabusPage() override;

    QString helpUrl() const override;
    void refreshPage() override;
    bool scrapePage() override;

    // The form into the shown syllabus, then checked; false after a warning.
    bool scrapeSyllabus();
    // Writes the session's modified syllabi in one transaction; false after an error box.
    bool saveSyllabi();
    // The shown syllabus scraped, the embedded levels saved and the syllabi written; the
    // levels page calls it before its own actions.
    bool scrapeAndSave();
    // The syllabus exists, is EDITABLE and the user has the access of a teacher.
    bool canDeleteSyllabus(int syllabusNum) const;
    void showSyllabus();
    // Saves, re-reads the session's syllabi and shows syllabusNum (above 0).
    void reloadSyllabusLists(int syllabusNum);
    void reloadCountryFilterList();
    void updateHiddenMessage(const QSharedPointer<TSyllabus> &syllabus);

    int shownSyllabus() const { return shownSyllabusNum; }
    int listMode() const { return syllabusListMode; }
    // The embedded levels page.
    TSyllabusEntriesPage *levelsPage() const;

Q_SIGNALS:
    void syllabusSelected(int syllabusNum);

public Q_SLOTS:
    void filterChanged();
    void refreshSyllabusList();
    void reselectSyllabus();
    void syllabusRenamed(int syllabusNum, const QString &name);
    void on_syllabusList_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void on_edtSyllabusName_textEdited(const QString &text);
    void on_adminHidden_clicked();
    void on_comboCountrySyllabusFilter_currentIndexChanged(int row);
    void on_actionNewSyllabus_triggered();
    void on_actionImportSyllabus_triggered();
    void on_actionExportSyllabus_triggered();
    void on_btnCopySyllabus_clicked();
    void on_btnDeleteSyllabus_clicked();
    void on_actionDrillOptions_triggered();
    void on_actionChordSymbolOptions_triggered();
    void on_actionTimeSigGroupingOptions_triggered();
    void optionsFormFinished();

private:
    TAppSession *session() const;
    bool hasAccess() const;
    // The shown syllabus of the session's list; null when none.
    QSharedPointer<TSyllabus> findShown() const;
    // The list row of the shown syllabus current, or shows the syllabus when it is.
    void selectOrShow(int row);
    void setEnabledStates(const QSharedPointer<TSyllabus> &syllabus, bool found);
    // The syllabi kinds shown by the two kind actions, from the mode.
    void applyModeToActions();
    void openOptions(int kind);
    void showClassesNotice();

    bool showingSyllabus = true;
    int shownSyllabusNum = 0;
    bool filterRecurse = true;
    int syllabusListMode = ListAll;
    bool showCountryFields = false;
    // The embedded levels page; its scrapePage keeps the edited level and saves the levels.
    QPointer<TSyllabusEntriesPage> entriesPage;
    QPointer<TAdminFormGeneric> optionsForm;
    QPointer<TSyllabusOptionsPage> optionsPage;
    int optionsKind = 0;
    std::unique_ptr<Ui::adminSyllabusPage> ui;
};
