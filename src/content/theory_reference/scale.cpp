/*
 * Holds the scale library: reading scales from the database, checking and binding them for saving,
 * and turning them into notes to play. TScaleData is the one shared list; the lists made from it
 * by number or by sorting hold the same scale objects, so an edit through one list shows in the
 * others. Built-in scales carry translatable names and descriptions, which readDB translates once
 * all rows are in and which retranslate renews later. Custom scales keep their text as entered.
 */
#include "content/theory_reference/scale.h"

#include "core/record_numbers.h"
#include "core/text/thread_collator.h"
#include "database/records/reference_columns.h"
#include "database/records/same_text_lookup.h"
#include "database/sql/sql_query.h"
#include "sound/midi/midi_play_list.h"

#include <QtSql/QSqlRecord>

namespace {

const QString scaleTable = QStringLiteral("C_SCALE");

} // namespace

void TScale::bindValues(TSqlQuery &query, bool deleted) const
{
    query.bindInt(QStringLiteral(":SCALE_NUM"), scaleNum);
    // A delete needs just the key, so the remaining values are left unbound.
    if (deleted)
        return;
    // The source text is stored, not the translation on show, so saving under another language
    // does not change the record.
    query.bindString(QStringLiteral(":SCALE_NAME"), name.source());
    query.bindString(QStringLiteral(":SCALE_NAME_USER"), customName);
    query.bindString(QStringLiteral(":NOTES_MP"), notes);
    query.bindString(QStringLiteral(":SCALE_DESC"), description.source());
    query.bindBool(QStringLiteral(":EDITABLE"), editable);
    query.bindBool(QStringLiteral(":ENHARMONIC_NOTE_ENTRY"), enharmonicEntry);
    query.bindInt(QStringLiteral(":SOLFEGE_BASE_DEGREE"), baseDegreeNum);
    query.bindInt(QStringLiteral(":TONALITY"), tonality);
    // Custom scales pass true as the last argument, built-in ones false. The call may fill uuid,
    // which is why that field is mutable in this const method.
    TReferenceColumns::bindUuid(query, scaleTable, uuid, !isBuiltInNum(scaleNum));
}

QString TScale::keyString() const
{
    return QString::number(scaleNum);
}

QString TScale::tableName() const
{
    return scaleTable;
}

int TScale::getNewKey(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    return query.nextTableKey(result, scaleTable);
}

int TScale::nameMaxLength(const QSqlDatabase &database)
{
    return TReferenceColumns::maxLength(database, scaleTable, QStringLiteral("SCALE_NAME"));
}

QString TScale::check(const QSqlDatabase &database) const
{
    // The name is tested first because the later messages quote it.
    const QString scaleName = name.text();
    if (scaleName.isEmpty())
        return tr("Each scale must have a name!");
    TMidiPlayList parsed;
    // The notes are judged as parsed, not as typed: text that yields no notes counts as empty.
    parsed.appendNoteString(notes, false);
    if (parsed.isEmpty())
        return tr("The scale '%1' has no notes!").arg(scaleName);
    if (!parsed.isAscending())
        return tr("Scales must be ascending only.  Please check this scale: %1").arg(scaleName);
    const int maxLength = TReferenceColumns::maxLength(database, scaleTable, QStringLiteral("SCALE_DESC"));
    const qsizetype excess = description.length() - maxLength;
    // A limit of 0 or less switches the length test off. With a limit of 200, a description of 203
    // characters is reported as 3 too many.
    if (maxLength > 0 && excess >= 1)
        return tr("The scale '%1' description is too long - you have %2 characters too many.")
            .arg(scaleName)
            .arg(excess);
    return QString();
}

QString TScale::displayName() const
{
    return customName.isEmpty() ? name.text() : customName;
}

QString TScale::nameText(int column) const
{
    return column == 1 ? customName : name.text();
}

void TScale::setNameText(int column, const QString &text)
{
    if (column == 1)
        customName = text;
    else if (column == 0)
        name.setText(text);
}

