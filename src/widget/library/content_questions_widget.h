#pragma once

#include "widget/value/tree_widget.h"

#include <QtCore/QSet>
#include <QtGui/QIcon>

class QShowEvent;
class THtmlDelegate;
class TIconDelegate;
class TIntTextList;

// The list of library questions that administration screens share: one flat row per
// question number it is given, in the given order, with the question's type icon, a lock
// for questions that may not be edited, a favourite mark, the question's text as HTML, a
// thread name the caller sets and the question's ratings. Each row's value (user role of
// column 0) is its question number; callers read the selection through the tree.
class TContentQuestionsWidget : public TTreeWidget
{
    Q_OBJECT

public:
    enum Column { TypeColumn, LockedColumn, FavoriteColumn, QuestionColumn, ThreadColumn, LevelColumn, ColumnCount };

    explicit TContentQuestionsWidget(QWidget *parent = nullptr);

    void setupColumns(bool showLocked, bool showThread, bool showFavorite);
    // setupColumns again with the columns' present visibility (after a language change).
    void refreshColumns();
    // Refills the tree, one row per entry in list order. An entry's text, when given, is
    // shown instead of the question's own text. The question that was current stays
    // current when it is listed again, else the first row becomes current.
    void setQuestionList(const TIntTextList &list, const QSet<int> &favourites);
    // The entries' numbers with the question's own texts; row i shows entry i's text as
    // its thread name.
    void setThreadNames(const TIntTextList &threads, const QSet<int> &favourites);
    void setCurrentThreadText(const QString &text);

public Q_SLOTS:
    void sectionResized(int logicalIndex, int oldSize, int newSize);

protected:
    void showEvent(QShowEvent *event) override;

private:
    THtmlDelegate *mHtmlDelegate = nullptr;
    TIconDelegate *mIconDelegate = nullptr;
    QIcon mFavouriteIcon;
    QIcon mLockIcon;
};
