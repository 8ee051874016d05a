/*
 * Supplies the fixed names and defaults that go with each kind of import and export document, from
 * tables built on first use and then shared by all callers.
 */
#include "application/xml_import_export/xml_import_export.h"

namespace TXmlImportExport {

const QMap<int, QString> &groupNames()
{
    static const QMap<int, QString> names{{Course, QStringLiteral("KoldarCourse")},
                                          {LibraryFile, QStringLiteral("KoldarLibraryFile")},
                                          {LibraryQuestion, QStringLiteral("KoldarLibraryQuestion")},
                                          {Syllabus, QStringLiteral("KoldarSyllabus")},
                                          {Test, QStringLiteral("KoldarTest")},
                                          {Other, QStringLiteral("KoldarOther")}};
    return names;
}

const QMap<int, bool> &appendTimestampDefaults()
{
    // The two library kinds start switched off and the other four switched on. A new kind needs an
    // entry here and in groupNames.
    static const QMap<int, bool> defaults{{Course, true}, {LibraryFile, false}, {LibraryQuestion, false},
                                          {Syllabus, true}, {Test, true},       {Other, true}};
    return defaults;
}

QString entryName()
{
    return QStringLiteral("KoldarExport.xml");
}

} // namespace TXmlImportExport
