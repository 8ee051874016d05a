/*
 * Reads, names, lists and writes the composers of the C_COMPOSER table. Built-in composers keep a
 * source name that is translated for display, while editable ones are shown and stored as entered,
 * so reading, retranslating and writing each branch on the editable flag. readDB fills the shared
 * list that the lookups use, and writeDB saves it and drops deleted composers from it.
 */
#include "content/reference/composer.h"

#include "core/record_numbers.h"
#include "database/records/reference_columns.h"
#include "database/sql/sql_query.h"

#include <QtSql/QSqlRecord>

namespace {

const QString composerTable = QStringLiteral("C_COMPOSER");

} // namespace

void TComposerItem::bindValues(TSqlQuery &query, bool deleted) const
{
    // The key is bound in both cases; a deletion needs no other value, so the remaining
    // placeholders are bound only for a record that stays.
    query.bindInt(QStringLiteral(":COMPOSER_NUM"), composerNum);
    if (deleted)
        return;
    // A composer that is not editable writes back the source name, because text() may hold a
    // translation, which would then replace the source in the database.
    query.bindString(QStringLiteral(":NAME_FIRST"), editable ? firstName.text() : firstName.source());
    query.bindString(QStringLiteral(":NAME_LAST"), editable ? lastName.text() : lastName.source());
    query.bindDate(QStringLiteral(":DATE_BIRTH"), birthDate);
    query.bindDate(QStringLiteral(":DATE_DEATH"), deathDate);
    query.bindInt(QStringLiteral(":MUSIC_PERIOD"), musicPeriod, TSqlQuery::nmEmptyIsNull);
    query.bindBool(QStringLiteral(":EDITABLE"), editable);
    query.bindString(QStringLiteral(":URL"), url);
    query.bindString(QStringLiteral(":COUNTRY_BIRTH"), countryOfBirth, TSqlQuery::nmEmptyIsNull);
    TReferenceColumns::bindUuid(query, composerTable, uuid, !isBuiltInNum(composerNum));
}

QString TComposerItem::keyString() const
{
    return QString::number(composerNum);
}

QString TComposerItem::tableName() const
{
    return composerTable;
}

int TComposerItem::ageInYears(const QDate &birth, const QDate &end)
{
    // Without a valid birth date there is no age, and -1 tells this apart from an age of 0.
    if (!birth.isValid())
        return -1;
    // A composer without a valid end date is counted up to today.
    const QDate until = end.isValid() ? end : QDate::currentDate();
    return int(birth.daysTo(until) / 365);
}

int TComposerItem::getNewKey(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    return query.nextTableKey(result, composerTable);
}

QString TComposerItem::displayName(bool lastNameFirst) const
{
    // The last name stands alone here, so that no stray comma or space is joined to it.
    if (firstName.isEmpty())
        return lastName.text();
    if (lastNameFirst)
        return QStringLiteral("%1, %2").arg(lastName.text(), firstName.text());
    return QStringLiteral("%1 %2").arg(firstName.text(), lastName.text());
}

QSharedPointer<TComposerData> TComposerData::instance()
{
    static const QSharedPointer<TComposerData> data(new TComposerData);
    return data;
}

bool TComposerData::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    // Cleared first, so a failed query leaves an empty list rather than the earlier composers.
    clear();
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT * FROM C_COMPOSER ORDER BY COMPOSER_NUM")))
        return false;
    const QSqlRecord columns = query.record();
    auto index = [&columns](const char *name) { return columns.indexOf(QLatin1String(name)); };
    const int number = index("COMPOSER_NUM");
    const int first = index("NAME_FIRST");
    const int last = index("NAME_LAST");
    const int birth = index("DATE_BIRTH");
    const int death = index("DATE_DEATH");
    const int period = index("MUSIC_PERIOD");
    const int url = index("URL");
    const int editable = index("EDITABLE");
    const int country = index("COUNTRY_BIRTH");
    const int uuid = index("UUID");
    while (query.next()) {
        auto composer = QSharedPointer<TComposerItem>::create();
        composer->composerNum = query.valueIntAt(number);
        composer->editable = query.valueBoolAt(editable);
        // Setting a source translates it at once, so an editable composer, whose names are
        // shown and written as the editor set them, takes its names as stored.
        composer->firstName.setSourceUtf8(query.valueByteArrayAt(first), !composer->editable);
        composer->lastName.setSourceUtf8(query.valueByteArrayAt(last), !composer->editable);
        composer->birthDate = query.valueDateAt(birth);
        composer->deathDate = query.valueDateAt(death);
        composer->musicPeriod = query.valueIntAt(period);
        composer->url = query.valueStringAt(url);
        composer->countryOfBirth = query.valueStringAt(country);
        composer->uuid = TReferenceColumns::readUuid(query, uuid);
        append(composer);
    }
    // Brings the names that are not editable into the current language once all rows are loaded;
    // the same call serves a later language change.
    retranslate();
    return true;
}

void TComposerData::retranslate()
{
    for (const auto &composer : std::as_const(*this)) {
        // An editable name has no translation to look up and must stay as the user entered it.
        if (composer->editable)
            continue;
        composer->firstName.retranslate();
        composer->lastName.retranslate();
    }
}

QString TComposerData::composerName(int composerNum, bool lastNameFirst) const
{
    // Composer number 0 stands for "Not applicable" in values(), so numbers up to 0 give an empty
    // name without a search, as does a number that is not found.
    if (composerNum <= 0)
        return QString();
    const auto composer = findComposer(composerNum);
    return composer ? composer->displayName(lastNameFirst) : QString();
}

TIntTextList TComposerData::values(bool lastNameFirst, bool withNotApplicable) const
{
    TIntTextList list;
    // One extra place for the entry that may be inserted at the top.
    list.reserve(size() + 1);
    for (const auto &composer : *this)
        list.add(composer->composerNum, composer->displayName(lastNameFirst));
    list.sortByText();
    // Inserted after the sort, so that it stays first whatever its translated text is.
    if (withNotApplicable)
        list.insert(0, TIntText(0, tr("Not applicable")));
    return list;
}

bool TComposerData::writeDB(TTaskResult &result, TSqlQuery &query)
{
    // Runs from the end because removeAt shifts the later entries down: after removing index 3 of
    // 5, index 4 has already been handled and index 2 has not moved.
    for (qsizetype i = size() - 1; i >= 0; --i) {
        // Holds a shared pointer of its own, so the composer outlives its removal from the list
        // and can still be handed to restoreOnRollback.
        const QSharedPointer<TComposerItem> composer = at(i);
        // Taken before the write, so the removal below does not depend on what writing does to the
        // flag.
        const bool deleted = composer->deletedFlag();
        if (!composer->writeDB(result, query))
            return false;
        if (!deleted)
            continue;
        // Reached only after the record was written successfully. The index and the composer are
        // passed on so that a rollback of the transaction can put the entry back where it was.
        removeAt(i);
        restoreOnRollback(query, i, composer);
    }
    return true;
}
