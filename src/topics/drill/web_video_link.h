#pragma once

#include "widget/video/web_video_id.h"

#include <QtCore/QString>

// The text form in which a web video is stored: a kind word, a colon and the video's id
// ("youtube:abc"). The only kind is "youtube".

// The id in the text; a kind other than "youtube" (matched exactly) keeps its value with
// source Unknown, and a text without a kind gives an empty id.
TWebVideo::Id parseMediaLink(const QString &text);

// The link text of the id; empty for a source other than YouTube.
QString formatMediaLink(const TWebVideo::Id &id);
