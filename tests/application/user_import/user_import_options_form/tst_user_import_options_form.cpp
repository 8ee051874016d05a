// The preview and options form of a student import: how it is built, what the preview
// shows of a file (never a password, file texts as plain text), the programs of a cloud
// session, and the options the teacher's choice leaves in the import.

#include "screenshot_suffix.h"

#include "application/user_import/user_import_options_form.h"

#include "application/settings/program_settings.h"
#include "application/user_import/user_import.h"
#include "widget/value/combo_box.h"
#include "widget/value/table_widget.h"

#include <QtCore/QTimer>
#include <QtGui/QTextDocument>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtTest/QtTest>

#include <functional>

namespace {

// Class numbers paired with names. The dialog tests pick 6 (Band) and read it back, while 1 is the
// value they expect when the teacher's choice does not reach the import.
const TIntTextList Classes{{1, QStringLiteral("Default Class")}, {5, QStringLiteral("Choir")}, {6, QStringLiteral("Band")}};

// Every text the table shows, header sections included.
QStringList tableTexts(const QTableWidget &table)
{
    // The header labels come first, then the cells row by row, so a search through the result
    // covers the column titles as well as the data.
    QStringList texts;
    for (int column = 0; column < table.columnCount(); ++column)
        texts << table.model()->headerData(column, Qt::Horizontal).toString();
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < table.columnCount(); ++column) {
            const QTableWidgetItem *item = table.item(row, column);
            // A cell without an item counts as empty text; reading it without this check would
            // dereference null.
            texts << (item ? item->text() : QString());
        }
    }
    return texts;
}

// Gives exactly one text per column, so a position in the list is the column number, even where
// the cell has no item.
QStringList rowTexts(const QTableWidget &table, int row)
{
    QStringList texts;
    for (int column = 0; column < table.columnCount(); ++column) {
        const QTableWidgetItem *item = table.item(row, column);
        texts << (item ? item->text() : QString());
    }
    return texts;
}

// Runs the action on the modal form once exec has shown it.
void onModalForm(const std::function<void(TUserImportOptionsForm *)> &action)
{
    // The timer is queued before the caller opens the dialog, and fires in the event loop that the
    // modal exec runs. The action is copied into the lambda because this function has returned by
    // then. Locals the action captures by reference stay valid, since the caller is still blocked
    // in showOptionsDialog. The action has to end the dialog itself, or that call does not return.
    QTimer::singleShot(0, [action] {
        auto *form = qobject_cast<TUserImportOptionsForm *>(QApplication::activeModalWidget());
        if (!form) {
            qWarning("no modal import options form");
            return;
        }
        action(form);
    });
}

} // namespace

// Qt Test runs the private slots as tests, in the order declared here. A slot with a _data partner
// runs once for each row that partner adds, and init runs ahead of every such run.
class tst_UserImportOptionsForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void construction_data();
    void construction();
    void languageChangeRestoresTitle();
    void preview_data();
    void preview();
    void warningShowsHeaderAsText();
    void warningNamesTheLinesRefused();
    void programs_data();
    void programs();
    void importCopiesOptions_data();
    void importCopiesOptions();
    void closingKeepsOptions();
    void escapeDoesNotClose();
    void pictureOfWarning();
};

void tst_UserImportOptionsForm::init()
{
    // The settings are one shared object that several tests change. Resetting both values before
    // each test and data row keeps one run's cloud or help setting from leaking into the next.
    TProgramSettings *settings = TProgramSettings::instance();
    settings->mDatabaseCloud = false;
    settings->mShowHelp = true;
}

void tst_UserImportOptionsForm::construction_data()
{
    // The column's name and type must match the QFETCH in the test function, which looks the value
    // up by that name.
    QTest::addColumn<bool>("helpAvailable");
    QTest::newRow("help available") << true;
    QTest::newRow("no help") << false;
}

