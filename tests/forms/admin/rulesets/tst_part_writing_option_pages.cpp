// The option pages of the part-writing rule-set editor, opened on copies of the packaged
// database: every binder of the editor against its option's default and key, the keys and
// defaults a stored document holds, a few captions, the dependent boxes, read-only sets, the
// range and note-step combos, the tab chain, and pictures of a few pages.
#include "application/session/app_session.h"
#include "content/part_writing/rules/blob.h"
#include "content/part_writing/rules/options/check_box_table_option.h"
#include "content/part_writing/rules/options/combo_box_option.h"
#include "content/part_writing/rules/options/json_option.h"
#include "forms/admin/rulesets/check_box_table_gui.h"
#include "forms/admin/rulesets/part_writing_blob_guis.h"
#include "forms/admin/rulesets/part_writing_editor_rules_model.h"
#include "forms/admin/rulesets/part_writing_ruleset_editor.h"
#include "widget/controls/stacked_widget.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/table_widget.h"

#include "packaged_test_database.h"
#include "ruleset_editor_fixture.h"

#include <QtCore/QDir>
#include <QtCore/QJsonDocument>
#include <QtCore/QRegularExpression>
#include <QtCore/QTranslator>
#include <QtGui/QAccessible>
#include <QtGui/QFontDatabase>
#include <QtGui/QStandardItemModel>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeView>

#include <functional>
#include <memory>

using namespace TPartWriting;

