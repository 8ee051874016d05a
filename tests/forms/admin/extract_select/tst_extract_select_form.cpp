// The extract select dialog on the fixture library of every media kind (its bytes in the
// local store of a copy of the packaged database): the tree of composers, files and
// extracts of the usage's media kind, the extract linked before shown current, the search,
// and what closing writes into the question's or a choice's link.

#include "../../../content/topics/support/library_fixture.h"

#include "content/content_settings.h"
#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "content/library/question_choice.h"
#include "forms/admin/extract_select/extract_select_form.h"
#include "notation/options/notation_content_options.h"
#include "widget/controls/line_edit.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QStyledItemDelegate>
#include <QtCore/QTimer>

#include <memory>

namespace {

using U = TQuestionExtract;

// The tree as lines: two spaces of indent a level, the row type and column 0.
QStringList outline(const QTreeWidget &tree)
{
    // Visits a row before its children, so the lines stand in the order the tree shows them. Only
    // rows that exist are listed: a composer whose files have not been made yet gives just its own
    // line. A row at depth 2 of type 3 becomes four spaces, "3 " and its text.
    QStringList lines;
    // The type is std::function and not auto because the lambda calls itself through the captured
    // name.
    const std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int depth) {
        lines.append(QString(depth * 2, QLatin1Char(' ')) + QString::number(item->type()) + QLatin1Char(' ') +
                     item->text(0));
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(tree.topLevelItem(i), 0);
    return lines;
}

// A notation options text with settings of every list and a display switch off.
QString optionsWithLists()
{
    TNotationContentOptions options;
    // This switch is the setting that must outlive the clearing of the lists: closeWritesLink()
    // looks for it in the stored options, where the part entries and the selection set below must
    // be gone.
    options.staffLinesShown = false;
    options.partEntry(0).voice1 = TNotationContentOptions::VoiceUsage::Editable;
    options.partEntry(1).voice1 = TNotationContentOptions::VoiceUsage::Active;
    options.selectionAdd(0, 0, 1, 2);
    return options.toString();
}

} // namespace

// The media library is added once and shared by all tests, while each test puts its links on a
// question of its own. Tests that change something shared, such as the order of a file's extracts
// or the rhythm names, put it back through a scope guard, so the tests do not depend on their
// order.
class TstExtractSelectForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void treeByMediaKind_data();
    void treeByMediaKind();
    void detailsAndDescriptions();
    void composerRowsMadeOnExpansion();
    void fileRowsShowExpanded_data();
    void fileRowsShowExpanded();
    void defaultExtractOnlyAsFileRow_data();
    void defaultExtractOnlyAsFileRow();
    void linkedExtractIsCurrent_data();
    void linkedExtractIsCurrent();
    void searchFiltersAndResetsCurrent();
    void refreshUndoesWhatWasDoneToTheTree_data();
    void refreshUndoesWhatWasDoneToTheTree();
    void columnsFitTheirTexts_data();
    void columnsFitTheirTexts();
    void returnInSearchIsSwallowed();
    void nothingOfTheKind();
    void closeWritesLink_data();
    void closeWritesLink();
    void composerRowRefusesClose();
    void doubleClickCloses();

private:
    // Makes the dialog without showing it. The tree is already filled when this returns, so links,
    // settings and extract order that a test wants to see must be in place before the call.
    // hasItems, if given, receives what the constructor reported.
    std::unique_ptr<TExtractSelectForm> open(const TContentQuestionPtr &question, int usage, const QString &words = {},
                                             int choiceNum = 0, bool *hasItems = nullptr);
    TTreeWidget *tree(TExtractSelectForm &form) { return form.findChild<TTreeWidget *>(QStringLiteral("fileTree")); }
    // The tree with every row made: a composer's rows are made when it is first expanded.
    TTreeWidget *expandedTree(TExtractSelectForm &form)
    {
        // This changes the tree, so tests about which composer rows are collapsed or still without
        // children take tree() instead.
        TTreeWidget *fileTree = tree(form);
        fileTree->expandAll();
        return fileTree;
    }

    TLibraryFixture mFixture;
    // The tests rely on two rules of this data. In a file's extracts, index 0 is the default
    // extract and the later ones are the others. The default extract also has the same number as
    // the file, so a file row is found, and its link checked, by either number.
    TLibraryFixture::MediaLibrary mLibrary;
    // An extract of the chorale named as the file is.
    int mSameNameExtract = 0;
    // Raised before each use, so the first question is 5001 and no link written by one data row is
    // met by another.
    int mNextQuestion = 5000;
};

void TstExtractSelectForm::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    mLibrary = mFixture.addMediaLibrary();
    const TLibraryFixture::MediaFile chorale = mLibrary.file(QStringLiteral("Chorale"));
    // Chorale now has four extracts: the default one, the two phrases and this one over bars 2 and
    // 3. It has the file's name, so its row reads only "from bar 2 to end of bar 3". It is added
    // before any dialog is opened, and the expected lists below count on it.
    mSameNameExtract = mFixture.addExtract(chorale.fileNum, QStringLiteral("chorale.kdml"), 2, 3);
    QVERIFY(mSameNameExtract > 0);
}

void TstExtractSelectForm::init()
{
    // Qt Test calls init() and cleanup() around each data row and not just around each test
    // function, so answers queued or questions recorded in one row do not reach the next.
    TScriptedAnswers::startQueue();
}

void TstExtractSelectForm::cleanup()
{
    TScriptedAnswers::clear();
}

