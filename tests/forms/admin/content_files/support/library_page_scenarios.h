#pragma once

#include "library_page_fixture.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/files/content_file_data.h"
#include "content/library/content_question_data.h"
#include "content/reference/composer.h"
#include "forms/admin/content_files/admin_content_file_page.h"
#include "forms/admin/question_list/admin_content_question_list_page.h"
#include "widget/admin/admin_ids.h"
#include "widget/controls/line_edit.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QTest>
#include <QtGui/QAction>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <functional>
#include <memory>

// What the Library page does over the fixture library, the same embedded and through the
// local cloud service: each scenario takes the session of the signed-in teacher (or another
// user) and checks the page it opens. The program's settings are the test's: user logins
// (security level 2) and the application number the scenario sets.
namespace LibraryPageScenarios {

namespace F = LibraryPageFixture;
using Page = TAdminContentFilePage;

// The tree as lines: two spaces of indent a level, the item type, the value, then the
// texts of columns 0 to 2, the lock column's tooltip and column 4, joined by "|".
inline QStringList outline(const QTreeWidget &tree, bool withColumns = true)
{
    QStringList lines;
    const std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int depth) {
        QString line = QString(depth * 2, QLatin1Char(' ')) + QString::number(item->type()) + QLatin1Char(' ')
                       + item->data(0, Qt::UserRole).toString() + QLatin1Char(' ') + item->text(Page::MediaColumn);
        if (withColumns) {
            line += QLatin1Char('|') + item->text(Page::DetailsColumn).trimmed() + QLatin1Char('|')
                    + item->text(Page::DescriptionColumn) + QLatin1Char('|') + item->toolTip(Page::LockColumn)
                    + QLatin1Char('|') + item->text(Page::CountColumn);
        }
        lines.append(line);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(tree.topLevelItem(i), 0);
    return lines;
}

inline TTreeWidget *tree(Page &page)
{
    return page.findChild<TTreeWidget *>(QStringLiteral("fileTree"));
}

template <typename T>
T *child(Page &page, const char *name)
{
    return page.findChild<T *>(QString::fromLatin1(name));
}

// The program's settings for the scenario: user logins, the application, and whether the
// session is a cloud session, which reads the supplied content from the service as well.
inline void useApplication(int appNum, bool cloud)
{
    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(appNum, QString());
    settings->mSecurityLevel = 2;
    settings->mDatabaseCloud = cloud;
    settings->mLoadSuppliedDataFromCloud = true;
    settings->publishSharedSettings();
}

// Empties the shared libraries, so that the page reads them from the database.
inline void forgetLibrary()
{
    TContentQuestionData::instance()->clear();
    TContentFileData::instance()->clear();
    TComposerData::instance()->clear();
}

// The page over the session, shown, once it has read the library; null when the read does
// not end.
inline std::unique_ptr<Page> openPage(TAppSession &session)
{
    auto page = std::make_unique<Page>(ADMIN_CONTENT_FILE, &session, nullptr);
    page->resize(1100, 500);
    page->show();
    QElapsedTimer waited;
    waited.start();
    while (!TContentQuestionData::instance()->isLoaded() && waited.elapsed() < 60000)
        QTest::qWait(20);
    QCoreApplication::processEvents();
    if (!TContentQuestionData::instance()->isLoaded())
        return nullptr;
    return page;
}

// Selects the row of the item and waits until the page shows it.
inline bool select(Page &page, int itemType, int value)
{
    TTreeWidget *fileTree = tree(page);
    QTreeWidgetItem *item = fileTree->findItem(value, itemType);
    if (!item)
        return false;
    fileTree->setCurrentItem(item);
    return page.shownItem() == TTypeValue{itemType, value};
}

// Switches from favourites to the search, as a click on "Search" does.
inline void useSearch(Page &page)
{
    auto *searchText = child<QRadioButton>(page, "searchText");
    if (searchText->isEnabled() && !searchText->isChecked())
        QTest::mouseClick(searchText, Qt::LeftButton);
}

// Types the search text and lets its delayed edit signal run.
inline void search(Page &page, const QString &text)
{
    auto *edit = child<TLineEdit>(page, "search");
    edit->setText(text);
    QMetaObject::invokeMethod(edit, "textEditedDelayed");
}

// The file and extract rows of the tree, as "type value" in tree order.
inline QStringList itemRows(const QTreeWidget &tree)
{
    QStringList rows;
    for (const QString &line : outline(tree, false)) {
        const QStringList words = line.trimmed().split(QLatin1Char(' '));
        if (words.at(0) == QLatin1String("3") || words.at(0) == QLatin1String("4"))
            rows << words.at(0) + QLatin1Char(' ') + words.at(1);
    }
    return rows;
}

inline QString row(int type, int value)
{
    return QStringLiteral("%1 %2").arg(type).arg(value);
}

// The tree of the whole library in search mode with no search text, every column checked:
// text-based questions first, then "Images" and "No composer set", then the composers;
// hidden and deprecated items left out; locked rows (not editable, or used by questions)
// with the lock's tooltip; question counts of the application's questions only.
inline QStringList wholeLibrary()
{
    const QString lock = QStringLiteral("This item cannot be edited or deleted.");
    return {
        QStringLiteral("1 0 Text based questions||||1"),
        QStringLiteral("2 1000120 Images||||"),
        QStringLiteral("  3 1000120 Portrait|40x30px|A portrait|%1|1").arg(lock),
        QStringLiteral("    4 1000121 Eyes||The eyes|%1|1").arg(lock),
        QStringLiteral("2 1000150 No composer set||||"),
        QStringLiteral("  3 1000150 Sketch|2 bars, 4/4, C Major|||"),
        QStringLiteral("  3 1000140 Masterclass|2:00, 4/4, C Major|A lesson on video||"),
        QStringLiteral("    4 1000141 Introduction|0:30, 4/4, C Major|||"),
        QStringLiteral("2 1000110 Bach, Johann Sebastian||||"),
        QStringLiteral("  3 1000110 Chorale|4 bars, 4/4, C Major|Four parts|%1|1").arg(lock),
        QStringLiteral("    4 1000111 First phrase|2 bars, 4/4, C Major|Soprano rises|%1|").arg(lock),
        QStringLiteral("  3 1000100 Prelude in C|0:09, 4/4, C Major|Broken chords in crotchets|%1|1").arg(lock),
        QStringLiteral("    4 1000101 Opening|0:03, 4/4, C Major|The first bars|%1|1").arg(lock),
        QStringLiteral("    4 1000102 |0:03, 4/4, C Major|Named as the file||"),
        QStringLiteral("  3 500 Supplied minuet|0:04, 4/4, C Major|A minuet we supply|%1|1").arg(lock),
        QStringLiteral("    4 501 Trio|0:02, 4/4, C Major||%1|1").arg(lock),
        QStringLiteral("2 1000130 Schumann, Clara||||"),
        QStringLiteral("  3 1000130 Nocturne|0:10, 4/4, C Major|Slow||"),
        QStringLiteral("    4 1000131 Start|0:05, 4/4, C Major|||"),
    };
}

// Groups, columns, lock tooltips and the header of the whole library; the first composer
// group is selected and shows no questions.
inline void wholeTree(TAppSession &session)
{
    const auto page = openPage(session);
    QVERIFY(page);
    useSearch(*page);
    TTreeWidget *fileTree = tree(*page);
    QCOMPARE(outline(*fileTree), wholeLibrary());
    QCOMPARE(page->shownItem(), (TTypeValue{Page::GroupItem, F::Chorale}));
    QCOMPARE(fileTree->currentItem()->text(0), QStringLiteral("Bach, Johann Sebastian"));
    QVERIFY(fileTree->findItem(F::Prelude, Page::FileItem)->parent()->isExpanded());

    QTreeWidgetItem *header = fileTree->headerItem();
    QStringList texts;
    QStringList tips;
    for (int column = 0; column < fileTree->columnCount(); ++column) {
        texts << header->text(column);
        tips << header->toolTip(column);
    }
    QCOMPARE(texts, (QStringList{"Media", "Details", "Description", "", "#"}));
    QCOMPARE(tips, (QStringList{"Media", "Details", "Description", "Locked", "Number of Questions"}));
    QCOMPARE(fileTree->findItem(F::Prelude, Page::FileItem)->textAlignment(Page::CountColumn), int(Qt::AlignCenter));
    QCOMPARE(page->questionListPage()->fileQuestions(), QList<int>());
}

// With favourites the page starts in favourites mode: the search field is off and empty,
// and the tree holds only what favourite questions use; "Search" shows everything again.
inline void favouritesMode(TAppSession &session)
{
    const auto page = openPage(session);
    QVERIFY(page);
    auto *favourite = child<QRadioButton>(*page, "searchFavourite");
    QVERIFY(favourite->isVisibleTo(page.get()));
    QVERIFY(favourite->isChecked());
    QVERIFY(!child<TLineEdit>(*page, "search")->isEnabled());
    QCOMPARE(outline(*tree(*page), false),
             (QStringList{"2 1000120 Images", "  3 1000120 Portrait", "    4 1000121 Eyes",
                          "2 1000110 Bach, Johann Sebastian", "  3 1000110 Chorale"}));
    QVERIFY(select(*page, Page::FileItem, F::Chorale));
    QCOMPARE(page->questionListPage()->fileQuestions(), QList<int>{F::ChoraleAnalysis});

    useSearch(*page);
    QVERIFY(child<TLineEdit>(*page, "search")->isEnabled());
    QCOMPARE(outline(*tree(*page)), wholeLibrary());
    // The shown file stays shown across the switch.
    QCOMPARE(page->shownItem(), (TTypeValue{Page::FileItem, F::Chorale}));
}

// A user without favourites never sees "Favorites"; "Search" is checked and disabled.
inline void noFavourites(TAppSession &session)
{
    const auto page = openPage(session);
    QVERIFY(page);
    QVERIFY(!child<QRadioButton>(*page, "searchFavourite")->isVisibleTo(page.get()));
    auto *searchText = child<QRadioButton>(*page, "searchText");
    QVERIFY(searchText->isChecked());
    QVERIFY(!searchText->isEnabled());
    QVERIFY(child<TLineEdit>(*page, "search")->isEnabled());
    QCOMPARE(outline(*tree(*page)), wholeLibrary());
}

// The filter menu's actions leave out media kinds, included or custom media.
inline void filters(TAppSession &session, const QStringList &unchecked, const QStringList &expected)
{
    const auto page = openPage(session);
    QVERIFY(page);
    useSearch(*page);
    for (const QString &name : unchecked) {
        auto *action = page->findChild<QAction *>(name);
        QVERIFY2(action, qPrintable(name));
        QVERIFY(action->isChecked());
        action->setChecked(false);
    }
    QCOMPARE(itemRows(*tree(*page)), expected);
    // Without any media kind only the text-based questions remain.
    if (expected.isEmpty())
        QCOMPARE(outline(*tree(*page), false), QStringList{QStringLiteral("1 0 Text based questions")});
}

// Application 2 starts with images and notation only, and counts its own questions.
inline void applicationTwo(TAppSession &session)
{
    const auto page = openPage(session);
    QVERIFY(page);
    QStringList checked;
    for (const char *name : {"actionShowAudio", "actionShowImage", "actionShowNotation", "actionShowMidi",
                             "actionShowWebVideo", "actionShowKoldar", "actionShowCustom"}) {
        if (page->findChild<QAction *>(QString::fromLatin1(name))->isChecked())
            checked << QString::fromLatin1(name);
    }
    QCOMPARE(checked, (QStringList{"actionShowImage", "actionShowNotation", "actionShowKoldar", "actionShowCustom"}));
    // No favourites of this application: the search shows at once.
    QVERIFY(child<QRadioButton>(*page, "searchText")->isChecked());
    QCOMPARE(outline(*tree(*page), false),
             (QStringList{"2 1000120 Images", "  3 1000120 Portrait", "    4 1000121 Eyes", "2 1000150 No composer set",
                          "  3 1000150 Sketch", "2 1000110 Bach, Johann Sebastian", "  3 1000110 Chorale",
                          "    4 1000111 First phrase"}));
    const QTreeWidgetItem *phrase = tree(*page)->findItem(F::ChoralePhrase, Page::ExtractItem);
    QCOMPARE(phrase->text(Page::CountColumn), QStringLiteral("1"));
    QCOMPARE(phrase->parent()->text(Page::CountColumn), QStringLiteral("1"));
}

// The search text narrows the tree to what it finds, hidden and deprecated items included.
inline void searchText(TAppSession &session, const QString &text, const QStringList &expected)
{
    const auto page = openPage(session);
    QVERIFY(page);
    useSearch(*page);
    search(*page, text);
    QCOMPARE(outline(*tree(*page), false), expected);
    // An emptied search shows the whole library again.
    search(*page, QString());
    QCOMPARE(outline(*tree(*page)), wholeLibrary());
}

// A reload keeps the shown row selected with its ancestors expanded; a shown item that is
// gone gives the first composer group. runSql changes the school database.
inline void reselectAfterReload(TAppSession &session, const std::function<bool(const QString &)> &runSql)
{
    const auto page = openPage(session);
    QVERIFY(page);
    useSearch(*page);
    QVERIFY(select(*page, Page::ExtractItem, F::PreludeOpening));
    page->reloadFileList(TTypeValue{});
    TTreeWidget *fileTree = tree(*page);
    QCOMPARE(page->shownItem(), (TTypeValue{Page::ExtractItem, F::PreludeOpening}));
    QCOMPARE(fileTree->currentTypeValue(), (TTypeValue{Page::ExtractItem, F::PreludeOpening}));
    QVERIFY(fileTree->currentItem()->parent()->isExpanded());
    QCOMPARE(page->questionListPage()->fileQuestions(), QList<int>{F::OpeningDictation});

    // An extract added after the first read is read again and can be shown; once deleted,
    // the reload falls back to the first composer group.
    const int added = 1000109;
    QVERIFY(runSql(QStringLiteral("INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, EXTRACT_NAME) VALUES (%1, "
                                  "%2, 'Coda')")
                       .arg(added)
                       .arg(F::Prelude)));
    page->reloadFileList(TTypeValue{Page::ExtractItem, added});
    QCOMPARE(page->shownItem(), (TTypeValue{Page::ExtractItem, added}));
    QCOMPARE(fileTree->currentItem()->text(0), QStringLiteral("Coda"));
    QVERIFY(runSql(QStringLiteral("DELETE FROM C_CONTENT_EXTRACT WHERE EXTRACT_NUM = %1").arg(added)));
    page->reloadFileList(TTypeValue{});
    QCOMPARE(page->shownItem(), (TTypeValue{Page::GroupItem, F::Chorale}));
    QVERIFY(!fileTree->findItem(added, Page::ExtractItem));
}

// A pending edit that cannot be saved keeps the row, the type filter and the radio buttons;
// the shown row is selected again 10 ms later.
inline void failedSaveKeepsRow(TAppSession &session)
{
    const auto page = openPage(session);
    QVERIFY(page);
    useSearch(*page);
    QVERIFY(select(*page, Page::FileItem, F::Prelude));
    TTreeWidget *fileTree = tree(*page);
    const QStringList before = outline(*fileTree);

    // A name longer than the database takes cannot be written.
    const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(F::IntervalNames);
    QVERIFY(question);
    question->name.setText(QString(400, QLatin1Char('x')));
    question->setModified();
    const QString failure = QStringLiteral("We couldn't save question details.");
    for (int i = 0; i < 3; ++i)
        TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt, failure});

    fileTree->setFocus();
    QTest::keyClick(fileTree, Qt::Key_Down);
    QCOMPARE(fileTree->currentTypeValue(), (TTypeValue{Page::FileItem, F::Prelude}));
    QTest::qWait(30);
    QCOMPARE(page->shownItem(), (TTypeValue{Page::FileItem, F::Prelude}));
    QCOMPARE(fileTree->currentTypeValue(), (TTypeValue{Page::FileItem, F::Prelude}));

    auto *audio = page->findChild<QAction *>(QStringLiteral("actionShowAudio"));
    audio->setChecked(false);
    QVERIFY(audio->isChecked());
    QCOMPARE(outline(*fileTree), before);

    // Back to favourites: refused, "Search" stays checked.
    QTest::mouseClick(child<QRadioButton>(*page, "searchFavourite"), Qt::LeftButton);
    QVERIFY(child<QRadioButton>(*page, "searchText")->isChecked());
    QVERIFY(!child<QRadioButton>(*page, "searchFavourite")->isChecked());
    QCOMPARE(outline(*fileTree), before);
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());

    // Once the edit is mended the row moves again, to the next file of the composer.
    question->name.setText(QStringLiteral("Interval names"));
    QTest::keyClick(fileTree, Qt::Key_Down);
    QCOMPARE(fileTree->currentTypeValue(), (TTypeValue{Page::FileItem, F::SuppliedMinuet}));
    QCOMPARE(page->shownItem(), (TTypeValue{Page::FileItem, F::SuppliedMinuet}));
}

