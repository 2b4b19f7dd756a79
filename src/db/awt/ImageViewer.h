// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::ImageViewer
/// ImageViewer: shows the image stored as bytes (GIF, JPEG, PNG) in one column of the current
/// record, unscaled from its top-left corner, and can load a new image from a file or http
/// address into that column. It never edits otherwise.
///
/// Threads: values may arrive on any thread; the image is built on the event thread, in order.
/// fetchImage builds on the caller's thread and blocks it while the address is read.
#pragma once

#include "db/ControlsExport.h"
#include "db/awt/ProjectionBean.h"
#include "host/Canvas.h"
#include "host/ImageObserver.h"
#include "rt/Value.h"

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace formwork::binding {
class RelationView;
}
namespace formwork::rt::net {
class InputStream;
}

namespace formwork::db::awt {

class ByteArrayInputStream;
class ProjectionBeanHelper;

class FORMWORK_DB_CONTROLS_EXPORT ImageViewer : public host::Canvas,
                                                public ProjectionBean,
                                                public host::ImageObserver {
public:
    ImageViewer();
    /// `base` becomes the base address of every image source (see StreamImageSource).
    explicit ImageViewer(const std::string& base);
    ~ImageViewer() override;

    static void setBaseUrl(const std::string& url);

    void addNotify() override;
    void paint(host::Graphics& g) override;
    bool imageUpdate(host::Image* img, int infoflags, int x, int y, int width, int height) override;

    virtual int getImageType();
    virtual void setImageType(int type);
    virtual bool isLoaded();

    /// Reads the image at a "file:" or "http:" address into the bound column and returns a stream
    /// over its bytes. Fails with MalformedURLException (the column unchanged) when the address
    /// is not one of those, cannot be read, or holds no image.
    virtual std::shared_ptr<ByteArrayInputStream> fetchImage(const std::string& address);
    virtual std::shared_ptr<ByteArrayInputStream> fetchHTTP(const std::string& url);
    /// true: show the image as it decodes; false: wait until it is complete.
    virtual void setDisplayOption(bool displayWhileLoading);
    /// Empties the display, lets go of the image's bytes (getData is null again) and reports the
    /// change, so the record's column is emptied too; a column whose image was never shown here
    /// is left alone.
    virtual void clearImage();

    // --- Binding properties (passed to the helper) -------------------------------------------
    virtual void setBinding(binding::RelationView* rv, const std::string& projection);
    virtual std::string getProjection();
    virtual void setProjection(const std::string& projection);
    virtual binding::RelationView* getRelationView();
    virtual void setRelationView(binding::RelationView* rv);
    virtual void setTreatBlankAs(const std::string& mode);
    virtual void setDataBinding(const std::string& binding);
    virtual std::string getDataBinding();
    virtual void setDynamicUpdate(bool dynamicUpdate);
    virtual bool getDynamicUpdate();

    // --- ProjectionBean ------------------------------------------------------------------------
    /// Bytes show as an image; anything else (null included) empties the display.
    void setData(const binding::BeanValue& value) override;
    /// The bytes of the image built last; null until one was.
    binding::BeanValue getData() override;
    void setReadOnly(bool) override {}
    bool isTextBased() override { return false; }
    int getScale() override { return 0; }
    void registerListeners() override {}

protected:
    virtual std::shared_ptr<host::Image> getImage();
    virtual void setImage(std::shared_ptr<host::Image> image);
    /// GIF for bytes beginning "GIF", JPEG for any other; fewer than three bytes throw
    /// IndexOutOfBoundsException.
    virtual void setImageType(const rt::Bytes& data);
    virtual void setIsLoaded(bool loaded);
    virtual std::shared_ptr<ByteArrayInputStream> getInputStream();
    virtual void setInputStream(std::shared_ptr<ByteArrayInputStream> stream);
    virtual std::optional<rt::Bytes> getOutputStream();
    /// Every byte of `in`; a read failure becomes MalformedURLException with its message.
    virtual rt::Bytes convertInputStreamToOutputStream(rt::net::InputStream& in);

private:
    /// Returns whether an image was built (false: no input or no bytes). Failures go to
    /// `report`, then are thrown as MalformedURLException.
    bool buildImage(rt::net::InputStream* in,
                    const std::function<void(const std::exception&)>& report);
    void loadImage(host::Image* image);
    bool isAdded();
    void setIsAdded(bool added);

    /// The viewer's own lock: m_IsAdded and m_Value, and the image and byte fields against
    /// paint and getData on other threads.
    mutable std::recursive_mutex m_lock;

protected:
    binding::BeanValue m_Value;
    bool m_IsAdded = false;
    std::shared_ptr<host::Image> m_Image;
    int m_ImageType = 1;
    rt::Bytes m_Data;
    std::shared_ptr<ByteArrayInputStream> m_InputStream;
    std::optional<rt::Bytes> m_OutputStream;

private:
    bool m_displayWhileLoading = false;
    bool m_IsLoaded = false;
    /// Whether m_Data is what the bound column holds now (not an image of an earlier record).
    bool m_DataIsCurrent = false;
    std::unique_ptr<ProjectionBeanHelper> m_Helper;
};

} // namespace formwork::db::awt
