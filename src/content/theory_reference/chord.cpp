/*
 * Keeps a chord in memory: its copies, names, context lists, random choices for questions and the
 * checks made before saving. Edits to the contexts go through setContexts, which replaces the
 * entries of one tonality, sorts the whole list and marks the record modified. For questions,
 * ensureSelectedContexts fills an empty selection from the defaults, and randomSelectedContext
 * then draws from it. Random picks from a list are guarded by a test for emptiness, so callers
 * must expect an empty or null result.
 */
#include "content/theory_reference/chord.h"

#include "content/theory_reference/chord_symbol_options.h"
#include "core/random/random.h"
#include "database/records/reference_columns.h"
#include "sound/midi/midi_play_list.h"

#include <algorithm>

namespace {

const QString chordTable = QStringLiteral("C_CHORD");

} // namespace

// mLifeToken is left out on purpose of its role: the copy makes a token of its own, since sharing
// it would keep the token alive after the first chord is gone. A new data member has to be added
// both here and in operator=.
TChord::TChord(const TChord &other)
    : TDataRecord(other)
    , selectedContexts(other.selectedContexts)
    , name(other.name)
    , classicalName(other.classicalName)
    , jazzName(other.jazzName)
    , chordNum(other.chordNum)
    , jazzTonality(other.jazzTonality)
    , jazzExtension(other.jazzExtension)
    , jazzUiGroup(other.jazzUiGroup)
    , jazzTonalityAlterGroup(other.jazzTonalityAlterGroup)
    , notes(other.notes)
    , description(other.description)
    , editable(other.editable)
    , chordRecognition(other.chordRecognition)
    , defaultContextMajor(other.defaultContextMajor)
    , defaultContextMinor(other.defaultContextMinor)
    , musicXmlChordKind(other.musicXmlChordKind)
    , uuid(other.uuid)
    , contexts(other.contexts)
    , savedContexts(other.savedContexts)
    , symbols(other.symbols)
    , voicings(other.voicings)
{
}

// The token stays as it is, because the object assigned to goes on living; only its values change.
TChord &TChord::operator=(const TChord &other)
{
    if (this == &other)
        return *this;
    TDataRecord::operator=(other);
    selectedContexts = other.selectedContexts;
    name = other.name;
    classicalName = other.classicalName;
    jazzName = other.jazzName;
    chordNum = other.chordNum;
    jazzTonality = other.jazzTonality;
    jazzExtension = other.jazzExtension;
    jazzUiGroup = other.jazzUiGroup;
    jazzTonalityAlterGroup = other.jazzTonalityAlterGroup;
    notes = other.notes;
    description = other.description;
    editable = other.editable;
    chordRecognition = other.chordRecognition;
    defaultContextMajor = other.defaultContextMajor;
    defaultContextMinor = other.defaultContextMinor;
    musicXmlChordKind = other.musicXmlChordKind;
    uuid = other.uuid;
    contexts = other.contexts;
    savedContexts = other.savedContexts;
    symbols = other.symbols;
    voicings = other.voicings;
    return *this;
}

TChord::~TChord() = default;

QString TChord::keyString() const
{
    return QString::number(chordNum);
}

// A symbol carries its own modified flag, so a change to one of them makes the chord count as
// modified even when its own row is unchanged.
bool TChord::modified() const
{
    return TDataRecord::modified()
        || std::any_of(symbols.cbegin(), symbols.cend(), [](const auto &symbol) { return symbol->modified(); });
}

QString TChord::tableName() const
{
    return chordTable;
}

int TChord::nameMaxLength(const QSqlDatabase &database)
{
    return TReferenceColumns::maxLength(database, chordTable, QStringLiteral("CHORD_NAME"));
}

// Falls back to the plain name when the chosen alternative is empty, unlike nameInStyle, where an
// empty result shows that the alternative is missing.
QString TChord::displayName(int style) const
{
    if (style == 1 && !classicalName.isEmpty())
        return classicalName;
    if (style == 2 && !jazzName.isEmpty())
        return jazzName;
    return name.text();
}

QString TChord::nameInStyle(int style) const
{
    if (style == 1)
        return classicalName;
    if (style == 2)
        return jazzName;
    return name.text();
}

