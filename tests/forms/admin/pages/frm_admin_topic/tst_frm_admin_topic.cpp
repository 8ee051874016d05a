// The Groups and Topics form on a copy of the packaged database, with one group of the
// school's own beside the supplied ones: what its pages store in G_GROUPS, G_TOPICS and
// G_TOPIC_GROUPS, and what they refuse.

#include "forms/admin/pages/admin_topic_group_page.h"
#include "forms/admin/pages/admin_topic_page.h"
#include "forms/admin/pages/frm_admin_topic.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"
#include "widget/value/list_widget.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

constexpr int AppNum = 2;
constexpr int ReadingGroup = 1;
constexpr int IntervalsGroup = 2;
constexpr int OwnGroup = 1000001;

} // namespace

class TstFrmAdminTopic : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void groupNameIsStoredAsTyped_data();
    void groupNameIsStoredAsTyped();
    void wrongGroupNameKeepsTheRow_data();
    void wrongGroupNameKeepsTheRow();
    void suppliedGroupMovesButKeepsItsName();
    void newTopicIsRenamedAndStored();
    void suppliedTopicKeepsNameAndGroupButSavesMarks();
    void sameTopicNameIsRefusedOnlyInItsGroup();
    void topicMovesToAnotherGroup();
    void topicIsDeletedAfterTheQuestion();
    void closeStaysOpenUntilTheTopicHasAName();
    void retranslationKeepsWhatIsTyped();
    void pagesWithoutGroupsOfferNothing();

private:
    TAdminTopicGroupPage *groupPage() const { return mForm->groupPage(); }
    TAdminTopicPage *topicPage() const { return mForm->topicPage(); }
    TListWidget *groupList() const { return groupPage()->findChild<TListWidget *>(QStringLiteral("list")); }
    TListWidget *topicList() const { return topicPage()->findChild<TListWidget *>(QStringLiteral("list")); }
    QLineEdit *groupName() const { return groupPage()->findChild<QLineEdit *>(QStringLiteral("edtName")); }
    QLineEdit *topicName() const { return topicPage()->findChild<QLineEdit *>(QStringLiteral("edtName")); }
    template<typename T>
    T *topicControl(const char *name) const
    {
        return topicPage()->findChild<T *>(QLatin1String(name));
    }
    void showGroup(int groupNum);
    // Replaces the text of an edit as the user would type it.
    static void retype(QLineEdit *edit, const QString &text);
    // A new topic in the shown group, renamed and stored by showing another topic.
    int newTopic(const QString &name);
    QStringList rows(const QString &sql) const { return TPackagedTestDatabase::rows(mDatabase, sql); }

    std::unique_ptr<TPackagedTestDatabase> mDatabases;
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<TfrmAdminTopic> mForm;
    QStringList mAsked;
    bool mAnswerYes = true;
};

void TstFrmAdminTopic::init()
{
    TProgramSettings::instance()->mAppNum = AppNum;
    TProgramSettings::instance()->mShowHelp = true;
    mDatabases = std::make_unique<TPackagedTestDatabase>(QStringLiteral("admin_topic"));
    mDatabase = mDatabases->open({QStringLiteral(
        "INSERT INTO G_GROUPS (APP_NUM, GROUP_NUM, GROUP_NAME, GROUP_NAME_FORMATTED, RESOURCE_PREFIX, CUSTOM_GROUP, "
        "GROUP_INDEX) VALUES (2, 1000001, 'Own Work', 'Own^Work', '', 1, 900)")});
    QVERIFY(mDatabase.isOpen());
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    QVERIFY2(mSession->topicManager()->readDB(mSession->taskResult(), mDatabase, AppNum, false),
             qPrintable(mSession->taskResult().fullMessage()));
    mAsked.clear();
    mAnswerYes = true;
    TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        mAsked.append(asked.kind + QStringLiteral(": ") + asked.text);
        if (asked.kind == QLatin1String("question"))
            return mAnswerYes ? QMessageBox::Yes : QMessageBox::No;
        return QMessageBox::Ok;
    });
    mForm = std::make_unique<TfrmAdminTopic>(ADMIN_TOPIC, mSession.get(), nullptr);
    mForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(mForm.get()));
}

