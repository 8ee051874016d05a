/*
 * Reads and writes content options as text of tokens separated by semicolons, and works out which
 * voices they leave editable. fromString splits the text and gives each token to a TokenParser,
 * which fills the same object in place through tables of member pointers, then through handlers
 * for values with a format of their own. toString goes the other way and mostly writes what
 * differs from defaults(), so its text reads back fully when the receiving object starts from the
 * defaults. The "V2 " token switches legacyFormat off; while that flag is on, voice2Editable and
 * editableVoices follow the voice rule passed in by the caller. The functions at the end map the
 * kind of note text to its titles, widgets and mouse modes.
 */
#include "notation/options/notation_content_options.h"

#include "core/json/json_value.h"
#include "core/text/text_helpers.h"
#include "notation/model/notation_enum_names.h"
#include "notation/model/notation_logging.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLocale>
#include <QtCore/QMetaEnum>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <utility>

using Options = TNotationContentOptions;
using VoiceUsage = Options::VoiceUsage;
using PartsUsage = Options::PartsUsage;

namespace {

// Flag tokens without a value that clear a presentation flag, in the order they are written.
struct HideFlag
{
    // Matched as the beginning of a token, so text that follows the name is ignored.
    const char *token;
    bool Options::*member;
};

// Reading and writing share this table: parse clears the member, and toString writes the name
// while the member is false, so a new row needs no further code. The table is tried first and by
// prefix, so no name here may be the beginning of some other token.
const std::array<HideFlag, 17> hideFlags = {{
    {"XCBL", &Options::checkBarLength},
    {"XJaz", &Options::jazzChordsShown},
    {"XFig", &Options::figuredChordsShown},
    {"XTxA", &Options::textAboveShown},
    {"XTxB", &Options::textBelowShown},
    {"XBLF", &Options::finalBarLineShown},
    {"XBFK", &Options::finalBarLineThick},
    {"XBLN", &Options::barLinesShown},
    {"XTA1", &Options::accidentalsAsOneBar},
    {"XBRS", &Options::barRestsShown},
    {"XCLF", &Options::clefsShown},
    {"XKSG", &Options::keySigShown},
    {"XPNM", &Options::partNamesShown},
    {"XSLN", &Options::staffLinesShown},
    {"XSYL", &Options::systemLineShown},
    {"XTSG", &Options::timeSigShown},
    {"XZOOM", &Options::zoomShown},
}};

// Flag tokens without a value that set a flag.
struct SetFlag
{
    // Matched by prefix like the hide flags, without a value behind it.
    const char *token;
    bool Options::*member;
    bool value;
};

// Used for reading alone; toString writes its flags by hand, some under conditions. Two names may
// share a member: FiguredModsAllowed reads like FiguredDirectAllowed, which is the name toString
// writes. Where a pair such as ShowFiguredBass and XFBs both occur in a text, the later token
// wins.
const std::array<SetFlag, 20> setFlags = {{
    {"XFBs", &Options::showFiguredBass, false},
    {"FiguredModsAllowed", &Options::figuredDirectAllowed, true},
    {"FiguredDirectAllowed", &Options::figuredDirectAllowed, true},
    {"FiguredPivotAllowed", &Options::figuredPivotAllowed, true},
    {"FourPartEnterRoman", &Options::fourPartEnterRoman, true},
    {"KeySigPalette", &Options::keySigPalette, true},
    {"XKeySigPalette", &Options::keySigPalette, false},
    {"NoteTextComboFirst", &Options::noteTextComboFirst, true},
    {"NoteTextOptional", &Options::noteTextOptional, true},
    {"TextSingleLine", &Options::textSingleLine, true},
    {"TextSingleCaseIns", &Options::textSingleCaseInsensitive, true},
    {"TextSingleCaseSen", &Options::textSingleCaseInsensitive, false},
    {"TextSingleStripInt", &Options::textSingleStripInt, true},
    {"TextPhonetic", &Options::textPhonetic, true},
    {"TextHideCounts", &Options::textHideCounts, true},
    {"ScoreAllPitches", &Options::scoreAllPitches, true},
    {"OctavesSameStructure", &Options::octavesSameStructure, true},
    {"OctavesUseIntervals", &Options::octavesUseIntervals, true},
    {"BarLinesOverBeams", &Options::barLinesOverBeams, true},
    {"ShowFiguredBass", &Options::showFiguredBass, true},
}};

// A mode outside this table has no token, so a text without one of these leaves scoringMode as the
// object had it.
const std::array<std::pair<const char *, Options::TScoringMode>, 3> scoringTokens = {{
    {"PitchOnly", Options::ScoringPitchOnly},
    {"PitchBars", Options::ScoringPitchBars},
    {"RhythmOnly", Options::ScoringRhythmOnly},
}};

// Tokens whose value is a whole number.
struct IntToken
{
    // The trailing space belongs to the name: it separates the value and keeps a name from
    // matching a longer one that starts alike.
    const char *token;
    int Options::*member;
};

// Used for reading; toString compares and writes each of these members on its own line, so a new
// row needs a matching line there.
const std::array<IntToken, 9> intTokens = {{
    {"MinimumStretch ", &Options::minimumStretch},
    {"KeySigValue ", &Options::keySigValue},
    {"NoteTextEditMWidth ", &Options::noteTextEditMWidth},
    {"TextSingleMWidth ", &Options::textSingleMWidth},
    {"TextMaxChars ", &Options::textMaxChars},
    {"TextMaxWords ", &Options::textMaxWords},
    {"BarLinesMax ", &Options::barLinesMax},
    {"LegerLinesMax ", &Options::legerLinesMax},
    {"MultipleChoiceMax ", &Options::multipleChoiceMax},
}};

// Tokens whose value is the Base64 of a UTF-8 text.
struct TextToken
{
    // The same shape serves the Base64 and the raw table; the table a row stands in decides how
    // its value is decoded.
    const char *token;
    QString Options::*member;
};

// The order matters: toString writes the last four rows in a loop and the first four by hand. A
// ninth row at the end would push "TextSingleMask " out of that loop, and the text would no longer
// be written.
const std::array<TextToken, 8> base64Tokens = {{
    {"GradingHints ", &Options::gradingHints},
    {"FeedbackCorrect ", &Options::feedbackCorrect},
    {"FeedbackIncorrect ", &Options::feedbackIncorrect},
    {"NoteTextLines ", &Options::noteTextLines},
    {"TextSingleMask ", &Options::textSingleMask},
    {"TextSinglePre ", &Options::textSinglePre},
    {"TextSinglePost ", &Options::textSinglePost},
    {"TextSingleAssessList ", &Options::textSingleAssessList},
}};

// Tokens whose value is the rest of the token as it stands.
const std::array<TextToken, 2> rawTokens = {{
    {"CounterpointSpecies ", &Options::counterpointSpecies},
    {"PhoneticButtonsHidden ", &Options::phoneticButtonsHidden},
}};

// A token whose value is a floating-point number.
struct DoubleToken
{
    const char *token;
    double Options::*member;
};

// Serves both directions, so a row added here is read and written without further code.
const std::array<DoubleToken, 4> spacingTokens = {{
    {"SpacingDisplayBelow ", &Options::spacingDisplayBelow},
    {"SpacingDisplay2Below ", &Options::spacingDisplay2Below},
    {"SpacingInstructBelow ", &Options::spacingInstructBelow},
    {"SpacingInstruct2Below ", &Options::spacingInstruct2Below},
}};

// Tokens whose value is a name of a fixed table; a name outside it gives the default.
struct NameToken
{
    // The trailing space is part of the name, as in the number tokens.
    const char *token;
    int Options::*member;
    // Gives the name at an index; it must give an empty string past the last one, because that is
    // where nameIndex stops.
    QString (*name)(int);
};

// The member holds the index into the name table, while the text holds the name. NotesAlign has a
// second, valueless form, NTCN, which parse handles by itself.
const std::array<NameToken, 5> nameTokens = {{
    {"NotesAlign ", &Options::notesAlign, &justifyName},
    {"KeySigClefType ", &Options::keySigClefType, &notationClefName},
    {"NoteTextEditHAlign ", &Options::noteTextEditHAlign, &alignName},
    {"NoteTextHAlign ", &Options::noteTextHAlign, &alignName},
    {"NoteTextVAlign ", &Options::noteTextVAlign, &textPlacementName},
}};

// The accepted tokens that no longer mean anything.
const std::array<const char *, 3> ignoredTokens = {"FiguredChordsNoEdit", "BeamingAdvanced", "BeamingExisting"};

// The palette token and the token of the palette's tuplet ratio, which the names of the
// palette do not carry; the ratio follows the palette, which resets it.
constexpr char paletteToken[] = "Palette ";
constexpr char paletteTupletToken[] = "PaletteTuplet ";

// The index of name in the table behind nameOf, or -1.
int nameIndex(QString (*nameOf)(int), QStringView name)
{
    // There is no upper bound here: the loop ends at the first empty name, so a table with an
    // empty name in the middle would hide the names after it.
    for (int i = 0;; ++i) {
        const QString candidate = nameOf(i);
        // Tested before the comparison, so an empty name searched for gives -1 and not a match
        // with the end of the table.
        if (candidate.isEmpty())
            return -1;
        if (candidate == name)
            return i;
    }
}

// A number too large for int counts as unreadable too and gives the fallback.
int intOr(QStringView text, int fallback)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : fallback;
}