// Styles other than 0 to 2 are ignored. Unlike setContexts, this does not call setModified.
void TChord::setName(int style, const QString &text)
{
    if (style == 0)
        name.setText(text);
    else if (style == 1)
        classicalName = text;
    else if (style == 2)
        jazzName = text;
}

QList<QSharedPointer<TChordVoicing>> TChord::enabledVoicings() const
{
    QList<QSharedPointer<TChordVoicing>> list;
    for (const auto &voicing : voicings) {
        if (voicing->enabled)
            list.append(voicing);
    }
    return list;
}

TMidiPlayList TChord::playList(bool voiced, bool melodic, bool keepOrder) const
{
    // Drawn once, so that every setNoteString call below gets the same setting.
    const bool sharps = TRandom::randomBool();
    TMidiPlayList list;
    if (voiced) {
        const auto enabled = enabledVoicings();
        // The list is still empty here, and the return also keeps the random index below from
        // being drawn for a size of 0.
        if (enabled.isEmpty())
            return list;
        const auto &voicing = enabled.at(qsizetype(TRandom::randomInt64(enabled.size())));
        // The bass is parsed alone first, just to learn whether it holds a real note. If it does
        // not, its text is left out and the treble is used by itself; otherwise the bass text goes
        // in front of the treble.
        list.setNoteString(voicing->bassNotes, sharps);
        const bool bassSounds = std::any_of(list.cbegin(), list.cend(), [](const auto &note) { return note.isNote(); });
        list.setNoteString(bassSounds ? voicing->bassNotes + voicing->trebleNotes : voicing->trebleNotes, sharps);
    } else {
        list.setNoteString(notes, sharps);
    }
    list.setPlayStyle(melodic, keepOrder, 1);
    return list;
}

QString TChord::randomSymbolText(const TChordSymbolOptions &options) const
{
    QStringList enabled;
    for (const auto &symbol : symbols) {
        // Enabling goes by symbol number, and each symbol that passes has one place in the draw.
        if (options.isEnabled(symbol->symbolNum, false))
            enabled.append(symbol->symbol);
    }
    if (enabled.isEmpty())
        return QString();
    return enabled.at(qsizetype(TRandom::randomInt64(enabled.size())));
}

// Only one leading capital C is dropped: plain "C" gives an empty text and "C#m" gives "#m".
QString TChord::symbolQuality(const QString &symbol)
{
    return symbol.startsWith(QLatin1Char('C')) ? symbol.mid(1) : symbol;
}

TChordContextEntries TChord::contextsOfTonality(int tonality) const
{
    TChordContextEntries list;
    for (const TChordContextEntry &entry : contexts) {
        if (entry.context && entry.context->tonality == tonality)
            list.append(entry);
    }
    return list;
}

// An entry without a context has number 0, so a search for 0 finds such an entry if there is one.
int TChord::indexOfContextEntry(const TChordContextEntries &entries, int contextNum)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries.at(i).contextNum() == contextNum)
            return int(i);
    }
    return -1;
}

bool TChord::sameContexts(const TChordContextEntries &other) const
{
    return sameEntries(contexts, other);
}

// Equal sizes plus finding every entry in the other list are enough only while a context number
// occurs once per list, which callers have to keep.
bool TChord::sameEntries(const TChordContextEntries &entries, const TChordContextEntries &other)
{
    if (entries.size() != other.size())
        return false;
    return std::all_of(entries.cbegin(), entries.cend(), [&other](const TChordContextEntry &entry) {
        const int index = indexOfContextEntry(other, entry.contextNum());
        return index >= 0 && other.at(index).nonStandard == entry.nonStandard;
    });
}

// The entries are appended without a filter, so they must belong to the given tonality.
// savedContexts is left alone, which lets sameContexts still compare the new list with the saved
// one.
void TChord::setContexts(int tonality, const TChordContextEntries &entries, int defaultContextNum)
{
    // A reference, so the assignment at the end reaches the right member; any tonality other than
    // 1 uses the minor default.
    int &defaultContext = tonality == 1 ? defaultContextMajor : defaultContextMinor;
    const TChordContextEntries current = contextsOfTonality(tonality);
    // Setting the same entries and default again, in whatever order, leaves the list untouched and
    // the chord unmodified.
    if (sameEntries(entries, current) && defaultContext == defaultContextNum)
        return;
    // Removes just this tonality; entries of the other one, and entries without a context, stay.
    contexts.erase(std::remove_if(contexts.begin(), contexts.end(),
                                  [tonality](const TChordContextEntry &entry) {
                                      return entry.context && entry.context->tonality == tonality;
                                  }),
                   contexts.end());
    contexts.append(entries);
    sortContexts();
    defaultContext = defaultContextNum;
    setModified();
}