void tst_UserImportOptionsForm::construction()
{
    QFETCH(bool, helpAvailable);
    TProgramSettings::instance()->mShowHelp = helpAvailable;
    TUserImportOptionsForm form(nullptr);
    // Shown first because isVisible is false for any child of a hidden form; the checks on the
    // instrument group and the help button would otherwise say nothing about those widgets.
    form.show();
    // The window title is a single blank; the readable title is in the caption label within the
    // form.
    QCOMPARE(form.windowTitle(), QStringLiteral(" "));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("windowCaption"))->text(),
             QStringLiteral("Student Import Preview and Options"));
    QVERIFY(!form.findChild<QGroupBox *>(QStringLiteral("groupInstruments"))->isVisible());
    QVERIFY(!form.findChild<QCheckBox *>(QStringLiteral("useInstrumentForDrills"))->isChecked());
    const Qt::WindowFlags flags = form.windowFlags();
    // The window type is a value held in the masked bits, not a flag of its own, so it is compared
    // whole: Qt::Dialog shares a bit with Qt::Window, and testing single bits could confuse them.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    for (const Qt::WindowType hint : {Qt::WindowTitleHint, Qt::CustomizeWindowHint, Qt::WindowCloseButtonHint})
        QVERIFY(flags.testFlag(hint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));

    auto *help = form.findChild<QToolButton *>(QStringLiteral("btnHelp"));
    QCOMPARE(help->isVisible(), helpAvailable);
    if (helpAvailable) {
        // The click runs its handlers before returning, so the next two checks see their effect:
        // help neither hides the form nor accepts it.
        help->click();
        QVERIFY(form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Rejected));
    }
}

void tst_UserImportOptionsForm::languageChangeRestoresTitle()
{
    TUserImportOptionsForm form(nullptr);
    // sendEvent delivers the event synchronously, which is why it may live on the stack and the
    // title can be checked straight after.
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&form, &change);
    QCOMPARE(form.windowTitle(), QStringLiteral("User Import Preview and Options"));
}

void tst_UserImportOptionsForm::preview_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("firstRow");
    QTest::addColumn<int>("rows");
    // The warning: the header's problem, or the line the import stops at.
    QTest::addColumn<bool>("warned");

    // Eight bullets whatever the length of the password: the eleven-character one in the first row
    // below is expected as these same eight, so the mask does not give the length away.
    const QString mask = QStringLiteral("\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
    QTest::newRow("students below a usable header")
        << QStringList{"LOGIN_NAME,PASSWORD,FIRST_NAME", "ann,Larkspur-19,Ann", "bob,Sunflower-73,Bob"} << true
        << QStringList{"LOGIN_NAME", "PASSWORD", "FIRST_NAME"} << QStringList{"ann", mask, "Ann"} << 2 << false;
    // With an unusable header the header line itself becomes row 0, so one student makes two rows.
    // The unknown column is labelled "?", and the word PASSWORD in row 0 is a column name, not a
    // password, so it is not masked.
    QTest::newRow("an unknown header shows the header line as a row")
        << QStringList{"LOGIN_NAME,NICK,PASSWORD", "ann,a,Larkspur-19"} << false
        << QStringList{"LOGIN_NAME", "?", "PASSWORD"} << QStringList{"LOGIN_NAME", "NICK", "PASSWORD"} << 2 << true;
    // Whatever the columns of a line that does not match the header, its fields may be
    // shifted by an unquoted comma: none of them shows.
    QTest::newRow("a line with more fields adds numbered columns")
        << QStringList{"LOGIN_NAME,FIRST_NAME,PASSWORD", "ann,Smith, Jr,Larkspur-19"} << true
        << QStringList{"LOGIN_NAME", "FIRST_NAME", "PASSWORD", "4"} << QStringList{mask, mask, mask, mask} << 1 << true;
    // Two fields under three columns: the password has slid into the login column, where masking
    // by column alone would reveal it. Both fields are masked and the third cell, which has no
    // field, is empty.
    QTest::newRow("a line with fewer fields")
        << QStringList{"LOGIN_NAME,PASSWORD,FIRST_NAME", "Larkspur-19,Ann"} << true
        << QStringList{"LOGIN_NAME", "PASSWORD", "FIRST_NAME"} << QStringList{mask, mask, ""} << 1 << true;
    // The password column is not recognised here, so its label is "?". Row 0 shows the misspelt
    // name, and the search at the end of the test requires that the password below it stays out of
    // sight too.
    QTest::newRow("a misspelt password header")
        << QStringList{"LOGIN_NAME,PASSWD", "ann,Larkspur-19"} << false << QStringList{"LOGIN_NAME", "?"}
        << QStringList{"LOGIN_NAME", "PASSWD"} << 2 << true;
    // The blank line is not skipped: it is row 0, with two empty cells, and the line after it is
    // row 1. The header is sound, so Import stays enabled although a warning shows.
    QTest::newRow("blank lines are rows, an empty password stays empty")
        << QStringList{"PASSWORD,LOGIN_NAME", "", "  ,bob"} << true << QStringList{"PASSWORD", "LOGIN_NAME"}
        << QStringList{"", ""} << 2 << true;
    // A sound header with no students gives an empty table, no warning and an enabled Import
    // button.
    QTest::newRow("only a header") << QStringList{"LOGIN_NAME,PASSWORD"} << true
                                   << QStringList{"LOGIN_NAME", "PASSWORD"} << QStringList() << 0 << false;
    // The single column is known and keeps its label, but a header without a password column is
    // unusable, so it is shown as a row above the student: two rows.
    QTest::newRow("no password column") << QStringList{"LOGIN_NAME", "ann"} << false << QStringList{"LOGIN_NAME"}
                                        << QStringList{"LOGIN_NAME"} << 2 << true;
}

