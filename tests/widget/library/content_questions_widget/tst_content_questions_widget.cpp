/*
 * Tests TContentQuestionsWidget against a small question library built from SQL rows. The helpers
 * turn the constants and the typedQuestions table into INSERT statements, and initTestCase opens
 * the fixture with them, reads the questions into the shared TContentQuestionData instance and
 * keeps one user's favourites. Each test then builds its own widget, hands it question numbers
 * with or without texts, and checks the resulting cells, icons, tooltips, widths and current row.
 * The library and the favourites are shared by the tests and not changed by them, so the tests do
 * not depend on each other's order, but they do need initTestCase to have run.
 */
#include "../../../content/topics/support/library_fixture.h"

#include "content/library/content_question_user_favourite.h"
#include "core/int_text_list.h"
#include "widget/html_delegate/html_delegate.h"
#include "widget/library/content_questions_widget.h"
#include "widget/skin/button_image_table.h"

#include <QtGui/QFontMetrics>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>

using Q = TDrill::Question;
using W = TContentQuestionsWidget;

namespace {

// User number whose favourites are loaded. libraryRows also stores a favourite for teacher + 1,
// that is user 8, so a read that ignored the user would be noticed.
constexpr int teacher = 7;

// Questions stored with their type (and chord-symbol type) for the type icons.
struct TypedQuestion
{
    // Serves twice: as the stored question name and as the name of the test's data row, so a
    // failure names the question type.
    const char *tag;
    int questionNum;
    int questionType;
    int chordSymbolType;
    const char *image; // empty: no icon
};

// EnterChordSymbols stands here twice, because its icon depends on the chord-symbol type as well:
// 0 expects question_figureChords and 1 expects question_jazzChords. The numbers start at 1000101
// and so stay clear of the 1000001 to 1000004 used for the marks and levels.
const TypedQuestion typedQuestions[] = {
    {"multiple choice", 1000101, Q::MultipleChoice, 2, "question_multChoice"},
    {"extended choices", 1000102, Q::ExtendedChoices, 2, "question_multChoice"},
    {"text", 1000103, Q::EnterText, 2, "question_text"},
    {"update notation", 1000104, Q::UpdateNotation, 2, "question_notation"},
    {"four-part writing", 1000105, Q::FourPartWriting, 2, "question_notation"},
    {"highlight", 1000106, Q::HighlightNotation, 2, "question_highlight"},
    {"figured chord symbols", 1000107, Q::EnterChordSymbols, 0, "question_figureChords"},
    {"jazz chord symbols", 1000108, Q::EnterChordSymbols, 1, "question_jazzChords"},
    {"tap", 1000109, Q::Tap, 2, "question_tap"},
    {"record", 1000110, Q::Record, 2, "question_record"},
    {"presentation", 1000111, Q::Presentation, 2, "question_presentation"},
    {"enter notation has no icon", 1000112, Q::EnterNotation, 2, ""},
};

// Questions for the marks and levels: editable or not, favourite of the teacher or not,
// and their ratings as stored.
constexpr int editableOneRating = 1000001;
// The one question stored as not editable, and so the one that can show a lock.
constexpr int lockedThreeRatings = 1000002;
constexpr int favouriteFourRatings = 1000003;
constexpr int unrated = 1000004;
// libraryRows must not insert this number: questionNoLongerOnFile needs a number without a
// question, and expects the 17 in the message text.
constexpr int notOnFile = 17;

// Builds one INSERT for a question. The name goes between the quotes as it stands and before the
// later arg calls, so a name used here must hold no apostrophe and no place marker such as %3.
QString questionRow(int number, const QString &name, int type, int chordSymbolType, bool editable)
{
    return QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, APP_NUM, QUESTION_NAME, QUESTION_TYPE, "
                          "ENTER_CHORD_SYMBOL_TYPE, EDITABLE) VALUES (%1, 2, '%2', %3, %4, %5)")
        .arg(number)
        .arg(name)
        .arg(type)
        .arg(chordSymbolType)
        .arg(editable ? 1 : 0);
}

// Gives one INSERT per rating, so {1, 2, 3} becomes three statements for the same question and an
// empty list becomes none.
QStringList ratingRows(int number, const QList<int> &ratings)
{
    QStringList rows;
    for (int rating : ratings)
        rows << QStringLiteral("INSERT INTO C_QUESTION_RATING (QUESTION_NUM, RATING_NUM) VALUES (%1, %2)")
                    .arg(number)
                    .arg(rating);
    return rows;
}