std::unique_ptr<TExtractSelectForm> TstExtractSelectForm::open(const TContentQuestionPtr &question, int usage,
                                                               const QString &words, int choiceNum, bool *hasItems)
{
    // The constructor reports through a reference, so it needs a variable even when the caller
    // passed no pointer.
    bool items = false;
    // The dialog gets no parent, which leaves the returned pointer as its only owner.
    auto form = std::make_unique<TExtractSelectForm>(nullptr, question, usage, words, items, choiceNum, nullptr, nullptr);
    if (hasItems)
        *hasItems = items;
    return form;
}

void TstExtractSelectForm::treeByMediaKind_data()
{
    QTest::addColumn<int>("usage");
    // The lines are those of outline(): type 1 is a composer, 2 a file and 3 an extract. A file's
    // default extract has no line of its own, because the file row stands for it.
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("caption");

    // Files without a composer sort first; composers by last name.
    QTest::newRow("drill audio") << int(U::DrillAudio)
                                 << QStringList{QStringLiteral("2 Birdsong"),
                                                QStringLiteral("  3 Opening from beginning to 0:00.100"),
                                                QStringLiteral("  3 Close from 0:00.100 to end"),
                                                QStringLiteral("1 Bach, Johann Sebastian"),
                                                QStringLiteral("  2 Minuet in G"),
                                                QStringLiteral("    3 Opening from beginning to 0:00.100"),
                                                QStringLiteral("    3 Close from 0:00.100 to end")}
                                 << QStringLiteral("Select Audio");
    // Picture extracts are described by width and height where sound has times and notation has
    // bars.
    QTest::newRow("choice image") << int(U::ChoiceDrillImage)
                                  << QStringList{QStringLiteral("2 Score page"),
                                                 QStringLiteral("  3 Detail of Score page width 10, height 30"),
                                                 QStringLiteral("1 Mozart, Wolfgang Amadeus"),
                                                 QStringLiteral("  2 Portrait"),
                                                 QStringLiteral("    3 Detail of Portrait width 20, height 15")}
                                  << QStringLiteral("Select Image");
    // The extract named as its file shows its range alone.
    QTest::newRow("notation played") << int(U::NotationPlay)
                                     << QStringList{QStringLiteral("1 Bach, Johann Sebastian"),
                                                    QStringLiteral("  2 Chorale"),
                                                    QStringLiteral("    3 First phrase from bar 1 to end of bar 2"),
                                                    QStringLiteral("    3 Second phrase from bar 3 to end of bar 4"),
                                                    QStringLiteral("    3 from bar 2 to end of bar 3"),
                                                    QStringLiteral("1 Mozart, Wolfgang Amadeus"),
                                                    QStringLiteral("  2 Sonata theme"),
                                                    QStringLiteral("    3 First phrase from bar 1 to end of bar 2"),
                                                    QStringLiteral("    3 Second phrase from bar 3 to end of bar 4")}
                                     << QStringLiteral("Select Notation");
    QTest::newRow("starting MIDI") << int(U::MidiStarting)
                                   << QStringList{QStringLiteral("1 Chopin, Frédéric"), QStringLiteral("  2 Nocturne"),
                                                  QStringLiteral("    3 Start from beginning to 0:05"),
                                                  QStringLiteral("    3 End from 0:05 to end")}
                                   << QStringLiteral("Select MIDI");
    // A range open at one side reads "from beginning" or "to end". The main part is closed at both
    // sides, so both of its times are written.
    QTest::newRow("drill video") << int(U::DrillVideo)
                                 << QStringList{QStringLiteral("1 Chopin, Frédéric"), QStringLiteral("  2 Masterclass"),
                                                QStringLiteral("    3 Introduction from beginning to 0:30"),
                                                QStringLiteral("    3 Main part from 0:30 to 1:30")}
                                 << QStringLiteral("Select Video");
}

// Every file of the usage's media kind and no other, under its composer, with its other
// extracts beneath it; the first file row is current; the play bar and video button by kind.
void TstExtractSelectForm::treeByMediaKind()
{
    QFETCH(int, usage);
    QFETCH(QStringList, expected);
    QFETCH(QString, caption);

    const TContentQuestionPtr question = mFixture.addQuestion(++mNextQuestion, 0);
    bool hasItems = false;
    const auto form = open(question, usage, QString(), 0, &hasItems);
    QVERIFY(hasItems);
    // Expanding comes before the checks on single rows, as findItems() below can only find rows
    // that have been made. It does not move the current row.
    QCOMPARE(outline(*expandedTree(*form)), expected);
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("windowCaption"))->text(), caption);
    const QTreeWidgetItem *current = tree(*form)->currentItem();
    QVERIFY(current);
    QCOMPARE(current->type(), int(TExtractSelectForm::FileRow));
    // The name of the first file is taken from the expected lines. If the list starts with a file,
    // "2 Birdsong" loses two characters and gives "Birdsong". Otherwise a composer comes first and
    // the file is the second line, where "  2 Chorale" loses four and gives "Chorale".
    QCOMPARE(current->text(0), expected.constFirst().startsWith(QLatin1String("2 ")) ? expected.constFirst().mid(2)
                                                                                      : expected.at(1).mid(4));
    // File rows are expanded, their parents only as far as the current row needs.
    for (QTreeWidgetItem *item : tree(*form)->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive)) {
        if (item->type() == TExtractSelectForm::FileRow)
            QVERIFY(item->isExpanded());
        // Checks both directions at once: a file row must have an icon, and composer and extract
        // rows must have none.
        QCOMPARE(item->icon(0).isNull(), item->type() != TExtractSelectForm::FileRow);
    }
    const int kind = TQuestionExtract::mediaKind(usage);
    // isVisible() is false for every child of a window that is not shown, so the dialog has to be
    // shown before the controls are checked.
    form->show();
    QCOMPARE(form->findChild<QWidget *>(QStringLiteral("playControls"))->isVisible(),
             kind == cmtAudio || kind == cmtNotation || kind == cmtMidi);
    // Video has its own button in place of the play controls. For pictures both comparisons expect
    // false.
    QCOMPARE(form->findChild<QWidget *>(QStringLiteral("btnPlayVideo"))->isVisible(), kind == cmtVideo);
    QVERIFY(!form->findChild<QWidget *>(QStringLiteral("btnHelp"))->isVisible());
    QCOMPARE(form->windowTitle(), QStringLiteral(" "));
    form->close();
}

