#pragma once

#include "content/topics/syllabus.h"
#include "widget/admin/admin_page.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>

#include <functional>
#include <memory>

class QListWidgetItem;
class TAppSession;
class TDrill;
class TLevelEditForm;
class TSelectContentQuestionsForm;
class TfrmAdminTopic;

namespace Ui {
class SyllabusEntriesPage;
}

// The levels of one syllabus, topic by topic: the topic list, the levels of the chosen
// topic and the details of the chosen level, which are copied back into the level record
// (with a content check through the topic's drill) before the level, topic or filter
// changes and before a command. Levels change only while canEditLevels holds.
class TSyllabusEntriesPage : public TAdminPage
{
    Q_OBJECT

public:
    TSyllabusEntriesPage(int formId, TAdminSession *session, QWidget *parent);
    ~TSyllabusEntriesPage() override;

    void refreshPage() override;
    bool scrapePage() override;

    // The owning syllabus page and its save of the syllabus with this page's levels; while
    // set, the page saves through it.
    void setSyllabusPage(QObject *owner, std::function<bool()> scrapeAndSave);

    void showSyllabus(int syllabusNum);
    void reloadTopics();
    void showLevel();
    bool scrapeLevel();
    bool saveLevels();
    bool canEditLevels() const;
    bool loadLevelQuestions(TTaskResult &result, int levelNum);
    void updateContentControls();
    bool saveBeforeChange();
    // The save before an editor opens on the level, without the content check.
    bool saveForEdit();

    // Writes the level's library questions in selection order, then holds them; the level
    // takes the count and flags only after the commit.
    bool storeLevelQuestions(const QList<int> &selection);
    // Reads the shown level's questions, chosen and required chords unless they are held;
    // false after the error box.
    bool loadLevelChords();
    // Rewrites the level's Roman numeral chords when they differ from the held lists, which
    // take the new lists only after the commit.
    bool storeFiguredChords(const QList<int> &major, const QList<int> &minor);

    QSharedPointer<TSyllabus> shownSyllabus() const { return syllabus; }
    QSharedPointer<TSyllabusTopic> shownTopicLevels() const { return topicLevels; }
    int shownTopicNum() const { return currentTopicNum; }
    int shownLevelRow() const { return levelRow; }
    // The level shown, null when none.
    TLevelPtr currentLevel() const;
    const QList<int> &heldLevelQuestions() const { return levelQuestions; }
    const QList<int> &heldFiguredChordsMajor() const { return figuredChordsMajor; }
    const QList<int> &heldFiguredChordsMinor() const { return figuredChordsMinor; }
    int heldFiguredChordsLevelNum() const { return figuredChordsLevelNum; }
    // The syllabi a level of this one may be copied to: custom, not hidden, levels
    // editable by the session, the shown syllabus left out.
    TIntTextList copyDestinations() const;
    // Whether the session may change the levels of that syllabus.
    bool canEditLevelsOf(const TSyllabus &target) const;

public Q_SLOTS:
    void reloadLevelList(int levelNum);

private Q_SLOTS:
    void levelsEditFinished();
    void topicEditFinish();
    void selectQuestionsFinished();
    void on_actionCopyToSyllabus_triggered();
    void on_actionCopyLevel_triggered();
    void on_actionEditLevel_triggered();
    void on_actionEditLibraryQuestions_triggered();
    void on_actionFilterTopics_toggled(bool checked);
    void on_actionEditChords_triggered();
    void on_actionEditConcepts_triggered();
    void on_actionEditScales_triggered();
    void on_actionEditTerms_triggered();
    void on_btnDeleteLevel_clicked();
    void on_btnInsertLevel_clicked();
    void on_btnEditTopics_clicked();
    void on_btnFiguredChords_clicked();
    void on_btnMoveDownLevel_clicked();
    void on_btnMoveUpLevel_clicked();
    void on_btnRunLevel_clicked();
    void on_btnRunSelect_clicked();
    void on_btnTranspositions_clicked();
    void on_comboFiguredChords_currentIndexChangedInt();
    void on_edtLevelName_textEdited(const QString &text);
    void on_levelList_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void on_topicList_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void on_useContentPercentage_valueChanged();

private:
    TAppSession *session() const;
    QWidget *formsHome() const;
    // Makes checkDrill for the topic (a library drill when it has none) and prepares it
    // for the syllabus as the content check and the level editor need it.
    bool makeCheckDrill(int topicNum);
    void moveLevel(bool up);
    void preview(int formId);
    // The chord-selection field at shift, written back with the higher bits cleared.
    void setChordField(int shift, int value);
    // The description as shown: tags expanded where the program expands them.
    QString shownDescription(const TLevel &level) const;

    std::unique_ptr<Ui::SyllabusEntriesPage> ui;
    QSharedPointer<TSyllabus> syllabus;
    QSharedPointer<TSyllabusTopic> topicLevels;
    int currentTopicNum = 0;
    int levelRow = -1;
    bool showingLevel = true;
    bool rbFilterRecurse = false;
    bool scrapingForEdit = false;
    QPointer<QObject> syllabusPage;
    std::function<bool()> syllabusPageSave;
    TDrill *checkDrill = nullptr;
    QPointer<TLevelEditForm> levelEditForm;
    QPointer<TfrmAdminTopic> topicsForm;
    QPointer<TSelectContentQuestionsForm> selectQuestionsForm;
    QList<int> levelQuestions;
    int levelQuestionsLevelNum = 0;
    QList<int> figuredChordsMajor;
    QList<int> figuredChordsMinor;
    QSet<int> requiredChordsMajor;
    QSet<int> requiredChordsMinor;
    int figuredChordsLevelNum = 0;
    int libraryQuestionCount = 0;
    bool hasChordQuestions = false;
    bool hasTranspositions = false;
    // The description text the level was shown with, to tell a teacher's edit from tags
    // that showing expanded.
    QString shownDescriptionText;
};
