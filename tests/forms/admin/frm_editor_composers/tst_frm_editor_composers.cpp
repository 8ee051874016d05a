// The composer editor on copies of the packaged database: what it shows of supplied and own
// composers, how the age follows the dates, what a close stores, what supplied composers keep
// whatever happens in memory, a write that fails part-way (which leaves the table as it was
// and the edits pending for the next close), and the modal dialog that runs the editor.

#include "application/session/app_session.h"
#include "content/country.h"
#include "content/files/content_file_data.h"
#include "content/reference/composer.h"
#include "core/task_result.h"
#include "forms/admin/admin_form_koldar.h"
#include "forms/admin/frm_editor_composers.h"
#include "packaged_test_database.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"
#include "widget/value/list_widget.h"

#include <QtCore/QPointer>
#include <QtGui/QCloseEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

constexpr int Bach = 4;
constexpr int Ownby = 1900001;
constexpr int Byown = 1900002;
constexpr int Unplaced = 1900003;

// Composers of the school's own: one alive, one deceased, one without dates whose period
// and country the lists do not hold; and a trigger that refuses a composer named "Refused",
// as a failing write part-way through a save.
const QStringList Fixture = {
    QStringLiteral("INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, DATE_BIRTH, DATE_DEATH, MUSIC_PERIOD, "
                   "EDITABLE, URL, COUNTRY_BIRTH) VALUES (1900001, 'Anna', 'Ownby', '1950-05-01', NULL, 6, 1, "
                   "'https://example.org/ownby', 'GB')"),
    QStringLiteral("INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, DATE_BIRTH, DATE_DEATH, MUSIC_PERIOD, "
                   "EDITABLE, URL, COUNTRY_BIRTH) VALUES (1900002, 'Bert', 'Byown', '1900-01-10', '1980-03-02', 6, 1, "
                   "'', 'DE')"),
    QStringLiteral("INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, MUSIC_PERIOD, EDITABLE, URL, "
                   "COUNTRY_BIRTH) VALUES (1900003, '', 'Unplaced', 99, 1, '', 'XX')"),
    QStringLiteral("CREATE EXCEPTION E_TEST_REFUSED 'refused by the test'"),
    QStringLiteral("CREATE TRIGGER T_TEST_REFUSE_COMPOSER FOR C_COMPOSER BEFORE INSERT AS BEGIN "
                   "IF (NEW.NAME_LAST = 'Refused') THEN EXCEPTION E_TEST_REFUSED; END"),
};

const QString ComposerTable = QStringLiteral(
    "SELECT COMPOSER_NUM, NAME_FIRST, NAME_LAST, DATE_BIRTH, DATE_DEATH, MUSIC_PERIOD, EDITABLE, URL, COUNTRY_BIRTH, "
    "IIF(UUID IS NULL, 'no uuid', 'uuid') FROM C_COMPOSER ORDER BY COMPOSER_NUM");

} // namespace

class TstFrmEditorComposers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void shownStates_data();
    void shownStates();
    void ageFollowsTheDates_data();
    void ageFollowsTheDates();
    void dateFormatShowsFourDigitYears_data();
    void dateFormatShowsFourDigitYears();
    void editedComposerIsStoredAndShownAgain();
    void uncheckingDeceasedClearsTheDeathDate();
    void composerWithoutBirthDateKeepsNone();
    void unknownPeriodAndCountrySurvive();
    void takingEveryComposerChangesNothing();
    void newComposerIsStored();
    void composerInsertedAndDeletedLeavesNoRow();
    void suppliedComposerIsNotDeleted();
    void ownComposerIsDeleted();
    void emptyListOpensWithNoRow();
    void suppliedComposersAreCheckedBeforeTheWrite_data();
    void suppliedComposersAreCheckedBeforeTheWrite();
    void failedSaveLeavesNothingHalfWritten();
    void dialogRunsTheEditorAndSavesOnClose();

