// SPDX-License-Identifier: MIT
// The stream image source: the types it takes, the decoder each type picks (bytes of the other
// type fail), and the shared base address.
#include "db/awt/StreamImageSource.h"

#include "ImageViewerTestSupport.h"
#include "db/awt/ByteArrayInputStream.h"
#include "rt/Exception.h"

#include <gtest/gtest.h>

using namespace formwork;

namespace {

using db::awt::ByteArrayInputStream;
using db::awt::StreamImageSource;

// Each call wraps the bytes in a new stream, so no source starts on one that another has already
// read.
std::shared_ptr<ByteArrayInputStream> over(const rt::Bytes& b) {
    return std::make_shared<ByteArrayInputStream>(b);
}

TEST(StreamImageSource, TakesOnlyGifAndJpeg) {
    // The type is checked in the constructor, before a byte is read, so an empty stream is enough
    // here. The message ends with the number itself, as in Unsupported image type:-1.
    for (int type : {2, -1, 100}) {
        try {
            StreamImageSource source(over({}), type);
            ADD_FAILURE() << type << " taken";
        } catch (const rt::IllegalArgumentException& e) {
            EXPECT_EQ(e.getMessage(), "Unsupported image type:" + std::to_string(type));
        }
    }
    // An empty stream is no obstacle to construction, because decoding waits for produce.
    EXPECT_NO_THROW(StreamImageSource(over({}), StreamImageSource::GIF));
    EXPECT_NO_THROW(StreamImageSource(over({}), StreamImageSource::JPEG));
}

TEST(StreamImageSource, DecodesWithTheDecoderOfItsType) {
    const host::Color red(255, 0, 0), blue(0, 0, 255);
    const rt::Bytes gif = imagetest::halvesGif(10, 4, red, blue);
    const rt::Bytes jpeg = imagetest::solidEncoded(10, 4, blue, "JPEG");
    struct Case {
        const char* name;
        // The case refers to the bytes without copying them, so the byte arrays above must outlive
        // the table.
        const rt::Bytes& bytes;
        int type;
        const char* failure; // "" when it decodes
    };
    // The signature is that of a GIF but the data stops soon after it. This gets past the check
    // for the format and fails later, hence a different message from that of the JPEG bytes.
    const rt::Bytes broken = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
    const Case cases[] = {
        {"gif", gif, StreamImageSource::GIF, ""},
        {"jpeg", jpeg, StreamImageSource::JPEG, ""},
        {"gif as jpeg", gif, StreamImageSource::JPEG, "Not a JPEG image"},
        {"jpeg as gif", jpeg, StreamImageSource::GIF, "Not a GIF image"},
        {"broken gif", broken, StreamImageSource::GIF, "Unsupported or corrupt image data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StreamImageSource source(over(c.bytes), c.type);
        if (*c.failure) {
            try {
                source.produce();
                // Reached when no exception came, which is the failure in these cases.
                ADD_FAILURE() << "decoded";
            } catch (const rt::IOException& e) {
                EXPECT_EQ(e.getMessage(), c.failure);
            }
            continue;
        }
        auto image = source.produce();
        ASSERT_TRUE(image);
        EXPECT_EQ(image->getWidth(), 10);
        EXPECT_EQ(image->getHeight(), 4);
        // The point lies in the right half, which is blue in the two-coloured GIF as well as in
        // the plain JPEG. JPEG loses some precision, so a tolerance is allowed.
        EXPECT_TRUE(imagetest::near(image->getColor(8, 2), blue, 12));
    }
}

TEST(StreamImageSource, NewSourcesTakeTheSharedBaseAddress) {
    EXPECT_EQ(StreamImageSource::getBaseUrl(), "file://");
    // A source takes the shared base when it is constructed: this one keeps the old base after the
    // change, and the next one gets the new base.
    StreamImageSource before(over({}), StreamImageSource::GIF);
    StreamImageSource::setBaseUrl("http://127.0.0.1/pictures/");
    StreamImageSource after(over({}), StreamImageSource::GIF);
    StreamImageSource own("file:///own/", over({}), StreamImageSource::JPEG);
    // The base is static, so it is put back before the checks, and other tests find the default
    // even if one of them fails.
    StreamImageSource::setBaseUrl("file://");
    EXPECT_EQ(before.getBase(), "file://");
    EXPECT_EQ(after.getBase(), "http://127.0.0.1/pictures/");
    EXPECT_EQ(own.getBase(), "file:///own/");
    EXPECT_EQ(own.getType(), StreamImageSource::JPEG);
}

} // namespace
