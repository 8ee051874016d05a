// Renders the recorded instrument sounds listed in a manifest with FluidSynth's file
// renderer from a General MIDI font and encodes each as Ogg Vorbis, for instruments.rcc.
//     kd_instrument_sounds <manifest> <font.sf3> <output folder>
// A manifest line: <name> <channel> <program> <note>...; lines starting with # are comments.
// Writes <output folder>/<name>.ogg for every line; fails on the first sound it cannot make.

#include <fluidsynth.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kSampleRate = 44100;
constexpr int kDivision = 480;    // ticks a quarter note
constexpr int kTempo = 500000;    // microseconds a quarter note: 120 beats a minute
constexpr int kPeriodSize = 64;   // frames a renderer block
constexpr double kTailSeconds = 1.2; // rendered after the last note ends, the last 0.3 s faded out
constexpr double kFadeSeconds = 0.3;

struct Sound
{
    std::string name;
    int channel = 1;
    int program = 1;
    std::vector<int> notes;
};

void appendVarLen(std::vector<unsigned char> &out, uint32_t value)
{
    unsigned char bytes[4];
    int count = 0;
    do {
        bytes[count++] = value & 0x7F;
        value >>= 7;
    } while (value != 0);
    while (count > 1)
        out.push_back(bytes[--count] | 0x80);
    out.push_back(bytes[0]);
}

void appendBigEndian(std::vector<unsigned char> &out, uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back((value >> (8 * i)) & 0xFF);
}

