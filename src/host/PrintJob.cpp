// SPDX-License-Identifier: MIT
// PrintJob: pages drawn through page contexts (PrintGraphics) onto a PDF file or a printer.
#include "host/PrintJob.h"

#include "host/Graphics.h"
#include "host/PrintGraphics.h"
#include "host/detail/GraphicsState.h"
#include "host/detail/QtBridge.h"
#include "rt/Exception.h"

#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPdfWriter>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>
#include <iostream>

namespace formwork::host {

namespace {

// Page contexts draw in points; the printable area starts half an inch in from each edge.
constexpr int kUnitsPerInch = 72;
// 36 of 72 units make the half inch.
constexpr double kMarginPoints = 36.0;

// What page contexts share with their job; it outlives a job whose contexts are still around.
struct JobCore {
    // Recursive because a surface holds it from begin() to end(), and the same thread may lock it
    // again in between, for instance through getPrintJob().
    std::recursive_mutex lock;
    // Null once the job is destroyed; a context that outlives it then gets null from
    // getPrintJob().
    PrintJob* owner = nullptr;
    std::string title;
    // Declared before the painter so that the painter is destroyed first; it must not outlive the
    // device it is active on.
    std::unique_ptr<QPagedPaintDevice> device;
    QPainter painter;
    QRect printable; // in page units
    bool ended = false;
    bool pageStarted = false; // the current page has been handed out
    int livePageContexts = 0; // top-level contexts of the current page not yet disposed
    int pages = 0;
};

// Lends the job's one painter to one drawing operation at a time. A successful begin() keeps the
// lock until end(), so the two must pair up on the same thread; a null result has already unlocked
// and must not be followed by end().
class PageSurface final : public detail::Surface {
public:
    explicit PageSurface(std::shared_ptr<JobCore> core) : m_core(std::move(core)) {}

    QPainter* begin() override {
        m_core->lock.lock();
        if (m_core->ended || !m_core->painter.isActive()) {
            m_core->lock.unlock();
            return nullptr;
        }
        // Lets end() undo any clip, pen or transform set while drawing, so the next user finds the
        // point scale from startPainting intact.
        m_core->painter.save();
        return &m_core->painter;
    }
    void end() override {
        m_core->painter.restore();
        m_core->lock.unlock();
    }
    QImage* raster() override { return nullptr; }
    bool isVector() const override { return true; }

private:
    std::shared_ptr<JobCore> m_core;
};

// Only top-level contexts, made by getGraphics, keep a page open. Children from makeChild share
// the core but aren't counted, so a child still in use doesn't stop the next page from starting.
class PageGraphics final : public Graphics, public PrintGraphics {
public:
    PageGraphics(std::unique_ptr<State> state, std::shared_ptr<JobCore> core, bool topLevel)
        : Graphics(std::move(state)), m_core(std::move(core)), m_topLevel(topLevel) {}
    ~PageGraphics() override { release(); }

    bool isPrintGraphics() const override { return true; }
    PrintJob* getPrintJob() const override {
        std::lock_guard guard(m_core->lock);
        return m_core->owner;
    }
    void dispose() override {
        release();
        Graphics::dispose();
    }

protected:
    std::unique_ptr<Graphics> makeChild(std::unique_ptr<State> state) const override {
        return std::make_unique<PageGraphics>(std::move(state), m_core, false);
    }

private:
    // The page is finished once every top-level context handed out for it is disposed.
    void release() {
        // Both dispose() and the destructor come here; the flag makes sure one context lowers the
        // count only once.
        if (!m_topLevel || m_released) {
            return;
        }
        m_released = true;
        std::lock_guard guard(m_core->lock);
        --m_core->livePageContexts;
    }

    std::shared_ptr<JobCore> m_core;
    bool m_topLevel;
    bool m_released = false;
};

// The page layout must be set before this call, since the printable area is read from it.
void startPainting(JobCore& core, const std::string& failure) {
    if (!core.painter.begin(core.device.get())) {
        throw rt::IOException(failure);
    }
    // Whatever the device resolution, one page unit is one point.
    double dpi = core.device->logicalDpiX();
    // A 1200 dpi printer gets a factor of about 16.67; a device already at 72 dpi needs none.
    if (dpi > 0 && dpi != kUnitsPerInch) {
        core.painter.scale(dpi / kUnitsPerInch, dpi / kUnitsPerInch);
    }
    // A4 is 595 x 842 points, so the 36-point margins leave 523 x 770. The offset is then dropped
    // because the painter's origin is already the corner of that area.
    core.printable = core.device->pageLayout().paintRectPoints();
    core.printable.moveTo(0, 0);
}

void layOut(QPagedPaintDevice& device) {
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(kMarginPoints, kMarginPoints, kMarginPoints, kMarginPoints),
                          QPageLayout::Point);
}

} // namespace

