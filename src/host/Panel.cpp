// SPDX-License-Identifier: MIT
// Panel: default layout.
#include "host/Panel.h"

#include "host/FlowLayout.h"

namespace formwork::host {

// Each constructor passes its layout to setLayout, and the pointer type chosen decides whether the
// panel owns it.
Panel::Panel() {
    setLayout(std::make_unique<FlowLayout>());
}

Panel::Panel(LayoutManager* layout) {
    setLayout(layout);
}

Panel::Panel(std::unique_ptr<LayoutManager> layout) {
    setLayout(std::move(layout));
}

Panel::~Panel() = default;

} // namespace formwork::host