// A type-0 standard MIDI file playing the notes one after another as quarter notes.
std::vector<unsigned char> midiFile(const Sound &sound)
{
    const unsigned char status = static_cast<unsigned char>(sound.channel - 1);
    std::vector<unsigned char> track;
    appendVarLen(track, 0);
    track.insert(track.end(), {0xFF, 0x51, 0x03});
    appendBigEndian(track, kTempo, 3);
    if (sound.channel != 10) {
        appendVarLen(track, 0);
        track.push_back(0xC0 | status);
        track.push_back(static_cast<unsigned char>(sound.program - 1));
    }
    for (const int note : sound.notes) {
        appendVarLen(track, 0);
        track.insert(track.end(), {static_cast<unsigned char>(0x90 | status), static_cast<unsigned char>(note), 96});
        appendVarLen(track, kDivision);
        track.insert(track.end(), {static_cast<unsigned char>(0x80 | status), static_cast<unsigned char>(note), 0});
    }
    appendVarLen(track, 0);
    track.insert(track.end(), {0xFF, 0x2F, 0x00});

    std::vector<unsigned char> file{'M', 'T', 'h', 'd'};
    appendBigEndian(file, 6, 4);
    appendBigEndian(file, 0, 2);
    appendBigEndian(file, 1, 2);
    appendBigEndian(file, kDivision, 2);
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    appendBigEndian(file, static_cast<uint32_t>(track.size()), 4);
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

// Renders the sound into a raw file of interleaved 16-bit little-endian stereo frames.
bool render(const Sound &sound, const std::string &font, const std::string &rawPath)
{
    fluid_settings_t *settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", kSampleRate);
    fluid_settings_setstr(settings, "audio.file.name", rawPath.c_str());
    fluid_settings_setstr(settings, "audio.file.type", "raw");
    fluid_settings_setstr(settings, "audio.file.format", "s16");
    fluid_settings_setstr(settings, "audio.file.endian", "little");
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_settings_setint(settings, "audio.period-size", kPeriodSize);
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    // The default gain leaves a single line at a whisper; recordings are played at their level.
    fluid_settings_setnum(settings, "synth.gain", 0.8);
    fluid_synth_t *synth = new_fluid_synth(settings);
    bool ok = synth && fluid_synth_sfload(synth, font.c_str(), 1) != FLUID_FAILED;
    fluid_player_t *player = ok ? new_fluid_player(synth) : nullptr;
    const std::vector<unsigned char> midi = midiFile(sound);
    ok = ok && player && fluid_player_add_mem(player, midi.data(), midi.size()) == FLUID_OK
        && fluid_player_play(player) == FLUID_OK;
    fluid_file_renderer_t *renderer = ok ? new_fluid_file_renderer(synth) : nullptr;
    ok = ok && renderer;
    // A fixed length: the notes and a tail, however long the last note would ring.
    const double seconds = double(sound.notes.size()) * kTempo / 1e6 + kTailSeconds;
    const int blocks = int(seconds * kSampleRate / kPeriodSize) + 1;
    for (int i = 0; ok && i < blocks; ++i)
        ok = fluid_file_renderer_process_block(renderer) == FLUID_OK;
    if (renderer)
        delete_fluid_file_renderer(renderer);
    if (player)
        delete_fluid_player(player);
    if (synth)
        delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return ok;
}

bool encode(const std::string &rawPath, const std::string &oggPath)
{
    std::ifstream raw(rawPath, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    const size_t frames = bytes.size() / 4;
    if (frames == 0)
        return false;
    std::FILE *out = std::fopen(oggPath.c_str(), "wb");
    if (!out)
        return false;

    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, kSampleRate, 0.3f) != 0) {
        vorbis_info_clear(&info);
        std::fclose(out);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "kd_instrument_sounds");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x4B44); // a fixed serial number keeps the files the same build after build
    ogg_page page;
    ogg_packet packet;
    auto writePage = [&page, out] {
        std::fwrite(page.header, 1, size_t(page.header_len), out);
        std::fwrite(page.body, 1, size_t(page.body_len), out);
    };

    ogg_packet header;
    ogg_packet headerComment;
    ogg_packet headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    while (ogg_stream_flush(&stream, &page) != 0)
        writePage();

    const size_t fadeFrames = std::min(frames, size_t(kFadeSeconds * kSampleRate));
    auto fade = [frames, fadeFrames](size_t frame) {
        const size_t left = frames - frame;
        return left >= fadeFrames ? 1.0f : float(left) / float(fadeFrames);
    };
    constexpr size_t kChunk = 4096;
    const auto *samples = reinterpret_cast<const unsigned char *>(bytes.data());
    for (size_t start = 0; start <= frames; start += kChunk) {
        const size_t count = start == frames ? 0 : std::min(kChunk, frames - start);
        if (count > 0) {
            float **buffer = vorbis_analysis_buffer(&dsp, int(count));
            for (size_t i = 0; i < count; ++i) {
                for (int c = 0; c < 2; ++c) {
                    const size_t at = ((start + i) * 2 + size_t(c)) * 2;
                    const int16_t value = int16_t(samples[at] | (samples[at + 1] << 8));
                    buffer[c][i] = float(value) / 32768.0f * fade(start + i);
                }
            }
        }
        vorbis_analysis_wrote(&dsp, int(count));
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                    writePage();
            }
        }
        if (count == 0)
            break;
    }
    while (ogg_stream_flush(&stream, &page) != 0)
        writePage();

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return std::fclose(out) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::cerr << "usage: kd_instrument_sounds <manifest> <font.sf3> <output folder>\n";
        return 2;
    }
    std::ifstream manifest(argv[1]);
    if (!manifest) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::string font = argv[2];
    const std::string folder = argv[3];
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    // FluidSynth keeps the decoded samples of a font in its sample cache while some
    // synthesizer holds the font. This one holds it for the whole run, so each sound's own
    // new synthesizer (which keeps the files the same build after build) takes the samples
    // from the cache instead of decoding the whole compressed font again.
    fluid_settings_t *holderSettings = new_fluid_settings();
    fluid_settings_setint(holderSettings, "synth.lock-memory", 0);
    fluid_synth_t *holder = new_fluid_synth(holderSettings);
    if (!holder || fluid_synth_sfload(holder, font.c_str(), 1) == FLUID_FAILED) {
        std::cerr << "cannot load " << font << "\n";
        return 1;
    }
    std::string line;
    while (std::getline(manifest, line)) {
        if (line.empty() || line.front() == '#')
            continue;
        std::istringstream fields(line);
        Sound sound;
        fields >> sound.name >> sound.channel >> sound.program;
        for (int note = 0; fields >> note;)
            sound.notes.push_back(note);
        if (sound.name.empty() || sound.channel < 1 || sound.channel > 16 || sound.notes.empty()) {
            std::cerr << "bad manifest line: " << line << "\n";
            return 1;
        }
        const std::string raw = folder + "/" + sound.name + ".raw";
        const std::string ogg = folder + "/" + sound.name + ".ogg";
        if (!render(sound, font, raw) || !encode(raw, ogg)) {
            std::cerr << "cannot make " << ogg << "\n";
            return 1;
        }
        std::remove(raw.c_str());
    }
    delete_fluid_synth(holder);
    delete_fluid_settings(holderSettings);
    return 0;
}
