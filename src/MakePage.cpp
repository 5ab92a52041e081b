// tintwell-make-page: turns a line drawing into a page of the asset format (docs/assets.md).
#include "engine/io/CodecError.h"
#include "engine/io/PngCodec.h"
#include "painting/pages/PageBuilder.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace {

constexpr const char* Usage =
    "usage: tintwell-make-page --name <Drawing> --lines <line-art.png> [--colors <colour-art.png>] "
    "--pixels-per-unit <ppu> --out <dir> [--gap-width <px>] [--min-width <px>]";

// Not a std::exception, so main needs a separate catch for it.
struct Failure {
    std::string message;
};

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Failure{"cannot read " + path};
    // Stream buffer iterators read raw bytes; formatted reading would skip those that look like
    // white space.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Adds the path to a decoding error. A Failure from ReadFile passes through unchanged, as it names
// the path already.
engine::Image ReadPng(const std::string& path) {
    try {
        return engine::DecodePng(ReadFile(path));
    } catch (const engine::CodecError& error) {
        throw Failure{path + " is not a readable PNG: " + error.what()};
    }
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out errors that buffering would hide until the destructor, which cannot
    // report them. A file that failed to open ends up here too.
    if (!out.flush())
        throw Failure{"cannot write " + path.string()};
}

float Number(const std::map<std::string, std::string>& options, const std::string& key, float fallback) {
    const auto it = options.find(key);
    if (it == options.end())
        return fallback;
    float value = 0;
    const std::string& text = it->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that does not fit, so the end is checked as well:
    // "12px" yields 12 but stops at "p" and is refused.
    if (error != std::errc() || end != text.data() + text.size())
        throw Failure{key + " must be a number, not \"" + text + "\""};
    return value;
}

int Run(int argc, char** argv) {
    std::map<std::string, std::string> options;
    // Arguments are read in pairs after the program name. The word after an option is its value
    // even if it starts with dashes, and a repeated option keeps its last value.
    for (int i = 1; i < argc; i += 2) {
        const std::string key = argv[i];
        static const char* known[] = {"--name", "--lines",     "--colors",   "--pixels-per-unit",
                                      "--out",  "--gap-width", "--min-width"};
        if (std::find(std::begin(known), std::end(known), key) == std::end(known))
            throw Failure{"unknown option \"" + key + "\"; " + Usage};
        if (i + 1 >= argc)
            throw Failure{key + " needs a value"};
        options[key] = argv[i + 1];
    }
    for (const char* required : {"--name", "--lines", "--pixels-per-unit", "--out"})
        if (!options.count(required))
            throw Failure{std::string(required) + " is missing; " + Usage};

    // The page source only points to the two images, so both must stay alive and in place until
    // BuildPage returns.
    const engine::Image lines = ReadPng(options["--lines"]);
    std::optional<engine::Image> colors;
    if (options.count("--colors"))
        colors = ReadPng(options["--colors"]);
    tintwell::PageSource source;
    source.name = options["--name"];
    source.lines = &lines;
    source.colors = colors ? &*colors : nullptr;
    // The fallback of 0 is not reached, since the loop above has made sure the option is present.
    source.pixelsPerUnit = Number(options, "--pixels-per-unit", 0);
    source.regions.gapWidth = Number(options, "--gap-width", -1);
    source.regions.minWidth = Number(options, "--min-width", 0);
    const tintwell::BuiltPage page = tintwell::BuildPage(source);

    const std::filesystem::path out = options["--out"];
    std::error_code error;
    // A folder that already exists is no error. The page is built before this point, so input that
    // BuildPage refuses leaves no folder or files behind.
    std::filesystem::create_directories(out, error);
    if (error)
        throw Failure{"cannot make " + out.string() + ": " + error.message()};
    const std::vector<std::uint8_t> png = engine::EncodePng(page.sheet);
    // The name becomes the stem of every output: "Cat" gives Cat.png and Cat.json, and with a
    // coloured twin also Cat.colored.png and Cat.colored.json.
    WriteFile(out / (source.name + ".png"), std::string(png.begin(), png.end()));
    WriteFile(out / (source.name + ".json"), page.artwork.dump(1) + "\n");
    if (page.colored) {
        const std::vector<std::uint8_t> twins = engine::EncodePng(page.colored->sheet);
        WriteFile(out / (source.name + ".colored.png"), std::string(twins.begin(), twins.end()));
        WriteFile(out / (source.name + ".colored.json"), page.colored->artwork.dump(1) + "\n");
    }
    std::cout << source.name << ": " << page.regionCount << " regions, sheet " << page.sheet.Width() << " x "
              << page.sheet.Height() << "\n";
    return 0;
}

} // namespace

// Each caught error ends as one line on the error stream and exit code 1, so that a calling script
// can tell failure from the 0 of Run.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const Failure& failure) {
        std::cerr << "tintwell-make-page: " << failure.message << "\n";
    } catch (const tintwell::PageBuildError& error) {
        std::cerr << "tintwell-make-page: " << error.what() << "\n";
    } catch (const std::exception& error) {
        std::cerr << "tintwell-make-page: " << error.what() << "\n";
    }
    return 1;
}