QString favouriteRow(int userNum, int number)
{
    return QStringLiteral("INSERT INTO L_USER_QUESTION_FAVOURITE (USER_NUM, QUESTION_NUM) VALUES (%1, %2)")
        .arg(userNum)
        .arg(number);
}

// Collects the statements for the whole library, each question ahead of the ratings and favourites
// that refer to it. A new question, rating or favourite can change what several tests expect,
// above all the favourites compared in initTestCase.
QStringList libraryRows()
{
    QStringList rows;
    for (const TypedQuestion &question : typedQuestions)
        rows << questionRow(question.questionNum, QString::fromLatin1(question.tag), question.questionType,
                            question.chordSymbolType, true);
    // The & and the angle brackets in the name are there on purpose: givenTextsStay checks that
    // they arrive escaped.
    rows << questionRow(editableOneRating, QStringLiteral("Intervals & <steps>"), Q::MultipleChoice, 2, true)
         << ratingRows(editableOneRating, {2});
    rows << questionRow(lockedThreeRatings, QStringLiteral("Supplied question"), Q::UpdateNotation, 2, false)
         << ratingRows(lockedThreeRatings, {1, 2, 3});
    rows << questionRow(favouriteFourRatings, QStringLiteral("Every level"), Q::Tap, 2, true)
         << ratingRows(favouriteFourRatings, {1, 2, 3, 4});
    // Gets no rating rows, which gives the case of an empty level cell.
    rows << questionRow(unrated, QStringLiteral("Unrated"), Q::EnterText, 2, true);
    // The last of the three belongs to the other user, so lockedThreeRatings must be missing from
    // the teacher's favourites and show no star.
    rows << favouriteRow(teacher, editableOneRating) << favouriteRow(teacher, favouriteFourRatings)
         << favouriteRow(teacher + 1, lockedThreeRatings);
    return rows;
}

// Pairs each number with a null text, which leaves the wording of the question cell to the widget.
// Order and duplicates are kept, as refillKeepsCurrentQuestion needs.
TIntTextList numbersOnly(const QList<int> &numbers)
{
    TIntTextList list;
    for (int number : numbers)
        list.add(number, QString());
    return list;
}

// Searches by question number, so a test need not know the row's position. If a number is listed
// twice the first row is returned; if it is missing the result is nullptr, which the caller has to
// check before using the row.
QTreeWidgetItem *rowOf(const TContentQuestionsWidget &tree, int number)
{
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        if (tree.itemValue(tree.topLevelItem(i)) == number)
            return tree.topLevelItem(i);
    }
    return nullptr;
}

// Reads the numbers from top to bottom, so one comparison covers the count, the order and any
// duplicates.
QList<int> rowNumbers(const TContentQuestionsWidget &tree)
{
    QList<int> numbers;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        numbers.append(tree.itemValue(tree.topLevelItem(i)));
    return numbers;
}

// QIcon has no equality operator, so icons are compared by cache key, which copies of one icon
// share. Null icons have equal keys too, so a match proves something only once the icon is known
// not to be null.
qint64 iconKey(const QString &image)
{
    return TButtonImageTable::instance()->buttonIcon(image).cacheKey();
}

} // namespace

// Qt Test runs the private slots as tests and feeds each one from the slot of the same name ending
// in _data, if there is one. QFETCH finds a value by its column name and type, so both slots of a
// pair must agree on them.
class TstContentQuestionsWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void typeIconFollowsQuestionType_data();
    void typeIconFollowsQuestionType();
    void marksAndLevel_data();
    void marksAndLevel();
    void questionNoLongerOnFile();
    void givenTextsStay_data();
    void givenTextsStay();
    void refillKeepsCurrentQuestion_data();
    void refillKeepsCurrentQuestion();
    void threadNamesFollowEntries();
    void hiddenColumnsStayHidden();
    void resizingQuestionColumnRemeasuresRows();
    void showWidensColumnsToTheirHeaders();

private:
    TLibraryFixture mFixture;
    // Filled once in initTestCase and passed to the widget by the tests that need stars; the
    // others pass an empty set.
    QSet<int> mFavourites;
};

