// The demo school's teacher in the main window, signed in through the login dialog to the
// local service in its own process, works on the Library page (the toolbar's Library button)
// over a library made through the service before the window opens: a notation item of two
// parts (its rows and its bytes, stored by a teacher's session of its own) with a second
// extract, library questions that use it and a chord preset of the school (rows written
// through the service). Each road changes what the page's editors show and finds it stored
// through the service:
// - the question list's Edit opens the question editor on a multiple-choice question, whose
//   Choices... button opens the choice editor: one choice renamed, the correct answer moved;
//   the page's chord presets action opens the presets editor: the school preset renamed;
// - the question editor on a question that changes notation: "Modify selections" of its
//   extract opens the extract's options, where a second part is made editable;
// - the file's details renamed and described, and the second extract's range made longer;
// - the notation editor's Score Settings accepted unchanged on a melodic minor score with a
//   drum staff of five lines: both stay as they were in the item stored on closing;
// - a new question made in the question list of the item's second extract, of the notation
//   type: the extract is the question's notation at once, and the chooser of its notation
//   starts on it.
// Each sign-in runs in a process of its own.

#include "../../../content/topics/support/library_fixture.h"

#include "library_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "content/files/content_file_store.h"
#include "content/files/content_media_type.h"
#include "content/library/content_question_data.h"
#include "content/library/question_extract.h"
#include "core/task_result.h"
#include "forms/admin/content_choice/admin_content_choice.h"
#include "forms/admin/content_editors/content_file_editor.h"
#include "forms/admin/content_extract/content_extract_editor.h"
#include "forms/admin/content_files/admin_content_file_page.h"
#include "forms/admin/content_question/admin_content_question.h"
#include "forms/admin/extract_select/content_extracted_widget.h"
#include "forms/admin/extract_select/extract_select_form.h"
#include "forms/admin/harmony/harmony_chord_presets_editor.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "forms/admin/question_extract/question_extract_options.h"
#include "forms/admin/question_list/admin_content_question_list_page.h"
#include "forms/main/main_pages.h"
#include "notation/editor/notation_editor_settings.h"
#include "notation/io/notation_source.h"
#include "notation/model/notation_score.h"
#include "notation/options/notation_content_options.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "sound/audio/audio_system.h"
#include "topics/drill/drill_question.h"
#include "widget/admin/admin_ids.h"
#include "widget/controls/text_edit.h"
#include "widget/html/html_editor.h"
#include "widget/html/html_text_edit.h"
#include "widget/controls/line_edit.h"
#include "widget/value/table_widget.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <functional>
#include <memory>
#include <tuple>

namespace {

const TWindowStep::TStepVariables Steps("KD_LIBRARY_EDITORS_ROAD");
// The number of the road's notation item (its default extract has the same number, the
// second extract the next one); its questions are numbered from it too.
const char *const BaseVariable = "KD_LIBRARY_EDITORS_ROAD_BASE";
const QString FixtureStep = QStringLiteral("fixture");

using TSignIn::TAccount;
using U = TQuestionExtract;
using Options = TNotationContentOptions;

// Each road its own library items, numbered as the school's own content is.
constexpr int ChoicesBase = 1900700;
constexpr int SelectionsBase = 1900720;
constexpr int DetailsBase = 1900740;
constexpr int PresetNum = 1900760;
// The item of the score settings' road: in melodic minor, its second part a drum staff of
// five lines (as MusicXML drum parts are).
constexpr int SettingsBase = 1900780;
// The item a new notation question is made from.
constexpr int MadeFromBase = 1900800;
// The item of the road whose question is made with the item's file row current.
constexpr int MadeFromFileBase = 1900820;
constexpr int MelodicMinor = 3;
constexpr int PercussionClef = 5;

// The notation item: 4/4 at 132, three bars in each of two parts.
constexpr int NotationTimeSig = 8;
constexpr int NotationTempo = 132;
constexpr int NotationParts = 2;

int base()
{
    return qEnvironmentVariableIntValue(BaseVariable);
}

QProcessEnvironment numbering(int number)
{
    QProcessEnvironment variables;
    variables.insert(QString::fromLatin1(BaseVariable), QString::number(number));
    return variables;
}

// The options of the question that changes notation: the first part is edited, the second
// only shown; the first part's first bar is selected for the student to change.
QString firstPartEdited()
{
    Options options;
    options.partsUsage = Options::PartsUsage::Edit;
    options.partEntry(0).voice1 = Options::VoiceUsage::Editable;
    options.partEntry(1).voice1 = Options::VoiceUsage::Active;
    options.selectionAdd(0, 0, 0, 0);
    return options.toString();
}

// The options of the notation the answer is compared with: both parts assessed, so that
// the question is whole once the second part is edited too.
QString bothPartsAssessed()
{
    Options options;
    options.partsUsage = Options::PartsUsage::Edit;
    options.partEntry(0).voice1 = Options::VoiceUsage::Editable;
    options.partEntry(1).voice1 = Options::VoiceUsage::Editable;
    return options.toString();
}

// The rows of the road's questions: a multiple-choice question with two text choices
// ("Tonic" correct) that plays the item, and a question whose student changes the item and
// is compared with it.
QStringList questionStatements(int number)
{
    const int extract = number;
    const auto question = [](int num, int type, const QString &name, const QString &more, const QString &values) {
        return QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_NAME, APP_NUM, QUESTION_TYPE, "
                              "EDITABLE, INSTRUCTIONS, PROMPT_PLAY_TYPE%1) VALUES (%2, '%3', 2, %4, 1, 'Listen.', %5%6)")
            .arg(more)
            .arg(num)
            .arg(name)
            .arg(type)
            .arg(int(U::NotationPlay))
            .arg(values);
    };
    const auto link = [](int num, int usage, int extractNum, const QString &options) {
        return QStringLiteral("INSERT INTO C_QUESTION_EXTRACT (QUESTION_NUM, CHOICE_NUM, EXTRACT_USAGE, EXTRACT_NUM, "
                              "OPTIONS) VALUES (%1, 0, %2, %3, %4)")
            .arg(num)
            .arg(usage)
            .arg(extractNum)
            .arg(options.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + options + QLatin1Char('\''));
    };
    const auto choice = [](int num, int choiceNum, const QString &text, bool correct) {
        return QStringLiteral("INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_SEQ_NUM, CHOICE_TEXT, "
                              "IS_CORRECT_ANSWER) VALUES (%1, %2, %2, '%3', %4)")
            .arg(num)
            .arg(choiceNum)
            .arg(text)
            .arg(correct ? 1 : 0);
    };
    const int choices = number + 10;
    const int update = number + 11;
    return {question(choices, TDrill::Question::MultipleChoice, QStringLiteral("Road choices %1").arg(number),
                     QStringLiteral(", CHOICE_EXTRACT_TYPE, CHOICE_POSITION_RANDOM"),
                     QStringLiteral(", %1, 0").arg(int(U::ChoiceDrillText))),
            link(choices, U::NotationPlay, extract, QString()),
            choice(choices, 1, QStringLiteral("Tonic"), true),
            choice(choices, 2, QStringLiteral("Dominant"), false),
            question(update, TDrill::Question::UpdateNotation, QStringLiteral("Road notation %1").arg(number), QString(),
                     QString()),
            link(update, U::NotationPlay, extract, QString()),
            link(update, U::NotationUpdate, extract, firstPartEdited()),
            link(update, U::NotationCorrect, extract, bothPartsAssessed())};
}