// Column 1 holds a picture's size or the music's summary, column 2 the description with its
// duration tags written out in the program's terminology.
void TstExtractSelectForm::detailsAndDescriptions()
{
    const TContentQuestionPtr question = mFixture.addQuestion(++mNextQuestion, 0);
    {
        // The block ends the picture dialog before the notation dialogs are opened on the same
        // question.
        const auto form = open(question, U::DrillImage);
        const QTreeWidgetItem *portrait = expandedTree(*form)->findItem(mLibrary.file(QStringLiteral("Portrait")).fileNum,
                                                                TExtractSelectForm::FileRow);
        QVERIFY(portrait);
        // The spaces on both sides belong to the column's text.
        QCOMPARE(portrait->text(1), QStringLiteral("  40x30px  "));
        QCOMPARE(portrait->text(2), QStringLiteral("All of Portrait"));
    }
    const bool american = TContentSettings::instance().americanRhythmNames;
    // The rhythm names are a setting of the whole program. The guard puts the old value back even
    // when a check fails and returns early.
    const auto restore = qScopeGuard([american] { TContentSettings::instance().americanRhythmNames = american; });
    for (const bool us : {true, false}) {
        // Set before the dialog is opened, and each pass opens a new one, so the rows are made
        // under the setting being tested.
        TContentSettings::instance().americanRhythmNames = us;
        const auto form = open(question, U::NotationShow);
        const int phrase = mLibrary.file(QStringLiteral("Chorale")).extracts.at(1);
        const QTreeWidgetItem *row = expandedTree(*form)->findItem(phrase, TExtractSelectForm::ExtractRow);
        QVERIFY(row);
        QCOMPARE(row->text(2), us ? QStringLiteral("Rising quarter notes steps") : QStringLiteral("Rising crotchets steps"));
        const QTreeWidgetItem *file = row->parent();
        QCOMPARE(file->type(), int(TExtractSelectForm::FileRow));
        // Only the start is compared, so the test does not fix how the rest of the music's summary
        // reads.
        QVERIFY2(file->text(1).startsWith(QLatin1String("  4 bars, ")), qPrintable(file->text(1)));
    }
}

