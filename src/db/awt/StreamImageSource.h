// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::StreamImageSource
/// StreamImageSource: produces an image from a byte stream of a known type (GIF or JPEG). The
/// decoder for the type is chosen when the image is produced; bytes of another type fail then.
#pragma once

#include "db/ControlsExport.h"

#include <memory>
#include <string>

namespace formwork::host {
class Image;
}
namespace formwork::rt::net {
class InputStream;
}

namespace formwork::db::awt {

class FORMWORK_DB_CONTROLS_EXPORT StreamImageSource {
public:
    static constexpr int GIF = 0;
    static constexpr int JPEG = 1;

    /// Decodes the bytes of one format from a buffered read of the stream.
    class Decoder {
    public:
        Decoder(int type, rt::net::InputStream& in) : m_type(type), m_in(in) {}
        virtual ~Decoder() = default;
        /// Reads the stream to its end. IOException "Not a GIF image" / "Not a JPEG image" for
        /// bytes of another format, "Unsupported or corrupt image data" for broken ones.
        virtual std::shared_ptr<host::Image> decode();

    private:
        int m_type;
        rt::net::InputStream& m_in;
    };

    /// `in` is shared with whoever made it. A type other than GIF and JPEG fails with
    /// IllegalArgumentException "Unsupported image type:<type>".
    StreamImageSource(std::shared_ptr<rt::net::InputStream> in, int type);
    StreamImageSource(std::string base, std::shared_ptr<rt::net::InputStream> in, int type);
    virtual ~StreamImageSource() = default;

    /// The base address of every new source; "file://" at first, "" standing for none.
    static void setBaseUrl(const std::string& url);
    static std::string getBaseUrl();

    const std::string& getBase() const { return base; }
    int getType() const { return type; }
    /// The image the stream holds, through getDecoder().
    std::shared_ptr<host::Image> produce();

protected:
    virtual std::unique_ptr<Decoder> getDecoder();

    std::shared_ptr<rt::net::InputStream> stream;
    int type;
    std::string base;
};

} // namespace formwork::db::awt