// The Score Settings button of the notation editor on show, if any.
QToolButton *notationSettingsButton()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *button = qobject_cast<QToolButton *>(widget);
        if (button && button->objectName() == QLatin1String("btnSettings") && button->isVisible())
            return button;
    }
    return nullptr;
}

// The administration form that holds the widget.
TAdminFormGeneric *formOf(QWidget *widget)
{
    for (QWidget *up = widget; up; up = up->parentWidget()) {
        if (auto *form = qobject_cast<TAdminFormGeneric *>(up))
            return form;
    }
    return nullptr;
}

// The first item of the tree whose value is value.
QTreeWidgetItem *itemOfValue(TTreeWidget *tree, int value)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (tree->itemValue(*it) == value)
            return *it;
    }
    return nullptr;
}

// The modal window on show, when it is a T.
template <typename T>
T *shownModal()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return nullptr;
    if (auto *own = qobject_cast<T *>(modal))
        return own;
    return modal->findChild<T *>();
}

// Runs act on the modal T once it is on show (polled, as a modal dialog runs its own loop),
// then closes its window; seen gets act's report, or that none came up.
template <typename T>
void onModal(QObject *context, QStringList &seen, std::function<void(T *)> act)
{
    auto *poll = new QTimer(context);
    auto waited = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, context, [poll, waited, &seen, act] {
        T *form = shownModal<T>();
        if (!form) {
            if (++*waited > 3000) {
                seen << QStringLiteral("no %1 came up").arg(QString::fromLatin1(T::staticMetaObject.className()));
                poll->stop();
                poll->deleteLater();
            }
            return;
        }
        poll->stop();
        poll->deleteLater();
        act(form);
        seen << QStringLiteral("closed %1").arg(int(form->window()->close()));
    });
    poll->start(10);
}

// The actions of the menu that a button of the page's own title row (not of its question
// list) opens.
QList<QAction *> pageButtonMenu(QWidget *page, const char *button)
{
    auto *row = page->findChild<QFrame *>(QStringLiteral("titleButtonGroup"));
    auto *tool = row ? row->findChild<QToolButton *>(QLatin1String(button)) : nullptr;
    return tool && tool->menu() ? tool->menu()->actions() : QList<QAction *>();
}

void typeInto(QLineEdit *field, const QString &text)
{
    field->selectAll();
    QTest::keyClicks(field, text);
}

} // namespace

class TstKoldarMainLibraryEditorsRoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void teacherEditsChoicesAndAChordPreset();
    void teacherMakesAPartEditable();
    void teacherChangesFileDetailsAndARange();
    void teacherKeepsTheScoreSettings();
    void teacherMakesAQuestionFromTheItem();
    void teacherMakesAQuestionFromTheItemsFile();