namespace {

// The numbers are the RULESET_NUM keys under which open() inserts the test's own sets. DefaultsSet
// stores NULL, the all-on, all-off and flipped sets store mapped documents, and OddRangesSet
// stores a changed range text. Tests also use set 1, which open() does not insert and which they
// expect to be read-only.
constexpr int DefaultsSet = 1000011;
constexpr int AllOnSet = 1000012;
constexpr int AllOffSet = 1000013;
constexpr int OtherAllOffSet = 1000014;
constexpr int FlippedSet = 1000015;
constexpr int OddRangesSet = 1000016;

// The top-level key of a stored document. Below it lies one object per rule, and in that one entry
// per option key, so a value is reached as document, rule_settings, "4P04.01", "10a".
const QString RuleSettings = QStringLiteral("rule_settings");

// One widget of a binder with what it edits.
struct Leaf
{
    // Steps and Pitch are combos bound through the same option type as Choice. They are kept apart
    // because the stored value differs: Choice stores the first member of the value pair, Steps
    // the second, which is the text shown, and Pitch becomes one half of a voice's range inside a
    // longer text.
    enum Kind { Check, Choice, Steps, Pitch, ValueList, Table };
    Kind kind = Check;
    QWidget *widget = nullptr;
    // The kind decides which option pointer is set: check for Check, choice for Choice, Steps and
    // Pitch, values for ValueList, table for Table. The others stay null, so code must look at the
    // kind before following a pointer.
    CheckBoxOption *check = nullptr;
    ComboBoxOption *choice = nullptr;
    ComboOption *values = nullptr;
    CheckBoxTableOption *table = nullptr;
    QStandardItemModel *model = nullptr;
};

// Appends the leaves of one binder, going down into binders that hold others. A combo binder does
// not tell which kind of value it edits, so the caller passes comboKind down: a note-steps binder
// passes Steps, a group passes Pitch, and a combo met directly keeps Choice. A binder of any other
// type adds nothing.
void collectLeaves(GuiInterface *binder, QList<Leaf> &leaves, Leaf::Kind comboKind = Leaf::Choice)
{
    if (auto *box = dynamic_cast<CheckBoxWidgetGui<QCheckBox> *>(binder)) {
        Leaf leaf;
        leaf.widget = box->widget;
        leaf.check = box->option;
        leaves.append(leaf);
    } else if (auto *combo = dynamic_cast<ComboBoxGui *>(binder)) {
        Leaf leaf;
        leaf.kind = comboKind;
        leaf.widget = combo->widget;
        leaf.choice = combo->option;
        leaves.append(leaf);
    } else if (auto *steps = dynamic_cast<NoteStepsGui *>(binder)) {
        collectLeaves(&steps->combo, leaves, Leaf::Steps);
    } else if (auto *list = dynamic_cast<ComboGui *>(binder)) {
        Leaf leaf;
        leaf.kind = Leaf::ValueList;
        leaf.widget = list->widget;
        leaf.values = list->option;
        leaves.append(leaf);
    } else if (auto *table = dynamic_cast<CheckBoxTableGui *>(binder)) {
        Leaf leaf;
        leaf.kind = Leaf::Table;
        leaf.widget = table->tableView;
        leaf.table = table->option;
        leaf.model = table->model;
        leaves.append(leaf);
    } else if (auto *group = dynamic_cast<GuiGroup *>(binder)) {
        // Combos below a group are taken for range ends. A new group on the pages with ordinary
        // choice combos would be labelled Pitch too and then be compared by the looser rule for
        // pitches, so it would need a kind of its own here.
        for (GuiInterface *child : group->children())
            collectLeaves(child, leaves, Leaf::Pitch);
    }
}

// The widgets of the option pages, after the marking and feedback groups.
QList<Leaf> pageLeaves(TPartWritingRulesetEditor &editor)
{
    QList<Leaf> leaves;
    const QList<GuiInterface *> &binders = editor.binders().children();
    // Index 2 skips the marking and feedback binders, which the binder test pins to positions 0
    // and 1. The leaves hold plain pointers into the editor, so the list must not be used after
    // its fixture is gone.
    for (qsizetype i = 2; i < binders.size(); ++i)
        collectLeaves(binders.at(i), leaves);
    return leaves;
}

// "rule/key" of the option a widget's object name names: opt_, the rule id with its point
// written as an underscore, an underscore and the option key.
QString namedPath(const QString &objectName)
{
    // The eight range combos edit one option between them, so names such as opt_4P02_1_sop_low and
    // opt_4P02_1_bas_high give the same path. They need their own branch because the pattern below
    // wants a two-digit point after the rule, and "1_" is not one.
    if (objectName.startsWith(QStringLiteral("opt_4P02_1_")))
        return QStringLiteral("4P02/1");
    // As an example, opt_4P05_02_1cvii is captured as "4P05", "02" and "1cvii" and becomes
    // "4P05.02/1cvii". A name that does not fit gives an empty path, which the binder test reports
    // as a failure. Being static, the expression is built once for all calls.
    static const QRegularExpression name(QStringLiteral("^opt_(4P\\d\\d)_(\\d\\d)_(.+)$"));
    const QRegularExpressionMatch match = name.match(objectName);
    if (!match.hasMatch())
        return QString();
    QString key = match.captured(3);
    // The one widget whose name and option key differ: the box is named 7a, while its option is
    // stored under 7a_v2. Without this line the path would name a key that never changes, and the
    // comparison after a store would fail.
    if (objectName == QStringLiteral("opt_4P04_01_7a"))
        key = QStringLiteral("7a_v2");
    return match.captured(1) + QLatin1Char('.') + match.captured(2) + QLatin1Char('/') + key;
}

// The rule/key paths whose values differ between two rule-settings objects.
QStringList changedPaths(const QJsonObject &before, const QJsonObject &after)
{
    QStringList paths;
    // The rules and keys of both sides are joined, so an entry found on one side alone is compared
    // too. A missing key reads as an undefined value, which differs from any stored one. This
    // matters for 4P03.02/1, which is absent while it has its default and appears once it is
    // changed.
    QStringList rules = before.keys() + after.keys();
    rules.removeDuplicates();
    for (const QString &rule : std::as_const(rules)) {
        const QJsonObject a = before.value(rule).toObject();
        const QJsonObject b = after.value(rule).toObject();
        QStringList keys = a.keys() + b.keys();
        keys.removeDuplicates();
        for (const QString &key : std::as_const(keys)) {
            if (a.value(key) != b.value(key))
                paths.append(rule + QLatin1Char('/') + key);
        }
    }
    // Sorting gives the result one fixed order, so a test can compare it with an expected list
    // directly.
    paths.sort();
    return paths;
}

QJsonValue valueAt(const QJsonObject &ruleSettings, const QString &path)
{
    // The path is split at its first slash: "4P04.01/7a_v2" gives rule "4P04.01" and key "7a_v2",
    // and everything after that slash belongs to the key. If the rule or the key is missing, the
    // result is an undefined value and no error.
    const QString rule = path.section(QLatin1Char('/'), 0, 0);
    const QString key = path.section(QLatin1Char('/'), 1);
    return ruleSettings.value(rule).toObject().value(key);
}

// The rule settings of a fresh container with every on/off value mapped.
QJsonObject mappedDocument(const std::function<QString(const QString &)> &map)
{
    // Starting from a fresh container gives the document all the rules and keys it has by default,
    // so a mapped set differs from the defaults in its on/off values and in nothing else.
    Blob blob;
    QJsonObject document = blob.document();
    QJsonObject rules = document.value(RuleSettings).toObject();
    for (auto rule = rules.begin(); rule != rules.end(); ++rule) {
        QJsonObject options = rule.value().toObject();
        for (auto option = options.begin(); option != options.end(); ++option) {
            // The whole text must be "on" or "off". Tables, the range text, choice codes and note
            // steps pass through unchanged, so the on/off words inside a table's cells are not
            // mapped. A value that is no string reads as an empty text here and is left alone as
            // well.
            const QString text = option.value().toString();
            if (text == QLatin1String("on") || text == QLatin1String("off"))
                option.value() = map(text);
        }
        // The options object is a copy of what the rule holds, so the changed copy has to be put
        // back into the rule, and below the rules back into the document. Leaving out either step
        // would lose the mapping silently.
        rule.value() = options;
    }
    document.insert(RuleSettings, rules);
    return document;
}

QString flipped(const QString &text)
{
    // Anything other than "on" turns into "on", so this is an inversion for the two on/off words
    // alone. mappedDocument filters for them before it calls the map.
    return text == QLatin1String("on") ? QStringLiteral("off") : QStringLiteral("on");
}

// The widgets of the binder list after the marking and feedback groups, in its order: the
// first binders', then one binder each, every name after the first of a group continuing its
// prefix; "*" marks a choice combo, "#" a table, the rest are check boxes.
const QList<QStringList> BinderOrder{
    {"opt_4P01_01_", "1"},
    {"opt_4P02_1_", "sop_low*", "sop_high*", "alt_low*", "alt_high*", "ten_low*", "ten_high*", "bas_low*", "bas_high*"},
    {"opt_4P03_01_", "1*", "2*", "3*"},
    {"opt_4P03_03_", "1"},
    {"opt_4P03_02_", "1*"},
    {"opt_4P04_01_", "1", "2", "3", "4", "5", "6", "7a", "7ai", "7b", "8", "9", "10", "11", "10a", "12a", "12b", "12c",
     "13a", "13ai", "13b", "14", "15a", "15b"},
    {"opt_4P04_02_", "1b#", "2a", "2b", "2bi", "2bii", "3a", "3b", "3bi", "4#", "5", "5a", "5b", "6", "6a", "7", "8a",
     "8b", "8c", "8e", "8g", "8h", "8i", "8j", "8k", "8l"},
    {"opt_4P04_03_", "1", "1a", "2", "2a", "3", "4", "4b"},
    {"opt_4P04_04_", "1"},
    {"opt_4P05_02_", "1a", "1ai", "1aii", "1ci", "1ciii", "1cv", "1cvi", "1cvii", "1cviii", "1cix", "1cxii", "1d", "1di",
     "1dii", "1fi", "1fii"},
    {"opt_4P05_03_", "1", "1a"},
    {"opt_4P05_05_", "1a", "1b"},
    {"opt_4P10_01_", "1*"},
    {"opt_4P11_01_", "1"},
    {"opt_4P12_01_", "1", "1a*", "1b*", "1c*", "2", "2a*", "2b*", "2c*"},
    {"opt_4P13_01_", "1", "1a", "1ai", "1b", "1bi", "1c", "1ci", "1d", "1di", "1f", "1fi", "2", "2a", "2ai"},
    {"opt_4P16_01_", "1", "2", "2a", "3", "3b", "3c", "3d", "4", "4a", "4b", "5", "6"},
    {"opt_4P17_01_", "1", "2", "2a", "2ai"},
    {"opt_4P17_02_", "1a", "1b", "1c", "1ci", "1d", "1di", "2a", "2b", "2c"},
    {"opt_4P17_03_", "1", "2"},
    {"opt_4P18_01_", "1*"},
    {"opt_4P18_02_", "1"},
    {"opt_4P20_01_", "1*"},
    {"opt_4P19_01_", "1a", "1b", "1c", "1d", "1e"},
    {"opt_4P21_01_", "1", "1a*", "1b*", "1c*", "2", "2a*", "2b*", "2c*"},
    {"opt_4P22_01_", "1"},
    {"opt_4P40_04_", "1", "2", "2a", "3a", "3b", "4a", "4b", "5", "6"},
    {"opt_4P40_06_", "1"},
    {"opt_4P40_08_", "1"},
};

// The dependent boxes as the editor registers them: parent, then its children.
const QList<QStringList> Registrations{
    {"opt_4P04_01_7a", "opt_4P04_01_7ai"},
    {"opt_4P04_01_13a", "opt_4P04_01_13ai"},
    {"opt_4P04_02_2b", "opt_4P04_02_2bi", "opt_4P04_02_2bii"},
    {"opt_4P04_02_3b", "opt_4P04_02_3bi"},
    {"opt_4P04_02_5", "opt_4P04_02_5a", "opt_4P04_02_5b"},
    {"opt_4P04_02_6", "opt_4P04_02_6a"},
    {"opt_4P04_03_1", "opt_4P04_03_1a"},
    {"opt_4P04_03_2", "opt_4P04_03_2a"},
    {"opt_4P04_03_4", "opt_4P04_03_4b"},
    {"opt_4P05_02_1a", "opt_4P05_02_1ai", "opt_4P05_02_1aii"},
    {"opt_4P05_02_1d", "opt_4P05_02_1di", "opt_4P05_02_1dii"},
    {"opt_4P05_03_1", "opt_4P05_03_1a"},
    {"opt_4P13_01_1", "opt_4P13_01_1a", "opt_4P13_01_1b", "opt_4P13_01_1c", "opt_4P13_01_1d", "opt_4P13_01_1f"},
    {"opt_4P13_01_1a", "opt_4P13_01_1ai"},
    {"opt_4P13_01_1b", "opt_4P13_01_1bi"},
    {"opt_4P13_01_1c", "opt_4P13_01_1ci"},
    {"opt_4P13_01_1d", "opt_4P13_01_1di"},
    {"opt_4P13_01_1f", "opt_4P13_01_1fi"},
    {"opt_4P13_01_2", "opt_4P13_01_2a"},
    {"opt_4P13_01_2a", "opt_4P13_01_2ai"},
    {"opt_4P16_01_2", "opt_4P16_01_2a"},
    {"opt_4P16_01_3", "opt_4P16_01_3b", "opt_4P16_01_3c", "opt_4P16_01_3d"},
    {"opt_4P16_01_4", "opt_4P16_01_4a", "opt_4P16_01_4b"},
    {"opt_4P17_01_2", "opt_4P17_01_2a"},
    {"opt_4P17_01_2a", "opt_4P17_01_2ai"},
    {"opt_4P17_02_1c", "opt_4P17_02_1ci"},
    {"opt_4P17_02_1d", "opt_4P17_02_1di"},
};

// Every box below the parent in the registrations, grandchildren included.
QStringList descendants(const QString &parent)
{
    // Goes down depth first: opt_4P13_01_1 gives 1a, 1ai, 1b, 1bi and so on to 1fi, ten boxes in
    // all. A box that is no parent gives an empty list, which ends the recursion. It relies on the
    // table having no cycle. The order is that of the table, so callers sort before comparing.
    QStringList found;
    for (const QStringList &registration : Registrations) {
        if (registration.first() != parent)
            continue;
        for (qsizetype i = 1; i < registration.size(); ++i)
            found << registration.at(i) << descendants(registration.at(i));
    }
    return found;
}

// The boxes the pages leave unbound, with the check mark the form gives them.
const QList<std::pair<const char *, bool>> UnboundBoxes{
    {"checkBox", false},         {"checkBox_2", false},       {"opt_4P05_02_1b", false}, {"opt_4P05_02_1h", false},
    {"opt_4P05_02_1e", false},   {"opt_4P05_02_1h_2", false}, {"checkBox_31", false},    {"checkBox_32", false},
    {"checkBox_33", false},      {"checkBox_34", false},      {"checkBox_68", true},     {"checkBox_70", false},
};

// The widget Tab moves to: the next in the focus chain that takes Tab and is not inside it.
QWidget *nextTabStop(QWidget *widget)
{
    // The focus chain is a ring, so the search ends at the latest when it comes back to the start,
    // and then returns the widget itself. Only the focus policy is looked at: hidden and disabled
    // widgets count as stops, which lets the test follow the chain through pages that are not
    // showing.
    QWidget *next = widget->nextInFocusChain();
    while (next != widget && (!(next->focusPolicy() & Qt::TabFocus) || widget->isAncestorOf(next)))
        next = next->nextInFocusChain();
    return next;
}

// The widgets below a widget in the order they were made: a stack's or tab widget's pages by
// their index, since showing a page raises it to the end of its parent's children.
void inCreationOrder(QWidget *widget, QList<QWidget *> &found)
{
    QList<QWidget *> children;
    // For a tab widget only its pages are followed, so its tab bar and the stack it keeps inside
    // do not appear in the result. The pages come by index, which showing a page does not change.
    if (auto *tabs = qobject_cast<QTabWidget *>(widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            children.append(tabs->widget(i));
    } else if (auto *stack = qobject_cast<QStackedWidget *>(widget)) {
        for (int i = 0; i < stack->count(); ++i)
            children.append(stack->widget(i));
    } else {
        // The children of a widget also include layouts and other objects that are no widgets; the
        // cast drops them.
        for (QObject *child : widget->children()) {
            if (auto *childWidget = qobject_cast<QWidget *>(child))
                children.append(childWidget);
        }
    }
    // A widget is added before what it contains, so the result lists a page, then everything on
    // that page, and after that the next page.
    for (QWidget *child : std::as_const(children)) {
        found.append(child);
        inCreationOrder(child, found);
    }
}

bool isOptionWidget(const QWidget *widget)
{
    // The focus policy is tested and not the enabled state, so a disabled box still counts. This
    // keeps dependent boxes, and those the pages leave unbound, in the tab chain and in the check
    // for missing binders.
    return widget->objectName().startsWith(QStringLiteral("opt_")) && (widget->focusPolicy() & Qt::TabFocus);
}

// What a user reads on a button: its text without the mnemonic marks.
QString shownText(QWidget *widget)
{
    // A button doubles an ampersand that is to be shown, as in "1st && 3rd", and the accessible
    // name has it once, as the user sees it. Comparing that name keeps mnemonic marks out of the
    // expected texts. A widget without an accessible interface gives an empty text.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

QList<QStandardItem *> checkItems(const QStandardItemModel *model)
{
    QList<QStandardItem *> items;
    // Walks row by row, so the first item returned is the leftmost check cell of the topmost row
    // that has one. A cell without an item gives null and is skipped, as are cells that cannot be
    // checked.
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            if (QStandardItem *item = model->item(row, column); item && item->isCheckable())
                items.append(item);
        }
    }
    return items;
}

using TEditorFixture = TRulesetEditorFixture<TPartWritingRulesetEditor>;

} // namespace