double doubleOr(QStringView text, double fallback)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : fallback;
}

// Decoding does not fail: fromBase64 by default skips characters outside its alphabet, so damaged
// text gives whatever bytes remain.
QString base64Decoded(QStringView text)
{
    return QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()));
}

// The Base64 alphabet has neither a semicolon nor a comma, so free text encoded this way cannot
// split a token or a BarWidget field.
QString base64Encoded(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

// The key of a value of a meta-enumeration.
template<class E>
QString enumKey(E value)
{
    // valueToKey returns null for a value without a key, which becomes an empty text here;
    // enumKeyParse finds no key in that and leaves its value alone.
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(int(value)));
}

// Sets value from the key text; an unknown key leaves it as it is.
template<class E>
void enumKeyParse(QStringView text, E &value)
{
    bool ok = false;
    // ok has to be asked, since the -1 returned for an unknown key could also be a real
    // enumerator.
    const int number = QMetaEnum::fromType<E>().keyToValue(text.toLatin1().constData(), &ok);
    if (ok)
        value = E(number);
}

// The shortest decimal text that reads back as the same number.
QString doubleText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString intListText(const QList<int> &values)
{
    QStringList items;
    items.reserve(values.size());
    for (int value : values)
        items << QString::number(value);
    return items.join(QLatin1Char(','));
}

// Part indexes of tokens must name a part of the score (limit parts), so that a stored
// number never sizes the part list.
bool partIndexValid(int index, int limit)
{
    // With a limit of 0 no index passes, so a score without parts refuses each index.
    if (index >= 0 && index < limit)
        return true;
    qCInfo(lcNotationSymbol).noquote() << "Content options: part index" << index << "outside 0 to" << limit - 1;
    return false;
}

// The part indexes of a usage token, or nothing when one lies outside 0..limit - 1.
std::optional<QList<int>> partIndexes(QStringView value, int limit)
{
    const QList<int> indexes = parseIntList(value.toString());
    // One bad index rejects the whole list before a part is touched, so a refused token changes
    // nothing. An empty list passes and is returned as an empty list, which is not the same as
    // nullopt.
    if (!std::all_of(indexes.cbegin(), indexes.cend(), [limit](int index) { return partIndexValid(index, limit); }))
        return std::nullopt;
    return indexes;
}

// Parses one token; the handlers below return false for a token they do not accept.
class TokenParser
{
public:
    // Keeps a reference to options, which must outlive the parser. partLimit is the number of
    // parts an index may name, so valid indexes run from 0 to partLimit - 1.
    TokenParser(Options &options, int partLimit)
        : o(options)
        , partLimit(partLimit)
    {
    }