void TScale::toNotation(TMidiPlayList &list, int direction) const
{
    // The melodic minor comes down with other notes than it goes up, so its descent is written
    // out. Reversing or mirroring the ascending string would keep the raised sixth and seventh.
    if (scaleNum == MelodicMinorNum && direction != 0) {
        list.setNoteString(notes + QStringLiteral("GFEDC<BA"), true);
    } else {
        list.setNoteString(notes, true);
        if (direction == 1)
            list.reverse();
        else if (direction == 2)
            list.appendMirror();
    }
    // Comes last so that the notes added for the way down get the same duration.
    list.replaceDurations(4);
}

int TScaleList::countMissingIn(const TScaleList &other) const
{
    int missing = 0;
    for (const auto &scale : *this) {
        // Works by number, so a scale with the same name but another number counts as missing.
        if (!other.findScale(scale->scaleNum))
            ++missing;
    }
    return missing;
}

QSharedPointer<TScale> TScaleList::findScale(int scaleNum) const
{
    for (const auto &scale : *this) {
        if (scale->scaleNum == scaleNum)
            return scale;
    }
    return {};
}

TScaleList TScaleList::fromNums(const QList<int> &nums) const
{
    TScaleList list;
    // The result follows the order of nums: unknown numbers are left out, and a number given twice
    // puts the same scale in twice.
    for (const int number : nums) {
        if (const auto scale = findScale(number))
            list.append(scale);
    }
    return list;
}

qsizetype TScaleList::indexOfSameName(qsizetype index) const
{
    return indexOfSameText(*this, index, [](const TScale &scale) { return scale.name.text(); });
}

QList<int> TScaleList::nums() const
{
    QList<int> numbers;
    for (const auto &scale : *this)
        numbers.append(scale->scaleNum);
    return numbers;
}

TScaleList TScaleList::sorted() const
{
    // Copies the list of pointers, not the scales, so the order of this list stays as it was.
    TScaleList list = *this;
    sortByCollatedText(list, [](const QSharedPointer<TScale> &scale) { return scale->name.text(); });
    return list;
}

QSharedPointer<TScaleData> TScaleData::instance()
{
    static const QSharedPointer<TScaleData> data(new TScaleData);
    return data;
}

bool TScaleData::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    // Emptied before the query, so a failed read leaves an empty library. Scales held elsewhere
    // through shared pointers live on but are no longer the library's records.
    clear();
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("select * from c_scale c order by scale_num")))
        return false;
    const QSqlRecord columns = query.record();
    // With "select *" the column positions depend on the table, so they are looked up by name once
    // before the loop.
    auto index = [&columns](const char *name) { return columns.indexOf(QLatin1String(name)); };
    const int number = index("SCALE_NUM");
    const int name = index("SCALE_NAME");
    const int customName = index("SCALE_NAME_USER");
    const int notes = index("NOTES_MP");
    const int description = index("SCALE_DESC");
    const int editable = index("EDITABLE");
    const int enharmonic = index("ENHARMONIC_NOTE_ENTRY");
    const int baseDegree = index("SOLFEGE_BASE_DEGREE");
    const int tonality = index("TONALITY");
    const int uuid = index("UUID");
    while (query.next()) {
        auto scale = QSharedPointer<TScale>::create();
        scale->scaleNum = query.valueIntAt(number);
        // The number alone decides whether the text is marked for translation; the editable column
        // plays no part.
        const bool translate = isBuiltInNum(scale->scaleNum);
        scale->name.setSourceUtf8(query.valueByteArrayAt(name), translate);
        scale->customName = query.valueStringAt(customName);
        scale->notes = query.valueStringAt(notes);
        scale->description.setSourceUtf8(query.valueByteArrayAt(description), translate);
        scale->editable = query.valueBoolAt(editable);
        scale->enharmonicEntry = query.valueBoolAt(enharmonic);
        scale->baseDegreeNum = query.valueIntAt(baseDegree);
        scale->tonality = query.valueIntAt(tonality);
        scale->uuid = TReferenceColumns::readUuid(query, uuid);
        append(scale);
    }
    retranslate();
    return true;
}

void TScaleData::retranslate()
{
    for (const auto &scale : std::as_const(*this)) {
        // Custom scales hold the user's own words, which have no translation to renew.
        if (!isBuiltInNum(scale->scaleNum))
            continue;
        scale->name.retranslate();
        scale->description.retranslate();
    }
}