// The test functions share two things: the source of databases and the defaults read once by
// initTestCase. Each of them opens its own fixture, so an edit made in one editor is not seen by
// the next test.
class TstPartWritingOptionPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls the private slots by name: initTestCase once before the others, cleanup after
    // each test function or data row, and a slot ending in _data to supply the rows of the slot
    // with the same name before the ending. Renaming one of such a pair means renaming both.
    void initTestCase();
    void cleanup();
    void everyBinderLoadsItsDefaultAndStoresUnderItsKey();
    void storedDocumentHoldsKeysAndDefaults_data();
    void storedDocumentHoldsKeysAndDefaults();
    void captions_data();
    void captions();
    void optionsWithoutWidgetsKeepTheirStoredValues();
    void uncheckingABoxDisablesExactlyItsDependants();
    void dependantsFollowTheirParentsAfterEveryShow();
    void readOnlySetDisablesEveryBoundWidgetAndCheckCell();
    void unboundBoxesStayDisabledAndUnchanged();
    void rangeCombosOfferFifteenPitchesAroundTheDefault_data();
    void rangeCombosOfferFifteenPitchesAroundTheDefault();
    void unknownStoredRangeEndShowsThatEndsDefault();
    void tabChainRunsThroughEveryOptionWidgetInStackOrder();
    void retranslationRenewsPageTextsButNeverChoiceItems();
    void picturesOfTheDoublingAndRangePages();

private:
    TEditorFixture open(int shown);

    TPackagedTestDatabase mDatabases{QStringLiteral("dev_pwe_pages")};
    // The document stored for a rule set that stored nothing, after one save.
    QJsonObject mStoredDefaults;
};

TEditorFixture TstPartWritingOptionPages::open(int shown)
{
    // Builds a fixture in the order its parts need: the database with the test's sets, a session
    // on that database, and then the editor, which takes the session's pointer and the number of
    // the set to show. A failed insert is only logged; it comes to light where a test compares
    // selectedRulesetNum() with the number it asked for.
    TEditorFixture fixture;
    fixture.database = mDatabases.open({});
    const QList<std::pair<int, QJsonObject>> sets{
        {DefaultsSet, QJsonObject()},
        {AllOnSet, mappedDocument([](const QString &) { return QStringLiteral("on"); })},
        {AllOffSet, mappedDocument([](const QString &) { return QStringLiteral("off"); })},
        {OtherAllOffSet, mappedDocument([](const QString &) { return QStringLiteral("off"); })},
        {FlippedSet, mappedDocument(flipped)},
    };
    QSqlQuery insert(fixture.database);
    // Type and EDITABLE are fixed at 1, so all the sets inserted here can be edited. The three
    // placeholders are filled by position, so number, name and document must be bound in exactly
    // this order before each exec().
    insert.prepare(QStringLiteral("INSERT INTO C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME, RULESET_TYPE, EDITABLE, "
                                  "RULES_BLOB) VALUES (?, ?, 1, 1, ?)"));
    for (const auto &[number, document] : sets) {
        insert.addBindValue(number);
        insert.addBindValue(QStringLiteral("Set %1").arg(number));
        // An empty object stands for a set that stored nothing and is written as NULL, not as the
        // text "{}". That is how DefaultsSet makes the editor start from the options' own
        // defaults.
        insert.addBindValue(document.isEmpty() ? QVariant() : QJsonDocument(document).toJson(QJsonDocument::Compact));
        if (!insert.exec())
            qWarning() << insert.lastError().text();
    }
    // Ranges whose soprano low end is no pitch of its combo and whose alto low end is.
    Blob blob;
    // The text becomes "soprano: B9-G5, alto: A3-D5, tenor: C3-G4, bass: E2-D4". Both replacements
    // look for the default ranges literally, so if those defaults change, these strings have to
    // follow, or the set would hold plain defaults and the test of unknown ends would fail.
    QJsonObject rules = blob.document().value(RuleSettings).toObject();
    QJsonObject range = rules.value(QStringLiteral("4P02")).toObject();
    range.insert(QStringLiteral("1"), range.value(QStringLiteral("1"))
                                          .toString()
                                          .replace(QStringLiteral("C4-G5"), QStringLiteral("B9-G5"))
                                          .replace(QStringLiteral("G3-D5"), QStringLiteral("A3-D5")));
    rules.insert(QStringLiteral("4P02"), range);
    insert.addBindValue(OddRangesSet);
    insert.addBindValue(QStringLiteral("Odd ranges"));
    insert.addBindValue(QJsonDocument(QJsonObject{{RuleSettings, rules}}).toJson(QJsonDocument::Compact));
    if (!insert.exec())
        qWarning() << insert.lastError().text();
    fixture.session = std::make_unique<TAppSession>();
    fixture.session->setDatabase(fixture.database);
    fixture.editor = std::make_unique<TPartWritingRulesetEditor>(fixture.session.get(), shown, nullptr);
    return fixture;
}

void TstPartWritingOptionPages::initTestCase()
{
    // Opens the set whose document is NULL, closes the editor without an edit and reads back what
    // the save wrote. The rows of storedDocumentHoldsKeysAndDefaults() compare against this copy,
    // so it has to be there before any of them runs.
    const TEditorFixture f = open(DefaultsSet);
    QCOMPARE(f.editor->selectedRulesetNum(), DefaultsSet);
    QVERIFY(f.close());
    mStoredDefaults = f.storedRules(DefaultsSet).value(RuleSettings).toObject();
    QVERIFY(!mStoredDefaults.isEmpty());
}

