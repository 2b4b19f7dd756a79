// SPDX-License-Identifier: MIT
/// \class formwork::host::PrintJob
/// PrintJob: a document being printed, page by page. Page contexts draw in points (72 units per
/// inch, the same unit fonts are sized in) on an A4 portrait page with a half-inch margin already
/// applied: (0, 0) is the top-left of the printable area.
#pragma once

#include "host/Dimension.h"
#include "host/Export.h"

#include <memory>
#include <string>

namespace formwork::host {

class Graphics;

class FORMWORK_HOST_EXPORT PrintJob {
public:
    /// A job writing a PDF file. Throws IOException "Cannot write <path>" when the file cannot be
    /// created.
    static std::unique_ptr<PrintJob> toPdf(const std::string& path, const std::string& title);
    /// A job on the system's default printer. Throws IOException "No default printer" when there
    /// is none (always so under the offscreen platform).
    static std::unique_ptr<PrintJob> toDefaultPrinter(const std::string& title);

    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    /// A context for the next page (a PrintGraphics). The first call starts page 1; a call after
    /// the previous page's context was disposed starts a new page; while one is still live the
    /// same page continues. Returns null after end().
    std::unique_ptr<Graphics> getGraphics();
    /// The printable area in points.
    Dimension getPageDimension() const;
    /// Units per inch of page contexts (72).
    int getPageResolution() const;
    bool lastPageFirst() const { return false; }
    /// Finishes the document; later calls do nothing. Throws IOException when the output could
    /// not be completed. The destructor ends an unfinished job (and swallows a failure).
    void end();
    bool isEnded() const;
    const std::string& getTitle() const;
    int getPageCount() const;

    struct Impl;

private:
    explicit PrintJob(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace formwork::host
