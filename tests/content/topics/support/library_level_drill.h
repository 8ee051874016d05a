#pragma once

#include "library_fixture.h"

#include "content/topics/generic_drill.h"
#include "content/topics/generic_level.h"
#include "content/topics/generic_topic.h"

#include <QtCore/QList>

// A library drill on one level of the fixture's library questions, asked in their order, with
// the fixture's jazz symbols: where the library drill tests start.
struct TLibraryLevelDrill
{
    explicit TLibraryLevelDrill(const QList<int> &questions, int topicNum = 1000001)
        : topic(topicNum)
        , drill(&topic, nullptr)
    {
        level.contentQuestions = questions;
        level.useContentPercentage = 100;
        level.randomQuestions = false;
        drill.setSingleLevel(&level, {});
        drill.options.jazzSymbols = TLibraryFixture::allJazzSymbols();
    }

    TGenericTopic topic;
    TGenericDrill drill;
    TGenericLevel level;
};