    // Returns whether the token was accepted. The tables are tried in turn and the first matching
    // prefix settles the token, so the order counts wherever one name could begin another. Bare
    // numbers have no name to match and therefore come last.
    bool parse(const QString &token)
    {
        for (const HideFlag &flag : hideFlags) {
            if (token.startsWith(QLatin1StringView(flag.token))) {
                // The member access binds first, so this reads as o.*(flag.member): the table row
                // picks the field of o to clear.
                o.*flag.member = false;
                return true;
            }
        }
        for (const SetFlag &flag : setFlags) {
            if (token.startsWith(QLatin1StringView(flag.token))) {
                o.*flag.member = flag.value;
                return true;
            }
        }
        for (const auto &[prefix, mode] : scoringTokens) {
            if (token.startsWith(QLatin1StringView(prefix))) {
                o.scoringMode = mode;
                return true;
            }
        }
        for (const char *ignored : ignoredTokens) {
            if (token.startsWith(QLatin1StringView(ignored)))
                return true;
        }
        for (const IntToken &entry : intTokens) {
            if (const auto value = valueAfter(token, entry.token)) {
                // An unreadable number sets the default, not the value the object had:
                // "TextMaxWords x" undoes an earlier "TextMaxWords 5".
                o.*entry.member = intOr(*value, Options::defaults().*entry.member);
                return true;
            }
        }
        for (const TextToken &entry : base64Tokens) {
            if (const auto value = valueAfter(token, entry.token)) {
                o.*entry.member = base64Decoded(*value);
                return true;
            }
        }
        for (const TextToken &entry : rawTokens) {
            if (const auto value = valueAfter(token, entry.token)) {
                o.*entry.member = value->toString();
                return true;
            }
        }
        for (const DoubleToken &entry : spacingTokens) {
            if (const auto value = valueAfter(token, entry.token)) {
                o.*entry.member = doubleOr(*value, Options::defaults().*entry.member);
                return true;
            }
        }
        for (const NameToken &entry : nameTokens) {
            if (const auto value = valueAfter(token, entry.token)) {
                const int index = nameIndex(entry.name, *value);
                // As with the numbers, an unknown name resets the member to its default, and the
                // token still counts as accepted.
                o.*entry.member = index >= 0 ? index : Options::defaults().*entry.member;
                return true;
            }
        }
        for (const auto &[prefix, handler] : valueTokens()) {
            // The handler's answer is final: when it refuses the value, the token is not tried as
            // bare numbers.
            if (const auto value = valueAfter(token, prefix))
                return std::invoke(handler, this, *value, token);
        }
        // The short form toString uses for this one alignment in place of "NotesAlign ".
        if (token.startsWith(QLatin1StringView("NTCN"))) {
            o.notesAlign = TNotationJustifyNS::JustifySingleMiddle;
            return true;
        }
        return bareNumbers(token);
    }

private:
    using Handler = bool (TokenParser::*)(QStringView value, const QString &token);

    // Gives the rest of token after prefix, or nullopt when the prefix does not match:
    // "BarLinesMax 12" gives "12". A name with nothing behind it gives an empty view, which still
    // counts as a match. The view points into token, so it must not be kept longer than the token.
    static std::optional<QStringView> valueAfter(const QString &token, const char *prefix)
    {
        const QLatin1StringView text(prefix);
        if (!token.startsWith(text))
            return std::nullopt;
        return QStringView(token).mid(text.size());
    }

    // A member of the class because the table takes the addresses of private handlers; it is built
    // once, at the first call.
    static const std::array<std::pair<const char *, Handler>, 21> &valueTokens()
    {
        // The trailing spaces keep "Palette " from matching "PaletteTuplet 3,2". "NoteTextPalette"
        // has none, so it matches with or without text behind it.
        static const std::array<std::pair<const char *, Handler>, 21> tokens = {{
            {"V2 ", &TokenParser::usageLetters},
            {"Play ", &TokenParser::playParts},
            {"View ", &TokenParser::viewParts},
            {"Edit ", &TokenParser::editParts},
            {"Percussion ", &TokenParser::percussionParts},
            {"Part ", &TokenParser::partLetters},
            {paletteToken, &TokenParser::paletteNames},
            {paletteTupletToken, &TokenParser::paletteTuplet},
            {"FiguredKeyStart ", &TokenParser::figuredKeyStart},
            {"FiguredKeyMods ", &TokenParser::figuredKeyMods},
            {"FiguredMajorChords ", &TokenParser::figuredMajorChords},
            {"FiguredMinorChords ", &TokenParser::figuredMinorChords},
            {"FiguredSelectionType ", &TokenParser::figuredSelectionType},
            {"FourPartSource ", &TokenParser::fourPartSource},
            {"NoteTextPalette", &TokenParser::noteTextPalette},
            {"NoteTextType ", &TokenParser::noteTextType},
            {"NoteTextSelect ", &TokenParser::noteTextSelect},
            {"SelAction ", &TokenParser::selectionsAction},
            {"BarWidget ", &TokenParser::barWidget},
            {"Creative ", &TokenParser::creative},
            {"PaVo ", &TokenParser::selection},
        }};
        return tokens;
    }

    // Reads the usage of the score as a whole. With several letters the last known one wins;
    // unknown letters are logged and skipped.
    bool usageLetters(QStringView value, const QString &token)
    {
        // Done before the letters are looked at, so "V2 " alone already marks the text as the
        // current format and leaves partsUsage as it was.
        o.legacyFormat = false;
        for (QChar letter : value) {
            if (letter == u'P')
                o.partsUsage = PartsUsage::Play;
            else if (letter == u'V')
                o.partsUsage = PartsUsage::View;
            else if (letter == u'E')
                o.partsUsage = PartsUsage::Edit;
            else
                qCDebug(lcNotationSymbol) << "Part buttons: unhandled character" << letter << "in" << token;
        }
        return true;
    }