void TstFrmAdminTopic::cleanup()
{
    mForm.reset();
    mSession.reset();
    TScriptedAnswers::clear();
    mDatabase = QSqlDatabase();
    mDatabases.reset();
}

void TstFrmAdminTopic::retype(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void TstFrmAdminTopic::showGroup(int groupNum)
{
    const int row = groupList()->rowOfValue(groupNum);
    QVERIFY(row >= 0);
    groupList()->setCurrentRow(row);
    QCOMPARE(groupPage()->shownNumber(), groupNum);
    QCOMPARE(topicPage()->groupNumber(), groupNum);
}

int TstFrmAdminTopic::newTopic(const QString &name)
{
    QTest::mouseClick(topicControl<QToolButton>("btnNew"), Qt::LeftButton);
    const int topicNum = topicPage()->shownNumber();
    if (topicNum < 1000000 || !topicName()->hasSelectedText())
        return 0;
    retype(topicName(), name);
    return topicPage()->scrapePage() ? topicNum : 0;
}

void TstFrmAdminTopic::groupNameIsStoredAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("ampersand") << QStringLiteral("Songs & Games") << QStringLiteral("Songs && Games|Songs && Games");
    QTest::newRow("wrap") << QStringLiteral("Own^Songs") << QStringLiteral("Own Songs|Own^Songs");
}

void TstFrmAdminTopic::groupNameIsStoredAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    showGroup(OwnGroup);
    QVERIFY(groupName()->isEnabled());
    QSignalSpy renamed(groupPage(), &TAdminTopicGroupPage::groupRenamed);
    retype(groupName(), typed);
    QVERIFY(!renamed.isEmpty());
    QCOMPARE(renamed.constLast().at(2).toString(), typed);
    QCOMPARE(groupList()->textOfValue(OwnGroup), typed);
    // The topic page's group chooser follows the typing.
    auto *combo = topicControl<TComboBox>("comboGroup");
    QCOMPARE(combo->itemText(combo->indexOfValue(OwnGroup)), typed);

    showGroup(ReadingGroup);
    QCOMPARE(rows(QStringLiteral("SELECT GROUP_NAME, GROUP_NAME_FORMATTED FROM G_GROUPS WHERE GROUP_NUM = %1")
                      .arg(OwnGroup)),
             QStringList{stored});
    QVERIFY(mAsked.isEmpty());
    showGroup(OwnGroup);
    QCOMPARE(groupName()->text(), typed);
}

void TstFrmAdminTopic::wrongGroupNameKeepsTheRow_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("warning");
    QTest::newRow("empty") << QString() << QStringLiteral("Each group must have a name!");
    QTest::newRow("another group's name in other case")
        << QStringLiteral("reading^MUSIC") << QStringLiteral("You cannot have two or more groups with the same Name");
}

void TstFrmAdminTopic::wrongGroupNameKeepsTheRow()
{
    QFETCH(QString, typed);
    QFETCH(QString, warning);
    showGroup(OwnGroup);
    retype(groupName(), typed);
    groupList()->setCurrentRow(0);
    QCOMPARE(mAsked, QStringList{QStringLiteral("warning: ") + warning});
    QTRY_COMPARE(groupList()->currentValue(), OwnGroup);
    QCOMPARE(groupPage()->shownNumber(), OwnGroup);
    QCOMPARE(groupName()->text(), typed);
    QCOMPARE(rows(QStringLiteral("SELECT GROUP_NAME FROM G_GROUPS WHERE GROUP_NUM = %1").arg(OwnGroup)),
             QStringList{QStringLiteral("Own Work")});
    // The form cannot close with it either.
    mAsked.clear();
    mForm->close();
    QVERIFY(mForm->isVisible());
    QCOMPARE(mAsked.size(), 1);
}