// The order matters: the fixture must be open with its rows before the questions and then the
// favourites can be read from its database. A failed check here keeps the tests from running at
// all.
void TstContentQuestionsWidget::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error, libraryRows()), qPrintable(error));
    TTaskResult result;
    QVERIFY2(TContentQuestionData::instance()->readDB(result, mFixture.database(), std::nullopt, kctAll),
             qPrintable(result.fullMessage()));
    TContentQuestionUserFavouriteList favourites;
    QVERIFY2(favourites.readDB(result, mFixture.database(), teacher), qPrintable(result.fullMessage()));
    mFavourites = favourites.questionNums();
    // Guards the shared starting point: exactly the two questions stored for user 7, without the
    // one stored for user 8.
    QCOMPARE(mFavourites, QSet<int>({editableOneRating, favouriteFourRatings}));
}

void TstContentQuestionsWidget::cleanupTestCase()
{
    mFixture.clear();
}

void TstContentQuestionsWidget::typeIconFollowsQuestionType_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<QString>("image");
    for (const TypedQuestion &question : typedQuestions)
        QTest::newRow(question.tag) << question.questionNum << QString::fromLatin1(question.image);
}

void TstContentQuestionsWidget::typeIconFollowsQuestionType()
{
    QFETCH(int, questionNum);
    QFETCH(QString, image);
    TContentQuestionsWidget tree;
    tree.setQuestionList(numbersOnly({questionNum}), {});
    QCOMPARE(tree.topLevelItemCount(), 1);
    const QIcon icon = tree.topLevelItem(0)->icon(W::TypeColumn);
    // An empty image name means that the type must leave the cell without an icon, so there is no
    // key to compare.
    if (image.isEmpty()) {
        QVERIFY(icon.isNull());
        return;
    }
    // Checks the expected icon first. If the table had no such image, both sides could be null
    // icons with equal keys and the comparison below would pass without proving anything.
    QVERIFY2(!TButtonImageTable::instance()->buttonIcon(image).isNull(), qPrintable(image));
    QCOMPARE(icon.cacheKey(), iconKey(image));
}

// The locked column holds the expected mark, not the stored flag: lockedThreeRatings expects a
// lock while the column is shown and none while it is hidden. The tooltip cases sit on both sides
// of a boundary: three ratings, "1,2,3", have none, and four repeat the cell text.
void TstContentQuestionsWidget::marksAndLevel_data()
{
    QTest::addColumn<bool>("showLocked");
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("favourite");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("levelToolTip");

    QTest::newRow("editable favourite, one rating") << true << editableOneRating << false << true << "2" << "";
    QTest::newRow("not editable, three ratings without tooltip")
        << true << lockedThreeRatings << true << false << "1,2,3" << "";
    QTest::newRow("four ratings with tooltip") << true << favouriteFourRatings << false << true << "1,2,3,4"
                                               << "1,2,3,4";
    QTest::newRow("no ratings") << true << unrated << false << false << "" << "";
    QTest::newRow("locked column hidden: no lock, level kept")
        << false << lockedThreeRatings << false << false << "1,2,3" << "";
    QTest::newRow("locked column hidden: favourite kept")
        << false << favouriteFourRatings << false << true << "1,2,3,4" << "1,2,3,4";
}

void TstContentQuestionsWidget::marksAndLevel()
{
    QFETCH(bool, showLocked);
    QFETCH(int, questionNum);
    QFETCH(bool, locked);
    QFETCH(bool, favourite);
    QFETCH(QString, level);
    QFETCH(QString, levelToolTip);

    TContentQuestionsWidget tree;
    tree.setupColumns(showLocked, true, true);
    // All four questions are listed in each data row, so a mark put on the wrong row would show up
    // as well.
    tree.setQuestionList(numbersOnly({editableOneRating, lockedThreeRatings, favouriteFourRatings, unrated}),
                         mFavourites);
    QCOMPARE(tree.isColumnHidden(W::LockedColumn), !showLocked);
    const QTreeWidgetItem *row = rowOf(tree, questionNum);
    QVERIFY(row);

    const QIcon lock = row->icon(W::LockedColumn);
    QCOMPARE(!lock.isNull(), locked);
    if (locked)
        QCOMPARE(lock.cacheKey(), iconKey(QStringLiteral("content_lock")));
    QCOMPARE(row->toolTip(W::LockedColumn), locked ? QStringLiteral("This question cannot be edited.") : QString());

    const QIcon star = row->icon(W::FavoriteColumn);
    QCOMPARE(!star.isNull(), favourite);
    if (favourite)
        QCOMPARE(star.cacheKey(), iconKey(QStringLiteral("btnFavList")));

    QCOMPARE(row->text(W::LevelColumn), level);
    QCOMPARE(row->toolTip(W::LevelColumn), levelToolTip);
    // textAlignment returns a plain int, and QCOMPARE needs the same type on both sides, hence the
    // conversion.
    QCOMPARE(Qt::Alignment(row->textAlignment(W::LevelColumn)), Qt::Alignment(Qt::AlignCenter));
}