    // Both voices of each listed part take usage; false when an index is out of range.
    bool partsUsageSet(QStringView value, VoiceUsage usage)
    {
        // Resolved before the loop, so either all listed parts change or none does.
        const auto indexes = partIndexes(value, partLimit);
        if (!indexes)
            return false;
        for (int index : *indexes) {
            Options::PartEntry &entry = o.partEntry(index);
            entry.voice1 = usage;
            entry.voice2 = usage;
        }
        return true;
    }

    bool playParts(QStringView value, const QString &)
    {
        if (!partsUsageSet(value, VoiceUsage::Active))
            return false;
        o.partsUsage = PartsUsage::Play;
        return true;
    }

    bool viewParts(QStringView value, const QString &)
    {
        if (!partsUsageSet(value, VoiceUsage::Active))
            return false;
        // An earlier Edit stays in force: "Edit 0;View 1" leaves the usage at Edit, with part 0
        // editable and part 1 active.
        if (o.partsUsage != PartsUsage::Edit)
            o.partsUsage = PartsUsage::View;
        return true;
    }

    bool editParts(QStringView value, const QString &)
    {
        if (!partsUsageSet(value, VoiceUsage::Editable))
            return false;
        o.partsUsage = PartsUsage::Edit;
        return true;
    }

    // Adds the percussion mark and leaves the voices and partsUsage alone; no token takes the mark
    // away again.
    bool percussionParts(QStringView value, const QString &)
    {
        const auto indexes = partIndexes(value, partLimit);
        if (!indexes)
            return false;
        for (int index : *indexes)
            o.partEntry(index).percussion = true;
        return true;
    }

    // Reads a part number, a comma and letters: "2,EQ" makes voice 1 of part 2 editable and voice
    // 2 active. partsUsage is not changed here; it comes from the usage tokens.
    bool partLetters(QStringView value, const QString &token)
    {
        const qsizetype comma = value.indexOf(u',');
        // Covers a missing comma (-1) and a missing number (0). Such a token is accepted without
        // effect, and so is one whose number does not read; only an index outside the score is
        // refused.
        if (comma < 1)
            return true;
        bool ok = false;
        const int index = value.left(comma).toInt(&ok);
        if (!ok)
            return true;
        if (!partIndexValid(index, partLimit))
            return false;
        // Creates the entry, and those before it, even when no letter follows. The reference stays
        // valid through the loop because nothing is added to the parts there.
        Options::PartEntry &entry = o.partEntry(index);
        for (QChar letter : value.mid(comma + 1)) {
            switch (letter.unicode()) {
            case u'E':
                entry.voice1 = VoiceUsage::Editable;
                break;
            case u'F':
                entry.voice2 = VoiceUsage::Editable;
                break;
            // Played and viewed voices are stored alike, as Active; the difference is kept in
            // partsUsage, from which the other partLetters picks the letter again.
            case u'P':
            case u'V':
                entry.voice1 = VoiceUsage::Active;
                break;
            case u'Q':
            case u'W':
                entry.voice2 = VoiceUsage::Active;
                break;
            case u'U':
                entry.percussion = true;
                break;
            default:
                qCDebug(lcNotationSymbol) << "PartOptions: unhandled character" << letter << "in" << token;
            }
        }
        return true;
    }

    bool paletteNames(QStringView value, const QString &)
    {
        o.palette.fromNames(value.toString().split(QLatin1Char(',')));
        return true;
    }

    // Two positive numbers; anything else is refused, as a tuplet of 0 notes has no length.
    bool paletteTuplet(QStringView value, const QString &)
    {
        const QList<QStringView> numbers = value.split(u',');
        if (numbers.size() != 2)
            return false;
        bool leftOk = false;
        bool rightOk = false;
        const int left = numbers.at(0).trimmed().toInt(&leftOk);
        const int right = numbers.at(1).trimmed().toInt(&rightOk);
        if (!leftOk || !rightOk || left <= 0 || right <= 0)
            return false;
        // Assigned once both numbers have passed, so a refused token leaves the old ratio whole.
        o.palette.tupletLeft = left;
        o.palette.tupletRight = right;
        return true;
    }

    bool figuredKeyStart(QStringView value, const QString &)
    {
        enumKeyParse(value, o.figuredKeyStart);
        return true;
    }

    bool figuredKeyMods(QStringView value, const QString &)
    {
        enumKeyParse(value, o.figuredKeyMods);
        return true;
    }

    bool figuredMajorChords(QStringView value, const QString &)
    {
        // Replaces the list; a second token of the same name does not add to the first.
        o.figuredMajorChords = parseIntList(value.toString());
        return true;
    }

    bool figuredMinorChords(QStringView value, const QString &)
    {
        o.figuredMinorChords = parseIntList(value.toString());
        return true;
    }

    bool figuredSelectionType(QStringView value, const QString &)
    {
        // Differs from the handlers built on enumKeyParse: a name that does not parse sets the
        // default instead of keeping the present value.
        if (!figuredSelectionTypeParse(value, o.figuredSelectionType))
            o.figuredSelectionType = Options::defaults().figuredSelectionType;
        return true;
    }

    bool fourPartSource(QStringView value, const QString &)
    {
        enumKeyParse(value, o.fourPartSource);
        return true;
    }

    // Selects the Combo type by its mere presence; what follows the name is not read.
    bool noteTextPalette(QStringView, const QString &)
    {
        o.noteTextType = Options::NoteTextType::Combo;
        return true;
    }

    bool noteTextType(QStringView value, const QString &)
    {
        enumKeyParse(value, o.noteTextType);
        return true;
    }

    bool noteTextSelect(QStringView value, const QString &)
    {
        enumKeyParse(value, o.noteTextSelect);
        return true;
    }

    bool selectionsAction(QStringView value, const QString &)
    {
        enumKeyParse(value, o.selectionsAction);
        return true;
    }

