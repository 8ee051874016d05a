#pragma once

// What the report builders share: the translated-field numbers of their columns and the
// helpers that append column hints.
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <initializer_list>
#include <utility>

namespace TReportBuilders {

// Translated-field numbers of the columns.
constexpr int AccessNameField = 45;
constexpr int ClassNameField = 47;
constexpr int CountryNameField = 49;
constexpr int CourseNameField = 50;
constexpr int CourseCopyrightField = 52;
constexpr int EntryTitleField = 54;
constexpr int EntryTypeField = 55;
constexpr int LevelNameField = 61;
constexpr int LevelDescField = 62;
constexpr int MidiNameField = 64;
constexpr int DrumNameField = 65;
constexpr int SyllabusNameField = 69;
constexpr int SyllabusDescField = 70;
constexpr int SyllabusCopyrightField = 71;
constexpr int TopicNameField = 73;
constexpr int VoiceNameField = 75;

inline void append(QStringList &list, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        list.append(QLatin1String(name));
}

inline void translate(QMap<QString, int> &columns, std::initializer_list<std::pair<const char *, int>> fields)
{
    for (const auto &[name, field] : fields)
        columns.insert(QLatin1String(name), field);
}

} // namespace TReportBuilders
