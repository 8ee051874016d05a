/*
 * Hands the extract to videoLink and returns its answer unchanged.
 */
#include "content/topics/library_video.h"

#include "topics/drill/extract_video_link.h"

std::optional<TWebVideo::Extract> webVideoOfExtract(const TContentExtract &extract)
{
    return videoLink(extract);
}