void TstPartWritingOptionPages::cleanup()
{
    // The problems are read before the queue is cleared, since clearing comes next, and the check
    // stands last because a failing QVERIFY2 leaves the function at once. In any other order a
    // failure would leave scripted answers behind for the next test.
    const QString problems = TScriptedAnswers::queueProblems();
    TScriptedAnswers::clear();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

// Walks the binder list: each widget shows its option's default, and a change of the widget
// alone changes, at the next store, exactly the key its object name names, to the value shown.
void TstPartWritingOptionPages::everyBinderLoadsItsDefaultAndStoresUnderItsKey()
{
    const TEditorFixture f = open(DefaultsSet);
    BlobGuis &guis = f.editor->binders();
    Blob &blob = f.editor->ruleSettings();
    const QList<GuiInterface *> &binders = guis.children();
    // Two of the 164 binders are marking and feedback, which leaves 162 for the pages. BinderOrder
    // lists 169 names; the difference of seven comes from the eight range combos standing behind
    // one binder. A new option changes this number and BinderOrder together.
    QCOMPARE(binders.size(), 164);
    QCOMPARE(binders.at(0), static_cast<GuiInterface *>(&guis.marking));
    QCOMPARE(binders.at(1), static_cast<GuiInterface *>(&guis.feedback));

    // Stores once with no edit made, to get the baseline for all later comparisons. That it equals
    // the document of a fresh container shows that loading the defaults into the widgets and
    // storing them again changes nothing.
    guis.store();
    const QJsonObject baseline = blob.document().value(RuleSettings).toObject();
    QCOMPARE(baseline, Blob().document().value(RuleSettings).toObject());

    const QList<Leaf> leaves = pageLeaves(*f.editor);
    QStringList order;
    for (const Leaf &leaf : leaves) {
        // Note steps, range ends and the value list get the same "*" as choice combos, so this
        // list checks names and order, and the mark tells only check box, combo and table apart.
        // The finer kind is tested below, by the value each leaf stores.
        const char *mark = leaf.kind == Leaf::Table ? "#" : leaf.kind == Leaf::Check ? "" : "*";
        order.append(leaf.widget->objectName() + QLatin1String(mark));
    }
    QStringList expectedOrder;
    for (const QStringList &group : BinderOrder) {
        for (qsizetype i = 1; i < group.size(); ++i)
            expectedOrder.append(group.first() + group.at(i));
    }
    QCOMPARE(order, expectedOrder);

    // Collects the bound widgets. An insert that finds its widget already there means that two
    // binders edit the same widget; at the end the set also shows which option widgets have no
    // binder.
    QSet<QWidget *> seen;
    for (const Leaf &leaf : leaves) {
        QVERIFY(leaf.widget);
        const QString name = leaf.widget->objectName();
        QVERIFY2(!seen.contains(leaf.widget), qPrintable(name));
        seen.insert(leaf.widget);
        const QString path = namedPath(name);
        QVERIFY2(!path.isEmpty(), qPrintable(name));
        QVERIFY2(f.editor->isAncestorOf(leaf.widget), qPrintable(name));

        QJsonValue expected;
        // Each case below makes one change to its widget, puts the value that should be stored
        // into expected, and leaves here the step that undoes the change. Without the undo the
        // edits would pile up, and the next comparison would report more than one path.
        std::function<void()> restore;
        switch (leaf.kind) {
        case Leaf::Check: {
            auto *box = qobject_cast<QCheckBox *>(leaf.widget);
            QVERIFY2(box, qPrintable(name));
            QCOMPARE(box->isChecked(), leaf.check->defaultValue == QLatin1String("on"));
            QCOMPARE(leaf.check->key(), path.section(QLatin1Char('/'), 1));
            // setChecked() works on a disabled box as well, so dependent boxes whose parent is off
            // by default are tested in the same way. Toggling a parent leaves its dependants'
            // marks alone, so still just one path changes.
            box->setChecked(!box->isChecked());
            expected = box->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
            restore = [box] { box->setChecked(!box->isChecked()); };
            break;
        }
        case Leaf::Choice:
        case Leaf::Steps:
        case Leaf::Pitch: {
            auto *combo = qobject_cast<QComboBox *>(leaf.widget);
            QVERIFY2(combo, qPrintable(name));
            QCOMPARE(combo->count(), leaf.choice->values.size());
            QVERIFY2(leaf.choice->defaultIndex >= 0, qPrintable(name));
            QCOMPARE(combo->currentIndex(), leaf.choice->defaultIndex);
            QCOMPARE(combo->currentText(), leaf.choice->values.at(leaf.choice->defaultIndex).second);
            // Takes the next entry and wraps at the end. With the 15 pitches of a range combo the
            // default 7 moves to 8, and the restore step computes (8 + 15 - 1) % 15 = 7. Adding
            // the count before taking one off keeps the index from going negative when the wrap
            // led to 0.
            const int other = (combo->currentIndex() + 1) % combo->count();
            combo->setCurrentIndex(other);
            if (leaf.kind != Leaf::Steps)
                expected = leaf.choice->values.at(other).first;
            else if (leaf.kind == Leaf::Steps)
                expected = leaf.choice->values.at(other).second;
            restore = [combo, other, count = combo->count()] { combo->setCurrentIndex((other + count - 1) % count); };
            break;
        }
        case Leaf::ValueList: {
            auto *combo = qobject_cast<QComboBox *>(leaf.widget);
            QVERIFY2(combo, qPrintable(name));
            QCOMPARE(combo->count(), leaf.values->values.size());
            // The stored form is the first member of the pair, as UTF-8, and the default is
            // compared with it by value and not by index. Moving to another entry adds a key the
            // baseline does not have, and changedPaths() reports that as a change like any other.
            QCOMPARE(QString::fromUtf8(leaf.values->values.at(combo->currentIndex()).first),
                     leaf.values->defaultValue.toString());
            const int other = (combo->currentIndex() + 1) % combo->count();
            combo->setCurrentIndex(other);
            expected = QString::fromUtf8(leaf.values->values.at(other).first);
            restore = [combo, other, count = combo->count()] { combo->setCurrentIndex((other + count - 1) % count); };
            break;
        }
        case Leaf::Table: {
            QVERIFY2(qobject_cast<QTableView *>(leaf.widget), qPrintable(name));
            // A table is stored as one text, with a line per row and ", " between the cells, and
            // the titles as its first line. The test uses an item's row as the line number and its
            // column as the cell number, so the model and the text must count alike.
            const QString stored = valueAt(baseline, path).toString();
            QStringList lines = stored.split(QLatin1Char('\n'));
            const QList<QStandardItem *> items = checkItems(leaf.model);
            QVERIFY2(!items.isEmpty(), qPrintable(name));
            QStandardItem *item = items.first();
            // The cell as the stored text has it.
            QStringList cells = lines.at(item->row()).split(QStringLiteral(", "));
            QCOMPARE(item->checkState() == Qt::Checked, cells.at(item->column()) == QLatin1String("on"));
            // For 4P04.02/1b, if the first check cell is row 1, column 2, the line "I_!mix, I,
            // off, on, on, on, off" is expected to become "I_!mix, I, on, on, on, on, off", with
            // all other lines as they were. One cell is tried for each table.
            cells[item->column()] = flipped(cells.at(item->column()));
            lines[item->row()] = cells.join(QStringLiteral(", "));
            expected = lines.join(QLatin1Char('\n'));
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            restore = [item] { item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); };
            break;
        }
        }

        guis.store();
        const QJsonObject changed = blob.document().value(RuleSettings).toObject();
        // The list must hold this path and no other, so a binder that writes under a wrong key, or
        // one that also touches a neighbouring option, fails here even if its own value is right.
        QCOMPARE(changedPaths(baseline, changed), QStringList{path});
        // A range end is one half of its voice's range in the option's text.
        if (leaf.kind == Leaf::Pitch)
            QVERIFY2(valueAt(changed, path).toString().contains(expected.toString()), qPrintable(name));
        else
            QCOMPARE(valueAt(changed, path), expected);
        restore();
        // The second store has to bring back the baseline exactly. That proves the undo, and it
        // lets the next leaf be compared with the same baseline.
        guis.store();
        QCOMPARE(changedPaths(baseline, blob.document().value(RuleSettings).toObject()), QStringList());
    }
    // Every option widget of the pages has its binder, but those the pages leave unbound.
    QStringList unbound;
    // The two conditions must differ, so an option widget is either bound or listed as unbound,
    // and never both. Entries such as checkBox_2 are not reached in this loop, since their names
    // do not start with opt_; unboundBoxesStayDisabledAndUnchanged() looks at them.
    for (const auto &entry : UnboundBoxes)
        unbound.append(QLatin1String(entry.first));
    for (QWidget *widget : f.child<TStackedWidget>(QStringLiteral("ruleOptionsStacked"))->findChildren<QWidget *>()) {
        if (isOptionWidget(widget))
            QVERIFY2(seen.contains(widget) != unbound.contains(widget->objectName()), qPrintable(widget->objectName()));
    }
}