void TstFrmAdminTopic::suppliedGroupMovesButKeepsItsName()
{
    showGroup(ReadingGroup);
    QCOMPARE(groupList()->currentRow(), 0);
    QVERIFY(!groupName()->isEnabled());
    auto *up = groupPage()->findChild<QToolButton *>(QStringLiteral("btnUp"));
    auto *down = groupPage()->findChild<QToolButton *>(QStringLiteral("btnDown"));
    QVERIFY(!up->isEnabled());
    QVERIFY(down->isEnabled());
    const QStringList before = rows(QStringLiteral(
        "SELECT GROUP_NUM, GROUP_INDEX FROM G_GROUPS WHERE APP_NUM = 2 AND GROUP_NUM IN (1, 2) ORDER BY GROUP_NUM"));
    QCOMPARE(before, (QStringList{QStringLiteral("1|10"), QStringLiteral("2|20")}));
    QTest::mouseClick(down, Qt::LeftButton);
    QCOMPARE(rows(QStringLiteral(
                 "SELECT GROUP_NUM, GROUP_INDEX FROM G_GROUPS WHERE APP_NUM = 2 AND GROUP_NUM IN (1, 2) ORDER BY GROUP_NUM")),
             (QStringList{QStringLiteral("1|20"), QStringLiteral("2|10")}));
    QCOMPARE(groupList()->currentRow(), 1);
    QCOMPARE(groupList()->rowValue(0), IntervalsGroup);
    QCOMPARE(groupPage()->shownNumber(), ReadingGroup);
    QVERIFY(up->isEnabled());
    // The last group cannot go further down.
    showGroup(OwnGroup);
    QCOMPARE(groupList()->currentRow(), groupList()->count() - 1);
    QVERIFY(!down->isEnabled());
}

void TstFrmAdminTopic::newTopicIsRenamedAndStored()
{
    showGroup(OwnGroup);
    QCOMPARE(topicList()->count(), 0);
    QVERIFY(topicControl<QToolButton>("btnNew")->isEnabled());
    QTest::mouseClick(topicControl<QToolButton>("btnNew"), Qt::LeftButton);
    const int topicNum = topicPage()->shownNumber();
    QVERIFY(topicNum >= 1000000);
    QCOMPARE(topicList()->count(), 1);
    QCOMPARE(topicName()->text(), QStringLiteral("< New Topic >"));
    QCOMPARE(topicName()->selectedText(), topicName()->text());
    QCOMPARE(rows(QStringLiteral("SELECT T.TOPIC_NAME, T.CUSTOM_TOPIC, G.GROUP_NUM FROM G_TOPICS T JOIN G_TOPIC_GROUPS G "
                                 "ON G.TOPIC_NUM = T.TOPIC_NUM WHERE T.TOPIC_NUM = %1")
                      .arg(topicNum)),
             QStringList{QStringLiteral("< New Topic >|1|%1").arg(OwnGroup)});

    retype(topicName(), QStringLiteral("Ear^Training"));
    QCOMPARE(topicList()->textOfValue(topicNum), QStringLiteral("Ear^Training"));
    topicControl<QSpinBox>("default_marks")->setValue(9);
    topicControl<QCheckBox>("library_midi_mixer")->setChecked(true);
    mForm->close();
    QVERIFY(!mForm->isVisible());
    QCOMPARE(rows(QStringLiteral("SELECT TOPIC_NAME, TOPIC_NAME_FORMATTED, DEFAULT_MARKS, LIBRARY_MIDI_MIXER FROM G_TOPICS "
                                 "WHERE TOPIC_NUM = %1")
                      .arg(topicNum)),
             QStringList{QStringLiteral("Ear Training|Ear^Training|9|1")});
    QVERIFY(mAsked.isEmpty());
}

void TstFrmAdminTopic::suppliedTopicKeepsNameAndGroupButSavesMarks()
{
    showGroup(ReadingGroup);
    QVERIFY(topicList()->count() > 1);
    topicList()->setCurrentRow(0);
    const int topicNum = topicPage()->shownNumber();
    QVERIFY(topicNum > 0 && topicNum < 1000000);
    QVERIFY(!topicName()->isEnabled());
    QVERIFY(!topicControl<TComboBox>("comboGroup")->isEnabled());
    QVERIFY(!topicControl<QToolButton>("btnDelete")->isEnabled());
    QVERIFY(!topicControl<QToolButton>("btnUp")->isEnabled());
    QVERIFY(topicControl<QToolButton>("btnDown")->isEnabled());
    const QString name = rows(QStringLiteral("SELECT TOPIC_NAME FROM G_TOPICS WHERE TOPIC_NUM = %1").arg(topicNum)).value(0);
    auto *marks = topicControl<QSpinBox>("default_marks");
    QVERIFY(marks->isEnabled());
    const int changed = marks->value() == 17 ? 18 : 17;
    marks->setValue(changed);
    topicList()->setCurrentRow(1);
    QCOMPARE(rows(QStringLiteral("SELECT TOPIC_NAME, DEFAULT_MARKS FROM G_TOPICS WHERE TOPIC_NUM = %1").arg(topicNum)),
             QStringList{QStringLiteral("%1|%2").arg(name).arg(changed)});
    QCOMPARE(rows(QStringLiteral("SELECT GROUP_NUM FROM G_TOPIC_GROUPS WHERE APP_NUM = 2 AND TOPIC_NUM = %1").arg(topicNum)),
             QStringList{QString::number(ReadingGroup)});
    // The last topic cannot go further down.
    topicList()->setCurrentRow(topicList()->count() - 1);
    QVERIFY(!topicControl<QToolButton>("btnDown")->isEnabled());
}