void TstContentQuestionsWidget::questionNoLongerOnFile()
{
    TContentQuestionsWidget tree;
    // The missing number is also passed as a favourite, to show that even then its row gets no
    // star. It comes first so that the row after it can prove that filling went on.
    tree.setQuestionList(numbersOnly({notOnFile, editableOneRating}), {notOnFile, editableOneRating});
    QCOMPARE(rowNumbers(tree), QList<int>({notOnFile, editableOneRating}));
    const QTreeWidgetItem *gone = tree.topLevelItem(0);
    QCOMPARE(gone->text(W::QuestionColumn), QStringLiteral("Question number 17 is no longer on file"));
    for (int column : {W::TypeColumn, W::LockedColumn, W::FavoriteColumn})
        QVERIFY2(gone->icon(column).isNull(), qPrintable(QString::number(column)));
    QVERIFY(gone->text(W::LevelColumn).isEmpty());
    // The question after it is still filled.
    QVERIFY(!tree.topLevelItem(1)->icon(W::FavoriteColumn).isNull());
    QCOMPARE(tree.topLevelItem(1)->text(W::LevelColumn), QStringLiteral("2"));
}

void TstContentQuestionsWidget::givenTextsStay_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("toolTip");

    QTest::newRow("no text: the question's own") << QString() << false;
    QTest::newRow("short text") << QStringLiteral("Own text") << false;
    // This text has 46 characters, over the limit of 20 that the test checks first, so it is
    // expected again as the tooltip. "Own text" has 8 and gets none.
    QTest::newRow("long text with tooltip") << QStringLiteral("A text the caller gives, longer than the limit") << true;
}

void TstContentQuestionsWidget::givenTextsStay()
{
    QFETCH(QString, text);
    QFETCH(bool, toolTip);

    TContentQuestionsWidget tree;
    QCOMPARE(tree.toolTipLength(), 20);
    TIntTextList list;
    list.add(editableOneRating, text);
    tree.setQuestionList(list, {});
    const QTreeWidgetItem *row = tree.topLevelItem(0);
    QVERIFY(row);
    // A null QString counts as empty, so the first data row takes this branch and the cell must
    // equal the question's own summary.
    if (text.isEmpty()) {
        const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(editableOneRating);
        QVERIFY(question);
        QCOMPARE(row->text(W::QuestionColumn), question->summaryHtml());
        // The name reaches the cell as text, not as markup.
        QVERIFY2(row->text(W::QuestionColumn).contains(QStringLiteral("Intervals &amp; &lt;steps&gt;")),
                 qPrintable(row->text(W::QuestionColumn)));
    } else {
        QCOMPARE(row->text(W::QuestionColumn), text);
    }
    // For the data row without a text this also checks that the question's own summary brings no
    // tooltip.
    QCOMPARE(row->toolTip(W::QuestionColumn), toolTip ? text : QString());
    // The marks come from the library whatever the text.
    QCOMPARE(row->text(W::LevelColumn), QStringLiteral("2"));
}

// In the first case row 1 of the old list is lockedThreeRatings; the new list has it at row 2, so
// row 2 is expected: the question is followed, not the position. In the duplicate case
// editableOneRating is at rows 0 and 2, and the later one wins.
void TstContentQuestionsWidget::refillKeepsCurrentQuestion_data()
{
    QTest::addColumn<QList<int>>("first");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<QList<int>>("second");
    QTest::addColumn<int>("expectedRow");

    const QList<int> three{editableOneRating, lockedThreeRatings, favouriteFourRatings};
    QTest::newRow("current listed again") << three << 1
                                          << QList<int>{favouriteFourRatings, unrated, lockedThreeRatings} << 2;
    QTest::newRow("current no longer listed: first row") << three << 1
                                                          << QList<int>{favouriteFourRatings, unrated} << 0;
    QTest::newRow("current listed twice: the later row")
        << three << 0 << QList<int>{editableOneRating, unrated, editableOneRating} << 2;
    QTest::newRow("no current before: first row") << three << -1 << QList<int>{unrated, editableOneRating} << 0;
    QTest::newRow("empty list: none") << three << 2 << QList<int>{} << -1;
}