// Only the composer of the current row shows its files at once; another composer's files
// appear, expanded, when the teacher expands it, and only then.
void TstExtractSelectForm::composerRowsMadeOnExpansion()
{
    const TContentQuestionPtr question = mFixture.addQuestion(++mNextQuestion, 0);
    const auto form = open(question, U::NotationShow);
    form->show();
    TTreeWidget *fileTree = tree(*form);
    QCOMPARE(fileTree->topLevelItemCount(), 2);
    QTreeWidgetItem *bach = fileTree->topLevelItem(0);
    QTreeWidgetItem *mozart = fileTree->topLevelItem(1);
    QVERIFY(bach->isExpanded());
    // One child is the file Chorale; its extracts are children of the file row and are not counted
    // here.
    QCOMPARE(bach->childCount(), 1);
    QVERIFY(!mozart->isExpanded());
    QCOMPARE(mozart->childCount(), 0);
    // Qt draws the expand arrow of a childless row only under this policy. Without it the user
    // would have no arrow with which to open the composer and have the files made.
    QCOMPARE(mozart->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    mozart->setExpanded(true);
    QCOMPARE(mozart->childCount(), 1);
    QCOMPARE(mozart->child(0)->text(0), QStringLiteral("Sonata theme"));
    QVERIFY(mozart->child(0)->isExpanded());
    QCOMPARE(mozart->child(0)->childCount(), 2);
    // Expanding a second time must not make the rows again, or the count would become 2.
    mozart->setExpanded(false);
    mozart->setExpanded(true);
    QCOMPARE(mozart->childCount(), 1);
    // Expanding another composer leaves the current row where it was.
    QCOMPARE(fileTree->currentValue(), mLibrary.file(QStringLiteral("Chorale")).fileNum);
    form->close();
}

void TstExtractSelectForm::fileRowsShowExpanded_data()
{
    QTest::addColumn<int>("usage");
    // An empty name means that the question has no link when the dialog opens.
    QTest::addColumn<QString>("linkedFile");
    QTest::addColumn<bool>("refreshed");
    QTest::addColumn<QString>("currentFile");

    QTest::newRow("current file without composer") << int(U::DrillAudio) << QString() << false
                                                   << QStringLiteral("Birdsong");
    QTest::newRow("current file under the second composer")
        << int(U::NotationShow) << QStringLiteral("Sonata theme") << false << QStringLiteral("Sonata theme");
    // The link matters for the first fill only, so after a refresh the current row goes back to
    // the first file in the tree.
    QTest::newRow("refreshed to the first composer")
        << int(U::NotationShow) << QStringLiteral("Sonata theme") << true << QStringLiteral("Chorale");
}

// As filled, before anything is expanded by hand: every file row that is made shows its
// extracts, the composer row of the current file is expanded and every other composer row
// collapsed with its rows not made.
void TstExtractSelectForm::fileRowsShowExpanded()
{
    QFETCH(int, usage);
    QFETCH(QString, linkedFile);
    QFETCH(bool, refreshed);
    QFETCH(QString, currentFile);

    const TContentQuestionPtr question = mFixture.addQuestion(++mNextQuestion, 0);
    // The link is set before open(), because the constructor already fills the tree and picks the
    // current row from it.
    if (!linkedFile.isEmpty())
        question->setQuestionExtract(U::TExtractUsage(usage), mLibrary.file(linkedFile).fileNum, QString());
    const auto form = open(question, usage);
    form->show();
    if (refreshed)
        form->refreshFileTree();
    TTreeWidget *fileTree = tree(*form);
    QTreeWidgetItem *current = fileTree->currentItem();
    QVERIFY(current);
    QCOMPARE(current->text(0), currentFile);
    QVERIFY(current->isExpanded());
    // The expanded state alone would not show that the file row has extracts beneath it.
    QVERIFY(current->childCount() > 0);
    for (int i = 0; i < fileTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = fileTree->topLevelItem(i);
        if (top->type() == TExtractSelectForm::FileRow) {
            QVERIFY2(top->isExpanded(), qPrintable(top->text(0)));
            continue;
        }
        // The current row is a file row here, so its parent is its composer or null. Birdsong has
        // no composer: the parent is null, holdsCurrent is false for each composer, and all of
        // them, the first included, must be collapsed and empty.
        const bool holdsCurrent = current->parent() == top;
        QCOMPARE(top->isExpanded(), holdsCurrent);
        if (!holdsCurrent)
            QCOMPARE(top->childCount(), 0);
        for (int f = 0; f < top->childCount(); ++f)
            QVERIFY2(top->child(f)->isExpanded(), qPrintable(top->child(f)->text(0)));
    }
    form->close();
}

void TstExtractSelectForm::defaultExtractOnlyAsFileRow_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<int>("defaultAt");
    QTest::addColumn<QStringList>("extractRows");

    // These are the three extracts of Chorale besides the default one, in the order of the file.
    const QStringList all{QStringLiteral("First phrase from bar 1 to end of bar 2"),
                          QStringLiteral("Second phrase from bar 3 to end of bar 4"),
                          QStringLiteral("from bar 2 to end of bar 3")};
    QTest::newRow("all found, default extract first") << QString() << 0 << all;
    QTest::newRow("all found, default extract between") << QString() << 1 << all;
    QTest::newRow("all found, default extract last") << QString() << 3 << all;
    // Only the second phrase meets the word, so one row is left, the one mid(1, 1) picks. The file
    // row still shows, although the default extract standing last is not among the matches.
    QTest::newRow("some found, default extract last") << QStringLiteral("second") << 3 << all.mid(1, 1);
}

// Wherever the file's default extract stands among its extracts, it shows as the file row
// only; the other extracts the search found stand beneath it in the file's order.
void TstExtractSelectForm::defaultExtractOnlyAsFileRow()
{
    QFETCH(QString, words);
    QFETCH(int, defaultAt);
    QFETCH(QStringList, extractRows);

    const TContentFilePtr file = TContentFileData::instance()->findFile(mLibrary.file(QStringLiteral("Chorale")).fileNum);
    QVERIFY(file);
    // The file object belongs to the shared file data, so a changed order would be seen by every
    // later dialog. The list copied here keeps the old order for the guard to restore.
    const QList<TContentExtractPtr> order = file->extracts;
    const auto restore = qScopeGuard([file, order] { file->extracts = order; });
    const TContentExtractPtr whole = file->defaultExtract();
    QVERIFY(whole);
    file->extracts.removeOne(whole);
    // The default extract has been taken out, so the position counts among the three others: 0
    // puts it before them, 1 after the first and 3 at the end.
    file->extracts.insert(defaultAt, whole);

    const auto form = open(mFixture.addQuestion(++mNextQuestion, 0), U::NotationPlay, words);
    // The tree needs no expanding here. Chorale is the first file, so it is the current row and
    // its composer's files are made by the fill. The row is found by the number of the default
    // extract.
    const QTreeWidgetItem *row = tree(*form)->findItem(whole->extractNum, TExtractSelectForm::FileRow);
    QVERIFY(row);
    QStringList shown;
    for (int i = 0; i < row->childCount(); ++i) {
        QCOMPARE(row->child(i)->type(), int(TExtractSelectForm::ExtractRow));
        QVERIFY(tree(*form)->itemValue(row->child(i)) != whole->extractNum);
        shown.append(row->child(i)->text(0));
    }
    QCOMPARE(shown, extractRows);
}

// Index 0 is the default extract and is shown by its file row, while higher indexes have extract
// rows. The deleted link expects a file row too, but that of the first file and not the linked
// one.
void TstExtractSelectForm::linkedExtractIsCurrent_data()
{
    QTest::addColumn<int>("extractIndex");
    QTest::addColumn<bool>("onChoice");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<int>("currentType");

    QTest::newRow("default extract, question") << 0 << false << false << int(TExtractSelectForm::FileRow);
    QTest::newRow("other extract, question") << 2 << false << false << int(TExtractSelectForm::ExtractRow);
    QTest::newRow("other extract, choice") << 1 << true << false << int(TExtractSelectForm::ExtractRow);
    QTest::newRow("deleted link") << 2 << false << true << int(TExtractSelectForm::FileRow);
}

