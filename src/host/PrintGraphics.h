// SPDX-License-Identifier: MIT
/// \class formwork::host::PrintGraphics
/// PrintGraphics: the mark of a drawing context that draws onto a printed page, so a component
/// can tell printing from painting and reach the job it prints for.
#pragma once

#include "host/Export.h"

namespace formwork::host {

class PrintJob;

class FORMWORK_HOST_EXPORT PrintGraphics {
public:
    virtual ~PrintGraphics() = default;
    virtual PrintJob* getPrintJob() const = 0;
};

} // namespace formwork::host
