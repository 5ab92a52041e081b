/*
 * Checks that recorded strokes and points survive encoding to bytes and decoding again, that
 * damaged bytes are refused with RecordingFormatError, and that files of version 1 can still be
 * read. The first two tests share one small recording, and the damage is done to a copy of its
 * encoded bytes.
 */
#include "painting/RecordedCommandsFile.h"

#include <gtest/gtest.h>

namespace tintwell::test {
namespace {

// The first stroke sets its fields to values other than the defaults, so that one lost on the way
// shows. The second keeps the defaults and an empty root name. Order matters: a point follows the
// stroke it belongs to, and a recording that starts with a point is refused.
SerializableRecordedCommands TwoStrokes() {
    SerializableRecordedCommands commands;
    auto first = std::make_shared<StrokeCommand>("Crayon", nullptr, engine::Vector3{0.25f, -1.5f, 0},
                                                 engine::Color{0.1f, 0.2f, 0.3f, 1});
    first->SetRootItemName("Region07");
    first->SetDrawnPoint({0.25f, -1.5f, 0});
    first->SetIsUndone(true);
    first->SetStartingBrushState({45.5f, 0.02f, 3});
    first->SetSizeOnLayer(0.0625f);
    commands.CaptureStokeCommand(first);
    auto point = std::make_shared<PointCommand>(engine::Vector3{0.5f, -1.25f, 0}, 0.75f);
    point->SetDrawnPoint({0.5f, -1.25f, 0});
    point->SetPreviousDrawnPoint({0.25f, -1.5f, 0});
    commands.CaptureProccessPointCommand(point);
    commands.CaptureStokeCommand(
        std::make_shared<StrokeCommand>("Spray", nullptr, engine::Vector3{}, engine::Color::White()));
    commands.CaptureProccessPointCommand(std::make_shared<PointCommand>(engine::Vector3{1, 2, 3}, 0.0f));
    return commands;
}

TEST(RecordedCommandsFileTest, ARecordingComesBackFieldForField) {
    const SerializableRecordedCommands original = TwoStrokes();
    const SerializableRecordedCommands back = DecodeRecordedCommands(EncodeRecordedCommands(original));
    // Has to stop the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(back.CapturedCommands().size(), original.CapturedCommands().size());
    for (std::size_t i = 0; i < back.CapturedCommands().size(); ++i) {
        const Command& was = *original.CapturedCommands()[i];
        const Command& is = *back.CapturedCommands()[i];
        EXPECT_EQ(is.Id(), was.Id());
        if (const auto* stroke = dynamic_cast<const StrokeCommand*>(&was)) {
            const auto* read = dynamic_cast<const StrokeCommand*>(&is);
            ASSERT_NE(read, nullptr) << i;
            EXPECT_EQ(read->BrushName(), stroke->BrushName());
            EXPECT_EQ(read->RootItemName(), stroke->RootItemName());
            // Compared exactly, floats included: values such as 0.1f must come back without any
            // rounding.
            EXPECT_EQ(read->InputPoint(), stroke->InputPoint());
            EXPECT_EQ(read->DrawnPoint(), stroke->DrawnPoint());
            EXPECT_EQ(read->StrokeColor(), stroke->StrokeColor());
            EXPECT_EQ(read->IsUndone(), stroke->IsUndone());
            EXPECT_EQ(read->StartingBrushState(), stroke->StartingBrushState());
            EXPECT_EQ(read->SizeOnLayer(), stroke->SizeOnLayer());
        } else {
            const auto& point = dynamic_cast<const PointCommand&>(was);
            // The pointer form gives null for a wrong kind, which the assertion reports with the
            // command's index; the reference form above would throw instead.
            const auto* read = dynamic_cast<const PointCommand*>(&is);
            ASSERT_NE(read, nullptr) << i;
            EXPECT_EQ(read->InputPoint(), point.InputPoint());
            EXPECT_EQ(read->DrawnPoint(), point.DrawnPoint());
            EXPECT_EQ(read->PreviousDrawnPoint(), point.PreviousDrawnPoint());
            EXPECT_EQ(read->Speed(), point.Speed());
        }
    }
}

TEST(RecordedCommandsFileTest, EveryDamagedOrUnknownFileIsRefused) {
    const std::vector<std::uint8_t> good = EncodeRecordedCommands(TwoStrokes());
    // Each proper prefix is tried, from the empty file to the one lacking just its last byte.
    // Another exception type would fail as well.
    for (std::size_t length = 0; length < good.size(); ++length)
        EXPECT_THROW(DecodeRecordedCommands(std::span(good).first(length)), RecordingFormatError)
            << "cut at " << length;
    // Works on a fresh copy, so each case differs from the good file in a single byte. Byte 4
    // holds the version, byte 11 is part of the command count and byte 12 is the first command's
    // kind.
    auto changed = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> bytes = good;
        bytes.at(at) = value;
        return bytes;
    };
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> damaged{
        {"another magic", changed(0, 'X')},  {"a newer version", changed(4, RecordingFormatVersion + 1)},
        {"version 0", changed(4, 0)},        {"more commands than bytes", changed(11, 0x7f)},
        {"a point first", changed(12, 'P')}, {"an unknown kind", changed(12, 'Q')},
        {"bytes after the end", longer},
    };
    for (const auto& [name, bytes] : damaged)
        EXPECT_THROW(DecodeRecordedCommands(bytes), RecordingFormatError) << name;
}

TEST(RecordedCommandsFileTest, AFirstVersionFileIsReadWithoutStrokeSizes) {
    SerializableRecordedCommands one;
    auto stroke =
        std::make_shared<StrokeCommand>("Marker", nullptr, engine::Vector3{1, 2, 0}, engine::Color::White());
    // Not 0, so that the 0 read at the end shows the size was really absent from the file.
    stroke->SetSizeOnLayer(0.25f);
    one.CaptureStokeCommand(stroke);
    // The first version is this one without the stroke's last field, its size.
    const std::vector<std::uint8_t> now = EncodeRecordedCommands(one);
    // The size is a float of four bytes, and with a single stroke it is also the end of the file,
    // so cutting the tail is enough. A second command would put the size in the middle.
    std::vector<std::uint8_t> bytes(now.begin(), now.end() - 4);
    // The version must change along with the length: under the current one the shortened file
    // would count as cut off and be refused.
    bytes.at(4) = 1;
    const SerializableRecordedCommands back = DecodeRecordedCommands(bytes);
    ASSERT_EQ(back.CapturedCommands().size(), 1u);
    const auto& read = dynamic_cast<const StrokeCommand&>(*back.CapturedCommands()[0]);
    EXPECT_EQ(read.BrushName(), "Marker");
    EXPECT_EQ(read.InputPoint(), (engine::Vector3{1, 2, 0}));
    EXPECT_EQ(read.SizeOnLayer(), 0.0f);
}

} // namespace
} // namespace tintwell::test
