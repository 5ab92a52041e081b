/*
 * Assembles the bytes of a WAV file from a description. The format and data chunks are built
 * separately, joined in the order the flags ask for, and wrapped in the RIFF header. Sizes are
 * computed unless the description sets them, and a set value changes only the header field, not
 * the bytes that follow. That allows files whose headers contradict their content.
 */
#include "WavBuilder.h"

namespace engine::test {
namespace {

// Low byte first, as RIFF requires; bits above the sixteenth are dropped.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutId(std::vector<std::uint8_t>& out, const char* id) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(id[i]));
}

std::vector<std::uint8_t> FormatChunk(const WavDescription& wav) {
    // Bytes per frame: two channels of 16 bits give 4.
    const auto block =
        wav.blockAlign.value_or(static_cast<std::uint16_t>(wav.channels * wav.bitsPerSample / 8));
    const bool extensible = wav.formatTag == 0xFFFE;
    std::vector<std::uint8_t> chunk;
    PutId(chunk, "fmt ");
    Put32(chunk, extensible ? 40 : 16);
    Put16(chunk, wav.formatTag);
    Put16(chunk, static_cast<std::uint32_t>(wav.channels));
    Put32(chunk, wav.sampleRate);
    Put32(chunk, wav.byteRate.value_or(wav.sampleRate * block));
    Put16(chunk, block);
    Put16(chunk, static_cast<std::uint32_t>(wav.bitsPerSample));
    if (extensible) {
        // Counts the bytes after this field: 2 + 4 + 2 + 14 = 22. With the field itself and the
        // basic 16 that makes the 40 declared above.
        Put16(chunk, 22);
        Put16(chunk, static_cast<std::uint32_t>(wav.bitsPerSample));
        Put32(chunk, wav.channels == 2 ? 3 : 4); // speaker mask
        Put16(chunk, wav.subFormat);
        const std::uint8_t tail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
        chunk.insert(chunk.end(), tail, tail + 14);
    }
    return chunk;
}

std::vector<std::uint8_t> DataChunk(const WavDescription& wav) {
    std::vector<std::uint8_t> body;
    for (std::int16_t s : wav.samples)
        Put16(body, static_cast<std::uint16_t>(s));
    body.insert(body.end(), wav.extraDataBytes.begin(), wav.extraDataBytes.end());
    std::vector<std::uint8_t> chunk;
    PutId(chunk, "data");
    Put32(chunk, wav.dataSize.value_or(static_cast<std::uint32_t>(body.size())));
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

} // namespace

std::vector<std::uint8_t> BuildWav(const WavDescription& wav) {
    std::vector<std::uint8_t> chunks;
    if (wav.listChunkFirst) {
        PutId(chunks, "LIST");
        // The size leaves out the pad byte, so a reader has to round 5 up to 6 to find the next
        // chunk.
        Put32(chunks, 5);
        const std::uint8_t info[6] = {'I', 'N', 'F', 'O', 'x', 0}; // 5 bytes and the pad byte
        chunks.insert(chunks.end(), info, info + 6);
    }
    auto format = FormatChunk(wav);
    auto data = DataChunk(wav);
    if (!wav.dataBeforeFormat && !wav.omitFormat)
        chunks.insert(chunks.end(), format.begin(), format.end());
    if (!wav.omitData)
        chunks.insert(chunks.end(), data.begin(), data.end());
    if (wav.dataBeforeFormat && !wav.omitFormat)
        chunks.insert(chunks.end(), format.begin(), format.end());

    std::vector<std::uint8_t> file;
    PutId(file, "RIFF");
    // Covers "WAVE" and the chunks but not the 8 bytes before them. Two mono 16-bit samples in a
    // plain format give 4 + 24 + 12 = 40, in a file of 48 bytes.
    Put32(file, wav.riffSize.value_or(static_cast<std::uint32_t>(4 + chunks.size())));
    PutId(file, "WAVE");
    file.insert(file.end(), chunks.begin(), chunks.end());
    return file;
}

} // namespace engine::test
