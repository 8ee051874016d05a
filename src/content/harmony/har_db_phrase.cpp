/*
 * Derives a phrase's bar and chord figures from its rhythm text and selects phrases by time
 * signature, anacrusis and role. The derived fields match the text only while it is set through
 * setRhythm. Each selection clears its output list before reading its own, so the output must be a
 * different list, and a non-owning one, because it receives pointers to records held elsewhere.
 */
#include "content/harmony/har_db_phrase.h"

void THar_DBPhrase::setRhythm(const QString &text)
{
    rhythm = text;
    int barLineRuns = 0;
    chordCount = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('|')) {
            // Adjacent bar lines form one run, so "||" counts once.
            if (i == 0 || text.at(i - 1) != QLatin1Char('|'))
                ++barLineRuns;
        } else if (c == QLatin1Char('W') || c == QLatin1Char('M') || c == QLatin1Char('C')) {
            ++chordCount;
        }
    }
    // An empty rhythm counts as beginning and ending on a bar line.
    startsMidBar = !text.isEmpty() && !text.startsWith(QLatin1Char('|'));
    endsMidBar = !text.isEmpty() && !text.endsWith(QLatin1Char('|'));
    barCount = 0.0;
    if (barLineRuns > 0) {
        // Runs enclose one bar fewer than their number, and an open end adds half a bar: "|W|MM|"
        // gives 2.0, "C|W|" gives 1.5. Without a bar line the count stays 0.
        barCount = barLineRuns - 1;
        if (startsMidBar)
            barCount += 0.5;
        if (endsMidBar)
            barCount += 0.5;
    }
}

void THar_DBPhraseList::internalPhrases(int timeSignature, bool anacrusis, bool skipAuralOnlyStarts,
                                        THar_DBPhraseList &out) const
{
    out.clear();
    for (THar_DBPhrase *phrase : *this) {
        // Phrases that start an exercise stay eligible here, except the aural-only starts when the
        // caller skips them.
        if (phrase->timeSignature == timeSignature && phrase->anacrusis == anacrusis && !phrase->standalonePhrase
            && !(skipAuralOnlyStarts && phrase->startExerciseOnlyAural))
            out.append(phrase);
    }
}

void THar_DBPhraseList::standalonePhrases(int timeSignature, bool anacrusis, THar_DBPhraseList &out) const
{
    out.clear();
    for (THar_DBPhrase *phrase : *this) {
        if (phrase->timeSignature == timeSignature && phrase->anacrusis == anacrusis && phrase->standalonePhrase)
            out.append(phrase);
    }
}

void THar_DBPhraseList::startingPhrases(int timeSignature, bool anacrusis, THar_DBPhraseList &out) const
{
    out.clear();
    for (THar_DBPhrase *phrase : *this) {
        if (phrase->timeSignature == timeSignature && phrase->anacrusis == anacrusis && !phrase->standalonePhrase
            && phrase->startExercise)
            out.append(phrase);
    }
}