private:
    bool openEditor();
    void reopenEditor();
    void answerBoxes();
    QStringList table() const { return TPackagedTestDatabase::rows(mDatabase, ComposerTable); }
    QStringList row(int composerNum) const
    {
        return TPackagedTestDatabase::rows(
            mDatabase, QString(ComposerTable)
                           .replace(QLatin1String("ORDER BY"),
                                    QStringLiteral("WHERE COMPOSER_NUM = %1 ORDER BY").arg(composerNum)));
    }
    template<class T = QWidget>
    T *child(const char *name) const
    {
        return mEditor->findChild<T *>(QString::fromLatin1(name));
    }
    TListWidget *composers() const { return child<TListWidget>("lwComposers"); }
    QLineEdit *edit(const char *name) const { return child<QLineEdit>(name); }
    QDateEdit *date(const char *name) const { return child<QDateEdit>(name); }
    TComboBox *combo(const char *name) const { return child<TComboBox>(name); }
    QCheckBox *deceased() const { return child<QCheckBox>("deceased"); }
    void click(const char *button) const { child<QToolButton>(button)->click(); }
    void setDeceased(bool on) const
    {
        if (deceased()->isChecked() != on)
            deceased()->click();
    }
    int currentComposer() const
    {
        return composers()->currentItem() ? composers()->itemValue(composers()->currentItem()) : 0;
    }
    bool selectComposer(int composerNum) const
    {
        const int row = composers()->rowOfValue(composerNum);
        if (row < 0)
            return false;
        composers()->setCurrentRow(row);
        QCoreApplication::processEvents();
        return currentComposer() == composerNum;
    }
    bool close() const
    {
        QCloseEvent event;
        QCoreApplication::sendEvent(mEditor.get(), &event);
        return event.isAccepted();
    }

    std::unique_ptr<TPackagedTestDatabase> mDatabases;
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<TfrmEditorComposers> mEditor;
    // Every box shown, as "kind: text" and " | detail" when it has one; questions are
    // answered Yes.
    QStringList mBoxes;
};

void TstFrmEditorComposers::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

bool TstFrmEditorComposers::openEditor()
{
    mDatabases = std::make_unique<TPackagedTestDatabase>(QStringLiteral("editor-composers"));
    mDatabase = mDatabases->open(Fixture);
    if (!mDatabase.isOpen())
        return false;
    TTaskResult result;
    if (!TComposerData::instance()->readDB(result, mDatabase) || !TCountryList::instance().readDB(result, mDatabase)
        || !TContentFileData::instance()->readDB(result, mDatabase, std::nullopt, kctAll)) {
        qWarning().noquote() << result.fullMessage();
        return false;
    }
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    reopenEditor();
    return true;
}

void TstFrmEditorComposers::reopenEditor()
{
    mEditor.reset();
    mEditor = std::make_unique<TfrmEditorComposers>(mSession.get(), nullptr);
}

void TstFrmEditorComposers::answerBoxes()
{
    TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        mBoxes.append(asked.kind + QStringLiteral(": ") + asked.text
                      + (asked.detail.isEmpty() ? QString() : QStringLiteral(" | ") + asked.detail));
        return asked.kind == QLatin1String("question") ? QMessageBox::Yes : QMessageBox::Ok;
    });
}

void TstFrmEditorComposers::init()
{
    mBoxes.clear();
    answerBoxes();
    QVERIFY(openEditor());
}

void TstFrmEditorComposers::cleanup()
{
    TScriptedAnswers::clear();
    mEditor.reset();
    mSession.reset();
    mDatabase = QSqlDatabase();
    mDatabases.reset();
    TContentFileData::instance()->clear();
}

void TstFrmEditorComposers::shownStates_data()
{
    QTest::addColumn<int>("composerNum");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("iso");
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("death");
    QTest::addColumn<QString>("age");
    QTest::newRow("supplied") << Bach << false << "Johann Sebastian" << "Johann Sebastian Bach" << "Baroque" << "DE"
                              << QDate(1685, 3, 31) << QDate(1750, 7, 28) << "65";
    QTest::newRow("own, deceased") << Byown << true << "Bert" << "Bert Byown" << "Twentieth century" << "DE"
                                   << QDate(1900, 1, 10) << QDate(1980, 3, 2) << "80";
    QTest::newRow("own, alive") << Ownby << true << "Anna" << "Anna Ownby" << "Twentieth century" << "GB"
                                << QDate(1950, 5, 1) << QDate()
                                << QString::number(QDate(1950, 5, 1).daysTo(QDate::currentDate()) / 365);
}