    // Fields: bar, above, row, offset, type name, then optionally text and checked.
    bool barWidget(QStringView value, const QString &)
    {
        // Splitting at commas works because the text field is Base64. An example of the leading
        // fields is "4,1,0,2": bar 4, above the staff line, row 0, offset 2.
        const QList<QStringView> fields = value.split(u',');
        if (fields.size() < 5)
            return false;
        TNotationBarWidgetEntry entry;
        // A bar, row or offset that does not read becomes 0 and does not refuse the token.
        entry.bar = intOr(fields.at(0), 0);
        // Exactly "1" means true here and for checked; other text, an empty field included, means
        // false.
        entry.above = fields.at(1) == u"1";
        entry.row = intOr(fields.at(2), 0);
        entry.barOffset = intOr(fields.at(3), 0);
        barWidgetTypeParse(fields.at(4), entry.type);
        if (fields.size() > 5)
            entry.text = base64Decoded(fields.at(5));
        if (fields.size() > 6)
            entry.checked = fields.at(6) == u"1";
        // Bar, offset, side and row together identify a widget. The first one at a place stays and
        // a later one is refused, even if its type or text differs. as_const keeps the loop from
        // detaching the implicitly shared list.
        for (const TNotationBarWidgetEntry &other : std::as_const(o.barWidgets)) {
            if (other.bar == entry.bar && other.barOffset == entry.barOffset && other.above == entry.above
                && other.row == entry.row)
                return false;
        }
        o.barWidgets.append(entry);
        return true;
    }

    // The creative options are replaced by a default object even when the JSON does not read.
    bool creative(QStringView value, const QString &)
    {
        o.creative = QSharedPointer<TNotationCreativeOptions>::create();
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromBase64(value.toLatin1()), &error);
        // Valid JSON whose top level is an array is refused as well, since the fields are read by
        // name.
        if (error.error != QJsonParseError::NoError || !document.isObject())
            return false;
        // Fills the new object directly; whether that succeeded becomes the answer for the token.
        return gadgetFromJson(document.object(), o.creative.data(), TNotationCreativeOptions::staticMetaObject);
    }

    bool selection(QStringView value, const QString &)
    {
        // The count of numbers tells the two forms apart. "0,1,3,5" is part 0, voice 1, measure 3,
        // last 5, with the offset set to -1; "0,1,3,480,5" puts the offset 480 before the last
        // value.
        const QList<int> n = parseIntList(value.toString());
        if (n.size() == 4)
            o.selectionAdd(n[0], n[1], n[2], n[3]);
        else if (n.size() == 5)
            o.selectionAdd(n[0], n[1], n[2], n[3], n[4]);
        else
            return false;
        return true;
    }

    // Older strings name the selections of both voices by bare numbers.
    bool bareNumbers(const QString &token)
    {
        // Voices are not named here, so each token adds two entries. "2,5,7" is part 2, measure 5,
        // last 7 without an offset; "2,5,480,7" has the offset 480.
        const QList<int> n = parseIntList(token);
        if (n.size() == 3) {
            // The -1 is passed explicitly to reach the overload with five arguments; with four,
            // the last number would be the end and not the offset.
            o.selectionAdd(n[0], 0, n[1], -1, n[2]);
            o.selectionAdd(n[0], 1, n[1], -1, n[2]);
        } else if (n.size() == 4) {
            o.selectionAdd(n[0], 0, n[1], n[2], n[3]);
            o.selectionAdd(n[0], 1, n[1], n[2], n[3]);
        } else {
            return false;
        }
        return true;
    }

    // Belongs to the caller and is changed token by token; a refused token does not undo the ones
    // before it.
    Options &o;
    const int partLimit;
};

// Letters of a part entry: E and F for editable voices, P and Q for active voices of a
// played score, V and W for other active voices, U for percussion. An editable voice is
// written as editable whatever the parts usage, so that it reads back unchanged.
QString partLetters(const Options::PartEntry &entry, PartsUsage usage)
{
    // Stays empty for an entry without percussion whose voices are neither editable nor active;
    // toString then leaves that part out.
    QString letters;
    if (entry.voice1 == VoiceUsage::Editable)
        letters += u'E';
    else if (entry.voice1 == VoiceUsage::Active)
        letters += usage == PartsUsage::Play ? u'P' : u'V';
    if (entry.voice2 == VoiceUsage::Editable)
        letters += u'F';
    else if (entry.voice2 == VoiceUsage::Active)
        letters += usage == PartsUsage::Play ? u'Q' : u'W';
    if (entry.percussion)
        letters += u'U';
    return letters;
}

} // namespace

// One shared object, built at the first call. The parser falls back to it and toString compares
// with it; both must use the same values, because a member that toString omits is expected to read
// back as its default.
const TNotationContentOptions &TNotationContentOptions::defaults()
{
    static const TNotationContentOptions options;
    return options;
}

// Applies the tokens of text on top of the present values and returns the first one refused, or an
// empty string. The lists are not emptied first, so reading a text with selections twice holds
// them twice; listsClear is there for that. A negative partCount means the number of parts is
// unknown, and PartCountLimit bounds the indexes instead.
QString TNotationContentOptions::fromString(const QString &text, int partCount)
{
    TokenParser parser(*this, partCount >= 0 ? partCount : PartCountLimit);
    QString unhandled;
    // Holds until a "V2 " token says otherwise, so empty text also counts as legacy.
    legacyFormat = true;
    // toString ends each token with a semicolon, which would otherwise give an empty last token
    // that no rule accepts.
    const QStringList tokens = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &token : tokens) {
        // parse must stand first in the condition: with the operands swapped, the tokens after the
        // first refused one would no longer be read.
        if (!parser.parse(token) && unhandled.isEmpty())
            unhandled = token;
    }
    return unhandled;
}