// Shared ownership lets contexts and surfaces go on using the core after the job is gone.
struct PrintJob::Impl {
    std::shared_ptr<JobCore> core = std::make_shared<JobCore>();
};

PrintJob::PrintJob(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {
    m_impl->core->owner = this;
}

PrintJob::~PrintJob() {
    // end() can throw, and an exception leaving a destructor would terminate the program, so it is
    // printed instead.
    try {
        end();
    } catch (const std::exception& e) {
        rt::printException(e, std::cout);
    }
    std::lock_guard guard(m_impl->core->lock);
    m_impl->core->owner = nullptr;
}

std::unique_ptr<PrintJob> PrintJob::toPdf(const std::string& path, const std::string& title) {
    detail::ensureApplication();
    auto impl = std::make_unique<Impl>();
    JobCore& core = *impl->core;
    core.title = title;
    auto writer = std::make_unique<QPdfWriter>(QString::fromStdString(path));
    // Makes one device unit one point, so startPainting adds no scale.
    writer->setResolution(kUnitsPerInch);
    writer->setTitle(QString::fromStdString(title));
    writer->setCreator(QStringLiteral("Formwork"));
    layOut(*writer);
    core.device = std::move(writer);
    startPainting(core, "Cannot write " + path);
    // make_unique can't reach the private constructor.
    return std::unique_ptr<PrintJob>(new PrintJob(std::move(impl)));
}

std::unique_ptr<PrintJob> PrintJob::toDefaultPrinter(const std::string& title) {
    detail::ensureApplication();
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        throw rt::IOException("No default printer");
    }
    auto impl = std::make_unique<Impl>();
    JobCore& core = *impl->core;
    core.title = title;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setDocName(QString::fromStdString(title));
    layOut(*printer);
    core.device = std::move(printer);
    startPainting(core, "Cannot print to " + info.printerName().toStdString());
    return std::unique_ptr<PrintJob>(new PrintJob(std::move(impl)));
}

std::unique_ptr<Graphics> PrintJob::getGraphics() {
    std::shared_ptr<JobCore> core = m_impl->core;
    std::lock_guard guard(core->lock);
    if (core->ended) {
        return nullptr;
    }
    // No live context means the previous page is done or none has begun. Page 1 exists as soon as
    // the painter starts, so newPage() is needed only from the second page on. Get, dispose, get
    // yields page 2; two gets without a dispose both draw on page 1.
    if (core->livePageContexts == 0) {
        if (core->pageStarted && !core->device->newPage()) {
            throw rt::IOException("Cannot start a new page of " + core->title);
        }
        core->pageStarted = true;
        ++core->pages;
    }
    ++core->livePageContexts;
    auto st = std::make_unique<Graphics::State>();
    st->surface = std::make_shared<PageSurface>(core);
    st->color = Color::black;
    st->background = Color::white;
    // Limits a fresh context to the area inside the margins.
    st->clip = core->printable;
    return std::make_unique<PageGraphics>(std::move(st), core, true);
}

Dimension PrintJob::getPageDimension() const {
    std::lock_guard guard(m_impl->core->lock);
    return Dimension(m_impl->core->printable.width(), m_impl->core->printable.height());
}

int PrintJob::getPageResolution() const {
    return kUnitsPerInch;
}

void PrintJob::end() {
    JobCore& core = *m_impl->core;
    std::lock_guard guard(core.lock);
    if (core.ended) {
        return;
    }
    // Set before the work that may fail, so a later call, such as the one in the destructor,
    // returns at once instead of trying again.
    core.ended = true;
    bool ok = core.painter.end();
    // The painter has to finish before its device is destroyed.
    core.device.reset();
    if (!ok) {
        throw rt::IOException("Cannot complete " + core.title);
    }
}

bool PrintJob::isEnded() const {
    std::lock_guard guard(m_impl->core->lock);
    return m_impl->core->ended;
}

const std::string& PrintJob::getTitle() const {
    // Needs no lock: the title is set before the job is handed out and doesn't change afterwards.
    return m_impl->core->title;
}

int PrintJob::getPageCount() const {
    std::lock_guard guard(m_impl->core->lock);
    return m_impl->core->pages;
}

} // namespace formwork::host