void tst_UserImportOptionsForm::preview()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, usable);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, firstRow);
    QFETCH(int, rows);
    QFETCH(bool, warned);

    TUserImport import;
    import.lines = lines;
    TUserImportOptionsForm form(nullptr);
    // Filled before it is shown; the visibility checks further down need both steps done.
    form.fillPreview(import);
    form.show();
    const auto *table = form.findChild<TTableWidget *>(QStringLiteral("preview"));
    QCOMPARE(table->rowCount(), rows);
    QStringList shownLabels;
    for (int column = 0; column < table->columnCount(); ++column)
        shownLabels << table->model()->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(shownLabels, labels);
    // With no rows there is no first row to read. The comparison covers as many cells as the test
    // row lists.
    if (rows > 0)
        QCOMPARE(rowTexts(*table, 0).mid(0, firstRow.size()), firstRow);
    // Usable and warned are separate expectations: a bad header disables Import and warns, while a
    // bad student line warns and leaves Import enabled.
    QCOMPARE(form.findChild<QPushButton *>(QStringLiteral("btnImport"))->isEnabled(), usable);
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("lblWarning"))->isVisible(), warned);
    // Interactive sections can be dragged by the user, so the widths checked next are only
    // starting widths.
    QCOMPARE(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    // A column narrower than its header text would cut off the label.
    for (int column = 0; column < labels.size(); ++column)
        QVERIFY(table->columnWidth(column) >= table->headerTextWidth(column));

    // No password of the file shows anywhere in the form.
    const QStringList shown = tableTexts(*table);
    for (const QString &password : {"Larkspur-19", "Sunflower-73"}) {
        // Searched as a substring, so a password inside a longer text is found as well.
        for (const QString &text : shown)
            QVERIFY2(!text.contains(password), qPrintable(text));
        // For a rich text label, text() returns the markup, so a password hidden in a tag would be
        // found too.
        for (const QLabel *label : form.findChildren<QLabel *>())
            QVERIFY2(!label->text().contains(password), qPrintable(label->text()));
    }
}

