/*
 * Drives the real binary for end-to-end tests and reads back what it leaves on disk. A Script
 * collects JSON steps through chained calls; Run writes them to a file, starts the app through the
 * shell and waits for it to end. The accessors then find logs, dumps and pictures by name in the
 * same folder, so they are useful only after a run whose script asked for them. The comparison
 * functions work on pictures already loaded.
 */
#include "AppRun.h"

#include "engine/io/JpegCodec.h"
#include "engine/io/PngCodec.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

namespace tintwell::e2e {

namespace {

namespace fs = std::filesystem;

// Throws for a file that cannot be opened, so the failure names the path instead of surfacing
// later as a decoding error.
std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Inside single quotes the shell takes spaces and characters such as $ literally.
std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

} // namespace

// Every step is appended here, so the order of calls is the order in the script.
Script& Script::Add(nlohmann::json step) {
    steps.push_back(std::move(step));
    return *this;
}

Script& Script::Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
    // nlohmann reads a brace list as an object only if each element is a pair that starts with a
    // string, so {from.x, from.y} becomes an array.
    return Add({{"drag", {{"from", {from.x, from.y}}, {"to", {to.x, to.y}}, {"steps", steps}}}});
}

Script& Script::Pinch(engine::Vector2 centre, float from, float to, int steps) {
    return Add({{"pinch", {{"center", {centre.x, centre.y}}, {"from", from}, {"to", to}, {"steps", steps}}}});
}

Script& Script::Wheel(engine::Vector2 at, float delta) {
    return Add({{"wheel", {{"x", at.x}, {"y", at.y}, {"delta", delta}}}});
}

Script& Script::Screenshot(std::string_view name) {
    return Add({{"screenshot", (artifacts / (std::string(name) + ".png")).string()}});
}

Script& Script::Dump(std::string_view name) {
    return Add({{"dump", (artifacts / (std::string(name) + ".json")).string()}});
}

AppRun::AppRun(std::string_view name) {
    // The binary lives in <build>/src; the artefacts go beside it, under the same build folder.
    artifacts = fs::path(TINTWELL_EXE).parent_path().parent_path() / "e2e-artifacts" / name;
    dataDir = artifacts / "data";
    // Clearing first keeps a file from an earlier test run from satisfying a check. It happens
    // once per AppRun, not per Run, so later runs of the same object find the data the earlier
    // ones saved. Two tests sharing a name would delete each other's files.
    fs::remove_all(artifacts);
    fs::create_directories(dataDir);
}

int AppRun::Run(const Script& script, std::string_view label, unsigned seed,
                const std::vector<std::string>& arguments) {
    const fs::path scriptFile = artifacts / (std::string(label) + ".script.json");
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the app starts.
    std::ofstream(scriptFile) << script.Steps().dump(2) << "\n";
    std::string extra;
    for (const std::string& argument : arguments)
        extra += " " + Quoted(argument);
    // "2>&1" has to follow the redirection to the file, or error output would miss the log.
    const std::string command = Quoted(TINTWELL_EXE) + " --headless --size 1280x800 --seed " +
                                std::to_string(seed) + " --data-dir " + Quoted(dataDir) + " --script " +
                                Quoted(scriptFile) + extra + " > " +
                                Quoted(artifacts / (std::string(label) + ".log")) + " 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code: on Linux, exit code 3 arrives as 768.
    // The macros unpack it; -1 means the shell did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A missing log gives an empty string rather than an exception, so this can be used inside a
// failure message.
std::string AppRun::Log(std::string_view label) const {
    std::ifstream in(artifacts / (std::string(label) + ".log"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json AppRun::Dump(std::string_view name) const {
    std::ifstream in(artifacts / (std::string(name) + ".json"));
    if (!in)
        throw std::runtime_error("no state dump " + std::string(name));
    return nlohmann::json::parse(in);
}

engine::Image AppRun::Screenshot(std::string_view name) const {
    return engine::DecodePng(ReadBytes(artifacts / (std::string(name) + ".png")));
}

engine::Image AppRun::SavedPicture(std::string_view fileName) const {
    const std::vector<std::uint8_t> bytes = ReadBytes(dataDir / fileName);
    // Anything but exactly ".png" is decoded as a JPEG.
    return fs::path(fileName).extension() == ".png" ? engine::DecodePng(bytes) : engine::DecodeJpeg(bytes);
}

std::string GateDigits(const nlohmann::json& gate) {
    static const std::map<std::string, char> digits{
        {"Zero", '0'}, {"One", '1'}, {"Two", '2'},   {"Three", '3'}, {"Four", '4'},
        {"Five", '5'}, {"Six", '6'}, {"Seven", '7'}, {"Eight", '8'}, {"Nine", '9'}};
    std::string number;
    // The words Four, Zero, Seven give "407". `at` throws for an unknown word or a missing list,
    // so no partial number is returned.
    for (const nlohmann::json& word : gate.at("words"))
        number += digits.at(word.get<std::string>());
    return number;
}

int DifferingPixels(const engine::Image& a, const engine::Image& b, engine::RectInt area) {
    // Pictures of different sizes count as differing in the whole area, so SameInside is false for
    // any area that is not empty.
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return area.width * area.height;
    int differing = 0;
    for (int top = area.y; top < area.y + area.height; ++top)
        for (int x = area.x; x < area.x + area.width; ++x) {
            // With a height of 800, top 0 reads row 799 and top 799 reads row 0.
            const int y = a.Height() - 1 - top; // images keep their rows bottom-up
            differing += a.GetPixel(x, y) == b.GetPixel(x, y) ? 0 : 1;
        }
    return differing;
}

bool SameInside(const engine::Image& a, const engine::Image& b, engine::RectInt area) {
    return DifferingPixels(a, b, area) == 0;
}

} // namespace tintwell::e2e
