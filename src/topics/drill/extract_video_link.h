#pragma once

#include "widget/video/web_video_extract.h"

#include <optional>

class TContentExtract;

// The web video an extract points at: the default extract plays the whole video, the
// others their span in seconds. None when the extract's file is gone or is no web video.
std::optional<TWebVideo::Extract> videoLink(const TContentExtract &extract);