// The extract linked before the dialog opened is current at the first fill (a deleted link
// counts as none); the next search makes the first file row current.
void TstExtractSelectForm::linkedExtractIsCurrent()
{
    QFETCH(int, extractIndex);
    QFETCH(bool, onChoice);
    QFETCH(bool, deleted);
    QFETCH(int, currentType);

    // The second composer's file, so that the first file row is not the linked one.
    const TLibraryFixture::MediaFile sonata = mLibrary.file(QStringLiteral("Sonata theme"));
    const int linked = sonata.extracts.at(extractIndex);
    const TContentQuestionPtr question = mFixture.addQuestion(++mNextQuestion, 0);
    int choiceNum = 0;
    // The link goes on the second of two choices, so that the dialog has to use choiceNum to find
    // it.
    if (onChoice) {
        TLibraryFixture::addChoice(question, QStringLiteral("first"), true);
        const TQuestionChoicePtr choice =
            TLibraryFixture::addChoice(question, QStringLiteral("second"), false, {{U::ChoiceDrillNotation, linked}});
        choiceNum = choice->choiceNum;
    } else {
        question->setQuestionExtract(U::NotationShow, linked, QString());
        // The record stays in the question's map and is only marked as deleted, so the dialog has
        // to look at the mark and not just at whether a link is there.
        if (deleted)
            question->questionExtract(U::NotationShow)->setDeleted();
    }
    const auto form = open(question, onChoice ? U::ChoiceDrillNotation : U::NotationShow, QString(), choiceNum);
    TTreeWidget *fileTree = tree(*form);
    QCOMPARE(fileTree->currentType(), currentType);
    const int firstFile = mLibrary.file(QStringLiteral("Chorale")).fileNum;
    QCOMPARE(fileTree->currentValue(), deleted ? firstFile : linked);
    // The parent is the composer row for a file and the file row for an extract. Both files here
    // have a composer, so the parent is not null.
    QVERIFY(fileTree->currentItem()->parent()->isExpanded());

    // The words are unchanged, but this is no longer the first fill, and the link is left out of
    // account.
    form->refreshFileTree();
    QCOMPARE(fileTree->currentType(), int(TExtractSelectForm::FileRow));
    QCOMPARE(fileTree->currentValue(), firstFile);
}

// Words typed into the search box refill the tree after the edit delay: a file shows when
// it or its default extract matches or one of its extracts does, and then only its matching
// extracts; the first file row becomes current.
void TstExtractSelectForm::searchFiltersAndResetsCurrent()
{
    const TLibraryFixture::MediaFile sonata = mLibrary.file(QStringLiteral("Sonata theme"));
    const TContentQuestionPtr question = mFixture.addQuestion(++mNextQuestion, 0);
    // Linking an extract of the second composer makes the current row start there. The move to
    // Chorale after the search then shows that the link is not followed again.
    question->setQuestionExtract(U::NotationShow, sonata.extracts.at(1), QString());
    const auto form = open(question, U::NotationShow);
    form->show();
    auto *search = form->findChild<TLineEdit *>(QStringLiteral("search"));
    // The spy is made before the first key, so it cannot miss the delayed signal. Each wait()
    // allows three seconds for a new one.
    QSignalSpy edited(search, &TLineEdit::textEditedDelayed);

    QTest::keyClicks(search, QStringLiteral("second"));
    QVERIFY(edited.wait(3000));
    // The parentheses around the list are needed: the preprocessor would otherwise take the commas
    // inside the braces as further macro arguments.
    QCOMPARE(outline(*expandedTree(*form)), (QStringList{QStringLiteral("1 Bach, Johann Sebastian"), QStringLiteral("  2 Chorale"),
                                                 QStringLiteral("    3 Second phrase from bar 3 to end of bar 4"),
                                                 QStringLiteral("1 Mozart, Wolfgang Amadeus"),
                                                 QStringLiteral("  2 Sonata theme"),
                                                 QStringLiteral("    3 Second phrase from bar 3 to end of bar 4")}));
    QCOMPARE(tree(*form)->currentValue(), mLibrary.file(QStringLiteral("Chorale")).fileNum);

    // Without this the next word would be typed behind "second".
    search->clear();
    QTest::keyClicks(search, QStringLiteral("Mozart"));
    QVERIFY(edited.wait(3000));
    // The composer's file meets the word, and so every extract of it.
    QCOMPARE(outline(*expandedTree(*form)), (QStringList{QStringLiteral("1 Mozart, Wolfgang Amadeus"),
                                                 QStringLiteral("  2 Sonata theme"),
                                                 QStringLiteral("    3 First phrase from bar 1 to end of bar 2"),
                                                 QStringLiteral("    3 Second phrase from bar 3 to end of bar 4")}));
    QCOMPARE(tree(*form)->currentValue(), sonata.fileNum);
    form->close();
}

void TstExtractSelectForm::refreshUndoesWhatWasDoneToTheTree_data()
{
    QTest::addColumn<bool>("expand");
    QTest::addColumn<bool>("moveCurrent");

    QTest::newRow("composers expanded") << true << false;
    QTest::newRow("another row current") << false << true;
    QTest::newRow("both") << true << true;
}