void TstPartWritingOptionPages::storedDocumentHoldsKeysAndDefaults_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("kind");

    // The widget name doubles as the name of the data row, so a failure tells which option it was.
    // The stored text is read as UTF-8 because the table titles contain "ø"; the other columns are
    // plain ASCII.
    const auto row = [](const char *widget, const char *page, const char *rule, const char *key, const char *stored,
                        const char *kind) {
        QTest::newRow(widget) << QString::fromLatin1(widget) << QString::fromLatin1(page) << QString::fromLatin1(rule)
                              << QString::fromLatin1(key) << QString::fromUtf8(stored) << QString::fromLatin1(kind);
    };
    row("opt_4P01_01_1", "pageSpellingUpperVoices", "4P01.01", "1", "on", "on/off");
    row("opt_4P02_1_bas_low", "pageRange", "4P02", "1", "soprano: C4-G5, alto: G3-D5, tenor: C3-G4, bass: E2-D4",
        "pitch range");
    row("opt_4P03_01_3", "pageSpacing", "4P03.01", "3", "2 8ves", "note steps");
    row("opt_4P03_01_1", "pageSpacing", "4P03.01", "1", "8ve", "note steps");
    // A value-list option is written only when it differs from its default ("a").
    row("opt_4P03_02_1", "pageSpacing", "4P03.02", "1", "", "value list");
    row("opt_4P03_03_1", "pageSpacing", "4P03.03", "1", "on", "on/off");
    row("opt_4P05_02_1aii", "pageOmissions", "4P05.02", "1aii", "on", "on/off");
    row("opt_4P05_02_1cvii", "pageOmissions", "4P05.02", "1cvii", "off", "chords entry");
    row("opt_4P05_02_1d", "pageOmissions", "4P05.02", "1d", "off", "chords own value");
    row("opt_4P05_02_1fii", "pageOmissions", "4P05.02", "1fii", "off", "on/off");
    row("opt_4P04_01_7a", "pageDoubling", "4P04.01", "7a_v2", "on", "chord on/off");
    row("opt_4P04_01_13ai", "pageDoubling", "4P04.01", "13ai", "on", "chords on/off");
    row("opt_4P04_01_10a", "pageDoubling", "4P04.01", "10a", "off", "on/off");
    row("opt_4P05_05_1a", "pageDoubling", "4P05.05", "1a", "on", "on/off");
    // A table by its titles and first row.
    row("opt_4P04_02_1b", "pageDoubling", "4P04.02", "1b",
        "Selector, Chord, V - I, V7 - I, viio - I, viiø7 - I & viio7 - I, Other motion\n"
        "I_!mix, I, off, on, on, on, off",
        "table");
    row("opt_4P04_02_4", "pageDoubling", "4P04.02", "4",
        "Selector, Chord, V - I, V7 - I, viio - I, viiø7 - I & viio7 - I, Other motion\n"
        "i_!mix, i, on, on, on, on, on",
        "table");
    row("opt_4P04_02_8l", "pageDoubling", "4P04.02", "8l", "off", "chords entry");
    row("opt_4P04_02_8c", "pageDoubling", "4P04.02", "8c", "on", "chords entry");
    row("opt_4P04_03_4b", "pageDoubling", "4P04.03", "4b", "off", "on/off");
    row("opt_4P04_04_1", "pageDoubling", "4P04.04", "1", "off", "on/off");
    row("opt_4P05_03_1a", "pageTripling", "4P05.03", "1a", "off", "on/off");
    row("opt_4P10_01_1", "pageParallel5ths", "4P10.01", "1", "b", "choice");
    row("opt_4P11_01_1", "pageParallel8ves", "4P11.01", "1", "on", "on/off");
    row("opt_4P20_01_1", "pageParallelUnison", "4P20.01", "1", "c", "choice");
    row("opt_4P12_01_1b", "pageHiddenFifths", "4P12.01", "1b", "iv", "choice");
    row("opt_4P21_01_2c", "pageHidden8ves", "4P21.01", "2c", "iii", "choice");
    row("opt_4P13_01_1ci", "pageUnequal5ths", "4P13.01", "1ci", "off", "on/off");
    row("opt_4P18_02_1", "pageContrary5ths", "4P18.02", "1", "off", "on/off");
    row("opt_4P18_01_1", "pageContary8ves", "4P18.01", "1", "a", "choice");
    row("opt_4P40_04_4b", "pageMelodicAugDim", "4P40.04", "4b", "off", "on/off");
    row("opt_4P40_08_1", "pageMelodicMaximum", "4P40.08", "1", "off", "on/off");
    row("opt_4P40_06_1", "pageMelodic7ths", "4P40.06", "1", "off", "on/off");
    row("opt_4P16_01_5", "pageLeadingTone", "4P16.01", "5", "off", "chord on/off");
    row("opt_4P17_01_2ai", "pageChordal7ths", "4P17.01", "2ai", "on", "on/off");
    row("opt_4P22_01_1", "pageCadential64", "4P22.01", "1", "on", "on/off");
    row("opt_4P17_02_1di", "pagePrepChordal7ths", "4P17.02", "1di", "on", "on/off");
    row("opt_4P17_03_2", "pagePrepCadential64", "4P17.03", "2", "on", "on/off");
    row("opt_4P19_01_1c", "pageCrossRelations", "4P19.01", "1c", "off", "on/off");
}

// What a rule set that stored nothing holds after one save, key by key: the values the
// option lines declare, under the keys the widgets' names give.
void TstPartWritingOptionPages::storedDocumentHoldsKeysAndDefaults()
{
    QFETCH(QString, widget);
    QFETCH(QString, page);
    QFETCH(QString, rule);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, kind);

    const QJsonObject ruleObject = mStoredDefaults.value(rule).toObject();
    // An empty expected text means that the key must be absent, and any other that it must be
    // present. For opt_4P03_02_1 the row says "", so 4P03.02 may not hold the key 1; the
    // comparison below then sees an empty text on both sides.
    QVERIFY2(ruleObject.contains(key) != stored.isEmpty(), qPrintable(QJsonDocument(ruleObject).toJson()));
    // Sections 0 to 1 are the title line and the first row, which is as much of a table as the
    // data row gives.
    if (kind == QLatin1String("table"))
        QCOMPARE(ruleObject.value(key).toString().section(QLatin1Char('\n'), 0, 1), stored);
    else
        QCOMPARE(ruleObject.value(key).toString(), stored);

    // The first half looked at the stored document; from here on a new editor is opened to check
    // that the widget sits on the named page, has a binder of the expected kind and shows the same
    // default.
    const TEditorFixture f = open(DefaultsSet);
    QWidget *shown = f.child(widget);
    QVERIFY(shown);
    QVERIFY(f.child(page)->isAncestorOf(shown));
    const QList<Leaf> leaves = pageLeaves(*f.editor);
    const auto leaf = std::find_if(leaves.cbegin(), leaves.cend(), [shown](const Leaf &l) { return l.widget == shown; });
    QVERIFY(leaf != leaves.cend());
    if (kind == QLatin1String("table")) {
        QCOMPARE(leaf->kind, Leaf::Table);
        QCOMPARE(leaf->table->key(), key);
    } else if (kind == QLatin1String("choice")) {
        QCOMPARE(leaf->kind, Leaf::Choice);
        QCOMPARE(leaf->choice->key(), key);
        QCOMPARE(leaf->choice->values.at(qobject_cast<QComboBox *>(shown)->currentIndex()).first, stored);
    } else if (kind == QLatin1String("value list")) {
        QCOMPARE(leaf->kind, Leaf::ValueList);
        QCOMPARE(leaf->values->key(), key);
        auto *combo = qobject_cast<QComboBox *>(shown);
        QCOMPARE(combo->currentIndex(), 0);
        // Another choice is stored under the key.
        combo->setCurrentIndex(1);
        // The choice is saved by closing the editor, and the expected value is then read through
        // the leaf's option pointer. This works because the fixture keeps the editor object after
        // close(), so the pointers in the leaves still hold.
        QVERIFY(f.close());
        QCOMPARE(f.storedRules(DefaultsSet).value(RuleSettings).toObject().value(rule).toObject().value(key),
                 QJsonValue(QString::fromUtf8(leaf->values->values.at(1).first)));
    } else if (kind == QLatin1String("note steps")) {
        QCOMPARE(leaf->kind, Leaf::Steps);
        QCOMPARE(leaf->choice->key(), key);
        QCOMPARE(qobject_cast<QComboBox *>(shown)->currentText(), stored);
    } else if (kind == QLatin1String("pitch range")) {
        QCOMPARE(leaf->kind, Leaf::Pitch);
        QVERIFY(stored.contains(qobject_cast<QComboBox *>(shown)->currentText()));
    } else {
        // The remaining kinds, such as "chords entry" and "chord on/off", all describe check boxes
        // and are tested alike. The kind text of these rows only informs the reader.
        QCOMPARE(leaf->kind, Leaf::Check);
        QCOMPARE(leaf->check->key(), key);
        QCOMPARE(qobject_cast<QCheckBox *>(shown)->isChecked(), stored == QLatin1String("on"));
    }
}

