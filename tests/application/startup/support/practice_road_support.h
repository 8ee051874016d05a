#pragma once

// What the main window's practice tests share: the student who continues from each result
// page and declines each offer to try again, keeping what they said; the level chooser of a
// topic opened from the practice page; and one row read from the database.

#include "sign_in_support.h"

#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "database/database/database.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/main/main_page_practise.h"
#include "forms/main/main_pages.h"
#include "forms/main/topic_group_labels.h"
#include "forms/result_desktop_form.h"
#include "forms/results/result_page_mobile.h"
#include "forms/results/retry_form.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "widget/admin/admin_ids.h"
#include "widget/controls/label_widget.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>

#include <utility>

namespace TPracticeRoad {

// One result page as the student saw it.
struct TResultSeen
{
    bool correct = false;
    QString title;
    QString topCaption;
    QString bottomCaption;
    QString continueText;
    // The part names of the page's one score, when it shows one.
    QStringList staffs;
};

// Plays the student while it lives: signs in through each login dialog, accepts each
// agreement, answers each message box with its first button, declines each offer to try a
// wrong answer again and continues from each result page, keeping what the boxes, the
// offers and the pages said. A topic's own windows go to answerOwn first.
class TPractisingStudent : public TSignIn::TUser
{
public:
    explicit TPractisingStudent(TSignIn::TAccount account)
        : TUser(std::move(account))
    {
    }

    // Each offer's "correctText continueText".
    QStringList retryOffers;
    QList<TResultSeen> results;

protected:
    // True when the window was the topic's own and is answered.
    virtual bool answerOwn(QWidget *window)
    {
        Q_UNUSED(window);
        return false;
    }

private:
    bool answer(QWidget *window) override
    {
        if (answerOwn(window))
            return true;
        if (auto *result = qobject_cast<TResultDesktopForm *>(window)) {
            TResultPageMobile *page = result->page();
            if (!page)
                return false;
            window->setProperty("answered", true);
            const auto text = [page](const char *name) {
                const auto *label = page->findChild<QLabel *>(QLatin1String(name));
                return label && label->isVisible() ? label->text() : QString();
            };
            QAbstractButton *yes = page->yesButton();
            TResultSeen seen{page->property("correct").toBool(), text("correctText"), text("scoreTwoTopCaption"),
                             text("scoreTwoBottomCaption"), yes && yes->isVisible() ? yes->text() : QString(), {}};
            if (page->isPageOneScore()) {
                for (int p = 0; p < page->scoreOne()->PartCount(); ++p)
                    seen.staffs.append(page->scoreOne()->Part(p)->partName);
            }
            results.append(seen);
            if (yes)
                pressLater(yes);
            return true;
        }
        if (auto *retry = qobject_cast<TRetryForm *>(window)) {
            auto *buttons = retry->findChild<QDialogButtonBox *>(QStringLiteral("buttons"));
            if (!buttons)
                return false;
            window->setProperty("answered", true);
            QStringList texts;
            for (const char *name : {"correctText", "continueText"}) {
                if (const auto *label = retry->findChild<QLabel *>(QLatin1String(name)))
                    texts.append(label->text());
            }
            retryOffers.append(texts.join(QLatin1Char(' ')));
            pressLater(buttons->button(QDialogButtonBox::No));
            return true;
        }
        return false;
    }
};

// The values of the first row that sql selects, as whole numbers; empty when there is none.
inline QList<int> rowOf(const QSqlDatabase &database, const QString &sql)
{
    QSqlQuery query(database);
    if (!query.exec(sql) || !query.next())
        return {};
    QList<int> values;
    for (int i = 0; i < query.record().count(); ++i)
        values << query.value(i).toInt();
    return values;
}

// A connection named name to the demo school's service as its teacher, not yet open.
inline QSqlDatabase teacherConnection(const TSignIn::TDemoSchool &demo, const QString &name)
{
    const TSignIn::TAccount teacher = demo.accounts.value(QStringLiteral("Teacher"));
    return TDatabase::addCloudConnection(name, QStringLiteral("DEMO"), teacher.loginName, teacher.password, 2, true,
                                         demo.peer->entryPoint().toString(), true);
}

// The select of the user number of loginName, to stand in a query's condition.
inline QString userNumOf(const QString &loginName)
{
    return QStringLiteral("(SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = '%1')").arg(loginName);
}

// Presses the student's practice button, clicks the topic's label on the page of the syllabus
// and returns the level chooser that comes up; null, with the reason in problem, when any
// step does not happen.
inline TfrmLevelSyllabusChoose *openTopic(TKoldarMain &window, int syllabusNum, int topicNum, QString *problem)
{
    auto *pages = window.findChild<TMainPages *>();
    // The student's toolbar button of the practice page.
    QAction *practice = pages ? pages->toolBarAction(STUDENT_PRACTISE_PAGE) : nullptr;
    if (!practice || !practice->isEnabled()) {
        *problem = QStringLiteral("the toolbar has no practice button to press");
        return nullptr;
    }
    practice->trigger();
    TMainPagePractise *page = pages->practisePage();
    if (!page || !page->isVisible() || page->currentSyllabusNum() != syllabusNum) {
        *problem = QStringLiteral("the practice page does not show syllabus %1").arg(syllabusNum);
        return nullptr;
    }
    TLabelWidget *label = nullptr;
    for (const TTopicGroupLabels *group : page->groupFrames()) {
        if (TLabelWidget *found = group->labels().value(topicNum); found && found->isVisible())
            label = found;
    }
    if (!label) {
        *problem = QStringLiteral("the practice page shows no label of topic %1").arg(topicNum);
        return nullptr;
    }
    QTest::mouseClick(label, Qt::LeftButton);
    TPractiseRunner *runner = window.practiseRunner();
    if (!runner || runner->topicNum() != topicNum || runner->syllabusNum() != syllabusNum) {
        *problem = QStringLiteral("no practice of the topic started");
        return nullptr;
    }
    auto *chooser = qobject_cast<TfrmLevelSyllabusChoose *>(runner->levelChooserForm());
    if (!chooser || !chooser->isVisible()) {
        *problem = QStringLiteral("the level chooser did not come up");
        return nullptr;
    }
    return chooser;
}

} // namespace TPracticeRoad
