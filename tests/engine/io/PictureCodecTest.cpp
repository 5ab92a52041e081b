/*
 * Checks that the format of a picture is told from its bytes, and that DecodePicture follows that
 * answer or throws CodecError.
 */
#include "engine/io/PictureCodec.h"

#include "engine/io/CodecError.h"
#include "engine/io/JpegCodec.h"
#include "engine/io/PngCodec.h"

#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

TEST(PictureCodecTest, TellsPngFromJpegByContentAndRefusesAnythingElse) {
    const Image picture(4, 2, {200, 10, 10, 255});
    const std::vector<std::uint8_t> png = EncodePng(picture), jpeg = EncodeJpeg(picture, 90);
    EXPECT_EQ(SniffPictureFormat(png), PictureFormat::Png);
    EXPECT_EQ(SniffPictureFormat(jpeg), PictureFormat::Jpeg);
    EXPECT_EQ(DecodePicture(png), picture);
    // JPEG is lossy, so the size is compared here and not the pixels.
    EXPECT_EQ(DecodePicture(jpeg).Width(), 4);

    const std::string text = "GIF89a, or any other file";
    const std::vector<std::uint8_t> other(text.begin(), text.end());
    EXPECT_EQ(SniffPictureFormat(other), PictureFormat::Unknown);
    EXPECT_THROW(DecodePicture(other), CodecError);
    // Four bytes are half of the PNG signature, which is too little to count as PNG.
    EXPECT_EQ(SniffPictureFormat(std::vector<std::uint8_t>(png.begin(), png.begin() + 4)),
              PictureFormat::Unknown);
}

} // namespace
} // namespace engine
