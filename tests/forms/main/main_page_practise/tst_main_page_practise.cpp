#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/topics/registered_topic.h"
#include "content/topics/topic_group.h"
#include "core/task_result.h"
#include "forms/main/main_page_practise.h"
#include "forms/main/main_pages.h"
#include "forms/main/topic_group_labels.h"
#include "packaged_test_database.h"
#include "stub_topic.h"
#include "widget/admin/admin_ids.h"
#include "widget/controls/label_widget.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

namespace {

// Topic classes of this test: the supplied topics the program can run here. The groups hold
// further supplied topics, which have no class and so no label.
using TTestTopic = TStubTopic;

TTestTopic keySignatures(111, "TEST_KEYS");
TTestTopic scales(112, "TEST_SCALES");
TTestTopic degrees(113, "TEST_DEGREES");
TTestTopic intervals(114, "TEST_INTERVALS");
TTestTopic notes(123, "TEST_NOTES");

constexpr int Complete = 47;
constexpr int Brass = 1000001;
constexpr int Aural = 1000002;

QString syllabusRow(int number, const QString &name, const QString &sortKey)
{
    return QStringLiteral(
               "INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, SYLLABUS_COUNTRY, SYLLABUS_DESC, EDITABLE, "
               "ENABLE_USERS, ENABLE_ADMIN, DRILL_OPTIONS_NUM, COPYRIGHT_MESSAGE, ALLOW_TERMINOLOGY_CHANGE, "
               "ALLOW_SOLFEGE_CHANGE, IMPORTED, LOCK_WHEN_IMPORTED, TRANSLATE, CREATED_BY, HIDDEN, SORT_KEY, "
               "IS_DEPRECATED, ADMIN_HIDDEN, UUID) VALUES (%1, '%2', '', '', 1, 1, 1, 47, '(c) %2', 0, 0, 0, 0, 0, "
               "NULL, 0, '%3', 0, 0, NULL)")
        .arg(number)
        .arg(name, sortKey);
}

QString levelRow(int levelNum, int syllabusNum, int topicNum)
{
    return QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, "
                          "LEVEL_DESC) VALUES (%1, %2, %3, 1, 'One', '')")
        .arg(levelNum)
        .arg(syllabusNum)
        .arg(topicNum);
}

QList<int> visibleTopics(const TMainPagePractise &page)
{
    QList<int> topics;
    for (const TTopicGroupLabels *frame : page.groupFrames()) {
        for (const int topicNum : frame->topicNums()) {
            if (!frame->labels().value(topicNum)->isHidden())
                topics.append(topicNum);
        }
    }
    std::sort(topics.begin(), topics.end());
    return topics;
}

QList<int> allLabelledTopics(const TMainPagePractise &page)
{
    QList<int> topics;
    for (const TTopicGroupLabels *frame : page.groupFrames())
        topics.append(frame->topicNums());
    std::sort(topics.begin(), topics.end());
    return topics;
}

} // namespace

class TstMainPagePractise : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void syllabusChoice_data();
    void syllabusChoice();
    void menuOffersTheChoicesWithTheirAmpersands();
    void menuActionShowsItsSyllabus();
    void groupsRunAcrossFourColumns();
    void onlyTopicsOfTheSyllabusAndClassShow();
    void withoutAnySyllabusEveryTopicStays();
    void topicClickAsksForPractice();
    void propertyRulesApplyAfterRepolish();
    void lineSaysWhenNoTopicShows();
    void productWithoutSuppliedTopicsSaysSo();

private:
    bool openSession(const QStringList &statements, int appNum = 2);
    QStringList twoMoreSyllabi() const;

    TPackagedTestDatabase mDatabases;
    std::unique_ptr<TAppSession> mSession;
};

void TstMainPagePractise::init()
{
    TProgramSettings::deleteInstance();
    // A school database, which holds the supplied content itself.
    TProgramSettings::instance()->mDatabaseCloud = false;
    TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
    mSession = std::make_unique<TAppSession>(true);
}