void TstFrmAdminTopic::sameTopicNameIsRefusedOnlyInItsGroup()
{
    showGroup(OwnGroup);
    const int first = newTopic(QStringLiteral("Pitch Games"));
    QVERIFY(first > 0);
    QTest::mouseClick(topicControl<QToolButton>("btnNew"), Qt::LeftButton);
    const int second = topicPage()->shownNumber();
    QVERIFY(second > first);
    retype(topicName(), QStringLiteral("PITCH games"));
    topicList()->setCurrentRow(topicList()->rowOfValue(first));
    QCOMPARE(mAsked, QStringList{QStringLiteral("warning: You cannot have two or more topics with the same Name")});
    QTRY_COMPARE(topicList()->currentValue(), second);
    QCOMPARE(rows(QStringLiteral("SELECT TOPIC_NAME FROM G_TOPICS WHERE TOPIC_NUM = %1").arg(second)),
             QStringList{QStringLiteral("< New Topic >")});

    // The same name in another group is another topic's business.
    retype(topicName(), QStringLiteral("Pitch Games Too"));
    QVERIFY(topicPage()->scrapePage());
    showGroup(ReadingGroup);
    mAsked.clear();
    QVERIFY(newTopic(QStringLiteral("Pitch Games")) > 0);
    QVERIFY(mAsked.isEmpty());
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM G_TOPICS WHERE TOPIC_NAME = 'Pitch Games'")),
             QStringList{QStringLiteral("2")});
}

void TstFrmAdminTopic::topicMovesToAnotherGroup()
{
    showGroup(OwnGroup);
    const int moved = newTopic(QStringLiteral("Moving On"));
    const int staying = newTopic(QStringLiteral("Staying Put"));
    QVERIFY(moved > 0 && staying > 0);
    topicList()->setCurrentRow(topicList()->rowOfValue(moved));
    auto *combo = topicControl<TComboBox>("comboGroup");
    QVERIFY(combo->isEnabled());
    const QString highest = rows(QStringLiteral("SELECT MAX(TOPIC_INDEX) FROM G_TOPIC_GROUPS WHERE APP_NUM = 2 AND "
                                                "GROUP_NUM = %1")
                                     .arg(IntervalsGroup))
                                .value(0);
    combo->setCurrentIndex(combo->indexOfValue(IntervalsGroup));
    QCOMPARE(rows(QStringLiteral("SELECT GROUP_NUM, TOPIC_INDEX FROM G_TOPIC_GROUPS WHERE TOPIC_NUM = %1").arg(moved)),
             QStringList{QStringLiteral("%1|%2").arg(IntervalsGroup).arg(highest.toInt() + 10)});
    QCOMPARE(topicList()->rowOfValue(moved), -1);
    QCOMPARE(topicPage()->shownNumber(), staying);
    showGroup(IntervalsGroup);
    QCOMPARE(topicList()->rowValue(topicList()->count() - 1), moved);
}

