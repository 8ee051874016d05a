#pragma once

#include <QtCore/QPointer>
#include <QtCore/QPropertyAnimation>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <memory>

class QAction;
class QCloseEvent;
class QShowEvent;
class QTreeWidgetItem;
class TCourseRunnerBase;
class THtmlDelegate;
class TIconDelegate;
class TWindowFlagsHelper;

namespace Ui {
class CourseTree;
}

// The course navigator: a small tool window beside the main window listing the entries of
// the course or test being run, with each entry's state, kind, marks and time limit and,
// in a test whose questions may be reviewed, one row per question. It shows the current
// entry and question, counts down the current entry's time, and lets the user jump to
// another entry or question or submit a reviewable test. It only reads the runner it shows,
// through a guarded pointer; once the runner is gone every operation does nothing.
class TCourseTree : public QWidget
{
    Q_OBJECT

public:
    // Item types of the rows of entryTree.
    enum RowType {
        rtEntry = 1,
        rtQuestion = 2
    };
    // Data roles of the rows: column 0 tells entry rows (0) from question rows (1); the
    // row heights sit in column 0; column 2 of a timed entry keeps its text before any
    // time remark.
    enum Role {
        KindRole = Qt::UserRole + 1,
        RowHeightRole = Qt::UserRole + 2,
        BaseTextRole = Qt::UserRole + 3
    };
    enum Column {
        colNumber = 0,
        colState = 1,
        colText = 2,
        colScore = 3,
        colKind = 4,
        columnCount = 5
    };

    explicit TCourseTree(QWidget *parent = nullptr);
    ~TCourseTree() override;

    // Shows the given runner's attempt: keeps the runner and rebuilds the tree.
    void setRunner(TCourseRunnerBase *runner);
    // Re-applies the form's texts and refreshes the entries.
    void retranslate();

    QAction *toggleAction() const { return mToggleAction; }
    QTreeWidgetItem *currentItem() const { return mCurrentItem; }
    bool isTest() const { return mIsTest; }
    bool showQuestions() const { return mShowQuestions; }
    bool showNumbers() const { return mShowNumbers; }
    bool showScores() const { return mShowScores; }

Q_SIGNALS:
    // The navigator has faded out and is hidden.
    void closed();
    // The user chose another entry (questionIndex -1) or another question of a reviewable test.
    void entryActivated(int entryNum, int questionIndex);
    // The Submit Test button was clicked.
    void submitTest();

public Q_SLOTS:
    void on_entryTree_itemClicked(QTreeWidgetItem *item);
    void courseNavAnimFinished();
    void courseNavVisToggled(bool show);
    void sectionResized(int index, int oldSize, int newSize);
    void updateEntriesInTree();
    // Shows the current entry's countdown; connected to the course timer's entry ticks.
    void entryTimerTick(const QString &htmlText, bool expired);
    void runnerChanged(bool curEntryIsTest);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void rebuildTree();
    void setupColumns(double scale);
    // Stores the row heights of all rows of entryTree.
    void storeRowHeights();
    void selectCurrentItem();

    TWindowFlagsHelper *mFlagsHelper = nullptr;
    QPropertyAnimation fadeAnimation;
    bool mShown = true;
    QPointer<QAction> mToggleAction;
    bool mIsTest = false;
    QTreeWidgetItem *mCurrentItem = nullptr;
    THtmlDelegate *htmlDelegate = nullptr;
    TIconDelegate *mStateDelegate = nullptr;
    TIconDelegate *mKindDelegate = nullptr;
    bool mShowQuestions = false;
    QPointer<TCourseRunnerBase> runner;
    bool mShowNumbers = true;
    bool mShowScores = false;
    bool rowHeightsReady = false;
    bool mRowHeightsPending = false;
    std::unique_ptr<Ui::CourseTree> ui;
};