void TstMainPagePractise::cleanup()
{
    mSession.reset();
    TProgramSettings::deleteInstance();
}

bool TstMainPagePractise::openSession(const QStringList &statements, int appNum)
{
    // The supplied syllabus is meant for the country this test runs in.
    QStringList all = statements;
    if (!mSession->systemIso().isEmpty())
        all.append(QStringLiteral("INSERT INTO G_SYLLABUS_COUNTRY (SYLLABUS_NUM, COUNTRY) VALUES (47, '%1')")
                       .arg(mSession->systemIso()));
    const QSqlDatabase database = mDatabases.open(all);
    if (!database.isValid())
        return false;
    mSession->setDatabase(database);
    TTaskResult &result = mSession->taskResult();
    if (!mSession->topicManager()->readDB(result, database, appNum, false)) {
        qWarning() << result.fullMessage();
        return false;
    }
    if (!mSession->reloadSyllabi(true, true) || !mSession->reloadClasses(true)) {
        qWarning() << result.fullMessage();
        return false;
    }
    // No class narrows the choice unless a test says so.
    for (const auto &item : *mSession->classes())
        item->syllabi.clear();
    return true;
}

QStringList TstMainPagePractise::twoMoreSyllabi() const
{
    // The choice lists run by sort key: the supplied syllabus, "Aural", "Brass & Winds".
    return {syllabusRow(Brass, QStringLiteral("Brass & Winds"), QStringLiteral("b")), levelRow(9000001, Brass, 111),
            syllabusRow(Aural, QStringLiteral("Aural"), QStringLiteral("a")), levelRow(9000002, Aural, 112),
            levelRow(9000003, Aural, 113)};
}

void TstMainPagePractise::syllabusChoice_data()
{
    QTest::addColumn<bool>("withMore");
    QTest::addColumn<QList<int>>("classSyllabi");
    QTest::addColumn<int>("classSyllabus");
    QTest::addColumn<QList<int>>("removed");
    QTest::addColumn<QList<int>>("choices");
    QTest::addColumn<int>("current");

    QTest::newRow("the class's syllabus") << true << QList<int>{} << Brass << QList<int>{}
                                          << QList<int>{Complete, Aural, Brass} << Brass;
    QTest::newRow("the classes' syllabi narrow the choice")
        << true << QList<int>{Aural, Brass} << Aural << QList<int>{} << QList<int>{Aural, Brass} << Aural;
    QTest::newRow("class syllabi none of which is allowed")
        << true << QList<int>{4242} << 4242 << QList<int>{} << QList<int>{Complete, Aural, Brass} << Complete;
    QTest::newRow("not allowed, 47 missing: the first by name")
        << true << QList<int>{} << 4242 << QList<int>{Complete} << QList<int>{Aural, Brass} << Aural;
    QTest::newRow("a single syllabus") << false << QList<int>{} << Complete << QList<int>{} << QList<int>{Complete}
                                       << Complete;
}

void TstMainPagePractise::syllabusChoice()
{
    QFETCH(bool, withMore);
    QFETCH(QList<int>, classSyllabi);
    QFETCH(int, classSyllabus);
    QFETCH(QList<int>, removed);
    QFETCH(QList<int>, choices);
    QFETCH(int, current);

    QVERIFY(openSession(withMore ? twoMoreSyllabi() : QStringList()));
    for (const int number : removed)
        mSession->syllabi()->removeIf([number](const TSyllabusPtr &syllabus) { return syllabus->syllabusNum == number; });
    // The user's own class only: the other classes of the list take no part.
    TUser user;
    user.userNum = 5;
    user.classNum = 1;
    mSession->setCurrentUser(user, false, false);
    QSharedPointer<TClass> defaultClass;
    for (const auto &item : *mSession->classes()) {
        if (item->classNum == 1)
            defaultClass = item;
    }
    QVERIFY(defaultClass);
    defaultClass->syllabi = QSet<int>(classSyllabi.cbegin(), classSyllabi.cend());
    mSession->currentClass()->syllabusNum = classSyllabus;

    TMainPagePractise page(mSession.get(), nullptr);
    QCOMPARE(page.allowedSyllabi().values(), choices);
    QCOMPARE(page.currentSyllabusNum(), current);
    QCOMPARE(mSession->currentSyllabusNum(), current);
    QCOMPARE(page.syllabusButton()->menu() != nullptr, choices.size() > 1);
    QVERIFY(!page.syllabusFrame()->isHidden());

    // A later refresh keeps the user's choice unless the session's syllabus is asked for.
    const int other = choices.constLast() == current ? choices.constFirst() : choices.constLast();
    page.selectSyllabus(other);
    page.refreshSyllabi(false);
    QCOMPARE(page.currentSyllabusNum(), other);
    page.refreshSyllabi(true);
    QCOMPARE(page.currentSyllabusNum(), current);
}

