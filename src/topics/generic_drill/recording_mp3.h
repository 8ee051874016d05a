#pragma once

class QBuffer;
class QWidget;
class TMediaSource;
class TTaskResult;

// Converts a recording (the PCM frames the microphone left) to an MP3 stream in output, on one
// worker of the global thread pool. The calling thread, the GUI thread, waits for the worker
// under a "Converting recording" progress display over progressParent, handling every event
// except user input meanwhile; the source's encoding progress reaches the display queued. The
// output is opened for writing when it is closed and is left open. False with the reason in
// result when the recording is no PCM sound, cannot be opened or fails to encode.
bool convertRecordingToMp3(TTaskResult &result, TMediaSource *recording, QBuffer &output, QWidget *progressParent);