void TstPartWritingOptionPages::captions_data()
{
    // The expected texts are what the user sees. The trailing blank in one row belongs to the
    // caption and must stay, and an empty text stands for a box that has no caption of its own.
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("shown");
    // The two seventh-chord boxes of root and third doubling both show one "&".
    QTest::newRow("root 15b") << "opt_4P04_01_15b" << "All other 7th chords (1st & 3rd inversions)";
    QTest::newRow("third 8l") << "opt_4P04_02_8l" << "All other 7th chords (1st & 3rd inversions)";
    QTest::newRow("en dash") << "opt_4P16_01_3b" << QStringLiteral("Only in a V(7) \u2013 vi progression, if in an inner voice");
    QTest::newRow("unequal") << "opt_4P13_01_2" << QStringLiteral("Allow Perfect 5th \u2013 Dim 5th:");
    QTest::newRow("trailing blank") << "opt_4P40_04_4a"
                                    << "Descending in an upper voice when resolving by contrary stepwise motion ";
    QTest::newRow("own wording") << "opt_4P01_01_1" << "Allow Aug6 Ger to be spelt as an Aug 6 Swiss in major keys";
    QTest::newRow("text beside") << "opt_4P17_02_1ci" << "";
    QTest::newRow("label") << "label_34" << "They include only one inner part:";
}

void TstPartWritingOptionPages::captions()
{
    QFETCH(QString, widget);
    QFETCH(QString, shown);
    const TEditorFixture f = open(DefaultsSet);
    QWidget *target = f.child(widget);
    QVERIFY(target);
    if (auto *label = qobject_cast<QLabel *>(target))
        QCOMPARE(label->text(), shown);
    else
        QCOMPARE(shownText(target), shown);
}

// A rule set whose every on/off value differs from the default comes back unchanged after a
// show and a save: the widgets store what they showed, options without a widget what was loaded.
void TstPartWritingOptionPages::optionsWithoutWidgetsKeepTheirStoredValues()
{
    const TEditorFixture f = open(FlippedSet);
    QCOMPARE(f.editor->selectedRulesetNum(), FlippedSet);
    QVERIFY(f.close());
    // The expected document is mapped anew from a fresh container and not read from the database,
    // so a value lost while loading or while saving shows up as a difference.
    const QJsonObject expected = mappedDocument(flipped).value(RuleSettings).toObject();
    QJsonObject stored = f.storedRules(FlippedSet).value(RuleSettings).toObject();
    for (auto rule = stored.begin(); rule != stored.end(); ++rule) {
        QJsonObject options = rule.value().toObject();
        // After a save the rule objects also hold these three entries, which the expected document
        // lacks. They are taken out because changedPaths() would otherwise report them, for
        // example as "4P04.01/enabled". Removing a key that is not there does nothing.
        for (const char *rowEntry : {"enabled", "markable", "marks"})
            options.remove(QLatin1String(rowEntry));
        rule.value() = options;
    }
    QCOMPARE(changedPaths(expected, stored), QStringList());
    // Among them the options the pages show no widget for.
    for (const char *path : {"4P19.01/1", "4P19.01/2", "4P13.01/3", "4P16.01/7", "4P04.02/8d", "4P05.02/1cii",
                             "4P17.02/1eii", "4P04.01/16"})
        QCOMPARE(valueAt(stored, QLatin1String(path)), valueAt(expected, QLatin1String(path)));
}

// On a set with every box checked, unchecking one box disables exactly the boxes registered
// below it, grandchildren included, and leaves every check mark; checking it again undoes it.
void TstPartWritingOptionPages::uncheckingABoxDisablesExactlyItsDependants()
{
    const TEditorFixture f = open(AllOnSet);
    const QList<Leaf> leaves = pageLeaves(*f.editor);
    // A snapshot of all leaves by object name: whether each is enabled and, for check boxes,
    // whether it is checked. Combos and tables always record false for the second value, but their
    // enabled state is watched too, so a parent that disabled a combo would be noticed.
    const auto states = [&leaves] {
        QMap<QString, std::pair<bool, bool>> enabledChecked;
        for (const Leaf &leaf : leaves) {
            auto *box = qobject_cast<QCheckBox *>(leaf.widget);
            enabledChecked.insert(leaf.widget->objectName(), {leaf.widget->isEnabled(), box && box->isChecked()});
        }
        return enabledChecked;
    };
    // With every box checked no parent holds back its dependants, so all leaves must start out
    // enabled. The loop below needs this: whatever is disabled after one box is unchecked was
    // disabled by that box.
    const auto before = states();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QVERIFY2(it->first, qPrintable(it.key()));
    for (const Leaf &leaf : leaves) {
        if (leaf.kind != Leaf::Check)
            continue;
        auto *box = qobject_cast<QCheckBox *>(leaf.widget);
        const QString name = box->objectName();
        QVERIFY2(box->isChecked(), qPrintable(name));
        box->setChecked(false);
        const auto after = states();
        QStringList disabled;
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (!it->first)
                disabled.append(it.key());
            if (it.key() != name)
                QCOMPARE(it->second, before.value(it.key()).second);
        }
        // Unchecking opt_4P13_01_1 has to disable ten boxes, from 1a to 1fi, although 1a and the
        // other direct children stay checked. A box without dependants must disable nothing, and
        // the empty list from descendants() covers that case.
        QStringList expected = descendants(name);
        expected.sort();
        disabled.sort();
        QVERIFY2(disabled == expected, qPrintable(name + QStringLiteral(": ") + disabled.join(u' ')));
        box->setChecked(true);
        // The full snapshot has to match again, marks included, so each box is tried from the same
        // starting state and no effect carries over to the next.
        QCOMPARE(states(), before);
    }
}

