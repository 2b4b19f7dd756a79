// SPDX-License-Identifier: MIT
/// \class formwork::db::swing::SwingResource_fr
/// SwingResource_fr: the French texts of SwingResource, registered as its "_fr" variant.
#pragma once

#include "db/BundlesExport.h"
#include "rt/ResourceBundle.h"

namespace formwork::db::swing {

class FORMWORK_DB_BUNDLES_EXPORT SwingResource_fr {
public:
    virtual ~SwingResource_fr() = default;
    /// The (key, value) entries in table order, built on first use.
    virtual const rt::ResourceBundle::Contents& getContents() const;
};

} // namespace formwork::db::swing
