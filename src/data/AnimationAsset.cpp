/*
 * Turns a JSON file into an AnimationAsset by matching each member of the root object against a
 * table that pairs field names with pointers to members. The file is read and checked against the
 * authored size limits before it is parsed, and only then walked field by field. The type behind a
 * field's member pointer picks the reader that checks and stores the value. The sound is handled
 * apart, because its path has to be turned into a clip by the caller's resolver. Every check that
 * fails throws, so a caller gets a complete asset or none.
 */
#include "data/AnimationAsset.h"

#include "data/AuthoredJsonLimits.h"
#include "engine/io/IoError.h"
#include "engine/io/ReadRegularFile.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <variant>

namespace tintwell {

namespace {

using Json = nlohmann::json;
using A = AnimationAsset;

// ReadName searches this table from the top for an exact, case-sensitive match. The first entry
// also serves as the sample value in its error message, so a bad ease is answered with "Linear".
constexpr std::pair<std::string_view, engine::Ease> easeNames[] = {
    {"Linear", engine::Ease::Linear},
    {"InSine", engine::Ease::InSine},
    {"OutSine", engine::Ease::OutSine},
    {"InOutSine", engine::Ease::InOutSine},
    {"InQuad", engine::Ease::InQuad},
    {"OutQuad", engine::Ease::OutQuad},
    {"InOutQuad", engine::Ease::InOutQuad},
    {"InCubic", engine::Ease::InCubic},
    {"OutCubic", engine::Ease::OutCubic},
    {"InOutCubic", engine::Ease::InOutCubic},
    {"InQuart", engine::Ease::InQuart},
    {"OutQuart", engine::Ease::OutQuart},
    {"InOutQuart", engine::Ease::InOutQuart},
    {"InQuint", engine::Ease::InQuint},
    {"OutQuint", engine::Ease::OutQuint},
    {"InOutQuint", engine::Ease::InOutQuint},
    {"InExpo", engine::Ease::InExpo},
    {"OutExpo", engine::Ease::OutExpo},
    {"InOutExpo", engine::Ease::InOutExpo},
    {"InCirc", engine::Ease::InCirc},
    {"OutCirc", engine::Ease::OutCirc},
    {"InOutCirc", engine::Ease::InOutCirc},
    {"InElastic", engine::Ease::InElastic},
    {"OutElastic", engine::Ease::OutElastic},
    {"InOutElastic", engine::Ease::InOutElastic},
    {"InBack", engine::Ease::InBack},
    {"OutBack", engine::Ease::OutBack},
    {"InOutBack", engine::Ease::InOutBack},
    {"InBounce", engine::Ease::InBounce},
    {"OutBounce", engine::Ease::OutBounce},
    {"InOutBounce", engine::Ease::InOutBounce},
    {"Flash", engine::Ease::Flash},
    {"InFlash", engine::Ease::InFlash},
    {"OutFlash", engine::Ease::OutFlash},
    {"InOutFlash", engine::Ease::InOutFlash},
};
constexpr std::pair<std::string_view, engine::LoopType> loopTypeNames[] = {
    {"Restart", engine::LoopType::Restart},
    {"Yoyo", engine::LoopType::Yoyo},
    {"Incremental", engine::LoopType::Incremental},
};
constexpr std::pair<std::string_view, A::MoveDirection> directionNames[] = {
    {"Vertical", A::MoveDirection::Vertical},
    {"Horizontal", A::MoveDirection::Horizontal},
    {"Both", A::MoveDirection::Both},
};

using Member = std::variant<bool A::*, float A::*, engine::Vector2 A::*, engine::Ease A::*,
                            engine::LoopType A::*, A::MoveDirection A::*>;

// Ties a JSON field name to the place its value is stored. The variant remembers the member's
// type, so one table can hold flags, numbers, vectors and enumerations.
struct Field {
    std::string_view name;
    Member member;
};

// A member of the asset can be authored only if it is listed here, since the loader refuses names
// it does not find. Names must stay unique, and a new member type needs both an alternative in
// Member and a Read overload. soundToPlay is missing because the loader handles it before it
// consults the table.
const Field fields[] = {
    {"animateOnEnable", &A::animateOnEnable},
    {"waitForTheEndOfTheFrame", &A::waitForTheEndOfTheFrame},
    {"disableTargetOnCompleted", &A::disableTargetOnCompleted},
    {"animatePosition", &A::animatePosition},
    {"contributeInBackwardPosition", &A::contributeInBackwardPosition},
    {"direction", &A::direction},
    {"isFreeDirection", &A::isFreeDirection},
    {"setPositionFromValue", &A::setPositionFromValue},
    {"useRandomPositionFromValue", &A::useRandomPositionFromValue},
    {"minRandomPositionFromValue", &A::minRandomPositionFromValue},
    {"maxRandomPositionFromValue", &A::maxRandomPositionFromValue},
    {"positionFromValue", &A::positionFromValue},
    {"fromPosition", &A::fromPosition},
    {"setPositionEndValue", &A::setPositionEndValue},
    {"useRandomPositionEndValue", &A::useRandomPositionEndValue},
    {"minRandomPositionEndValue", &A::minRandomPositionEndValue},
    {"maxRandomPositionEndValue", &A::maxRandomPositionEndValue},
    {"positionEndValue", &A::positionEndValue},
    {"endPosition", &A::endPosition},
    {"endValuesAreRelative", &A::endValuesAreRelative},
    {"useRandomPositionDuration", &A::useRandomPositionDuration},
    {"positionDuration", &A::positionDuration},
    {"minRandomPositionDuration", &A::minRandomPositionDuration},
    {"maxRandomPositionDuration", &A::maxRandomPositionDuration},
    {"usePositionDelay", &A::usePositionDelay},
    {"useRandomPositionDelay", &A::useRandomPositionDelay},
    {"positionDelay", &A::positionDelay},
    {"minPositionDelay", &A::minPositionDelay},
    {"maxPositionDelay", &A::maxPositionDelay},
    {"positionEase", &A::positionEase},
    {"animateRotation", &A::animateRotation},
    {"contributeInBackwardRotation", &A::contributeInBackwardRotation},
    {"usePivot", &A::usePivot},
    {"pivot", &A::pivot},
    {"setRotationFromValue", &A::setRotationFromValue},
    {"useRandomRotationFromValue", &A::useRandomRotationFromValue},
    {"minRandomRotationFromValue", &A::minRandomRotationFromValue},
    {"maxRandomRotationFromValue", &A::maxRandomRotationFromValue},
    {"rotationFromValue", &A::rotationFromValue},
    {"setRotationEndValue", &A::setRotationEndValue},
    {"useRandomRotationEndValue", &A::useRandomRotationEndValue},
    {"minRandomRotationEndValue", &A::minRandomRotationEndValue},
    {"maxRandomRotationEndValue", &A::maxRandomRotationEndValue},
    {"rotationEndValue", &A::rotationEndValue},
    {"useRandomRotationDuration", &A::useRandomRotationDuration},
    {"rotationDuration", &A::rotationDuration},
    {"minRandomRotationDuration", &A::minRandomRotationDuration},
    {"maxRandomRotationDuration", &A::maxRandomRotationDuration},
    {"useRotationDelay", &A::useRotationDelay},
    {"useRandomRotationDelay", &A::useRandomRotationDelay},
    {"rotationDelay", &A::rotationDelay},
    {"minRotationDelay", &A::minRotationDelay},
    {"maxRotationDelay", &A::maxRotationDelay},
    {"rotationEase", &A::rotationEase},
    {"animateScale", &A::animateScale},
    {"contributeInBackwardScale", &A::contributeInBackwardScale},
    {"scaleFromValue", &A::scaleFromValue},
    {"setScaleEndValue", &A::setScaleEndValue},
    {"scaleEndValue", &A::scaleEndValue},
    {"useRandomScaleDuration", &A::useRandomScaleDuration},
    {"scaleDuration", &A::scaleDuration},
    {"minRandomScaleDuration", &A::minRandomScaleDuration},
    {"maxRandomScaleDuration", &A::maxRandomScaleDuration},
    {"useScaleDelay", &A::useScaleDelay},
    {"useRandomScaleDelay", &A::useRandomScaleDelay},
    {"scaleDelay", &A::scaleDelay},
    {"minScaleDelay", &A::minScaleDelay},
    {"maxScaleDelay", &A::maxScaleDelay},
    {"scaleEase", &A::scaleEase},
    {"loop", &A::loop},
    {"loopType", &A::loopType},
    {"playSound", &A::playSound},
    {"soundDelay", &A::soundDelay},
};

// Checks and converts single values, with one Read overload for each type in Member. It keeps the
// file's name so that each failure can tell both the file and the field. An output is written only
// after its value has passed the check.
class Reader {
public:
    explicit Reader(const std::filesystem::path& file) : file_(file.string()) {}