// Builds the text from left to right, each token closed by a semicolon, as in "V2 E;Part 0,E;".
// Because it names differences from the defaults, it describes the whole state and is not a change
// to apply to an object that has already been altered.
QString TNotationContentOptions::toString() const
{
    const Options &d = defaults();
    QString s;
    s.reserve(4000);
    const auto add = [&s](const QString &token) {
        s += token;
        s += u';';
    };
    // For tokens without a value; the name is written as it stands when the condition holds.
    const auto addIf = [&add](bool condition, const char *token) {
        if (condition)
            add(QLatin1StringView(token));
    };

    // Indexed by the number behind partsUsage, so the letters must keep the order of the
    // enumeration.
    static constexpr std::array<char16_t, 3> usageLetters = {u'P', u'V', u'E'};
    const int usage = int(partsUsage);
    // A usage outside the table writes "V2 " without a letter. The token itself is written in
    // either case, so this output does not read back as legacy.
    add(usage >= 0 && usage < int(usageLetters.size()) ? QStringLiteral("V2 ") + QChar(usageLetters[std::size_t(usage)])
                                                      : QStringLiteral("V2 "));
    // i is the position in the list and is kept when parts are skipped. If only part 2 has
    // letters, the text has "Part 2,E", and partEntry creates entries 0 and 1 again on reading.
    for (int i = 0; i < parts.size(); ++i) {
        const QString letters = partLetters(parts.at(i), partsUsage);
        if (!letters.isEmpty())
            add(QStringLiteral("Part %1,%2").arg(i).arg(letters));
    }
    if (palette.mask != d.palette.mask || palette.tupletLeft != d.palette.tupletLeft
        || palette.tupletRight != d.palette.tupletRight) {
        add(QLatin1StringView(paletteToken) + palette.names().join(QLatin1Char(',')));
        // Comes after the names because reading those resets the ratio. When the ratio alone
        // differs, the names are written too.
        if (palette.tupletLeft != d.palette.tupletLeft || palette.tupletRight != d.palette.tupletRight)
            add(QLatin1StringView(paletteTupletToken) + QString::number(palette.tupletLeft) + u','
                + QString::number(palette.tupletRight));
    }
    if (!gradingHints.isEmpty())
        add(QStringLiteral("GradingHints ") + base64Encoded(gradingHints));
    // Tested before the comparison with the default, so this alignment is written even if it
    // should be the default.
    if (notesAlign == TNotationJustifyNS::JustifySingleMiddle)
        add(QStringLiteral("NTCN"));
    else if (notesAlign != d.notesAlign)
        add(QStringLiteral("NotesAlign ") + justifyName(notesAlign));
    if (minimumStretch != d.minimumStretch)
        add(QStringLiteral("MinimumStretch ") + QString::number(minimumStretch));
    // Compared with a named value and not with d, as are fourPartSource, noteTextType and
    // noteTextSelect; leaving the token out reads back right as long as that value is also the
    // default.
    if (selectionsAction != SelectionsUseQuestion)
        add(QStringLiteral("SelAction ") + enumKey(selectionsAction));
    if (figuredKeyStart != d.figuredKeyStart)
        add(QStringLiteral("FiguredKeyStart ") + enumKey(figuredKeyStart));
    if (figuredKeyMods != d.figuredKeyMods)
        add(QStringLiteral("FiguredKeyMods ") + enumKey(figuredKeyMods));
    if (!figuredMajorChords.isEmpty())
        add(QStringLiteral("FiguredMajorChords ") + intListText(figuredMajorChords));
    if (!figuredMinorChords.isEmpty())
        add(QStringLiteral("FiguredMinorChords ") + intListText(figuredMinorChords));
    if (figuredSelectionType != d.figuredSelectionType)
        add(QStringLiteral("FiguredSelectionType ") + figuredSelectionTypeName(int(figuredSelectionType)));
    addIf(figuredDirectAllowed, "FiguredDirectAllowed");
    addIf(figuredPivotAllowed, "FiguredPivotAllowed");
    if (fourPartSource != TFiguredChordsSelectionTypeNS::FromRoman)
        add(QStringLiteral("FourPartSource ") + enumKey(fourPartSource));
    addIf(fourPartEnterRoman, "FourPartEnterRoman");
    if (!counterpointSpecies.isEmpty())
        add(QStringLiteral("CounterpointSpecies ") + counterpointSpecies);
    if (keySigClefType != d.keySigClefType)
        add(QStringLiteral("KeySigClefType ") + notationClefName(keySigClefType));
    // Only the clearing token is written; KeySigPalette is understood on reading but not produced
    // here.
    addIf(!keySigPalette, "XKeySigPalette");
    if (keySigValue != d.keySigValue)
        add(QStringLiteral("KeySigValue ") + QString::number(keySigValue));
    for (const DoubleToken &entry : spacingTokens) {
        // A value that is no number differs from everything, itself included.
        if (!(this->*entry.member == d.*entry.member))
            add(QLatin1StringView(entry.token) + doubleText(this->*entry.member));
    }
    addIf(noteTextComboFirst, "NoteTextComboFirst");
    if (noteTextEditHAlign != d.noteTextEditHAlign)
        add(QStringLiteral("NoteTextEditHAlign ") + alignName(noteTextEditHAlign));
    if (noteTextEditMWidth != d.noteTextEditMWidth)
        add(QStringLiteral("NoteTextEditMWidth ") + QString::number(noteTextEditMWidth));
    if (noteTextHAlign != d.noteTextHAlign)
        add(QStringLiteral("NoteTextHAlign ") + alignName(noteTextHAlign));
    if (noteTextVAlign != d.noteTextVAlign)
        add(QStringLiteral("NoteTextVAlign ") + textPlacementName(noteTextVAlign));
    if (!noteTextLines.isEmpty())
        add(QStringLiteral("NoteTextLines ") + base64Encoded(noteTextLines));
    addIf(noteTextOptional, "NoteTextOptional");
    if (noteTextType != NoteTextType::Edit)
        add(QStringLiteral("NoteTextType ") + enumKey(noteTextType));
    if (noteTextSelect != NoteTextSelect::Single)
        add(QStringLiteral("NoteTextSelect ") + enumKey(noteTextSelect));
    if (!feedbackCorrect.isEmpty())
        add(QStringLiteral("FeedbackCorrect ") + base64Encoded(feedbackCorrect));
    if (!feedbackIncorrect.isEmpty())
        add(QStringLiteral("FeedbackIncorrect ") + base64Encoded(feedbackIncorrect));
    addIf(textSingleLine, "TextSingleLine");
    if (textSingleMWidth != d.textSingleMWidth)
        add(QStringLiteral("TextSingleMWidth ") + QString::number(textSingleMWidth));
    // The single-line texts stand last in the table of Base64 tokens.
    for (auto entry = base64Tokens.cend() - 4; entry != base64Tokens.cend(); ++entry) {
        if (!(this->*entry->member).isEmpty())
            add(QLatin1StringView(entry->token) + base64Encoded(this->*entry->member));
    }
    // As with the key signature palette, the negative form alone is written.
    addIf(!textSingleCaseInsensitive, "TextSingleCaseSen");
    addIf(textSingleStripInt, "TextSingleStripInt");
    addIf(textPhonetic, "TextPhonetic");
    if (!phoneticButtonsHidden.isEmpty())
        add(QStringLiteral("PhoneticButtonsHidden ") + phoneticButtonsHidden);
    if (textMaxChars != d.textMaxChars)
        add(QStringLiteral("TextMaxChars ") + QString::number(textMaxChars));
    // Compared with the value a reader falls back to, single-line text or not.
    if (textMaxWords != d.textMaxWords)
        add(QStringLiteral("TextMaxWords ") + QString::number(textMaxWords));
    addIf(textHideCounts, "TextHideCounts");
    // At most one of the three mode tokens is written, and none for a mode without a token.
    addIf(scoringMode == ScoringPitchOnly, "PitchOnly");
    // Every pitch is scored only when pitches alone are compared, so the flag goes with
    // that mode and with no other.
    addIf(scoringMode == ScoringPitchOnly && scoreAllPitches, "ScoreAllPitches");
    addIf(scoringMode == ScoringPitchBars, "PitchBars");
    addIf(scoringMode == ScoringRhythmOnly, "RhythmOnly");
    // Judging by intervals overrides the same-structure rule, so only it is written.
    addIf(octavesUseIntervals, "OctavesUseIntervals");
    addIf(octavesSameStructure && !octavesUseIntervals, "OctavesSameStructure");
    if (barLinesMax != d.barLinesMax)
        add(QStringLiteral("BarLinesMax ") + QString::number(barLinesMax));
    addIf(barLinesOverBeams, "BarLinesOverBeams");
    if (legerLinesMax != d.legerLinesMax)
        add(QStringLiteral("LegerLinesMax ") + QString::number(legerLinesMax));
    if (multipleChoiceMax != d.multipleChoiceMax)
        add(QStringLiteral("MultipleChoiceMax ") + QString::number(multipleChoiceMax));
    addIf(showFiguredBass, "ShowFiguredBass");
    // The inverse of the first loop in parse: a name is written for a flag that is off.
    for (const HideFlag &flag : hideFlags)
        addIf(!(this->*flag.member), flag.token);
    for (const TNotationBarWidgetEntry &entry : barWidgets) {
        // All seven fields are written, even with an empty text, so that checked stays the
        // seventh. The type name and the text go in through one arg call, which replaces both
        // places in a single pass and does not look for place markers inside them.
        add(QStringLiteral("BarWidget %1,%2,%3,%4,%5,%6,%7")
                .arg(entry.bar)
                .arg(entry.above ? 1 : 0)
                .arg(entry.row)
                .arg(entry.barOffset)
                .arg(barWidgetTypeName(entry.type), base64Encoded(entry.text))
                .arg(entry.checked ? 1 : 0));
    }
    // A null pointer writes no token; an object is written even when it holds nothing but
    // defaults.
    if (creative) {
        const QJsonValue json =
            gadgetToJson(creative.data(), TNotationCreativeOptions::staticMetaObject, jsonExcludedNames());
        // The JSON is full of commas and its strings may hold semicolons, so it is wrapped in
        // Base64 to survive the split in fromString.
        add(QStringLiteral("Creative ")
            + QString::fromLatin1(QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact).toBase64()));
    }
    for (const SelectionEntry &entry : selections) {
        QString token = QStringLiteral("PaVo %1,%2,%3,").arg(entry.part).arg(entry.voice).arg(entry.measure);
        // Only -1 means whole measures; any other offset is written, so that it reads back.
        if (entry.firstOffset != -1)
            token += QString::number(entry.firstOffset) + u',';
        // This makes four numbers for whole measures and five otherwise, the two counts the PaVo
        // handler tells apart.
        add(token + QString::number(entry.last));
    }
    return s;
}

