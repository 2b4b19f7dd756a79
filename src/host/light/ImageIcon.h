// SPDX-License-Identifier: MIT
/// \class formwork::host::light::ImageIcon
/// ImageIcon: an icon that paints an image, made from an image, a file or encoded bytes.
/// An image that cannot be read gives an icon of size -1 x -1 that paints nothing, as the host's.
#pragma once

#include "host/light/Export.h"
#include "host/light/Icon.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace formwork::host {
class Image;
}

namespace formwork::host::light {

class FORMWORK_LIGHT_EXPORT ImageIcon : public Icon {
public:
    /// No image yet: size -1 x -1.
    ImageIcon();
    explicit ImageIcon(std::shared_ptr<host::Image> image, std::string description = {});
    /// A path or file: URL; never throws (see the header comment).
    explicit ImageIcon(const std::string& filename, std::string description = {});
    explicit ImageIcon(std::span<const std::uint8_t> imageData, std::string description = {});

    void paintIcon(host::Component* c, host::Graphics& g, int x, int y) override;
    int getIconWidth() const override;
    int getIconHeight() const override;

    const std::shared_ptr<host::Image>& getImage() const { return m_image; }
    void setImage(std::shared_ptr<host::Image> image) { m_image = std::move(image); }
    const std::string& getDescription() const { return m_description; }
    void setDescription(std::string description) { m_description = std::move(description); }
    /// MediaTracker::COMPLETE, or ERRORED for a missing or broken image.
    int getImageLoadStatus() const;

    /// The greyed, lightened look of the image that a button shows when it is disabled and has
    /// no disabled icon of its own. A null or broken image gives an empty icon.
    static std::shared_ptr<ImageIcon> createDisabledIcon(const host::Image* image);
    /// The disabled look of any icon: its pixels painted on a transparent image, then greyed.
    static std::shared_ptr<Icon> createDisabledIcon(Icon& icon, host::Component* c = nullptr);

private:
    std::shared_ptr<host::Image> m_image;
    std::string m_description;
};

} // namespace formwork::host::light