    // Throws in every case, so the readers can go on after a failed check as if the value were
    // good.
    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const {
        throw AnimationAssetError("animation asset " + file_ + ": field \"" + std::string(field) + "\" " +
                                  std::string(problem));
    }

    void Read(std::string_view name, const Json& value, bool& out) const {
        if (!value.is_boolean())
            Fail(name, "must be true or false");
        out = value.get<bool>();
    }
    // Whole numbers are accepted too, so 1 and 1.0 both read as 1. A JSON true is not a number and
    // is refused.
    void Read(std::string_view name, const Json& value, float& out) const {
        if (!value.is_number())
            Fail(name, "must be a number");
        out = value.get<float>();
    }
    void Read(std::string_view name, const Json& value, engine::Vector2& out) const {
        // The order matters: the size is tested before the elements are indexed, because indexing
        // a const JSON array past its end is undefined. [3, 4] passes, while [3] stops at the size
        // test.
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
            Fail(name, "must be a pair of numbers [x, y]");
        out = {value[0].get<float>(), value[1].get<float>()};
    }
    // Shared by the three enumeration overloads; the table's length N is deduced from the
    // argument. A value that is not a string skips the search and ends in the same failure as an
    // unknown name, so the numeric value of an enumerator is not accepted.
    template <class E, std::size_t N>
    void ReadName(std::string_view name, const Json& value, E& out,
                  const std::pair<std::string_view, E> (&names)[N]) const {
        if (value.is_string())
            for (auto& [text, e] : names)
                if (value.get_ref<const std::string&>() == text) {
                    out = e;
                    return;
                }
        Fail(name, "must name one of its values, such as \"" + std::string(names[0].first) + "\"");
    }
    void Read(std::string_view name, const Json& value, engine::Ease& out) const {
        ReadName(name, value, out, easeNames);
    }
    void Read(std::string_view name, const Json& value, engine::LoopType& out) const {
        ReadName(name, value, out, loopTypeNames);
    }
    void Read(std::string_view name, const Json& value, A::MoveDirection& out) const {
        ReadName(name, value, out, directionNames);
    }

private:
    std::string file_;
};

// Paths in asset files are relative to the assets folder and never climb out of it.
bool IsInsideAssets(const std::string& path) {
    const std::filesystem::path p(path);
    // The platform's own idea of an absolute path is not enough. On Windows "C:pop.wav" has a
    // drive but is not absolute, and "/pop.wav" has no drive and is not absolute either, so root
    // names and leading slashes are tested separately.
    if (path.empty() || p.is_absolute() || p.has_root_name() || path.front() == '/' || path.front() == '\\')
        return false;
    // Whole path components are compared, not text. "ui/../pop.wav" is refused even though it
    // would end up inside the folder, while "pop..wav" is an ordinary file name and passes.
    for (const auto& part : p)
        if (part == "..")
            return false;
    return true;
}

// Gives back the root object, or throws an AnimationAssetError for a file that cannot be read,
// breaks a limit, is not JSON or holds something other than an object.
Json Parse(const std::filesystem::path& file, const Reader& reader) {
    std::vector<std::uint8_t> bytes;
    try {
        // The byte limit goes into the read itself, ahead of the checks on the text.
        bytes = engine::ReadRegularFile(file, AuthoredJsonLimits.maxBytes);
    } catch (const engine::IoError& error) {
        throw AnimationAssetError("animation asset " + file.string() + ": cannot be opened (" + error.what() +
                                  ")");
    }
    // A view into `bytes`, not a copy, so the buffer has to live until parsing is done.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Must come before the parse, so that text over the limits never reaches the parser.
    if (const auto breach = engine::JsonLimitBreach(text, AuthoredJsonLimits))
        throw AnimationAssetError("animation asset " + file.string() + ": is " + *breach);
    // With exceptions turned off the parser reports bad syntax by returning a discarded value,
    // which the next check turns into the loader's own error.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded())
        throw AnimationAssetError("animation asset " + file.string() + ": not valid JSON");
    if (!root.is_object())
        reader.Fail("(root)", "must be an object of fields");
    return root;
}

} // namespace

// Starts from a default asset and overwrites only what the file names, so an empty object {} loads
// as the default pop. If a field fails, the exception drops the partly filled asset.
std::shared_ptr<const AnimationAsset> LoadAnimationAsset(const std::filesystem::path& file,
                                                         const AudioClipResolver& resolveClip) {
    Reader reader(file);
    const Json root = Parse(file, reader);
    auto asset = std::make_shared<AnimationAsset>();
    // The JSON object hands out its members sorted by key, not in file order, so of two bad fields
    // the one that sorts first is reported. When a key is written twice, the parser has kept the
    // last value.
    for (auto& [name, value] : root.items()) {
        if (name == "soundToPlay") {
            // An explicit null means the same as leaving the field out: no sound, and the resolver
            // is not called.
            if (value.is_null())
                continue;
            if (!value.is_string())
                reader.Fail(name, "must be the path of a sound or null");
            const auto& path = value.get_ref<const std::string&>();
            if (!IsInsideAssets(path))
                reader.Fail(name, "must be a relative path inside the assets folder: " + path);
            // An empty resolver counts as finding nothing. A file that names a sound therefore
            // fails to load without one, while a file with no sound does not need it.
            asset->soundToPlay = resolveClip ? resolveClip(path) : nullptr;
            if (!asset->soundToPlay)
                reader.Fail(name, "names a sound that cannot be found: " + path);
            continue;
        }
        const Field* field = nullptr;
        // The scan does not stop at a match; as the names are unique, at most one entry can set
        // the pointer.
        for (auto& f : fields)
            if (f.name == name)
                field = &f;
        if (!field)
            reader.Fail(name, "is not a field of an animation asset");
        // The lambda is instantiated for each member pointer type, and overload resolution picks
        // the Read that fits. For "positionEase" the member is an Ease, so the value is looked up
        // in easeNames; for "pivot" it must be a pair.
        std::visit([&](auto member) { reader.Read(name, value, (*asset).*member); }, field->member);
    }
    // Runs after the loop so that it overrides whatever the file says. A file with isFreeDirection
    // true and direction "Horizontal" ends up with false, and so does one that gives neither,
    // since the default direction is Vertical.
    asset->isFreeDirection = asset->direction == AnimationAsset::MoveDirection::Both;
    return asset;
}

} // namespace tintwell
