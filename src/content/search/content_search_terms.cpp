/*
 * Turns the search text into the list of terms that the matching reads. The whole text is tried
 * first against the dictionary and as a bar count, and becomes one term if either knows it;
 * otherwise it is split, and each piece becomes a term with its own meanings. The dictionary is
 * brought up to date before any of this.
 */
#include "content/search/content_search.h"
#include "content/search/content_search_static.h"

#include <QtCore/QRegularExpression>

namespace {

// "4 bars", "4bars", "12 BAR": the whole text, the number first.
const QRegularExpression barCountExpression(QRegularExpression::anchoredPattern(QStringLiteral("(\\d+)\\s*bars?")),
                                            QRegularExpression::CaseInsensitiveOption);

TContentSearch::SearchTerm makeTerm(qint64 index, const QString &text)
{
    TContentSearch::SearchTerm term;
    term.index = index;
    term.text = text;
    term.matcher = QStringMatcher(text, Qt::CaseInsensitive);
    return term;
}

// The (type, value) of every dictionary word that the text names, in dictionary order.
QList<TContentSearch::WordMatch> dictionaryMatches(const TContentSearchStatic &dictionary, const QString &text)
{
    QList<TContentSearch::WordMatch> matches;
    for (const TContentSearchStatic::Word &word : dictionary.words()) {
        if (word.passes(text))
            matches.append({word.wordType, word.value});
    }
    return matches;
}

bool barCountMatch(const QString &text, TContentSearch::WordMatch &match)
{
    const QRegularExpressionMatch found = barCountExpression.match(text);
    if (!found.hasMatch())
        return false;
    // "12 bars" gives {BarCount, 12}. A number too large for int becomes 0.
    match = {TContentSearch::BarCount, found.captured(1).toInt()};
    return true;
}

// A tempo (41 to 399) or a record number (400 up); smaller numbers are ordinary words.
bool numberMatch(const QString &word, TContentSearch::WordMatch &match)
{
    bool isNumber = false;
    const int number = word.toInt(&isNumber, 10);
    // 120 becomes a tempo and 812 a record number, while 40 is refused and looked up in the
    // dictionary as a word.
    if (!isNumber || number <= 40)
        return false;
    match = {number < 400 ? TContentSearch::Tempo : TContentSearch::ObjectNum, number};
    return true;
}

} // namespace

void TContentSearch::parseSearchText(const QString &text)
{
    // Cleared before the return for blank text, so that no terms of an earlier search remain.
    mTerms.clear();
    mDictionary->buildDictionary(mFileData);
    const QString whole = text.trimmed();
    if (whole.isEmpty())
        return;

    // The whole text first, so that a phrase the dictionary knows stays one term.
    SearchTerm term = makeTerm(0, whole);
    term.matches = dictionaryMatches(*mDictionary, whole);
    if (!term.matches.isEmpty()) {
        mTerms.append(term);
        return;
    }
    WordMatch match;
    // Tried before splitting, which would part "12" from "bars".
    if (barCountMatch(whole, match)) {
        term.matches = {match};
        mTerms.append(term);
        return;
    }

    const QStringList words = splitSearchWords(whole);
    for (const QString &word : words) {
        SearchTerm wordTerm = makeTerm(mTerms.size(), word);
        if (numberMatch(word, match) || barCountMatch(word, match))
            wordTerm.matches = {match};
        else
            wordTerm.matches = dictionaryMatches(*mDictionary, word);
        // A term without meanings is still searched as free text.
        mTerms.append(wordTerm);
    }
}

QStringList TContentSearch::splitSearchWords(const QString &text)
{
    const QChar quote(QLatin1Char('"'));
    QString rest = text;
    QStringList words;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = rest.indexOf(quote, from);
        if (open < 0)
            break;
        const qsizetype close = rest.indexOf(quote, open + 1);
        // A quote without a partner stays in the text as an ordinary character.
        if (close < 0)
            break;
        const QString phrase = rest.mid(open + 1, close - open - 1);
        if (!phrase.isEmpty())
            words.append(phrase);
        // The space keeps the words on either side apart: a"b c"d gives the phrase b c and leaves
        // a d. The search goes on just after that space.
        rest.replace(open, close - open + 1, QStringLiteral(" "));
        from = open + 1;
    }

    rest = rest.simplified();
    const QChar comma(QLatin1Char(','));
    // One comma makes commas the only separators: "g minor, bach" gives "g minor" and "bach",
    // while "g minor bach" gives three words.
    if (rest.contains(comma)) {
        for (const QString &part : rest.split(comma)) {
            const QString trimmed = part.trimmed();
            if (!trimmed.isEmpty())
                words.append(trimmed);
        }
    } else if (!rest.isEmpty()) {
        words += rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return words;
}