// Whatever the boxes showed before, after each show a dependent box is enabled exactly when
// its parent is enabled and checked.
void TstPartWritingOptionPages::dependantsFollowTheirParentsAfterEveryShow()
{
    const TEditorFixture f = open(AllOnSet);
    const auto show = [&f](int number) {
        f.list()->setCurrentCell(f.list()->rowOfValue(number), 0);
        return f.editor->selectedRulesetNum() == number;
    };
    const auto box = [&f](const QString &name) { return f.child<QCheckBox>(name); };
    // The order matters. Going from one all-off set to another changes no check mark, so no
    // toggled signal is sent and the enabled states must come from the show itself. Set 1 is
    // read-only: its parents are disabled, and so all dependants must be disabled as well,
    // whatever is checked.
    for (const int number : {AllOffSet, OtherAllOffSet, AllOnSet, DefaultsSet, AllOffSet, 1}) {
        QVERIFY(show(number));
        for (const QStringList &registration : Registrations) {
            QCheckBox *parent = box(registration.first());
            for (qsizetype i = 1; i < registration.size(); ++i) {
                const QString message = QStringLiteral("set %1: %2").arg(number).arg(registration.at(i));
                // Asking for the parent's enabled state as well as its mark carries the rule down
                // the levels: with opt_4P13_01_1 off, 1a is disabled, and 1ai must then be
                // disabled even if 1a is checked.
                QVERIFY2(box(registration.at(i))->isEnabled() == (parent->isEnabled() && parent->isChecked()),
                         qPrintable(message));
            }
        }
    }
    // In the defaults: the fifth's omission in first-inversion triads is off, its two boxes
    // disabled with their own marks; unequal fifths 1c is on and 1f off.
    QVERIFY(show(DefaultsSet));
    QVERIFY(!box(QStringLiteral("opt_4P05_02_1d"))->isChecked());
    QVERIFY(!box(QStringLiteral("opt_4P05_02_1di"))->isEnabled());
    QVERIFY(box(QStringLiteral("opt_4P05_02_1di"))->isChecked());
    QVERIFY(box(QStringLiteral("opt_4P13_01_1ci"))->isEnabled());
    QVERIFY(!box(QStringLiteral("opt_4P13_01_1ci"))->isChecked());
    QVERIFY(!box(QStringLiteral("opt_4P13_01_1fi"))->isEnabled());
    QVERIFY(!box(QStringLiteral("opt_4P13_01_2ai"))->isEnabled());
}

void TstPartWritingOptionPages::readOnlySetDisablesEveryBoundWidgetAndCheckCell()
{
    const TEditorFixture f = open(1);
    QCOMPARE(f.editor->selectedRulesetNum(), 1);
    const QList<Leaf> leaves = pageLeaves(*f.editor);
    int cells = 0;
    for (const Leaf &leaf : leaves) {
        // A table's view may stay enabled in a read-only set; what must be off are its check
        // cells, which are tested one by one through the model.
        QVERIFY2(!leaf.widget->isEnabled() || leaf.kind == Leaf::Table, qPrintable(leaf.widget->objectName()));
        if (leaf.kind == Leaf::Table) {
            for (const QStandardItem *item : checkItems(leaf.model)) {
                QVERIFY2(!item->isEnabled(), qPrintable(leaf.widget->objectName()));
                ++cells;
            }
        }
    }
    // Guards against an empty pass: had the tables no check cells, the loop above would have
    // tested none of them.
    QVERIFY(cells > 0);
    // An editable set offers every check cell again.
    f.list()->setCurrentCell(f.list()->rowOfValue(DefaultsSet), 0);
    QCOMPARE(f.editor->selectedRulesetNum(), DefaultsSet);
    // The leaves collected for set 1 are used again, since the binders and their widgets stay the
    // same when another set is shown. The check cells are asked from the model anew and not kept
    // from before.
    for (const Leaf &leaf : leaves) {
        if (leaf.kind == Leaf::Table) {
            for (const QStandardItem *item : checkItems(leaf.model))
                QVERIFY2(item->isEnabled(), qPrintable(leaf.widget->objectName()));
        }
    }
    QVERIFY(f.child(QStringLiteral("opt_4P04_01_14"))->isEnabled());
    QVERIFY(f.child(QStringLiteral("opt_4P04_02_8a"))->isEnabled());
}

void TstPartWritingOptionPages::unboundBoxesStayDisabledAndUnchanged()
{
    const TEditorFixture f = open(DefaultsSet);
    QSet<QWidget *> bound;
    for (const Leaf &leaf : pageLeaves(*f.editor))
        bound.insert(leaf.widget);
    // The four sets cover defaults, all on, read-only and all off. Neither a set's values nor its
    // being editable may reach these boxes, so checkBox_68 stays checked with everything off, and
    // the others stay unchecked with everything on.
    for (const int number : {DefaultsSet, AllOnSet, 1, AllOffSet}) {
        f.list()->setCurrentCell(f.list()->rowOfValue(number), 0);
        QCOMPARE(f.editor->selectedRulesetNum(), number);
        for (const auto &[name, checked] : UnboundBoxes) {
            auto *box = f.child<QCheckBox>(QLatin1String(name));
            QVERIFY2(box, name);
            QVERIFY2(!bound.contains(box), name);
            QVERIFY2(!box->isEnabled(), name);
            QVERIFY2(box->isChecked() == checked, name);
        }
    }
}

void TstPartWritingOptionPages::rangeCombosOfferFifteenPitchesAroundTheDefault_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("lowest");
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<QString>("highest");
    // The items run in semitones, seven below the default and seven above it. From F3 seven
    // semitones lead to C4 at index 7, and seven more to G4 at index 14, which makes 15 items.
    QTest::newRow("soprano low") << "opt_4P02_1_sop_low" << "F3" << "C4" << "G4";
    QTest::newRow("soprano high") << "opt_4P02_1_sop_high" << "C5" << "G5" << "D6";
    QTest::newRow("alto low") << "opt_4P02_1_alt_low" << "C3" << "G3" << "D4";
    QTest::newRow("alto high") << "opt_4P02_1_alt_high" << "G4" << "D5" << "A5";
    QTest::newRow("tenor low") << "opt_4P02_1_ten_low" << "F2" << "C3" << "G3";
    QTest::newRow("tenor high") << "opt_4P02_1_ten_high" << "C4" << "G4" << "D5";
    QTest::newRow("bass low") << "opt_4P02_1_bas_low" << "A1" << "E2" << "B2";
    QTest::newRow("bass high") << "opt_4P02_1_bas_high" << "G3" << "D4" << "A4";
}

void TstPartWritingOptionPages::rangeCombosOfferFifteenPitchesAroundTheDefault()
{
    QFETCH(QString, combo);
    QFETCH(QString, lowest);
    QFETCH(QString, fallback);
    QFETCH(QString, highest);
    const TEditorFixture f = open(DefaultsSet);
    auto *box = f.child<QComboBox>(combo);
    QVERIFY(box);
    QCOMPARE(box->count(), 15);
    QCOMPARE(box->itemText(0), lowest);
    QCOMPARE(box->itemText(7), fallback);
    QCOMPARE(box->itemText(14), highest);
    QCOMPARE(box->currentIndex(), 7);
}

// A stored end that is none of its combo's pitches shows that end's default, and the next
// save stores the default; the other ends show what is stored.
void TstPartWritingOptionPages::unknownStoredRangeEndShowsThatEndsDefault()
{
    const TEditorFixture f = open(OddRangesSet);
    QCOMPARE(f.editor->selectedRulesetNum(), OddRangesSet);
    QCOMPARE(f.child<QComboBox>(QStringLiteral("opt_4P02_1_sop_low"))->currentIndex(), 7);
    QCOMPARE(f.child<QComboBox>(QStringLiteral("opt_4P02_1_sop_low"))->currentText(), QStringLiteral("C4"));
    // The alto's low combo starts at C3, and A3 lies nine semitones above it, hence index 9. The
    // soprano's B9 lies far above its combo's last item, G4, so that combo falls back to index 7.
    QCOMPARE(f.child<QComboBox>(QStringLiteral("opt_4P02_1_alt_low"))->currentIndex(), 9);
    QCOMPARE(f.child<QComboBox>(QStringLiteral("opt_4P02_1_alt_low"))->currentText(), QStringLiteral("A3"));
    QVERIFY(f.close());
    QCOMPARE(valueAt(f.storedRules(OddRangesSet).value(RuleSettings).toObject(), QStringLiteral("4P02/1")).toString(),
             QStringLiteral("soprano: C4-G5, alto: A3-D5, tenor: C3-G4, bass: E2-D4"));
}