// Lines the import stops at are named in red, with their reason, above the classes the
// school does not have; a line saved with semicolons is told as such. Import stays
// enabled: the students above the first of them are imported.
void tst_UserImportOptionsForm::warningNamesTheLinesRefused()
{
    TUserImport import;
    import.classes = TIntTextList{{1, QStringLiteral("Default Class")}, {5, QStringLiteral("Choir")}};
    import.lines = QStringList{"LOGIN_NAME,PASSWORD,CLASS", "ann,Larkspur-19,Band", "bob;Sunflower-73;Choir",
                               "cy,Daffodil-42,Choir"};
    TUserImportOptionsForm form(nullptr);
    form.fillPreview(import);
    const auto *warning = form.findChild<QLabel *>(QStringLiteral("lblWarning"));
    // The form is never shown in this test, so isVisible would be false in any case; isHidden
    // tells whether the label itself was hidden.
    QVERIFY(!warning->isHidden());
    // The document interprets the markup, resolving entities and dropping tags, so the comparison
    // is with what a reader sees.
    QTextDocument document;
    document.setHtml(warning->text());
    // As shown: the markup draws the two blanks after each line number as one.
    QCOMPARE(document.toPlainText(),
             QStringLiteral("Line 3: Expected 3 columns, found 1. Fields are separated by commas; this line has "
                            "semicolons.\nThe import stops at the first of these lines; the students above it are "
                            "imported.\nLine 2: there is no class \"Band\"; the student joins the default class."));
    QVERIFY(warning->text().startsWith(QStringLiteral("<html><body><font color=\"red\">")));
    // The refused line holds a password, so the message must not quote the line.
    QVERIFY(!warning->text().contains(QLatin1String("Sunflower")));
    QVERIFY(form.findChild<QPushButton *>(QStringLiteral("btnImport"))->isEnabled());
}

// A header that is markup shows as the text it is, in red, with Import disabled.
void tst_UserImportOptionsForm::warningShowsHeaderAsText()
{
    TUserImport import;
    import.lines = QStringList{"LOGIN_NAME,PASSWORD,<b>Bold</b> & <img src=x>", "ann,Larkspur-19,x"};
    TUserImportOptionsForm form(nullptr);
    form.fillPreview(import);
    const auto *warning = form.findChild<QLabel *>(QStringLiteral("lblWarning"));
    // The format is set explicitly: in the automatic mode a QLabel guesses from the text whether
    // it is markup.
    QCOMPARE(warning->textFormat(), Qt::RichText);
    QTextDocument document;
    document.setHtml(warning->text());
    // The header comes back character for character only if it was escaped; unescaped, the bold
    // tags would vanish and the image tag would turn into an object.
    QCOMPARE(document.toPlainText(), QStringLiteral("Unknown column header '<b>Bold</b> & <img src=x>'."));
    QVERIFY(warning->text().startsWith(QStringLiteral("<html><body><font color=\"red\">")));
    QVERIFY(!form.findChild<QPushButton *>(QStringLiteral("btnImport"))->isEnabled());
    // The table's cells are plain text: the header row shows the markup as written.
    const auto *table = form.findChild<TTableWidget *>(QStringLiteral("preview"));
    // Row 0 is the header line, because the unknown column makes the header unusable, and column 2
    // is its third field.
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("<b>Bold</b> & <img src=x>"));
}

void tst_UserImportOptionsForm::programs_data()
{
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<QString>("header");
    QTest::addColumn<bool>("defaultYarvela");
    QTest::addColumn<bool>("groupShown");
    QTest::addColumn<bool>("yarvelaChecked");
    QTest::addColumn<bool>("yarvelaEnabled");
    QTest::addColumn<bool>("zentoriaChecked");
    QTest::addColumn<bool>("zentoriaEnabled");

    // The group is hidden here and in the next row, so the test returns before it reads the four
    // checkbox values; they have no effect on the result.
    QTest::newRow("not a cloud session") << false << "LOGIN_NAME,PASSWORD" << true << false << false << true << false
                                         << true;
    QTest::newRow("cloud, both columns") << true << "LOGIN_NAME,PASSWORD,YARVELA,ZENTORIA" << true << false << true
                                         << false << true << false;
    // The lower-case name counts as the column. The file then decides for each student, so the
    // yarvela box is disabled, while its tick still follows the default. The zentoria box has no
    // column and stays open to choice.
    QTest::newRow("cloud, a yarvela column") << true << "LOGIN_NAME,PASSWORD,yarvela" << true << true << true << false
                                             << true << true;
    // The mirror case, with the default off: yarvela is unticked but can be changed, zentoria is
    // ticked and locked.
    QTest::newRow("cloud, a zentoria column") << true << "LOGIN_NAME,PASSWORD,ZENTORIA" << false << true << false
                                              << true << true << false;
    QTest::newRow("cloud, neither column") << true << "LOGIN_NAME,PASSWORD" << false << true << false << true << true
                                           << true;
}