// A refresh for the same words after the user expanded composers or moved the current row
// leaves the tree as a first fill does: composers other than the current row's collapsed
// with their rows not made, the first file row current.
void TstExtractSelectForm::refreshUndoesWhatWasDoneToTheTree()
{
    QFETCH(bool, expand);
    QFETCH(bool, moveCurrent);

    const auto form = open(mFixture.addQuestion(++mNextQuestion, 0), U::NotationShow);
    form->show();
    // The state to compare with is taken after a refresh, so both sides of the last comparison
    // come from the same kind of fill.
    form->refreshFileTree();
    TTreeWidget *fileTree = tree(*form);
    // The state is made of the rows that exist, a word for each top-level row and the value of the
    // current row. After a fill that is Bach with Chorale and its extracts, Mozart alone, then
    // "expanded", "collapsed" and the number of Chorale. Expanding Mozart changes the lines as
    // well as the word.
    const auto state = [fileTree] {
        QStringList lines = outline(*fileTree);
        for (int i = 0; i < fileTree->topLevelItemCount(); ++i)
            lines.append(fileTree->topLevelItem(i)->isExpanded() ? QStringLiteral("expanded") : QStringLiteral("collapsed"));
        lines.append(QString::number(fileTree->currentValue()));
        return lines;
    };
    const QStringList filled = state();
    // With no collapsed composer, expanding them would change nothing and the rows that do so
    // would test nothing.
    QVERIFY(filled.contains(QStringLiteral("collapsed")));
    QCOMPARE(fileTree->currentValue(), mLibrary.file(QStringLiteral("Chorale")).fileNum);

    if (expand) {
        for (int i = 0; i < fileTree->topLevelItemCount(); ++i)
            fileTree->topLevelItem(i)->setExpanded(true);
    }
    if (moveCurrent) {
        // The last top-level row is Mozart. If it was not expanded before, it has no children and
        // becomes current itself; after expanding, its first file does.
        QTreeWidgetItem *last = fileTree->topLevelItem(fileTree->topLevelItemCount() - 1);
        fileTree->setCurrentItem(last->childCount() > 0 ? last->child(0) : last);
    }
    // Makes sure that the steps above changed the tree. Otherwise the comparison after the refresh
    // would pass even if the refresh did nothing.
    QVERIFY(state() != filled);
    form->refreshFileTree();
    QCOMPARE(state(), filled);
}

void TstExtractSelectForm::columnsFitTheirTexts_data()
{
    QTest::addColumn<QString>("firstWords");
    QTest::addColumn<QString>("laterWords");
    QTest::addColumn<int>("fontGrowth");

    QTest::newRow("first fill") << QString() << QString() << 0;
    // The two searches go in both directions, because a column has to become narrower as well as
    // wider when the rows change.
    QTest::newRow("narrower search") << QString() << QStringLiteral("second") << 0;
    QTest::newRow("wider search") << QStringLiteral("second") << QString() << 0;
    QTest::newRow("larger font") << QString() << QString() << 6;
}

// The media and details columns are as wide as the styled item delegate measures their
// rows, after a fill, a refresh for other words and a refresh in a larger font.
void TstExtractSelectForm::columnsFitTheirTexts()
{
    QFETCH(QString, firstWords);
    QFETCH(QString, laterWords);
    QFETCH(int, fontGrowth);

    const TLibraryFixture::MediaFile sonata = mLibrary.file(QStringLiteral("Sonata theme"));
    const TContentQuestionPtr question = mFixture.addQuestion(++mNextQuestion, 0);
    // The link makes the second composer the expanded one at the first fill, while a later refresh
    // goes back to the first composer. The rows to be measured so differ between the two.
    question->setQuestionExtract(U::NotationShow, sonata.extracts.at(1), QString());
    const auto form = open(question, U::NotationShow, firstWords);
    form->show();
    TTreeWidget *fileTree = tree(*form);
    if (laterWords != firstWords) {
        form->findChild<TLineEdit *>(QStringLiteral("search"))->setText(laterWords);
        // The refresh is called directly, so the test need not wait for the delay that follows
        // typing.
        form->refreshFileTree();
    }
    if (fontGrowth > 0) {
        QFont font = fileTree->font();
        font.setPointSize(font.pointSize() + fontGrowth);
        fileTree->setFont(font);
        // The columns are compared after a new fill in the larger font, not right after the font
        // was set.
        form->refreshFileTree();
    }
    QVERIFY(fileTree->topLevelItemCount() > 0);
    // The widths set by the dialog are read before the resizing below overwrites them.
    const QList<int> shown{fileTree->columnWidth(0), fileTree->columnWidth(1)};

    // Setting a delegate does not pass ownership to the view, so the tree is made its parent.
    // resizeColumnToContents() then measures the rows through this delegate, and its widths are
    // the measure for those of the dialog.
    fileTree->setItemDelegate(new QStyledItemDelegate(fileTree));
    fileTree->resizeColumnToContents(0);
    fileTree->resizeColumnToContents(1);
    QCOMPARE(shown, (QList<int>{fileTree->columnWidth(0), fileTree->columnWidth(1)}));
}

