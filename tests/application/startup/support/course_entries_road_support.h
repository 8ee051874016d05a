#pragma once

// What the road tests of the course entries page share: the page opened from the courses
// page, its commands, an entry made current, library questions chosen in the selection form
// the page opens, and a new entry of one such question. Header-only; a test that includes it links the areas of the courses
// and entries pages.

#include "application/startup/koldar_main.h"
#include "forms/admin/courses/admin_courses_page.h"
#include "forms/admin/pages/course_entries_page.h"
#include "forms/admin/pages/select_content_questions_form.h"
#include "widget/value/tree_widget.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

namespace TCourseEntriesRoad {

// Entries pressed on the courses page: the entries page the window shows, else null.
inline TCourseEntriesPage *openEntries(TKoldarMain &window, TAdminCoursesPage &courses)
{
    auto *entries = courses.findChild<QAbstractButton *>(QStringLiteral("btnEditEntries"));
    if (!entries || !entries->isEnabled())
        return nullptr;
    entries->click();
    TCourseEntriesPage *page = nullptr;
    QTest::qWaitFor([&] { return (page = window.findChild<TCourseEntriesPage *>()) && page->isVisible(); }, 30000);
    return page && page->isVisible() ? page : nullptr;
}

// The command button of the form that hosts the page.
inline QToolButton *command(const TCourseEntriesPage &page, const char *name)
{
    return page.window()->findChild<QToolButton *>(QLatin1String(name));
}

// Makes the entry's row current; false when the tree has none.
inline bool choose(const TCourseEntriesPage &page, int entryNum)
{
    auto *tree = page.findChild<TTreeWidget *>(QStringLiteral("entryTree"));
    for (int i = 0; tree && i < tree->topLevelItemCount(); ++i) {
        if (TCourseEntriesPage::entryNumOfItem(tree->topLevelItem(i)) == entryNum) {
            tree->setCurrentItem(tree->topLevelItem(i));
            return page.entryNum() == entryNum;
        }
    }
    return false;
}

// The library question, found by the text searched for among the matching questions of the
// selection form the window shows, chosen and the form closed; false when any step is
// missing.
inline bool chooseQuestion(TKoldarMain &window, int questionNum, const QString &searched)
{
    auto *form = window.formStack().isEmpty() ? nullptr
                                              : qobject_cast<TSelectContentQuestionsForm *>(window.formStack().constLast());
    if (!form || !QTest::qWaitFor([form] { return form->isVisible(); }, 30000))
        return false;
    form->findChild<QRadioButton *>(QStringLiteral("searchText"))->click();
    auto *search = form->findChild<QLineEdit *>(QStringLiteral("search"));
    QTest::keyClicks(search, searched);
    auto *matching = form->findChild<TTreeWidget *>(QStringLiteral("matching"));
    QTreeWidgetItem *found = nullptr;
    QTest::qWaitFor([&] { return (found = matching->findItem(questionNum, 0)) != nullptr; }, 30000);
    if (!found)
        return false;
    matching->setCurrentItem(found);
    found->setSelected(true);
    form->findChild<QToolButton *>(QStringLiteral("btnInclude"))->click();
    if (form->selectedQuestions() != QList<int>{questionNum})
        return false;
    form->close();
    return QTest::qWaitFor([form] { return !form->isVisible(); }, 30000);
}

// A new entry after the last one, a library drill of the one question found by the text
// searched for (chooseQuestion), which the entry then holds; false when any step is missing.
inline bool insertLibraryEntry(TKoldarMain &window, TCourseEntriesPage &entries, int questionNum,
                               const QString &searched)
{
    const qsizetype before = entries.entries().size();
    command(entries, "btnInsertEntry")->click();
    if (entries.entries().size() != before + 1 || entries.entryNum() != before + 1)
        return false;
    entries.findChild<QRadioButton *>(QStringLiteral("entryTypeDrillLibrary"))->click();
    entries.findChild<QAbstractButton *>(QStringLiteral("btnSelectQuestions"))->click();
    if (!chooseQuestion(window, questionNum, searched))
        return false;
    return QTest::qWaitFor(
        [&] { return entries.entries().at(before)->drill()->getQuestionNums(false) == QList<int>{questionNum}; },
        30000);
}

} // namespace TCourseEntriesRoad