void tst_UserImportOptionsForm::programs()
{
    QFETCH(bool, cloud);
    QFETCH(QString, header);
    QFETCH(bool, defaultYarvela);
    QFETCH(bool, groupShown);
    QFETCH(bool, yarvelaChecked);
    QFETCH(bool, yarvelaEnabled);
    QFETCH(bool, zentoriaChecked);
    QFETCH(bool, zentoriaEnabled);

    // Set before the form is built and filled, so both steps see the same kind of session.
    TProgramSettings::instance()->mDatabaseCloud = cloud;
    TUserImport import;
    import.lines = QStringList{header};
    import.defaultYarvela = defaultYarvela;
    TUserImportOptionsForm form(nullptr);
    form.fillPreview(import);
    form.show();
    QCOMPARE(form.findChild<QGroupBox *>(QStringLiteral("groupAllowedPrograms"))->isVisible(), groupShown);
    // Nothing inside a hidden group is on offer to the teacher, so its boxes are not compared.
    if (!groupShown)
        return;
    const auto *yarvela = form.findChild<QCheckBox *>(QStringLiteral("yarvela"));
    const auto *zentoria = form.findChild<QCheckBox *>(QStringLiteral("zentoria"));
    QCOMPARE(yarvela->isChecked(), yarvelaChecked);
    QCOMPARE(yarvela->isEnabled(), yarvelaEnabled);
    QCOMPARE(zentoria->isChecked(), zentoriaChecked);
    QCOMPARE(zentoria->isEnabled(), zentoriaEnabled);
}

void tst_UserImportOptionsForm::importCopiesOptions_data()
{
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<bool>("withClasses");
    QTest::addColumn<int>("defaultClass");   // after the import
    QTest::addColumn<bool>("defaultYarvela"); // after the import

    // The action unticks yarvela in every row. A local session ignores that and keeps true; the
    // cloud session below takes over false.
    QTest::newRow("local session") << false << true << 6 << true;
    QTest::newRow("cloud session") << true << true << 6 << false;
    // Without classes the combo box has no entry 6 to select, so the import keeps class 1.
    QTest::newRow("no class to choose keeps the default") << false << false << 1 << true;
}

void tst_UserImportOptionsForm::importCopiesOptions()
{
    QFETCH(bool, cloud);
    QFETCH(bool, withClasses);
    QFETCH(int, defaultClass);
    QFETCH(bool, defaultYarvela);

    TProgramSettings::instance()->mDatabaseCloud = cloud;
    TUserImport import;
    if (withClasses)
        import.classes = Classes;
    import.lines = QStringList{"LOGIN_NAME,PASSWORD", "ann,Larkspur-19"};
    // Written by the action while the dialog runs and read after it has closed; it stays false if
    // the action never ran or the window did not appear.
    bool exposed = false;
    onModalForm([&](TUserImportOptionsForm *form) {
        // The simulated click needs a window that is really on screen, so the action waits for it
        // first.
        exposed = QTest::qWaitForWindowExposed(form);
        auto *classes = form->findChild<TComboBox *>(QStringLiteral("classes"));
        // 6 is the class number, not a position in the list; Band is the third entry.
        classes->setCurrentValue(6);
        form->findChild<QCheckBox *>(QStringLiteral("mustChangePassword"))->setChecked(true);
        form->findChild<QCheckBox *>(QStringLiteral("showCorrectFeedback"))->setChecked(false);
        form->findChild<QCheckBox *>(QStringLiteral("yarvela"))->setChecked(false);
        // The click accepts the form, which ends the modal loop and lets showOptionsDialog return
        // true.
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("btnImport")), Qt::LeftButton);
    });
    QVERIFY(import.showOptionsDialog(nullptr));
    QVERIFY(exposed);
    QCOMPARE(import.defaultClass, defaultClass);
    QCOMPARE(import.defaultYarvela, defaultYarvela);
    // The action does not touch the zentoria box, so the import's own default must come through
    // unchanged.
    QVERIFY(import.defaultZentoria);
    QVERIFY(import.mustChangePassword);
    QVERIFY(!import.showCorrectFeedback);
    QVERIFY(!import.useInstrumentForDrills);
}