void TstMainPagePractise::menuOffersTheChoicesWithTheirAmpersands()
{
    QVERIFY(openSession(twoMoreSyllabi()));
    mSession->currentClass()->syllabusNum = Brass;
    TMainPagePractise page(mSession.get(), nullptr);
    QMenu *menu = page.syllabusButton()->menu();
    QVERIFY(menu);
    QStringList texts;
    QList<int> numbers;
    for (const QAction *action : menu->actions()) {
        texts.append(action->text());
        numbers.append(action->data().toInt());
    }
    QCOMPARE(texts, (QStringList{QStringLiteral("Complete Syllabus"), QStringLiteral("Aural"),
                                 QStringLiteral("Brass && Winds")}));
    QCOMPARE(numbers, (QList<int>{Complete, Aural, Brass}));
    QCOMPARE(page.syllabusButton()->text(), QStringLiteral("Brass && Winds"));
    QCOMPARE(page.copyright(), QStringLiteral("(c) Brass & Winds"));

    // With one syllabus left the menu goes.
    mSession->syllabi()->removeIf([](const TSyllabusPtr &syllabus) { return syllabus->syllabusNum != Complete; });
    page.refreshSyllabi(true);
    QCOMPARE(page.currentSyllabusNum(), Complete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!page.syllabusButton()->menu());
}

void TstMainPagePractise::menuActionShowsItsSyllabus()
{
    QVERIFY(openSession(twoMoreSyllabi()));
    TMainPagePractise page(mSession.get(), nullptr);
    QCOMPARE(page.currentSyllabusNum(), Complete);
    QSignalSpy copyright(&page, &TAdminPage::showCopyright);
    QAction *aural = page.syllabusButton()->menu()->actions().at(1);
    aural->trigger();
    QCOMPARE(page.currentSyllabusNum(), Aural);
    QCOMPARE(mSession->currentSyllabusNum(), Aural);
    QCOMPARE(page.syllabusButton()->text(), QStringLiteral("Aural"));
    QCOMPARE(copyright.size(), 1);
    QCOMPARE(visibleTopics(page), (QList<int>{112, 113}));

    // An unknown number empties the button and hides every label, and keeps the copyright.
    page.selectSyllabus(4242);
    QVERIFY(page.syllabusButton()->text().isEmpty());
    QVERIFY(visibleTopics(page).isEmpty());
    QCOMPARE(page.copyright(), QStringLiteral("(c) Aural"));
}