void TstContentQuestionsWidget::refillKeepsCurrentQuestion()
{
    QFETCH(QList<int>, first);
    QFETCH(int, currentRow);
    QFETCH(QList<int>, second);
    QFETCH(int, expectedRow);

    TContentQuestionsWidget tree;
    tree.setQuestionList(numbersOnly(first), {});
    // The first fill has no earlier current question to look for, so the first row must become
    // current.
    QCOMPARE(tree.currentItem(), tree.topLevelItem(0));
    // The data uses -1 for no current row, and a null item clears it before the refill.
    tree.setCurrentItem(currentRow < 0 ? nullptr : tree.topLevelItem(currentRow));

    tree.setQuestionList(numbersOnly(second), {});
    QCOMPARE(rowNumbers(tree), second);
    // indexOfTopLevelItem gives -1 for a null item, so the empty list needs no branch of its own.
    QCOMPARE(tree.indexOfTopLevelItem(tree.currentItem()), expectedRow);
    QCOMPARE(tree.headerItem()->text(W::QuestionColumn), QStringLiteral("Question"));
    QCOMPARE(tree.columnCount(), int(W::ColumnCount));
}

// Lists one question twice under different thread names, so names matched by question number
// instead of by entry would come out wrong in one of the two rows.
void TstContentQuestionsWidget::threadNamesFollowEntries()
{
    TContentQuestionsWidget tree;
    TIntTextList threads;
    threads.add(editableOneRating, QStringLiteral("Thread A"));
    threads.add(lockedThreeRatings, QStringLiteral("Thread B"));
    threads.add(editableOneRating, QStringLiteral("Thread C"));
    tree.setThreadNames(threads, mFavourites);

    QCOMPARE(rowNumbers(tree), QList<int>({editableOneRating, lockedThreeRatings, editableOneRating}));
    const QString ownText = TContentQuestionData::instance()->findQuestion(editableOneRating)->summaryHtml();
    for (int i = 0; i < threads.size(); ++i) {
        QCOMPARE(tree.topLevelItem(i)->text(W::ThreadColumn), threads.at(i).text);
        QVERIFY(!tree.topLevelItem(i)->text(W::QuestionColumn).contains(QStringLiteral("Thread")));
    }
    QCOMPARE(tree.topLevelItem(2)->text(W::QuestionColumn), ownText);
    QVERIFY(!tree.topLevelItem(2)->icon(W::FavoriteColumn).isNull());
    QVERIFY(tree.topLevelItem(1)->icon(W::FavoriteColumn).isNull());

    // Makes the middle row current, so a rename that reached the row above or below would be seen.
    tree.setCurrentItem(tree.topLevelItem(1));
    tree.setCurrentThreadText(QStringLiteral("Renamed"));
    QCOMPARE(tree.topLevelItem(0)->text(W::ThreadColumn), QStringLiteral("Thread A"));
    QCOMPARE(tree.topLevelItem(1)->text(W::ThreadColumn), QStringLiteral("Renamed"));
    QCOMPARE(tree.topLevelItem(2)->text(W::ThreadColumn), QStringLiteral("Thread C"));

    // Without a current row nothing changes.
    tree.setCurrentItem(nullptr);
    tree.setCurrentThreadText(QStringLiteral("Nowhere"));
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        QVERIFY(tree.topLevelItem(i)->text(W::ThreadColumn) != QStringLiteral("Nowhere"));
}

