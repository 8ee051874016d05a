// Renders short General MIDI sounds into Ogg Vorbis files at build time: each sample is
// one note, or a motif of notes one after the other, played through FluidSynth's file
// renderer from a SoundFont into raw 16-bit samples, then encoded with libvorbisenc.
//
//   kd_sample_renderer --soundfont FILE --out DIR NAME:CHANNEL:PROGRAM:NOTES:VELOCITY:HOLD_MS:LENGTH_MS...
//
// CHANNEL counts from 1 (10 is the percussion channel); PROGRAM counts from 1. NOTES is one
// note number or several joined by "/", each held for HOLD_MS; the last one rings on until
// LENGTH_MS.

#include <fluidsynth.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int sampleRate = 44100;
// Note starts and ends fall on block borders, so times are exact to 64 frames, about 1.5 ms.
constexpr int blockFrames = 64; // FluidSynth's period when rendering to a file

// One sound as asked for on the command line. Channel and program keep the command line's count
// from 1; render() subtracts one for FluidSynth.
struct Sample
{
    std::string name;
    int channel = 1;
    int program = 1;
    std::vector<int> notes;
    int velocity = 100;
    int holdMs = 200;
    int lengthMs = 1000;
};

// Splits the text at the colons, converts the numbers and then checks the ranges.
// "chime:1:15:60/64/67:100:300:1500" gives three notes held 300 ms each in a sound of 1500 ms. On
// false the sample may be partly filled, so the caller must drop it.
bool parseSample(const std::string &text, Sample &sample)
{
    std::istringstream in(text);
    std::string field;
    std::vector<std::string> fields;
    while (std::getline(in, field, ':'))
        fields.push_back(field);
    if (fields.size() != 7)
        return false;
    // std::stoi throws on text that is no number and on one too large for an int; both end as a
    // refusal instead of stopping the program.
    try {
        sample.name = fields[0];
        sample.channel = std::stoi(fields[1]);
        sample.program = std::stoi(fields[2]);
        std::istringstream noteList(fields[3]);
        std::string note;
        while (std::getline(noteList, note, '/'))
            sample.notes.push_back(std::stoi(note));
        sample.velocity = std::stoi(fields[4]);
        sample.holdMs = std::stoi(fields[5]);
        sample.lengthMs = std::stoi(fields[6]);
    } catch (const std::exception &) {
        return false;
    }
    const bool notesValid = !sample.notes.empty()
        && std::all_of(sample.notes.begin(), sample.notes.end(), [](int note) { return note >= 0 && note <= 127; });
    // The length must exceed all the holds together, so that the last note has time to ring: three
    // notes of 300 ms need more than 900 ms.
    return !sample.name.empty() && sample.channel >= 1 && sample.channel <= 16 && sample.program >= 1
        && sample.program <= 128 && notesValid && sample.velocity > 0 && sample.velocity <= 127
        && sample.holdMs > 0 && sample.lengthMs > sample.holdMs * int(sample.notes.size());
}

// One synthesizer with the SoundFont loaded once; each sample gets a file renderer of its own.
class Renderer
{
public:
    // The settings come before the synthesizer, which reads its sample rate and effects from them
    // when it is created. The raw, 16-bit, little-endian choice is the layout that render()
    // decodes. On failure the object still exists, and isLoaded() tells the caller not to use it.
    explicit Renderer(const std::string &soundFont)
    {
        mSettings = new_fluid_settings();
        fluid_settings_setstr(mSettings, "audio.file.type", "raw");
        fluid_settings_setstr(mSettings, "audio.file.format", "s16");
        fluid_settings_setstr(mSettings, "audio.file.endian", "little");
        fluid_settings_setnum(mSettings, "synth.sample-rate", sampleRate);
        fluid_settings_setint(mSettings, "audio.period-size", blockFrames);
        fluid_settings_setint(mSettings, "synth.reverb.active", 0);
        fluid_settings_setint(mSettings, "synth.chorus.active", 0);
        mSynth = new_fluid_synth(mSettings);
        // The last argument makes the channels take their presets from the newly loaded font.
        mLoaded = mSynth && fluid_synth_sfload(mSynth, soundFont.c_str(), 1) != FLUID_FAILED;
    }
    // The synthesizer goes first, because it refers to the settings it was made from.
    ~Renderer()
    {
        if (mSynth)
            delete_fluid_synth(mSynth);
        delete_fluid_settings(mSettings);
    }