void TstMainPagePractise::groupsRunAcrossFourColumns()
{
    QStringList statements;
    for (const int group : {8, 9}) {
        statements.append(QStringLiteral("INSERT INTO G_GROUPS (APP_NUM, GROUP_NUM, GROUP_NAME, GROUP_NAME_FORMATTED, "
                                         "RESOURCE_PREFIX, CUSTOM_GROUP, GROUP_INDEX) VALUES (2, %1, 'Extra %1', "
                                         "'Extra^%1', '', 1, %2)")
                              .arg(group)
                              .arg(group * 10));
    }
    QVERIFY(openSession(statements));
    QCOMPARE(mSession->topicManager()->groups().size(), 9);
    TMainPagePractise page(mSession.get(), nullptr);
    QCOMPARE(page.groupFrames().size(), 9);
    QCOMPARE(page.columns().size(), 4);
    for (int i = 0; i < 9; ++i) {
        TTopicGroupLabels *frame = page.groupFrames().at(i);
        QFrame *column = page.columns().at(i % 4);
        QCOMPARE(frame->parentWidget(), column);
        QCOMPARE(column->layout()->indexOf(frame), i / 4);
    }
    // Group 8 sits alone in the third row; every column ends in its stretch.
    QCOMPARE(page.columns().at(0)->layout()->count(), 4);
    QCOMPARE(page.columns().at(1)->layout()->count(), 3);
    QVERIFY(page.columns().at(0)->layout()->itemAt(3)->spacerItem());
    QCOMPARE(page.groupFrames().at(8)->heading()->text(), QStringLiteral("Extra 9"));
    QCOMPARE(page.groupFrames().at(1)->heading()->text(), QStringLiteral("Intervals & Scales"));

    // A reload of the topics builds the frames again.
    // Taken out of the owning list, the group is the test's to delete.
    delete mSession->topicManager()->groups().takeAt(8);
    Q_EMIT mSession->topicsReloaded();
    page.refreshTopics();
    QCOMPARE(page.groupFrames().size(), 8);
    QCOMPARE(page.columns().at(0)->layout()->count(), 3);
}

void TstMainPagePractise::onlyTopicsOfTheSyllabusAndClassShow()
{
    QVERIFY(openSession(twoMoreSyllabi()));
    mSession->currentClass()->syllabusNum = Complete;
    constexpr int switchedOff = 111;
    mSession->currentClass()->setRetriesTopic(switchedOff, false, 0);

    TMainPagePractise page(mSession.get(), nullptr);
    // The reading-music group holds 123, 125, 130, 154, 111 and 135; the intervals group
    // 114, 112, 113, 117 and 115.
    QCOMPARE(page.groupFrames().at(0)->topicNums(), (QList<int>{123, 111}));
    QCOMPARE(page.groupFrames().at(1)->topicNums(), (QList<int>{114, 112, 113}));
    QVERIFY(page.groupFrames().at(2)->topicNums().isEmpty());
    QCOMPARE(visibleTopics(page), (QList<int>{112, 113, 114, 123}));

    // Switched off in every syllabus: the brass syllabus has levels for that topic only.
    page.selectSyllabus(Brass);
    QVERIFY(visibleTopics(page).isEmpty());
    page.selectSyllabus(Aural);
    QCOMPARE(visibleTopics(page), (QList<int>{112, 113}));
    // Group frames stay even when none of their labels shows.
    for (const TTopicGroupLabels *frame : page.groupFrames())
        QVERIFY(!frame->isHidden());
}

void TstMainPagePractise::withoutAnySyllabusEveryTopicStays()
{
    QVERIFY(openSession({}));
    mSession->syllabi()->clear();
    TMainPagePractise page(mSession.get(), nullptr);
    QCOMPARE(page.currentSyllabusNum(), Complete);
    QVERIFY(page.syllabusButton()->text().isEmpty());
    QVERIFY(!page.syllabusButton()->menu());
    QVERIFY(page.syllabusFrame()->isHidden());
    QCOMPARE(visibleTopics(page), allLabelledTopics(page));

    QSignalSpy admin(&page, &TAdminPage::showAdmin);
    const TTopicGroupLabels *frame = page.groupFrames().constFirst();
    const int topicNum = frame->topicNums().constFirst();
    QTest::mouseClick(frame->labels().value(topicNum), Qt::LeftButton);
    QCOMPARE(admin.size(), 1);
    QCOMPARE(admin.at(0).at(0).toInt(), TMainPagePractise::PractiseRequestId);
    QCOMPARE(admin.at(0).at(1).toULongLong(), qulonglong(Complete));
    QCOMPARE(admin.at(0).at(2).toInt(), topicNum);
}