// Standard uses come first, then the order is by degree, accidental and tonality. Flats are
// negative, so degree 2 with -1 precedes degree 2 with 0. Ties keep their previous order.
void TChord::sortContexts()
{
    std::stable_sort(contexts.begin(), contexts.end(), [](const TChordContextEntry &a, const TChordContextEntry &b) {
        if (a.nonStandard != b.nonStandard)
            return !a.nonStandard;
        // An entry without a context is compared as a default TChordContext, so the comparison
        // stays consistent and never follows a null pointer.
        const TChordContext ca = a.context ? *a.context : TChordContext();
        const TChordContext cb = b.context ? *b.context : TChordContext();
        if (ca.degree.scaleDegree != cb.degree.scaleDegree)
            return ca.degree.scaleDegree < cb.degree.scaleDegree;
        if (ca.degree.accidental != cb.degree.accidental)
            return ca.degree.accidental < cb.degree.accidental;
        return ca.tonality < cb.tonality;
    });
}

void TChord::addSelectedContext(const QSharedPointer<TChordContext> &context)
{
    selectedContexts.append(context);
}

// Keeps an existing selection. Otherwise it takes the major default, then the minor one, and if
// neither is usable the first context of the chord.
void TChord::ensureSelectedContexts()
{
    if (!selectedContexts.isEmpty())
        return;
    for (const int number : {defaultContextMajor, defaultContextMinor}) {
        if (number <= 0)
            continue;
        // A default that is not among the chord's own contexts is passed over: defaults 4 and 12
        // with only 12 linked select one context.
        const int index = indexOfContextEntry(contexts, number);
        if (index >= 0)
            selectedContexts.append(contexts.at(index).context);
    }
    if (selectedContexts.isEmpty() && !contexts.isEmpty())
        selectedContexts.append(contexts.constFirst().context);
}

QSharedPointer<TChordContext> TChord::randomSelectedContext() const
{
    if (selectedContexts.isEmpty())
        return {};
    return selectedContexts.at(qsizetype(TRandom::randomInt64(selectedContexts.size())));
}

// Each tonality is listed once, in the order in which the selection first shows it.
QList<int> TChord::selectedContextTonalities() const
{
    QList<int> tonalities;
    for (const auto &context : selectedContexts) {
        if (context && !tonalities.contains(context->tonality))
            tonalities.append(context->tonality);
    }
    return tonalities;
}

// The tests run in a fixed order and stop at the first failure, so the user sees one message at a
// time.
QString TChord::check(const QSqlDatabase &database) const
{
    const QString chordName = name.text();
    if (chordName.isEmpty())
        return tr("Each chord must have a name!");
    TMidiPlayList parsed;
    // Only the presence of a note matters here, so the sharps setting is fixed instead of drawn.
    parsed.setNoteString(notes, true);
    if (std::none_of(parsed.cbegin(), parsed.cend(), [](const auto &note) { return note.isNote(); }))
        return tr("The chord '%1' has no notes!").arg(chordName);
    if (voicings.isEmpty())
        return tr("The chord '%1' has no voicings!").arg(chordName);
    if (enabledVoicings().isEmpty())
        return tr("The chord %1 has no enabled voicings!").arg(chordName);
    if (contexts.isEmpty())
        return tr("The chord '%1' must have at least one context selected!").arg(chordName);
    // A maximum of 0 or less switches the length test off. With a maximum of 200, a text of 203
    // characters is reported as 3 too many.
    const int maxLength = TReferenceColumns::maxLength(database, chordTable, QStringLiteral("CHORD_DESC"));
    const qsizetype excess = description.length() - maxLength;
    if (maxLength > 0 && excess >= 1)
        return tr("The chord '%1' description is too long - you have %2 characters too many.")
            .arg(chordName)
            .arg(excess);
    return QString();
}