void TstFrmAdminTopic::topicIsDeletedAfterTheQuestion()
{
    showGroup(OwnGroup);
    const int kept = newTopic(QStringLiteral("Keep Me"));
    const int removed = newTopic(QStringLiteral("Remove Me"));
    QVERIFY(kept > 0 && removed > 0);
    topicList()->setCurrentRow(topicList()->rowOfValue(removed));
    const QString sql = QStringLiteral("SELECT T.TOPIC_NUM FROM G_TOPICS T WHERE T.TOPIC_NUM IN (%1, %2) UNION ALL "
                                       "SELECT G.TOPIC_NUM FROM G_TOPIC_GROUPS G WHERE G.TOPIC_NUM IN (%1, %2)")
                            .arg(kept)
                            .arg(removed);
    QCOMPARE(rows(sql).size(), 4);

    mAnswerYes = false;
    QTest::mouseClick(topicControl<QToolButton>("btnDelete"), Qt::LeftButton);
    QCOMPARE(mAsked, QStringList{QStringLiteral("question: Are you sure you wish to delete the 'Remove Me' topic?")});
    QCOMPARE(rows(sql).size(), 4);

    mAnswerYes = true;
    QTest::mouseClick(topicControl<QToolButton>("btnDelete"), Qt::LeftButton);
    QCOMPARE(rows(sql), (QStringList{QString::number(kept), QString::number(kept)}));
    QCOMPARE(topicList()->count(), 1);
    QCOMPARE(topicPage()->shownNumber(), kept);
}

void TstFrmAdminTopic::closeStaysOpenUntilTheTopicHasAName()
{
    showGroup(OwnGroup);
    const int topicNum = newTopic(QStringLiteral("Named"));
    QVERIFY(topicNum > 0);
    QSignalSpy finished(mForm.get(), &TfrmAdminTopic::finished);
    retype(topicName(), QString());
    mForm->close();
    QCOMPARE(mAsked, QStringList{QStringLiteral("warning: Each topic must have a name!")});
    QVERIFY(mForm->isVisible());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(rows(QStringLiteral("SELECT TOPIC_NAME FROM G_TOPICS WHERE TOPIC_NUM = %1").arg(topicNum)),
             QStringList{QStringLiteral("Named")});

    retype(topicName(), QStringLiteral("Renamed"));
    mForm->close();
    QVERIFY(!mForm->isVisible());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(rows(QStringLiteral("SELECT TOPIC_NAME FROM G_TOPICS WHERE TOPIC_NUM = %1").arg(topicNum)),
             QStringList{QStringLiteral("Renamed")});
}

void TstFrmAdminTopic::retranslationKeepsWhatIsTyped()
{
    showGroup(OwnGroup);
    const int topicNum = newTopic(QStringLiteral("Stored Name"));
    QVERIFY(topicNum > 0);
    retype(groupName(), QStringLiteral("Half Typed"));
    retype(topicName(), QStringLiteral("Typed Name"));
    groupPage()->refreshPage();
    topicPage()->refreshPage();
    QCOMPARE(groupName()->text(), QStringLiteral("Half Typed"));
    QCOMPARE(topicName()->text(), QStringLiteral("Typed Name"));
    QCOMPARE(topicControl<QLabel>("label_mixer")->text(), QStringLiteral("Library questions:"));
}

// Pages on a session whose topics were never read: nothing listed, nothing to press.
void TstFrmAdminTopic::pagesWithoutGroupsOfferNothing()
{
    TAppSession unread;
    unread.setDatabase(mDatabase);
    QWidget parent;
    auto *groups = new TAdminTopicGroupPage(ADMIN_TOPIC_GROUP, &unread, &parent);
    auto *topics = new TAdminTopicPage(ADMIN_TOPIC, &unread, &parent);
    QSignalSpy selected(groups, &TAdminTopicGroupPage::groupSelected);
    groups->setTopicPage(topics);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.constFirst(), (QVariantList{0, 0}));
    for (TAdminPage *page : {static_cast<TAdminPage *>(groups), static_cast<TAdminPage *>(topics)}) {
        QCOMPARE(page->findChild<TListWidget *>(QStringLiteral("list"))->count(), 0);
        for (QToolButton *button : page->findChildren<QToolButton *>()) {
            if (button->objectName() != QLatin1String("btnHelp"))
                QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
        }
        QVERIFY(!page->findChild<QLineEdit *>(QStringLiteral("edtName"))->isEnabled());
        QVERIFY(page->findChild<QLineEdit *>(QStringLiteral("edtName"))->text().isEmpty());
        QVERIFY(page->scrapePage());
    }
    QCOMPARE(topics->findChild<QSpinBox *>(QStringLiteral("default_marks"))->value(), 5);
}

QTEST_MAIN(TstFrmAdminTopic)
#include "tst_frm_admin_topic.moc"