void TstMainPagePractise::topicClickAsksForPractice()
{
    QVERIFY(openSession(twoMoreSyllabi()));
    TProgramSettings::instance()->mSecurityLevel = 0;
    TMainPages pages(mSession.get(), QStringLiteral("logo"), QStringLiteral("wordmark"), nullptr);
    pages.showStartPage(0, false);
    TMainPagePractise *page = pages.practisePage();
    QVERIFY(page);
    QCOMPARE(pages.currentPage(), page);
    page->selectSyllabus(Aural);
    pages.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pages));

    QSignalSpy admin(&pages, &TMainPages::showAdmin);
    TLabelWidget *label = nullptr;
    for (const TTopicGroupLabels *frame : page->groupFrames()) {
        if (frame->labels().contains(113))
            label = frame->labels().value(113);
    }
    QVERIFY(label);
    QVERIFY(label->isVisible());
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(admin.size(), 1);
    QCOMPARE(admin.at(0).at(0).toInt(), 77);
    QCOMPARE(admin.at(0).at(1).toULongLong(), qulonglong(Aural));
    QCOMPARE(admin.at(0).at(2).toInt(), 113);

    // The session's reload of its syllabi takes the class's syllabus again.
    Q_EMIT mSession->syllabiReloaded();
    QCOMPARE(page->currentSyllabusNum(), Complete);
}

void TstMainPagePractise::propertyRulesApplyAfterRepolish()
{
    QVERIFY(openSession({}));
    QWidget window;
    window.setProperty("vsquash", false);
    window.setStyleSheet(QStringLiteral("QWidget[vsquash=\"true\"] #topicGroupHeading { font-size: 31px; }"
                                        "QWidget[vsquash=\"true\"] #syllabusButton { font-size: 29px; }"));
    TMainPages pages(mSession.get(), QStringLiteral("logo"), QStringLiteral("wordmark"), &window);
    QVERIFY(pages.showPage(STUDENT_PRACTISE_PAGE));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TMainPagePractise *page = pages.practisePage();
    TLabelWidget *heading = page->groupFrames().constFirst()->heading();
    QVERIFY(heading->font().pixelSize() != 31);

    window.setProperty("vsquash", true);
    pages.repolishPractice();
    QCOMPARE(heading->font().pixelSize(), 31);
    QCOMPARE(page->syllabusButton()->font().pixelSize(), 29);

    window.setProperty("vsquash", false);
    pages.repolishPractice();
    QVERIFY(heading->font().pixelSize() != 31);
}

void TstMainPagePractise::lineSaysWhenNoTopicShows()
{
    QVERIFY(openSession(twoMoreSyllabi()));
    mSession->currentClass()->syllabusNum = Complete;
    // The brass syllabus has levels for this topic only.
    mSession->currentClass()->setRetriesTopic(111, false, 0);

    TMainPagePractise page(mSession.get(), nullptr);
    QVERIFY(page.noTopicsLabel()->isHidden());
    page.selectSyllabus(Brass);
    QVERIFY(!page.noTopicsLabel()->isHidden());
    QCOMPARE(page.noTopicsLabel()->text(), QStringLiteral("This syllabus has no topics that Zentoria can practise."));
    page.selectSyllabus(Aural);
    QVERIFY(page.noTopicsLabel()->isHidden());
}

void TstMainPagePractise::productWithoutSuppliedTopicsSaysSo()
{
    // Every supplied topic is Zentoria's: Yarvela's topic manager holds none of them.
    TProgramSettings::instance()->initApplication(1, QStringLiteral("Yarvela"));
    QVERIFY(openSession({}, 1));
    mSession->currentClass()->syllabusNum = Complete;
    TMainPagePractise page(mSession.get(), nullptr);
    QVERIFY(visibleTopics(page).isEmpty());
    QVERIFY(!page.noTopicsLabel()->isHidden());
    QCOMPARE(page.noTopicsLabel()->text(), QStringLiteral("This syllabus has no topics that Yarvela can practise."));
}

QTEST_MAIN(TstMainPagePractise)
#include "tst_main_page_practise.moc"