private:
    // Before the road's window: the notation item numbered number stored by a teacher's
    // session of its own, then the rows of more.
    void makeLibrary(int number, const QStringList &more);
    // Runs the road's step in the window of the demo teacher.
    void runRoad(const QString &testFunction, int number);
    void inWindowProcess(void (TstKoldarMainLibraryEditorsRoad::*road)(TKoldarMain &, TSignIn::TUser &));

    // The window's steps.
    void storeNotationItem(TKoldarMain &window, TSignIn::TUser &teacher);
    void editChoicesAndPreset(TKoldarMain &window, TSignIn::TUser &teacher);
    void editSelections(TKoldarMain &window, TSignIn::TUser &teacher);
    void editDetailsAndRange(TKoldarMain &window, TSignIn::TUser &teacher);
    void keepScoreSettings(TKoldarMain &window, TSignIn::TUser &teacher);
    void makeQuestionFromItem(TKoldarMain &window, TSignIn::TUser &teacher);
    void makeQuestionFromFile(TKoldarMain &window, TSignIn::TUser &teacher);
    // The new question made in the question list of the item's row of the type and value,
    // which takes the extract madeFrom (below 1: the file's default extract) as its notation.
    void questionFromRow(TKoldarMain &window, int rowType, int rowValue, int madeFrom);
    // The library of the question roads, numbered from number, and the road in the window.
    void runQuestionFromItemRoad(int number);
    // Library pressed: the page on show with the road's item in its tree.
    TAdminContentFilePage *openLibrary(TKoldarMain &window);
    // The tree's row of the item made current, and the page showing it.
    bool showItem(TAdminContentFilePage *page, int itemType, int value);
    // The question chosen in the page's list and opened by its Edit button in the question
    // editor, which the window shows.
    TAdminContentQuestion *editQuestion(TKoldarMain &window, TAdminContentFilePage *page, int questionNum);
    // The question editor closed, and the window's form stack empty again.
    bool closeEditor(TKoldarMain &window, TAdminContentQuestion *editor);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainLibraryEditorsRoad::initTestCase()
{
    // Scores are read through the notation layer, as in the program.
    TAudioSystem::setNotationSourceFactory(
        [](QIODevice *device, QObject *parent) { return new TNotationSource(device, parent); });
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainLibraryEditorsRoad::init()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) { return TSignIn::usualAnswer(asking); });
}

void TstKoldarMainLibraryEditorsRoad::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainLibraryEditorsRoad::makeLibrary(int number, const QStringList &more)
{
    const TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QString::fromLatin1(QTest::currentTestFunction()), &output, teacher.loginName,
                       FixtureStep, numbering(number)),
             "the notation item was not stored");
    QString error;
    const QStringList item = TLibraryRoad::throughService(
        mDemo, teacher,
        more
            + QStringList{QStringLiteral("SELECT F.CONTENT_TYPE, E.EXTRACT_NUM, E.IS_DEFAULT, E.START_POS, E.END_POS "
                                         "FROM C_CONTENT_FILE F JOIN C_CONTENT_EXTRACT E ON E.FILE_NUM = F.FILE_NUM "
                                         "WHERE F.FILE_NUM = %1 ORDER BY E.EXTRACT_NUM")
                              .arg(number)},
        &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(item, (QStringList{QStringLiteral("%1|%2|1|1|3").arg(int(cmtNotation)).arg(number),
                                QStringLiteral("%1|%2|0|1|2").arg(int(cmtNotation)).arg(number + 1)}));
}

void TstKoldarMainLibraryEditorsRoad::runRoad(const QString &testFunction, int number)
{
    const TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, testFunction, &output, teacher.loginName, QStringLiteral("road"),
                       numbering(number)),
             "the teacher's window failed");
}

void TstKoldarMainLibraryEditorsRoad::inWindowProcess(
    void (TstKoldarMainLibraryEditorsRoad::*road)(TKoldarMain &, TSignIn::TUser &))
{
    if (Steps.step() == FixtureStep)
        Steps.inWindow(mIdentity, this, &TstKoldarMainLibraryEditorsRoad::storeNotationItem);
    else
        Steps.inWindow(mIdentity, this, road);
}

// The notation item as the Library page's notation editor stores it: the bytes in the
// service's media store, then the file's and extracts' rows.
void TstKoldarMainLibraryEditorsRoad::storeNotationItem(TKoldarMain &window, TSignIn::TUser &)
{
    const int number = base();
    QVERIFY(number >= 1000000);
    const QSqlDatabase database = window.session().database();
    TTaskResult result;
    auto file = TContentFilePtr::create();
    file->fileNum = number;
    file->fileName = QStringLiteral("Road air %1").arg(number);
    file->mediaType = cmtNotation;
    file->setTitle(file->fileName);
    const QStringList bars{QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("4=G 4=A 4=B 4=c"), QStringLiteral("1=c")};
    QByteArray bytes = TLibraryFixture::nativeNotation({bars, bars});
    if (number == SettingsBase) {
        TNotationScore score;
        QCOMPARE(score.LoadData(bytes), QString());
        score.keyTonality = MelodicMinor;
        // As a MusicXML drum part is read: the clef in the first bar, then its five lines.
        TNotationPart *drums = score.Part(1);
        drums->ClefSetAt(PercussionClef, 0, 0);
        drums->StaffLinesSet(5, 0);
        drums->instrumentNum = 59;
        drums->instrumentKeyRangeNum = 0;
        drums->playInstrument = 38;
        bytes = score.SaveData(true);
        TNotationScore stored;
        QCOMPARE(stored.LoadData(bytes), QString());
        QCOMPARE((QList<int>{stored.Part(1)->clefType, stored.Part(1)->staffLines}), (QList<int>{PercussionClef, 5}));
    }
    QBuffer device;
    device.setData(bytes);
    QVERIFY(device.open(QIODevice::ReadOnly));
    TContentFileStore *store = TContentFileStore::global();
    QVERIFY(store);
    QVERIFY2(store->loadBlobFromFile(file->uuid, device, file->fileName, result), qPrintable(result.fullMessage()));
    file->setInserted();
    for (const auto &[extractNum, isDefault, endPos] : {std::tuple{number, true, 3}, std::tuple{number + 1, false, 2}}) {
        auto extract = TContentExtractPtr::create();
        extract->extractNum = extractNum;
        extract->fileNum = number;
        extract->isDefault = isDefault;
        extract->startPos = 1;
        extract->endPos = endPos;
        extract->startTimeSig = NotationTimeSig;
        extract->startTempo = NotationTempo;
        extract->file = file;
        extract->setInserted();
        file->extracts.append(extract);
    }
    TContentFileData::instance()->addFile(file);
    for (const TContentExtractPtr &extract : file->extracts)
        TContentFileData::instance()->registerExtract(extract);
    QVERIFY2(TContentFileData::instance()->checkFileSave(result, database, false), qPrintable(result.fullMessage()));
}