void TstFrmEditorComposers::shownStates()
{
    QFETCH(int, composerNum);
    QFETCH(bool, editable);
    QFETCH(QString, first);
    QFETCH(QString, full);
    QFETCH(QString, period);
    QFETCH(QString, iso);
    QFETCH(QDate, birth);
    QFETCH(QDate, death);
    QFETCH(QString, age);
    QVERIFY(selectComposer(composerNum));
    QCOMPARE(edit("leNameFirst")->text(), first);
    QCOMPARE(edit("leNameFull")->text(), full);
    QCOMPARE(combo("period")->currentText(), period);
    QCOMPARE(combo("country")->currentIndex(), TCountryList::instance().indexOfIso(iso));
    QCOMPARE(combo("country")->currentText(), TCountryList::instance().findIso(iso)->printableCountryName);
    QCOMPARE(date("dateBirth")->date(), birth);
    QCOMPARE(deceased()->isChecked(), death.isValid());
    QCOMPARE(date("dateDeath")->isHidden(), !death.isValid());
    if (death.isValid())
        QCOMPARE(date("dateDeath")->date(), death);
    QCOMPARE(edit("leAge")->text(), age);
    for (const char *input : {"leNameFirst", "leNameLast", "dateBirth", "deceased", "leURL", "period", "country"})
        QVERIFY2(child(input)->isEnabled() == editable, input);
    QCOMPARE(date("dateDeath")->isEnabled(), editable && death.isValid());
    QVERIFY(!edit("leNameFull")->isEnabled() && !edit("leAge")->isEnabled());
    QCOMPARE(edit("leNameLast")->maxLength(), 100);
    QCOMPARE(edit("leURL")->maxLength(), 400);
    QCOMPARE(combo("period")->itemText(0), QStringLiteral("Not applicable"));
    QCOMPARE(date("dateBirth")->minimumDate(), QDate(100, 1, 1));
    QCOMPARE(date("dateDeath")->minimumDate(), QDate(100, 1, 1));
    QVERIFY(mBoxes.isEmpty());
}

void TstFrmEditorComposers::ageFollowsTheDates_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("death");
    QTest::addColumn<bool>("isDeceased");
    QTest::addColumn<QString>("age");
    const QDate today = QDate::currentDate();
    QTest::newRow("alive: counted to today") << today.addDays(-(30 * 365 + 5)) << QDate(2000, 1, 1) << false << "30";
    QTest::newRow("alive: a day short of a 365-day year") << today.addDays(-364) << QDate() << false << "0";
    QTest::newRow("deceased: 365 days") << QDate(2000, 1, 1) << QDate(2000, 12, 31) << true << "1";
    QTest::newRow("deceased: 364 days") << QDate(2000, 1, 1) << QDate(2000, 12, 30) << true << "0";
    QTest::newRow("deceased: a century of 365-day years")
        << QDate(1900, 1, 1) << QDate(2000, 1, 1) << true << "100";
    QTest::newRow("death before birth by less than a year") << QDate(2000, 6, 1) << QDate(2000, 1, 1) << true << "0";
    QTest::newRow("death before birth by a year") << QDate(2001, 1, 1) << QDate(1999, 12, 31) << true << "---";
}

void TstFrmEditorComposers::ageFollowsTheDates()
{
    QFETCH(QDate, birth);
    QFETCH(QDate, death);
    QFETCH(bool, isDeceased);
    QFETCH(QString, age);
    QVERIFY(selectComposer(Ownby));
    // Either order of setting the dates and the box ends in the same age.
    setDeceased(isDeceased);
    date("dateBirth")->setDate(birth);
    if (death.isValid())
        date("dateDeath")->setDate(death);
    QCOMPARE(edit("leAge")->text(), age);
    QCOMPARE(date("dateDeath")->isHidden(), !isDeceased);
    setDeceased(!isDeceased);
    setDeceased(isDeceased);
    QCOMPARE(edit("leAge")->text(), age);
    QVERIFY(selectComposer(Byown));
    QVERIFY(selectComposer(Ownby));
    QCOMPARE(edit("leAge")->text(), age);
}

