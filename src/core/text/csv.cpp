/*
 * Writes a list of fields as one CSV record and reads a record back with a state machine that goes
 * character by character. The two sides depend on each other: whatever the parser would trim,
 * split on or drop in an unquoted field has to make needsQuotes() true, or the field would not
 * read back as written.
 */
#include "core/text/csv.h"

namespace {

bool needsQuotes(const QString &field)
{
    // The empty test comes first because front() and back() need a character. Quoting an empty
    // field also keeps a record of one empty field apart from an empty line, which has no fields.
    return field.isEmpty() || field.contains(u',') || field.contains(u'"') || field.contains(u'\n')
        || field.contains(u'\r') || field.front().isSpace() || field.back().isSpace();
}

// Start and AfterComma treat characters alike and differ only at the end of the line, where a
// trailing comma means one more empty field.
enum class TCsvState {
    Start,
    Unquoted,
    InQuotes,
    QuoteSeen,
    AfterComma,
    AfterQuoted
};

} // namespace

QString csvLine(const QStringList &fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line.append(u',');
        const QString &field = fields.at(i);
        if (needsQuotes(field)) {
            line.append(u'"');
            line.append(QString(field).replace(u'"', QStringLiteral("\"\"")));
            line.append(u'"');
        } else {
            line.append(field);
        }
    }
    return line;
}

QStringList parseCsvLine(const QString &line)
{
    QStringList fields;
    QString field;
    // Text is copied in runs, not by character; this is the index where the current run begins.
    qsizetype segmentStart = 0;
    TCsvState state = TCsvState::Start;
    // A field opened by a quote counts at the end of the line even when it is empty.
    bool quotedField = false;

    const auto finishField = [&] {
        fields.append(field);
        field.clear();
        quotedField = false;
    };

    const qsizetype length = line.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = line.at(i);
        switch (state) {
        case TCsvState::Start:
        // Blanks before a field leave the state as it is, so a quote that follows them still opens
        // a quoted field.
        case TCsvState::AfterComma:
            if (c == u'"') {
                segmentStart = i + 1;
                quotedField = true;
                state = TCsvState::InQuotes;
            } else if (c == u',') {
                finishField();
                state = TCsvState::AfterComma;
            } else if (!c.isSpace()) {
                segmentStart = i;
                state = TCsvState::Unquoted;
            }
            break;
        case TCsvState::Unquoted:
            // Only a comma ends an unquoted field; a quote in its middle is an ordinary character.
            if (c == u',') {
                field = QStringView(line).sliced(segmentStart, i - segmentStart).trimmed().toString();
                finishField();
                state = TCsvState::AfterComma;
            }
            break;
        case TCsvState::InQuotes:
            if (c == u'"') {
                // Appended, not assigned, because doubled quotes split the field into runs: "a""b"
                // adds a, then one quote, then b.
                field.append(QStringView(line).sliced(segmentStart, i - segmentStart));
                state = TCsvState::QuoteSeen;
            }
            break;
        case TCsvState::QuoteSeen:
            if (c == u'"') {
                field.append(u'"');
                segmentStart = i + 1;
                state = TCsvState::InQuotes;
            } else if (c == u',') {
                finishField();
                state = TCsvState::AfterComma;
            } else {
                // The quoted field is complete; what follows up to the next comma is
                // skipped, so blanks there never make an extra field.
                state = TCsvState::AfterQuoted;
            }
            break;
        case TCsvState::AfterQuoted:
            if (c == u',') {
                finishField();
                state = TCsvState::AfterComma;
            }
            break;
        }
    }

    switch (state) {
    case TCsvState::Unquoted:
        field = QStringView(line).sliced(segmentStart).trimmed().toString();
        break;
    case TCsvState::InQuotes:
        // An unterminated quote keeps its text.
        field.append(QStringView(line).sliced(segmentStart));
        break;
    default:
        break;
    }
    // A line ending in a comma, such as a, gives "a" and an empty field, and so does one ending in
    // a comma and an empty pair of quotes. A blank line meets none of these conditions and gives
    // no field.
    if (!field.isEmpty() || quotedField || state == TCsvState::AfterComma)
        fields.append(field);
    return fields;
}
