// SPDX-License-Identifier: MIT
/// \class formwork::db::swing::SwingResource_ja
/// SwingResource_ja: the Japanese texts of SwingResource, registered as its "_ja" variant.
#pragma once

#include "db/BundlesExport.h"
#include "rt/ResourceBundle.h"

namespace formwork::db::swing {

class FORMWORK_DB_BUNDLES_EXPORT SwingResource_ja {
public:
    virtual ~SwingResource_ja() = default;
    /// The (key, value) entries in table order, built on first use.
    virtual const rt::ResourceBundle::Contents& getContents() const;
};

} // namespace formwork::db::swing