void TstContentQuestionsWidget::hiddenColumnsStayHidden()
{
    TContentQuestionsWidget tree;
    // Of the three columns checked here, this call leaves just Favorite visible, and the call with
    // the opposite flags further down reverses all three. The checks repeat after filling and
    // after refreshColumns, as neither may bring a hidden column back.
    tree.setupColumns(false, false, true);
    // Captures the tree by reference, so each call reads the present state, in the order Locked,
    // Favorite, Thread.
    const auto hidden = [&tree] {
        return QList<bool>{tree.isColumnHidden(W::LockedColumn), tree.isColumnHidden(W::FavoriteColumn),
                           tree.isColumnHidden(W::ThreadColumn)};
    };
    QCOMPARE(hidden(), QList<bool>({true, false, true}));
    tree.setQuestionList(numbersOnly({lockedThreeRatings}), mFavourites);
    QCOMPARE(hidden(), QList<bool>({true, false, true}));
    // A hidden Locked column gets no lock.
    QVERIFY(tree.topLevelItem(0)->icon(W::LockedColumn).isNull());
    tree.refreshColumns();
    QCOMPARE(hidden(), QList<bool>({true, false, true}));

    tree.setupColumns(true, true, false);
    tree.setQuestionList(numbersOnly({lockedThreeRatings}), mFavourites);
    QCOMPARE(hidden(), QList<bool>({false, true, false}));
    QVERIFY(!tree.topLevelItem(0)->icon(W::LockedColumn).isNull());
    // These two columns are named by the header's tooltip, and the Locked header must stay without
    // text.
    QCOMPARE(tree.headerItem()->toolTip(W::LockedColumn), QStringLiteral("Locked"));
    QCOMPARE(tree.headerItem()->toolTip(W::FavoriteColumn), QStringLiteral("Favorite"));
    QVERIFY(tree.headerItem()->text(W::LockedColumn).isEmpty());
}

void TstContentQuestionsWidget::resizingQuestionColumnRemeasuresRows()
{
    TContentQuestionsWidget tree;
    // A fixed starting size makes sure that the later width of 700 is a real widening.
    tree.resize(500, 300);
    tree.setQuestionList(numbersOnly({editableOneRating, lockedThreeRatings, favouriteFourRatings}), {});
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    auto *delegate = qobject_cast<THtmlDelegate *>(tree.itemDelegateForColumn(W::QuestionColumn));
    QVERIFY(delegate);
    QCOMPARE(delegate->wordWrap, false);

    // The spy starts after the window is shown and before the resize, so signals from the first
    // fill and display cannot satisfy the check below.
    QSignalSpy changes(tree.model(), &QAbstractItemModel::dataChanged);
    const int before = tree.header()->sectionSize(W::QuestionColumn);
    tree.resize(700, 300);
    // The new layout may need the event loop, so the condition is polled instead of tested once.
    QTRY_VERIFY(tree.header()->sectionSize(W::QuestionColumn) > before);
    QCOMPARE(delegate->columnWidth, tree.header()->sectionSize(W::QuestionColumn));

    bool remeasured = false;
    // A resize may send several dataChanged signals, so one fitting signal among them is enough.
    // It must cover rows 0 to 2, the three questions, in the question column alone, and name
    // SizeHintRole, which tells a view that row heights may have changed.
    for (const QList<QVariant> &change : std::as_const(changes)) {
        const auto topLeft = change.at(0).value<QModelIndex>();
        const auto bottomRight = change.at(1).value<QModelIndex>();
        const auto roles = change.at(2).value<QList<int>>();
        if (topLeft.row() == 0 && topLeft.column() == W::QuestionColumn && bottomRight.row() == 2
            && bottomRight.column() == W::QuestionColumn && roles.contains(Qt::SizeHintRole))
            remeasured = true;
    }
    QVERIFY(remeasured);
}

void TstContentQuestionsWidget::showWidensColumnsToTheirHeaders()
{
    TContentQuestionsWidget tree;
    // The 48-pixel header font is set before the widget is shown, to make the header texts need
    // more room than the starting widths of 40 and 50. Those widths are checked first, so the
    // widening can be put down to showing the widget.
    QFont large = tree.font();
    large.setPixelSize(48);
    for (int column : {W::TypeColumn, W::LevelColumn})
        tree.headerItem()->setFont(column, large);
    QCOMPARE(tree.header()->sectionSize(W::TypeColumn), 40);
    QCOMPARE(tree.header()->sectionSize(W::LevelColumn), 50);
    tree.resize(800, 300);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    // Measures with the same font as the headers, so the expected minimum follows the fonts of the
    // machine running the test. The check is for at least that width, which leaves room for
    // margins.
    const QFontMetrics metrics(large);
    QVERIFY(tree.header()->sectionSize(W::TypeColumn) >= metrics.horizontalAdvance(QStringLiteral("Type")));
    QVERIFY(tree.header()->sectionSize(W::LevelColumn) >= metrics.horizontalAdvance(QStringLiteral("Level")));
    // The columns without a header text of their own keep their width.
    QCOMPARE(tree.header()->sectionSize(W::FavoriteColumn), 28);
}

// Supplies main with the application object that widgets need. The moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstContentQuestionsWidget)
#include "tst_content_questions_widget.moc"