    bool isLoaded() const { return mLoaded; }

    // Plays the notes through a file renderer into raw stereo 16-bit samples, mixed to mono.
    bool render(const Sample &sample, const std::filesystem::path &rawFile, std::vector<short> &mono)
    {
        // Stops notes still sounding and resets the channels, so that one sample does not leak
        // into the next.
        fluid_synth_system_reset(mSynth);
        // The file renderer takes its file name from the settings when it is created, so the name
        // is set first.
        fluid_settings_setstr(mSettings, "audio.file.name", rawFile.c_str());
        fluid_file_renderer_t *renderer = new_fluid_file_renderer(mSynth);
        if (!renderer)
            return false;
        const int channel = sample.channel - 1;
        // Channel 9, counted from 0, is the percussion channel; the sample's program is not used
        // there.
        if (channel != 9)
            fluid_synth_program_change(mSynth, channel, sample.program - 1);
        // Times become blocks by integer division: 200 ms is 8820 frames and 137 blocks. A hold of
        // 1 ms is 44 frames and would give 0, which the modulo below cannot divide by, hence the
        // minimum of 1.
        const long holdBlocks = std::max(1L, long(sample.holdMs) * sampleRate / 1000 / blockFrames);
        const long totalBlocks = long(sample.lengthMs) * sampleRate / 1000 / blockFrames;
        const long noteCount = long(sample.notes.size());
        bool ok = true;
        // With two notes and 137 blocks of hold, block 0 starts the first, block 137 ends it and
        // starts the second, and block 274 only ends the second. Later multiples are past
        // noteCount and do nothing, so the rest of the length is the last note's decay.
        for (long block = 0; ok && block < totalBlocks; ++block) {
            // Each note ends where the next begins; the last one is released after its hold.
            if (block % holdBlocks == 0 && block / holdBlocks <= noteCount) {
                const long index = block / holdBlocks;
                // The release precedes the next start, so a motif that repeats a note does not cut
                // off the new one.
                if (index > 0)
                    fluid_synth_noteoff(mSynth, channel, sample.notes[size_t(index - 1)]);
                if (index < noteCount)
                    fluid_synth_noteon(mSynth, channel, sample.notes[size_t(index)], sample.velocity);
            }
            ok = fluid_file_renderer_process_block(renderer) == FLUID_OK;
        }
        // Deleting the renderer closes the file, which has to happen before it is read back.
        delete_fluid_file_renderer(renderer);
        if (!ok)
            return false;

        std::ifstream in(rawFile, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        std::filesystem::remove(rawFile);
        // A frame is four bytes: left low, left high, right low, right high.
        const size_t frames = bytes.size() / 4;
        mono.resize(frames);
        for (size_t i = 0; i < frames; ++i) {
            // The bytes go through unsigned types, since a negative char would spread its sign
            // over the high byte.
            const auto left = short(uint16_t(uint8_t(bytes[4 * i])) | uint16_t(uint8_t(bytes[4 * i + 1])) << 8);
            const auto right = short(uint16_t(uint8_t(bytes[4 * i + 2])) | uint16_t(uint8_t(bytes[4 * i + 3])) << 8);
            // The sum is made as int: 30000 + 30000 does not fit a short, but its half does.
            mono[i] = short((int(left) + int(right)) / 2);
        }
        return frames > 0;
    }

private:
    fluid_settings_t *mSettings = nullptr;
    fluid_synth_t *mSynth = nullptr;
    bool mLoaded = false;
};

// Scales the samples to a common peak and writes them as a one-channel Ogg Vorbis stream. Data
// passes from the analysis buffer through blocks and packets to pages, and each inner loop empties
// its stage before more is fed in.
bool encode(const std::vector<short> &mono, const std::filesystem::path &oggFile, const std::string &title)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, sampleRate, 0.3f) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x4B44); // a fixed serial number keeps the files reproducible

    std::ofstream out(oggFile, std::ios::binary);
    auto writePage = [&out](const ogg_page &page) {
        out.write(reinterpret_cast<const char *>(page.header), page.header_len);
        out.write(reinterpret_cast<const char *>(page.body), page.body_len);
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing forces the three header packets out now, so that the audio starts on a new page, as
    // Vorbis in Ogg requires.
    while (ogg_stream_flush(&stream, &page) != 0)
        writePage(page);

    // Every sample peaks at the same level, whatever the SoundFont's loudness of its note.
    int peak = 1;
    for (const short value : mono)
        peak = std::max(peak, std::abs(int(value)));
    // With a peak of 16000, a sample of 8000 becomes 0.4 and the peak itself 0.8.
    const float scale = 0.8f / float(peak);

    size_t position = 0;
    bool finished = false;
    // 2500 frames go in as 1024, 1024 and 452; the next chunk is 0, which tells the encoder that
    // the input has ended. The last packet then carries the end mark, and the page holding it ends
    // the loop.
    while (!finished) {
        const size_t chunk = std::min<size_t>(1024, mono.size() - position);
        if (chunk == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float **buffer = vorbis_analysis_buffer(&dsp, int(chunk));
            for (size_t i = 0; i < chunk; ++i)
                buffer[0][i] = float(mono[position + i]) * scale;
            vorbis_analysis_wrote(&dsp, int(chunk));
            position += chunk;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    writePage(page);
                    if (ogg_page_eos(&page))
                        finished = true;
                }
            }
        }
    }
    // The info is cleared last, because the analysis state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // A failed open or an earlier failed write has left the stream in a failed state, which shows
    // here.
    return bool(out);
}

} // namespace