TAdminContentFilePage *TstKoldarMainLibraryEditorsRoad::openLibrary(TKoldarMain &window)
{
    TAdminContentFilePage *page = TLibraryRoad::openLibrary(window);
    auto *tree = page ? page->findChild<TTreeWidget *>(QStringLiteral("fileTree")) : nullptr;
    // The library is read through the service once the page is on show.
    if (!tree || !QTest::qWaitFor([tree] { return tree->findItem(base(), TAdminContentFilePage::FileItem); }, 30000)) {
        qWarning("the road's item is not in the library tree");
        return nullptr;
    }
    return page;
}

bool TstKoldarMainLibraryEditorsRoad::showItem(TAdminContentFilePage *page, int itemType, int value)
{
    auto *tree = page->findChild<TTreeWidget *>(QStringLiteral("fileTree"));
    QTreeWidgetItem *item = tree->findItem(value, itemType);
    if (!item)
        return false;
    tree->expandParents(item);
    tree->clearSelection();
    tree->setCurrentItem(item);
    return QTest::qWaitFor(
        [page, itemType, value] { return page->shownItem().type == itemType && page->shownItem().value == value; },
        10000);
}

TAdminContentQuestion *TstKoldarMainLibraryEditorsRoad::editQuestion(TKoldarMain &window, TAdminContentFilePage *page,
                                                                     int questionNum)
{
    TAdminContentQuestionListPage *list = page->questionListPage();
    auto *questions = list ? list->findChild<TTreeWidget *>(QStringLiteral("questions")) : nullptr;
    if (!questions || !QTest::qWaitFor([questions, questionNum] { return itemOfValue(questions, questionNum); }, 10000)) {
        qWarning("the question is not listed with the item");
        return nullptr;
    }
    questions->setCurrentItem(itemOfValue(questions, questionNum));
    if (!QTest::qWaitFor([list, questionNum] { return list->shownNum() == questionNum; }, 10000))
        return nullptr;
    auto *edit = list->findChild<QToolButton *>(QStringLiteral("btnEdit"));
    if (!edit || !edit->isEnabled()) {
        qWarning("the question list's Edit button cannot be pressed");
        return nullptr;
    }
    edit->click();
    if (!QTest::qWaitFor([&window] { return !window.formStack().isEmpty(); }, 30000))
        return nullptr;
    auto *editor = qobject_cast<TAdminContentQuestion *>(window.formStack().constLast());
    if (!editor || !QTest::qWaitFor([editor] { return editor->isVisible(); }, 30000))
        return nullptr;
    return editor->shownQuestionNum() == questionNum && editor->isEditable() ? editor : nullptr;
}

bool TstKoldarMainLibraryEditorsRoad::closeEditor(TKoldarMain &window, TAdminContentQuestion *editor)
{
    QTimer::singleShot(0, editor, &QWidget::close);
    return QTest::qWaitFor([&window] { return window.formStack().isEmpty(); }, 30000);
}

