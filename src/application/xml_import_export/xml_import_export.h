#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>

// The kinds of export document and what goes with each kind.
namespace TXmlImportExport {

enum Type { Course = 0, LibraryFile = 1, LibraryQuestion = 2, Syllabus = 3, Test = 4, Other = 5 };

// The root element name of each kind, which names its group on import.
const QMap<int, QString> &groupNames();
// The first state of "Append duplicate names with timestamp" per kind.
const QMap<int, bool> &appendTimestampDefaults();

// The archive's one entry.
QString entryName();

} // namespace TXmlImportExport