// Returns the entry of part n, creating default entries up to it. The reference lasts until the
// list next changes. The assertion guards debug builds alone, so n must be known not to be
// negative; the token handlers check it against their limit first.
TNotationContentOptions::PartEntry &TNotationContentOptions::partEntry(int n)
{
    Q_ASSERT_X(n >= 0, "TNotationContentOptions::partEntry", "negative part index");
    // Runs while n is not yet a valid position: with one entry and n = 2 it appends two.
    while (parts.size() <= n)
        parts.append(PartEntry());
    return parts[n];
}

// Appends without looking for an equal entry, so duplicates are kept in the order they were added.
void TNotationContentOptions::selectionAdd(int part, int voice, int measure, int firstOffset, int last)
{
    selections.append({part, voice, measure, firstOffset, last});
}

// The form for whole measures, marked by the offset -1. Its fourth argument is the end, where the
// overload with five arguments has the offset.
void TNotationContentOptions::selectionAdd(int part, int voice, int measure, int last)
{
    selectionAdd(part, voice, measure, -1, last);
}

// Empties the three lists that grow while tokens are read; the palette, the creative options and
// the plain members keep their values.
void TNotationContentOptions::listsClear()
{
    barWidgets.clear();
    parts.clear();
    selections.clear();
}

// Intervals win when both flags are set, in line with toString, which then writes
// OctavesUseIntervals alone.
TNotationContentOptions::OctavesAssess TNotationContentOptions::octavesAssess() const
{
    if (octavesUseIntervals)
        return OctavesAssess::UseIntervals;
    return octavesSameStructure ? OctavesAssess::First : OctavesAssess::Any;
}