void TstFrmEditorComposers::dateFormatShowsFourDigitYears_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("format");
    QTest::newRow("month/day/two-digit year") << QLocale(QLocale::English, QLocale::UnitedStates) << "M/d/yyyy";
    QTest::newRow("day.month.two-digit year") << QLocale(QLocale::German, QLocale::Germany) << "dd.MM.yyyy";
    // A format with a four-digit year stays as the date edit has it.
    QTest::newRow("four-digit year") << QLocale(QLocale::English, QLocale::UnitedKingdom) << QString();
}

void TstFrmEditorComposers::dateFormatShowsFourDigitYears()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, format);
    QLocale::setDefault(locale);
    const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
    if (format.isEmpty()) {
        QVERIFY2(shortFormat.contains(QLatin1String("yyyy")), qPrintable(shortFormat));
        format = QDateEdit().displayFormat();
    } else {
        QVERIFY2(!shortFormat.contains(QLatin1String("yyyy")), qPrintable(shortFormat));
    }
    reopenEditor();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(date("dateBirth")->displayFormat(), format);
    QCOMPARE(date("dateDeath")->displayFormat(), format);
    QVERIFY(selectComposer(Bach));
    QVERIFY2(date("dateBirth")->text().contains(QLatin1String("1685")), qPrintable(date("dateBirth")->text()));
}

void TstFrmEditorComposers::editedComposerIsStoredAndShownAgain()
{
    QVERIFY(selectComposer(Ownby));
    QLineEdit *first = edit("leNameFirst");
    first->selectAll();
    QTest::keyClicks(first, QStringLiteral("Annie"));
    QCOMPARE(composers()->currentItem()->text(), QStringLiteral("Ownby, Annie"));
    QCOMPARE(edit("leNameFull")->text(), QStringLiteral("Annie Ownby"));
    // Blanks typed at the end show in the row and are trimmed in the record.
    QTest::keyClicks(first, QStringLiteral("  "));
    QCOMPARE(composers()->currentItem()->text(), QStringLiteral("Ownby, Annie  "));
    QLineEdit *last = edit("leNameLast");
    last->selectAll();
    QTest::keyClicks(last, QStringLiteral("Ownbey"));
    QCOMPARE(composers()->currentItem()->text(), QStringLiteral("Ownbey, Annie  "));
    QCOMPARE(edit("leNameFull")->text(), QStringLiteral("Annie   Ownbey"));
    QVERIFY(!TComposerData::instance()->findByNum(Ownby)->modified());
    combo("period")->setCurrentValue(5);
    combo("country")->setCurrentIndex(TCountryList::instance().indexOfIso(QStringLiteral("FR")));
    edit("leURL")->setText(QStringLiteral(" https://example.org/ownbey "));
    date("dateBirth")->setDate(QDate(1951, 6, 2));
    setDeceased(true);
    QVERIFY(!date("dateDeath")->isHidden() && date("dateDeath")->isEnabled());
    date("dateDeath")->setDate(QDate(2020, 2, 29));
    QCOMPARE(edit("leAge")->text(), QStringLiteral("68"));
    QVERIFY(selectComposer(Byown));
    QVERIFY(close());
    QVERIFY2(mBoxes.isEmpty(), qPrintable(mBoxes.join(QLatin1Char('\n'))));
    // A written composer of the school's has a UUID from then on.
    QCOMPARE(row(Ownby), QStringList{"1900001|Annie|Ownbey|1951-06-02|2020-02-29|5|1|https://example.org/ownbey|FR|uuid"});

    TTaskResult result;
    QVERIFY(TComposerData::instance()->readDB(result, mDatabase));
    reopenEditor();
    QVERIFY(selectComposer(Ownby));
    QCOMPARE(composers()->currentItem()->text(), QStringLiteral("Ownbey, Annie"));
    QCOMPARE(combo("period")->currentValue(), 5);
    QCOMPARE(combo("country")->currentIndex(), TCountryList::instance().indexOfIso(QStringLiteral("FR")));
    QCOMPARE(edit("leURL")->text(), QStringLiteral("https://example.org/ownbey"));
    QCOMPARE(date("dateDeath")->date(), QDate(2020, 2, 29));
    QCOMPARE(edit("leAge")->text(), QStringLiteral("68"));
}