// Return or Enter in the search box neither closes the dialog nor changes the current row.
void TstExtractSelectForm::returnInSearchIsSwallowed()
{
    const TContentQuestionPtr question = mFixture.addQuestion(++mNextQuestion, 0);
    const auto form = open(question, U::DrillMidi);
    form->show();
    auto *search = form->findChild<TLineEdit *>(QStringLiteral("search"));
    // A composer row is made current on purpose. If a key did try to close the dialog, the close
    // would be refused with a warning and asked() would no longer be empty, so even an attempt
    // that fails is noticed.
    tree(*form)->setCurrentItem(tree(*form)->topLevelItem(0));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(search, key);
    QVERIFY(form->isVisible());
    QCOMPARE(tree(*form)->currentType(), int(TExtractSelectForm::ComposerRow));
    QVERIFY(!question->questionExtract(U::DrillMidi));
    QVERIFY2(TScriptedAnswers::asked().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    // Moves to the file beneath the composer, so that the dialog can close without the warning.
    tree(*form)->setCurrentItem(tree(*form)->topLevelItem(0)->child(0));
    form->close();
}

// A usage of no media kind, or words that nothing meets, leave the tree empty: the dialog
// tells it has no items and closes without writing.
void TstExtractSelectForm::nothingOfTheKind()
{
    const TContentQuestionPtr question = mFixture.addQuestion(++mNextQuestion, 0);
    // The first pair has a usage with no media kind and no words. The second has a kind with files
    // in the library, but words that match none of them. Both passes use the same question, and
    // neither may leave a link on it.
    for (const auto &[usage, words] : {std::pair{int(U::ChoiceDrillText), QString()},
                                       std::pair{int(U::DrillAudio), QStringLiteral("zzzz-nothing")}}) {
        // Starts as true, so that false afterwards can only come from the dialog.
        bool hasItems = true;
        const auto form = open(question, usage, words, 0, &hasItems);
        QVERIFY(!hasItems);
        QCOMPARE(tree(*form)->topLevelItemCount(), 0);
        form->show();
        QVERIFY(form->close());
        QVERIFY(question->extracts.isEmpty());
    }
    QVERIFY2(TScriptedAnswers::asked().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
}

void TstExtractSelectForm::closeWritesLink_data()
{
    QTest::addColumn<int>("usage");
    QTest::addColumn<bool>("onChoice");
    // Indexes count in the file's extracts, where 0 is the default extract and is chosen through
    // the file row. The rows go to the default extract as well as away from it.
    QTest::addColumn<int>("initialIndex"); // -1: no link before
    QTest::addColumn<QString>("initialOptions");
    QTest::addColumn<int>("chosenIndex");
    QTest::addColumn<bool>("written");

    QTest::newRow("new link, question") << int(U::DrillAudio) << false << -1 << QString() << 1 << true;
    QTest::newRow("new link, choice") << int(U::ChoiceDrillMidi) << true << -1 << QString() << 2 << true;
    QTest::newRow("changed, options kept without their lists")
        << int(U::NotationPlay) << false << 0 << optionsWithLists() << 2 << true;
    QTest::newRow("changed on a choice, options kept without their lists")
        << int(U::ChoiceResultNotationShow) << true << 1 << optionsWithLists() << 0 << true;
    // A text that cannot be read must not end up on the new extract, so the link is expected to
    // have no options at all.
    QTest::newRow("changed, options that do not parse dropped")
        << int(U::NotationShow) << false << 1 << QStringLiteral("V2 P;no-such-token") << 0 << true;
    // The options still hold their lists here. Closing on the same extract must leave them alone,
    // so clearing them without a change of extract would be noticed.
    QTest::newRow("same extract again") << int(U::NotationShow) << false << 1 << optionsWithLists() << 1 << false;
}

// Closing with a file or extract row current points the link at it, reusing the link record
// when there is one, and gives a new choice the old options less their part, selection and
// bar-widget lists; closing on the extract already linked writes nothing.
void TstExtractSelectForm::closeWritesLink()
{
    QFETCH(int, usage);
    QFETCH(bool, onChoice);
    QFETCH(int, initialIndex);
    QFETCH(QString, initialOptions);
    QFETCH(int, chosenIndex);
    QFETCH(bool, written);

    const int kind = TQuestionExtract::mediaKind(usage);
    // The links are chosen by index, so the file must have at least three extracts: the default
    // one and two others.
    const TLibraryFixture::MediaFile file = mLibrary.ofType(kind).constLast();
    const TContentQuestionPtr question = mFixture.addQuestion(++mNextQuestion, 0);
    // Points at the map that the dialog should write, that of the question or, further down, that
    // of the second choice. The checks after closing are then the same for both.
    TQuestionExtractMap *links = &question->extracts;
    int choiceNum = 0;
    if (onChoice) {
        TLibraryFixture::addChoice(question, QStringLiteral("first"), true);
        const TQuestionChoicePtr choice = TLibraryFixture::addChoice(question, QStringLiteral("second"), false);
        choiceNum = choice->choiceNum;
        links = &choice->extracts;
    }
    TQuestionExtractPtr before;
    if (initialIndex >= 0) {
        setExtractLink(*links, question->questionNum, U::TExtractUsage(usage), file.extracts.at(initialIndex), choiceNum,
                       initialOptions);
        before = links->value(U::TExtractUsage(usage));
        // As read from the database.
        before->setInserted(false);
        // With both marks cleared, a mark found after closing must have been set by the dialog.
        // That is how the test tells a written link from an untouched one.
        before->setModified(false);
    }

    const auto form = open(question, usage, QString(), choiceNum);
    const int chosen = file.extracts.at(chosenIndex);
    // The default extract has no extract row, so for index 0 the file row is looked up by the same
    // number.
    QTreeWidgetItem *row = expandedTree(*form)->findItem(chosen, chosenIndex == 0 ? TExtractSelectForm::FileRow
                                                                          : TExtractSelectForm::ExtractRow);
    QVERIFY(row);
    form->show();
    tree(*form)->setCurrentItem(row);
    QVERIFY(form->close());
    QVERIFY2(TScriptedAnswers::asked().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));

    const TQuestionExtractPtr link = links->value(U::TExtractUsage(usage));
    QVERIFY(link);
    // This compares the pointers: a link that was there before must be changed in place and not
    // replaced by a new record.
    if (before)
        QCOMPARE(link, before);
    // Nothing may have been written: the record is not marked as modified, and its options text is
    // the same to the letter, lists included.
    if (!written) {
        QVERIFY(!link->modified());
        QCOMPARE(link->optionsText, initialOptions);
        return;
    }
    QCOMPARE(link->extractNum, chosen);
    QCOMPARE(link->questionNum, question->questionNum);
    QCOMPARE(link->choiceNum, choiceNum);
    QCOMPARE(link->extractUsage, U::TExtractUsage(usage));
    QVERIFY(link->modified());
    // Only a link that did not exist before counts as inserted, which is the case of initialIndex
    // -1. A link pointed at another extract is modified but not inserted.
    QCOMPARE(link->insertedFlag(), initialIndex < 0);
    // Works out the expected options apart from the dialog. fromString() returns an error text,
    // empty when all was read. Options that were read lose their lists and keep the rest. With no
    // options, or options that fail, a new object with the default settings is used, which also
    // drops whatever a failed reading left behind.
    TNotationContentOptions expected;
    if (!initialOptions.isEmpty() && expected.fromString(initialOptions).isEmpty())
        expected.listsClear();
    else
        expected = TNotationContentOptions();
    TNotationContentOptions stored;
    // The stored text must be readable in every case, also when it is empty, as for a new link.
    QCOMPARE(stored.fromString(link->optionsText), QString());
    QVERIFY(stored.parts.isEmpty() && stored.selections.isEmpty() && stored.barWidgets.isEmpty());
    // For options from optionsWithLists() this is false, which shows that settings outside the
    // lists were kept.
    QCOMPARE(stored.staffLinesShown, expected.staffLinesShown);
    QCOMPARE(stored.toString(), expected.toString());
    // The text is empty in two cases: there were no options before, or they held the unreadable
    // token. Kept options give some text even without their lists, since the staff line switch is
    // off.
    QCOMPARE(link->optionsText.isEmpty(), initialOptions.isEmpty() || initialOptions.contains(QLatin1String("no-such")));
}

// A composer row current refuses the close with a warning; the link stays as it was.
void TstExtractSelectForm::composerRowRefusesClose()
{
    const TContentQuestionPtr question = mFixture.addQuestion(++mNextQuestion, 0);
    const auto form = open(question, U::DrillVideo);
    form->show();
    tree(*form)->setCurrentItem(tree(*form)->topLevelItem(0));
    QCOMPARE(tree(*form)->currentType(), int(TExtractSelectForm::ComposerRow));
    // The answer is queued before close(), because the warning is asked during that call. The
    // entry names the kind of message, the button to answer with and the expected text.
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("You need to select a file or an extract.")});
    // close() returns false when the dialog refuses it, and the window stays on screen.
    QVERIFY(!form->close());
    QVERIFY(form->isVisible());
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    QVERIFY(!question->questionExtract(U::DrillVideo));
    // The same dialog must close once a file is current, so the refusal leaves it usable. The link
    // then holds the file's default extract, whose number equals that of the file.
    tree(*form)->setCurrentItem(tree(*form)->topLevelItem(0)->child(0));
    QVERIFY(form->close());
    QCOMPARE(question->questionExtract(U::DrillVideo)->extractNum, mLibrary.file(QStringLiteral("Masterclass")).fileNum);
}