// After a question changed elsewhere the page shows the item that question uses.
inline void questionChangeSelects(TAppSession &session, int questionNum, int fileNum, int extractNum, TTypeValue shown)
{
    const auto page = openPage(session);
    QVERIFY(page);
    useSearch(*page);
    Q_EMIT session.questionsChanged(questionNum, fileNum, extractNum);
    QCOMPARE(page->shownItem(), shown);
    QCOMPARE(tree(*page)->currentTypeValue(), shown);
}

// The actions offered for a row by the user's access level and the item's lock.
struct Offered
{
    bool deleteEnabled = false;
    bool editEnabled = false;
    bool newEnabled = false;
    bool editNotationVisible = false;
    QString editNotationText;
};

inline Offered offered(TAppSession &session, int itemType, int value)
{
    const auto page = openPage(session);
    if (!page)
        return {};
    useSearch(*page);
    if (!select(*page, itemType, value))
        return {};
    auto *editNotation = page->findChild<QAction *>(QStringLiteral("actionEditNotation"));
    return {child<QToolButton>(*page, "btnDelete")->isEnabled(),
            page->findChild<QAction *>(QStringLiteral("actionEditDetails"))->isEnabled(),
            child<QToolButton>(*page, "btnNew")->isEnabled(), editNotation->isVisible(), editNotation->text()};
}

// The class names of the modal dialogs the action opens; each is closed at once.
inline QStringList dialogsOpenedBy(TAppSession &session, const char *actionName)
{
    const auto page = openPage(session);
    if (!page)
        return {QStringLiteral("no page")};
    QStringList opened;
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&opened] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened << QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    closer.start();
    page->findChild<QAction *>(QString::fromLatin1(actionName))->trigger();
    QTest::qWait(50);
    return opened;
}

} // namespace LibraryPageScenarios