void TstFrmEditorComposers::uncheckingDeceasedClearsTheDeathDate()
{
    QVERIFY(selectComposer(Byown));
    setDeceased(false);
    QVERIFY(date("dateDeath")->isHidden());
    QCOMPARE(edit("leAge")->text(), QString::number(QDate(1900, 1, 10).daysTo(QDate::currentDate()) / 365));
    QVERIFY(selectComposer(Ownby));
    QVERIFY(close());
    QCOMPARE(row(Byown), QStringList{"1900002|Bert|Byown|1900-01-10|<null>|6|1||DE|uuid"});
}

void TstFrmEditorComposers::composerWithoutBirthDateKeepsNone()
{
    const QStringList before = row(Unplaced);
    QVERIFY(selectComposer(Byown));
    QVERIFY(selectComposer(Unplaced));
    // The edit still shows the date of the composer shown before, which is not this one's:
    // no age is counted from it and leaving the composer stores no birth date.
    QCOMPARE(date("dateBirth")->date(), QDate(1900, 1, 10));
    QVERIFY(!deceased()->isChecked());
    QCOMPARE(edit("leAge")->text(), QStringLiteral("---"));
    QVERIFY(selectComposer(Ownby));
    QVERIFY(!TComposerData::instance()->findByNum(Unplaced)->modified());
    // A date the teacher sets is the composer's.
    QVERIFY(selectComposer(Unplaced));
    date("dateBirth")->setDate(QDate(1890, 2, 3));
    QCOMPARE(edit("leAge")->text(), QString::number(QDate(1890, 2, 3).daysTo(QDate::currentDate()) / 365));
    QVERIFY(close());
    QCOMPARE(row(Unplaced), QStringList{"1900003||Unplaced|1890-02-03|<null>|99|1||XX|uuid"});
    QVERIFY(before != row(Unplaced));
}

void TstFrmEditorComposers::unknownPeriodAndCountrySurvive()
{
    QVERIFY(selectComposer(Unplaced));
    QCOMPARE(combo("period")->currentIndex(), -1);
    QCOMPARE(combo("country")->currentIndex(), -1);
    QCOMPARE(edit("leNameFull")->text(), QStringLiteral("Unplaced"));
    edit("leURL")->setText(QStringLiteral("https://example.org/unplaced"));
    QVERIFY(close());
    const QStringList stored = row(Unplaced);
    QCOMPARE(stored.size(), 1);
    const QStringList values = stored.first().split(QLatin1Char('|'));
    QCOMPARE(values.at(5), QStringLiteral("99"));
    QCOMPARE(values.at(7), QStringLiteral("https://example.org/unplaced"));
    QCOMPARE(values.at(8), QStringLiteral("XX"));
}

void TstFrmEditorComposers::takingEveryComposerChangesNothing()
{
    const QStringList before = table();
    for (int index = 0; index < composers()->count(); ++index) {
        composers()->setCurrentRow(index);
        QCoreApplication::processEvents();
        QCOMPARE(composers()->currentRow(), index);
    }
    for (const QSharedPointer<TComposerItem> &composer : std::as_const(*TComposerData::instance()))
        QVERIFY2(!composer->modified(), qPrintable(composer->displayName(false)));
    QVERIFY(close());
    QVERIFY(mBoxes.isEmpty());
    QCOMPARE(table(), before);
}

void TstFrmEditorComposers::newComposerIsStored()
{
    const int rows = composers()->count();
    click("btnInsertComposer");
    QVERIFY(mBoxes.isEmpty());
    QCOMPARE(composers()->count(), rows + 1);
    QCOMPARE(composers()->currentRow(), rows);
    QCOMPARE(composers()->currentItem()->text(), QStringLiteral(" < Last Name > ,  < First Name > "));
    QCOMPARE(edit("leNameFirst")->selectedText(), QStringLiteral(" < First Name > "));
    QCOMPARE(combo("period")->currentIndex(), -1);
    QCOMPARE(edit("leAge")->text(), QStringLiteral("---"));
    QVERIFY(edit("leNameFirst")->isEnabled());
    const int composerNum = currentComposer();
    QVERIFY(composerNum >= 1000000);
    edit("leNameFirst")->clear();
    edit("leNameLast")->setText(QStringLiteral("Newman "));
    QVERIFY(selectComposer(Ownby));
    QVERIFY(close());
    QVERIFY2(mBoxes.isEmpty(), qPrintable(mBoxes.join(QLatin1Char('\n'))));
    // The period not chosen is stored as none, and so is the birth date the teacher did not
    // set; a composer of the school's gets a UUID.
    QCOMPARE(row(composerNum),
             QStringList{QStringLiteral("%1||Newman|<null>|<null>|<null>|1||<null>|uuid").arg(composerNum)});
}