// A double click on an extract row of the running dialog ends it with that extract chosen;
// one on a composer row does not.
void TstExtractSelectForm::doubleClickCloses()
{
    const TContentQuestionPtr question = mFixture.addQuestion(++mNextQuestion, 0);
    const auto form = open(question, U::DrillAudio);
    const int chosen = mLibrary.file(QStringLiteral("Minuet in G")).extracts.at(2);
    QTreeWidgetItem *row = expandedTree(*form)->findItem(chosen, TExtractSelectForm::ExtractRow);
    // Two steps up from an extract row: first its file, then the composer.
    QTreeWidgetItem *composer = row->parent()->parent();
    QVERIFY(composer && composer->type() == TExtractSelectForm::ComposerRow);
    // Starts as false, so the test also fails if the timer function below never runs.
    bool stillOpenAfterComposer = false;
    // exec() does not return until the dialog ends, so the double clicks are planned ahead and run
    // inside its event loop. The lambda may refer to local variables because exec() is called from
    // this same function.
    QTimer::singleShot(0, form.get(), [&] {
        TTreeWidget *fileTree = tree(*form);
        fileTree->setCurrentItem(composer);
        // The signal is sent directly, without a mouse. The row is made current first, as a real
        // click would do, because closing goes by the current row.
        emit fileTree->itemDoubleClicked(composer, 0);
        // Has to be read here, between the two double clicks: once exec() has returned the dialog
        // is hidden in any case.
        stillOpenAfterComposer = form->isVisible();
        fileTree->setCurrentItem(row);
        emit fileTree->itemDoubleClicked(row, 0);
    });
    // Closes the dialog after five seconds if the double click has not, so that an open dialog
    // does not hold up the test run. With the dialog as context, the timer does nothing once the
    // dialog is destroyed.
    QTimer::singleShot(5000, form.get(), &QWidget::close);
    form->exec();
    QVERIFY(stillOpenAfterComposer);
    QVERIFY(question->questionExtract(U::DrillAudio));
    QCOMPARE(question->questionExtract(U::DrillAudio)->extractNum, chosen);
}

// The moc file is included after this line because the class with Q_OBJECT is declared in this
// source file and not in a header.
QTEST_MAIN(TstExtractSelectForm)
#include "tst_extract_select_form.moc"
