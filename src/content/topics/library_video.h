#pragma once

#include "widget/video/web_video_extract.h"

#include <optional>

class TContentExtract;

// The web video a library video extract points at: the default extract plays the whole
// video, the others their span. None when the extract is not one of a web video.
std::optional<TWebVideo::Extract> webVideoOfExtract(const TContentExtract &extract);