void TstFrmEditorComposers::composerInsertedAndDeletedLeavesNoRow()
{
    const QStringList before = table();
    click("btnInsertComposer");
    const int composerNum = currentComposer();
    QVERIFY(composerNum >= 1000000);
    click("btnDeleteComposer");
    QCOMPARE(mBoxes,
             QStringList{"question: Are you sure you wish to delete the composer ' < First Name >   < Last Name > '?"});
    QVERIFY(currentComposer() != composerNum);
    QVERIFY(close());
    QCOMPARE(table(), before);
    QVERIFY(!TComposerData::instance()->findByNum(composerNum));
}

void TstFrmEditorComposers::suppliedComposerIsNotDeleted()
{
    const QStringList before = table();
    QVERIFY(selectComposer(Bach));
    click("btnDeleteComposer");
    QCOMPARE(mBoxes, QStringList{"warning: You may not delete the composer 'Johann Sebastian Bach'."});
    QCOMPARE(currentComposer(), Bach);
    QVERIFY(!TComposerData::instance()->findByNum(Bach)->deletedFlag());
    QVERIFY(close());
    QCOMPARE(table(), before);
}

void TstFrmEditorComposers::ownComposerIsDeleted()
{
    QVERIFY(selectComposer(Byown));
    // Edits since it was shown are not taken.
    edit("leNameLast")->setText(QStringLiteral("Changed"));
    const int rows = composers()->count();
    click("btnDeleteComposer");
    QCOMPARE(mBoxes, QStringList{"question: Are you sure you wish to delete the composer 'Bert Byown'?"});
    QCOMPARE(composers()->count(), rows - 1);
    QVERIFY(currentComposer() != Byown);
    QCOMPARE(edit("leNameFull")->text(), TComposerData::instance()->findByNum(currentComposer())->displayName(false));
    QVERIFY(close());
    QCOMPARE(row(Byown), QStringList());
    QVERIFY(!TComposerData::instance()->findByNum(Byown));
}

void TstFrmEditorComposers::emptyListOpensWithNoRow()
{
    TComposerData::instance()->clear();
    reopenEditor();
    QCOMPARE(composers()->count(), 0);
    QVERIFY(!composers()->currentItem());
    QCOMPARE(edit("leNameLast")->text(), QString());
    click("btnDeleteComposer");
    QVERIFY(close());
    QVERIFY(mBoxes.isEmpty());
}

void TstFrmEditorComposers::suppliedComposersAreCheckedBeforeTheWrite_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    const QString changed = QStringLiteral("The supplied composer 'Johann Sebastian Bach' may not be changed.");
    QTest::newRow("last name") << "name" << "The supplied composer 'Johann Sebastian Bachmann' may not be changed.";
    QTest::newRow("death date") << "death" << changed;
    QTest::newRow("period") << "period" << changed;
    QTest::newRow("made editable") << "editable" << changed;
    QTest::newRow("marked deleted") << "deleted" << "You may not delete the composer 'Johann Sebastian Bach'.";
    QTest::newRow("taken out of the list") << "taken" << "The supplied composer numbered 4 may not be removed.";
}