// The choices of the multiple-choice question changed through the question editor and the
// school's preset renamed through the page's chord presets action.
void TstKoldarMainLibraryEditorsRoad::teacherEditsChoicesAndAChordPreset()
{
    if (Steps.inWindowProcess()) {
        inWindowProcess(&TstKoldarMainLibraryEditorsRoad::editChoicesAndPreset);
        return;
    }
    const int question = ChoicesBase + 10;
    const QStringList preset{
        QStringLiteral("INSERT INTO C_CHOPRO_PRESET (PRESET_NUM, PRESET_NAME, TONALITY, EDITABLE) VALUES (%1, "
                       "'Road cadence', 1, 1)")
            .arg(PresetNum),
        QStringLiteral("INSERT INTO C_CHOPRO_PRESET_CHORD (PRESET_NUM, CHORD_NUM) VALUES (%1, 1)").arg(PresetNum),
        QStringLiteral("INSERT INTO C_CHOPRO_PRESET_CHORD (PRESET_NUM, CHORD_NUM) VALUES (%1, 10)").arg(PresetNum)};
    makeLibrary(ChoicesBase, questionStatements(ChoicesBase) + preset);
    if (QTest::currentTestFailed())
        return;
    const TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    const QString choices = QStringLiteral("SELECT CHOICE_SEQ_NUM, IS_CORRECT_ANSWER, COALESCE(CHOICE_TEXT, "
                                           "CHOICE_TEXT_BLOB) FROM C_QUESTION_CHOICE WHERE QUESTION_NUM = %1 "
                                           "ORDER BY CHOICE_SEQ_NUM")
                                .arg(question);
    const QString presets = QStringLiteral("SELECT P.PRESET_NAME, P.TONALITY, P.EDITABLE, (SELECT LIST(C.CHORD_NUM) FROM "
                                           "(SELECT CHORD_NUM FROM C_CHOPRO_PRESET_CHORD WHERE PRESET_NUM = P.PRESET_NUM "
                                           "ORDER BY CHORD_NUM) C) FROM C_CHOPRO_PRESET P WHERE P.PRESET_NUM = %1")
                                .arg(PresetNum);
    QString error;
    QCOMPARE(TLibraryRoad::throughService(mDemo, teacher, {presets}, &error), QStringList{QStringLiteral("Road cadence|1|1|1,10")});

    runRoad(QStringLiteral("teacherEditsChoicesAndAChordPreset"), ChoicesBase);
    if (QTest::currentTestFailed())
        return;

    // The first choice is no longer the answer; the second, renamed, is.
    const QStringList stored = TLibraryRoad::throughService(mDemo, teacher, {choices}, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(stored.size(), 2);
    QTextDocument text;
    QStringList read;
    for (const QString &row : stored) {
        text.setHtml(row.section(QLatin1Char('|'), 2));
        read << row.section(QLatin1Char('|'), 0, 1) + QLatin1Char('|') + text.toPlainText().trimmed();
    }
    QCOMPARE(read, (QStringList{QStringLiteral("1|0|Tonic"), QStringLiteral("2|1|Dominant seventh")}));
    // The preset's new name, with its tonality and chords as they were.
    QCOMPARE(TLibraryRoad::throughService(mDemo, teacher, {presets}, &error), QStringList{QStringLiteral("Road cadence in C|1|1|1,10")});
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstKoldarMainLibraryEditorsRoad::editChoicesAndPreset(TKoldarMain &window, TSignIn::TUser &teacher)
{
    TAdminContentFilePage *page = openLibrary(window);
    QVERIFY(page);
    QVERIFY(showItem(page, TAdminContentFilePage::FileItem, base()));
    TAdminContentQuestion *editor = editQuestion(window, page, base() + 10);
    QVERIFY(editor);

    // Choices...: the second choice renamed and made the answer, the first one not.
    QStringList seen;
    onModal<TAdminContentChoice>(editor, seen, [&seen](TAdminContentChoice *choices) {
        auto *table = choices->findChild<TTableWidget *>(QStringLiteral("choicesTable"));
        auto *textEditor = choices->findChild<HtmlEditor *>(QStringLiteral("textEditor"));
        auto *correct = choices->findChild<QCheckBox *>(QStringLiteral("choiceIsCorrect"));
        seen << QString::number(table->rowCount());
        table->setCurrentCell(1, 0);
        seen << QString::number(int(correct->isChecked()));
        textEditor->textEdit()->moveCursor(QTextCursor::End);
        QTest::keyClicks(textEditor->textEdit(), QStringLiteral(" seventh"));
        correct->click();
        table->setCurrentCell(0, 0);
        seen << QString::number(int(correct->isChecked()));
        correct->click();
    });
    auto *choicesButton = editor->findChild<QPushButton *>(QStringLiteral("btnChoices"));
    QVERIFY(choicesButton && choicesButton->isVisible() && choicesButton->isEnabled());
    choicesButton->click();
    QCOMPARE(seen, (QStringList{"2", "0", "1", "closed 1"}));
    QVERIFY(closeEditor(window, editor));
    QVERIFY2(TLibraryRoad::ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));

    // The page's chord presets action: the school's preset renamed; leaving the editor
    // writes it.
    auto *presetsAction = page->findChild<QAction *>(QStringLiteral("actionEditChordPresets"));
    QVERIFY(presetsAction && presetsAction->isEnabled());
    QVERIFY(pageButtonMenu(page, "btnMiscMenu").contains(presetsAction));
    seen.clear();
    onModal<THarmonyChordPresetsEditor>(page, seen, [&seen](THarmonyChordPresetsEditor *presets) {
        const int row = presets->presetList->rowOfValue(PresetNum);
        seen << QString::number(int(row >= 0));
        presets->presetList->setCurrentCell(row, 0);
        QCoreApplication::processEvents();
        seen << QString::number(presets->shownPresetNum()) << QString::number(int(presets->preset_name->isEnabled()));
        presets->preset_name->setFocus();
        presets->preset_name->selectAll();
        QTest::keyClicks(presets->preset_name, QStringLiteral("Road cadence in C"));
    });
    presetsAction->trigger();
    QCOMPARE(seen, (QStringList{"1", QString::number(PresetNum), "1", "closed 1"}));
    QVERIFY2(TLibraryRoad::ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
}

// A part of the extract the question changes made editable through "Modify selections".
void TstKoldarMainLibraryEditorsRoad::teacherMakesAPartEditable()
{
    if (Steps.inWindowProcess()) {
        inWindowProcess(&TstKoldarMainLibraryEditorsRoad::editSelections);
        return;
    }
    const int question = SelectionsBase + 11;
    makeLibrary(SelectionsBase, questionStatements(SelectionsBase));
    if (QTest::currentTestFailed())
        return;
    const TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    const QString link = QStringLiteral("SELECT EXTRACT_NUM, COALESCE(OPTIONS, CAST(OPTIONS_BLOB AS VARCHAR(8000))) FROM "
                                        "C_QUESTION_EXTRACT WHERE QUESTION_NUM = %1 AND CHOICE_NUM = 0 AND "
                                        "EXTRACT_USAGE = %2")
                             .arg(question)
                             .arg(int(U::NotationUpdate));
    QString error;
    QCOMPARE(TLibraryRoad::throughService(mDemo, teacher, {link}, &error),
             QStringList{QString::number(SelectionsBase) + QLatin1Char('|') + firstPartEdited()});

    runRoad(QStringLiteral("teacherMakesAPartEditable"), SelectionsBase);
    if (QTest::currentTestFailed())
        return;

    const QStringList stored = TLibraryRoad::throughService(mDemo, teacher, {link}, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.constFirst().section(QLatin1Char('|'), 0, 0), QString::number(SelectionsBase));
    Options options;
    QCOMPARE(options.fromString(stored.constFirst().section(QLatin1Char('|'), 1), NotationParts), QString());
    QCOMPARE(options.partsUsage, Options::PartsUsage::Edit);
    QCOMPARE(options.partEntry(0).voice1, Options::VoiceUsage::Editable);
    QCOMPARE(options.partEntry(1).voice1, Options::VoiceUsage::Editable);
    // The first part's selection kept, the second part's added.
    QList<std::pair<int, int>> selected;
    for (const Options::SelectionEntry &entry : options.selections) {
        if (entry.voice == 0)
            selected.append({entry.part, entry.measure});
    }
    QCOMPARE(selected, (QList<std::pair<int, int>>{{0, 0}, {1, 1}}));
}

void TstKoldarMainLibraryEditorsRoad::editSelections(TKoldarMain &window, TSignIn::TUser &teacher)
{
    TAdminContentFilePage *page = openLibrary(window);
    QVERIFY(page);
    QVERIFY(showItem(page, TAdminContentFilePage::FileItem, base()));
    TAdminContentQuestion *editor = editQuestion(window, page, base() + 11);
    QVERIFY(editor);

    auto *extract = editor->findChild<TContentExtractedWidget *>(QStringLiteral("extractEnterNotation"));
    QVERIFY(extract);
    auto *modify = extract->findChild<QPushButton *>(QStringLiteral("btnSelectParts"));
    QVERIFY(modify);
    QTRY_VERIFY_WITH_TIMEOUT(modify->isVisible() && modify->isEnabled(), 30000);
    QCOMPARE(modify->text(), QStringLiteral("&Modify Selections"));
    QStringList seen;
    onModal<TQuestionExtractOptions>(editor, seen, [&seen](TQuestionExtractOptions *options) {
        auto *notation = options->findChild<TNotation *>(QStringLiteral("notation"));
        if (!notation || notation->PartCount() != NotationParts) {
            seen << QStringLiteral("the extract's score is not shown");
            return;
        }
        // The score has room for its staves beside the option groups, not a strip of them.
        if (notation->height() < std::min(notation->PreferredHeight(true), 240)) {
            seen << QStringLiteral("the score is %1 pixels tall of the %2 it needs")
                        .arg(notation->height())
                        .arg(notation->PreferredHeight(true));
            return;
        }
        QWidget *strip = notation->Part(1)->labelButton.data();
        auto *edit = strip ? strip->findChild<QToolButton *>(QStringLiteral("btnPartEdit0")) : nullptr;
        if (!edit || !edit->isEnabled()) {
            seen << QStringLiteral("the second part's edit button cannot be pressed");
            return;
        }
        seen << QString::number(int(notation->Part(1)->VoiceOptions(0).editable));
        edit->click();
        seen << QString::number(int(notation->Part(1)->VoiceOptions(0).editable));
        // Its second bar selected for the student to change, as the score's bar toggle
        // selects a bar.
        TNotationPart *second = notation->Part(1);
        second->MeasureAt(1)->SelectionSet(second, 0, 0, -1, true);
        seen << QString::number(int(second->MeasureAt(1)->IsSelected(second, 0)));
    });
    modify->click();
    QCOMPARE(seen, (QStringList{"0", "1", "1", "closed 1"}));
    QVERIFY(closeEditor(window, editor));
    QVERIFY2(TLibraryRoad::ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
}

// The file's details and the second extract's range changed through the page's details.
void TstKoldarMainLibraryEditorsRoad::teacherChangesFileDetailsAndARange()
{
    if (Steps.inWindowProcess()) {
        inWindowProcess(&TstKoldarMainLibraryEditorsRoad::editDetailsAndRange);
        return;
    }
    makeLibrary(DetailsBase, {});
    if (QTest::currentTestFailed())
        return;
    const TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    const QString details = QStringLiteral("SELECT E.EXTRACT_NAME, E.EXTRACT_DESC FROM C_CONTENT_EXTRACT E WHERE "
                                           "E.FILE_NUM = %1 AND E.IS_DEFAULT = 1")
                                .arg(DetailsBase);
    const QString range = QStringLiteral("SELECT START_POS, END_POS, END_AFTER_BEAT FROM C_CONTENT_EXTRACT WHERE "
                                         "EXTRACT_NUM = %1")
                              .arg(DetailsBase + 1);
    QString error;
    const QStringList before = TLibraryRoad::throughService(mDemo, teacher, {details, range}, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(before.size(), 2);
    QVERIFY(!before.at(0).contains(QLatin1String("Air in the window")));

    runRoad(QStringLiteral("teacherChangesFileDetailsAndARange"), DetailsBase);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(TLibraryRoad::throughService(mDemo, teacher, {details, range}, &error),
             (QStringList{QStringLiteral("Air in the window|Slow, then fast"), QStringLiteral("1|3|2")}));
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstKoldarMainLibraryEditorsRoad::editDetailsAndRange(TKoldarMain &window, TSignIn::TUser &teacher)
{
    TAdminContentFilePage *page = openLibrary(window);
    QVERIFY(page);
    auto *details = page->findChild<QAction *>(QStringLiteral("actionEditDetails"));
    QVERIFY(details);
    // The tree's context menu offers it.
    auto *tree = page->findChild<TTreeWidget *>(QStringLiteral("fileTree"));
    QCOMPARE(tree->contextMenuPolicy(), Qt::ActionsContextMenu);
    QVERIFY(tree->actions().contains(details));

    // The file's details: its name and description.
    QVERIFY(showItem(page, TAdminContentFilePage::FileItem, base()));
    QVERIFY(details->isEnabled());
    // A notation item's Edit button opens a menu with it.
    QVERIFY(pageButtonMenu(page, "btnEdit").contains(details));
    QStringList seen;
    onModal<TContentFileEditor>(page, seen, [&seen](TContentFileEditor *editor) {
        auto *name = editor->findChild<QLineEdit *>(QStringLiteral("workName"));
        auto *description = editor->findChild<TTextEdit *>(QStringLiteral("description"));
        seen << QString::number(int(name->isEnabled()));
        typeInto(name, QStringLiteral("Air in the window"));
        description->setPlainText(QStringLiteral("Slow, then fast"));
    });
    details->trigger();
    QCOMPARE(seen, (QStringList{"1", "closed 1"}));
    QVERIFY2(TLibraryRoad::ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));

    // The second extract's range: to the second beat of bar 3.
    QVERIFY(showItem(page, TAdminContentFilePage::ExtractItem, base() + 1));
    QVERIFY(details->isEnabled());
    seen.clear();
    onModal<TContentExtractEditor>(page, seen, [&seen](TContentExtractEditor *editor) {
        auto *end = editor->findChild<QLineEdit *>(QStringLiteral("endTime"));
        seen << editor->findChild<QLineEdit *>(QStringLiteral("startTime"))->text() << end->text();
        typeInto(end, QStringLiteral("3:2"));
        seen << QString::number(int(end->property("error").toBool()));
    });
    details->trigger();
    QCOMPARE(seen, (QStringList{"1:1", "2:4", "0", "closed 1"}));
    const TContentExtractPtr extract = TContentFileData::instance()->findExtract(base() + 1);
    QVERIFY(extract);
    QCOMPARE(extract->endPos, 3);
    QCOMPARE(extract->endAfterBeat, 2);
    QVERIFY(!extract->modified());
    QVERIFY2(TLibraryRoad::ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
}

// Score Settings opened from the notation editor of a melodic minor item with a drum staff
// of five lines, and accepted as shown: the item stored on closing the editor keeps both.
void TstKoldarMainLibraryEditorsRoad::teacherKeepsTheScoreSettings()
{
    if (Steps.inWindowProcess()) {
        inWindowProcess(&TstKoldarMainLibraryEditorsRoad::keepScoreSettings);
        return;
    }
    makeLibrary(SettingsBase, {});
    if (QTest::currentTestFailed())
        return;
    runRoad(QStringLiteral("teacherKeepsTheScoreSettings"), SettingsBase);
}

void TstKoldarMainLibraryEditorsRoad::keepScoreSettings(TKoldarMain &window, TSignIn::TUser &teacher)
{
    TAdminContentFilePage *page = openLibrary(window);
    QVERIFY(page);
    QVERIFY(showItem(page, TAdminContentFilePage::FileItem, base()));
    const TContentFilePtr file = TContentFileData::instance()->findFile(base());
    QVERIFY(file);
    const QUuid stored = file->uuid;
    auto *edit = page->findChild<QAction *>(QStringLiteral("actionEditNotation"));
    QVERIFY(edit && edit->isEnabled());
    edit->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(notationSettingsButton(), 30000);
    QToolButton *settings = notationSettingsButton();
    TAdminFormGeneric *form = formOf(settings);
    QVERIFY(form);
    QVERIFY(settings->isEnabled());
    auto *score = form->findChild<TNotation *>();
    QVERIFY(score);
    QCOMPARE(score->PartCount(), NotationParts);
    QCOMPARE((QList<int>{score->keyTonality, score->Part(1)->clefType, score->Part(1)->staffLines}),
             (QList<int>{MelodicMinor, PercussionClef, 5}));

    // The dialog shows the score's tonality and the drum part as they are, and closes.
    QStringList seen;
    onModal<TNotationEditorSettings>(page, seen, [&seen](TNotationEditorSettings *dialog) {
        seen << dialog->findChild<QComboBox *>(QStringLiteral("tonality"))->currentText();
        dialog->findChild<QListWidget *>(QStringLiteral("Parts"))->setCurrentRow(1);
        seen << QString::number(int(dialog->findChild<QRadioButton *>(QStringLiteral("Unpitched"))->isChecked()))
             << dialog->findChild<QComboBox *>(QStringLiteral("PartClefType"))->currentText();
    });
    settings->click();
    QCOMPARE(seen, (QStringList{"Minor", "1", "Percussion", "closed 1"}));

    // Closing the editor stores the score again, under new bytes.
    form->close();
    QTest::qWaitFor([&file, &stored] { return file->uuid != stored; }, 30000);
    QVERIFY2(TLibraryRoad::ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
    QVERIFY(file->uuid != stored);
    TContentFileStore *store = TContentFileStore::global();
    QVERIFY(store);
    store->clearCache();
    TTaskResult result;
    QByteArray bytes;
    QVERIFY2(store->getBlob(file->uuid, bytes, result), qPrintable(result.fullMessage()));
    TNotationScore readBack;
    QCOMPARE(readBack.LoadData(bytes), QString());
    QCOMPARE(readBack.keyTonality, MelodicMinor);
    QCOMPARE(readBack.PartCount(), NotationParts);
    const TNotationPart *drums = readBack.Part(1);
    QCOMPARE((QList<int>{drums->clefType, drums->staffLines, drums->playChannel, drums->playInstrument}),
             (QList<int>{PercussionClef, 5, 10, 38}));
    QCOMPARE(readBack.Part(0)->clefType, 0);
}

// New question in the item's question list, of the notation type: the item it was made from
// is its notation at once, and the chooser of its notation starts on that item.
void TstKoldarMainLibraryEditorsRoad::teacherMakesAQuestionFromTheItem()
{
    if (Steps.inWindowProcess()) {
        inWindowProcess(&TstKoldarMainLibraryEditorsRoad::makeQuestionFromItem);
        return;
    }
    runQuestionFromItemRoad(MadeFromBase);
}

// The same, the question made with the item's file row current (the item's default extract).
void TstKoldarMainLibraryEditorsRoad::teacherMakesAQuestionFromTheItemsFile()
{
    if (Steps.inWindowProcess()) {
        inWindowProcess(&TstKoldarMainLibraryEditorsRoad::makeQuestionFromFile);
        return;
    }
    runQuestionFromItemRoad(MadeFromFileBase);
}

void TstKoldarMainLibraryEditorsRoad::runQuestionFromItemRoad(int number)
{
    // A question that plays the second extract, so that the choosers list it.
    const int player = number + 10;
    makeLibrary(number,
                {QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_NAME, APP_NUM, QUESTION_TYPE, "
                                "EDITABLE, INSTRUCTIONS, PROMPT_PLAY_TYPE) VALUES (%1, 'Road player %1', 2, %2, 1, "
                                "'Listen.', %3)")
                     .arg(player)
                     .arg(int(TDrill::Question::Presentation))
                     .arg(int(U::NotationPlay)),
                 QStringLiteral("INSERT INTO C_QUESTION_EXTRACT (QUESTION_NUM, CHOICE_NUM, EXTRACT_USAGE, EXTRACT_NUM) "
                                "VALUES (%1, 0, %2, %3)")
                     .arg(player)
                     .arg(int(U::NotationPlay))
                     .arg(number + 1)});
    if (QTest::currentTestFailed())
        return;
    runRoad(QString::fromLatin1(QTest::currentTestFunction()), number);
}

void TstKoldarMainLibraryEditorsRoad::makeQuestionFromItem(TKoldarMain &window, TSignIn::TUser &)
{
    // The item's second extract, which a chooser shows below the item's file row.
    questionFromRow(window, TAdminContentFilePage::ExtractItem, base() + 1, base() + 1);
}

// The walk's road: the item's file row current, the question takes its default extract.
void TstKoldarMainLibraryEditorsRoad::makeQuestionFromFile(TKoldarMain &window, TSignIn::TUser &)
{
    questionFromRow(window, TAdminContentFilePage::FileItem, base(), 0);
}

void TstKoldarMainLibraryEditorsRoad::questionFromRow(TKoldarMain &window, int rowType, int rowValue, int madeFrom)
{
    TAdminContentFilePage *page = openLibrary(window);
    QVERIFY(page);
    QVERIFY(showItem(page, rowType, rowValue));
    if (madeFrom < 1) {
        const TContentFilePtr file = TContentFileData::instance()->findFile(rowValue);
        const TContentExtractPtr extract = file ? file->defaultExtract() : nullptr;
        QVERIFY(extract);
        madeFrom = extract->extractNum;
    }
    TAdminContentQuestionListPage *list = page->questionListPage();
    QVERIFY(list);
    auto *newQuestion = list->findChild<QAction *>(QStringLiteral("actionNewQuestion"));
    QVERIFY(newQuestion && newQuestion->isEnabled());
    newQuestion->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window.formStack().isEmpty(), 30000);
    auto *editor = qobject_cast<TAdminContentQuestion *>(window.formStack().constLast());
    QVERIFY(editor);
    QTRY_VERIFY_WITH_TIMEOUT(editor->isVisible(), 30000);
    // A new question is of the notation type; the item is its notation at once, with the
    // part options a new notation starts with, and the view shows it.
    auto *notationType = editor->findChild<QRadioButton *>(QStringLiteral("questionTypeNotation"));
    QVERIFY(notationType && notationType->isEnabled() && notationType->isChecked());
    auto *extract = editor->findChild<TContentExtractedWidget *>(QStringLiteral("extractEnterNotation"));
    QVERIFY(extract);
    const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(editor->shownQuestionNum());
    QVERIFY(question);
    const TQuestionExtractPtr link = question->extracts.value(U::NotationUpdate);
    QVERIFY(link && !link->deletedFlag());
    QCOMPARE(link->extractNum, madeFrom);
    QVERIFY(!link->optionsText.isEmpty());
    auto *details = extract->findChild<QLabel *>(QStringLiteral("extractDetails"));
    QVERIFY(details);
    QVERIFY2(!details->text().isEmpty() && !details->text().contains(QLatin1String("Not Selected")),
             qPrintable(details->text()));
    auto *select = extract->findChild<QPushButton *>(QStringLiteral("btnSelect"));
    QVERIFY(select);
    QTRY_VERIFY_WITH_TIMEOUT(select->isVisible() && select->isEnabled(), 30000);
    QCOMPARE(select->text(), QStringLiteral("&Change"));
    auto *selections = extract->findChild<QPushButton *>(QStringLiteral("btnSelectParts"));
    QVERIFY(selections && selections->isVisible());
    // The chooser starts on it; closed on it, the question keeps it.
    QStringList seen;
    onModal<TExtractSelectForm>(editor, seen, [&seen](TExtractSelectForm *chooser) {
        auto *tree = chooser->findChild<TTreeWidget *>(QStringLiteral("fileTree"));
        seen << (tree ? QString::number(tree->currentValue()) : QStringLiteral("no tree"));
    });
    select->click();
    QCOMPARE(seen, (QStringList{QString::number(madeFrom), QStringLiteral("closed 1")}));
    QCOMPARE(question->extracts.value(U::NotationUpdate), link);
    QCOMPARE(link->extractNum, madeFrom);
    // Cancel drops the new question, without the checks of Save: nothing of it is stored.
    auto *cancel = editor->findChild<QPushButton *>(QStringLiteral("btnCancel"));
    QVERIFY(cancel && cancel->isVisible());
    const int questionNum = question->questionNum;
    cancel->click();
    QTRY_VERIFY_WITH_TIMEOUT(window.formStack().isEmpty(), 30000);
    QVERIFY(!TContentQuestionData::instance()->findQuestion(questionNum));
}

QTEST_MAIN(TstKoldarMainLibraryEditorsRoad)
#include "tst_koldar_main_library_editors_road.moc"
