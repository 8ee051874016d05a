/*
 * Turns a content extract's link text into a web video with an optional time span.
 */
#include "topics/drill/extract_video_link.h"

#include "content/files/content_extract.h"
#include "topics/drill/web_video_link.h"

std::optional<TWebVideo::Extract> videoLink(const TContentExtract &extract)
{
    const QString link = extract.videoLinkText();
    if (link.isEmpty())
        return std::nullopt;
    TWebVideo::Extract video;
    video.id = parseMediaLink(link);
    if (!extract.isDefault) {
        // Positions are in milliseconds, so 1500 gives 1.5 seconds; the default extract leaves
        // both times untouched.
        video.startTime = float(extract.startPos / 1000.0);
        video.endTime = float(extract.endPos / 1000.0);
    }
    return video;
}
