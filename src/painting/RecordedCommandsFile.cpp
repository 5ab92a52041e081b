/*
 * Turns a list of recorded commands into bytes and back. Encoding appends a header and then the
 * commands to one Writer; decoding walks the same layout with a Reader whose position only moves
 * forward, so fields have to be read in the order they were written. A short read, a wrong header,
 * an unknown kind or leftover bytes end decoding with RecordingFormatError, and no partial list is
 * returned.
 */
#include "painting/RecordedCommandsFile.h"

#include <bit>
#include <cstring>

namespace tintwell {

namespace {

constexpr char Magic[4] = {'T', 'W', 'R', 'C'};
constexpr std::uint8_t StrokeKind = 'S', PointKind = 'P';
// The smallest command on disk: a point's kind, id, three points and speed.
constexpr std::size_t SmallestCommandBytes = 1 + 4 + 9 * 4 + 4;

class Writer {
public:
    void U8(std::uint8_t v) { bytes.push_back(v); }
    void U32(std::uint32_t v) {
        // Lowest byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01,
        // which Reader::U32 shifts back into place.
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
    void Text(const std::string& s) {
        U32(static_cast<std::uint32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    void Point(engine::Vector3 p) {
        F32(p.x);
        F32(p.y);
        F32(p.z);
    }
    std::vector<std::uint8_t> bytes;
};

// Takes fields off the front of the bytes; `at` never passes their end, so Left() cannot wrap
// below zero. It only views the caller's bytes, which must outlive it.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}
    std::size_t Left() const { return bytes.size() - at; }
    std::span<const std::uint8_t> Take(std::size_t n) {
        // Compared with what is left rather than as at + n, which a huge length could overflow.
        if (n > Left())
            throw RecordingFormatError("the recording ends early");
        const auto taken = bytes.subspan(at, n);
        at += n;
        return taken;
    }
    std::uint8_t U8() { return Take(1)[0]; }
    std::uint32_t U32() {
        const auto b = Take(4);
        return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
               std::uint32_t{b[3]} << 24;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    float F32() { return std::bit_cast<float>(U32()); }
    std::string Text() {
        // The length is checked against the bytes left before a string is made, so a false one
        // throws instead of allocating.
        const auto b = Take(U32());
        return {b.begin(), b.end()};
    }
    engine::Vector3 Point() {
        // x and y are read in a declaration of their own, in order, so z is read last.
        const float x = F32(), y = F32();
        return {x, y, F32()};
    }

private:
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

// The field order here and in ReadStroke must change together, and a new field needs a new
// version, as ReadStroke would otherwise look for it in older files.
void WriteStroke(Writer& out, const StrokeCommand& stroke) {
    out.U8(StrokeKind);
    out.I32(stroke.Id());
    out.Text(stroke.BrushName());
    out.Text(stroke.RootItemName());
    out.Point(stroke.InputPoint());
    out.Point(stroke.DrawnPoint());
    const engine::Color c = stroke.StrokeColor();
    for (const float channel : {c.r, c.g, c.b, c.a})
        out.F32(channel);
    out.U8(stroke.IsUndone() ? 1 : 0);
    const StrokeCommand::BrushState& state = stroke.StartingBrushState();
    out.F32(state.rotation);
    out.F32(state.minDrawDistance);
    out.I32(state.colorIndex);
    out.F32(stroke.SizeOnLayer());
}

void WritePoint(Writer& out, const PointCommand& point) {
    out.U8(PointKind);
    out.I32(point.Id());
    out.Point(point.InputPoint());
    out.Point(point.DrawnPoint());
    out.Point(point.PreviousDrawnPoint());
    out.F32(point.Speed());
}

std::shared_ptr<StrokeCommand> ReadStroke(Reader& in, std::uint32_t version) {
    const std::int32_t id = in.I32();
    std::string brushName = in.Text();
    std::string partName = in.Text();
    const engine::Vector3 input = in.Point();
    const engine::Vector3 drawn = in.Point();
    const float r = in.F32(), g = in.F32(), b = in.F32();
    // The alpha is the only read inside this call, so the unspecified order in which arguments are
    // evaluated cannot disturb the field order. The part is null, as only its name was stored.
    auto stroke = std::make_shared<StrokeCommand>(std::move(brushName), nullptr, input,
                                                  engine::Color{r, g, b, in.F32()});
    stroke->SetId(id);
    stroke->SetRootItemName(std::move(partName));
    stroke->SetDrawnPoint(drawn);
    stroke->SetIsUndone(in.U8() != 0);
    StrokeCommand::BrushState state;
    state.rotation = in.F32();
    state.minDrawDistance = in.F32();
    state.colorIndex = in.I32();
    stroke->SetStartingBrushState(state);
    // Version 1 kept no size: such a stroke takes the size the camera gives when it is drawn again.
    if (version >= 2)
        stroke->SetSizeOnLayer(in.F32());
    return stroke;
}

std::shared_ptr<PointCommand> ReadPoint(Reader& in) {
    const std::int32_t id = in.I32();
    const engine::Vector3 input = in.Point();
    const engine::Vector3 drawn = in.Point();
    const engine::Vector3 previous = in.Point();
    auto point = std::make_shared<PointCommand>(input, in.F32());
    point->SetId(id);
    point->SetDrawnPoint(drawn);
    point->SetPreviousDrawnPoint(previous);
    return point;
}

} // namespace

std::vector<std::uint8_t> EncodeRecordedCommands(const SerializableRecordedCommands& commands) {
    Writer out;
    for (const char c : Magic)
        out.U8(static_cast<std::uint8_t>(c));
    out.U32(RecordingFormatVersion);
    out.U32(static_cast<std::uint32_t>(commands.CapturedCommands().size()));
    for (const std::shared_ptr<Command>& command : commands.CapturedCommands()) {
        if (const auto* stroke = dynamic_cast<const StrokeCommand*>(command.get()))
            WriteStroke(out, *stroke);
        else if (const auto* point = dynamic_cast<const PointCommand*>(command.get()))
            WritePoint(out, *point);
    }
    // A member of a local is not moved implicitly on return; without the move the whole buffer
    // would be copied.
    return std::move(out.bytes);
}

SerializableRecordedCommands DecodeRecordedCommands(std::span<const std::uint8_t> bytes) {
    Reader in(bytes);
    const auto magic = in.Take(sizeof Magic);
    if (std::memcmp(magic.data(), Magic, sizeof Magic) != 0)
        throw RecordingFormatError("not a recording");
    const std::uint32_t version = in.U32();
    if (version < 1 || version > RecordingFormatVersion)
        throw RecordingFormatError("recording version " + std::to_string(version) + " is not read here");
    const std::uint32_t count = in.U32();
    // Rules out a false count before the loop. Dividing avoids a product that could overflow: the
    // smallest command takes 45 bytes, so 100 bytes left allow at most 2.
    if (count > in.Left() / SmallestCommandBytes)
        throw RecordingFormatError("the recording claims more commands than it holds");
    SerializableRecordedCommands commands;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t kind = in.U8();
        // A point needs a command before it; as a point cannot come first, the first one accepted
        // is a stroke.
        if (kind == StrokeKind)
            commands.CaptureStokeCommand(ReadStroke(in, version));
        else if (kind == PointKind && !commands.CapturedCommands().empty())
            commands.CaptureProccessPointCommand(ReadPoint(in));
        else
            throw RecordingFormatError("command " + std::to_string(i) + " is neither a stroke nor its point");
    }
    if (in.Left() != 0)
        throw RecordingFormatError("the recording has bytes after its last command");
    return commands;
}

} // namespace tintwell