// Tells whether voice 2 can be edited anywhere in the score. In the legacy format the voice rule
// decides alone and the part entries are not consulted; otherwise the entries decide and both
// arguments are ignored.
bool TNotationContentOptions::voice2Editable(AllowedVoicesV1 allowed, bool bothVoices) const
{
    if (partsUsage != PartsUsage::Edit)
        return false;
    if (legacyFormat) {
        switch (allowed) {
        case AllowVoice2Down:
        case AllowVoice1And2:
            return true;
        case StemsAsLoaded:
            return false;
        // The rules for voice 1 alone end up here: AllowVoice1Up gives false, but true together
        // with bothVoices.
        default:
            return bothVoices;
        }
    }
    return std::any_of(parts.cbegin(), parts.cend(),
                       [](const PartEntry &entry) { return entry.voice2 == VoiceUsage::Editable; });
}

// Takes the rule as a plain number, which may be none of the enumerators. Such a number is treated
// as StemsAsLoaded, so in the legacy format the answer is false even with highlightQuestion. The
// range check relies on AllowVoice1Either being the lowest rule and StemsAsLoaded the highest.
bool TNotationContentOptions::keepsVoiceButtons(int allowedVoices, bool highlightQuestion) const
{
    const auto allowed = allowedVoices >= AllowVoice1Either && allowedVoices <= StemsAsLoaded
        ? static_cast<AllowedVoicesV1>(allowedVoices)
        : StemsAsLoaded;
    return voice2Editable(allowed, highlightQuestion);
}

// Lists the editable voices by ascending part, voice 1 before voice 2. Each number carries the
// part index in its low 32 bits and has bit 32 set for voice 2. Unlike voice2Editable, this needs
// the part entry to be editable in the legacy format as well.
QList<qint64> TNotationContentOptions::editableVoices(AllowedVoicesV1 allowed, bool bothVoices) const
{
    QList<qint64> voices;
    if (partsUsage != PartsUsage::Edit)
        return voices;
    // Outside the legacy format both stay true, so the part entries alone decide.
    bool voice1Counts = true;
    bool voice2Counts = true;
    if (legacyFormat) {
        // The same split of voices as in allowedVoicesRule; a rule added there needs its place
        // here too.
        voice1Counts = allowed == AllowVoice1Either || allowed == AllowVoice1ShouldBeEither || allowed == AllowVoice1Up
            || allowed == AllowVoice1And2;
        voice2Counts = allowed == AllowVoice2Down || allowed == AllowVoice1And2;
        // StemsAsLoaded is left out of the widening, so under that rule the legacy result stays
        // empty.
        if (bothVoices && allowed != StemsAsLoaded) {
            voice1Counts = true;
            voice2Counts = true;
        }
    }
    for (int i = 0; i < parts.size(); ++i) {
        if (voice1Counts && parts.at(i).voice1 == VoiceUsage::Editable)
            voices.append(qint64(i));
        // Part 2 gives 2 + 4294967296 = 4294967298. The 1 is widened before the shift because
        // shifting a 32-bit int by 32 is undefined.
        if (voice2Counts && parts.at(i).voice2 == VoiceUsage::Editable)
            voices.append(qint64(i) | (qint64(1) << 32));
    }
    return voices;
}

// The context and the English text together are the key of the translation, so changing either one
// here loses the translated title until the translation files follow.
QString TNotationContentOptions::libraryTypeTitle(NoteTextType type)
{
    switch (type) {
    case NoteTextType::Edit:
        return QCoreApplication::translate("ExtractOptionsUpdate", "Free Text Setup");
    case NoteTextType::Combo:
        return QCoreApplication::translate("ExtractOptionsUpdate", "Text List Setup");
    case NoteTextType::Radio:
        return QCoreApplication::translate("ExtractOptionsUpdate", "Radio Setup");
    case NoteTextType::CheckBox:
        return QCoreApplication::translate("ExtractOptionsUpdate", "Check mark Setup");
    }
    // Reached by a value outside the enumeration. The switch has no default label, so a compiler
    // can warn when a new type is not handled.
    return {};
}

// Pairs each note text type with its bar widget; it must grow together with libraryTypeTitle and
// libraryTypeMouseMode when a type is added.
TNotationBarWidgetTypeNS::TNotationBarWidgetType libraryTypeBarWidgetType(TNotationContentOptions::NoteTextType type)
{
    using namespace TNotationBarWidgetTypeNS;
    using Type = TNotationContentOptions::NoteTextType;
    switch (type) {
    case Type::Edit:
        return bwtLibraryEdit;
    case Type::Combo:
        return bwtLibraryCombo;
    case Type::Radio:
        return bwtLibraryRadio;
    case Type::CheckBox:
        return bwtLibraryCheckBox;
    }
    // The answer for a number that is none of the types.
    return bwtUnknown;
}

// The mouse mode in which widgets of the given type are edited; a value outside the enumeration
// gives Nothing.
TNotationMouseModeNS::TNotationMouseMode libraryTypeMouseMode(TNotationContentOptions::NoteTextType type)
{
    using namespace TNotationMouseModeNS;
    using Type = TNotationContentOptions::NoteTextType;
    switch (type) {
    case Type::Edit:
        return EditingLibraryEdits;
    case Type::Combo:
        return EditingLibraryCombos;
    case Type::Radio:
        return EditingLibraryRadios;
    case Type::CheckBox:
        return EditingLibraryCheckboxes;
    }
    return Nothing;
}

// True when picking one item excludes the others. Edit and Combo give false whatever select says,
// because the choice between single and multiple is taken into account for radio buttons and check
// boxes alone.
bool librarySingleChoice(TNotationContentOptions::NoteTextType type, TNotationContentOptions::NoteTextSelect select)
{
    using Type = TNotationContentOptions::NoteTextType;
    return (type == Type::Radio || type == Type::CheckBox) && select == TNotationContentOptions::NoteTextSelect::Single;
}