int main(int argc, char **argv)
{
    std::string soundFont;
    std::filesystem::path outDir;
    std::vector<Sample> samples;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option without a value after it falls through to parseSample and is reported as not a
        // sample.
        if (arg == "--soundfont" && i + 1 < argc) {
            soundFont = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else {
            Sample sample;
            if (!parseSample(arg, sample)) {
                std::cerr << "kd_sample_renderer: not a sample: " << arg << '\n';
                return 2;
            }
            samples.push_back(sample);
        }
    }
    if (soundFont.empty() || outDir.empty() || samples.empty()) {
        std::cerr << "usage: kd_sample_renderer --soundfont FILE --out DIR "
                     "NAME:CHANNEL:PROGRAM:NOTES:VELOCITY:HOLD_MS:LENGTH_MS...\n";
        return 2;
    }
    // A null function silences a level; errors still reach FluidSynth's own log.
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    std::filesystem::create_directories(outDir);
    Renderer renderer(soundFont);
    if (!renderer.isLoaded()) {
        std::cerr << "kd_sample_renderer: cannot load " << soundFont << '\n';
        return 1;
    }
    // The first failure stops the run with status 1, and files already encoded stay. Status 2 is
    // kept for a wrong command line.
    for (const Sample &sample : samples) {
        std::vector<short> mono;
        const std::filesystem::path raw = outDir / (sample.name + ".raw");
        if (!renderer.render(sample, raw, mono)) {
            std::cerr << "kd_sample_renderer: cannot render " << sample.name << '\n';
            return 1;
        }
        if (!encode(mono, outDir / (sample.name + ".ogg"), sample.name)) {
            std::cerr << "kd_sample_renderer: cannot encode " << sample.name << '\n';
            return 1;
        }
    }
    return 0;
}