// From the rules tree the chain visits every option widget of the pages, page by page in the
// order of the stack and on each page in the order the widgets were made, and ends with the
// last box of the cross-relations page.
void TstPartWritingOptionPages::tabChainRunsThroughEveryOptionWidgetInStackOrder()
{
    const TEditorFixture f = open(DefaultsSet);
    auto *tree = f.child<QTreeView>(QStringLiteral("rulesTree"));
    auto *stack = f.child<TStackedWidget>(QStringLiteral("ruleOptionsStacked"));
    QList<QWidget *> made;
    // The expected order comes from the page structure and the actual one from the focus chain, so
    // the two are found independently. A widget added to a page without a place in the tab order
    // makes the lists differ.
    inCreationOrder(stack, made);
    QStringList expected;
    for (const QWidget *widget : std::as_const(made)) {
        if (isOptionWidget(widget))
            expected.append(widget->objectName());
    }
    QStringList chain;
    // Starts after the tree and follows the ring until it is back at the tree, so option widgets
    // the chain puts before the tree would turn up at the end of the list and fail the comparison.
    for (QWidget *widget = tree->nextInFocusChain(); widget != tree; widget = widget->nextInFocusChain()) {
        if (isOptionWidget(widget))
            chain.append(widget->objectName());
    }
    QCOMPARE(chain, expected);
    QCOMPARE(nextTabStop(tree)->objectName(), QStringLiteral("opt_4P01_01_1"));
    QCOMPARE(chain.last(), QStringLiteral("opt_4P19_01_1e"));
    // The range combos in the order the page makes them.
    const qsizetype first = chain.indexOf(QStringLiteral("opt_4P01_01_1"));
    // Nine names: the single box of the first page and the eight range combos. The combos do not
    // follow the voices from soprano to bass, so the order is spelt out here.
    QCOMPARE(chain.mid(first, 9),
             (QStringList{"opt_4P01_01_1", "opt_4P02_1_ten_low", "opt_4P02_1_alt_low", "opt_4P02_1_ten_high",
                          "opt_4P02_1_bas_high", "opt_4P02_1_alt_high", "opt_4P02_1_sop_low", "opt_4P02_1_bas_low",
                          "opt_4P02_1_sop_high"}));
    // Tab goes from the page's scroll area or tab widget to the first widget inside it.
    QCOMPARE(nextTabStop(f.child(QStringLiteral("opt_4P02_1_sop_high")))->objectName(), QStringLiteral("scrollArea_3"));
    QCOMPARE(nextTabStop(f.child(QStringLiteral("opt_4P20_01_1")))->objectName(), QStringLiteral("scrollArea_4"));
    QCOMPARE(nextTabStop(f.child(QStringLiteral("opt_4P40_06_1")))->objectName(), QStringLiteral("scrollArea_7"));
}

// A change of language renews the pages' texts and leaves check marks and the choice combos'
// items, which keep the rule's own wording; the value-list combo takes its translated texts
// at the next show.
void TstPartWritingOptionPages::retranslationRenewsPageTextsButNeverChoiceItems()
{
    const TEditorFixture f = open(DefaultsSet);
    auto *box = f.child<QCheckBox>(QStringLiteral("opt_4P12_01_1"));
    auto *choices = f.child<QComboBox>(QStringLiteral("opt_4P12_01_1a"));
    auto *values = f.child<QComboBox>(QStringLiteral("opt_4P03_02_1"));
    QVERIFY(box->isChecked());
    QCOMPARE(choices->itemText(0), QStringLiteral("and the upper part resolves by step"));
    QCOMPARE(values->itemText(0), QStringLiteral("Between any voices"));
    QTranslator german;
    // The translation is loaded from an i18n folder beside the test program, so kd_de_DE has to be
    // there before the test runs; load() returns false otherwise and the test stops here.
    QVERIFY(german.load(QStringLiteral("kd_de_DE"), QCoreApplication::applicationDirPath() + QStringLiteral("/i18n")));
    QVERIFY(QCoreApplication::installTranslator(&german));
    // The change of language reaches the dialog as a posted event.
    QTRY_COMPARE(box->text(), QStringLiteral("Verdeckte Quinten im Satz erlauben, wenn..."));
    QVERIFY(box->isChecked());
    QCOMPARE(choices->itemText(0), QStringLiteral("and the upper part resolves by step"));
    // The value-list combo still shows its old text after the page has changed language. Selecting
    // another set below is what renews it, while the choice combo keeps its wording through both
    // steps.
    QCOMPARE(values->itemText(0), QStringLiteral("Between any voices"));
    f.list()->setCurrentCell(f.list()->rowOfValue(AllOnSet), 0);
    QCOMPARE(f.editor->selectedRulesetNum(), AllOnSet);
    QCOMPARE(values->itemText(0), QStringLiteral("Zwischen beliebigen Stimmen"));
    QCOMPARE(choices->itemText(0), QStringLiteral("and the upper part resolves by step"));
    // Removing the translator posts another change of language. Waiting for the English caption
    // shows that the way back works, and that the event has been handled before the test ends.
    QVERIFY(QCoreApplication::removeTranslator(&german));
    QTRY_COMPARE(box->text(), QStringLiteral("Allow hidden 5ths within the excerpt when..."));
}

// The doubling page on its first two tabs and the range page, drawn with the program's own
// fonts; the X server runs (which name a suffix) keep the pictures beside the test program.
void TstPartWritingOptionPages::picturesOfTheDoublingAndRangePages()
{
    // addApplicationFont() returns -1 when a font cannot be loaded. The fonts are added and set
    // before the editor is made, so its widgets are laid out with them. The font applies to the
    // whole application and is not set back; this is the last test in the class.
    for (const char *font : {":/fonts/Roboto-Regular.ttf", ":/fonts/Roboto-Bold.ttf"})
        QVERIFY2(QFontDatabase::addApplicationFont(QLatin1String(font)) >= 0, font);
    QFont font(QStringLiteral("Roboto"));
    font.setPointSizeF(9.0);
    QApplication::setFont(font);

    const TEditorFixture f = open(DefaultsSet);
    f.editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.editor.get()));
    // Tall enough for the options to show without scrolling the dialog.
    f.editor->resize(f.editor->width(), 1150);
    auto *tree = f.child<QTreeView>(QStringLiteral("rulesTree"));
    auto *stack = f.child<TStackedWidget>(QStringLiteral("ruleOptionsStacked"));
    auto *tabs = f.child<QTabWidget>(QStringLiteral("tabsDoubling"));
    // Selects a rule as a user would, through the tree, so that the page changes by the editor's
    // own connection. The model has two levels, groups and their rules, and the rule is found by
    // its shown text. If no text matches, the selection stays as it is and shoot() notices the
    // wrong page.
    const auto choose = [&f, tree](const QString &rule) {
        TPartWritingEditorRulesModel *rules = f.editor->rules();
        for (int group = 0; group < rules->rowCount(); ++group) {
            const QModelIndex parent = rules->index(group, 0);
            for (int row = 0; row < rules->rowCount(parent); ++row) {
                const QModelIndex index = rules->index(row, 0, parent);
                if (index.data().toString() == rule)
                    tree->setCurrentIndex(index);
            }
        }
    };
    const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
    // Checks that the right page is up, lets pending events finish so that layout is done, and
    // grabs the options group. A failed check returns from this lambda only, but the test still
    // counts as failed. With a suffix of "_a" the last picture is saved as
    // part_writing_range_a.png; with none, no file is written.
    const auto shoot = [&](const QString &name, const char *page) {
        QCOMPARE(stack->currentWidget()->objectName(), QLatin1String(page));
        QCoreApplication::processEvents();
        const QImage image = f.child(QStringLiteral("ruleOptionsGroup"))->grab().toImage();
        QVERIFY(!image.isNull());
        if (!suffix.isEmpty())
            QVERIFY(image.save(QDir(QCoreApplication::applicationDirPath()).filePath(name + suffix + QStringLiteral(".png"))));
    };
    choose(QStringLiteral("Doubling"));
    tabs->setCurrentIndex(0);
    QVERIFY(f.child(QStringLiteral("opt_4P04_01_15b"))->isVisible());
    shoot(QStringLiteral("part_writing_doubling_root"), "pageDoubling");
    // The second tab has to be current before the table is looked at, since widgets on a tab that
    // is not showing are not visible.
    tabs->setCurrentIndex(1);
    auto *table = f.child<QTableView>(QStringLiteral("opt_4P04_02_1b"));
    QVERIFY(table->isVisible());
    // The table is tall enough for its rows: nothing to scroll.
    QVERIFY(table->height() >= table->minimumHeight());
    QVERIFY(table->model()->rowCount() > 1);
    shoot(QStringLiteral("part_writing_doubling_third"), "pageDoubling");
    choose(QStringLiteral("Range"));
    QVERIFY(f.child(QStringLiteral("opt_4P02_1_bas_high"))->isVisible());
    shoot(QStringLiteral("part_writing_range"), "pageRange");
    f.editor->hide();
}

// Supplies main() with a QApplication, which the widgets need, and runs the slots. The class is
// declared in this source file with Q_OBJECT, so its generated moc code has to be included below,
// after the declaration.
QTEST_MAIN(TstPartWritingOptionPages)
#include "tst_part_writing_option_pages.moc"