// What the editor's controls never do to a supplied composer, done to the shared record by
// other code while the editor is open: the close writes nothing at all.
void TstFrmEditorComposers::suppliedComposersAreCheckedBeforeTheWrite()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    const QStringList before = table();
    QVERIFY(selectComposer(Ownby));
    edit("leURL")->setText(QStringLiteral("https://example.org/ignored"));
    const QSharedPointer<TComposerData> list = TComposerData::instance();
    const QSharedPointer<TComposerItem> composer = list->findByNum(Bach);
    QVERIFY(composer);
    if (fault == QLatin1String("name"))
        composer->lastName.setText(QStringLiteral("Bachmann"));
    else if (fault == QLatin1String("death"))
        composer->deathDate = QDate(1750, 7, 29);
    else if (fault == QLatin1String("period"))
        composer->musicPeriod = 4;
    else if (fault == QLatin1String("editable"))
        composer->editable = true;
    else if (fault == QLatin1String("deleted"))
        composer->setDeleted();
    else
        list->removeAll(composer);
    composer->setModified();
    QVERIFY(close());
    QCOMPARE(mBoxes, QStringList{QStringLiteral("error: We couldn't save composer details. | ") + reason});
    QCOMPARE(table(), before);
}

void TstFrmEditorComposers::failedSaveLeavesNothingHalfWritten()
{
    const QStringList before = table();
    QVERIFY(selectComposer(Ownby));
    edit("leURL")->setText(QStringLiteral("https://example.org/pending"));
    QVERIFY(selectComposer(Byown));
    click("btnDeleteComposer");
    click("btnInsertComposer");
    const int composerNum = currentComposer();
    edit("leNameLast")->setText(QStringLiteral("Refused"));
    QVERIFY(close());
    QCOMPARE(mBoxes.size(), 2);
    QVERIFY2(mBoxes.last().startsWith(QLatin1String("error: We couldn't save composer details.")),
             qPrintable(mBoxes.last()));
    QVERIFY2(mBoxes.last().contains(QLatin1String("refused by the test")), qPrintable(mBoxes.last()));
    // The update and the removal written before the failing insert went back with it.
    QCOMPARE(table(), before);
    const QSharedPointer<TComposerData> list = TComposerData::instance();
    QVERIFY(list->findByNum(Ownby)->modified());
    QVERIFY(list->findByNum(Byown) && list->findByNum(Byown)->deletedFlag());
    QVERIFY(list->findByNum(composerNum) && list->findByNum(composerNum)->insertedFlag());

    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("DROP TRIGGER T_TEST_REFUSE_COMPOSER")));
    reopenEditor();
    QVERIFY(close());
    QCOMPARE(mBoxes.size(), 2);
    QCOMPARE(TPackagedTestDatabase::value(mDatabase, QStringLiteral("SELECT URL FROM C_COMPOSER WHERE COMPOSER_NUM = %1")
                                                         .arg(Ownby))
                 .toString(),
             QStringLiteral("https://example.org/pending"));
    QCOMPARE(row(Byown), QStringList());
    QCOMPARE(row(composerNum).size(), 1);
    QVERIFY(!list->isModified());
}

void TstFrmEditorComposers::dialogRunsTheEditorAndSavesOnClose()
{
    mEditor.reset();
    QWidget parent;
    QPointer<TAdminFormKoldar> dialog;
    QStringList seen;
    QTimer::singleShot(0, &parent, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *host = qobject_cast<TAdminFormKoldar *>(widget); host && host->isVisible())
                dialog = host;
        }
        if (!dialog)
            return;
        seen << QString::number(dialog->isModal()) << dialog->windowTitle()
             << QString::number(dialog->parentWidget() == &parent);
        auto *editor = qobject_cast<TfrmEditorComposers *>(dialog->content());
        if (!editor) {
            dialog->close();
            return;
        }
        auto *list = editor->findChild<TListWidget *>(QStringLiteral("lwComposers"));
        list->setCurrentRow(list->rowOfValue(Ownby));
        editor->findChild<QLineEdit *>(QStringLiteral("leURL"))->setText(QStringLiteral("https://example.org/dialog"));
        seen << QString::number(dialog->close());
    });
    TfrmEditorComposers::execDialog(mSession.get(), &parent);
    QCOMPARE(seen, (QStringList{"1", " ", "1", "1"}));
    QVERIFY(mBoxes.isEmpty());
    QCOMPARE(TPackagedTestDatabase::value(mDatabase, QStringLiteral("SELECT URL FROM C_COMPOSER WHERE COMPOSER_NUM = %1")
                                                         .arg(Ownby))
                 .toString(),
             QStringLiteral("https://example.org/dialog"));
    QTRY_VERIFY(dialog.isNull());
}

QTEST_MAIN(TstFrmEditorComposers)
#include "tst_frm_editor_composers.moc"
