#pragma once

#include "cloud_peer_database.h"

#include <QtCore/QString>

// What a demo school holds besides its accounts and tasks, so that a first start shows a
// working school: a syllabus of its own (a copy of the complete one), a class on it with
// the demo students, a topic of the school's own in the library with one level of library
// questions of three kinds (multiple choice over the supplied recording, text entry and
// notation entry over the supplied melody) in that syllabus, and a lessons course of the
// topic with two supplied lessons. The rows are those the syllabus, class, library and
// course pages write.
class TCloudPeerDemoContent
{
public:
    // The names the content is found by.
    static QString syllabusName();
    static QString className();
    static QString topicName();
    static QString levelName();
    static QString lessonsCourseName();

    // Adds the content in one transaction unless the school has a topic of that name
    // already; added tells whether it was added.
    static bool add(TCloudPeerDatabase &database, bool *added, QString *error);
};
