#pragma once

#include "content/course/records/course_entry_list.h"
#include "content/topics/level.h"
#include "content/topics/syllabus_list.h"
#include "core/int_text_list.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <array>
#include <optional>

class TCourse;
class TCourseList;
class TSyllabus;
class TTopicList;

// What the entries page offers and how it reads its panel back, as functions of values: the
// choice lists an entry takes its syllabus, topic, level and test from, the syllabi and tests
// its entries use, the text that tells how library questions are drawn, and the rules by
// which a shown value replaces a stored one.
class TCourseEntriesLookups
{
    Q_DECLARE_TR_FUNCTIONS(TCourseEntriesPage)

public:
    // The syllabi a level drill may choose: country empty for every country; those in use
    // are offered whatever the filter says.
    static TSyllabusList::Filter syllabusFilter(const QString &country, const QSet<int> &syllabiInUse);

    // The syllabi and tests the entries refer to, starting from the chosen syllabus (from 1)
    // and test (above 0).
    struct TUsedSources
    {
        QSet<int> syllabi;
        QSet<int> tests;
    };
    static TUsedSources usedSources(const TCourseEntryList &entries, int chosenSyllabusNum, int chosenTestNum);

    // The topics of the syllabus in its order; with a browser topic set, supplied topics
    // outside it are left out.
    static QList<int> entryTopicNums(const TSyllabus *syllabus, const QSet<int> &browserTopics);
    // Whether the topic names carry the level table's prefix in the application.
    static bool topicsWithPrefix(int appNum) { return appNum != 1 && appNum != 2; }
    // The levels of the topic in the syllabus, in level order; with browser question types,
    // levels whose library questions do not run in the browser are left out.
    static QList<TLevelPtr> topicLevels(const TSyllabus *syllabus, int topicNum, bool browserOnly);

    // The tests an entry of course may run, sorted by text: those the test filter passes
    // (country: the system's) or in use, made for every platform when the course is,
    // translated when the language needs it, and never one that needs grading.
    static TIntTextList testChoices(const TCourseList &courses, const TCourse &course, const QString &country,
                                    const QSet<int> &testsInUse, const QSet<int> &needGrading,
                                    bool checkTranslation);

    // How a library drill's questions will be drawn: the random-order box and the text.
    struct TRandomInfo
    {
        bool boxVisible = false;
        // Unset: the box keeps what the teacher chose.
        std::optional<bool> boxChecked;
        bool textVisible = false;
        QString text;
    };
    static TRandomInfo libraryRandomInfo(const TCourseEntryDrill &drill);

    // The five 4-bit fields of FIGURED_CHORDS_SELECTION_TYPE the chord palette shows, from
    // bits 0 to 3 (the palette) to bits 16 to 19 (pivot modulations).
    using TFiguredFields = std::array<int, 5>;
    static TFiguredFields figuredFields(int stored);
    // The stored value with each field that differs replaced (masked to 4 bits); when any
    // changed, bits 20 and above are cleared. The same value when nothing differs.
    static int figuredChordsValue(int stored, const TFiguredFields &fields);

    // What DISPLAY_DESC takes from the text editor: the page name when the whole plain text
    // is one, else the body HTML.
    static QString displayDescValue(const QString &plainText, const QString &bodyHtml);
};
