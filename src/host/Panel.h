// SPDX-License-Identifier: MIT
/// \class formwork::host::Panel
/// Panel: the plain container, laid out by a FlowLayout unless told otherwise.
#pragma once

#include "host/Container.h"
#include "host/Export.h"

#include <memory>

namespace formwork::host {

class FlowLayout;

class FORMWORK_HOST_EXPORT Panel : public Container {
public:
    /// A centred FlowLayout with gaps of 5, owned by the panel.
    Panel();
    /// The layout is referenced, not owned (null: children keep their bounds).
    explicit Panel(LayoutManager* layout);
    explicit Panel(std::unique_ptr<LayoutManager> layout);
    ~Panel() override;
};

} // namespace formwork::host
