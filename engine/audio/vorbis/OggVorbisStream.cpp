/*
 * Makes clips that are decoded from disk while they play. StreamOggVorbis opens the file once to
 * check it and take its format and length, then keeps only the path and name in a FileStream. Each
 * Open of that makes a FileReader with its own file handle and decoder, so readers do not disturb
 * one another's position.
 */
#include "engine/audio/vorbis/OggVorbisStream.h"

#include "engine/audio/AudioClipError.h"
#include "engine/audio/vorbis/VorbisFile.h"

#include <cstdio>

namespace engine {
namespace {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

std::size_t ReadFile(void* destination, std::size_t size, std::size_t count, void* source) {
    return std::fread(destination, size, count, static_cast<std::FILE*>(source));
}

int SeekFile(void* source, ogg_int64_t offset, int whence) {
    return fseeko(static_cast<std::FILE*>(source), static_cast<off_t>(offset), whence);
}

long TellFile(void* source) {
    return static_cast<long>(ftello(static_cast<std::FILE*>(source)));
}

File OpenFile(const std::filesystem::path& path, const std::string& name) {
    File file(std::fopen(path.c_str(), "rb"));
    // Throwing here means vorbisfile is never given a null file.
    if (!file)
        throw AudioClipError("sound file '" + path.string() + "' (" + name + ") cannot be read");
    return file;
}

// The file stays open while the reader lives; vorbisfile reads it through the callbacks.
class FileReader final : public AudioStreamReader {
public:
    // The null close callback leaves closing to file_, so the file is closed once.
    FileReader(const std::filesystem::path& path, const std::string& name)
        : file_(OpenFile(path, name)), vorbis_(file_.get(), {ReadFile, SeekFile, nullptr, TellFile}, name) {}

    std::size_t Read(std::int16_t* samples, std::size_t frames) override {
        return vorbis_.Read(samples, frames);
    }
    void Seek(std::size_t frame) override { vorbis_.Seek(frame); }
    const VorbisFile& Vorbis() const { return vorbis_; }

private:
    // The order of these two members matters: the file must be open before the decoder reads its
    // headers, and must close only after the decoder has been cleared.
    File file_;
    VorbisFile vorbis_;
};

class FileStream final : public AudioStream {
public:
    FileStream(std::filesystem::path path, std::string name)
        : path_(std::move(path)), name_(std::move(name)) {}
    // Opens the file and parses its headers anew, so this throws AudioClipError if the file has
    // since gone or become unreadable.
    std::unique_ptr<AudioStreamReader> Open() const override {
        return std::make_unique<FileReader>(path_, name_);
    }

private:
    std::filesystem::path path_;
    std::string name_;
};

} // namespace

std::shared_ptr<AudioClip> StreamOggVorbis(const std::filesystem::path& path, std::string name) {
    // Lives only for this call; its file is closed again on return.
    const FileReader headers(path, name);
    const VorbisFile& vorbis = headers.Vorbis();
    if (vorbis.FrameCount() == 0)
        vorbis.Fail("no audio after the headers (cut short or damaged)");
    return std::make_shared<AudioClip>(name, vorbis.Channels(), vorbis.SampleRate(), vorbis.FrameCount(),
                                       std::make_shared<FileStream>(path, name));
}

} // namespace engine
