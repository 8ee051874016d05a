/*
 * Turns a note value into text in two steps: sourceText picks a source string from one of two
 * tables, and the callers either translate it or return it as it is. The translated form reads the
 * German setting afresh on each call, while the raw form takes it as an argument and so does not
 * depend on the settings.
 */
#include "content/music/note_desc.h"

#include "core/text/note_text_settings.h"

#include <QtCore/QCoreApplication>

namespace {

// Indexed by note value, so the order must match TNoteName. Value 8 is D#: 8 / 5 selects the
// second letter and 8 % 5 = 3 its sharp. The macro only marks a string for translation; the lookup
// happens in name.
constexpr const char *rawNames[35] = {
    QT_TRANSLATE_NOOP("TNoteDesc", "Cbb"), QT_TRANSLATE_NOOP("TNoteDesc", "Cb"), QT_TRANSLATE_NOOP("TNoteDesc", "C"),
    QT_TRANSLATE_NOOP("TNoteDesc", "C#"),  QT_TRANSLATE_NOOP("TNoteDesc", "C##"),
    QT_TRANSLATE_NOOP("TNoteDesc", "Dbb"), QT_TRANSLATE_NOOP("TNoteDesc", "Db"), QT_TRANSLATE_NOOP("TNoteDesc", "D"),
    QT_TRANSLATE_NOOP("TNoteDesc", "D#"),  QT_TRANSLATE_NOOP("TNoteDesc", "D##"),
    QT_TRANSLATE_NOOP("TNoteDesc", "Ebb"), QT_TRANSLATE_NOOP("TNoteDesc", "Eb"), QT_TRANSLATE_NOOP("TNoteDesc", "E"),
    QT_TRANSLATE_NOOP("TNoteDesc", "E#"),  QT_TRANSLATE_NOOP("TNoteDesc", "E##"),
    QT_TRANSLATE_NOOP("TNoteDesc", "Fbb"), QT_TRANSLATE_NOOP("TNoteDesc", "Fb"), QT_TRANSLATE_NOOP("TNoteDesc", "F"),
    QT_TRANSLATE_NOOP("TNoteDesc", "F#"),  QT_TRANSLATE_NOOP("TNoteDesc", "F##"),
    QT_TRANSLATE_NOOP("TNoteDesc", "Gbb"), QT_TRANSLATE_NOOP("TNoteDesc", "Gb"), QT_TRANSLATE_NOOP("TNoteDesc", "G"),
    QT_TRANSLATE_NOOP("TNoteDesc", "G#"),  QT_TRANSLATE_NOOP("TNoteDesc", "G##"),
    QT_TRANSLATE_NOOP("TNoteDesc", "Abb"), QT_TRANSLATE_NOOP("TNoteDesc", "Ab"), QT_TRANSLATE_NOOP("TNoteDesc", "A"),
    QT_TRANSLATE_NOOP("TNoteDesc", "A#"),  QT_TRANSLATE_NOOP("TNoteDesc", "A##"),
    QT_TRANSLATE_NOOP("TNoteDesc", "Bbb"), QT_TRANSLATE_NOOP("TNoteDesc", "Bb"), QT_TRANSLATE_NOOP("TNoteDesc", "B"),
    QT_TRANSLATE_NOOP("TNoteDesc", "B#"),  QT_TRANSLATE_NOOP("TNoteDesc", "B##"),
};

// German note names: B flat is B and B is H.
constexpr const char *germanBNames[5] = {
    QT_TRANSLATE_NOOP("TNoteDesc", "Bb"), QT_TRANSLATE_NOOP("TNoteDesc", "B"), QT_TRANSLATE_NOOP("TNoteDesc", "H"),
    QT_TRANSLATE_NOOP("TNoteDesc", "H#"), QT_TRANSLATE_NOOP("TNoteDesc", "H##"),
};

// The value of Bbb; subtracting it turns 30..34 into indexes 0..4 of germanBNames.
constexpr int firstBName = 30;

const char *sourceText(int noteName, bool german)
{
    if (noteName < 0 || noteName > 34)
        return nullptr;
    // Value 31 gives index 1, "B", and value 32 gives index 2, "H".
    if (german && noteName >= firstBName)
        return germanBNames[noteName - firstBName];
    return rawNames[noteName];
}

} // namespace

QString TNoteDesc::name(int noteName)
{
    const char *source = sourceText(noteName, TNoteTextSettings::current().germanNotation);
    return source ? QCoreApplication::translate(trContext, source) : QString();
}

QString TNoteDesc::rawName(int noteName, bool german)
{
    const char *source = sourceText(noteName, german);
    return source ? QString::fromLatin1(source) : QString();
}