// The title bar's close button rejects the form, and the import keeps its options.
void tst_UserImportOptionsForm::closingKeepsOptions()
{
    TUserImport import;
    import.classes = Classes;
    import.lines = QStringList{"LOGIN_NAME,PASSWORD", "ann,Larkspur-19"};
    onModalForm([](TUserImportOptionsForm *form) {
        // Both options are changed before closing; with untouched widgets the checks below could
        // not tell a kept option from a copied one.
        form->findChild<TComboBox *>(QStringLiteral("classes"))->setCurrentValue(6);
        form->findChild<QCheckBox *>(QStringLiteral("mustChangePassword"))->setChecked(true);
        form->close();
    });
    QVERIFY(!import.showOptionsDialog(nullptr));
    QCOMPARE(import.defaultClass, 1);
    QVERIFY(!import.mustChangePassword);
}

// Escape leaves the form open; the form goes only when closed.
void tst_UserImportOptionsForm::escapeDoesNotClose()
{
    TUserImport import;
    import.lines = QStringList{"LOGIN_NAME,PASSWORD"};
    bool openAfterEscape = false;
    onModalForm([&](TUserImportOptionsForm *form) {
        // QDialog by default rejects on Escape, so the form has to hold this key back.
        QTest::keyClick(form, Qt::Key_Escape);
        // Recorded before close, since the form is hidden afterwards whatever Escape did.
        openAfterEscape = form->isVisible();
        form->close();
    });
    QVERIFY(!import.showOptionsDialog(nullptr));
    QVERIFY(openAfterEscape);
}

// The form as a teacher sees a file with an unknown column: the warning drawn in red above
// the preview, the Import button greyed. Saved beside the program on the X server runs.
void tst_UserImportOptionsForm::pictureOfWarning()
{
    TUserImport import;
    import.classes = Classes;
    import.lines = QStringList{"LOGIN_NAME,PASSWORD,NICKNAME", "ann,Larkspur-19,Annie", "bob,Sunflower-73,Bobby"};
    TUserImportOptionsForm form(nullptr);
    form.fillPreview(import);
    form.show();
    // Waits until the window is on screen, so that the picture is taken of a form already laid
    // out.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage picture = form.grab().toImage();
    const QString suffix = kdScreenshotSuffix();
    // An empty suffix means that no file is written; the colour check below runs either way.
    if (!suffix.isEmpty())
        QVERIFY(picture.save(QDir(QCoreApplication::applicationDirPath())
                                 .filePath(QStringLiteral("user_import_options_warning%1.png").arg(suffix))));
    const auto *warning = form.findChild<QLabel *>(QStringLiteral("lblWarning"));
    // The picture is measured in device pixels, the widgets in logical ones. At a ratio of 2, a
    // label at (10, 40) sized 300 by 20 covers 600 by 40 pixels from (20, 80).
    const qreal ratio = picture.devicePixelRatio();
    // mapTo gives the position relative to the form, which is what the picture shows, whatever
    // widgets lie between the label and the form.
    const QRect area(warning->mapTo(&form, QPoint(0, 0)) * ratio, warning->size() * ratio);
    int red = 0;
    // QRect's bottom and right are the last pixels inside the rectangle, so the loops include
    // them.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor colour = picture.pixelColor(x, y);
            // Adds 1 for a clearly red pixel. Pure red (255, 0, 0) counts; white fails on green
            // and blue, black on red, and a half-blended edge such as (255, 128, 128) is left out.
            red += colour.red() > 150 && colour.green() < 100 && colour.blue() < 100 ? 1 : 0;
        }
    }
    // Asks for more than 20 pixels so that a few stray ones do not pass for drawn text; a failure
    // prints the count.
    QVERIFY2(red > 20, qPrintable(QString::number(red)));
    QVERIFY(!form.findChild<QPushButton *>(QStringLiteral("btnImport"))->isEnabled());
}

// Supplies main with the QApplication that widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_UserImportOptionsForm)
#include "tst_user_import_options_form.moc"
